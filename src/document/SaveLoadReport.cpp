/*
 * Turns an exception from loading or saving an album into a message for the user, and shows such a
 * message through the exception reporter. The text is chosen from the most specific to the most
 * general: the cause held by the exception, then the caller's prompt, then a plain statement that
 * the album was not opened or saved. Building the text and showing it are separate calls, and an
 * empty text from the first means there is nothing to report.
 */
#include "src/document/SaveLoadReport.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

namespace {

constexpr UINT IconExclamation = 0x30;

// The string of the cause, 0 when the cause has none of its own.
UINT FileMessageId(int cause, BOOL saving)
{
    switch (cause) {
    case CFileException::fileNotFound:
        return IDS_ALBUM_NOT_FOUND;
    case CFileException::badPath:
        return IDS_ALBUM_PATH_INVALID;
    case CFileException::accessDenied:
        return saving ? IDS_ALBUM_WRITE_DENIED : IDS_ALBUM_READ_DENIED;
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return IDS_ALBUM_IN_USE;
    case CFileException::diskFull:
        return IDS_ALBUM_DISK_FULL;
    case CFileException::tooManyOpenFiles:
        return IDS_ALBUM_TOO_MANY_FILES;
    case CFileException::endOfFile:
    case CFileException::invalidFile:
        // A damaged album is a finding about reading; while saving, these causes have no text here
        // and the fallback applies.
        return saving ? 0 : IDS_ALBUM_DAMAGED;
    default:
        return 0;
    }
}

UINT ArchiveMessageId(int cause, BOOL saving)
{
    if (saving)
        return 0;
    switch (cause) {
    case CArchiveException::endOfFile:
    case CArchiveException::badIndex:
    case CArchiveException::badClass:
    case CArchiveException::badSchema:
    case CArchiveException::genericException:
        return IDS_ALBUM_DAMAGED;
    default:
        return 0;
    }
}

// Maps the exception's dynamic type to a string id; 0 sends SaveLoadExceptionMessage on to its
// fallbacks. A null exception fails all the casts and also gives 0.
UINT MessageId(CException* e, BOOL saving)
{
    if (auto* file = dynamic_cast<CFileException*>(e))
        return FileMessageId(file->m_cause, saving);
    if (auto* archive = dynamic_cast<CArchiveException*>(e))
        return ArchiveMessageId(archive->m_cause, saving);
    if (dynamic_cast<CMemoryException*>(e))
        return saving ? IDS_ALBUM_SAVE_NO_MEMORY : IDS_ALBUM_OPEN_NO_MEMORY;
    return 0;
}

// The path is the one argument of the format, so a string used here may hold a single string
// placeholder.
CString WithPath(UINT id, const CString& path)
{
    CString text;
    text.Format(LoadResString(id), static_cast<LPCTSTR>(path));
    return text;
}

// The report carries its own text to the installed reporter.
class SaveLoadMessage : public CException {
public:
    // FALSE turns off automatic deletion, since the report is a local object in
    // ShowSaveLoadMessage.
    explicit SaveLoadMessage(const CString& text) : CException(FALSE), m_text(text) {}

protected:
    CString MessageText() const override { return m_text; }

private:
    CString m_text;
};

}  // namespace

CString SaveLoadExceptionMessage(const CString& path, CException* e, BOOL saving, UINT promptId)
{
    // MFC raises a user exception to end an operation without a further error message, hence the
    // empty text.
    if (dynamic_cast<CUserException*>(e))
        return CString();
    if (const UINT id = MessageId(e, saving); id != 0)
        return WithPath(id, path);
    CString message;
    if (promptId != 0)
        message.LoadString(promptId);
    // Covers both a missing prompt id and a prompt whose string could not be loaded.
    if (message.IsEmpty())
        message = WithPath(saving ? IDS_ALBUM_NOT_SAVED : IDS_ALBUM_NOT_OPENED, path);
    return message;
}

int ShowSaveLoadMessage(const CString& message)
{
    SaveLoadMessage report(message);
    return report.ReportError(IconExclamation);
}
