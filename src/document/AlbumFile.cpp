// Looking into an album file without opening it as the document.
#include "src/document/LumivaultDoc.h"

#include "outside/common/FFStorage.h"
#include "outside/common/SerializeSchema.h"
#include "platform/core/Exceptions.h"
#include "src/document/AlbumFileParts.h"
#include "src/import/ImportSession.h"
#include "src/import/XmlLumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumItemTag.h"

#include <memory>

namespace {

void CloseQuietly(OCFFStorage& storage, CArchive* ar)
{
    try {
        storage.CloseArchive(ar);
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

using namespace AlbumFileParts;

int AlbumStorageProblem(OCFFStorage& storage)
{
    try {
        if (!storage.IsOpen())
            return OCFFStorage::FileExceptionCause(storage.GetOpenResult());
        CArchive* ar = storage.OpenArchive(LumivaultDoc::ContentStreamName, nullptr, OCFFStorage::archiveLoad, TRUE);
        if (!ar)
            return CFileException::invalidFile;
        CloseQuietly(storage, ar);
        return CFileException::none;
    } catch (CException* e) {
        e->Delete();
        return CFileException::invalidFile;
    }
}

int AlbumFileProblem(const CString& path)
{
    try {
        OCFFStorage storage(path, OCFFStorage::modeOpenRead);
        return AlbumStorageProblem(storage);
    } catch (CException* e) {
        e->Delete();
        return CFileException::invalidFile;
    }
}

BOOL IsAlbumFile(const CString& path)
{
    return AlbumFileProblem(path) == CFileException::none ? TRUE : FALSE;
}

BOOL ReadAlbumItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags)
{
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    if (!storage.IsOpen())
        return FALSE;
    CArchive* ar = storage.OpenArchive(LumivaultDoc::ContentStreamName, nullptr, OCFFStorage::archiveLoad, TRUE);
    if (!ar)
        return FALSE;
    try {
        OCFF::SerializeSchema(*ar, LumivaultDoc::FileSchema);
        COleDateTime date;
        *ar >> date;
        const int n = ReadCount(*ar);
        for (int i = 0; i < n; ++i) {
            if (AlbumItem* item = ReadTyped<AlbumItem>(*ar)) {
                item->AddRef();
                items.Add(item);
            }
        }
        std::unique_ptr<AlbumDiary> diary(ReadTyped<AlbumDiary>(*ar));
        std::unique_ptr<AlbumEvents> events(ReadTyped<AlbumEvents>(*ar));
        const int t = ReadCount(*ar);
        for (int i = 0; i < t; ++i) {
            if (AlbumItemTag* tag = ReadTyped<AlbumItemTag>(*ar)) {
                tag->AddRef();
                tags.Add(tag);
            }
        }
        const int m = ReadCount(*ar);
        for (int i = 0; i < m; ++i) {
            if (ImportSession* session = ReadTyped<ImportSession>(*ar)) {
                session->AddRef();
                session->Release();
            }
        }
    } catch (CException* e) {
        e->Delete();
        CloseQuietly(storage, ar);
        return FALSE;
    }
    CloseQuietly(storage, ar);
    return TRUE;
}

int ReadCatalogueItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags)
{
    XmlLumivaultDoc catalogue;
    return catalogue.ReadItemsAndTags(path, items, tags);
}
