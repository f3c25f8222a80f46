/*
 * Carries one corrected picture and its transform through the album's preparation, then moves the
 * picture from memory to a temporary file. SupplyBitmaps remembers the picture it handed over,
 * GetCorrectedBitmaps recognises it and skips a second look-up, and PrepareCorrection forgets it
 * and starts the copy on a thread. That thread changes m_corrected and m_temporaryFile under
 * m_copyLock; GetCorrectedBitmap reads them under the same lock, while the other methods first
 * wait for the thread or find that none is pending.
 */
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
    // The thread writes to members of this object, so it has to end before they are destroyed;
    // only then is the name of the file to delete final.
    AwaitTemporaryFile();
    if (!m_temporaryFile.IsEmpty())
        ::DeleteFileW(m_temporaryFile);
}

DWORD CmdItemFixPhoto::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    CmdItemCorrectPhoto::GetItemPrepareFlags(tempItem, flags, asCommitted);
    if (!asCommitted)
        return flags;
    // With a tolerance of 0.0, the slightest difference from a default transform asks for the
    // transform step.
    if (!m_transform.IsAlmostEqual(O2DLtGeneral(), 0.0))
        flags |= PrepareTransform;
    return flags;
}

BOOL CmdItemFixPhoto::GetCorrectedTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral& transform)
{
    transform = m_transform;
    return TRUE;
}

BOOL CmdItemFixPhoto::SupplyBitmaps(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps)
{
    // The photo's file would be decoded only to be replaced by the corrected picture.
    m_supplied = nullptr;
    // With m_supplied cleared, the shortcut in GetCorrectedBitmaps cannot match, so the picture is
    // fetched afresh. After TRUE, slot 0 is filled.
    if (!GetCorrectedBitmaps(tempItem, bitmaps))
        return FALSE;
    m_supplied = bitmaps[0].GetPtr();
    return TRUE;
}

BOOL CmdItemFixPhoto::GetCorrectedBitmaps(ActionTempItem*, LtUserMemBitmapArray& bitmaps)
{
    // Compares addresses only; m_supplied is never dereferenced. Any other picture in slot 0 is
    // replaced by the corrected one.
    if (bitmaps.GetSize() != 0 && bitmaps[0] && bitmaps[0].GetPtr() == m_supplied)
        return TRUE;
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
    // Forgotten before the picture may leave memory, so that a later bitmap at the same address is
    // not taken for it.
    m_supplied = nullptr;
    return StartTemporaryFile();
}

LtUserMemBitmapPtr CmdItemFixPhoto::GetCorrectedBitmap(HANDLE stopEvent)
{
    CString copy;
    {
        // The thread sets the name and drops the picture in one hold of this lock, so a reader
        // finds one or the other. Decoding the file stays outside the lock.
        std::lock_guard<std::mutex> hold(m_copyLock);
        if (m_corrected)
            return m_corrected;
        copy = m_temporaryFile;
    }
    if (copy.IsEmpty())
        return LtUserMemBitmapPtr();
    ImageLoader loader;
    loader.SetFileName(copy).SetUseFile(TRUE).SetCancelEvent(TRUE, stopEvent);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0)
        return LtUserMemBitmapPtr();
    return bitmaps[0];
}

namespace {

// The picture's ".png" copy in the temporary folder; empty when it could not be written.
CString WriteCopy(LtUserMemBitmap* picture)
{
    CString path;
    if (!TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".png")))
        return CString();
    if (!picture->SaveFile(path.ToUtf8().c_str(), FILE_PNG, picture->GetBitsPerPixel(), 0, SAVEFILE_INTERMEDIATE)) {
        ::DeleteFileW(path);
        return CString();
    }
    return path;
}

} // namespace

BOOL CmdItemFixPhoto::WriteTemporaryFile()
{
    // After the wait both members are final: a finished copy returns TRUE below, and one that
    // failed has left the picture in place, so it is tried again here.
    AwaitTemporaryFile();
    const LtUserMemBitmapPtr picture = m_corrected;
    if (!m_temporaryFile.IsEmpty())
        return TRUE;
    if (!picture)
        return FALSE;
    const CString copy = WriteCopy(picture.GetPtr());
    if (copy.IsEmpty())
        return FALSE;
    std::lock_guard<std::mutex> hold(m_copyLock);
    m_temporaryFile = copy;
    m_corrected = nullptr;
    return TRUE;
}

BOOL CmdItemFixPhoto::StartTemporaryFile()
{
    // The future stays valid until AwaitTemporaryFile takes its result, even after the thread has
    // ended, so a second call starts no second copy.
    if (m_writing.valid() || !m_temporaryFile.IsEmpty())
        return TRUE;
    if (!m_corrected)
        return FALSE;
    // The copy is compressed while the photo's own file is encoded, so the save waits for only
    // the slower of the two codecs; the picture leaves memory once its copy is written.
    m_writing = std::async(std::launch::async, [this, picture = m_corrected] {
        // The lambda has a reference of its own to the picture, so the slow encoding runs without
        // the lock.
        const CString copy = WriteCopy(picture.GetPtr());
        if (copy.IsEmpty())
            return;
        std::lock_guard<std::mutex> hold(m_copyLock);
        m_temporaryFile = copy;
        m_corrected = nullptr;
    });
    return TRUE;
}

void CmdItemFixPhoto::AwaitTemporaryFile()
{
    // get() also makes the future invalid, so a further wait returns at once and
    // StartTemporaryFile may try again after a failed copy.
    if (m_writing.valid())
        m_writing.get();
}

const CString& CmdItemFixPhoto::GetTemporaryFile()
{
    AwaitTemporaryFile();
    return m_temporaryFile;
}

BOOL CmdItemFixPhoto::HoldsBitmap()
{
    AwaitTemporaryFile();
    return m_corrected ? TRUE : FALSE;
}
