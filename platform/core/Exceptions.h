#pragma once
// The program's exceptions. They are thrown as pointers made with new and the catcher
// ends them with Delete:  catch (CException* e) { ...; e->Delete(); }
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

// The base of every exception the layer throws.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Ends an exception that a catch block received; exceptions that are not heap-owned stay.
    void Delete();

    // Copies the message (at most nMaxError - 1 units and a terminating zero) into lpszError.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // The message as a string; empty when the exception has none.
    CString GetErrorMessage() const;
    // Shows the message through the installed reporter (a message box once the interface is
    // up, standard error until then); nMessageID is the string shown when there is no message.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

protected:
    // The message text; empty when there is none.
    virtual CString MessageText() const { return CString(); }

private:
    BOOL m_bAutoDelete;
};

// Shows an exception's message to the user; returns the button chosen (IDOK = 1).
using ExceptionReporter = int (*)(const CString& message, UINT nType);
void SetExceptionReporter(ExceptionReporter reporter);

// A failed file operation.
class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr);

    // The cause that an OS error number (errno) stands for.
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

protected:
    CString MessageText() const override;
};

// A stream that cannot be read or written as an archive (damaged, truncated, wrong mode).
class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    int m_cause;
    CString m_strFileName;

protected:
    CString MessageText() const override;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CException::CException;

protected:
    CString MessageText() const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    using CException::CException;

protected:
    CString MessageText() const override;
};

class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    using CException::CException;

protected:
    CString MessageText() const override;
};

// Thrown where the user was already told (a failed validation); carries no message.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    using CException::CException;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
