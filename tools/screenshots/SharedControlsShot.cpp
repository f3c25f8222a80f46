/*
 * Takes pictures of the shared controls by building real windows around fixed sample data.
 * SaveSharedControls runs four builders in turn; each creates a page window, fills it with child
 * controls, pumps the message queue so that everything paints, and passes the window handles to
 * SaveWithPopups. That function renders the page, lays the pop-up windows over it at their screen
 * offsets and writes the PNG. The windows must therefore stay alive and painted until it returns,
 * and the builders destroy them afterwards.
 */
#include "tools/screenshots/SharedControlsShot.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/core/Drives.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/AutoDeleteDateTimeCtrl.h"
#include "src/controls/AutoDeleteEditCtrl.h"
#include "src/controls/CUEdit.h"
#include "src/controls/ColourModeWnd.h"
#include "src/controls/DrivePicker.h"
#include "src/controls/HyperlinkBtn.h"
#include "src/controls/ListBoxToolTip.h"
#include "src/dialogs/AlbumItemTagListBox.h"
#include "src/tags/AlbumItemTag.h"

namespace {

// Handles what is queued and returns as soon as the queue is empty, without waiting. The builders
// call it once their controls are set up, because painting happens through these messages.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The stock font belongs to the system, so nobody has to delete it. FALSE asks for no immediate
// redraw; the later Pump paints the control with the new font.
void UseGuiFont(HWND control)
{
    ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}


// Fills the window's client area and makes the context ready for transparent text.
void PrepareBackground(CWnd& window, CDC& dc, int colourIndex)
{
    CRect client;
    window.GetClientRect(&client);
    // The parameter is a system colour index such as COLOR_BTNFACE, not an RGB value. Page and
    // Thumbnails are registered without a background brush, so this fill is what covers their
    // client area.
    dc.FillSolidRect(&client, GetSysColor(colourIndex));
    dc.SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
}

// The headings share their x positions, 12 and 200, with the left edges of the two list boxes that
// SaveTagListAndLinks places at y = 26. Move a heading and its list together.
class Page : public CWnd {
protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        PrepareBackground(*this, dc, COLOR_BTNFACE);
        dc.TextOut(12, 8, u"Tags of the 3 selected photos:");
        dc.TextOut(200, 8, u"Events:");
    }
    DECLARE_MESSAGE_MAP()
};

// OnPaint is not virtual here; this map entry is what routes WM_PAINT to it.
BEGIN_MESSAGE_MAP(Page, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// Three photos are selected in the photowell the list stands in for.
class ThreeSelected : public AlbumItemTagListBox {
protected:
    // The numbers in tagUseCounts are measured against this count: 2 is some of the photos, 3 is
    // all of them.
    int GetSelectedItemCount() const override { return 3; }
};

// A strip of photo stand-ins with their captions, as the album view shows them.
class Thumbnails : public CWnd {
protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        PrepareBackground(*this, dc, COLOR_WINDOW);
        const COLORREF colours[] = {RGB(70, 130, 180), RGB(205, 92, 92), RGB(60, 179, 113)};
        const LPCTSTR captions[] = {u"Harbour at dusk", u"Anna's party", u"Garden in May"};
        for (int i = 0; i < 3; ++i) {
            // Cells are 130 wide and start 150 apart. For i = 1 the cell spans x 166 to 296, its
            // caption y 122 to 140 and its date y 140 to 158. SaveInPlaceEditors positions its
            // editors by these numbers, so a change here must be repeated there.
            const CRect cell(16 + i * 150, 16, 16 + i * 150 + 130, 116);
            dc.FillSolidRect(&cell, colours[i]);
            CRect caption(cell.left, cell.bottom + 6, cell.right, cell.bottom + 24);
            dc.DrawText(captions[i], &caption, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
            CRect date(cell.left, caption.bottom, cell.right, caption.bottom + 18);
            dc.DrawText(u"2009-05-12", &date, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Thumbnails, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

bool SaveTagListAndLinks(const std::filesystem::path& folder)
{
    Page page;
    if (!page.CreateEx(0, AfxRegisterWndClass(0), u"Shared controls", WS_POPUP | WS_VISIBLE, 40, 40, 420, 220, nullptr,
                       nullptr))
        return false;
    // The list rows and tagUseCounts refer to these tags by address. They are declared before the
    // list so that they outlive it.
    AlbumItemTag beach, family, garden, holidays;
    beach.SetName(u"Beach");
    family.SetName(u"Family");
    garden.SetName(u"Garden");
    holidays.SetName(u"Holidays 2009");
    ThreeSelected tags;
    tags.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL | LBS_NOTIFY,
                CRect(12, 26, 182, 126), &page, 1001);
    UseGuiFont(tags.m_hWnd);
    // AddString returns the new row's index, which ties the tag to that row. Without LBS_SORT the
    // rows keep this order, and the selection below relies on it.
    for (AlbumItemTag* tag : {&beach, &family, &garden, &holidays})
        tags.SetItemDataPtr(tags.AddString(tag->GetName()), tag);
    // Beach and the holidays are on two of the three photos, so they show faded.
    tags.tagUseCounts = {{&beach, 2}, {&family, 3}, {&garden, 3}, {&holidays, 2}};
    // Rows 2 and 3 are garden and holidays. With beach and family left unselected, the picture
    // shows a faded and an unfaded tag in both states.
    tags.SetSel(2);
    tags.SetSel(3);

    CListBox events;
    events.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(200, 26, 300, 126), &page, 1002);
    UseGuiFont(events.m_hWnd);
    for (LPCTSTR event : {u"New Year's Day 2009", u"Grandmother's 80th birthday party", u"Summer holidays in Brittany"})
        events.AddString(event);
    // Row 1 is the long birthday entry, too wide for the 100 pixel list. The same index is used
    // below for the row's rectangle, its text and the tooltip, so these must change together.
    events.SetCurSel(1);

    HyperlinkBtn signUp, forgot;
    signUp.Create(u"Click here to sign up!", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(12, 150, 200, 168), &page, 1078);
    forgot.Create(u"Forgot your password?", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(12, 174, 200, 192), &page, 1079);
    for (HyperlinkBtn* link : {&signUp, &forgot}) {
        UseGuiFont(link->m_hWnd);
        link->ModifyLinkStyle(0, OUIHyperlinkCtrl::LinkStyleUnderline);
    }

    // The cut-off event shows in full above the list.
    ListBoxToolTip tip;
    tip.Create(&events);
    CRect row;
    events.GetItemRect(1, &row);
    // GetItemRect answers in the list's client coordinates, while the tooltip is placed on the
    // screen.
    events.ClientToScreen(&row);
    CString text;
    events.GetText(1, text);
    CSize extent;
    {
        // A new device context does not start with the list's font, so the font is selected before
        // measuring; otherwise the width would belong to another typeface. The block releases the
        // context before the tooltip is shown.
        CClientDC measure(&events);
        measure.SelectObject(GetStockObject(DEFAULT_GUI_FONT));
        extent = measure.GetTextExtent(text);
    }
    // The tooltip starts one pixel outside the row and is as wide as the text needs, not as the
    // list allows: a text 170 wide gives 1 + 170 + 5 = 176 pixels.
    tip.Show(CRect(row.left - 1, row.top - 1, row.left + extent.cx + 5, row.bottom + 1), 1);
    Pump();

    const bool saved = SaveWithPopups(page.m_hWnd, {tip.m_hWnd}, folder / "shared-controls.png");
    tip.DestroyWindow();
    // The child windows go with the page, while their C++ objects are still in scope.
    page.DestroyWindow();
    return saved;
}

bool SaveInPlaceEditors(const std::filesystem::path& folder)
{
    Thumbnails view;
    if (!view.CreateEx(0, AfxRegisterWndClass(0), u"In-place editors", WS_POPUP | WS_VISIBLE, 40, 40, 480, 330, nullptr,
                       nullptr))
        return false;
    auto edit = std::make_unique<AutoDeleteEditCtrl>();
    // Covers the first photo's caption, which Thumbnails draws at x 16 to 146 and y 122 to 140.
    edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_CENTER, CRect(16, 120, 146, 140), &view, 2001);
    UseGuiFont(edit->m_hWnd);
    edit->SetWindowText(u"Harbour at dusk");
    edit->SetSel(0, -1);
    auto date = std::make_unique<AutoDeleteDateTimeCtrl>();
    // Covers the second photo's date line, at x 166 to 296 and y 140 to 158. The value set below
    // matches the date painted there; its time of day does not appear in the format.
    date->Create(WS_CHILD | WS_VISIBLE, CRect(166, 139, 296, 161), &view, 2002);
    UseGuiFont(date->m_hWnd);
    date->SetFormat(u"yyyy'-'MM'-'dd");
    date->SetTime(COleDateTime(2009, 5, 12, 10, 30, 0));
    edit->SetFocus();
    ::SendMessage(date->m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0); // opens its month calendar
    Pump();
    // The calendar is a window of its own, created when the editor drops down, so its handle is
    // fetched after that and passed on as a pop-up. If there is none, SaveWithPopups is not
    // called, and the failure line is printed here instead.
    CWnd* calendar = date->GetMonthCalCtrl();
    const bool saved =
        calendar != nullptr && SaveWithPopups(view.m_hWnd, {calendar->m_hWnd}, folder / "in-place-editors.png");
    if (calendar == nullptr)
        std::printf("FAILED %s (the date editor's calendar did not open)\n", (folder / "in-place-editors.png").string().c_str());
    edit->SetEndPending(FALSE);
    edit->DestroyWindow();
    date->DestroyWindow();
    view.DestroyWindow();
    return saved;
}

// A destination-folder edit showing a folder below home shortened, above a hue strip.
bool SaveFolderEditAndHueStrip(const std::filesystem::path& folder)
{
    // A plain CWnd has no paint handler of ours, so the background comes from the brush in its
    // window class, unlike in Page.
    CWnd page;
    if (!page.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Folder", WS_POPUP | WS_VISIBLE,
                       0, 0, 380, 70, nullptr, nullptr))
        return false;
    // The home folder is a literal, not read from the environment, so that the path set below lies
    // under it on whatever machine this runs.
    CUEdit edit(u"/home/ann");
    edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 370, 32), &page, 10);
    UseGuiFont(edit.m_hWnd);
    edit.SetPath(u"/home/ann/Pictures/Holidays");
    ColourModeWnd strip;
    strip.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 44, 360, 14, page.m_hWnd, nullptr);
    strip.SetColour(0, 0, 100, 0, ColourModeWnd::ModelHSL, ColourModeWnd::ChannelHue);
    page.Invalidate();
    Pump();
    const bool saved = SaveWithPopups(page.m_hWnd, {}, folder / "folder-edit-and-hue-strip.png");
    strip.DestroyWindow();
    edit.DestroyWindow();
    page.DestroyWindow();
    return saved;
}


// The drive picker dropped down over a home with the user's folders and a memory card: the folders, the computer with its drives indented below it, then "Browse...".
bool SaveDrivePicker(const std::filesystem::path& folder)
{
    std::error_code ignored;
    const std::filesystem::path place = std::filesystem::temp_directory_path() / "lumivault-drive-picker-shot";
    // Clears what an interrupted run may have left; an existing link would make the symlink
    // creation below fail.
    std::filesystem::remove_all(place, ignored);
    const std::filesystem::path home = place / "home/ann";
    for (const char* name : {"Documents", "Pictures", "Music", "Videos", "Desktop", ".config"})
        std::filesystem::create_directories(home / name, ignored);
    for (const char* name : {"media/CARD", "sys/devices/mmc0/mmcblk0/mmcblk0p1", "sys/block"})
        std::filesystem::create_directories(place / name, ignored);
    // The link's name, 179:1, is the device number in the card's row of the mount table below. The
    // two must agree for the card to be traced to its device folder.
    std::filesystem::create_directory_symlink(place / "sys/devices/mmc0/mmcblk0/mmcblk0p1", place / "sys/block/179:1", ignored);
    {
        // Rows follow the layout of Linux's mountinfo: ids, device number, root, mount point,
        // options, then the file system and source after the dash. The block closes the stream, so
        // the text is on disk before the table is used.
        std::ofstream table(place / "mountinfo");
        table << "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n"
              << "2 1 179:1 / " << (place / "media/CARD").string() << " rw - vfat /dev/mmcblk0p1 rw\n";
    }
    // Copied into strings because setenv may invalidate the pointers getenv returned.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    // These settings affect the whole process and must be in place before the picker is
    // constructed.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    Drives::SetSources((place / "mountinfo").string(), (place / "sys/block").string());

    bool saved = false;
    CWnd page;
    // A failed creation skips the block instead of returning, so the restoring and deleting at the
    // end still run.
    if (page.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Drives", WS_POPUP | WS_VISIBLE,
                      0, 0, 260, 250, nullptr, nullptr)) {
        CComboBox control;
        control.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, CRect(10, 10, 250, 34),
                       &page, 10);
        UseGuiFont(control.m_hWnd);
        DrivePickerCombo picker(CString(), CString::FromUtf8((home / "Pictures").string()));
        // The picker takes over an existing combo box window. Detach comes first because a window
        // handle can belong to just one CWnd object at a time, and it leaves control with nothing
        // to destroy.
        picker.SubclassWindow(control.Detach());
        picker.ShowDropDown(TRUE);
        HWND dropDown = GetComboDropDown(picker.m_hWnd);
        page.Invalidate();
        Pump();
        saved = dropDown != nullptr && SaveWithPopups(page.m_hWnd, {dropDown}, folder / "drive-picker.png");
        if (dropDown == nullptr)
            std::printf("FAILED %s (the list did not drop down)\n", (folder / "drive-picker.png").string().c_str());
        picker.ShowDropDown(FALSE);
        picker.DestroyWindow();
        page.DestroyWindow();
    }
    Drives::SetSources("", "");
    setenv("HOME", savedHome.c_str(), 1);
    // An unset variable was saved as an empty string, so it is removed again rather than set to
    // empty.
    if (savedConfig.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    std::filesystem::remove_all(place, ignored);
    return saved;
}

} // namespace

// Pop-ups are drawn in list order, later ones on top, and whatever reaches beyond the main
// window's picture is cut off. Callers therefore make the page large enough to hold them.
bool SaveWithPopups(HWND window, std::initializer_list<HWND> popups, const std::filesystem::path& path)
{
    QImage picture = RenderWindowImage(window);
    RECT origin{};
    ::GetWindowRect(window, &origin);
    {
        QPainter painter(&picture);
        for (HWND popup : popups) {
            RECT at{};
            ::GetWindowRect(popup, &at);
            // Both rectangles are in screen coordinates, so the difference is the place in the
            // picture: a window at (40, 40) and a pop-up at (240, 66) give (200, 26).
            painter.drawImage(at.left - origin.left, at.top - origin.top, RenderWindowImage(popup));
        }
    }
    // The painter's block has ended by now, as Qt requires before the image is used elsewhere. A
    // failed render is a null picture and is reported as a failure here.
    const bool saved = !picture.isNull() && picture.save(QString::fromStdString(path.string()), "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
    return saved;
}

int SaveSharedControls(const std::filesystem::path& folder)
{
    // A failure does not stop the later pictures; the sum runs from 0 to 4.
    int failures = SaveTagListAndLinks(folder) ? 0 : 1;
    failures += SaveInPlaceEditors(folder) ? 0 : 1;
    failures += SaveFolderEditAndHueStrip(folder) ? 0 : 1;
    failures += SaveDrivePicker(folder) ? 0 : 1;
    return failures;
}
