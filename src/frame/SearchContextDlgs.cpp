/*
 * Builds the search-filter pages and gives their controls behaviour: picture buttons, import tiles
 * and a text field. On initialisation a page creates its buttons, notes their centres and hands
 * these to a DynamicLayout; later size changes run through the page's reposition method, which has
 * MoveWithLayout shift the buttons. Row buttons are added before the tick box and the arrow,
 * because the row is addressed by index and the arrow by command. The import page also fills its
 * tiles from the document's sessions and polls by timer while a thumbnail is missing. The text
 * page turns its field's content into a command session on the view history.
 */
#include "src/frame/SearchContextDlgs.h"

#include <algorithm>

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/base/ArraySort.h"
#include "src/base/StringAndGuidSort.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextBar.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartTagCommands.h"
#include "src/tags/SmartTextTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

// The tick boxes' and arrow buttons' pictures: checked, normal and hot.
struct ThreePictures {
    // The initialisers below rely on this field order. CreateThreeState takes the pictures in the
    // same order, each followed by its resource type.
    UINT checked, normal, hot;
};
constexpr ThreePictures TickPictures{IDB_CONTEXT_TICK_CROSSED, IDB_CONTEXT_TICK_EMPTY, IDB_CONTEXT_TICK_HOT};
constexpr ThreePictures ArrowPictures{IDB_CONTEXT_ARROW_CHECKED, IDB_CONTEXT_ARROW, IDB_CONTEXT_ARROW_HOT};
constexpr ThreePictures StarPictures{IDB_CONTEXT_STAR_GOLD, IDB_CONTEXT_STAR_GREY, IDB_CONTEXT_STAR_PALE};

BOOL CreateWithPictures(ThemeBtn& button, ThemeBtnBar* bar, UINT command, const ThreePictures& pictures)
{
    return button.CreateThreeState(bar, command, pictures.checked, u"PNG", pictures.normal, u"PNG", pictures.hot,
                                   u"PNG");
}

// The transform that maps the destination rectangle onto the whole of the picture.
O2DLtGeneral OntoRect(const CRect& destination, const LtUserMemBitmap* picture)
{
    // For a destination at left 10, 50 wide, and a picture 100 wide, sx is 2, so x = 35 maps to
    // (35 - 10) * 2 = 50, the middle of the picture. The lower bound of 1 avoids a division by
    // zero for an empty destination.
    const double sx = static_cast<double>(picture->GetWidth()) / std::max<LONG>(destination.Width(), 1);
    const double sy = static_cast<double>(picture->GetHeight()) / std::max<LONG>(destination.Height(), 1);
    return O2DLtTranslate(-destination.left, -destination.top) + O2DLtScale(sx, sy);
}

Kernel::CPtr<LtUserMemBitmap> LoadPicture(UINT id, int bitsPerPixel)
{
    Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
    // A result other than 1 counts as failure and gives null. The pages test for that before they
    // use or draw the picture.
    if (picture->LoadResourceImage(GetLocResourceHandle(), id, u"PNG", bitsPerPixel) != 1)
        return nullptr;
    return picture;
}

// Blends a 32-bit picture, or copies a 24-bit one, into the rectangle of the target.
void DrawPicture(LtUserMemBitmap* target, const CRect& place, LtUserMemBitmap* picture)
{
    if (target == nullptr || picture == nullptr || place.IsRectEmpty())
        return;
    // The clipped rectangle limits which pixels are written, while the transform and the filter
    // options below keep the full place. A picture partly outside the target is therefore cut off,
    // not squeezed into the visible part.
    CRect clipped = place;
    ClipRectToBitmap(target, clipped);
    if (clipped.IsRectEmpty())
        return;
    const ShrinkFilterOptions options(CRect(0, 0, picture->GetWidth(), picture->GetHeight()), place);
    if (picture->GetBitsPerPixel() == 32)
        TransformBlend32To24(target, clipped, picture, OntoRect(place, picture), options);
    else
        TransformCopy24(target, clipped, picture, OntoRect(place, picture), options);
}

} // namespace

// --- The buttons ---

void RatingsBtn::DrawFrame(CDC* dc, const CRect& clip)
{
    (void)dc;
    (void)clip;
}

void RatingsBtn::DrawImage(CDC* dc, const CRect& clip)
{
    DrawBitmapAt(dc, m_imageRect.left, m_imageRect.top, clip);
}

BOOL RatingsBtn::GetStateBitmap(HBITMAP& bitmap, POINT& source)
{
    if (m_bar == nullptr)
        return FALSE;
    // Hot is tested first, so a star that is both hot and checked gives 2. A pressed star shares
    // index 1 with a checked one, and a star with none of these states gives 0.
    const int index = HasState(StateHot) ? 2 : HasState(StateChecked | StatePressed) ? 1 : 0;
    return GetPictureVariant(index, bitmap, source);
}

BOOL HistoryContextDlgBtn::CreateWithSize(ThemeBtnBar* bar, UINT commandId, CSize size)
{
    ThemeBtn::CreateWithSize(bar, commandId, size);
    // Renders an empty framed tile at once, so that Paint has a picture before an item is set.
    RenderTile(nullptr);
    return TRUE;
}

// Renders the item's tile and tries a second time if the first attempt fails. FALSE after both
// attempts is what makes Refresh start its retry timer.
BOOL HistoryContextDlgBtn::SetItem(AlbumItem* item)
{
    BOOL rendered = RenderTile(item);
    if (!rendered)
        rendered = RenderTile(item);
    // Redraws after a failure too, because the attempt has already replaced the former picture.
    Invalidate();
    return rendered;
}

// Builds the tile from scratch: white ground, grey frame, then the thumbnail turned by the item's
// display transform. If the thumbnail can't be had it returns FALSE but leaves the empty frame in
// m_tile; m_tile is null just when the bitmap itself can't be created. A null item counts as
// success.
BOOL HistoryContextDlgBtn::RenderTile(AlbumItem* item)
{
    const CSize size = GetBitmapSize();
    m_tile = new LtUserMemBitmap;
    if (!m_tile->Create(size, 24, Kernel::kColourOrderBGR, 1)) {
        m_tile = nullptr;
        return FALSE;
    }
    const CRect all(0, 0, size.cx, size.cy);
    FillRect24(m_tile.GetPtr(), &all, RGB(255, 255, 255));
    FillRectFrame24(all, CSize(1, 1), RGB(0xC3, 0xC3, 0xC3), RGB(0xC3, 0xC3, 0xC3), all, m_tile.GetPtr());
    if (item == nullptr)
        return TRUE;
    LumivaultView* view = GetAlbumView();
    BOOL pending = FALSE;
    int kind = 0;
    LtUserMemBitmapPtr picture =
        PhotowellModeItem::GetThumbnailFor(view != nullptr ? view->GetMode() : nullptr, item, pending, kind);
    if (!picture)
        return FALSE;
    // The mode's stock pictures are shared: turn a private copy only.
    LtUserMemBitmapArray bitmaps;
    Kernel::CPtr<LtUserMemBitmap> own(new LtUserMemBitmap);
    if (!own->CopyFrom(picture.GetPtr(), kind == 0 ? TRUE : FALSE))
        return FALSE;
    bitmaps.Add(own);
    ApplyTransformToBitmaps(bitmaps, item->GetDisplayTransform(), 0);
    // Taken from the array, not from own, so that a bitmap the transform puts in its place is the
    // one drawn.
    LtUserMemBitmap* turned = bitmaps[0].GetPtr();
    CRect frame = all;
    // Keeps the thumbnail off the one-pixel frame: a 30 by 30 bitmap leaves 28 by 28 for it.
    frame.DeflateRect(1, 1);
    const CRect place = FitRectInRect(CRect(0, 0, turned->GetWidth(), turned->GetHeight()), frame, TRUE);
    DrawPicture(m_tile.GetPtr(), place, turned);
    return TRUE;
}

void HistoryContextDlgBtn::Paint(CDC* dc, BOOL framePass, const CRect& clip)
{
    // The frame pass draws nothing, since the tile bitmap already contains its own frame.
    if (framePass || dc == nullptr || !m_tile)
        return;
    const CRect place =
        FitRectInRect(CRect(0, 0, m_tile->GetWidth(), m_tile->GetHeight()), m_imageRect, FALSE);
    m_tile->Paint(dc->m_hDC, &place, SRCCOPY);
    DrawLabel(dc, clip);
}

// These handlers override no virtual method; the map entries are what lead the messages to them. A
// further handler needs its entry here as well.
BEGIN_MESSAGE_MAP(TextSearchEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

UINT TextSearchEdit::OnGetDlgCode()
{
    // The field takes Enter and Escape itself, so the page never sees them as OK or Cancel.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void TextSearchEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Enter is kept from the edit control and runs the search instead. Escape goes to the control
    // first and then moves the focus to the album view, if there is one.
    if (key != VK_RETURN)
        CEdit::OnKeyDown(key, repeat, flags);
    if (key == VK_RETURN) {
        RunSearch();
    } else if (key == VK_ESCAPE) {
        if (LumivaultView* view = GetAlbumView())
            view->SetFocus();
    }
}

// Does nothing without a text tag or an open document. Otherwise it reads the field and runs three
// commands as one session: one for the info area type, one that gives the tag the new settings,
// and one that enables or disables the tag.
void TextSearchEdit::RunSearch()
{
    SmartTextTag* tag = FindSmartTextTag();
    if (tag == nullptr || g_pAlbumDoc == nullptr)
        return;
    CString text;
    GetWindowText(text);
    SmartTextSettings settings;
    settings.searchText = text;
    SplitSearchWords(text, TRUE, settings.words);
    // The command takes a whole settings record, so the tag's present options are copied into it
    // and just the text and its words are new. An option added to SmartTextSettings must be copied
    // here too, or a search from this field would send the record's default for it.
    settings.allWords = tag->GetAllWords();
    settings.searchComments = tag->GetSearchComments();
    settings.searchFileName = tag->GetSearchFileName();
    settings.searchPathName = tag->GetSearchPathName();
    settings.searchSlideShow = tag->GetSearchSlideShow();
    settings.searchSlideShowDisc = tag->GetSearchSlideShowDisc();
    settings.searchMetadata = tag->GetSearchMetadata();
    settings.searchTags = tag->GetSearchTags();
    settings.caseSensitive = tag->GetCaseSensitive();
    CPtrArray tags;
    tags.Add(tag);
    CArray<int> enables, flags;
    // The three arrays run in parallel with one entry per tag. An empty field gives 0, which
    // switches the filter off; a text such as "cat" has length 3 and gives 1.
    enables.Add(text.GetLength() > 0 ? 1 : 0);
    flags.Add(0);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_TEXT_TAG_PROPERTIES);
    session->Add(new CmdPhotowellInfoModeAreaType(nullptr, IDS_SET_INFO_AREA_TYPE, FALSE, 1), TRUE);
    session->Add(new CmdItemTextTag(IDS_TEXT_TAG_PROPERTIES, TRUE, tag, settings), TRUE);
    session->Add(new CmdPhotowellModeEnableTag(nullptr, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, enables, flags, 1),
                 TRUE);
    // A view step: Back undoes it, the undo history never sees it.
    m_running = TRUE;
    // m_running is set for the length of this call, so code that the commands reach can ask
    // IsRunning whether the search came from this field.
    ExecuteCommand(session.GetPtr(), *g_pAlbumDoc->GetViewHistoryStack(FALSE),
                   *g_pAlbumDoc->GetViewHistoryStack(TRUE));
    m_running = FALSE;
}

// --- The shared skeleton ---

void SearchContextDlg::AddTickBox(UINT command, UINT label)
{
    auto* tick = new ThemeCheckBtn;
    CreateWithPictures(*tick, this, command, TickPictures);
    tick->SetCentre(TickCentre);
    tick->SetText(LoadResString(label), u"Arial", 12);
    tick->SetAlignment(5, ThemeBtn::GetAlignmentOffset(5));
    AddButton(tick);
}

// The centre is the arrow's place at the width for which the page's layout is set up. The pages
// read it back from the returned button and pass it to the layout, which moves the arrow from
// there.
ThemeBtn* SearchContextDlg::AddArrowButton(UINT command, CPoint centre)
{
    auto* arrow = new ThemeCheckBtn;
    CreateWithPictures(*arrow, this, command, ArrowPictures);
    arrow->SetCentre(centre);
    AddButton(arrow);
    return arrow;
}


// --- Media type ---

BEGIN_MESSAGE_MAP(MediaTypeContextDlg, SearchContextDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

MediaTypeContextDlg::MediaTypeContextDlg(ContextBar* owner) : SearchContextDlg(owner, IDD_MEDIA_TYPE_CONTEXT)
{
    SetSideMargin(15);
    SetButtonSpacing(5);
}

int MediaTypeContextDlg::GetMinWidth()
{
    // With cells 40 wide, spacing 5 and margin 15 this is 4 * 40 + 3 * 5 + 2 * 15 = 205. The cell
    // is measured in OnInitDialog, so an earlier call counts it as zero.
    return m_buttonCount * m_buttonCell.cx + (m_buttonCount - 1) * m_buttonSpacing + 2 * m_sideMargin;
}

BOOL MediaTypeContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    constexpr struct {
        UINT command, image, label;
    } media[] = {{ID_SEARCH_PHOTOS, IDB_CONTEXT_MEDIA_PHOTOS, IDS_LABEL_PHOTOS},
                 {ID_SEARCH_AUDIO, IDB_CONTEXT_MEDIA_AUDIO, IDS_LABEL_AUDIO},
                 {ID_SEARCH_VIDEO, IDB_CONTEXT_MEDIA_VIDEO, IDS_LABEL_VIDEO},
                 {ID_SEARCH_PROJECTS, IDB_CONTEXT_MEDIA_PROJECTS, IDS_LABEL_MY_PROJECTS}};
    std::vector<CPoint> centres;
    for (const auto& entry : media) {
        auto* button = new ThemeBtn;
        button->Create(this, entry.command, entry.image, u"PNG");
        // The first button fixes the cell size for the whole row: its image part widened by the
        // frame margin on all sides. With a cell of 40 the centres are 35, 80, 125 and 170, and
        // the last cell ends at 190, one margin short of the minimum width of 205.
        if (centres.empty()) {
            CRect cell = button->GetRect(ThemeBtn::PartImage);
            cell.InflateRect(button->GetFrameMargin(), button->GetFrameMargin());
            m_buttonCell = CSize(cell.Width(), cell.Height());
            centres.emplace_back(m_buttonCell.cx / 2 + m_sideMargin, 45);
        } else {
            centres.emplace_back(centres.back().x + m_buttonCell.cx + m_buttonSpacing, 45);
        }
        button->SetCentre(centres.back());
        button->SetText(LoadResString(entry.label), u"Arial", 10);
        AddButton(button);
    }
    // Added after the media buttons, which so keep the indexes 0 to 3 that RepositionButtons goes
    // through.
    AddTickBox(SearchBarCommand::MediaTypeTag, IDS_LABEL_MEDIA_TYPE);
    m_layout = std::make_unique<DynamicLayout>();
    // The centres above were worked out for the minimum width, so the layout must get that same
    // width as its reference.
    m_layout->Init(GetMinWidth(), centres, std::vector<int>(centres.size(), DynamicLayout::LayoutProportional));
    RepositionButtons(GetMinWidth());
    return TRUE;
}

void MediaTypeContextDlg::RepositionButtons(int width)
{
    std::vector<ThemeBtn*> media;
    for (int i = 0; i < m_buttonCount; ++i)
        media.push_back(GetButtonAt(i));
    // The buttons must stand in the order of the centres given to Init, since the layout knows
    // them by position alone.
    MoveWithLayout(m_layout.get(), media, width);
}

void MediaTypeContextDlg::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    RepositionButtons(cx);
}

// --- Rating ---

BEGIN_MESSAGE_MAP(RatingsContextDlg, SearchContextDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr int StarCount = 5;
}

RatingsContextDlg::RatingsContextDlg(ContextBar* owner) : SearchContextDlg(owner, IDD_RATINGS_CONTEXT)
{
    SetSideMargin(10);
    SetButtonSpacing(2);
}

int RatingsContextDlg::GetMinWidth()
{
    // With stars 20 wide, spacing 2 and margin 10 this is 5 * 20 + 4 * 2 + 2 * 10 = 128. As on the
    // media page, the cell is zero until OnInitDialog has measured it.
    return StarCount * m_buttonCell.cx + (StarCount - 1) * m_buttonSpacing + 2 * m_sideMargin;
}

BOOL RatingsContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    std::vector<CPoint> centres;
    for (int i = 0; i < StarCount; ++i) {
        auto* star = new RatingsBtn;
        // Star i gets the first rating command plus i, so the five command ids must be
        // consecutive.
        CreateWithPictures(*star, this, ID_RATING_SEARCH_1 + static_cast<UINT>(i), StarPictures);
        if (i == 0) {
            // The bare image part is the cell here, without the frame margin the media page adds,
            // because a star draws no frame.
            const CRect cell = star->GetRect(ThemeBtn::PartImage);
            m_buttonCell = CSize(cell.Width(), cell.Height());
            centres.emplace_back(m_buttonCell.cx / 2 + m_sideMargin, 50);
        } else {
            centres.emplace_back(centres.back().x + m_buttonCell.cx + m_buttonSpacing, 50);
        }
        star->SetCentre(centres.back());
        // The third of the five stars carries the description of the whole row, so the text hangs
        // on the row's middle.
        if (i == 2) {
            star->SetText(u"Rating description here", u"Arial", 10);
            star->SetAlignment(7, CSize(0, -7));
        }
        AddButton(star);
    }
    AddTickBox(SearchBarCommand::RatingTag, IDS_LABEL_RATING);
    centres.push_back(AddArrowButton(ID_FILTER_BY_RATING, CPoint(144, 12))->GetCentre());
    std::vector<int> modes(StarCount, DynamicLayout::LayoutProportional);
    // The sixth mode belongs to the arrow, whose centre was pushed last. The stars spread with the
    // width while the arrow keeps its distance from the right edge.
    modes.push_back(DynamicLayout::LayoutKeepRightDistance);
    m_layout = std::make_unique<DynamicLayout>();
    m_layout->Init(GetMinWidth(), centres, modes);
    RepositionButtons(GetMinWidth());
    return TRUE;
}

void RatingsContextDlg::RepositionButtons(int width)
{
    std::vector<ThemeBtn*> moved;
    for (int i = 0; i < StarCount; ++i)
        moved.push_back(GetButtonAt(i));
    // Fetched by command because the tick box lies between the stars and the arrow in the button
    // list. It goes last, to match the order of the centres and modes.
    moved.push_back(GetButton(ID_FILTER_BY_RATING));
    MoveWithLayout(m_layout.get(), moved, width);
}

UINT RatingsContextDlg::GetHitParts(int index)
{
    const ThemeBtn* button = GetButtonAt(index);
    if (button == nullptr)
        return 0;
    const UINT id = button->GetCommandId();
    // A star is hit on its image alone, so the description text attached to the third star doesn't
    // act as part of it. An index without a button gives 0 above.
    return id == SearchBarCommand::RatingTag || id == ID_FILTER_BY_RATING ? 7 : ThemeBtn::PartImage;
}

void RatingsContextDlg::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    RepositionButtons(cx);
}

// --- Import history ---

BEGIN_MESSAGE_MAP(HistoryContextDlg, SearchContextDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

HistoryContextDlg::HistoryContextDlg(ContextBar* owner) : SearchContextDlg(owner, IDD_HISTORY_CONTEXT) {}

int HistoryContextDlg::GetRowWidth(int count) const
{
    // With tiles 30 wide, spacing 2 and margin 10, five tiles need 5 * 30 + 4 * 2 + 20 = 178 and
    // four need 4 * 30 + 3 * 2 + 20 = 146. The first is the threshold for the wide row, the second
    // the page's minimum width.
    return count * m_tileSize.cx + (count - 1) * m_spacing + 2 * m_pageSideMargin;
}

BOOL HistoryContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    std::vector<CPoint> centres;
    std::vector<int> modes;
    // All five tiles are created whatever the page's width; the narrow row later hides the last
    // one. The centres come out at 25, 57, 89, 121 and 153.
    for (int i = 0; i < m_wideTileCount; ++i) {
        auto* tile = new HistoryContextDlgBtn;
        const UINT command = SearchBarCommand::FirstImportTile + static_cast<UINT>(i);
        tile->CreateWithSize(this, command, m_tileSize);
        centres.emplace_back(i == 0 ? m_tileSize.cx / 2 + m_pageSideMargin
                                    : centres.back().x + m_tileSize.cx + m_spacing,
                             44);
        modes.push_back(DynamicLayout::LayoutProportional);
        tile->SetCentre(centres.back());
        // 3597 + 2 = 3599, so this is the third tile, the middle of the wide row.
        if (command == SearchBarCommand::ImportDescriptionTile) {
            tile->SetText(u"History description here", u"Arial", 10);
            tile->SetAlignment(7, ThemeBtn::GetAlignmentOffset(7) + CSize(0, 4));
        }
        AddButton(tile);
    }
    AddTickBox(SearchBarCommand::ImportSessionTag, IDS_LABEL_IMPORT_HISTORY);
    centres.push_back(AddArrowButton(ID_FILTER_BY_IMPORT_HISTORY, CPoint(164, 12))->GetCentre());
    modes.push_back(DynamicLayout::LayoutKeepRightDistance);
    // m_shownTileCount still has its initial value of 5 here, so this is index 4. UpdateRowLength
    // shows and hides the tile through this pointer.
    m_fifthTile = dynamic_cast<HistoryContextDlgBtn*>(GetButtonAt(m_shownTileCount - 1));
    m_layout = std::make_unique<DynamicLayout>();
    m_layout->Init(GetRowWidth(m_wideTileCount), centres, modes);
    m_wideCentres = centres;
    m_wideModes = modes;
    // Narrow: the fifth tile goes and the arrow moves one tile to the left.
    m_narrowCentres = centres;
    // The arrow goes from 164 to 164 - 32 = 132. Its distance from the right end of the row stays
    // 14 in both layouts: 178 - 164 and 146 - 132.
    m_narrowCentres.back().x -= m_tileSize.cx + m_spacing;
    m_narrowCentres.erase(m_narrowCentres.begin() + 4);
    m_narrowModes = modes;
    m_narrowModes.erase(m_narrowModes.begin() + 4);
    RepositionButtons(GetMinWidth());
    // Settles the number of tiles from the real client width before Refresh, which fills just that
    // many.
    UpdateRowLength();
    Refresh();
    return TRUE;
}

void HistoryContextDlg::RepositionButtons(int width)
{
    std::vector<ThemeBtn*> moved;
    // The list must fit the current layout: the shown tiles, then the arrow. UpdateRowLength
    // therefore changes m_shownTileCount and m_layout together, before it calls this method.
    for (int i = 0; i < m_shownTileCount; ++i)
        moved.push_back(GetButtonAt(i));
    moved.push_back(GetButton(ID_FILTER_BY_IMPORT_HISTORY));
    MoveWithLayout(m_layout.get(), moved, width);
}

void HistoryContextDlg::UpdateRowLength()
{
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const BOOL wide = client.Width() >= GetRowWidth(m_wideTileCount) ? TRUE : FALSE;
    // A size message that comes before OnInitDialog has made the tiles ends here.
    if (m_fifthTile == nullptr)
        return;
    // Both sides are reduced to true or false first, as a BOOL may hold another non-zero value. If
    // the row already has the right length, the layout stays, but the narrow row's description
    // must still follow the new width.
    if ((m_fifthTile->IsVisible() != FALSE) == (wide != FALSE)) {
        if (!wide)
            CentreDescription();
        return;
    }
    ShowButton(m_fifthTile, wide);
    m_shownTileCount = wide ? m_wideTileCount : m_narrowTileCount;
    m_layout = std::make_unique<DynamicLayout>();
    m_layout->Init(GetRowWidth(m_shownTileCount), wide ? m_wideCentres : m_narrowCentres,
                   wide ? m_wideModes : m_narrowModes);
    // Moves the tiles with the new layout before the description is centred, because
    // CentreDescription measures from where its tile now stands.
    RepositionButtons(client.Width());
    CentreDescription();
}

void HistoryContextDlg::CentreDescription()
{
    ThemeBtn* description = GetButton(SearchBarCommand::ImportDescriptionTile);
    if (!m_layout || description == nullptr)
        return;
    int offset = 0;
    if (m_fifthTile != nullptr && !m_fifthTile->IsVisible()) {
        CRect client;
        if (m_hWnd != nullptr)
            GetClientRect(&client);
        // In the narrow row the third tile isn't the middle: at width 146 its centre is 89 and the
        // page's is 73, so the text shifts by -16. In the wide row at 178 both are 89, and the
        // offset stays 0.
        offset = client.CenterPoint().x - description->GetCentre().x;
    }
    description->SetAlignment(7, ThemeBtn::GetAlignmentOffset(7) + CSize(offset, 4));
}

UINT HistoryContextDlg::GetHitParts(int index)
{
    const ThemeBtn* button = GetButtonAt(index);
    if (button == nullptr)
        return 0;
    const UINT id = button->GetCommandId();
    // As with the stars, a tile is hit on its image alone, so the description attached to the
    // middle tile isn't part of the target.
    return id == SearchBarCommand::ImportSessionTag || id == ID_FILTER_BY_IMPORT_HISTORY ? 7 : ThemeBtn::PartImage;
}

void HistoryContextDlg::CollectSessions(CPtrArray& sessions)
{
    sessions.RemoveAll();
    if (g_pAlbumDoc == nullptr)
        return;
    std::vector<ImportSession*> all;
    for (int i = 0; i < g_pAlbumDoc->GetImportSessionCount(); ++i)
        all.push_back(g_pAlbumDoc->GetImportSessionAt(i));
    std::vector<ImportSession*> chosen;
    if (const SmartImportSessionTag* tag = FindSmartImportSessionTag()) {
        CArray<GUID> ids;
        tag->GetSessionIds(ids);
        // Sorted by id because the search below looks the tag's ids up in this order. The date
        // sort further down then sets the order the caller sees.
        ImportSessionIDSort().Sort(TRUE, all.data(), static_cast<int>(all.size()));
        ImportSessionIDSearch search;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
            int index = 0;
            // An id for which the document has no session is passed over.
            if (search.Find(TRUE, all.data(), ids[i], static_cast<int>(all.size()), &index))
                chosen.push_back(all[static_cast<size_t>(index)]);
        }
    } else {
        chosen = all;
    }
    // The newest first; sessions of one date keep their order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const ImportSession* a, const ImportSession* b) {
        return a->GetInfo().GetDate() > b->GetInfo().GetDate();
    });
    // The array holds untyped pointers, so a reader must cast them back to ImportSession, as
    // Refresh does.
    for (ImportSession* session : chosen)
        sessions.Add(session);
}

void HistoryContextDlg::Refresh()
{
    CPtrArray sessions;
    CollectSessions(sessions);
    std::vector<AlbumItem*> items;
    // Takes items session by session until the tiles are full. With five tiles, a newest session
    // of 3 items and an older one of 10, the tiles show all 3 and then the first 2 of the older
    // one.
    for (INT_PTR s = 0; s < sessions.GetSize() && static_cast<int>(items.size()) < m_shownTileCount; ++s) {
        const auto* session = static_cast<ImportSession*>(sessions[s]);
        for (int i = 0; i < session->GetItemCount() && static_cast<int>(items.size()) < m_shownTileCount; ++i)
            items.push_back(session->GetItem(i));
    }
    // Pads with null when there are too few items, so the remaining tiles are emptied and don't
    // keep an earlier picture.
    items.resize(static_cast<size_t>(m_shownTileCount), nullptr);
    m_shownThumbnailIds.RemoveAll();
    BOOL missing = FALSE;
    for (int i = 0; i < m_shownTileCount; ++i) {
        auto* tile = dynamic_cast<HistoryContextDlgBtn*>(GetButtonAt(i));
        AlbumItem* item = items[static_cast<size_t>(i)];
        if (tile != nullptr && !tile->SetItem(item))
            missing = TRUE;
        // The key is noted even if the tile has no picture yet, so IsThumbnailIdShown also answers
        // for thumbnails still awaited.
        if (item != nullptr && item->GetPosterFrame() != nullptr)
            m_shownThumbnailIds.Add(item->GetPosterFrame()->GetThumbnailKey());
    }
    // IsThumbnailIdShown searches this list in sorted order, so it must be sorted again after each
    // refill.
    UUIDSort().Sort(TRUE, m_shownThumbnailIds.GetData(), static_cast<int>(m_shownThumbnailIds.GetSize()));
    // Stops a timer left from an earlier run, then starts a new one if a tile lacked its picture.
    // Polling ends with the first refresh in which all tiles succeed; empty tiles count as
    // success.
    StopRetryTimer();
    if (missing)
        StartHoverTimer(m_retryInterval, RetryTimerKey);
}

void HistoryContextDlg::ClearTiles()
{
    for (int i = 0; i < m_shownTileCount; ++i)
        if (auto* tile = dynamic_cast<HistoryContextDlgBtn*>(GetButtonAt(i)))
            tile->SetItem(nullptr);
}

BOOL HistoryContextDlg::IsThumbnailIdShown(const GUID& id) const
{
    int index = 0;
    return UUIDSearch().Find(TRUE, m_shownThumbnailIds.GetData(), id, static_cast<int>(m_shownThumbnailIds.GetSize()),
                             &index);
}

void HistoryContextDlg::StopRetryTimer()
{
    if (NotifyWnd* notify = GetNotifyWnd())
        notify->StopTimer(RetryTimerKey);
}

BOOL HistoryContextDlg::IsRetryTimerRunning() const
{
    const NotifyWnd* notify = GetNotifyWnd();
    return notify != nullptr && notify->HasTimer(RetryTimerKey) ? TRUE : FALSE;
}

void HistoryContextDlg::OnNotify(UINT key)
{
    // The base class sees the key first. The page's own key then leads to Refresh, which decides
    // anew whether the timer is needed.
    ThemeBtnBar::OnNotify(key);
    if (key == RetryTimerKey)
        Refresh();
}

void HistoryContextDlg::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    // The first call uses the layout in force; UpdateRowLength then replaces it and moves the
    // buttons again if the new width calls for the other row length.
    RepositionButtons(cx);
    UpdateRowLength();
}

// --- Text ---

BEGIN_MESSAGE_MAP(TextSearchContextDlg, SearchContextDlg)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TextSearchContextDlg::TextSearchContextDlg(ContextBar* owner)
    : SearchContextDlg(owner, IDD_TEXT_SEARCH_CONTEXT), m_edit(std::make_unique<TextSearchEdit>())
{
}

void TextSearchContextDlg::DoDataExchange(CDataExchange* pDX)
{
    ContextDlg::DoDataExchange(pDX);
    // Subclasses the template's edit control, so its key messages reach TextSearchEdit. Until then
    // m_edit has no window, which is why the methods below test m_hWnd.
    DDX_Control(pDX, IDC_SEARCH_TEXT, *m_edit);
}

int TextSearchContextDlg::GetMinWidth()
{
    // With caps 12 wide this is 12 + 91 + 12 + 2 * 10 = 135.
    return m_leftCapWidth + m_middleWidth + m_rightCapWidth + 2 * m_pageSideMargin;
}

BOOL TextSearchContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    m_leftCap = LoadPicture(IDB_CONTEXT_FIELD_LEFT, 24);
    m_middle = LoadPicture(IDB_CONTEXT_FIELD_MIDDLE, 24);
    m_rightCap = LoadPicture(IDB_CONTEXT_FIELD_RIGHT, 24);
    // The cap widths must be known before GetMinWidth is called below, as they are part of the
    // layout's reference width. A picture that failed to load counts as width 0.
    m_leftCapWidth = m_leftCap ? m_leftCap->GetWidth() : 0;
    m_rightCapWidth = m_rightCap ? m_rightCap->GetWidth() : 0;
    AddTickBox(SearchBarCommand::TextTag, IDS_LABEL_TEXT);
    const CPoint arrow = AddArrowButton(ID_FILTER_BY_TEXT, CPoint(131, 12))->GetCentre();
    m_layout = std::make_unique<DynamicLayout>();
    m_layout->Init(GetMinWidth(), {arrow}, {DynamicLayout::LayoutKeepRightDistance});
    RepositionControls(GetMinWidth());
    return TRUE;
}

CRect TextSearchContextDlg::GetEditRect()
{
    CRect rect;
    if (m_hWnd != nullptr)
        GetClientRect(&rect);
    // First the space between the caps, then an inset of 2 at the sides and bottom and 10 at the
    // top. For a client width of 200, caps 12 wide and a picture 30 high, the result is left 24,
    // right 176, top 36, bottom 54.
    rect.left += m_pageSideMargin + m_leftCapWidth;
    rect.right -= m_pageSideMargin + m_rightCapWidth;
    rect.top = m_fieldTop;
    rect.bottom = m_fieldTop + (m_rightCap ? m_rightCap->GetHeight() : 0);
    rect.left += 2;
    rect.top += 10;
    rect.right -= 2;
    rect.bottom -= 2;
    return rect;
}

void TextSearchContextDlg::RepositionControls(int width)
{
    ThemeBtn* arrow = GetButton(ID_FILTER_BY_TEXT);
    // Before OnInitDialog has made the arrow and the layout there is nothing to place.
    if (!m_layout || arrow == nullptr)
        return;
    MoveWithLayout(m_layout.get(), {arrow}, width);
    if (m_edit->m_hWnd != nullptr) {
        const CRect field = GetEditRect();
        // SWP_NOCOPYBITS drops the old pixels, so the field is redrawn whole at its new size. The
        // other flags keep its z-order and leave the activation alone.
        m_edit->SetWindowPos(nullptr, field.left, field.top, field.Width(), field.Height(),
                             SWP_NOZORDER | SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    }
}

void TextSearchContextDlg::PaintBackground(const CRect& clip)
{
    ContextDlg::PaintBackground(clip);
    LtUserMemBitmap* buffer = GetSurface().GetBackBuffer();
    // The field is drawn when all three pictures are there; otherwise the plain background of the
    // base class stays.
    if (buffer == nullptr || !m_leftCap || !m_middle || !m_rightCap)
        return;
    CRect client;
    GetClientRect(&client);
    const int height = m_rightCap->GetHeight();
    const CRect left(m_pageSideMargin, m_fieldTop, m_pageSideMargin + m_leftCapWidth, m_fieldTop + height);
    const CRect right(client.right - m_pageSideMargin - m_rightCapWidth, m_fieldTop, client.right - m_pageSideMargin,
                      m_fieldTop + height);
    // The middle picture is stretched over what the caps leave free, while the caps keep their own
    // width. If nothing is left between them the rectangle is empty, and DrawPicture returns
    // without drawing.
    const CRect middle(left.right, m_fieldTop, right.left, m_fieldTop + height);
    CopyBitmapRect(buffer, left, m_leftCap.GetPtr(), CRect(0, 0, m_leftCapWidth, height));
    CopyBitmapRect(buffer, right, m_rightCap.GetPtr(), CRect(0, 0, m_rightCapWidth, height));
    DrawPicture(buffer, middle, m_middle.GetPtr());
    GetSurface().ShowSharperPicture(m_leftCap.GetPtr(), left);
    GetSurface().ShowSharperPicture(m_rightCap.GetPtr(), right);
    GetSurface().ShowSharperPicture(m_middle.GetPtr(), middle);
}

BOOL TextSearchContextDlg::OnEraseBkgnd(CDC* dc)
{
    if (m_edit->m_hWnd != nullptr) {
        CRect field;
        m_edit->GetWindowRect(&field);
        ScreenToClient(&field);
        // Cuts the edit control out of the clip region, so drawing through this DC leaves its
        // pixels alone. The rectangle must be in client coordinates, hence the conversion above.
        dc->ExcludeClipRect(&field);
    }
    // Tells Windows the background is dealt with, so it isn't filled by default.
    return TRUE;
}

void TextSearchContextDlg::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    RepositionControls(cx);
}

// --- Date and properties ---

BEGIN_MESSAGE_MAP(OtherContextDlg, SearchContextDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

OtherContextDlg::OtherContextDlg(ContextBar* owner) : SearchContextDlg(owner, IDD_OTHER_CONTEXT)
{
    SetSideMargin(15);
    SetButtonSpacing(5);
}

BOOL OtherContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    AddTickBox(SearchBarCommand::DatePropertyTag, IDS_LABEL_MORE);
    const CPoint arrow = AddArrowButton(ID_FILTER_BY_DATE_PROPERTIES, CPoint(67, 12))->GetCentre();
    m_layout = std::make_unique<DynamicLayout>();
    // At the minimum width of 80 the arrow's centre, 67, is 13 from the right edge. Keeping that
    // distance puts it at 87 when the page has its maximum width of 100.
    m_layout->Init(GetMinWidth(), {arrow}, {DynamicLayout::LayoutKeepRightDistance});
    RepositionButtons(GetMinWidth());
    m_picture = LoadPicture(IDB_CONTEXT_MORE_FILTERS, 32);
    return TRUE;
}

void OtherContextDlg::RepositionButtons(int width)
{
    if (ThemeBtn* arrow = GetButton(ID_FILTER_BY_DATE_PROPERTIES))
        MoveWithLayout(m_layout.get(), {arrow}, width);
    // The picture is no button and so not part of the layout; its centre is worked out from the
    // width, 40 for a page 80 wide. PaintBackground reads it from here.
    m_pictureCentre = CPoint(width / 2, 47);
}

void OtherContextDlg::PaintBackground(const CRect& clip)
{
    ContextDlg::PaintBackground(clip);
    if (!m_picture)
        return;
    const int w = m_picture->GetWidth(), h = m_picture->GetHeight();
    // The right and bottom edges are the left and top plus the full size, so an odd size loses no
    // pixel to the halving: w = 25 gives centre - 12 to centre + 13. The picture is thus drawn
    // unscaled.
    const CRect place(m_pictureCentre.x - w / 2, m_pictureCentre.y - h / 2, m_pictureCentre.x - w / 2 + w,
                      m_pictureCentre.y - h / 2 + h);
    // The sharper picture takes the ground there before the plain one is blended over it.
    GetSurface().ShowSharperPicture(m_picture.GetPtr(), place);
    DrawPicture(GetSurface().GetBackBuffer(), place, m_picture.GetPtr());
}

void OtherContextDlg::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    RepositionButtons(cx);
}
