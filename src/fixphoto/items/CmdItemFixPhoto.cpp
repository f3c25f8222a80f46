#include "src/fixphoto/items/CmdItemFixPhoto.h"

#include "platform/core/FileSystem.h"
#include "src/actions/ActionState.h"
#include "src/actions/PrepareFlags.h"
#include "src/imaging/ImageLoader.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

IMPLEMENT_DYNAMIC(CmdItemFixPhoto, CmdItemCorrectPhoto)

CmdItemFixPhoto::CmdItemFixPhoto(UINT undoTextId, BOOL modifiesDocument, int actionId,
                                 const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                 const LtUserMemBitmapPtr& corrected, const O2DLtGeneral& transform)
    : CmdItemCorrectPhoto(undoTextId, modifiesDocument, ActionState(actionId), items),
      m_corrected(corrected),
      m_transform(transform)
{
}

CmdItemFixPhoto::~CmdItemFixPhoto()
{
    if (!m_temporaryFile.IsEmpty())
        ::DeleteFileW(m_temporaryFile);
}

DWORD CmdItemFixPhoto::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    CmdItemCorrectPhoto::GetItemPrepareFlags(tempItem, flags, asCommitted);
    if (!asCommitted)
        return flags;
    if (!m_transform.IsAlmostEqual(O2DLtGeneral(), 0.0))
        flags |= PrepareTransform;
    return flags;
}

BOOL CmdItemFixPhoto::GetCorrectedTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral& transform)
{
    transform = m_transform;
    return TRUE;
}

BOOL CmdItemFixPhoto::GetCorrectedBitmaps(ActionTempItem*, LtUserMemBitmapArray& bitmaps)
{
    const LtUserMemBitmapPtr corrected = GetCorrectedBitmap(GetCancelEvent());
    if (!corrected)
        return FALSE;
    if (bitmaps.GetSize() == 0)
        bitmaps.Add(corrected);
    else
        bitmaps[0] = corrected;
    return TRUE;
}

BOOL CmdItemFixPhoto::PrepareCorrection(ActionTempItem*, LtUserMemBitmapArray&)
{
    return WriteTemporaryFile();
}

LtUserMemBitmapPtr CmdItemFixPhoto::GetCorrectedBitmap(HANDLE stopEvent)
{
    if (m_corrected)
        return m_corrected;
    if (m_temporaryFile.IsEmpty())
        return LtUserMemBitmapPtr();
    ImageLoader loader;
    loader.SetFileName(m_temporaryFile).SetUseFile(TRUE).SetCancelEvent(TRUE, stopEvent);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0)
        return LtUserMemBitmapPtr();
    return bitmaps[0];
}

BOOL CmdItemFixPhoto::WriteTemporaryFile()
{
    if (!m_temporaryFile.IsEmpty())
        return TRUE;
    if (!m_corrected)
        return FALSE;
    CString path;
    if (!TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".png")))
        return FALSE;
    if (!m_corrected->SaveFile(path.ToUtf8().c_str(), FILE_PNG, m_corrected->GetBitsPerPixel(), 0,
                               SAVEFILE_INTERMEDIATE)) {
        ::DeleteFileW(path);
        return FALSE;
    }
    m_corrected = nullptr;
    m_temporaryFile = path;
    return TRUE;
}
