// Renders the sample windows headless to PNG files in a folder, so anybody can look at them.
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "outside/ui/ControlBar.h"
#include "outside/ui/DockFarm.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/ShellRegistration.h"
#include "platform/registry/Registry.h"
#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/bars/ControlBars.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Menu.h"
#include "platform/uihost/menus/MenuBar.h"
#include "src/app/LumivaultApp.h"
#include "src/controls/AboutDlg.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/controls/ThemeBtn.h"
#include "src/dialogs/AlbumItemTagDlg.h"
#include "src/dialogs/ConfigureMetaDataTagDlg.h"
#include "src/dialogs/ImportReportDlg.h"
#include "src/dialogs/SmartRatingTagDlg.h"
#include "src/dialogs/SplashScreen.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/StatusNavigator.h"
#include "src/imaging/HistogramWnd.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartRatingTag.h"
#include "tools/screenshots/AlbumBadgesShot.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/PropertiesBarShot.h"
#include "tools/screenshots/CalendarShot.h"
#include "tools/screenshots/DiaryPaneShot.h"
#include "tools/screenshots/InfoModeShot.h"
#include "tools/screenshots/ContextBarShot.h"
#include "tools/screenshots/CursorSheet.h"
#include "tools/screenshots/EventsShot.h"
#include "tools/screenshots/FeatureDialogsShot.h"
#include "tools/screenshots/ItemActionsShot.h"
#include "tools/screenshots/StudioShot.h"
#include "tools/screenshots/StudioPanesShot.h"
#include "tools/screenshots/EffectsStudioShot.h"
#include "tools/screenshots/MovieDialogsShot.h"
#include "tools/screenshots/PrintDialogShot.h"
#include "tools/screenshots/DesignPrintShot.h"
#include "tools/screenshots/SlideShowWizardShot.h"
#include "tools/screenshots/DiscDesignerShot.h"
#include "tools/screenshots/SyncDialogsShot.h"
#include "tools/screenshots/DesignDialogsShot.h"
#include "tools/screenshots/DesignCanvasShot.h"
#include "tools/screenshots/DesignChooserShot.h"
#include "tools/screenshots/DesignGalleryShot.h"
#include "tools/screenshots/DesignWizardShot.h"
#include "tools/screenshots/DesignPageShot.h"
#include "tools/screenshots/UploadDialogsShot.h"
#include "tools/screenshots/DeviceImportShot.h"
#include "tools/screenshots/FileDialogShot.h"
#include "tools/screenshots/HoverPreviewShot.h"
#include "tools/screenshots/ImportPreviewShot.h"
#include "tools/screenshots/ListControlsShot.h"
#include "tools/screenshots/PhotowellCommandsShot.h"
#include "tools/screenshots/PhotowellDragShot.h"
#include "tools/screenshots/ProgressWindowShot.h"
#include "tools/screenshots/RevertHistoryShot.h"
#include "tools/screenshots/WindowLooks.h"
#include "tools/screenshots/DevicesShot.h"
#include "tools/screenshots/ArchiveShot.h"
#include "tools/screenshots/RestoreShot.h"
#include "tools/screenshots/WriteToDiscShot.h"
#include "tools/screenshots/StartupRepairShot.h"
#include "tools/screenshots/TagPaneShot.h"
#include "tools/screenshots/TextCacheSheet.h"
#include "tools/screenshots/FlashSlideShowShot.h"
#include "tools/screenshots/SlideShowPlayerShot.h"
#include "tools/screenshots/FullScreenViewerShot.h"
#include "tools/screenshots/TransitionsSheet.h"
#include "tools/screenshots/SharedControlsShot.h"
#include "tools/screenshots/FolderTreeShot.h"
#include "tools/screenshots/TimelinePaneShot.h"
#include "tools/screenshots/TagTreeShot.h"
#include "tools/screenshots/SwatchShot.h"
#include "tools/screenshots/ViewPicturesSheet.h"
#include "tools/screenshots/EffectFiltersSheet.h"
#include "tools/screenshots/PaintingStylesSheet.h"
#include "tools/screenshots/TagIconShot.h"
#include "tests/support/PrivateUserFolders.h"
#include "tests/support/TestFolder.h"

namespace {

// The values run on from the given starts: IdOpen is 101, IdGrid 102, IdDetails 103 and
// IdSlideshow 104, while IdZoom is 201. The menu text below repeats the command numbers as plain
// digits, so a change here must be made there too.
enum : UINT { IdNew = 100, IdOpen, IdGrid, IdDetails, IdSlideshow, IdItems = 200, IdZoom };

// Menu in resource-script text. The part after \t is the shortcut shown at the right of an item.
// Items 106 and 107 have no name in the enum and no entry in the frame's message map.
const char kMenu[] = "POPUP \"&File\"\n"
                     "    ITEM 100 \"&New Album\\tCtrl+N\"\n"
                     "    ITEM 101 \"&Open Album...\\tCtrl+O\"\n"
                     "    SEPARATOR\n"
                     "    ITEM 106 \"E&xit\"\n"
                     "END\n"
                     "POPUP \"&View\"\n"
                     "    ITEM 102 \"&Grid\"\n"
                     "    ITEM 103 \"&Details\"\n"
                     "    SEPARATOR\n"
                     "    ITEM 104 \"&Slide Show\\tF11\"\n"
                     "END\n"
                     "POPUP \"&Help\"\n"
                     "    ITEM 107 \"&About Lumivault\"\n"
                     "END\n";

// A view that paints a grid of picture stand-ins with captions.
class SampleView : public CWnd {
protected:
    // Lays eight cells out in four columns and two rows. Cell 5, for example, has column 1 and row
    // 1, so it starts at x = 16 + 150 = 166 and y = 16 + 140 = 156.
    void OnPaint()
    {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        FillRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_WINDOW));
        // The previous font is remembered and selected back at the end, so the device context is
        // released with the object it came with.
        HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc.m_hDC, TRANSPARENT);
        const COLORREF colours[] = {RGB(70, 130, 180), RGB(205, 92, 92), RGB(60, 179, 113), RGB(238, 180, 34),
                                    RGB(147, 112, 219), RGB(72, 209, 204), RGB(244, 164, 96), RGB(112, 128, 144)};
        for (int i = 0; i < 8; ++i) {
            const int x = 16 + (i % 4) * 150;
            const int y = 16 + (i / 4) * 140;
            RECT frame{x, y, x + 130, y + 100};
            // A brush made here belongs to this code and is deleted once the cell is filled. The
            // system colour brushes used around it are shared and must not be deleted.
            HBRUSH brush = CreateSolidBrush(colours[i]);
            FillRect(dc.m_hDC, &frame, brush);
            DeleteObject(brush);
            FrameRect(dc.m_hDC, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
            // The second cell is drawn as the selected one, with a frame three pixels outside the
            // picture on each side.
            if (i == 1) {
                RECT selection{x - 3, y - 3, x + 133, y + 103};
                FrameRect(dc.m_hDC, &selection, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
            RECT caption{x, y + 104, x + 130, y + 122};
            // Adds the index to the character '1', giving "Picture 1.jpg" to "Picture 8.jpg". This
            // works for single digits only, so a tenth cell would need real number formatting.
            const std::u16string text = u"Picture " + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u".jpg";
            SetTextColor(dc.m_hDC, GetSysColor(COLOR_WINDOWTEXT));
            DrawText(dc.m_hDC, text.c_str(), static_cast<int>(text.size()), &caption,
                     DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        }
        SelectObject(dc.m_hDC, old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// A frame whose update handlers give the buttons and panes their state.
class SampleFrame : public CFrameWnd {
protected:
    // These update handlers run when main sends WM_IDLEUPDATECMDUI down the frame's children,
    // since no idle loop runs before the pictures are taken. They give the pictures one disabled
    // button, one checked button and two filled status panes.
    void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnUpdateItems(CCmdUI* pCmdUI) { pCmdUI->SetText(u"8 items"); }
    void OnUpdateZoom(CCmdUI* pCmdUI) { pCmdUI->SetText(u"100%"); }
    // Does nothing on purpose. In MFC's command routing a button or menu item without a command
    // handler is disabled, so the mapped commands need one to look enabled. Open has none, and its
    // update handler disables it as well.
    void OnCommandStub() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(IdOpen, OnUpdateOpen)
ON_UPDATE_COMMAND_UI(IdGrid, OnUpdateGrid)
ON_UPDATE_COMMAND_UI(IdItems, OnUpdateItems)
ON_UPDATE_COMMAND_UI(IdZoom, OnUpdateZoom)
ON_COMMAND(IdNew, OnCommandStub)
ON_COMMAND(IdGrid, OnCommandStub)
ON_COMMAND(IdDetails, OnCommandStub)
ON_COMMAND(IdSlideshow, OnCommandStub)
END_MESSAGE_MAP()

bool Save(HWND hwnd, const std::filesystem::path& folder, const char* name)
{
    // A top-level window made hidden has never painted: it is shown, as the program shows it.
    if ((::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0 && !::IsWindowVisible(hwnd))
        ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // Shared by the plain window pictures here: it prints one "wrote" or "FAILED" line per picture
    // and returns the result, leaving the counting to the caller.
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(hwnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// A histogram window over a picture of two soft humps of brightness, faded in.
bool SaveHistogram(const std::filesystem::path& folder)
{
    Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
    picture->Create(CSize(256, 128), 24, 1, 1);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            // Three bytes per pixel at 24 bits, so pixel x begins at byte x * 3 of its scan line.
            BYTE* p = picture->GetScanLine(y) + x * 3;
            // The remainder lies between 0 and 96, so the left half gets levels from 40 to 136 and
            // the right half from 120 to 216. Those two overlapping ranges make the humps.
            const int level = (x * 7 + y * 13) % 97 + (x < 128 ? 40 : 120);
            p[0] = static_cast<BYTE>(level / 2);
            p[1] = static_cast<BYTE>(level);
            // This byte needs the limit: on the bottom row y / 2 is 63, and 216 + 63 = 279 would
            // wrap to 23 in a BYTE.
            p[2] = static_cast<BYTE>(std::min(255, level + y / 2));
        }
    Kernel::CPtr<Histogram> histogram(new Histogram);
    histogram->Compute(picture, nullptr, nullptr);
    HistogramWnd window;
    window.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE | WS_BORDER,
                    RECT{0, 0, 260, 110}, nullptr, 0);
    window.SetHistogram(histogram);
    // The fade is driven by sending its timer message kFadeSteps times in a row, so the picture
    // shows the last step without waiting for a real timer.
    for (int i = 0; i < HistogramWnd::kFadeSteps; ++i)
        window.SendMessage(WM_TIMER, HistogramWnd::kFadeTimer);
    const bool saved = Save(window.m_hWnd, folder, "histogram.png");
    window.DestroyWindow();
    return saved;
}

// The program's own controls: the status bar idle and busy, the ask-again notice, the About box
// and the splash screen, each over the start-up picture and the string table.
int SaveProgramControls(const std::filesystem::path& folder)
{
    int failures = 0;
    CWinApp app(u"Lumivault"); // the status bar takes records on the application's thread only
    CFrameWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Lumivault",
                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 640, 120, nullptr, nullptr);
    LumivaultStatusBar statusBar;
    statusBar.Create(&frame);
    // Moves the status bar to its place along the frame's edge; it has to come before the first
    // picture, which captures the bar's window alone.
    RepositionFrameBars(&frame, nullptr);
    statusBar.SetWindowText(u"Ready");
    failures += Save(statusBar.m_hWnd, folder, "statusbar-idle.png") ? 0 : 1;
    // Only the address of this variable is used: it marks the busy record and the later idle
    // record as coming from the same owner.
    const int owner = 0;
    statusBar.SetStatus(StatusInfo(&owner, 1, 0, 40, 12, u"Loading photo 12 of 40"));
    failures += Save(statusBar.m_hWnd, folder, "statusbar-busy.png") ? 0 : 1;
    statusBar.SetStatus(StatusInfo(&owner, 0));
    frame.DestroyWindow();

    AskAgainDlg notice(nullptr, 636, static_cast<UINT>(-1), FALSE, 50, 30);
    // The text is assigned before Create, so it is already there when the dialog builds its
    // controls.
    notice.messageText = u"The corrected photos were saved beside their originals. Revert brings back an "
                         u"original whenever you want it again.";
    notice.Create(AskAgainDlg::IDD);
    failures += Save(notice.m_hWnd, folder, "ask-again.png") ? 0 : 1;
    notice.DestroyWindow();

    // The question an item command asks before it works on every displayed photo.
    AskAgainDlg wholeAlbum(nullptr, IDS_ALL_DISPLAYED_PHOTOS, IDS_WHOLE_ALBUM_DELETE, TRUE);
    wholeAlbum.Create(AskAgainDlg::IDD);
    failures += Save(wholeAlbum.m_hWnd, folder, "whole-album-question.png") ? 0 : 1;
    wholeAlbum.DestroyWindow();

    // The question before publishing a Flash slideshow over an earlier one.
    CString published;
    // The string resource is used as the format and the folder path is put into it. The finished
    // text is then given to the dialog as its message.
    published.Format(LoadResString(IDS_PUBLISH_FOLDER_NOT_EMPTY), u"/home/sam/Documents/Holiday Web");
    AskAgainDlg publish(nullptr, LoadResString(IDS_PUBLISH_FLASH_SLIDESHOW), published, TRUE, 100, 0);
    publish.Create(AskAgainDlg::IDD);
    failures += Save(publish.m_hWnd, folder, "publish-overwrite-question.png") ? 0 : 1;
    publish.DestroyWindow();

    AboutDlg about(574, u"PNG");
    about.Create(AboutDlg::IDD);
    failures += Save(about.m_hWnd, folder, "about.png") ? 0 : 1;
    about.DestroyWindow();

    // Held by a smart pointer, because the dialog is given just the raw pointer and the tag has to
    // exist for as long as the dialog does.
    Kernel::CPtr<SmartRatingTag> rating(new SmartRatingTag);
    rating->SetRating(3);
    SmartRatingTagDlg ratingDialog(rating.GetPtr());
    ratingDialog.Create(SmartRatingTagDlg::IDD);
    failures += Save(ratingDialog.m_hWnd, folder, "filter-by-rating.png") ? 0 : 1;
    ratingDialog.DestroyWindow();

    // Show can return null, and that is counted as a failed picture. CloseInstance follows in both
    // cases.
    if (SplashScreen* splash = SplashScreen::Show(574, u"PNG"))
        failures += Save(splash->m_hWnd, folder, "splash.png") ? 0 : 1;
    else
        ++failures;
    SplashScreen::CloseInstance();
    return failures;
}

// The import report over an album with two photos, and the attached-tags dialog over its tags.
int SaveImportDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    LumivaultDoc document;
    // The global points at a local document for the length of this function. It must be set back
    // to null before the document goes out of scope, as the last lines do.
    g_pAlbumDoc = &document;
    // Makes an item with just what the pictures need: a status holding the path and a poster frame
    // holding the checksum. The smart pointer returned keeps the item alive for the caller.
    auto item = [](const char16_t* path, DWORD crc) {
        Kernel::CPtr<AlbumItem> made(new AlbumItem);
        made->CreateStatus()->SetPath(path);
        made->CreatePosterFrame()->SetCRC(crc);
        return made;
    };
    // The checksums 1 and 2 given to the two album photos come back in the duplicate records
    // below: IMG_0102.JPG carries 1 like the harbour photo, IMG_0103.JPG carries 2 like the tram.
    Kernel::CPtr<AlbumItem> harbour = item(u"/home/anna/Pictures/Lisbon/harbour.jpg", 1);
    Kernel::CPtr<AlbumItem> tram = item(u"/home/anna/Pictures/Lisbon/tram.jpg", 2);
    CPtrArray album;
    album.Add(harbour.GetPtr());
    album.Add(tram.GetPtr());
    document.AppendItems(album);
    Kernel::CPtr<AlbumItem> fresh = item(u"/media/anna/CARD/DCIM/IMG_0101.JPG", 3);
    Kernel::CPtr<AlbumItem> broken = item(u"/media/anna/CARD/DCIM/IMG_0107.JPG", 4);
    CPtrArray added, failed;
    // The same item is added twelve times, so the report has twelve added entries without twelve
    // objects. The array holds raw pointers, and the variable fresh keeps the item alive.
    for (int i = 0; i < 12; ++i)
        added.Add(fresh.GetPtr());
    failed.Add(broken.GetPtr());
    CArray<DuplicateItemAdd, DuplicateItemAdd> duplicates;
    const std::pair<const char16_t*, DWORD> left[] = {{u"/media/anna/CARD/DCIM/IMG_0102.JPG", 1},
                                                      {u"/media/anna/CARD/DCIM/IMG_0103.JPG", 2}};
    for (const auto& [path, crc] : left) {
        DuplicateItemAdd record;
        record.Set(fresh.GetPtr(), path, crc, FALSE);
        duplicates.Add(record);
    }
    // The third record differs from the two above: it names a path already in the album, with
    // DuplicateNoCrc in place of a checksum and TRUE as its last argument.
    DuplicateItemAdd again;
    again.Set(fresh.GetPtr(), u"/home/anna/Pictures/Lisbon/tram.jpg", DuplicateNoCrc, TRUE);
    duplicates.Add(again);
    ImportSessionInfo info;
    info.SetSource(u"/media/anna/CARD/DCIM", ImportSourceCopied);
    ImportReportDlg report(info, added, failed, duplicates);
    report.Create(ImportReportDlg::IDD);
    // Expands the first child under the root item, so the picture shows the entries inside that
    // group and not just its heading.
    report.GetTree().Expand(report.GetTree().GetChildItem(report.GetTree().GetRootItem()), TVE_EXPAND);
    failures += Save(report.m_hWnd, folder, "import-report.png") ? 0 : 1;
    report.DestroyWindow();
    failures += SaveAddPhotosDialog(folder);

    // A tag with no parent that is added to the document's top level. The Lisbon tag made next is
    // initialised with this one as its parent, and the new-tag dialog further down is opened on it
    // too.
    Kernel::CPtr<AlbumItemTag> places(new AlbumItemTag);
    places->Init(nullptr, u"Places", nullptr);
    document.AddTopLevelTag(places.GetPtr());
    Kernel::CPtr<AlbumItemTag> lisbon(new AlbumItemTag);
    lisbon->Init(places.GetPtr(), u"Lisbon", nullptr);
    // One keyword list for each of two photos. "Lisbon" stands in both, while "harbour", "tram"
    // and "sunset" stand in one each, so the dialog gets shared and single keywords.
    std::vector<CStringArray> keywords(2);
    for (const char16_t* keyword : {u"Lisbon", u"harbour", u"tram"})
        keywords[0].Add(keyword);
    for (const char16_t* keyword : {u"Lisbon", u"sunset"})
        keywords[1].Add(keyword);
    ConfigureMetaDataTagDlg tags(keywords, TRUE);
    tags.Create(ConfigureMetaDataTagDlg::IDD);
    // Starts at row 1 and clears the selected state, so the picture doesn't show every row
    // highlighted; row 0 keeps whatever state the dialog gave it.
    for (int row = 1; row < tags.GetList().GetItemCount(); ++row)
        tags.GetList().SetItemState(row, 0, LVIS_SELECTED);
    failures += Save(tags.m_hWnd, folder, "import-attached-tags.png") ? 0 : 1;
    tags.DestroyWindow();
    AlbumItemTagDlg newTag(places.GetPtr(), 0);
    newTag.m_name = u"Porto";
    newTag.Create(AlbumItemTagDlg::IDD);
    failures += Save(newTag.m_hWnd, folder, "new-tag.png") ? 0 : 1;
    newTag.DestroyWindow();
    // The contents are cleared while the global still points at the document, and the pointer is
    // dropped afterwards. Code reached through the clearing can still find the album.
    document.ResetContents();
    g_pAlbumDoc = nullptr;
    return failures;
}

// A frame with docked bars, a column of docking panes, a floating bar and a scrolled view.
class ScrolledSampleView : public CWnd {
protected:
    // Paints just the rows in view, starting from the scroll position. With the position at 40 the
    // top row reads 40 + 0 + 1, "Photo 41".
    void OnPaint()
    {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        FillRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_WINDOW));
        HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc.m_hDC, TRANSPARENT);
        const int first = GetScrollPos(m_hWnd, SB_VERT);
        // Goes on while a row's top edge is inside the client area, so a row cut off at the bottom
        // is drawn too: a height of 250 gives rows 0 to 12, the last one starting at 240.
        for (int row = 0; row * 20 < client.bottom; ++row) {
            CString text;
            text.Format(u"Photo %d", first + row + 1);
            RECT line{8, row * 20, client.right, row * 20 + 20};
            DrawText(dc.m_hDC, text, text.GetLength(), &line, DT_SINGLELINE | DT_VCENTER);
        }
        SelectObject(dc.m_hDC, old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScrolledSampleView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// A bar of the UI library with a line of text for contents.
class SampleContentsBar : public OUIControlBar {
protected:
    // Draws the bar's own window text as its contents. Painting keeps to the contents rectangle,
    // which the base class works out, so whatever the bar draws around it is left alone.
    void OnPaint()
    {
        CPaintDC dc(this);
        const CRect area = GetContentsRect();
        FillRect(dc.m_hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
        HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc.m_hDC, TRANSPARENT);
        CString title;
        GetWindowText(title);
        RECT text = area;
        text.left += 8;
        DrawText(dc.m_hDC, title, title.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
        SelectObject(dc.m_hDC, old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleContentsBar, OUIControlBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

class DockingSampleFrame : public CFrameWnd {
public:
    // The farm is given the frame it belongs to. As a member it is built after the CFrameWnd base
    // and destroyed before it.
    OUI::Dock::LimitFarm farm{this, true, false};
    // The farm lays out its panes first and the base class then places the remaining bars and the
    // view. A change to the docking reaches the screen through this one call.
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        farm.DoRecalcLayout();
        CFrameWnd::RecalcLayout(bNotify);
    }
};

int SaveDockingFrame(const std::filesystem::path& folder)
{
    DockingSampleFrame frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Lumivault",
                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 800, 520, nullptr, nullptr);
    CStatusBar statusBar;
    statusBar.Create(&frame);
    const UINT panes[] = {ID_SEPARATOR};
    statusBar.SetIndicators(panes, 1);
    statusBar.SetPaneText(0, u"Ready");
    frame.EnableDocking(CBRS_ALIGN_ANY);
    CToolBar toolBar;
    toolBar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR);
    const UINT buttons[] = {IdNew, IdOpen, ID_SEPARATOR, IdGrid, IdDetails};
    // Runs parallel to the button ids, so the separator takes an empty text to keep the two arrays
    // in step.
    const char16_t* texts[] = {u"New", u"Open", u"", u"Grid", u"Details"};
    toolBar.SetButtons(buttons, 5);
    for (int i = 0; i < 5; ++i)
        toolBar.SetButtonText(i, texts[i]);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&toolBar);
    const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC;
    SampleContentsBar context;
    context.Create(59397, u"Context Tools", &frame, CSize(100, 40), 0, 0, 0, barStyle);
    context.EnableDocking(CBRS_ALIGN_TOP);
    frame.DockControlBar(&context);
    SampleContentsBar properties;
    properties.Create(315, u"Photo Information", &frame, CSize(100, 75), 1, 0, 0, barStyle);
    // The floating size is set before FloatControlBar is called below, so the bar's first floating
    // window can use it.
    properties.m_sizeFloating = CSize(220, 160);
    properties.EnableDocking(CBRS_ALIGN_RIGHT);
    RECT window;
    frame.GetWindowRect(&window);
    // Placed relative to the frame's top right corner. If the frame gets the rectangle asked for,
    // its right edge is 840, and the bar floats at x = 490 and y = 90, over the frame's own area.
    frame.FloatControlBar(&properties, CPoint(window.right - 350, window.top + 50), CBRS_ALIGN_TOP);

    ScrolledSampleView view;
    view.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &frame,
                  AFX_IDW_PANE_FIRST);
    // Both positions lie inside their ranges. A Windows scroll bar reaches nMax - nPage + 1 at
    // most, so the vertical limit is 199 - 20 + 1 = 180 for a position of 40, and the horizontal
    // one is 600 for a position of 100.
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 199;
    info.nPage = 20;
    info.nPos = 40;
    SetScrollInfo(view.m_hWnd, SB_VERT, &info, TRUE);
    info.nMax = 999;
    info.nPage = 400;
    info.nPos = 100;
    SetScrollInfo(view.m_hWnd, SB_HORZ, &info, TRUE);

    // The field height is set and the fields are created before panes are registered, because the
    // loop below asks for fixed field 0 and adds its sheds there.
    frame.farm.SetFieldHeight(200);
    frame.farm.InitFields();
    frame.farm.AddFields(0x1001);
    OUI::Dock::LimitPane tags(272, 0, CSize(180, 100), CSize(180, 160), CSize(180, 160));
    OUI::Dock::LimitPane diary(360, 0, CSize(180, 80), CSize(180, 160), CSize(180, 160));
    OUI::Dock::LimitPane events(361, 0, CSize(180, 80), CSize(180, 160), CSize(180, 160));
    const std::pair<OUI::Dock::LimitPane*, const char16_t*> sampleTitles[] = {
        {&tags, u"Tags"}, {&diary, u"Diary"}, {&events, u"Events"}};
    // Each pane is created as a child of the frame, registered with the farm and put into a shed
    // of its own. The sheds go one after another into the root paddock of the same field, which
    // gives a column of three.
    for (const auto& [pane, title] : sampleTitles) {
        pane->Create(&frame);
        pane->SetWindowText(title);
        frame.farm.RegisterPane(pane);
        OUI::Dock::Shed* shed = frame.farm.CreateShed();
        frame.farm.GetFixedField(0)->GetRootPaddock()->AddChild(shed, nullptr, CSize(180, 200), false);
        shed->AddPane(pane, nullptr, true, true);
    }
    frame.farm.UpdateLayout();
    // Collapsing belongs to LimitShed, hence the cast. The last pane is then shown closed up while
    // the other two stay open.
    if (auto* shed = dynamic_cast<OUI::Dock::LimitShed*>(events.GetShed()))
        shed->Collapse();
    frame.RecalcLayout();
    frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);

    int failures = Save(frame.m_hWnd, folder, "docking.png") ? 0 : 1;
    // A floating bar sits in a dock bar, and that dock bar sits in the small floating frame. So
    // the window wanted is the parent's parent; without it the picture counts as failed.
    if (CWnd* floating = properties.GetParent() != nullptr ? properties.GetParent()->GetParent() : nullptr)
        failures += Save(floating->m_hWnd, folder, "floatingbar.png") ? 0 : 1;
    else
        ++failures;
    // The farm's fields are reset while the frame's window and the panes, which are locals of this
    // function, still exist.
    frame.farm.InitFields();
    frame.DestroyWindow();
    return failures;
}

// An album item that, written as the middle one, takes a picture of the main window's status
// bar while the album is being saved.
const char* g_savingShotPath = nullptr;
// Written by the item's Serialize and read once the save has returned. The path above doubles as
// the switch: while it is null, saving an item takes no picture.
bool g_savingShotTaken = false;

} // namespace

// An ordinary album item apart from the picture. Saving blocks its caller until it is done, so the
// status bar can be caught at work only from inside, by an item that is itself being saved.
class StatusBarShotItem : public AlbumItem {
    DECLARE_SERIAL(StatusBarShotItem)
public:
    void Serialize(CArchive& ar) override
    {
        // The base class writes its data first, so the archive holds the same item data as for any
        // other item and the capture adds nothing to it. Loading takes no picture, because the
        // archive must be storing.
        AlbumItem::Serialize(ar);
        if (g_savingShotPath != nullptr && ar.IsStoring())
            if (MainFrame* frame = MainFrame::GetMainFrame()) {
                g_savingShotTaken = SaveWindowImage(frame->GetStatusBar()->m_hWnd, g_savingShotPath) != FALSE;
                std::printf("%s %s\n", g_savingShotTaken ? "wrote" : "FAILED", g_savingShotPath);
            }
    }
};

IMPLEMENT_SERIAL(StatusBarShotItem, AlbumItem, VERSIONABLE_SCHEMA | 8)

namespace {

// Saves an album of 400 items in the main window, its status bar taken half-way.
bool SaveStatusBarWhileSaving(LumivaultDoc& document, const std::filesystem::path& folder,
                              const std::filesystem::path& albumPath)
{
    CPtrArray items;
    for (int i = 0; i < 400; ++i) {
        // Index 200 of 0 to 399 is the special item, so 200 ordinary items have been appended
        // before it and 199 come after it.
        AlbumItem* item = i == 200 ? new StatusBarShotItem : new AlbumItem;
        GUID id{};
        // Gives each item an id of its own, with the first part running from 1 to 400 and the rest
        // zero. Starting at 1 keeps the first item from having an all-zero id.
        id.Data1 = static_cast<DWORD>(i + 1);
        item->SetID(id);
        item->SetAlbumPosition(i);
        items.Add(item);
    }
    document.AppendItems(items);
    const std::string path = (folder / "statusbar-saving.png").string();
    // The global points into the local string, so it is set back to null before the string goes
    // away. The taken flag is cleared first, so a save that never reaches the special item returns
    // false.
    g_savingShotPath = path.c_str();
    g_savingShotTaken = false;
    document.DoSave(CString::FromUtf8(albumPath.string()), TRUE);
    g_savingShotPath = nullptr;
    return g_savingShotTaken;
}

// The main window's status bar with its navigator as the photowell sets it with the first of five
// photos selected, the slider at 40 and the pointer over Zoom In.
bool SaveStatusNavigator(const std::filesystem::path& folder)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    auto* navigator = frame != nullptr ? dynamic_cast<StatusNavigator*>(frame->GetStatusBar()->GetNavigator()) : nullptr;
    if (navigator == nullptr)
        return false;
    // The controls are set by hand to the state described above, with five photos in both calls.
    // This way the picture doesn't depend on what the empty album would show.
    navigator->GetSlider()->SetPos(40);
    navigator->UpdateZoomControls(5);
    navigator->UpdateSelectionControls(5, TRUE, FALSE);
    navigator->UpdateFullScreenControl(TRUE);
    ThemeBtn* zoomIn = navigator->GetButton(StatusNavigator::ZoomInId);
    // The hot state is added as a flag beside the button's other states, with no real pointer
    // involved, and removed after the picture so that later pictures don't show it.
    zoomIn->SetState(zoomIn->GetState() | ThemeBtn::StateHot);
    const bool saved = Save(frame->GetStatusBar()->m_hWnd, folder, "mainwindow-statusbar.png");
    zoomIn->SetState(zoomIn->GetState() & ~ThemeBtn::StateHot);
    return saved;
}

// The program's main window as start-up leaves it: the main frame over an empty album. The
// program's files go to a folder of this run, never to the user's own settings.
bool SaveMainWindow(const std::filesystem::path& folder)
{
    // The error code takes the failures of these file calls, such as removing a folder that isn't
    // there, so they don't throw. Leftovers of an earlier run go before the folders are made.
    std::error_code error;
    const std::filesystem::path home = std::filesystem::temp_directory_path(error) / "lumivault-screenshot-home";
    std::filesystem::remove_all(home, error);
    for (const char* sub : {"Documents", "Pictures", "Videos", "config", "data", "cache", "runtime"})
        std::filesystem::create_directories(home / sub, error);
    // The XDG base directory rules ask for a runtime folder that only its owner can use, so other
    // permissions are taken away.
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all, error);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    // The registry is read again after the variables have changed, so its files are looked up
    // under the new home and not where an earlier load found them.
    Registry::Reload(Registry::DefaultHiveFiles());
    // Replaces the runner of outside tools with one that starts nothing and answers 0, the usual
    // code for success, so start-up leaves the desktop's registrations alone.
    ShellRegistration::SetToolRunner([](const std::vector<std::string>&) { return 0; });
    bool saved = false;
    {
        LumivaultApp app;
        int wizardFailures = 0;
        // Called before InitInstance because the wizard comes up inside it. The failures are
        // counted through the reference, so the variable is read only after start-up has returned.
        AnswerStartupWizard(folder, wizardFailures);
        char name[] = "lumivault";
        // An argument list with just the program name, closed by a null pointer as argv requires,
        // so start-up is given no album to open.
        char* argv[] = {name, nullptr};
        AfxSetCommandLine(1, argv);
        if (app.InitInstance() && app.m_pMainWnd != nullptr) {
            app.m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
            // Here Save stands first, so it runs whatever the wizard did. The lines that follow
            // use the same pattern: the call comes before && saved, so one failed picture doesn't
            // stop the rest.
            saved = Save(app.m_pMainWnd->m_hWnd, folder, "mainwindow.png") && wizardFailures == 0;
            saved = SaveStatusNavigator(folder) && saved;
            // The calls from here on share one running program, its window and its document. What
            // one of them leaves behind, such as a view mode or a selection, is what the next one
            // finds, so changing their order can change the pictures.
            saved = SaveAlbumWindow(app, home, folder) && saved;
            saved = SavePhotowellDragShots(app, folder) && saved;
            saved = SaveHoverPreviewShot(folder) && saved;
            saved = SaveAlbumBadgesAndLargeCells(app, folder) && saved;
            saved = SavePhotowellCommandShots(app, folder) && saved;
            saved = SaveContextBarShots(app, folder) && saved;
            saved = SaveInfoModeShots(app, folder) && saved;
            saved = SaveSectionedViews(app, home, folder) && saved;
            saved = SaveFolderTreeShots(app, folder) && saved;
            saved = SaveTagTreeShots(app, folder) && saved;
            saved = SaveSwatchInDialog(app, folder) && saved;
            saved = SaveMonthView(app, folder) && saved;
            saved = SaveCalendarShots(app, folder) && saved;
            saved = SaveTimelinePaneShot(app, folder) && saved;
            saved = SaveDiaryPaneShots(app, folder) && saved;
            saved = SaveTagPaneShots(app, folder) && saved;
            saved = SavePropertiesBarShots(app, folder) && saved;
            // Comes after the other pictures because it adds 400 items without photos to the
            // document and saves it as an album in the scratch home.
            if (app.GetDocument() != nullptr)
                saved = SaveStatusBarWhileSaving(*app.GetDocument(), folder, home / "Documents" / "Progress.lmv") &&
                        saved;
            app.m_pMainWnd->DestroyWindow();
        }
        // Called even when start-up failed and no window was made. The inner block then ends the
        // application object before its home folder is deleted.
        app.ExitInstance();
    }
    std::filesystem::remove_all(home, error);
    return saved;
}

// A print sheet with two pages, and the same pages as a wizard, each rendered once it is up.
class SampleSheet : public CPropertySheet {
public:
    // The name is kept as a bare pointer, so it must outlive the sheet; the callers pass string
    // literals, which do.
    SampleSheet(const std::filesystem::path& folder, const char* name)
        : CPropertySheet(u"Print Photos"), m_folder(folder), m_name(name)
    {
    }
    // Stays false if the sheet closes before its picture is taken, and the caller counts that as a
    // failure.
    bool saved = false;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CPropertySheet::OnInitDialog();
        // Posted so that it is handled by the sheet's modal loop, once initialisation is over and
        // the window is up.
        PostMessage(WM_APP);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return CPropertySheet::WindowProc(message, wParam, lParam);
        // Marks the page as changed, which in MFC enables the Apply button of a sheet, so the
        // button is shown in its active state.
        GetActivePage()->SetModified(TRUE);
        saved = Save(m_hWnd, m_folder, m_name);
        // Ends the modal loop that DoModal is waiting in; without it the run would stop here and
        // wait for a user.
        EndDialog(IDCANCEL);
        return 0;
    }

private:
    std::filesystem::path m_folder;
    const char* m_name;
};

int SavePropertySheets(const std::filesystem::path& folder)
{
    // Dialog templates as text, parsed at run time. Each control line gives an id, a class, a
    // caption, then position and size in dialog units; -1 is used for controls that are never
    // addressed.
    const char general[] = "DIALOG 0 0 212 120 \"General\"\nSTYLE WS_CHILD\n"
                           "CONTROL -1 Button \"Copies\" 7 7 198 46 BS_GROUPBOX\n"
                           "CONTROL -1 Static \"&Number of copies:\" 14 22 70 8\n"
                           "CONTROL 1000 Edit \"1\" 90 20 30 14 WS_BORDER WS_TABSTOP\n"
                           "CONTROL 1001 Button \"&Collate\" 14 38 80 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
                           "CONTROL 1002 Button \"&Print borders\" 7 62 100 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
                           "END\n";
    const char layout[] = "DIALOG 0 0 212 120 \"Layout\"\nSTYLE WS_CHILD\n"
                          "CONTROL 1003 Button \"C&aptions\" 7 7 80 10 BS_AUTOCHECKBOX WS_TABSTOP\nEND\n";
    int failures = 0;
    for (const bool wizard : {false, true}) {
        // Pages and sheet are made anew for each pass, so nothing of the property sheet's state
        // carries over into the wizard.
        CPropertyPage first, second;
        first.SetTemplate(DialogText::Parse(general));
        second.SetTemplate(DialogText::Parse(layout));
        first.m_psp.dwFlags |= PSP_HASHELP;
        SampleSheet sheet(folder, wizard ? "wizard.png" : "propertysheet.png");
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        // The flags and the wizard mode have to be set before DoModal, which builds the window
        // from them.
        sheet.m_psh.dwFlags |= PSH_HASHELP;
        if (wizard)
            sheet.SetWizardMode();
        sheet.DoModal();
        failures += sheet.saved ? 0 : 1;
    }
    return failures;
}

} // namespace

// Returns 2 for a wrong argument count, 1 if a picture failed and 0 otherwise. The functions
// called either return a number of failures, added as it is, or a bool, turned into 0 or 1.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Every run starts from settings of its own, so no window placement or album of an earlier run
    // (or of the user's) shows in the pictures, and runs side by side share no scratch folder.
    TestSupport::TestFolder settings;
    // Set up before the application object and the host exist, so that what they read at start
    // comes from the private folders. The test folder is a local of main and lasts for the whole
    // run.
    TestSupport::UsePrivateUserFolders(settings.Path());
    std::filesystem::create_directories(settings / "home");
    ::setenv("HOME", (settings / "home").c_str(), 1);
    // Qt allows widgets only after its application object exists, so this comes before the host
    // and the first window.
    QApplication application(argc, argv);
    InstallQtHost();
    WindowLooks looks;
    // As a filter on the application object, looks sees the events of all widgets from here on. It
    // is declared after the application and so destroyed first, which is why it is taken off again
    // near the end.
    application.installEventFilter(&looks);
    // The sheets come first, while no other window is up to own them.
    int failures = SavePropertySheets(folder);

    SampleFrame frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Lumivault",
                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, 400, nullptr, nullptr);
    CToolBar toolBar;
    toolBar.Create(&frame);
    const UINT buttons[] = {IdNew, IdOpen, ID_SEPARATOR, IdGrid, IdDetails, ID_SEPARATOR, IdSlideshow};
    // Seven texts for seven ids, with an empty one at each of the two separators, so index i means
    // the same button in both arrays.
    const char16_t* texts[] = {u"New", u"Open", u"", u"Grid", u"Details", u"", u"Slide Show"};
    toolBar.SetButtons(buttons, 7);
    for (int i = 0; i < 7; ++i)
        toolBar.SetButtonText(i, texts[i]);
    CStatusBar statusBar;
    statusBar.Create(&frame);
    const UINT panes[] = {ID_SEPARATOR, IdItems, IdZoom};
    statusBar.SetIndicators(panes, 3);
    // Panes 1 and 2 get fixed widths of 90 and 50. Their texts aren't set here but come from the
    // frame's update handlers.
    statusBar.SetPaneInfo(1, IdItems, SBPS_NORMAL, 90);
    statusBar.SetPaneInfo(2, IdZoom, SBPS_NORMAL, 50);
    statusBar.SetPaneText(0, u"Ready");
    statusBar.ShowProgress(TRUE);
    statusBar.SetProgressPos(60);
    SampleView view;
    view.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &frame,
                  AFX_IDW_PANE_FIRST);
    // One less than the array size leaves out the closing zero, so the length covers just the menu
    // text.
    HMENU menu = LoadMenuIndirect(kMenu, sizeof(kMenu) - 1);
    SetMenu(frame.m_hWnd, menu);
    // Done after the menu is attached, since the menu takes space from the frame. The bars get
    // their edges and the view, created at 10 by 10, fills what remains.
    RepositionFrameBars(&frame, &view);
    frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);

    failures += Save(frame.m_hWnd, folder, "frame.png") ? 0 : 1;
    failures += Save(toolBar.m_hWnd, folder, "toolbar.png") ? 0 : 1;
    failures += Save(statusBar.m_hWnd, folder, "statusbar.png") ? 0 : 1;
    failures += Save(view.m_hWnd, folder, "view.png") ? 0 : 1;
    failures += SaveHistogram(folder) ? 0 : 1;
    failures += SaveDockingFrame(folder);
    failures += SaveCursorSheet(folder);
    failures += SaveProgressWindows(folder);
    failures += SaveListControls(folder);
    failures += SaveFileDialogWithPanel(folder);
    failures += SaveImportPreviews(folder);
    failures += SaveTextCacheSheet(folder);
    failures += SaveTransitionsSheet(folder);
    failures += SaveSlideShowPlayerShots(folder);
    failures += SaveFlashSlideShowShots(folder);
    failures += SaveFullScreenViewerShots(folder);
    failures += SaveSharedControls(folder);
    failures += SaveViewPicturesSheet(folder);
    failures += SaveEffectFiltersSheet(folder);
    failures += SavePaintingStylesSheet(folder);

    // The View menu as it opens, with the state the frame's handlers give its items.
    bool popupSaved = false;
    // Opening a menu blocks until it closes, so the picture is queued beforehand and taken from
    // the menu's own event loop. If no popup is up by then, the flag stays false and a failure is
    // counted.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const std::string path = (folder / "popup.png").string();
            popupSaved = popup->grab().save(QString::fromStdString(path), "PNG");
            std::printf("%s %s\n", popupSaved ? "wrote" : "FAILED", path.c_str());
            // Hiding the popup ends its loop, so the OpenItem call below can return.
            popup->hide();
        }
    });
    if (CMenuBar* bar = CMenuBar::ForFrame(frame.m_hWnd))
        bar->OpenItem(1);
    failures += popupSaved ? 0 : 1;
    // The sample frame goes before the program's own controls and dialogs are shown, so it can't
    // be the window they open over.
    frame.DestroyWindow();
    failures += SaveProgramControls(folder);
    failures += SaveImportDialogs(folder);
    failures += SaveFeatureDialogs(folder);
    failures += SaveUploadDialogs(folder);
    failures += SaveItemActionDialogs(folder);
    failures += SaveSyncDialogs(folder);
    failures += SaveStudioShots(folder);
    failures += SaveStudioPaneShots(folder);
    failures += SaveRadaDodiShots(folder);
    failures += SaveEffectsStudioShots(folder);
    failures += SaveDeviceImportDialogs(folder);
    failures += SaveRevertHistoryManager(folder);
    failures += SaveTagIconDialog(folder);
    failures += SaveEventDialogs(folder);
    failures += SaveDeviceDialogs(folder);
    failures += SaveArchiveDialogs(folder);
    failures += SaveRestoreDialogs(folder);
    failures += SaveWriteToDiscWizard(folder);
    failures += SaveFixLinksShot(folder);
    failures += SaveDesignDialogs(folder);
    failures += SaveDesignPage(folder);
    failures += SaveDesignCanvas(folder);
    failures += SaveDesignGallery(folder);
    failures += SaveDesignChoosers(folder);
    failures += SaveDesignWizard(folder);
    failures += SaveMovieDialogs(folder);
    failures += SavePrintDialog(folder);
    failures += SaveDesignPrint(folder);
    failures += SaveSlideShowWizard(folder);
    failures += SaveFlashSlideShowWizard(folder);
    failures += SaveDiscDesigner(folder);
    // Last: closing the program's window ends the message loop.
    failures += SaveMainWindow(folder) ? 0 : 1;
    application.removeEventFilter(&looks);
    // Writes the list of windows found at fault and returns how many there are. The number is
    // printed for the reader and has no effect on the exit code.
    const int faulty = looks.Write(folder / "looks.txt");
    std::printf("%d windows with a fault of their looks, listed in %s\n", faulty, (folder / "looks.txt").c_str());
    // The host is removed while the Qt application still exists, in the reverse of the order in
    // which the two were set up.
    RemoveQtHost();
    return failures == 0 ? 0 : 1;
}
