#include "src/document/SaveLoadReport.h"

namespace {

constexpr UINT IconExclamation = 0x30;

CString Named(const char16_t* before, const CString& path, const char16_t* after)
{
    CString text(before);
    if (!path.IsEmpty())
        text += u"\"" + path + u"\" ";
    text += after;
    return text;
}

CString FileMessage(const CString& path, int cause, BOOL saving)
{
    switch (cause) {
    case CFileException::fileNotFound:
        return Named(u"The album ", path, u"could not be found.");
    case CFileException::badPath:
        return Named(u"The path of the album ", path, u"is not valid.");
    case CFileException::accessDenied:
        return Named(saving ? u"The album " : u"Access to the album ", path,
                     saving ? u"cannot be written: access is denied." : u"is denied.");
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return Named(u"The album ", path, u"is in use by another program.");
    case CFileException::diskFull:
        return Named(u"The album ", path, u"cannot be saved: the disk is full.");
    case CFileException::tooManyOpenFiles:
        return Named(u"The album ", path, u"cannot be used: too many files are open.");
    case CFileException::endOfFile:
    case CFileException::invalidFile:
        if (!saving)
            return Named(u"The album ", path, u"is damaged or has an unexpected format.");
        break;
    default:
        break;
    }
    return CString();
}

CString ArchiveMessage(const CString& path, int cause, BOOL saving)
{
    if (saving)
        return CString();
    switch (cause) {
    case CArchiveException::endOfFile:
    case CArchiveException::badIndex:
    case CArchiveException::badClass:
    case CArchiveException::badSchema:
    case CArchiveException::genericException:
        return Named(u"The album ", path, u"is damaged or has an unexpected format.");
    default:
        return CString();
    }
}

// The report carries its own text to the installed reporter.
class SaveLoadMessage : public CException {
public:
    explicit SaveLoadMessage(const CString& text) : CException(FALSE), m_text(text) {}

protected:
    CString MessageText() const override { return m_text; }

private:
    CString m_text;
};

}  // namespace

CString SaveLoadExceptionMessage(const CString& path, CException* e, BOOL saving, UINT promptId)
{
    if (dynamic_cast<CUserException*>(e))
        return CString();
    CString message;
    if (auto* file = dynamic_cast<CFileException*>(e))
        message = FileMessage(path, file->m_cause, saving);
    else if (auto* archive = dynamic_cast<CArchiveException*>(e))
        message = ArchiveMessage(path, archive->m_cause, saving);
    else if (dynamic_cast<CMemoryException*>(e))
        message = Named(u"The album ", path,
                        saving ? u"cannot be saved: there is not enough memory."
                               : u"cannot be opened: there is not enough memory.");
    if (message.IsEmpty() && promptId != 0)
        message.LoadString(promptId);
    if (message.IsEmpty())
        message = Named(u"The album ", path, saving ? u"could not be saved." : u"could not be opened.");
    return message;
}

int ShowSaveLoadMessage(const CString& message)
{
    SaveLoadMessage report(message);
    return report.ReportError(IconExclamation);
}
