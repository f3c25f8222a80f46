/*
 * Loads a project file's picture from either of two container forms, the compound file first and
 * the archive only if that fails. Both readers end in the same bitmap member, which they replace
 * only once the stored data has been read.
 */
#include "src/imaging/PixelmereResource.h"

#include "outside/common/CompressionArchive.h"
#include "outside/common/FFStorage.h"
#include "outside/common/SerializeSchema.h"
#include "outside/gdi/LtBitmap.h"
#include "platform/archive/PtrMapsSession.h"
#include "platform/core/Exceptions.h"

#include <memory>

PixelmereResource::~PixelmereResource() = default;

BOOL PixelmereResource::Load(LPCTSTR lpszPath)
{
    return LoadFlat(lpszPath) || LoadFlattened(lpszPath);
}

BOOL PixelmereResource::LoadFlat(LPCTSTR lpszPath)
{
    try {
        OCFFStorage storage(lpszPath, OCFFStorage::modeOpenRead);
        if (!storage.IsOpen())
            return FALSE;
        CArchive* pArchive = storage.OpenArchive(_T("Flat"), nullptr, OCFFStorage::archiveLoad, FALSE);
        if (!pArchive)
            return FALSE;
        Kernel::CPtr<CLtBitmap> pFlat = new CLtBitmap;
        try {
            // The session ends with this block, on success or while unwinding, and so before
            // either CloseArchive call.
            Persist::CPtrMapsSession session(*pArchive);
            OCFF::SerializeSchema(*pArchive, 1);
            pFlat->Serialize(*pArchive);
        } catch (...) {
            storage.CloseArchive(pArchive);
            throw;
        }
        storage.CloseArchive(pArchive);
        m_pBitmap = new LtUserMemBitmap;
        m_pBitmap->CreateFromBaseBitmap(pFlat, FALSE);
        return TRUE;
    } catch (CException* e) {
        // The exception arrives by pointer and must be released here; the FALSE lets Load try the
        // other form.
        e->Delete();
        return FALSE;
    }
}

BOOL PixelmereResource::LoadFlattened(LPCTSTR lpszPath)
{
    // Declared outside the block so that the bytes outlive the archive, which is gone before
    // decoding starts.
    std::vector<BYTE> png;
    {
        OCCompressionArchive archive;
        if (!archive.Open(lpszPath) || !archive.ExtractEntry(_T("flattened.png"), png, MaxFlattenedLength))
            return FALSE;
    }
    m_pBitmap = new LtUserMemBitmap;
    m_pBitmap->LoadFromMemory(png.data(), png.size());
    return TRUE;
}
