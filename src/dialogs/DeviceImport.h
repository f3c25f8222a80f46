#pragma once
// DeviceImport: how photos from a drive, a camera or a scanner land in the chosen folder and
// join the album. Names are numbered from the files the folder already holds; an existing file
// is replaced only when the user agrees (OverwriteAsker), and never deleted first: each new file
// is written to a temporary in the folder and renamed over the old one once it is whole. A failed
// import removes only the temporaries it made. Each import that places files ends in one add whose
// session names the device.
#include <memory>
#include <vector>

#include "platform/acquire/Scanners.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/dialogs/WIACallback.h"

class ImportSessionInfo;

// The overwrite question: IDYES, IDNO (IDCANCEL counts as No), IDC_YES_TO_ALL or IDC_NO_TO_ALL.
class OverwriteAsker {
public:
    virtual ~OverwriteAsker() = default;
    virtual int Ask(const CString& destination) = 0;
};

// The question as the program asks it: "%s already exists. Overwrite?" with the file's name.
class OverwriteMessageBox : public OverwriteAsker {
public:
    int Ask(const CString& destination) override;
};

// The add a finished import starts. Without one installed, the add runs on the album's undo stack.
using DeviceImportAddRunner = void (*)(const CStringArray& files, const ImportSessionInfo& info, BOOL allowRemovable);
void SetDeviceImportAddRunner(DeviceImportAddRunner runner);

// Fails the writing of a destination when it answers FALSE; for tests of a copy that fails.
using DeviceImportWriteCheck = BOOL (*)(const CString& destination);
void SetDeviceImportWriteCheck(DeviceImportWriteCheck check);

namespace DeviceNames {
// A text that can stand as one path component: not empty, no separator or NUL, not "." or "..".
BOOL IsOnePathComponent(const CString& text);
// The base name as typed, or "Photo" when it cannot be one path component.
CString SafeBaseName(const CString& name);
// An extension without its dot, or empty when it could leave the file's own name.
CString SafeExtension(const CString& extension);
// name[number].extension, the number padded with zeros to digits (0: no padding); no dot
// without an extension.
CString Numbered(const CString& name, long long number, int digits, const CString& extension);
// The files (not folders) directly in the folder; 0 when it cannot be listed.
int CountFolderFiles(const CString& folder);
// Whether the path lies inside the folder, compared part by part.
BOOL IsInsideFolder(const CString& folder, const CString& path);
} // namespace DeviceNames

class DeviceImporter {
public:
    // The destination folder (made when missing, one level) and the base name.
    DeviceImporter(const CString& folder, const CString& name, OverwriteAsker& asker);
    ~DeviceImporter();
    DeviceImporter(const DeviceImporter&) = delete;
    DeviceImporter& operator=(const DeviceImporter&) = delete;

    // A drive's chosen files: numbered with each file's own extension (rename), else under their
    // own names side by side. All or none are placed; TRUE when nothing failed.
    BOOL ImportDriveFiles(const CString& deviceName, const CStringArray& files, BOOL rename);
    // A camera's pictures, picture p with extension p (none past the list).
    BOOL ImportPictures(const CString& deviceName, const WIAPictureStreamArray& pictures,
                        const CStringArray& extensions);
    // Scanned pages as JPEG files.
    BOOL ImportPages(const CString& deviceName, const std::vector<ScannedPage>& pages);

    // The files placed by the last import, in order.
    const CStringArray& GetPlaced() const { return m_placed; }
    const CString& GetFolder() const { return m_folder; }

    // A scanned page as the bytes of a JPEG file at 150 dots per inch; FALSE when it cannot be encoded.
    static BOOL EncodePage(const ScannedPage& page, std::vector<BYTE>& out);

private:
    struct Staged {
        CString temporary;
        CString destination;
    };
    // Asks when the destination exists; FALSE to leave the file out.
    BOOL MayWrite(const CString& destination);
    BOOL StageCopy(const CString& source, const CString& destination, Staged& staged);
    BOOL StageBytes(const BYTE* data, std::size_t length, const CString& destination, Staged& staged);
    BOOL Commit(const Staged& staged);
    CString NewTemporary();
    void Discard(std::vector<Staged>& staged);
    void Add(const CString& deviceName, BOOL allowRemovable);

    CString m_folder;
    CString m_name;
    OverwriteAsker& m_asker;
    BOOL m_ask = TRUE;
    BOOL m_overwriteRest = FALSE;
    CStringArray m_placed;
    int m_temporaries = 0;
};
