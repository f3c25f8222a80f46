/*
 * Offers album items to the clipboard as two global memory blocks, a CF_HDROP file list and a
 * CF_DIB picture. The constructor settles which items take part; FillData then builds both blocks
 * through the two free builder functions and caches whichever succeed. Do and Redo both go through
 * PutOnClipboard before they broadcast their hint, so a redo builds the blocks again from the
 * items' present state. AlbumItemDataObject stands apart from the command and extends the same
 * kind of data source for formats that arrive from outside.
 */
#include "src/commands/CmdItemCopy.h"

#include "platform/imaging/RasterBitmap.h"
#include "platform/ole/GlobalMemory.h"
#include "src/commands/FileCommandSupport.h"
#include "src/document/Hint.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"

#include <cstring>
#include <vector>

namespace {

// KindPhoto is compared as a whole value while the other two are tested as bits: for BuildItemDib
// a kind of 4 passes, 6 passes through the video bit, and 12 is refused.
constexpr DWORD KindPhoto = 4;
constexpr DWORD KindVideoBit = 2;
constexpr DWORD KindCollectionBit = 8;

FORMATETC GlobalFormat(CLIPFORMAT format)
{
    // FORMATETC has no initialiser of its own, so each field is set here; lindex -1 stands for the
    // whole content.
    FORMATETC description;
    description.cfFormat = format;
    description.ptd = nullptr;
    description.dwAspect = DVASPECT_CONTENT;
    description.lindex = -1;
    description.tymed = TYMED_HGLOBAL;
    return description;
}

void PutLittleEndian(std::vector<BYTE>& out, std::uint32_t value, int bytes)
{
    // Lowest byte first: 40 in 4 bytes gives 28 00 00 00 in hex, and 24 in 2 bytes gives 18 00.
    // bytes must not exceed 4, since shifting a 32-bit value by 32 or more is undefined.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// A packed 24-bit picture: the 40-byte header, then the rows bottom first, blue-green-red.
HGLOBAL PackDib(LtUserMemBitmap& bitmap)
{
    // The conversion changes the caller's bitmap itself; BuildItemDib passes one from an array
    // local to that call.
    if (bitmap.GetBitsPerPixel() != 24 && !bitmap.ChangeBitsPerPixel(24, 0))
        return nullptr;
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    // The size is checked before any buffer arithmetic, so the reserve and the casts below work on
    // positive, accepted dimensions.
    if (width <= 0 || height <= 0 || !Imaging::IsAcceptableSize(width, height))
        return nullptr;
    const int rowBytes = Imaging::RowBytes(width, 24);
    std::vector<BYTE> dib;
    dib.reserve(40 + static_cast<std::size_t>(rowBytes) * height);
    PutLittleEndian(dib, 40, 4);
    PutLittleEndian(dib, static_cast<std::uint32_t>(width), 4);
    // A positive height marks the rows as bottom-up, which is the order the loop below has to
    // deliver.
    PutLittleEndian(dib, static_cast<std::uint32_t>(height), 4);
    // One plane, 24 bits per pixel, no compression, then the size of the pixel data. With the four
    // zero fields after them the header comes to exactly 40 bytes, as its first field declares.
    PutLittleEndian(dib, 1, 2);
    PutLittleEndian(dib, 24, 2);
    PutLittleEndian(dib, 0, 4);
    PutLittleEndian(dib, static_cast<std::uint32_t>(rowBytes) * static_cast<std::uint32_t>(height), 4);
    for (int i = 0; i < 4; ++i)
        PutLittleEndian(dib, 0, 4);
    const bool topFirst = bitmap.GetViewPerspective() != Imaging::kBottomLeft;
    const bool rgb = bitmap.GetColourOrder() == Imaging::kOrderRGB;
    for (int row = 0; row < height; ++row) {
        const BYTE* source = bitmap.GetScanLine(topFirst ? height - 1 - row : row);
        if (!source)
            return nullptr;
        const std::size_t start = dib.size();
        // Only the pixel bytes are copied, so the padding in the source rows never reaches the
        // block.
        dib.insert(dib.end(), source, source + static_cast<std::size_t>(width) * 3);
        if (rgb)
            for (std::size_t x = start; x < dib.size(); x += 3)
                std::swap(dib[x], dib[x + 2]);
        // DIB rows end on a 4-byte boundary, so zeros fill the gap: a row of 5 pixels has 15
        // colour bytes and needs one more to make 16.
        dib.resize(start + static_cast<std::size_t>(rowBytes), 0);
    }
    return GlobalAllocCopy(dib.data(), dib.size());
}

} // namespace

BOOL BuildFileDropBlock(const CStringArray& paths, FORMATETC& format, HGLOBAL& block)
{
    // Both outputs are set before the first early return, so a caller that gets FALSE still holds
    // a null block and a filled description.
    block = nullptr;
    format = GlobalFormat(CF_HDROP);
    if (paths.IsEmpty())
        return FALSE;
    block = BuildDropFilesBlock(paths);
    return block ? TRUE : FALSE;
}

BOOL BuildItemDib(AlbumItem* item, FORMATETC& format, HGLOBAL& block)
{
    block = nullptr;
    format = GlobalFormat(CF_DIB);
    if (!item || !item->GetStatus())
        return FALSE;
    const AlbumItemStatus* status = item->GetStatus();
    const DWORD kind = status->GetKind();
    // Checked before loading, so that other kinds and undecodable files cost no file access.
    if ((kind != KindPhoto && !(kind & KindVideoBit)) || !status->IsDecodable())
        return FALSE;
    LtUserMemBitmapArray bitmaps;
    ImageLoader loader;
    loader.SetFileName(status->GetFileName(FALSE)).SetUseFile(TRUE);
    if (!loader.Load(bitmaps) || bitmaps.IsEmpty())
        return FALSE;
    ApplyTransformToBitmaps(bitmaps, item->GetDisplayTransform(), RGB(255, 255, 255));
    // Tested again because the transform works on the array in place and the first entry is
    // dereferenced next.
    if (bitmaps.IsEmpty() || !bitmaps[0])
        return FALSE;
    // Only the first bitmap is offered, even when the loader returned several.
    block = PackDib(*bitmaps[0]);
    return block ? TRUE : FALSE;
}

IMPLEMENT_DYNAMIC(CmdItemCopy, CmdAlbumDocument)

CmdItemCopy::CmdItemCopy(UINT undoTextId, BOOL modifiesDocument, AlbumItem* focusItem, const CPtrArray& items)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_focusItem(focusItem)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        // Dropping items without a status here is what lets FillData use GetStatus() on the listed
        // items without a test. The focus item does not pass this filter, so it is checked where
        // it is used.
        if (!item || !item->GetStatus() || item->GetStatus()->IsMissing() || (item->GetLockFlags() & AlbumItem::WriteLock))
            continue;
        m_items.Add(item);
    }
}

CmdItemCopy::~CmdItemCopy() = default;

BOOL CmdItemCopy::CanUndo()
{
    // Asked afresh on each call, because an item may have gained a write lock since the
    // constructor filtered the list.
    return AreItemsNotWriteLocked(m_items.Items());
}

void CmdItemCopy::FillData(COleDataSource& source) const
{
    CStringArray paths;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(m_items[i]);
        // Collections are left out of the file list; if nothing else was selected, paths stays
        // empty and no CF_HDROP block is offered.
        if (!(item->GetStatus()->GetKind() & KindCollectionBit))
            paths.Add(item->GetStatus()->GetFileName(TRUE));
    }
    FORMATETC format;
    HGLOBAL block = nullptr;
    // The source takes over a block it caches, so it is not freed here and the variable can be
    // reused for the picture.
    if (BuildFileDropBlock(paths, format, block))
        source.CacheGlobalData(CF_HDROP, block, &format);
    if (!m_focusItem || !m_focusItem->GetStatus())
        return;
    const int code = m_focusItem->GetStatus()->GetFileInfoCode();
    // A file info code outside 0 to 7 leaves the file list as the only format. The same holds when
    // BuildItemDib fails, since the picture is optional.
    if (code >= 0 && code <= 7 && BuildItemDib(m_focusItem, format, block))
        source.CacheGlobalData(CF_DIB, block, &format);
}

void CmdItemCopy::PutOnClipboard() const
{
    COleDataSource source;
    FillData(source);
    source.SetClipboard();
}

void CmdItemCopy::Do()
{
    CmdAlbumDocument::Do();
    PutOnClipboard();
    BroadcastItemsHint(HintItemCopy, HintStepDo, HintReceiverAll, HintModesAny, m_items.Items());
}

void CmdItemCopy::Redo()
{
    // With no items a redo leaves the clipboard as it is and sends no hint.
    if (m_items.IsEmpty())
        return;
    PutOnClipboard();
    BroadcastItemsHint(HintItemCopy, HintStepRedo, HintReceiverAll, HintModesAny, m_items.Items());
}

HRESULT AlbumItemDataObject::SetData(const FORMATETC* lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL fRelease)
{
    const HRESULT result = COleDataSource::SetData(lpFormatEtc, lpStgMedium, fRelease);
    // Only one case is tried again: the base class knows no such format and the medium is global
    // memory. Success, other errors and other media return the first result unchanged.
    if (result != DV_E_FORMATETC || !lpFormatEtc || !lpStgMedium || lpStgMedium->tymed != TYMED_HGLOBAL)
        return result;
    // Offer the format first; the source then takes the medium as for any format it holds.
    HGLOBAL placeholder = GlobalDuplicate(lpStgMedium->hGlobal);
    // The cached entry needs a handle of its own, because the caller's medium is still to be
    // passed to the second SetData call. If the copy fails, nothing has been cached.
    if (!placeholder)
        return E_OUTOFMEMORY;
    FORMATETC format = *lpFormatEtc;
    CacheGlobalData(format.cfFormat, placeholder, &format);
    return COleDataSource::SetData(lpFormatEtc, lpStgMedium, fRelease);
}
