/*
 * Runs the upload actions of three services from start to end against scripted HTTP servers, then
 * checks what arrived, what the user was told and which pages were opened. A test adds items to
 * its album, builds a machine whose settings point at its server, wraps the service's action in a
 * subclass that needs no window, and drives it with Run. Hooks set in SetUp stand in for the
 * message box and the desktop's opener; they fill the lists the tests compare at the end and draw
 * replies from the scripted answers. The closing test checks the rule for links alone, from a
 * table.
 */
#include "src/actions/upload/FacebookUploadAction.h"
#include "src/actions/upload/FlickrUploadAction.h"
#include "src/actions/upload/ServiceLink.h"
#include "src/actions/upload/YouTubeUploadAction.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Shell.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/actions/upload/UploadFixture.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestClips.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::RecordedRequest;
using TestSupport::ScriptedHttpServer;

// A service's action as the program runs it, without a progress window, counting the flag
// queries of the preparation; it may stop itself once a number of files went out.
template <class Service>
class QuietUpload : public Service {
public:
    using Service::Service;
    // Puts a QuietThread around ActionPrepareThread in the place of the worker the service would
    // create. The rest of the service's code still runs unless it is overridden below.
    CmdAlbumItemCreateTempItemThread* CreateWorker() override
    {
        return new QuietThread<ActionPrepareThread>(this);
    }
    // The service's result is passed on unchanged, so counting doesn't alter the run. The retry
    // test reads the count to show that a second run doesn't ask again.
    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override
    {
        ++flagQueries;
        return Service::GetItemPrepareFlags(tempItem, flags, asCommitted);
    }
    // The real upload comes first and is counted whether it succeeded or not, so cancelAfter
    // counts attempts rather than arrivals.
    BOOL UploadFile(const CString& filePath, const CString& namePath) override
    {
        const BOOL sent = Service::UploadFile(filePath, namePath);
        // The count is raised before the comparison and so starts at 1, which means a cancelAfter
        // of 0 never matches and the run isn't stopped.
        if (++sentFiles == cancelAfter)
            this->GetWorker()->Cancel(); // the progress window's close box
        // The true result goes back even after a cancel, so the file that triggered the stop is
        // still reported as it went.
        return sent;
    }
    // Atomic, so the counts stay right whichever thread calls the overrides.
    std::atomic<int> flagQueries{0};
    std::atomic<int> sentFiles{0};
    // A plain int, so set it before Run starts the action and leave it alone afterwards.
    int cancelAfter = 0;
};

// An album of the test's own to take items from.
class Album : public ActionsTest {
public:
    Album() { doc.GetUser()->SetCorrectedPhotoWarning(FALSE); }
    // TestBody is pure virtual in googletest. An empty body makes the class an ordinary object
    // that a test can own; googletest doesn't call SetUp or TearDown on such an object, so its
    // constructor and destructor have to do the work.
    void TestBody() override {}
    using ActionsTest::AddItem;
    using ActionsTest::Finish;
};

// Shared setup for the tests of the three services. Each test gets a fresh instance, so the
// recorded links, messages and answers start empty.
class UploadActionTest : public UploadFixture {
protected:
    void SetUp() override
    {
        UploadFixture::SetUp();
        album = std::make_unique<Album>();
        // Records the address and reports success, so the action goes on as if the page had been
        // opened.
        SetDesktopOpener([this](const CString& url) {
            opened.push_back(url);
            return TRUE;
        });
        // The text is recorded before the reply is chosen, so messages keeps the order in which
        // boxes appeared. A Yes/No question takes the next scripted answer, or No once they are
        // used up; a test that scripts none therefore ends after its first run instead of retrying
        // without end.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT type) {
            messages.push_back(text);
            return (type & MB_YESNO) == MB_YESNO ? (answers.empty() ? IDNO : Next()) : IDOK;
        });
    }
    // Undoes SetUp in reverse. The hooks go first because they capture this fixture, and the base
    // class goes last because the album and the actions were made on top of it.
    void TearDown() override
    {
        SetMessageBoxAnswer(nullptr);
        SetDesktopOpener(nullptr);
        // Gives back the references Keep took. This comes before the album is reset, since the
        // actions were built from pointers to its items.
        for (Cmd* action : held)
            action->Release();
        album.reset();
        UploadFixture::TearDown();
    }
    // Needs at least one answer left, which the message box hook checks before calling. With
    // {IDYES, IDNO} the first question starts a retry and the second ends the action.
    int Next()
    {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // Keeps the order of the list. Tests rely on it when they match the request at index i with
    // the item at index i.
    CTypedPtrArray<CPtrArray, AlbumItem*> Items(const std::vector<AlbumItem*>& list)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : list)
            items.Add(item);
        return items;
    }
    // Holds one more reference on the action until TearDown, so a test can still read its counters
    // and results after Run has returned. Returning the same pointer lets the call wrap the new
    // expression.
    template <class Action>
    Action* Keep(Action* action)
    {
        action->AddRef();
        held.push_back(action);
        return action;
    }
    // As the execution queue runs an action: Do at once, then the poll ticks until it ends.
    void Run(Action* action)
    {
        action->Do();
        Album::Finish(action);
    }
    // The picture a request carried as its last part, written out and measured.
    CSize SentPictureSize(const RecordedRequest& request, std::string* bytes = nullptr)
    {
        // Relies on the picture being the last part of the request, and on the request having at
        // least one part, since back() on an empty vector is undefined.
        const std::string content = Parts(request).back().content;
        if (bytes)
            *bytes = content;
        // The running number gives each picture its own file, so a later one doesn't overwrite an
        // earlier one.
        const CString path = File("sent-" + std::to_string(sentNumber++), content);
        ImageFileInfo info;
        // A picture that can't be measured comes back as 0 x 0. No test expects that size, so an
        // unreadable upload fails the size check.
        return GetImageFileInfo(path, info) ? CSize(info.width, info.height) : CSize(0, 0);
    }
    // A JPEG stream starts with the bytes FF D8. The length test also asks for something after
    // that marker.
    static bool IsJpeg(const std::string& bytes) { return bytes.size() > 2 && bytes.compare(0, 2, "\xFF\xD8") == 0; }
    // Picks the requests whose body contains the marker, in the order they are listed. This
    // separates photo uploads from album lookups when one server receives both.
    static std::vector<RecordedRequest> Uploads(const ScriptedHttpServer& server, const std::string& marker)
    {
        std::vector<RecordedRequest> uploads;
        for (const RecordedRequest& request : server.Requests())
            if (request.body.find(marker) != std::string::npos)
                uploads.push_back(request);
        return uploads;
    }
    // Binary mode keeps the bytes as they are on disk, which the comparisons need. A file that
    // can't be opened reads as an empty string.
    std::string ReadFile(const CString& path)
    {
        std::ifstream in(path.ToUtf8(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The link is inserted without escaping, so pass one that has no ampersand or angle bracket.
    // The same reply serves for uploads and for the album lookup.
    std::string FacebookAlbumReply(const std::string& link)
    {
        return "<album><aid>7</aid><name>Trip</name><link>" + link + "</link></album>";
    }

    std::unique_ptr<Album> album;
    // Actions holding a reference from Keep, released in TearDown.
    std::vector<Cmd*> held;
    std::vector<CString> opened;
    std::vector<CString> messages;
    // Replies to Yes/No questions, used from the front. Fill it before Run.
    std::vector<int> answers;
    int sentNumber = 0;
};

// Photos reach the photo service fitted into 604 pixels with their aspect ratio, smaller ones keep
// their size but are decoded and saved again, every one arrives as a JPEG, and the album's page
// opens once the run is over.
TEST_F(UploadActionTest, FacebookPhotosArriveAsJpegsFittedTo604Pixels)
{
    // This server lends its address alone: it becomes the login host, which the album's link must
    // be on to be opened. The service's calls go to the second server, whose single reply has to
    // serve five uploads and one lookup.
    ScriptedHttpServer server({{200, ""}});
    const std::string link = "https://" + server.Server() + "/album.php?aid=7";
    ScriptedHttpServer replies({{200, FacebookAlbumReply(link)}});
    const auto machine = MachineFor(replies, "\"Facebook Login Server\"=sz:\"" + server.Server() + "\"\n");
    // For 3000 x 2000 the width is the limit: 2000 * 604 / 3000 = 402.7, rounded to 403. Turned by
    // 90 degrees the picture counts as 2000 x 3000, so the height becomes 604 and the width 403. A
    // width of exactly 604 already fits and stays. The turn comes last with a default of 0, so the
    // other rows can leave it out.
    const struct {
        const char* name;
        std::string bytes;
        CSize sent;
        int turn = 0;
    } cases[] = {
        {"wide.jpg", ItemFixtures::Jpeg(3000, 2000, 1, ""), CSize(604, 403)},
        {"exact.jpg", ItemFixtures::Jpeg(604, 400, 1, ""), CSize(604, 400)},
        {"small.jpg", ItemFixtures::Jpeg(500, 300, 1, ""), CSize(500, 300)},
        {"drawing.png", ItemFixtures::Png(120, 90), CSize(120, 90)},
        // Fitted as the album shows it, upright, not squeezed into the stored picture's shape.
        {"turned.jpg", ItemFixtures::Jpeg(3000, 2000, 1, ""), CSize(403, 604), 90},
    };
    std::vector<AlbumItem*> items;
    for (const auto& each : cases) {
        items.push_back(album->AddItem(each.name, each.bytes));
        // The turn is made on the album's item after its file was added. The later check that the
        // file still has its first bytes covers this item too.
        if (each.turn != 0)
            items.back()->Rotate(each.turn);
    }
    auto* action = Keep(new QuietUpload<FacebookUploadAction>(Items(items), *machine, u"key", u"secret",
                                                              FacebookAlbumChoice{TRUE, u"7"}));
    Run(action);

    const std::vector<RecordedRequest> uploads = Uploads(replies, "facebook.photos.upload");
    // Stops the test on a wrong count, because the loop below uses the upload's index to reach
    // into cases and items.
    ASSERT_EQ(uploads.size(), std::size(cases));
    for (size_t i = 0; i < uploads.size(); ++i) {
        std::string bytes;
        EXPECT_EQ(SentPictureSize(uploads[i], &bytes), cases[i].sent) << cases[i].name;
        EXPECT_TRUE(IsJpeg(bytes)) << cases[i].name;
        // Two of the JPEGs keep their size, so differing bytes are what shows that they were
        // decoded and saved again.
        EXPECT_NE(bytes, cases[i].bytes) << cases[i].name << " was sent without being saved again";
        // The album keeps its own file as it was.
        EXPECT_EQ(ReadFile(items[i]->GetStatus()->GetFileName()), cases[i].bytes) << cases[i].name;
    }
    // One lookup serves all five photos.
    EXPECT_EQ(Uploads(replies, "facebook.photos.getAlbums").size(), 1u);
    EXPECT_EQ(action->GetAlbumLink(), CString::FromUtf8(link));
    EXPECT_EQ(opened, std::vector<CString>({CString::FromUtf8(link)}));
    EXPECT_TRUE(messages.empty());
}

// A photo whose file was cut short after it was added is never sent as a whole one: only the
// other photo arrives, and the cut file stays as it was.
TEST_F(UploadActionTest, APhotoCutShortIsNotSent)
{
    ScriptedHttpServer server({{200, ""}});
    const std::string link = "https://" + server.Server() + "/album.php?aid=7";
    ScriptedHttpServer replies({{200, FacebookAlbumReply(link)}});
    const auto machine = MachineFor(replies, "\"Facebook Login Server\"=sz:\"" + server.Server() + "\"\n");
    const std::string whole = ItemFixtures::Jpeg(800, 600, 1, "");
    AlbumItem* cut = album->AddItem("cut.jpg", whole);
    AlbumItem* kept = album->AddItem("kept.jpg", ItemFixtures::Jpeg(500, 300, 1, ""));
    const std::string path = cut->GetStatus()->GetFileName().ToUtf8();
    // The file is halved after the album took it in, so the item was added from a whole 800 x 600
    // picture and the damage first shows when the upload is prepared.
    std::filesystem::resize_file(path, whole.size() / 2);
    // Read after the cut, so the last check compares against the damaged file and would notice a
    // repair as well as a loss.
    const std::string cutBytes = ReadFile(cut->GetStatus()->GetFileName());
    auto* action = Keep(new QuietUpload<FacebookUploadAction>(Items({cut, kept}), *machine, u"key", u"secret",
                                                              FacebookAlbumChoice{TRUE, u"7"}));
    Run(action);
    const std::vector<RecordedRequest> uploads = Uploads(replies, "facebook.photos.upload");
    ASSERT_EQ(uploads.size(), 1u);
    // The size tells which photo arrived: the cut one would have been fitted to 604 x 453.
    EXPECT_EQ(SentPictureSize(uploads[0]), CSize(500, 300));
    EXPECT_EQ(ReadFile(cut->GetStatus()->GetFileName()), cutBytes);
}

// With the original dimensions kept nothing is shrunk, though other formats still become JPEG;
// "Large" sends pictures that fit 1200 x 1200.
TEST_F(UploadActionTest, FlickrShrinksToTheChosenSizeUnlessTheOriginalDimensionsAreKept)
{
    const std::string wideJpeg = ItemFixtures::Jpeg(1600, 1000, 1, "");
    const std::string widePng = ItemFixtures::Png(1300, 900);
    // Against a limit of 1200 the JPEG becomes 1200 x 750, as 1000 * 1200 / 1600 = 750, and the
    // PNG 1200 x 831, as 900 * 1200 / 1300 = 830.8. Both rows pass the same limit, so the first
    // shows that it is ignored when the dimensions are kept.
    const struct {
        BOOL keepOriginal;
        int size;
        CSize jpegSent;
        CSize pngSent;
        bool jpegUntouched;
    } cases[] = {
        {TRUE, 1200, CSize(1600, 1000), CSize(1300, 900), true},
        {FALSE, 1200, CSize(1200, 750), CSize(1200, 831), false},
    };
    for (const auto& each : cases) {
        // A new server for each row, so its request list holds the two uploads of that row and
        // nothing earlier.
        ScriptedHttpServer server({{200, "<photoid>11</photoid>"}});
        const auto machine = MachineFor(server);
        // The flag becomes part of the name, giving wide1 and wide0, so the second round doesn't
        // add a name the album already has.
        AlbumItem* jpeg = album->AddItem("wide" + std::to_string(each.keepOriginal) + ".jpg", wideJpeg);
        AlbumItem* png = album->AddItem("wide" + std::to_string(each.keepOriginal) + ".png", widePng);
        auto* action =
            Keep(new QuietUpload<FlickrUploadAction>(Items({jpeg, png}), *machine, u"token", each.keepOriginal, each.size));
        Run(action);
        const std::vector<RecordedRequest> uploads = server.Requests();
        ASSERT_EQ(uploads.size(), 2u);
        std::string bytes;
        EXPECT_EQ(SentPictureSize(uploads[0], &bytes), each.jpegSent) << each.keepOriginal;
        // Checked in both directions: with dimensions kept the JPEG must go out as its own bytes,
        // and when shrunk it must differ.
        EXPECT_EQ(bytes == wideJpeg, each.jpegUntouched) << each.keepOriginal;
        EXPECT_EQ(SentPictureSize(uploads[1], &bytes), each.pngSent) << each.keepOriginal;
        // The second call has overwritten bytes, so this looks at what was sent for the PNG.
        EXPECT_TRUE(IsJpeg(bytes)) << each.keepOriginal;
    }
}

// A movie goes to the video service as its own file, byte for byte, and the report counts it.
TEST_F(UploadActionTest, AMovieArrivesByteIdenticalAndTheReportCountsIt)
{
    const std::string clipPath = (m_folder / "clip.avi").string();
    ASSERT_TRUE(WriteTestClip(clipPath, TestClipShape{}));
    const std::string clip = ReadFile(CString::FromUtf8(clipPath));
    ScriptedHttpServer server({{201, "<entry/>"}});
    const auto machine = MachineFor(server);
    AlbumItem* movie = album->AddItem("holiday.avi", clip);
    // Ends the test if the album didn't take the clip for a video, since the checks below would
    // then say nothing about movies.
    ASSERT_TRUE(movie->GetStatus()->GetKind() & AlbumItemKind::Video);
    auto* action = Keep(new QuietUpload<YouTubeUploadAction>(Items({movie}), *machine, u"tom", u"token", u"Holiday",
                                                             u"Sea", u"Travel", std::vector<CString>{u"sea"}));
    Run(action);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Parts(server.Requests()[0]).back().content, clip);
    // One message means that the report came and no retry question followed it.
    EXPECT_EQ(messages, std::vector<CString>({u"Successfully uploaded 1 out of 1 movies to your YouTube account."}));
    EXPECT_TRUE(opened.empty());
}

// When two of five uploads fail and the user retries, the second run sends only those two from
// the copies already made, and its messages count two in all; the page then lists every photo.
TEST_F(UploadActionTest, ARetrySendsOnlyTheFailedPhotosWithoutPreparingThemAgain)
{
    const std::string fail = "<rsp stat=\"fail\"/>";
    // Replies are used in order. The first five answer p1 to p5, with p2 and p4 failing; the last
    // two answer the retry, where p2 fails again and p4 gets id 7.
    ScriptedHttpServer server({{200, "<photoid>1</photoid>"}, {200, fail}, {200, "<photoid>3</photoid>"},
                               {200, fail}, {200, "<photoid>5</photoid>"}, {200, fail},
                               {200, "<photoid>7</photoid>"}});
    const std::string launch = "https://" + server.Server() + "/photos/upload/edit/";
    const auto machine = MachineFor(server, "\"Flickr Launch URL\"=sz:\"" + launch + "\"\n");
    std::vector<AlbumItem*> items;
    // Widths run from 41 to 45, so the five pictures differ and lie far below the limit of 800.
    for (int i = 1; i <= 5; ++i)
        items.push_back(album->AddItem("p" + std::to_string(i) + ".png", ItemFixtures::Png(40 + i, 30)));
    auto* action = Keep(new QuietUpload<FlickrUploadAction>(Items(items), *machine, u"token", FALSE, 800));
    // Yes starts the second run; No ends the action while p2 is still unsent.
    answers = {IDYES, IDNO};
    Run(action);

    const std::vector<RecordedRequest> sent = server.Requests();
    ASSERT_EQ(sent.size(), 7u);
    // Indexes 5 and 6 are the first requests after the opening five. The names end in .jpg
    // although the items are PNGs, because the converted copies are sent.
    for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{{5, "p2.jpg"}, {6, "p4.jpg"}})
        EXPECT_NE(sent[index].body.find("filename=\"" + name + "\""), std::string::npos) << index;
    // Five and not seven: the retry didn't ask for the flags of p2 and p4 again.
    EXPECT_EQ(action->flagQueries, 5);
    EXPECT_EQ(messages, std::vector<CString>({u"2 out of 5 uploads to your Flickr account failed. Retry?",
                                              u"1 out of 2 uploads to your Flickr account failed. Retry?"}));
    // The page opens after each run, and the ids add up across runs, so the second address repeats
    // 1, 3 and 5 before the new 7.
    EXPECT_EQ(opened, std::vector<CString>({CString::FromUtf8(launch + "?ids=1,3,5"),
                                            CString::FromUtf8(launch + "?ids=1,3,5,7")}));
}

// The album's link is looked up after the first photo that arrived and kept for the retry.
TEST_F(UploadActionTest, TheFacebookAlbumLinkIsLookedUpOnceOverTwoRuns)
{
    ScriptedHttpServer replies({{200, ""}});
    const std::string link = "https://" + replies.Server() + "/album.php?aid=7";
    // In order, the replies answer the upload of a, the album lookup, the failing upload of b and
    // its retry. A second lookup would show up in the count below.
    ScriptedHttpServer server({{200, FacebookAlbumReply(link)}, {200, FacebookAlbumReply(link)}, {200, "<none/>"},
                               {200, FacebookAlbumReply(link)}});
    const auto machine = MachineFor(server, "\"Facebook Login Server\"=sz:\"" + replies.Server() + "\"\n");
    AlbumItem* a = album->AddItem("a.jpg", ItemFixtures::Jpeg(32, 32, 1, ""));
    AlbumItem* b = album->AddItem("b.jpg", ItemFixtures::Jpeg(32, 32, 1, ""));
    auto* action = Keep(new QuietUpload<FacebookUploadAction>(Items({a, b}), *machine, u"key", u"secret",
                                                              FacebookAlbumChoice{}));
    // One answer is enough, as the second run has no failure left to ask about.
    answers = {IDYES};
    Run(action);
    EXPECT_EQ(Uploads(server, "facebook.photos.upload").size(), 3u);
    EXPECT_EQ(Uploads(server, "facebook.photos.getAlbums").size(), 1u);
    EXPECT_EQ(messages, std::vector<CString>({u"1 out of 2 uploads to your Facebook account failed. Retry?"}));
    // One opening for each run, the second from the link that was kept.
    EXPECT_EQ(opened.size(), 2u);
}

// A link that is not https on the service's own host never reaches the desktop's browser, and a
// run where nothing arrived opens nothing before its retry question.
TEST_F(UploadActionTest, OnlyHttpsLinksOnTheServicesHostAreOpened)
{
    // HOST stands for the configured host and is filled in below. The rows fail in turn by scheme,
    // by host, by plain http on the right host, and by the right host appearing merely as the user
    // name before the @.
    const std::vector<std::string> links = {"file:///etc/passwd", "https://elsewhere.example/album.php",
                                            "http://HOST/album.php", "https://HOST@elsewhere.example/album.php"};
    int number = 0;
    for (const std::string& each : links) {
        ScriptedHttpServer lookup({{200, ""}});
        std::string link = each;
        if (const size_t host = link.find("HOST"); host != std::string::npos)
            link.replace(host, 4, lookup.Server());
        ScriptedHttpServer server({{200, FacebookAlbumReply(link)}});
        const auto machine = MachineFor(server, "\"Facebook Login Server\"=sz:\"" + lookup.Server() + "\"\n");
        AlbumItem* photo = album->AddItem("p" + std::to_string(number++) + ".jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
        auto* action = Keep(new QuietUpload<FacebookUploadAction>(Items({photo}), *machine, u"key", u"secret",
                                                                  FacebookAlbumChoice{}));
        Run(action);
        // The photo did arrive, so it is the link that kept the page from opening.
        EXPECT_EQ(action->GetUploadedCount(), 1) << each;
        EXPECT_TRUE(opened.empty()) << each;
    }
    ScriptedHttpServer server({{200, "<photoid>4</photoid>"}});
    // Here the address comes from the settings instead of a reply, and plain http is refused there
    // too, even on the service's own host.
    const auto machine = MachineFor(server, "\"Flickr Launch URL\"=sz:\"http://" + server.Server() + "/photos\"\n");
    AlbumItem* photo = album->AddItem("flickr.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    Run(Keep(new QuietUpload<FlickrUploadAction>(Items({photo}), *machine, u"token", TRUE, 800)));
    EXPECT_TRUE(opened.empty());

    // A reply without an album counts as a failed upload. Nothing arrived, so no page opens, and
    // with no answer scripted the question gets No.
    ScriptedHttpServer failing({{200, "<none/>"}});
    const auto failingMachine = MachineFor(failing, "\"Facebook Login Server\"=sz:\"" + failing.Server() + "\"\n");
    AlbumItem* lost = album->AddItem("lost.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    Run(Keep(new QuietUpload<FacebookUploadAction>(Items({lost}), *failingMachine, u"key", u"secret",
                                                   FacebookAlbumChoice{})));
    EXPECT_TRUE(opened.empty());
    // Covers the whole test: the runs before this one showed no message.
    EXPECT_EQ(messages, std::vector<CString>({u"1 out of 1 uploads to your Facebook account failed. Retry?"}));
}

// Every movie failing shows the report with none of them before the retry question; a stop while
// the files go out shows neither.
TEST_F(UploadActionTest, TheVideoReportComesBeforeTheQuestionAndAStopShowsNeither)
{
    const std::string clipPath = (m_folder / "clip.avi").string();
    ASSERT_TRUE(WriteTestClip(clipPath, TestClipShape{}));
    const std::string clip = ReadFile(CString::FromUtf8(clipPath));
    std::vector<AlbumItem*> movies;
    for (int i = 0; i < 3; ++i)
        movies.push_back(album->AddItem("m" + std::to_string(i) + ".avi", clip));
    {
        ScriptedHttpServer server({{400, "no"}});
        const auto machine = MachineFor(server);
        Run(Keep(new QuietUpload<YouTubeUploadAction>(Items(movies), *machine, u"tom", u"token", u"T", u"D", u"C",
                                                      std::vector<CString>{u"a"})));
        // Comparing the whole list also checks the order, report first and question second.
        EXPECT_EQ(messages, std::vector<CString>({u"Successfully uploaded 0 out of 3 movies to your YouTube account.",
                                                  u"3 out of 3 uploads to your YouTube account failed. Retry?"}));
    }
    // Drops the first run's messages, so the final check speaks for the stopped run alone.
    messages.clear();
    ScriptedHttpServer server({{201, "<entry/>"}});
    const auto machine = MachineFor(server);
    auto* stopped = Keep(new QuietUpload<YouTubeUploadAction>(Items(movies), *machine, u"tom", u"token", u"T", u"D",
                                                              u"C", std::vector<CString>{u"a"}));
    // The worker is cancelled as soon as the first movie's upload returns, so the other two aren't
    // requested and the server sees one request.
    stopped->cancelAfter = 1;
    Run(stopped);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(stopped->IsRunning());
}

// Checks which addresses may be opened for a given setting. The setting can be a bare host, a host
// with a port or a full address whose path is ignored, and letter case doesn't matter.
TEST(ServiceLinkTest, AnAddressPassesOnlyOverHttpsToTheConfiguredHost)
{
    // Refused rows differ from a good address in one respect each, such as another port, a longer
    // host that merely begins with the right one, a user name before the host or a space in the
    // path. An empty setting lets nothing through.
    const struct {
        const char* url;
        const char* setting;
        BOOL passes;
    } cases[] = {
        {"https://www.example.com/album.php?aid=1", "www.example.com", TRUE},
        {"HTTPS://WWW.Example.com/a", "https://www.example.com/photos/", TRUE},
        {"https://127.0.0.1:8080/a?x=1", "127.0.0.1:8080", TRUE},
        {"https://127.0.0.1:8081/a", "127.0.0.1:8080", FALSE},
        {"http://www.example.com/a", "www.example.com", FALSE},
        {"file:///etc/passwd", "www.example.com", FALSE},
        {"https://www.example.com.evil.example/a", "www.example.com", FALSE},
        {"https://user@www.example.com/a", "www.example.com", FALSE},
        {"https://www.example.com/a b", "www.example.com", FALSE},
        {"https://www.example.com", "", FALSE},
        {"javascript:alert(1)", "www.example.com", FALSE},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ServiceLink::IsOnHost(CString::FromUtf8(each.url), CString::FromUtf8(each.setting)), each.passes)
            << each.url << " on " << each.setting;
}

} // namespace
