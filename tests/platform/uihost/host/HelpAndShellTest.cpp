// The help viewer's topics and its messages when there is nothing to show, and the desktop's
// opener for addresses and files.
#include <QApplication>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/FileInfo.h"
#include "platform/uihost/host/HtmlHelp.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/Shell.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

// Drives the help viewer, ShellExecute, OpenFolderInFileManager and SHGetFileInfo against real
// files in a temporary folder. The message box and the desktop opener are replaced by lambdas that
// record what reaches them, so a case is judged by the text or address recorded as well as by the
// return value. The lambdas hold the test's own vectors by reference, and the hooks are global, so
// a test sets them back to null at its end. The table loops clear the record before a call, which
// lets a row be read without regard to the one before it.
const bool g_qt = TestSupport::UseQtHost();

// Picks the first visible text browser among the top-level windows. A viewer that exists but is
// closed or hidden counts as none, so null means that nothing is on screen, not that no viewer was
// ever made.
QTextBrowser* ShownViewer()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<QTextBrowser*>(widget); viewer != nullptr && viewer->isVisible())
            return viewer;
    return nullptr;
}

CString Path(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

TEST(HtmlHelp, AMissingHelpFileOrTopicIsSaidAndATopicThatIsThereShows)
{
    TestSupport::TestFolder folder;
    folder.Write("Lumivault/Visual_Reference.htm", "<html><head><title>Visual Reference</title></head>"
                                                   "<body>The window</body></html>");
    std::vector<std::string> messages;
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT) {
        messages.push_back(text.ToUtf8());
        return IDOK;
    });
    const CString help = Path(folder.Path());
    const std::string helpName = folder.Path().string();
    // The row order matters: the topic that shows comes last, because its viewer stays open and
    // would make ShownViewer find something in a failing row placed after it. Text before "::"
    // names the help file, and the first row has none there.
    const struct {
        CString text;
        std::string message; // empty: the topic shows
    } cases[] = {
        {u"::/Lumivault/Visual_Reference.htm>NewWindow", "No help file is installed."},
        {Path(folder / "none") + u"::/Lumivault/Visual_Reference.htm",
         "The help file \"" + (folder / "none").string() + "\" cannot be opened."},
        {help + u"::/Lumivault/Missing.htm", "The help file \"" + helpName + "\" has no topic \"/Lumivault/Missing.htm\"."},
        {help + u"::/Lumivault/Visual_Reference.htm>NewWindow", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.ToUtf8());
        messages.clear();
        // The call gives null for the topic that shows as well as for the failures, so the result
        // tells nothing and the outcome is read from the messages and the viewer.
        EXPECT_EQ(HtmlHelp(nullptr, c.text, HH_DISPLAY_TOPIC, 0), nullptr);
        EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(ShownViewer() != nullptr, c.message.empty());
    }
    QTextBrowser* viewer = ShownViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle().toStdString(), "Visual Reference");
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("The window")));
    // One viewer serves every topic.
    HtmlHelp(nullptr, help + u"::/Lumivault/Visual_Reference.htm", HH_DISPLAY_TOPIC, 0);
    EXPECT_EQ(ShownViewer(), viewer);
    // Closing hides the viewer, so a later ShownViewer call does not pick up this test's window.
    viewer->close();
    QApplication::processEvents();
    SetMessageBoxAnswer(nullptr);
}

TEST(HtmlHelp, TheTopicsPageIsFoundUnderTheHelpFolderWithoutItsWindowName)
{
    TestSupport::TestFolder folder;
    folder.Write("Lumivault/File_Management.htm", "<html><body>Files</body></html>");
    const CString help = Path(folder.Path());
    CString problem;
    // The text from ">" on is a window name and is no part of the path:
    // "File_Management.htm>ContextWindow" leads to the file File_Management.htm on disk.
    EXPECT_EQ(FindHelpPage(help + u"::/Lumivault/File_Management.htm>ContextWindow", problem),
              Path(folder / "Lumivault" / "File_Management.htm"));
    EXPECT_EQ(FindHelpPage(help + u"::/Lumivault/Missing.htm>ContextWindow", problem), CString());
    EXPECT_FALSE(problem.IsEmpty());
    EXPECT_EQ(FindHelpPage(u"::/Lumivault/File_Management.htm", problem), CString()) << "no help folder set";
}

TEST(ShellExecute, AddressesGoToTheDesktopAndMissingFilesAreSaid)
{
    std::vector<std::string> opened;
    SetDesktopOpener([&](const CString& url) {
        opened.push_back(url.ToUtf8());
        return TRUE;
    });
    TestSupport::TestFolder folder;
    const auto photo = folder.Write("photo.jpg", "not really");
    // A null address in the last field has two readings, settled by the answer: with 42 the file's
    // own path is expected as a file address, with an error code nothing may reach the opener. A
    // null verb works as "open" does, while "print" is refused for a web address.
    const struct {
        const char16_t* verb;
        CString file;
        UINT_PTR answer;
        const char* opened;
    } cases[] = {
        {u"open", u"https://example.org/tips", 42, "https://example.org/tips"},
        {nullptr, Path(photo), 42, nullptr},
        {u"open", Path(folder / "gone.jpg"), SE_ERR_FNF, nullptr},
        {u"print", u"https://example.org/", SE_ERR_NOASSOC, nullptr},
        {u"open", u"", SE_ERR_NOASSOC, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.ToUtf8());
        opened.clear();
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(ShellExecute(nullptr, c.verb, c.file, nullptr, nullptr, SW_SHOWDEFAULT)),
                  c.answer);
        const std::string wanted = c.opened != nullptr ? c.opened
                                   : c.answer == 42   ? "file://" + photo.string()
                                                      : "";
        EXPECT_EQ(opened, wanted.empty() ? std::vector<std::string>{} : std::vector<std::string>{wanted});
    }
    SetDesktopOpener(nullptr);
}

TEST(OpenFolderInFileManager, AFolderGoesAsALocalFileAddressNeverAsCommandText)
{
    std::vector<std::string> opened;
    SetDesktopOpener([&](const CString& url) {
        opened.push_back(url.ToUtf8());
        return TRUE;
    });
    TestSupport::TestFolder folder;
    // Names a shell or a scheme parser would take apart stay one folder.
    std::filesystem::create_directories(folder / "a;b $(x) #1");
    std::filesystem::create_directories(folder / "http:x");
    folder.Write("photo.jpg", "x");
    // The addresses are percent-encoded where a character would change their meaning: "a;b $(x)
    // #1" becomes "a;b%20$(x)%20%231", since a bare # would start a fragment and cut the name
    // short. An existing file that is not a folder is refused just like a missing path, and
    // nothing is opened for either.
    const struct {
        CString path;
        BOOL answer;
        std::string opened;
    } cases[] = {
        {Path(folder.Path()), TRUE, "file://" + folder.Path().string()},
        {Path(folder / "a;b $(x) #1"), TRUE, "file://" + folder.Path().string() + "/a;b%20$(x)%20%231"},
        {Path(folder / "http:x"), TRUE, "file://" + folder.Path().string() + "/http:x"},
        {u"/", TRUE, "file:///"},
        {Path(folder / "photo.jpg"), FALSE, ""},
        {Path(folder / "gone"), FALSE, ""},
        {u"", FALSE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.ToUtf8());
        opened.clear();
        EXPECT_EQ(OpenFolderInFileManager(c.path), c.answer);
        EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    }
    SetDesktopOpener(nullptr);
}

TEST(SHGetFileInfo, AFolderHasASmallIconOfSixteenPixelsAndAMissingPathNone)
{
    TestSupport::TestFolder folder;
    SHFILEINFO info;
    if (SHGetFileInfo(Path(folder.Path()), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON | SHGFI_DISPLAYNAME) != 0) {
        IconPixels pixels;
        ASSERT_TRUE(GetIconPixels(info.hIcon, &pixels));
        EXPECT_EQ(pixels.width, 16);
        EXPECT_EQ(pixels.height, 16);
        // The icon handle that SHGetFileInfo fills in belongs to the caller, who has to destroy
        // it.
        DestroyIcon(info.hIcon);
    }
    EXPECT_EQ(CString(info.szDisplayName), CString::FromUtf8(folder.Path().filename().string()));
    EXPECT_EQ(SHGetFileInfo(Path(folder / "gone"), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON), 0u);
    // The same structure is used for both calls, so a null handle here shows that the failing call
    // cleared the field and did not leave the destroyed handle of the folder's icon in it.
    EXPECT_EQ(info.hIcon, nullptr);
}

} // namespace
