#include "src/commands/CmdItemCopy.h"

#include "platform/ole/GlobalMemory.h"
#include "platform/ole/MimeData.h"
#include "src/commands/FileCommandSupport.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"

#include <QImage>

namespace {

constexpr DWORD KindPhoto = 4;
constexpr DWORD KindVideoBit = 2;
constexpr DWORD KindCollectionBit = 8;

FORMATETC GlobalFormat(CLIPFORMAT format)
{
    FORMATETC description;
    description.cfFormat = format;
    description.ptd = nullptr;
    description.dwAspect = DVASPECT_CONTENT;
    description.lindex = -1;
    description.tymed = TYMED_HGLOBAL;
    return description;
}

} // namespace

BOOL BuildFileDropBlock(const CStringArray& paths, FORMATETC& format, HGLOBAL& block)
{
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
    if ((kind != KindPhoto && !(kind & KindVideoBit)) || !status->IsDecodable())
        return FALSE;
    const QImage image(QString::fromStdString(status->GetFileName(FALSE).ToUtf8()));
    if (image.isNull())
        return FALSE;
    const QByteArray dib = ImageToDibBlock(image);
    if (dib.isEmpty())
        return FALSE;
    block = GlobalAllocCopy(dib.constData(), static_cast<SIZE_T>(dib.size()));
    return block ? TRUE : FALSE;
}

IMPLEMENT_DYNAMIC(CmdItemCopy, CmdAlbumDocument)

CmdItemCopy::CmdItemCopy(UINT undoTextId, BOOL modifiesDocument, AlbumItem* focusItem, const CPtrArray& items)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_focusItem(focusItem)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item || !item->GetStatus() || item->GetStatus()->IsMissing() || (item->GetLockFlags() & AlbumItem::WriteLock))
            continue;
        item->AddRef();
        m_items.Add(item);
    }
    if (m_focusItem)
        m_focusItem->AddRef();
}

CmdItemCopy::~CmdItemCopy()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        static_cast<AlbumItem*>(m_items[i])->Release();
    if (m_focusItem)
        m_focusItem->Release();
}

BOOL CmdItemCopy::CanUndo()
{
    return AreItemsNotWriteLocked(m_items);
}

void CmdItemCopy::FillData(COleDataSource& source) const
{
    CStringArray paths;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(m_items[i]);
        if (!(item->GetStatus()->GetKind() & KindCollectionBit))
            paths.Add(item->GetStatus()->GetFileName(TRUE));
    }
    FORMATETC format;
    HGLOBAL block = nullptr;
    if (BuildFileDropBlock(paths, format, block))
        source.CacheGlobalData(CF_HDROP, block, &format);
    if (!m_focusItem || !m_focusItem->GetStatus())
        return;
    const int code = m_focusItem->GetStatus()->GetFileInfoCode();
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
    BroadcastItemHint(HintItemCopy, HintStepDo, m_items);
}

void CmdItemCopy::Redo()
{
    if (m_items.IsEmpty())
        return;
    PutOnClipboard();
    BroadcastItemHint(HintItemCopy, HintStepRedo, m_items);
}

HRESULT AlbumItemDataObject::SetData(const FORMATETC* lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL fRelease)
{
    const HRESULT result = COleDataSource::SetData(lpFormatEtc, lpStgMedium, fRelease);
    if (result != DV_E_FORMATETC || !lpFormatEtc || !lpStgMedium || lpStgMedium->tymed != TYMED_HGLOBAL)
        return result;
    // Offer the format first; the source then takes the medium as for any format it holds.
    HGLOBAL placeholder = GlobalDuplicate(lpStgMedium->hGlobal);
    if (!placeholder)
        return E_OUTOFMEMORY;
    FORMATETC format = *lpFormatEtc;
    CacheGlobalData(format.cfFormat, placeholder, &format);
    return COleDataSource::SetData(lpFormatEtc, lpStgMedium, fRelease);
}
