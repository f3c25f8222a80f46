/*
 * Words, reports, throws and frees the exceptions that travel as heap pointers. The AfxThrow
 * functions create an object with new; the catcher reads or reports it and then calls Delete. Both
 * message getters and ReportError draw on the virtual MessageText, so a class sets its wording in
 * that one place. ReportError hands the text to a process-wide reporter, which starts out as the
 * standard error log and can be replaced while the program runs.
 */
#include "platform/core/Exceptions.h"

#include "platform/core/ErrorLog.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

int LogErrorMessage(const CString& message, UINT)
{
    std::fprintf(stderr, "lumivault: %s\n", message.ToUtf8().c_str());
    return 1;
}

namespace {

// Atomic, so a thread reporting an error while another installs a reporter gets either the old
// pointer or the new one. It never holds null, because SetExceptionReporter puts the log in its
// place, and ReportError therefore calls it unchecked.
std::atomic<ExceptionReporter> g_reporter{LogErrorMessage};

// "<text>" or "<text> (<file>)".
CString WithFileName(LPCTSTR text, const CString& fileName)
{
    CString message(text);
    if (!fileName.IsEmpty())
        message += CString(u" (") + fileName + CString(u")");
    return message;
}

// The text of a cause (the generic one, index 1, for unknown causes) with the file name.
template <std::size_t N>
CString CauseText(const char16_t* const (&texts)[N], int cause, const CString& fileName)
{
    // N comes from the array, so a longer table widens the range by itself. With the 15 file
    // texts, cause 13 gives the full-disk text, while 15 or -1 falls back to index 1; a table
    // therefore needs at least two entries.
    const bool known = cause >= 0 && cause < static_cast<int>(N);
    return WithFileName(texts[known ? cause : 1], fileName);
}

} // namespace

void SetExceptionReporter(ExceptionReporter reporter)
{
    g_reporter = reporter != nullptr ? reporter : LogErrorMessage;
}

// With auto-delete on, the object is gone after this call and the pointer must not be used again.
// One built with FALSE, such as a static object, stays with its owner.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    const CString message = MessageText();
    if (lpszError != nullptr && nMaxError > 0) {
        // Keeps a place for the terminating zero: with nMaxError 8, at most 7 units are copied.
        // The test above keeps out 0, for which the unsigned subtraction would wrap to a huge
        // count.
        const UINT count = std::min<UINT>(static_cast<UINT>(message.GetLength()), nMaxError - 1);
        std::copy_n(message.GetString(), count, lpszError);
        lpszError[count] = 0;
    }
    // Judges the message and not the copy, so TRUE can come with a shortened text or with no
    // buffer at all.
    return message.IsEmpty() ? FALSE : TRUE;
}

CString CException::GetErrorMessage() const
{
    return MessageText();
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    // Falls back in steps: the exception's own text, then the string resource if an id was given,
    // then a fixed sentence. A CUserException has no text, so reporting one takes a fallback.
    CString message = MessageText();
    if (message.IsEmpty() && nMessageID != 0)
        message.LoadString(nMessageID);
    if (message.IsEmpty())
        message = u"An unexpected error occurred.";
    return g_reporter.load()(message, nType);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

// Several numbers fold into one cause, for example EACCES and EROFS into accessDenied, so the
// cause cannot be turned back into errno. That is why ThrowOsError stores the number beside it.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOTEMPTY:
        return removeCurrentDir;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CString CFileException::MessageText() const
{
    // Indexed by the enum in CFileException, from none at 0 to endOfFile at 14. A cause inserted
    // there needs its text at the same index here, or the later messages shift by one.
    static const char16_t* const texts[] = {
        u"No error occurred.",
        u"An unknown error occurred while accessing the file.",
        u"The file was not found.",
        u"The path is invalid.",
        u"Too many files are open.",
        u"Access to the file was denied.",
        u"The file handle is invalid.",
        u"The folder cannot be removed.",
        u"The folder is full.",
        u"The file position could not be set.",
        u"A hardware error occurred while accessing the file.",
        u"The file is in use by another program.",
        u"The file is locked.",
        u"The disk is full.",
        u"The end of the file was reached unexpectedly.",
    };
    return CauseText(texts, m_cause, m_strFileName);
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

CString CArchiveException::MessageText() const
{
    // Archive causes have their own numbering: endOfFile is 3 here but 14 in CFileException, so a
    // cause of one class must not be passed to the other.
    static const char16_t* const texts[] = {
        u"No error occurred.",
        u"An unknown error occurred while reading or writing the file.",
        u"The file cannot be written while it is being read.",
        u"The end of the file was reached unexpectedly.",
        u"The file cannot be read while it is being written.",
        u"The file has an invalid format.",
        u"The file contains an unexpected object.",
        u"The file contains an object of an unsupported version.",
    };
    return CauseText(texts, m_cause, m_strFileName);
}

CString CMemoryException::MessageText() const
{
    return CString(u"Out of memory.");
}

CString CNotSupportedException::MessageText() const
{
    return CString(u"The operation is not supported.");
}

CString CInvalidArgException::MessageText() const
{
    return CString(u"An invalid argument was encountered.");
}

// What is thrown is a pointer, so a handler must name a pointer type; CException* catches it along
// with the other classes here.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowMemoryException()
{
    throw new CMemoryException();
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException();
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException();
}

// Uses the empty MessageText of the base, so the buffer form of GetErrorMessage returns FALSE for
// it.
void AfxThrowUserException()
{
    throw new CUserException();
}
