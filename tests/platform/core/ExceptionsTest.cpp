/*
 * Exercises the exception classes end to end: throwing by pointer, turning an OS error into a
 * cause, building a message and reporting it. The thrower functions and ThrowOsError hand the
 * catcher a pointer, which it gives back through Delete. ReportError passes the message to one
 * installed reporter, or to the log when there is none. That reporter outlives a single test, so
 * the tests that depend on it set or clear it themselves.
 */
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ExceptionsTest, ThrownPointersAreCaughtByTheirBase)
{
    const struct {
        void (*thrower)();
        CRuntimeClass* pClass;
    } cases[] = {
        {[] { AfxThrowFileException(CFileException::diskFull, ENOSPC, u"/x"); }, RUNTIME_CLASS(CFileException)},
        {[] { AfxThrowArchiveException(CArchiveException::badIndex); }, RUNTIME_CLASS(CArchiveException)},
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
    };
    for (const auto& c : cases) {
        try {
            c.thrower();
            ADD_FAILURE() << "no exception";
        } catch (CException* e) {
            // The handler catches the common base, so the runtime class is what proves which
            // exception was thrown.
            EXPECT_TRUE(e->IsKindOf(c.pClass)) << c.pClass->m_lpszClassName;
            e->Delete();
        }
    }
}

TEST(ExceptionsTest, OsErrorsMapToCauses)
{
    const struct {
        LONG error;
        int cause;
    } cases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {ENOSPC, CFileException::diskFull},
        {EXDEV, CFileException::genericException},
    };
    // EXDEV has no cause of its own in this table and stands for the fallback, genericException.
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;

    try {
        CFileException::ThrowOsError(ENOENT, u"/missing");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_lOsError, ENOENT);
        EXPECT_EQ(e->m_strFileName, CString(u"/missing"));
        e->Delete();
    }
}

TEST(ExceptionsTest, MessagesFitTheCallersBuffer)
{
    CFileException e(CFileException::fileNotFound, ENOENT, u"/a");
    const CString message = e.GetErrorMessage();
    EXPECT_NE(message.Find(u"/a"), -1);
    TCHAR small[6];
    UINT help = 99;
    EXPECT_TRUE(e.GetErrorMessage(small, 6, &help));
    // Six units leave room for five characters and the terminator, so the message is cut to its
    // first five.
    EXPECT_EQ(CString(small), message.Left(5));
    EXPECT_EQ(help, 0u);
    // This exception has no message to give: the result is FALSE, and the buffer is emptied
    // instead of keeping the five characters from the call before.
    EXPECT_FALSE(CUserException(FALSE).GetErrorMessage(small, 6));
    EXPECT_EQ(small[0], 0);
}

TEST(ExceptionsTest, ReportErrorUsesTheInstalledReporter)
{
    // Static, because the reporter is a lambda without captures and could not reach an ordinary
    // local.
    static CString reported;
    SetExceptionReporter([](const CString& message, UINT) {
        reported = message;
        return 2;
    });
    CArchiveException e(CArchiveException::badClass);
    // The reporter's own return value comes back through ReportError.
    EXPECT_EQ(e.ReportError(), 2);
    EXPECT_EQ(reported, e.GetErrorMessage());
    // Later tests would otherwise still call this lambda.
    SetExceptionReporter(nullptr);
}

// Without a reporter a report is written to the log, and nothing is shown.
TEST(ExceptionsTest, WithoutAReporterTheReportGoesToTheLog)
{
    SetExceptionReporter(nullptr);
    CFileException e(CFileException::fileNotFound, ENOENT, u"/a");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(e.ReportError(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "lumivault: " + e.GetErrorMessage().ToUtf8() + "\n");
}

// An exception made on the stack is not deleted by Delete.
TEST(ExceptionsTest, DeleteKeepsStackExceptions)
{
    CNotSupportedException e(FALSE);
    e.Delete();
    // Reading the object after Delete is the check: it must still be alive here, and its scope
    // destroys it.
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
}

} // namespace
