/*
 * Builds a dialog from a text template, fills its list, combo box, report and tree, and captures
 * it in the middle of a drag in the tree. The dialog class draws the owner-drawn items itself and
 * answers the start of the drag by creating the drag image. That image is a separate window, so it
 * is painted into the saved picture afterwards. The order matters: the items must be inserted,
 * expanded and shown before the drag can be aimed at them.
 */
#include "tools/screenshots/ListControlsShot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "platform/uihost/controls/TreeCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/DragImage.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// These are the control numbers written in the template below, so the two must be changed
// together.
constexpr int kList = 10, kCombo = 11, kReport = 12, kLink = 13, kTree = 14;

const char kTemplate[] =
    "DIALOG 0 0 330 170 \"Owner-drawn lists\"\n"
    "CONTROL 10 ListBox \"\" 7 7 100 70 LBS_OWNERDRAWFIXED LBS_HASSTRINGS LBS_EXTENDEDSEL WS_TABSTOP\n"
    "CONTROL 11 ComboBox \"\" 7 84 100 12 CBS_DROPDOWNLIST CBS_OWNERDRAWFIXED CBS_HASSTRINGS WS_TABSTOP\n"
    "CONTROL 13 Button \"Click here to sign up!\" 7 112 100 12 BS_OWNERDRAW WS_TABSTOP\n"
    "CONTROL 12 SysListView32 \"\" 114 7 210 70 LVS_REPORT LVS_OWNERDRAWFIXED LVS_SHOWSELALWAYS WS_TABSTOP\n"
    "CONTROL 14 SysTreeView32 \"\" 114 84 120 80 TVS_HASBUTTONS TVS_HASLINES TVS_LINESATROOT WS_TABSTOP\n"
    "END\n";

// The drawing code picks from these with a remainder of 5, so a change in their number has to be
// made there too.
const COLORREF kSwatches[] = {RGB(214, 69, 65), RGB(242, 166, 42), RGB(76, 160, 84), RGB(58, 110, 190), RGB(140, 82, 170)};

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Draws every owner-drawn item the way the program's own controls do: a colour swatch and a
// name, a row with a strip of thumbnails, a link.
class ListsDialog : public CDialog {
public:
    // Public because the function below fills the tree and sends it the mouse messages.
    CTreeCtrl tree;

protected:
    BOOL OnInitDialog() override
    {
        // Ties the member to the control that the template created; calls through it need this to
        // have happened.
        tree.SubclassDlgItem(kTree, this);
        return CDialog::OnInitDialog();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For this message wParam is the control's number: rows of the report are 26 pixels high,
        // items of the other controls 18.
        if (message == WM_MEASUREITEM) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = wParam == kReport ? 26 : 18;
            return TRUE;
        }
        if (message != WM_DRAWITEM)
            return CDialog::WindowProc(message, wParam, lParam);
        const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const bool selected = (draw.itemState & ODS_SELECTED) != 0;
        HDC dc = draw.hDC;
        SetBkMode(dc, TRANSPARENT);
        // The device context is only lent for the message, so the old font is kept and selected
        // again at the end.
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT r = draw.rcItem;
        if (draw.CtlType == ODT_BUTTON) {
            Fill(dc, r, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, RGB(0, 70, 200));
            DrawText(dc, u"Click here to sign up!", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            // The width is measured to make the underline as long as the text; 22 is the number of
            // characters in it and must follow any change of wording.
            SIZE size{};
            GetTextExtentPoint32(dc, u"Click here to sign up!", 22, &size);
            // This is the lower edge of text centred in the item. With an item from 0 to 20 and
            // text 14 high it is 17, so the line fills the pixel row from 16 to 17.
            const int y = (r.top + r.bottom + size.cy) / 2;
            Fill(dc, RECT{r.left, y - 1, r.left + size.cx, y}, RGB(0, 70, 200));
        } else if (draw.CtlType == ODT_LISTVIEW) {
            Fill(dc, r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(draw.hwndItem));
            // The name is kept inside the first column and shortened with an ellipsis, so it
            // cannot run into the thumbnails.
            RECT name{r.left + 6, r.top, r.left + list->GetColumnWidth(0), r.bottom};
            const CString text = list->GetItemText(static_cast<int>(draw.itemID), 0);
            DrawText(dc, text, text.GetLength(), &name, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
            // A strip of square thumbnails, two pixels apart, in the last column.
            const int side = r.bottom - r.top - 6;
            // Row 0 has four thumbnails, row 1 five and row 2 six, unless the row's right edge
            // cuts the strip short.
            for (int i = 0; i < 4 + static_cast<int>(draw.itemID); ++i) {
                const int x = name.right + 2 + i * (side + 2);
                if (x + side > r.right)
                    break;
                const RECT cell{x, r.top + 3, x + side, r.top + 3 + side};
                // The grey square is covered by a colour one pixel smaller on each side, which
                // leaves a thin frame.
                Fill(dc, cell, RGB(195, 195, 195));
                // Adding the row number shifts the colours from row to row: row 2 starts with
                // colour 2, and its fourth thumbnail wraps round to colour 0.
                Fill(dc, RECT{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1},
                     kSwatches[(i + draw.itemID) % 5]);
            }
            if ((draw.itemState & ODS_FOCUS) != 0)
                DrawFocusRect(dc, &r);
        } else if (static_cast<int>(draw.itemID) >= 0) {
            // The closed part of the combo box reports its item as selected too; it keeps the
            // plain window colours and gets no focus rectangle.
            const bool face = (draw.itemState & ODS_COMBOBOXEDIT) != 0;
            Fill(dc, r, GetSysColor(selected && !face ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(selected && !face ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            const int side = r.bottom - r.top - 6;
            Fill(dc, RECT{r.left + 3, r.top + 3, r.left + 3 + side, r.top + 3 + side}, kSwatches[draw.itemID % 5]);
            // The messages that fetch the text take no buffer size, so names must fit in 64
            // characters with the terminating zero.
            TCHAR text[64] = {};
            ::SendMessage(draw.hwndItem, draw.CtlType == ODT_LISTBOX ? LB_GETTEXT : CB_GETLBTEXT, draw.itemID,
                          reinterpret_cast<LPARAM>(text));
            // In an item 18 high the swatch is 12 wide and spans 3 to 15, so the label starts at
            // 21, six pixels after it.
            RECT label{r.left + side + 9, r.top, r.right, r.bottom};
            DrawText(dc, text, -1, &label, DT_SINGLELINE | DT_VCENTER);
            if ((draw.itemState & ODS_FOCUS) != 0 && !face)
                DrawFocusRect(dc, &r);
        }
        SelectObject(dc, oldFont);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == TVN_BEGINDRAG) {
            const auto* drag = reinterpret_cast<const NMTREEVIEW*>(lParam);
            std::unique_ptr<CImageList> image(tree.CreateDragImage(drag->itemNew.hItem));
            // The negative hot spot puts the image 12 pixels to the right of the pointer and 4
            // below it, so that it does not cover the row being pointed at.
            if (image != nullptr && image->BeginDrag(0, POINT{-12, -4}))
                CImageList::DragEnter(&tree, drag->ptDrag);
            *pResult = 0;
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

POINT Centre(CTreeCtrl& tree, HTREEITEM item)
{
    // TRUE asks for the rectangle of the item's text alone, so the centre lies on the label and
    // not in the empty part of the row.
    RECT r{};
    tree.GetItemRect(item, &r, TRUE);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

int SaveListControls(const std::filesystem::path& folder)
{
    ListsDialog dialog;
    if (!dialog.CreateIndirect(DialogText::Parse(kTemplate)))
        return 1;
    // The order fixes what the index messages below pick: 1 and 2 select Holidays and Garden in
    // the list, and 2 selects Garden in the combo box.
    for (const char16_t* name : {u"Family", u"Holidays", u"Garden", u"Friends", u"Pets"}) {
        ::SendDlgItemMessage(dialog.m_hWnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        ::SendDlgItemMessage(dialog.m_hWnd, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    ::SendDlgItemMessage(dialog.m_hWnd, kList, LB_SETSEL, TRUE, 1);
    ::SendDlgItemMessage(dialog.m_hWnd, kList, LB_SETSEL, TRUE, 2);
    ::SendDlgItemMessage(dialog.m_hWnd, kCombo, CB_SETCURSEL, 2, 0);
    auto* report = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog.m_hWnd, kReport)));
    report->InsertColumn(0, u"Import", LVCFMT_LEFT, 110);
    report->InsertColumn(1, u"Photos", LVCFMT_LEFT, 200);
    for (const char16_t* name : {u"12 May 2009", u"3 June 2009", u"28 July 2009"})
        report->InsertItem(report->GetItemCount(), name);
    report->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    CTreeCtrl& tree = dialog.tree;
    HTREEITEM places = tree.InsertItem(u"Places");
    tree.InsertItem(u"Beach", places);
    HTREEITEM mountains = tree.InsertItem(u"Mountains", places);
    HTREEITEM people = tree.InsertItem(u"People");
    tree.InsertItem(u"Anna", people);
    // Mountains has a place on the screen only while Places is open, and the drag starts from it.
    tree.Expand(places, TVE_EXPAND);
    tree.Expand(people, TVE_EXPAND);
    dialog.ShowWindow(SW_SHOWNORMAL);

    // Press on a tag, drag it past the threshold and over another one.
    const POINT from = Centre(tree, mountains), over = Centre(tree, people);
    // The messages are sent and not posted, so the notification that starts the drag can be
    // handled before the image is moved below.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 6, from.y + 6));
    // The row under the drag is marked by hand, and the image is then moved to the same row.
    tree.SelectDropTarget(people);
    CImageList::DragMove(over);
    MSG msg;
    // Pending messages, paints among them, are handled before the capture.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    // The drag image is a window of its own above the dialog: lay it onto the dialog's picture.
    const std::string path = (folder / "listcontrols.png").string();
    bool saved = SaveWindowImage(dialog.m_hWnd, path.c_str()) != FALSE;
    QImage picture(QString::fromStdString(path));
    RECT window{};
    // The drag image's position is in screen coordinates. Subtracting the dialog's corner turns it
    // into a position in the picture: an image at 340 over a dialog at 100 is drawn at 240.
    dialog.GetWindowRect(&window);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (saved && widget->objectName() == QLatin1String("LumivaultDragImage") && widget->isVisible()) {
            // The painter ends with this block, before the picture is saved again over the same
            // file.
            QPainter painter(&picture);
            painter.drawPixmap(widget->x() - window.left, widget->y() - window.top, widget->grab());
        }
    saved = saved && picture.save(QString::fromStdString(path), "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    // The drag is closed after the picture is taken, but while the tree it refers to still exists.
    CImageList::DragLeave(&tree);
    CImageList::EndDrag();
    dialog.DestroyWindow();
    return saved ? 0 : 1;
}
