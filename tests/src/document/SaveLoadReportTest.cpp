// What the user is told when an album cannot be opened or saved, and when nothing is shown.
#include "src/document/SaveLoadReport.h"

#include "outside/common/FFStorage.h"
#include "src/document/LumivaultDoc.h"
#include "tests/src/document/DamagedAlbum.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Filled by Capture and shared by all tests of the file, so it is cleared in SetUp and again
// wherever a test counts messages afresh.
std::vector<std::string> g_shown;

int Capture(const CString& message, UINT)
{
    g_shown.push_back(message.ToUtf8());
    return 1;
}

// Routes reports into g_shown for the length of one test. The reporter is set globally and
// outlives the fixture, which is why TearDown has to withdraw it.
class SaveLoadReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shown.clear();
        SetExceptionReporter(Capture);
    }
    void TearDown() override { SetExceptionReporter(nullptr); }
    TestSupport::TestFolder folder;
};

// One cause and the words its message must contain. make builds a new exception at each call,
// which the caller must delete, and may return null for a failure without an exception.
struct MessageCase {
    std::function<CException*()> make;
    BOOL saving;
    const char* contains;
};

TEST_F(SaveLoadReportTest, MessageFollowsTheCause)
{
    // The wording depends on the direction as well as on the cause: a bad schema reads as a failed
    // save when saving, while archive errors met on opening read as damage. Causes without a text
    // of their own, such as hardIO, fall back to the general sentence.
    const std::vector<MessageCase> cases = {
        {[] { return new CFileException(CFileException::fileNotFound); }, FALSE, "could not be found"},
        {[] { return new CFileException(CFileException::badPath); }, TRUE, "is not valid"},
        {[] { return new CFileException(CFileException::accessDenied); }, TRUE, "access is denied"},
        {[] { return new CFileException(CFileException::accessDenied); }, FALSE, "is denied"},
        {[] { return new CFileException(CFileException::sharingViolation); }, FALSE, "in use"},
        {[] { return new CFileException(CFileException::diskFull); }, TRUE, "disk is full"},
        {[] { return new CFileException(CFileException::hardIO); }, TRUE, "could not be saved"},
        {[] { return new CArchiveException(CArchiveException::endOfFile); }, FALSE, "damaged"},
        {[] { return new CArchiveException(CArchiveException::badClass); }, FALSE, "damaged"},
        {[] { return new CArchiveException(CArchiveException::badSchema); }, TRUE, "could not be saved"},
        {[] { return new CMemoryException; }, FALSE, "opened: there is not enough memory"},
        {[] { return new CNotSupportedException; }, FALSE, "could not be opened"},
        {[] { return nullptr; }, TRUE, "could not be saved"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        CException* e = cases[i].make();
        const std::string text = SaveLoadExceptionMessage(u"/a/x.lmv", e, cases[i].saving, 0).ToUtf8();
        EXPECT_NE(text.find(cases[i].contains), std::string::npos) << i << ": " << text;
        // The path has to appear in each message, also when there is no exception at all.
        EXPECT_NE(text.find("/a/x.lmv"), std::string::npos) << i << ": " << text;
        // MFC exceptions made with new are released through Delete, not through the delete
        // operator; the null case has nothing to release.
        if (e)
            e->Delete();
    }
    // In MFC this exception means that the user has already been told, so an empty text stands for
    // no second message. It lives on the stack and must not be deleted.
    CUserException told;
    EXPECT_TRUE(SaveLoadExceptionMessage(u"/a/x.lmv", &told, FALSE, 0).IsEmpty());
}

// Each reason the storage gives for not opening a file reaches the user as its own message.
TEST_F(SaveLoadReportTest, EveryStorageOpenResultHasItsOwnMessage)
{
    const struct {
        HRESULT result;
        const char* contains;
    } cases[] = {
        {Ole::ErrorFileNotFound, "could not be found"},
        {Ole::ErrorAccessDenied, "is denied"},
        {Ole::ErrorShareViolation, "in use by another program"},
        {Ole::ErrorLockViolation, "in use by another program"},
        {Ole::ErrorInvalidHeader, "is damaged or has an unexpected format"},
        {Ole::ErrorFileCorrupt, "is damaged or has an unexpected format"},
        {Ole::ErrorReadFault, "could not be opened"},
    };
    // Keyed by the text, so a message met again adds no entry. Seven results make five: the share
    // and lock violations have one text in common, as do the invalid header and the corrupt file.
    std::map<std::string, HRESULT> seen;
    for (const auto& c : cases) {
        // Takes the same way as a real failure: the storage result is first turned into a file
        // exception cause, and the message is chosen from that.
        CFileException e(OCFFStorage::FileExceptionCause(c.result), LONG(c.result), u"/a/x.lmv");
        const std::string text = SaveLoadExceptionMessage(u"/a/x.lmv", &e, FALSE, 0).ToUtf8();
        EXPECT_NE(text.find(c.contains), std::string::npos) << std::hex << c.result << ": " << text;
        seen.emplace(text, c.result);
    }
    // Not found, denied, in use, damaged and the rest: five messages, none shared by two kinds.
    EXPECT_EQ(seen.size(), 5u);
}

// Opening a file keeps the storage's reason: a damaged album is never told as missing.
TEST_F(SaveLoadReportTest, OpeningAFileTellsWhyItFailed)
{
    const std::string album = folder.Write("album.lmv", "").string();
    {
        // The inner scope ends the document before its file is read back as raw bytes.
        LumivaultDoc made;
        made.OnNewDocument();
        ASSERT_TRUE(made.DoSave(CString::FromUtf8(album), TRUE));
    }
    std::string bytes;
    {
        std::ifstream in(album, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // More than 1024 bytes leaves at least 512 in the halved copy, so cut.lmv still starts like an
    // album and fails for its missing end.
    ASSERT_GT(bytes.size(), 1024u);
    std::string header = bytes;
    // Twenty bytes replace twenty, so the length and everything behind them stay as saved and only
    // the start is wrong.
    header.replace(0, 20, "twenty random bytes!");
    const struct {
        std::string path;
        const char* contains;
    } cases[] = {
        {(folder / "gone.lmv").string(), "could not be found"},
        {folder.Write("text.lmv", "not an album at all").string(), "is damaged"},
        {folder.Write("header.lmv", header).string(), "is damaged"},
        {folder.Write("cut.lmv", bytes.substr(0, bytes.size() / 2)).string(), "is damaged"},
        {folder.Path().string(), "is denied"},
    };
    LumivaultDoc doc;
    doc.OnNewDocument();
    // Without a gate that answers TRUE a failed open shows nothing, and the count of one below
    // would fail.
    doc.SetSaveLoadReportGate([] { return TRUE; });
    for (const auto& c : cases) {
        g_shown.clear();
        const CString path = CString::FromUtf8(c.path);
        EXPECT_FALSE(doc.OnOpenDocument(path)) << c.path;
        ASSERT_EQ(g_shown.size(), 1u) << c.path;
        EXPECT_NE(g_shown[0].find(c.contains), std::string::npos) << g_shown[0];
        EXPECT_NE(g_shown[0].find(c.path), std::string::npos) << g_shown[0];
        // The check before opening a file tells the same reason.
        CFileException problem(AlbumFileProblem(path), -1, path);
        // AlbumFileProblem looks at the file without opening a document; equal texts show that
        // both ways arrive at the same cause.
        EXPECT_EQ(SaveLoadExceptionMessage(path, &problem, FALSE, 0).ToUtf8(), g_shown[0]);
    }
}

// Opens the same damaged album three times, with no gate, a closed gate and an open one. The open
// fails each time; only the report differs.
TEST_F(SaveLoadReportTest, ShownOnlyWhileTheGateAllowsIt)
{
    const CString bad = CString::FromUtf8((folder / "bad.lmv").string());
    WriteDamagedAlbum(bad);
    LumivaultDoc doc;
    doc.OnNewDocument();
    EXPECT_FALSE(doc.OnOpenDocument(bad));
    EXPECT_TRUE(g_shown.empty()) << "no document manager: nothing shown";
    BOOL allowed = FALSE;
    // Captured by reference, so setting allowed later opens the gate already installed.
    doc.SetSaveLoadReportGate([&allowed] { return allowed; });
    EXPECT_FALSE(doc.OnOpenDocument(bad));
    EXPECT_TRUE(g_shown.empty()) << "saving a new album: the manager reports";
    allowed = TRUE;
    EXPECT_FALSE(doc.OnOpenDocument(bad));
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_NE(g_shown[0].find("bad.lmv"), std::string::npos) << g_shown[0];
    // A save into a folder that does not exist is reported as well.
    g_shown.clear();
    // DoSave creates no missing folder, and its failure passes through the same gate, still open
    // here.
    EXPECT_FALSE(doc.DoSave(CString::FromUtf8((folder / "missing" / "x.lmv").string()), TRUE));
    EXPECT_EQ(g_shown.size(), 1u);
}

}  // namespace
