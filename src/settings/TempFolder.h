#pragma once
// TempFolder: the one folder of scratch files of a run, inside the user's private temporary
// directory, made on first use and removed with its contents at exit.
#include "platform/core/CString.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/Sync.h"

#include <functional>
#include <unordered_set>

class TempFileInfo;

class TempFolder : public CCriticalSection {
public:
    static TempFolder& Instance();

    // A folder in that temporary directory; Instance uses the user's own.
    explicit TempFolder(const CString& temporaryDirectory);
    ~TempFolder() override;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The run folder with its trailing separator; empty when it could not be made.
    const CString& GetFolder() const { return m_folder; }
    CString GetPath() const { return m_folder; }

    // A numbered sub-folder that does not exist yet, with a trailing separator; made on disk
    // when create is set. Empty without a run folder.
    CString CreateSubFolder(BOOL create);
    // A new temporary file name for the request. Without a name and an extension the file
    // exists (empty); otherwise nothing exists under the name and the caller creates it. A
    // generated name (no name asked for) is never given twice in a run.
    BOOL GetTempFileName(CString& path, const TempFileInfo& request);
    // The path itself when nothing is there, else the first free "name (n).ext", n from 0.
    CString GetFreeFileName(const CString& path, BOOL lock);
    // Deletes a folder with its files and sub-folders. A link is removed as a link, never
    // followed, so nothing outside the folder is touched.
    static void DeleteFolder(const CString& path);
    // The folder `name` (one path component) inside `root` emptied and made again, private to the
    // user: whatever stood there, a link included, is removed without following a link. The
    // folder's path without trailing separator; empty when the name is no single component or
    // the folder cannot be made.
    static CString RenewSubFolder(const CString& root, const CString& name);

    static constexpr const char16_t* FolderName = u"{DE66415F-69DB-4AB1-8066-DD1E8EE774AE}";

private:
    // Everything inside the folder (given with its trailing separator).
    static void DeleteContents(const CString& folder);
    // The path itself when nothing is there and it is not taken, else the first such "name (n).ext".
    CString FirstFreeName(const CString& path, const std::function<bool(const CString&)>& taken) const;

    CString m_folder;
    CString m_temporaryDirectory;
    CString m_folderName;
    FolderLease m_lease;
    // The generated names given out this run.
    std::unordered_set<CString> m_handedOut;
};
