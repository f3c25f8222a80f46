/*
 * Ties one album item to its cell in the grid. It holds a counted reference to the album item,
 * makes the cell's layout when it is first asked for, and keeps the date, time and file name
 * captions as cached texts. The getters build a missing caption, while Refresh brings existing
 * ones up to date and drops the cached bitmap. Thumbnails are fetched on each request, with a
 * placeholder picture as the fallback. Init has to come first; Clear undoes it and also serves the
 * destructor.
 */
#include "src/views/photowell/PhotowellModeItem.h"

#include "platform/ui/Wnd.h"
#include "src/base/PathParts.h"
#include "src/base/ShortDatePartOrder.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/views/ViewModes.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeSorts.h"

namespace {

// Null for a missing mode and for one with another kind of content helper; captions are then built
// without separators and numbers, and placeholders have no picture.
PhotowellModeContentHelper* HelperOf(AlbumViewMode* mode)
{
    return mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr;
}

int DocumentDateType()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0;
}

// The placeholder picture of each placeholder kind.
LtUserMemBitmapPtr PlaceholderPicture(PhotowellModeContentHelper* helper, int kind)
{
    using Helper = AlbumModeContentHelper;
    // Indexed by the placeholder kind, so the order here must follow the values of those kinds. A
    // kind outside the table gets no picture.
    static const Helper::Picture Pictures[] = {
        Helper::PlaceholderUnknown, Helper::PlaceholderAudio,   Helper::PlaceholderUnknown,
        Helper::PlaceholderPreparing, Helper::PlaceholderMissing, Helper::PlaceholderDisc,
        Helper::PlaceholderVideo,   Helper::PlaceholderVideoSound,
    };
    if (helper == nullptr || kind < 0 || kind >= static_cast<int>(std::size(Pictures)))
        return nullptr;
    return helper->GetPicture(Pictures[kind]);
}

void AppendNumber(CachedText& text, PhotowellModeContentHelper* helper, int number)
{
    // Numbers without a prepared text (an invalid date gives -1) leave a gap.
    if (CachedText* piece = helper != nullptr ? helper->GetNumberText(number) : nullptr)
        text.AppendCached(*piece);
}

} // namespace

// Checks the index the item carries against the list instead of searching for it. An item that is
// no longer at that place, such as a hidden one, gives -1.
int PhotowellMode::GetItemIndex(const PhotowellModeItem* item) const
{
    if (item == nullptr)
        return -1;
    const int index = item->GetIndex();
    return GetItem(index) == item ? index : -1;
}

PhotowellModeItem::PhotowellModeItem() = default;

PhotowellModeItem::~PhotowellModeItem()
{
    Clear();
}

BOOL PhotowellModeItem::Init(PhotowellMode* mode, AlbumItem* albumItem)
{
    // Drops whatever the object held before, so it can be used again; after a FALSE it is empty.
    Clear();
    if (mode == nullptr || albumItem == nullptr)
        return FALSE;
    m_mode = mode;
    m_albumItem = albumItem;
    m_albumItem->AddRef();
    return TRUE;
}

// The layout is made on first use, so items that are never drawn or measured cost nothing. The
// item owns it and Clear deletes it. Null only while there is neither a layout nor a mode.
PhotowellModeItemLayout* PhotowellModeItem::GetLayout() const
{
    if (m_layout != nullptr || m_mode == nullptr)
        return m_layout;
    auto* self = const_cast<PhotowellModeItem*>(this);
    m_layout = self->CreateLayout();
    m_layout->SetItem(self);
    // The size is set before the first update, so that the parts are arranged once for the right
    // cell.
    if (PhotowellModeLayout* grid = m_mode->GetLayout())
        m_layout->SetSize(grid->GetCellSize());
    m_layout->UpdateIfDirty();
    return m_layout;
}

// Each pointer is set to null after its release, so a second call, as from the destructor after an
// explicit Clear, does no harm.
void PhotowellModeItem::Clear()
{
    ReleaseFileNameText();
    ReleaseDateText();
    ReleaseTimeText();
    delete m_layout;
    m_layout = nullptr;
    if (m_albumItem != nullptr)
        m_albumItem->Release();
    m_albumItem = nullptr;
    m_mode = nullptr;
}

PhotowellModeItemLayout* PhotowellModeItem::CreateLayout()
{
    return new PhotowellModeItemLayout;
}

void PhotowellModeItem::Relayout()
{
    // A layout that does not exist yet needs nothing, as GetLayout arranges it when it is made.
    if (m_layout == nullptr)
        return;
    m_layout->SetDirty();
    m_layout->UpdateIfDirty();
}

void PhotowellModeItem::SetCellSize(CSize size)
{
    // A layout not made yet takes the mode's cell size when it is.
    const PhotowellModeLayout* grid = m_mode != nullptr ? m_mode->GetLayout() : nullptr;
    if (m_layout == nullptr && (grid == nullptr || grid->GetCellSize() == size))
        return;
    // A size that differs from the grid's needs the layout now: made later, it would start with
    // the grid's size and this one would be lost.
    PhotowellModeItemLayout* layout = GetLayout();
    if (layout == nullptr)
        return;
    layout->SetSize(size);
    layout->UpdateIfDirty();
}

// Only captions that were already built are renewed; the others are made from current data when
// asked for. The pending load is cancelled and the cached bitmap removed before the two
// identifiers are reset, since the cache finds them by these.
void PhotowellModeItem::Refresh()
{
    RefreshCaptionDates();
    if (m_fileNameText)
        BuildFileNameText();
    MemBitmapCache* cache = m_mode != nullptr ? m_mode->GetBitmapCache() : nullptr;
    if (cache != nullptr) {
        if (m_pendingRequestId != GUID_NULL)
            cache->CancelLoad(m_pendingRequestId);
        if (m_bitmapKey != GUID_NULL)
            cache->RemoveItem(m_bitmapKey);
    }
    m_pendingRequestId = GUID_NULL;
    m_bitmapKey = GUID_NULL;
}

COleDateTime PhotowellModeItem::GetCaptionDate(int dateType) const
{
    return PhotowellModeItemDate(this, dateType);
}

void PhotowellModeItem::BuildTimeText()
{
    const COleDateTime date = GetCaptionDate(DocumentDateType());
    // The text is kept while the date is the same, so repeated refreshes make no new text.
    if (m_timeText && date == m_timeTextDate)
        return;
    m_timeTextDate = date;
    PhotowellModeContentHelper* helper = HelperOf(m_mode);
    Kernel::CPtr<CachedText> text = new CachedText(helper != nullptr ? &helper->GetTextCache() : nullptr);
    AppendNumber(*text, helper, date.GetHour());
    if (helper != nullptr && helper->GetTimeSeparator() != nullptr)
        text->AppendCached(*helper->GetTimeSeparator());
    AppendNumber(*text, helper, date.GetMinute());
    if (helper != nullptr && helper->GetTimeSeparator() != nullptr)
        text->AppendCached(*helper->GetTimeSeparator());
    AppendNumber(*text, helper, date.GetSecond());
    m_timeText = text;
}

void PhotowellModeItem::BuildDateText()
{
    const int dateType = DocumentDateType();
    // For a date type outside 0 to 3 the caption stays as it was, so GetDateText can return null.
    if (dateType < 0 || dateType > 3)
        return;
    const COleDateTime date = GetCaptionDate(dateType);
    if (m_dateText && date == m_dateTextDate)
        return;
    m_dateTextDate = date;
    PhotowellModeContentHelper* helper = HelperOf(m_mode);
    Kernel::CPtr<CachedText> text = new CachedText(helper != nullptr ? &helper->GetTextCache() : nullptr);
    // The parts follow the order of the short date, with a separator before each part but the
    // first. Day and month use the helper's prepared number texts, while the year is formatted
    // here.
    const DatePartOrder& order = ShortDatePartOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && helper != nullptr && helper->GetDateSeparator() != nullptr)
            text->AppendCached(*helper->GetDateSeparator());
        if (order[i] == DatePartDay) {
            AppendNumber(*text, helper, date.GetDay());
        } else if (order[i] == DatePartMonth) {
            AppendNumber(*text, helper, date.GetMonth());
        } else if (date.GetYear() >= 0) {
            // An invalid date leaves a gap here too, as its day and month do, not a year "-01".
            CString year;
            // At least two digits: 2024 stays as it is and 7 becomes 07.
            year.Format(u"%.2li", static_cast<long>(date.GetYear()));
            text->Append(year);
        }
    }
    m_dateText = text;
}

void PhotowellModeItem::BuildFileNameText()
{
    const AlbumItemStatus* status = m_albumItem != nullptr ? m_albumItem->GetStatus() : nullptr;
    if (status == nullptr)
        return;
    const PathParts parts(status->GetFileName(FALSE));
    // Name and extension are cut separately, so a very long name still shows its extension; the
    // caption has at most 512 characters.
    const CString name = parts.name.Left(256) + parts.extension.Left(256);
    if (m_fileNameText && m_fileNameText->GetText() == name)
        return;
    PhotowellModeContentHelper* helper = HelperOf(m_mode);
    Kernel::CPtr<CachedText> text = new CachedText(helper != nullptr ? &helper->GetTextCache() : nullptr);
    text->Append(name);
    m_fileNameText = text;
}

void PhotowellModeItem::RefreshCaptionDates()
{
    if (m_dateText)
        BuildDateText();
    if (m_timeText)
        BuildTimeText();
}

// Builds the text only if there is none. A date that changed later is not noticed here but by
// RefreshCaptionDates. The item keeps its own reference, so the pointer may go stale once the
// caption is rebuilt or released.
CachedText* PhotowellModeItem::GetDateText()
{
    if (!m_dateText && m_albumItem != nullptr)
        BuildDateText();
    return m_dateText;
}

CachedText* PhotowellModeItem::GetTimeText()
{
    if (!m_timeText && m_albumItem != nullptr)
        BuildTimeText();
    return m_timeText;
}

CachedText* PhotowellModeItem::GetFileNameText()
{
    if (!m_fileNameText)
        BuildFileNameText();
    return m_fileNameText;
}

// The next GetDateText builds the caption afresh.
void PhotowellModeItem::ReleaseDateText()
{
    m_dateText = nullptr;
}

void PhotowellModeItem::ReleaseTimeText()
{
    m_timeText = nullptr;
}

void PhotowellModeItem::ReleaseFileNameText()
{
    m_fileNameText = nullptr;
}

LtUserMemBitmapPtr PhotowellModeItem::GetThumbnail(BOOL& pending, int& placeholderKind) const
{
    return GetThumbnailFor(m_mode, m_albumItem, pending, placeholderKind);
}

// There are three outcomes: a real thumbnail with PlaceholderNone, no bitmap with pending set
// while one is on its way, or the placeholder picture with its kind. Without a mode or an album
// item the result is null and placeholderKind is left untouched.
LtUserMemBitmapPtr PhotowellModeItem::GetThumbnailFor(AlbumViewMode* mode, AlbumItem* albumItem, BOOL& pending,
                                                      int& placeholderKind)
{
    pending = FALSE;
    if (mode == nullptr || albumItem == nullptr)
        return nullptr;
    placeholderKind = PlaceholderNone;
    PhotowellModeContentHelper* helper = HelperOf(mode);
    // Without a poster frame there is nothing to load, so the picture for an unknown file is final
    // and pending stays FALSE.
    if (albumItem->GetPosterFrame() == nullptr) {
        placeholderKind = PlaceholderUnknownFile;
        return PlaceholderPicture(helper, placeholderKind);
    }
    CompressedBitmapCache* cache = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetCompressedBitmapCache() : nullptr;
    LtUserMemBitmapPtr bitmap = AlbumItemPosterFrame::GetThumbnail(cache, albumItem, pending, placeholderKind);
    // The poster frame names the placeholder it would need even when it has the picture; a real
    // thumbnail is laid out in its own proportions, so it reports no placeholder.
    if (bitmap)
        placeholderKind = PlaceholderNone;
    if (bitmap || pending)
        return bitmap;
    return PlaceholderPicture(helper, placeholderKind);
}

// Repaints the area an effect covers, which it works out from the cell in client coordinates.
// Nothing happens for items outside the visible range, nor for hidden ones, whose index of -1 lies
// before it.
void PhotowellModeItem::InvalidateEffect(AnimationEffect* effect)
{
    PhotowellModeLayout* grid = m_mode != nullptr ? m_mode->GetLayout() : nullptr;
    CWnd* view = m_mode != nullptr ? m_mode->GetView() : nullptr;
    if (grid == nullptr || effect == nullptr)
        return;
    int first = 0, last = -1;
    grid->GetVisibleRange(first, last);
    const int index = m_mode->GetItemIndex(this);
    CRect cell;
    if (index < first || index > last || !grid->GetItemRect(index, cell))
        return;
    m_mode->ModeToClientRect(cell);
    CRect bounds;
    effect->GetBounds(bounds, cell);
    if (view != nullptr)
        view->InvalidateRect(&bounds, TRUE);
}

// Paints the invalidated areas at once instead of waiting for the message loop, so that a step
// marked by InvalidateEffect can be seen right away.
void PhotowellModeItem::UpdateView()
{
    if (CWnd* view = m_mode != nullptr ? m_mode->GetView() : nullptr)
        view->UpdateWindow();
}
