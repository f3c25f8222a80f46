// The slideshow movie upload as the execution queue runs it against a scripted video site: the
// movie written, sent with the account's token; a refused upload logs in again and sends once
// more with the new token; the report of what arrived; the temporary movie gone with the action.
#include "src/slideshow/SlideShowMovieUploadAction.h"

#include "platform/registry/Registry.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/document/CmdStack.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/settings/SettingsFixture.h"
#include "tests/src/slideshow/MovieAlbum.h"
#include "tests/support/ScriptedHttpServer.h"

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

const bool qtHost = TestSupport::UseQtHost();

class QuietUploadAction : public SlideShowMovieUploadAction {
public:
    using SlideShowMovieUploadAction::SlideShowMovieUploadAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return QuietWorker(this); }
};

class SlideShowMovieUploadActionTest : public MovieAlbum {
protected:
    ~SlideShowMovieUploadActionTest() override
    {
        SetMessageBoxAnswer(nullptr);
        Registry::Reload(Registry::DefaultHiveFiles());
    }
    // The installed settings with the video site at the server, laid over them as the machine's
    // own settings are; a login is tried once.
    std::unique_ptr<LocalMachine> MachineFor(const TestSupport::ScriptedHttpServer& server)
    {
        const std::string host = server.Server();
        Registry::HiveFiles files = Registry::DefaultHiveFiles();
        files.machineOverride = folder.Write("override.reg", "LumivaultRegistry 1\n" + MachineKey("Upload") +
                                                                 "\"YouTube Ticket Server\"=sz:\"" + host +
                                                                 "\"\n\"YouTube Upload Server\"=sz:\"" + host +
                                                                 "\"\n\"YouTube Developer Key\"=sz:\"dev-key\"\n"
                                                                 "\"YouTube Client ID\"=sz:\"client-id\"\n"
                                                                 "\"Max YouTube Login Attempts\"=dword:1\n");
        Registry::Reload(files);
        return std::make_unique<LocalMachine>();
    }
    static SlideShowMovieUploadAction::Upload Account()
    {
        return {u"tom", u"pass-word", u"tok-1", u"Holiday", u"Travel", u"Three stills", {u"beach", u"sun"}};
    }
    // The message boxes the output shows, answered with OK.
    std::vector<CString> told;
    void RecordMessages()
    {
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            told.push_back(text);
            return IDOK;
        });
    }
};

// A refused upload is sent once more only after a new login succeeded, with the new token; a
// second refusal is a failure.
TEST_F(SlideShowMovieUploadActionTest, ARefusedUploadLogsInAgainAndSendsOnceMoreWithTheNewToken)
{
    const TestSupport::ScriptedReply refused{403, "no"}, login{200, "SID=a\nAuth=tok-2\n"}, taken{200, "<entry/>"};
    const struct Case {
        const char* name;
        std::vector<TestSupport::ScriptedReply> script;
        size_t requests; // each refused upload is tried twice
        BOOL uploaded;
        const char16_t* report;
    } cases[] = {
        {"taken at once", {taken}, 1, TRUE, u"Successfully uploaded 1 out of 1 movies to your YouTube account."},
        {"taken after a new login", {refused, refused, login, taken}, 4, TRUE,
         u"Successfully uploaded 1 out of 1 movies to your YouTube account."},
        {"refused again", {refused, refused, login, refused}, 5, FALSE, u"Failed to upload slideshow movie"},
        {"login refused", {refused}, 3, FALSE, u"Failed to upload slideshow movie"},
    };
    SlideShowItem* show = AddShow({AddStill("red.bmp", 64, 48, 0xFF0000), AddStill("blue.bmp", 64, 48, 0x0000FF)});
    for (const Case& c : cases) {
        TestSupport::ScriptedHttpServer server(c.script);
        const std::unique_ptr<LocalMachine> machine = MachineFor(server);
        // Reserved by the command as an empty file.
        const CString movie = CString::FromUtf8(folder.Write("My Slideshow.wmv", "").string());
        told.clear();
        RecordMessages();
        Kernel::CPtr<QuietUploadAction> action = new QuietUploadAction(
            *machine, Account(), show, MembersOf(show), movie, BurnSlideShowUI::ExportWmv, CSize(160, 120), 4);
        RunAction(action.GetPtr());
        EXPECT_TRUE(action->GetExportSucceeded()) << c.name;
        EXPECT_EQ(action->GetUploadSucceeded(), c.uploaded) << c.name;
        // The action stays on the undo stack, its movie does not.
        EXPECT_FALSE(fs::exists(folder / "My Slideshow.wmv")) << c.name << ": the temporary movie goes when the run ends";
        EXPECT_EQ(told, std::vector<CString>{CString(c.report)}) << c.name;
        const std::vector<TestSupport::RecordedRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), c.requests) << c.name;
        EXPECT_NE(requests[0].headers.find("tok-1"), std::string::npos) << c.name << ": the login's token first";
        EXPECT_GT(requests[0].body.size(), 1000u) << c.name << ": the movie itself";
        if (c.requests >= 4) {
            EXPECT_NE(requests[2].body.find("pass-word"), std::string::npos) << c.name << ": the new login";
            EXPECT_NE(requests[3].headers.find("tok-2"), std::string::npos) << c.name << ": then the new token";
        }
        for (const TestSupport::RecordedRequest& request : requests)
            EXPECT_EQ(request.line.find("pass-word"), std::string::npos) << c.name << ": never in an address";
        // Undo and Redo of the step neither write nor send the movie again, nor tell anything.
        ASSERT_EQ(UndoCommand(*doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE)), 0u) << c.name;
        Settle(action.GetPtr());
        ASSERT_EQ(RedoCommand(*doc.GetUndoStack(TRUE), *doc.GetUndoStack(FALSE)), 0u) << c.name;
        Settle(action.GetPtr());
        EXPECT_EQ(server.Requests().size(), c.requests) << c.name;
        EXPECT_EQ(told.size(), 1u) << c.name;
        EXPECT_FALSE(fs::exists(folder / "My Slideshow.wmv")) << c.name;
    }
}

// A movie that cannot be written is not sent: the upload's failure is told, and only it.
TEST_F(SlideShowMovieUploadActionTest, AMovieThatCannotBeWrittenIsNotSent)
{
    SlideShowItem* show = AddShow({AddStill("red.bmp", 64, 48, 0xFF0000)});
    TestSupport::ScriptedHttpServer server({{200, "<entry/>"}});
    const std::unique_ptr<LocalMachine> machine = MachineFor(server);
    fs::create_directories(folder / "taken.wmv" / "inside");
    RecordMessages();
    Kernel::CPtr<QuietUploadAction> action = new QuietUploadAction(
        *machine, Account(), show, MembersOf(show), PathOf("taken.wmv"), BurnSlideShowUI::ExportWmv, CSize(160, 120), 4);
    RunAction(action.GetPtr());
    EXPECT_FALSE(action->GetExportSucceeded());
    EXPECT_FALSE(action->GetUploadSucceeded());
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_EQ(told.size(), 2u) << "the export's own error, then the upload's";
    EXPECT_EQ(told[1], CString(u"Failed to upload slideshow movie"));
}

} // namespace
