/*
 * Builds, filters and places a row of picture buttons, driven by a table and a set of measures
 * that the derived pages hand to the shared constructor. OnInitDialog makes the buttons;
 * PlaceButtons then packs the shown ones at the least width, BuildLayout takes those centres as
 * its reference, and RepositionButtons spreads them over the real width. The three steps must run
 * in that order, since each reads what the one before left behind. UpdateButtons runs them again
 * when a new kind of item changes which buttons show.
 */
#include "src/frame/CreateShareContextDlg.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"

BEGIN_MESSAGE_MAP(CreateShareContextDlg, ContextDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CreateShareContextDlg::CreateShareContextDlg(ContextBar* owner, const Shape& shape, std::vector<Button> buttons)
    : ContextDlg(owner), m_shape(shape), m_buttons(std::move(buttons)), m_centreLine(shape.centreLine)
{
    SetSideMargin(SideMargin);
    SetButtonSpacing(shape.spacing);
}

CreateShareContextDlg::~CreateShareContextDlg()
{
    DeleteLayout();
}

BOOL CreateShareContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    // Asked once, while the dialog is set up: a button skipped below does not exist at all, so
    // UpdateButtons cannot bring it back later.
    const BOOL mpgExport = MainFrame::GetAppSeam().HasMpgExportPlugin();
    for (const Button& entry : m_buttons) {
        if (entry.needsMpgExport && !mpgExport)
            continue;
        auto* button = new ContextBarThemeBtn(ActionState(entry.actionId));
        button->Create(this, entry.command, entry.image, u"PNG");
        // Keyed by the button and not by its index, because indexes shift when buttons are hidden
        // or shown.
        m_modes[button] = DynamicLayout::LayoutProportional;
        button->SetText(LoadResString(entry.label), u"Arial", 10);
        AddButton(button);
    }
    PlaceButtons();
    BuildLayout();
    RepositionButtons(GetMinWidth());
    return TRUE;
}

// The room a button takes in the row is its picture grown by the frame margin on both sides: a
// picture 48 wide with a margin of 3 gives a cell of 54. The label is not counted, so a long text
// does not widen the row.
CSize CreateShareContextDlg::CellOf(const ThemeBtn* button)
{
    CRect cell = button->GetRect(ThemeBtn::PartImage);
    cell.InflateRect(button->GetFrameMargin(), button->GetFrameMargin());
    return CSize(cell.Width(), cell.Height());
}

// Walks x along the row from cell to cell. With a side margin of 8, spacing 5 and cells 51 wide,
// the first centre is 8 + 25 = 33, the next cell starts at 33 + 51 + 5 - 25 = 64, and its centre
// is 89.
void CreateShareContextDlg::PlaceButtons()
{
    int x = m_sideMargin;
    for (int i = 0; i < GetButtonCount(); ++i) {
        ThemeBtn* button = GetButtonAt(i);
        const int width = CellOf(button).cx;
        x += width / 2;
        button->SetCentre(CPoint(x, m_centreLine));
        // Subtracting the same rounded half that was added above keeps the odd pixel of an odd
        // width, so the row ends where GetMinWidth expects it.
        x += width + m_buttonSpacing - width / 2;
    }
}

int CreateShareContextDlg::GetMinWidth()
{
    const int count = GetButtonCount();
    // Without this exit the sum below would give an empty page two margins less one gap, such as
    // 16 - 5 = 11.
    if (count == 0)
        return 0;
    int cells = 0;
    for (int i = 0; i < count; ++i)
        cells += CellOf(GetButtonAt(i)).cx;
    // Three cells of 54 with spacing 5 need 16 + 162 + 10 = 188.
    return 2 * m_sideMargin + cells + (count - 1) * m_buttonSpacing;
}

// The room to grow depends on how many buttons show at the moment, so the answer changes after
// UpdateButtons. The slideshow page may grow by 30 with one button and by 70 with more.
int CreateShareContextDlg::GetMaxWidth()
{
    const int count = GetButtonCount();
    if (count == 0)
        return 0;
    return GetMinWidth() + (count == 1 ? m_shape.extraForOne : m_shape.extraForMore);
}

// Reads the centres back from the buttons, so they must be in their packed places. Run after
// RepositionButtons, it would pair spread-out centres with the least width as their reference.
void CreateShareContextDlg::BuildLayout()
{
    DeleteLayout();
    std::vector<CPoint> centres;
    std::vector<int> modes;
    for (int i = 0; i < GetButtonCount(); ++i) {
        ThemeBtn* button = GetButtonAt(i);
        centres.push_back(button->GetCentre());
        // OnInitDialog enters a mode for the buttons it makes; one missing from the map would
        // silently get the map's default of 0.
        modes.push_back(m_modes[button]);
    }
    m_layout = std::make_unique<DynamicLayout>();
    m_layout->Init(GetMinWidth(), centres, modes);
}

void CreateShareContextDlg::RepositionButtons(int width)
{
    // The layout pointer is null until BuildLayout has run, so a WM_SIZE that comes earlier passes
    // null on.
    RepositionShownButtons(m_layout.get(), width);
}

void CreateShareContextDlg::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    RepositionButtons(cx);
}

BOOL CreateShareContextDlg::UpdateButtonVisibility(int kind)
{
    // Showing and hiding moves buttons between the lists: take them all first.
    std::vector<ThemeBtn*> all = GetShownButtons();
    for (int i = 0; i < GetHiddenButtonCount(); ++i)
        all.push_back(GetHiddenButtonAt(i));
    BOOL changed = FALSE;
    for (ThemeBtn* button : all) {
        const BOOL wasVisible = button->IsVisible();
        auto* action = dynamic_cast<ContextBarThemeBtn*>(button);
        // A button of another class has no action to ask and is hidden.
        ShowButton(button, action != nullptr && action->IsAvailable(static_cast<UINT>(kind)));
        // Comparing with FALSE first makes two different nonzero BOOL values count as the same
        // state.
        if ((button->IsVisible() != FALSE) != (wasVisible != FALSE))
            changed = TRUE;
    }
    return changed;
}

BOOL CreateShareContextDlg::UpdateButtons(int kind)
{
    // When no button changed its state, the present layout still fits and is kept.
    if (!UpdateButtonVisibility(kind))
        return FALSE;
    PlaceButtons();
    BuildLayout();
    // Stays empty while the page has no window, so the row is then laid out for width 0 until a
    // WM_SIZE brings the real one.
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    RepositionButtons(client.Width());
    return TRUE;
}

// The two entries share a picture but have separate actions, so the kind of item decides which of
// them shows.
PrintContextDlg::PrintContextDlg(ContextBar* owner)
    : CreateShareContextDlg(owner, {IDD_PRINT_CONTEXT, 5, 38, 16, 16},
                            {{ID_FILE_PRINT, ActionPrint, IDB_CONTEXT_PRINT, IDS_LABEL_PRINT},
                             {ID_EDIT_PRINT, ActionEditPrintJob, IDB_CONTEXT_PRINT, IDS_LABEL_EDIT_PRINT}})
{
}

// With a single entry in the table, only the first of the two growth values (30) can take effect.
DiscContextDlg::DiscContextDlg(ContextBar* owner)
    : CreateShareContextDlg(owner, {IDD_DISC_CONTEXT, 5, 35, 30, 30},
                            {{ID_PHOTO_DISC, ActionPhotoDisc, IDB_CONTEXT_PHOTO_DISC, IDS_LABEL_PHOTO_DISC}})
{
}

// The two entries flagged true are made only when the export plug-in is present; the other five do
// not depend on it.
SlideShowContextDlg::SlideShowContextDlg(ContextBar* owner)
    : CreateShareContextDlg(
          owner, {IDD_SLIDESHOW_CONTEXT, 10, 35, 30, 70},
          {{ID_CREATE_SLIDESHOW, ActionCreateSlideShow, IDB_CONTEXT_SLIDESHOW, IDS_LABEL_SLIDESHOW},
           {ID_EDIT_SLIDESHOW, ActionEditSlideShow, IDB_CONTEXT_SLIDESHOW, IDS_LABEL_EDIT_SLIDESHOW},
           {ID_SLIDESHOW_VIEW_FULL_SCREEN, ActionViewSlideShow, IDB_CONTEXT_VIEW_SLIDESHOW, IDS_LABEL_VIEW_SLIDESHOW},
           {ID_CREATE_SLIDESHOW_VCD, ActionCreateSlideShowDisc, IDB_CONTEXT_SLIDESHOW_VCD, IDS_LABEL_SLIDESHOW_VCD, true},
           {ID_EDIT_SLIDESHOW_VCD, ActionEditSlideShowDisc, IDB_CONTEXT_SLIDESHOW_VCD, IDS_LABEL_EDIT_SLIDESHOW_VCD,
            true},
           {ID_CREATE_SLIDESHOW_MOVIE, ActionSlideShowMovie, IDB_CONTEXT_SLIDESHOW_MOVIE, IDS_LABEL_SLIDESHOW_MOVIE},
           {ID_UPLOAD_SLIDESHOW_MOVIE, ActionSlideShowMovieUpload, IDB_CONTEXT_YOUTUBE, IDS_LABEL_UPLOAD_YOUTUBE}})
{
}

FlashSlideShowContextDlg::FlashSlideShowContextDlg(ContextBar* owner)
    : CreateShareContextDlg(
          owner, {IDD_FLASH_SLIDESHOW_CONTEXT, 10, 35, 30, 90},
          {{ID_CREATE_FLASH_SLIDESHOW, ActionCreateFlashSlideShow, IDB_CONTEXT_FLASH_SLIDESHOW,
            IDS_LABEL_FLASH_SLIDESHOW},
           {ID_EDIT_FLASH_SLIDESHOW, ActionEditFlashSlideShow, IDB_CONTEXT_FLASH_SLIDESHOW,
            IDS_LABEL_EDIT_FLASH_SLIDESHOW},
           {ID_VIEW_FLASH_SLIDESHOW, ActionViewFlashSlideShow, IDB_CONTEXT_VIEW_FLASH_SLIDESHOW,
            IDS_LABEL_VIEW_FLASH_SLIDESHOW},
           {ID_PUBLISH_FLASH_SLIDESHOW, ActionPublishFlashSlideShow, IDB_CONTEXT_PUBLISH_FLASH_SLIDESHOW,
            IDS_LABEL_PUBLISH_FLASH_SLIDESHOW}})
{
}

EmailContextDlg::EmailContextDlg(ContextBar* owner)
    : CreateShareContextDlg(owner, {IDD_EMAIL_CONTEXT, 8, 35, 40, 40},
                            {{ID_SEND_TO_MOBILE, ActionSendToMobile, IDB_CONTEXT_MOBILE, IDS_LABEL_SEND_TO_MOBILE},
                             {ID_SEND_TO_EMAIL, ActionSendByEmail, IDB_CONTEXT_EMAIL, IDS_LABEL_SEND_TO_EMAIL}})
{
}

DesktopContextDlg::DesktopContextDlg(ContextBar* owner)
    : CreateShareContextDlg(owner, {IDD_DESKTOP_CONTEXT, 5, 35, 40, 40},
                            {{ID_SCREENSAVER, ActionScreensaver, IDB_CONTEXT_SCREENSAVER, IDS_LABEL_SCREENSAVER},
                             {ID_WALLPAPER, ActionWallpaper, IDB_CONTEXT_WALLPAPER, IDS_LABEL_WALLPAPER}})
{
}

VistapanContextDlg::VistapanContextDlg(ContextBar* owner)
    : CreateShareContextDlg(owner, {IDD_PANORAMA_CONTEXT, 5, 38, 16, 16},
                            {{ID_CREATE_PANORAMA, ActionPanorama, IDB_CONTEXT_PANORAMA, IDS_LABEL_PANORAMA}})
{
}

// Four pairs of create and edit entries, each pair with one picture; UpdateButtons picks from them
// by the kind of item.
XmlContextDlg::XmlContextDlg(ContextBar* owner)
    : CreateShareContextDlg(
          owner, {IDD_DESIGN_CONTEXT, 5, 35, 30, 90},
          {{ID_CREATE_CALENDAR, ActionCreateCalendar, IDB_CONTEXT_CALENDAR, IDS_LABEL_CALENDAR},
           {ID_EDIT_CALENDAR, ActionEditCalendar, IDB_CONTEXT_CALENDAR, IDS_LABEL_EDIT_CALENDAR},
           {ID_CREATE_PHOTO_ALBUM, ActionCreatePhotoAlbum, IDB_CONTEXT_PHOTO_ALBUM, IDS_LABEL_PHOTO_ALBUM},
           {ID_EDIT_PHOTO_ALBUM, ActionEditPhotoAlbum, IDB_CONTEXT_PHOTO_ALBUM, IDS_LABEL_EDIT_PHOTO_ALBUM},
           {ID_CREATE_GREETINGS_CARD, ActionCreateGreetingsCard, IDB_CONTEXT_GREETINGS_CARD, IDS_LABEL_GREETINGS_CARD},
           {ID_EDIT_GREETINGS_CARD, ActionEditGreetingsCard, IDB_CONTEXT_GREETINGS_CARD,
            IDS_LABEL_EDIT_GREETINGS_CARD},
           {ID_CREATE_POSTCARD, ActionCreatePostcard, IDB_CONTEXT_POSTCARD, IDS_LABEL_POSTCARD},
           {ID_EDIT_POSTCARD, ActionEditPostcard, IDB_CONTEXT_POSTCARD, IDS_LABEL_EDIT_POSTCARD}})
{
}

// The last entry shares its picture and label with the movie upload of SlideShowContextDlg, so a
// change to either resource shows on both pages.
UploadContextDlg::UploadContextDlg(ContextBar* owner)
    : CreateShareContextDlg(
          owner, {IDD_UPLOAD_CONTEXT, 8, 35, 20, 30},
          {{ID_UPLOAD_TO_SOCIAL_SITE, ActionUploadToFacebook, IDB_CONTEXT_FACEBOOK, IDS_LABEL_UPLOAD_FACEBOOK},
           {ID_UPLOAD_TO_PHOTO_SITE, ActionUploadToFlickr, IDB_CONTEXT_FLICKR, IDS_LABEL_UPLOAD_FLICKR},
           {ID_UPLOAD_TO_VIDEO_SITE, ActionUploadToYouTube, IDB_CONTEXT_YOUTUBE, IDS_LABEL_UPLOAD_YOUTUBE}})
{
}
