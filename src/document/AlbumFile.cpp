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

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Closes the archive once the outcome is settled. An exception from closing is dropped, so it can
// neither replace that outcome nor leave a catch block.
void CloseQuietly(OCFFStorage& storage, CArchive* ar)
{
    try {
        storage.CloseArchive(ar);
    } catch (CException* e) {
        e->Delete();
    }
}

// The import sessions a look into an album meets. Each holds items of its own, and one the file
// does not list is held by nobody else, so every session met is taken here, with the sessions of
// the items it holds, and let go once the look is over; the items given to the caller then point
// at none.
class MetSessions {
public:
    // The items the look appends to the list.
    explicit MetSessions(const CPtrArray& items) : m_items(items), m_first(items.GetSize()) {}
    // A copy would release the same references a second time.
    MetSessions(const MetSessions&) = delete;
    MetSessions& operator=(const MetSessions&) = delete;
    ~MetSessions()
    {
        // Starts at m_first, so items the caller already had keep their sessions: a list that came
        // with 3 items is cleared from index 3 on.
        for (INT_PTR i = m_first; i < m_items.GetSize(); ++i)
            static_cast<AlbumItem*>(m_items[i])->ClearImportSession();
        // An item of one session may point at another session, so all these links are cleared
        // before the first Release, while the references taken still keep every session alive.
        for (ImportSession* session : m_sessions) {
            for (int i = 0; i < session->GetItemCount(); ++i)
                session->GetItem(i)->ClearImportSession();
        }
        for (ImportSession* session : m_sessions)
            session->Release();
    }

    // Walks from one session to those of its items with an explicit stack, taking one reference
    // per session. If A holds an item of B and B one of A, both are taken once and the second
    // meeting with A ends the walk.
    void Take(ImportSession* first)
    {
        std::vector<ImportSession*> waiting{first};
        while (!waiting.empty()) {
            ImportSession* session = waiting.back();
            waiting.pop_back();
            // Null stands for an item without a session. The search through the sessions already
            // taken stops cycles and matches each AddRef with one Release.
            if (!session || std::find(m_sessions.begin(), m_sessions.end(), session) != m_sessions.end())
                continue;
            session->AddRef();
            m_sessions.push_back(session);
            for (int i = 0; i < session->GetItemCount(); ++i)
                waiting.push_back(session->GetItem(i)->GetImportSession());
        }
    }

private:
    // A reference, so that the destructor sees the items appended after construction; the list
    // must outlive this object.
    const CPtrArray& m_items;
    const INT_PTR m_first;
    std::vector<ImportSession*> m_sessions;
};

} // namespace

using namespace AlbumFileParts;

// Gives a CFileException cause, none if the content stream can be opened. No item is read, so a
// file that passes here can still fail in ReadAlbumItemsAndTags.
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

// An exception while opening the file counts as invalidFile, so callers get a cause either way.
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

// Appends to both lists, with one reference per object for the caller to release. A failure
// partway returns FALSE but leaves the objects read so far in the lists, and they hold references
// too.
BOOL ReadAlbumItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags)
{
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    if (!storage.IsOpen())
        return FALSE;
    CArchive* ar = storage.OpenArchive(LumivaultDoc::ContentStreamName, nullptr, OCFFStorage::archiveLoad, TRUE);
    if (!ar)
        return FALSE;
    // Must be made before the first item is appended, since it notes the list's size. Its
    // destructor runs on both ways out, after the archive is closed.
    MetSessions sessions(items);
    try {
        // The stream is sequential, so the parts must be read in this order: schema, date, items,
        // diary, events, tags, sessions. The date is read only to get past it.
        OCFF::SerializeSchema(*ar, LumivaultDoc::FileSchema);
        COleDateTime date;
        *ar >> date;
        const int n = ReadCount(*ar);
        for (int i = 0; i < n; ++i) {
            if (AlbumItem* item = ReadTyped<AlbumItem>(*ar)) {
                item->AddRef();
                items.Add(item);
                sessions.Take(item->GetImportSession());
            }
        }
        // Diary and events are also read just to reach the tags; the pointers delete them on
        // return or on an exception.
        std::unique_ptr<AlbumDiary> diary(ReadTyped<AlbumDiary>(*ar));
        std::unique_ptr<AlbumEvents> events(ReadTyped<AlbumEvents>(*ar));
        const int t = ReadCount(*ar);
        for (int i = 0; i < t; ++i) {
            if (AlbumItemTag* tag = ReadTyped<AlbumItemTag>(*ar)) {
                tag->AddRef();
                tags.Add(tag);
            }
        }
        // Takes the sessions the file lists, including those no item led to; ones met before are
        // skipped.
        const int m = ReadCount(*ar);
        for (int i = 0; i < m; ++i)
            sessions.Take(ReadTyped<ImportSession>(*ar));
    } catch (CException* e) {
        e->Delete();
        CloseQuietly(storage, ar);
        return FALSE;
    }
    CloseQuietly(storage, ar);
    return TRUE;
}

// The catalogue document lives only for this call, and its result code is passed on unchanged.
int ReadCatalogueItemsAndTags(const CString& path, CPtrArray& items, CPtrArray& tags)
{
    XmlLumivaultDoc catalogue;
    return catalogue.ReadItemsAndTags(path, items, tags);
}
