/*
 * Keeps a map from album item to the picture path that stands for it, with a flag telling whether
 * the converter must delete that file. ConvertSlides fills the map through MakeRecord, which picks
 * the item's own file, a new PNG copy or the shared placeholder; AddPreparedFile enters a path
 * from outside. GetSlidePaths only reads the map, so it belongs after those calls. Each entry
 * holds one reference to its item, which Forget or the destructor gives back.
 */
#include "src/slideshow/BurnSlideShowUISlideConverter.h"

#include "outside/burn/CancelToken.h"
#include "outside/common/FileName.h"
#include "platform/core/FileSystem.h"
#include "resources/ResourceIds.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/items/ItemSaves.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/SlideShow.h"

#include <set>

namespace {

constexpr int kPngFormat = 75;
constexpr int kSlideDpi = 150;

CString ItemFile(const AlbumItem& item)
{
    const AlbumItemStatus* status = item.GetStatus();
    return status ? status->GetFileName(TRUE) : CString();
}

} // namespace

BurnSlideShowUISlideConverter::BurnSlideShowUISlideConverter() { MakePlaceholder(); }

BurnSlideShowUISlideConverter::~BurnSlideShowUISlideConverter()
{
    // Only owned paths are deleted here: the items' own files, prepared files and the shared
    // placeholder are entered with owned FALSE.
    for (auto& [item, record] : m_entries) {
        if (record.owned)
            DeleteFile(record.path);
        item->Release();
    }
    m_entries.clear();
    if (!m_placeholder.IsEmpty())
        DeleteFile(m_placeholder);
}

void BurnSlideShowUISlideConverter::MakePlaceholder()
{
    ImageLoader loader;
    loader.SetUseResource(TRUE)
        .SetResource(IDB_PLACEHOLDER_MISSING, u"PNG")
        .SetKeepAlpha(TRUE)
        .SetScaleToMaxDim(TRUE)
        .SetMaxDim(ImageLoader::kDefaultMaxDim);
    LtUserMemBitmapArray bitmaps;
    CString path;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0 ||
        !TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".png")) || path.IsEmpty())
        return;
    // The member is set only once the file is written, so any failure leaves it empty, and members
    // without a usable picture then get an empty path.
    if (bitmaps[0]->SaveFile(path.ToUtf8().c_str(), kPngFormat, 32, 0, 0))
        m_placeholder = path;
}

void BurnSlideShowUISlideConverter::Forget(AlbumItem* item)
{
    const auto found = m_entries.find(item);
    if (found == m_entries.end())
        return;
    if (found->second.owned)
        DeleteFile(found->second.path);
    // The entry goes before the reference: the release may be the last one, and the map must not
    // keep a pointer to a destroyed item.
    m_entries.erase(found);
    item->Release();
}

void BurnSlideShowUISlideConverter::AddPreparedFile(AlbumItem* item, const CString& path)
{
    if (!item)
        return;
    Forget(item);
    item->AddRef();
    m_entries[item] = Record{path, FALSE};
}

void BurnSlideShowUISlideConverter::GetSlidePaths(SlideShowItem* item, CStringArray& paths) const
{
    if (!item)
        return;
    CPtrArray members;
    item->GetMemberItems(members, FALSE);
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        CString path;
        // Adds one path per member, so positions match the member list: with three members and no
        // record for the second, paths grows by three and the second new entry is the placeholder.
        paths.Add(LookUp(static_cast<AlbumItem*>(members[i]), path) ? path : m_placeholder);
    }
}

BOOL BurnSlideShowUISlideConverter::LookUp(AlbumItem* item, CString& path) const
{
    const auto found = m_entries.find(item);
    if (found == m_entries.end())
        return FALSE;
    path = found->second.path;
    return TRUE;
}

BOOL BurnSlideShowUISlideConverter::ConvertSlides(const CPtrArray& slideShowItems,
                                                  BurnSlideShowUISlideConverterCallback* callback,
                                                  const CancelToken* cancel)
{
    CWaitCursor wait;
    std::vector<AlbumItem*> members;
    std::set<AlbumItem*> seen;
    for (INT_PTR i = 0; i < slideShowItems.GetSize(); ++i) {
        auto* show = static_cast<SlideShowItem*>(slideShowItems[i]);
        if (!show)
            continue;
        CPtrArray items;
        show->GetMemberItems(items, FALSE);
        for (INT_PTR j = 0; j < items.GetSize(); ++j) {
            auto* member = static_cast<AlbumItem*>(items[j]);
            // The set drops a member shared by several slideshows while the vector keeps
            // first-seen order: shows with A, B and B, C give A, B, C and a count of 3.
            if (member && seen.insert(member).second)
                members.push_back(member);
        }
    }
    if (callback)
        callback->BeginConversion(static_cast<int>(members.size()));
    BOOL finished = TRUE;
    for (std::size_t index = 0; index < members.size(); ++index) {
        AlbumItem* member = members[index];
        const auto found = m_entries.find(member);
        if (found != m_entries.end()) {
            // A record whose file still exists is kept without a SlideConverted call, so the
            // callback may see gaps in the indexes; one whose file has gone is made again.
            if (OCFileName::Exists(found->second.path))
                continue;
            Forget(member);
        }
        const Record record = MakeRecord(*member, cancel);
        member->AddRef();
        m_entries[member] = record;
        if (callback)
            callback->SlideConverted(static_cast<int>(index), record.path);
        // The token is tested after the record is stored, so the member at hand keeps its record
        // when the run stops, and EndConversion is still called.
        if (cancel && cancel->Cancelled()) {
            finished = FALSE;
            break;
        }
    }
    if (callback)
        callback->EndConversion();
    return finished;
}

BurnSlideShowUISlideConverter::Record BurnSlideShowUISlideConverter::MakeRecord(AlbumItem& item,
                                                                                const CancelToken* cancel) const
{
    const CString file = ItemFile(item);
    const AlbumItemStatus* status = item.GetStatus();
    // An item without a status counts as needing conversion, but its file name is empty, so
    // ConvertToPng refuses it and it ends with the placeholder.
    const BOOL convert = !status || !SlideShow::CanShowItem(*status);
    if (!convert)
        return Record{!file.IsEmpty() && OCFileName::Exists(file) ? file : m_placeholder, FALSE};
    CString converted;
    if (ConvertToPng(file, converted, cancel))
        return Record{converted, TRUE};
    return Record{m_placeholder, FALSE};
}

BOOL BurnSlideShowUISlideConverter::ConvertToPng(const CString& source, CString& converted, const CancelToken* cancel)
{
    if (source.IsEmpty() || (cancel && cancel->Cancelled()))
        return FALSE;
    ImageLoader loader;
    loader.SetFileName(source).SetUseFile(TRUE).SetScaleToMaxDim(FALSE).SetUsePageList(TRUE).SetPageList({0});
    LtUserMemBitmapArray bitmaps;
    CString path;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0 ||
        !TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".PNG")) || path.IsEmpty())
        return FALSE;
    // The copy carries no metadata of the original: the engine reads only its pixels.
    ImageMetaData::MetaDataCollection empty;
    if (!SaveBitmapWithMetaData(path, bitmaps[0].GetPtr(), &empty, 32, kPngFormat, 0, kSlideDpi, kSlideDpi, 0)) {
        // A failed save can leave a partial file that no record would own, so it is removed here.
        DeleteFile(path);
        return FALSE;
    }
    converted = path;
    return TRUE;
}
