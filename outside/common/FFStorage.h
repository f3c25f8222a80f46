#pragma once
// A document's compound-file storage: archives over its named streams, its sub-storages, and
// the commit that writes the file.
#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/ole/CompoundFile.h"

#include <memory>
#include <vector>

class CDocument;
class COleStreamFile;
class OCCompressionFile;

// A storage (the root of a file, or one inside it) seen as the document layer uses it.
class OCFFStorage {
public:
    // Modes of the path constructor: 1 opens an existing file for reading, 3 for reading and
    // writing, 2 creates a new one (written on Commit).
    enum OpenMode : UINT { modeOpenRead = 1, modeCreate = 2, modeOpenReadWrite = 3 };
    // OpenArchive's mode: the bit of value 1 set loads, clear stores.
    enum ArchiveMode : UINT { archiveLoad = 1 };

    OCFFStorage(const CString& path, UINT mode);
    // Over a storage the caller opened; bRelease only says whether the caller hands it over,
    // which shared ownership makes the same thing.
    explicit OCFFStorage(std::shared_ptr<Ole::Storage> storage, BOOL bRelease = FALSE);
    ~OCFFStorage();
    OCFFStorage(const OCFFStorage&) = delete;
    OCFFStorage& operator=(const OCFFStorage&) = delete;

    BOOL IsOpen() const { return m_storage != nullptr; }
    // Why the path constructor failed (S_OK when it did not).
    HRESULT GetOpenResult() const { return m_openResult; }
    // The CFileException cause a storage result stands for.
    static int FileExceptionCause(HRESULT result);
    const std::shared_ptr<Ole::Storage>& GetStorage() const { return m_storage; }

    // An archive over the named stream, or null when the stream cannot be opened (missing when
    // loading, a read-only storage when storing). With bCompressed the bytes pass through
    // an OCCompressionFile, which the archive's GetFile returns.
    CArchive* OpenArchive(LPCTSTR lpszStreamName, CDocument* pDocument, UINT nMode, BOOL bCompressed);
    // Ends an archive from OpenArchive; a storing archive writes its last bytes, and failures
    // throw the archive's or the file's exception.
    void CloseArchive(CArchive* pArchive);

    // Writes the file. While archives are still open the commit waits for the last of them
    // to close, so no file is ever written with a stream half done. Failures throw CFileException.
    BOOL Commit(UINT nFlags = 0);

    // A sub-storage: opened, or created (replacing one of the same name) with bCreate.
    std::unique_ptr<OCFFStorage> OpenStorage(LPCTSTR lpszName, BOOL bCreate);

private:
    struct OpenArchiveFiles;
    void CommitNow();

    std::shared_ptr<Ole::Storage> m_storage;
    HRESULT m_openResult = S_OK;
    std::vector<std::unique_ptr<OpenArchiveFiles>> m_archives;
    bool m_commitPending = false;
};
