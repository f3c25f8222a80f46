/*
 * Gathers layout faults from windows as they are painted and writes them out as a report. Nothing
 * is collected until the object is installed as an event filter; from then on a paint event of a
 * top-level window or dialog passes through Look, which checks the window's place, the layer's
 * report lists and Qt's own headers. Results sit in m_shown under the window's address and move to
 * m_gone when the window is destroyed, so Write can still report windows that no longer exist.
 */
#include "tools/screenshots/WindowLooks.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QWidget>

#include <fstream>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "platform/uihost/host/QtHost.h"

namespace {

// The list control draws a heading this far in from each side of its column.
constexpr int kHeadingPadding = 6;

std::string Text(const CString& text)
{
    return text.ToUtf8();
}

std::string Describe(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

// Each column of a report list of the layer, its heading measured in the list's own font.
void LookAtList(HWND hwnd, std::vector<std::string>& faults)
{
    const auto style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
    // The list type is a two-bit field, not a flag: LVS_LIST (3) contains the bit of LVS_REPORT
    // (1), so the masked value has to be compared whole.
    if ((style & LVS_TYPEMASK) != LVS_REPORT || (style & LVS_NOCOLUMNHEADER) != 0 || !::IsWindowVisible(hwnd))
        return;
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(hwnd));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    CClientDC dc(list);
    auto font = reinterpret_cast<HGDIOBJ>(::SendMessage(hwnd, WM_GETFONT, 0, 0));
    // A null answer to WM_GETFONT means no font was set on the control; the measuring then needs a
    // font of its own.
    dc.SelectObject(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    int x = 0;
    for (int column = 0;; ++column) {
        TCHAR heading[256] = {};
        LVCOLUMN info{};
        info.mask = LVCF_TEXT;
        info.pszText = heading;
        // One less than the buffer, which leaves room for the closing zero.
        info.cchTextMax = 255;
        // The loop has no column count to go by: the first index GetColumn refuses ends it.
        if (!list->GetColumn(column, &info))
            break;
        const int width = list->GetColumnWidth(column);
        const CString text(heading);
        // A heading 50 pixels wide needs 50 + 2 * 6 = 62, so a column of 60 is a fault and one of
        // 62 is not.
        const int needed = dc.GetTextExtent(text).cx + 2 * kHeadingPadding;
        if (!text.IsEmpty() && needed > width)
            faults.push_back("the column \"" + Text(text) + "\" is " + std::to_string(width) +
                             " pixels wide, its heading needs " + std::to_string(needed));
        // x is the sum of the widths before this column. With a first column of 100 and a client
        // width of 150, a second heading needing 62 ends at 162 and is reported, even if its own
        // column is wide enough.
        if (!text.IsEmpty() && x + needed > client.right)
            faults.push_back("the heading \"" + Text(text) + "\" runs past its list's edge");
        x += width;
    }
}

void LookAtChildren(HWND parent, std::vector<std::string>& faults)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        TCHAR name[64] = {};
        ::GetClassName(child, name, 63);
        if (CString(name) == u"SysListView32")
            LookAtList(child, faults);
        // Goes down into every child, as a list may lie several levels below the window, for
        // instance on a page inside a dialog.
        LookAtChildren(child, faults);
    }
}

// Qt's own lists (a file dialog's details): each section against the size its heading asks.
void LookAtHeaders(QWidget& window, std::vector<std::string>& faults)
{
    for (QHeaderView* header : window.findChildren<QHeaderView*>()) {
        // isVisibleTo asks whether the header would show if the window did, so a window drawn
        // without being shown still has its headers checked.
        if (!header->isVisibleTo(&window) || header->orientation() != Qt::Horizontal)
            continue;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            const std::string heading =
                header->model() != nullptr
                    ? header->model()->headerData(section, Qt::Horizontal).toString().toStdString()
                    : std::to_string(section);
            const int width = header->sectionSize(section), needed = header->sectionSizeHint(section);
            if (needed > width)
                faults.push_back("the column \"" + heading + "\" is " + std::to_string(width) +
                                 " pixels wide, its heading needs " + std::to_string(needed));
            // The section's position is taken in the viewport, so it moves with horizontal
            // scrolling; the hint, not the present width, decides where the heading ends.
            if (header->sectionViewportPosition(section) + needed > header->viewport()->width())
                faults.push_back("the heading \"" + heading + "\" runs past its list's edge");
        }
    }
}

} // namespace

// Builds a fresh result on each call, so faults from an earlier drawing don't linger. The name
// falls back from the layer's caption to Qt's window title and then to the class name, which keeps
// a report line from being nameless.
WindowLooks::Seen WindowLooks::Look(QWidget& window)
{
    Seen seen;
    HWND hwnd = GetWidgetWindow(&window);
    if (hwnd != nullptr) {
        TCHAR title[256] = {};
        ::GetWindowText(hwnd, title, 255);
        seen.name = Text(CString(title));
    }
    if (seen.name.empty())
        seen.name = window.windowTitle().toStdString();
    if (seen.name.empty())
        seen.name = window.metaObject()->className();
    // A window drawn for its picture without being shown stands nowhere on the screen, and a
    // captionless stand-in for an owner is no window a user meets.
    const QRect place = window.geometry();
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; testing for nonzero would take a
    // window with a mere border for a captioned one.
    const bool captioned = hwnd != nullptr ? (::GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION
                                           : window.windowType() == Qt::Dialog;
    if (captioned && window.isVisible() && window.screen() != nullptr &&
        !window.screen()->availableGeometry().contains(place))
        seen.faults.push_back("the window " + Describe(place) + " is not inside the screen " +
                              Describe(window.screen()->availableGeometry()));
    if (hwnd != nullptr)
        LookAtChildren(hwnd, seen.faults);
    LookAtHeaders(window, seen.faults);
    return seen;
}

bool WindowLooks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        const Qt::WindowType type = window->windowType();
        if (window->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            // The destroyed signal is connected only at the first drawing, or one window would get
            // a handler per paint. The handler uses the pointer purely as a key, since the widget
            // part is already gone by then, and erases the entry so that a later window at the
            // same address starts anew.
            if (m_shown.count(watched) == 0)
                connect(watched, &QObject::destroyed, this, [this](QObject* gone) {
                    if (auto seen = m_shown.find(gone); seen != m_shown.end()) {
                        m_gone.push_back(std::move(seen->second));
                        m_shown.erase(seen);
                    }
                });
            m_shown[watched] = Look(*window);
        }
    }
    // The base filter returns false, so the paint event still reaches the window.
    return QObject::eventFilter(watched, event);
}

int WindowLooks::Write(const std::filesystem::path& report)
{
    // Works on a copy, so writing the report leaves the collected results as they were.
    std::vector<Seen> all = m_gone;
    for (const auto& [window, seen] : m_shown)
        all.push_back(seen);
    std::ofstream out(report);
    int faulty = 0;
    for (const Seen& seen : all) {
        out << (seen.faults.empty() ? "ok    " : "FAULT ") << seen.name;
        // Comparing addresses finds the first fault: it follows the name after a colon, later ones
        // after semicolons.
        for (const std::string& fault : seen.faults)
            out << (&fault == &seen.faults.front() ? ": " : "; ") << fault;
        out << "\n";
        // Counts windows, not faults: a window with three faults adds 1.
        faulty += seen.faults.empty() ? 0 : 1;
    }
    return faulty;
}
