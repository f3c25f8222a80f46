// The uploads as the user starts them: the photo's pop-up menu, Create & Share, an upload row,
// and the dialog that asks what the service needs before the login.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TestClips.h"

namespace Desktop {
namespace {

// The photo menu's "Create & Share" row and its upload rows, separators not counted.
constexpr int kCreateShareRow = 2;
constexpr int kFacebookRow = 18;
constexpr int kFlickrRow = 19;
constexpr int kYouTubeRow = 20;

// The services' settings pointing at a scripted server of the test's own, and a desktop whose
// browser only writes down the addresses it is given: the program runs with both while it lives.
class UploadDesktop {
public:
    using Settings = std::vector<std::pair<std::string, std::string>>;
    // The settings of the service's test keys and addresses below "Upload", and more lines of the
    // machine's settings.
    explicit UploadDesktop(const Settings& settings, const std::string& moreMachine = "")
    {
        const std::filesystem::path shared = std::filesystem::path(ProgramPath()).parent_path() / ".." / "share" / "lumivault";
        std::ifstream installed(shared / "machine.reg");
        // The data the settings name relative to their folder (the movie templates among them)
        // stays reachable from the test's own settings.
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(shared))
            if (entry.path().filename() != "machine.reg")
                std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()),
                                                          m_folder / entry.path().filename());
        const std::string machine((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
        std::string upload = "[Software\\Orvel\\Lumivault\\6.0\\Upload]\n";
        for (const auto& [name, value] : settings)
            upload += "\"" + name + "\"=sz:\"" + value + "\"\n";
        const auto hive = m_folder.Write("machine.reg", machine + upload + moreMachine);
        const auto opener = m_folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" +
                                                               (m_folder / "opened.txt").string() + "\"\n");
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("LUMIVAULT_MACHINE_HIVE", hive.c_str(), 1);
        setenv("PATH", ((m_folder / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    ~UploadDesktop() { Restore(); }
    // The program has read its environment: the test's own goes back as it was.
    void Restore()
    {
        unsetenv("LUMIVAULT_MACHINE_HIVE");
        setenv("PATH", m_oldPath.c_str(), 1);
    }
    // The addresses the desktop was asked to open, waited for until one holds `part`.
    const TestSupport::TestFolder& Folder() const { return m_folder; }
    std::vector<std::string> Opened(const std::string& part, Milliseconds timeout = 20000ms) const
    {
        std::vector<std::string> lines;
        for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;) {
            lines.clear();
            std::ifstream in(m_folder / "opened.txt");
            bool found = false;
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
                found = found || line.find(part) != std::string::npos;
            }
            if (found)
                break;
            std::this_thread::sleep_for(200ms);
        }
        return lines;
    }

private:
    TestSupport::TestFolder m_folder;
    std::string m_oldPath;
};

// Right-clicks the first photo of the Album view and chooses a row of Create & Share.
::testing::AssertionResult ChooseCreateShareRow(AlbumProgram& album, int row)
{
    return album.ChooseFromPhotoMenu(kCreateShareRow, row, "upload-create-share")
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "Create & Share has no row " << row;
}

TEST(UploadDialogs, UploadToFlickrAsksThePhotoSizeAndCancelClosesIt)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    ASSERT_TRUE(ChooseCreateShareRow(album, kFlickrRow)) << album.Diagnostics();
    const std::optional<WindowInfo> size = album.Program().WaitForWindow(TitleIs("Flickr Upload"), 8000ms);
    ASSERT_TRUE(size) << "no size dialog\n" << album.Diagnostics();
    std::this_thread::sleep_for(300ms);
    SaveShot("upload-flickr-size", size->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(size->id));
}

// The whole Flickr path: the size, the login page handed to the desktop's browser, Continue once the
// user granted access there, the photo sent from the worker, and the page of the sent photo. The
// server drops the first two connections unanswered: with one login attempt, the login still goes
// through because the call is made again.
TEST(UploadDialogs, UploadToFlickrLogsInOnThePageSendsThePhotoAndOpensItsPage)
{
    TestSupport::ScriptedHttpServer server(
        {{0, ""}, {0, ""}, {200, "<frob>f-1</frob><token>t-1</token><photoid>5</photoid>"}});
    const std::string host = server.Server();
    UploadDesktop desktop({{"Flickr Server", host},
                           {"Flickr Application Key", "00112233445566778899aabbccddeeff"},
                           {"Flickr Application Secret", "a1b2c3d4e5f60718"},
                           {"Flickr Login URL", "https://" + host + "/services/auth/"},
                           {"Flickr Launch URL", "https://" + host + "/photos/upload/edit/"}},
                          "[Software\\Orvel\\Lumivault\\6.0\\Upload]\n\"Flickr Max Login Tries\"=dword:1\n");
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(ChooseCreateShareRow(album, kFlickrRow)) << album.Diagnostics();
    const std::optional<WindowInfo> size = album.Program().WaitForWindow(TitleIs("Flickr Upload"), 8000ms);
    ASSERT_TRUE(size) << "no size dialog\n" << album.Diagnostics();
    PressKeys({"Return"});
    const std::optional<WindowInfo> login = album.Program().WaitForWindow(TitleIs("Flickr Login"), 8000ms);
    ASSERT_TRUE(login) << "no login dialog\n" << album.Diagnostics();
    const std::vector<std::string> page = desktop.Opened("/services/auth/");
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].rfind("https://" + server.Server() + "/services/auth/?api_key=", 0), 0u) << page[0];
    EXPECT_NE(page[0].find("frob=f-1"), std::string::npos) << page[0];
    std::this_thread::sleep_for(300ms);
    SaveShot("upload-flickr-login", login->Frame());
    PressKeys({"Return"}); // Continue, the default button
    EXPECT_TRUE(WaitForWindowGone(login->id, 8000ms));
    const std::vector<std::string> opened = desktop.Opened("ids=");
    ASSERT_EQ(opened.size(), 2u) << album.Diagnostics();
    EXPECT_EQ(opened[1], "https://" + server.Server() + "/photos/upload/edit/?ids=5");
    const std::vector<TestSupport::RecordedRequest> requests = server.Requests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[1].line, requests[0].line);
    EXPECT_EQ(requests[2].line, requests[0].line);
    int uploads = 0;
    for (const TestSupport::RecordedRequest& request : requests)
        uploads += request.line.find("/services/upload/") != std::string::npos ? 1 : 0;
    EXPECT_EQ(uploads, 1);
}

// The Flickr service of a scripted server, its login page handed to the desktop's browser, and a
// help folder holding the service's page.
struct FlickrDesktop {
    explicit FlickrDesktop(std::vector<TestSupport::ScriptedReply> script)
        : server(std::move(script)), desktop(Settings(server.Server()), HelpFolder(help))
    {
    }
    static UploadDesktop::Settings Settings(const std::string& host)
    {
        return {{"Flickr Server", host},
                {"Flickr Application Key", "00112233445566778899aabbccddeeff"},
                {"Flickr Application Secret", "a1b2c3d4e5f60718"},
                {"Flickr Login URL", "https://" + host + "/services/auth/"},
                {"Flickr Launch URL", "https://" + host + "/photos/upload/edit/"}};
    }
    static std::string HelpFolder(const TestSupport::TestFolder& folder)
    {
        folder.Write("Lumivault/flickr.htm", "<html><body>Uploading to Flickr</body></html>");
        return "[Software\\Orvel\\Lumivault\\6.0\\Directories]\n\"Help File\"=sz:\"" + folder.Path().string() + "\"\n";
    }
    // The photo's menu, Flickr, the size taken as it is, and the login dialog once its page opened.
    std::optional<WindowInfo> OpenLogin(AlbumProgram& album)
    {
        if (!ChooseCreateShareRow(album, kFlickrRow))
            return std::nullopt;
        const std::optional<WindowInfo> size = album.Program().WaitForWindow(TitleIs("Flickr Upload"), 8000ms);
        if (!size)
            return std::nullopt;
        PressKeys({"Return"});
        const std::optional<WindowInfo> login = album.Program().WaitForWindow(TitleIs("Flickr Login"), 8000ms);
        if (login && desktop.Opened("/services/auth/").empty())
            return std::nullopt;
        if (login)
            WaitUntilSettled(login->id);
        return login;
    }
    TestSupport::TestFolder help;
    TestSupport::ScriptedHttpServer server;
    UploadDesktop desktop;
};

// In the Flickr login, Help opens the service's page of the help; Cancel asks whether the upload
// is to be given up: No keeps the login, Yes closes it and nothing is sent.
TEST(UploadDialogs, TheFlickrLoginShowsItsHelpAndAsksBeforeGivingTheUploadUp)
{
    FlickrDesktop flickr({{200, "<frob>f-1</frob><token>t-1</token><photoid>5</photoid>"}});
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    flickr.desktop.Restore();
    const std::optional<WindowInfo> login = flickr.OpenLogin(album);
    ASSERT_TRUE(login) << "no login dialog\n" << album.Diagnostics();
    PressKeys({"alt+h"});
    const std::vector<std::string> help = flickr.desktop.Opened("flickr.htm");
    ASSERT_FALSE(help.empty());
    EXPECT_NE(help.back().find("/Lumivault/flickr.htm"), std::string::npos) << help.back();
    const auto question = [&] {
        return album.Program().WaitForWindow(AllOf({TitleIs("Flickr Login"), IsNoneOf({login->id})}), 8000ms);
    };
    ASSERT_TRUE(Activate(*login));
    PressKeys({"Escape"});
    std::optional<WindowInfo> ask = question();
    ASSERT_TRUE(ask) << "Cancel asked nothing\n" << album.Diagnostics();
    WaitUntilSettled(ask->id);
    SaveShot("upload-cancel-question", ask->Frame());
    PressKeys({"alt+n"});
    ASSERT_TRUE(WaitForWindowGone(ask->id));
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(ReadWindow(login->id)) << "No keeps the login";
    ASSERT_TRUE(Activate(*login));
    PressKeys({"Escape"});
    ask = question();
    ASSERT_TRUE(ask) << "the second Cancel asked nothing\n" << album.Diagnostics();
    WaitUntilSettled(ask->id);
    PressKeys({"alt+y"});
    EXPECT_TRUE(WaitForWindowGone(ask->id));
    EXPECT_TRUE(WaitForWindowGone(login->id, 8000ms)) << "Yes gives the upload up";
    for (const TestSupport::RecordedRequest& request : flickr.server.Requests())
        EXPECT_EQ(request.line.find("/services/upload/"), std::string::npos) << request.line;
}

// An upload the service refused is asked about; Yes sends it again and the page of the photo opens.
TEST(UploadDialogs, AFailedFlickrUploadIsRetriedAfterTheQuestion)
{
    const std::string login = "<frob>f-1</frob><token>t-1</token>";
    FlickrDesktop flickr({{200, login}, {200, login}, {200, "<rsp stat=\"fail\"/>"}, {200, "<photoid>5</photoid>"}});
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    flickr.desktop.Restore();
    const std::optional<WindowInfo> dialog = flickr.OpenLogin(album);
    ASSERT_TRUE(dialog) << "no login dialog\n" << album.Diagnostics();
    PressKeys({"Return"}); // Continue
    EXPECT_TRUE(WaitForWindowGone(dialog->id, 8000ms));
    const std::optional<WindowInfo> retry = album.Program().WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(retry) << "no retry question\n" << album.Diagnostics();
    WaitUntilSettled(retry->id);
    SaveShot("upload-retry-question", retry->Frame());
    PressKeys({"Return"}); // Yes, the default button
    EXPECT_TRUE(WaitForWindowGone(retry->id, 8000ms));
    const std::vector<std::string> opened = flickr.desktop.Opened("ids=");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://" + flickr.server.Server() + "/photos/upload/edit/?ids=5") << album.Diagnostics();
    int uploads = 0;
    for (const TestSupport::RecordedRequest& request : flickr.server.Requests())
        uploads += request.line.find("/services/upload/") != std::string::npos ? 1 : 0;
    EXPECT_EQ(uploads, 2);
}

// The whole Facebook path: the login page handed to the desktop's browser, Continue, the
// destination album, the photo sent, and the album's page.
TEST(UploadDialogs, UploadToFacebookLogsInAsksTheAlbumSendsThePhotoAndOpensTheAlbum)
{
    TestSupport::ScriptedHttpServer lookup({{200, ""}});
    const std::string link = "https://" + lookup.Server() + "/album.php?aid=7";
    TestSupport::ScriptedHttpServer server(
        {{200, "<auth_createToken_response>tok-9</auth_createToken_response><session_key>key-1</session_key>"
               "<uid>77</uid><secret>s-2</secret><album><aid>7</aid><name>Trip</name><link>" +
                   link + "</link></album>"}});
    UploadDesktop desktop({{"Facebook Server", server.Server()},
                           {"Facebook Login Server", lookup.Server()},
                           {"Facebook Application Key", "0123456789abcdef0123456789abcdef"},
                           {"Facebook Application Secret", "fedcba9876543210fedcba9876543210"}});
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(ChooseCreateShareRow(album, kFacebookRow)) << album.Diagnostics();
    const std::optional<WindowInfo> login = album.Program().WaitForWindow(TitleIs("Facebook Login"), 8000ms);
    ASSERT_TRUE(login) << "no login dialog\n" << album.Diagnostics();
    const std::vector<std::string> page = desktop.Opened("/login.php");
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0], "https://" + lookup.Server() + "/login.php?api_key=0123456789abcdef0123456789abcdef&v=1.0"
                                                      "&auth_token=tok-9");
    std::this_thread::sleep_for(300ms);
    SaveShot("upload-facebook-login", login->Frame());
    PressKeys({"Return"}); // Continue
    const std::optional<WindowInfo> destination =
        album.Program().WaitForWindow(TitleIs("Destination Album"), 8000ms);
    ASSERT_TRUE(destination) << "no album dialog\n" << album.Diagnostics();
    std::this_thread::sleep_for(300ms);
    SaveShot("upload-facebook-album", destination->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(destination->id, 8000ms));
    EXPECT_TRUE(WaitForWindowGone(login->id, 8000ms));
    const std::vector<std::string> opened = desktop.Opened("aid=");
    ASSERT_EQ(opened.size(), 2u) << album.Diagnostics();
    EXPECT_EQ(opened[1], link);
}

// An album of one movie, a clip the test writes.
PhotoAlbum MakeMovieAlbum(const TestSupport::TestFolder& folder)
{
    const std::filesystem::path movies = folder / "Movies";
    std::filesystem::create_directories(movies);
    if (!WriteTestClip((movies / "beach.mp4").string(), {.width = 160, .height = 120, .frames = 20}))
        return {};
    return MakeAlbumOf(folder, movies, 1);
}

// The whole YouTube path: the movie's details, the account form, Continue, the movie sent as its
// own file, and the report of what arrived.
TEST(UploadDialogs, UploadToYouTubeLogsInWithTheFormSendsTheMovieAndReportsIt)
{
    TestSupport::ScriptedHttpServer server({{200, "SID=a\nAuth=tok-1\n"}});
    const std::string host = server.Server();
    UploadDesktop desktop({{"YouTube Ticket Server", host},
                           {"YouTube Upload Server", host},
                           {"YouTube Developer Key", "dev-key"},
                           {"YouTube Client ID", "client-id"}});
    AlbumProgram album(MakeMovieAlbum);
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(ChooseCreateShareRow(album, kYouTubeRow)) << album.Diagnostics();
    const std::optional<WindowInfo> details = album.Program().WaitForWindow(TitleIs("YouTube Details"), 8000ms);
    ASSERT_TRUE(details) << "no details dialog\n" << album.Diagnostics();
    PressKeys({"Return"});
    const std::optional<WindowInfo> login = album.Program().WaitForWindow(TitleIs("YouTube Login"), 8000ms);
    ASSERT_TRUE(login) << "no login dialog\n" << album.Diagnostics();
    TypeText("tom@example.org");
    PressKeys({"Tab"});
    TypeText("pass-word");
    std::this_thread::sleep_for(300ms);
    SaveShot("upload-youtube-login", login->Frame());
    PressKeys({"Return"}); // Continue
    EXPECT_TRUE(WaitForWindowGone(login->id, 8000ms));
    const std::optional<WindowInfo> report = album.Program().WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(report) << "no report\n" << album.Diagnostics();
    SaveShot("upload-youtube-report", report->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(report->id, 8000ms));
    std::ifstream clip(album.Folder() / "Movies" / "beach.mp4", std::ios::binary);
    const std::string movie((std::istreambuf_iterator<char>(clip)), std::istreambuf_iterator<char>());
    const std::vector<TestSupport::RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].body.find("tom%40example.org"), std::string::npos) << "the typed name logs in";
    ASSERT_FALSE(movie.empty());
    EXPECT_NE(requests[1].body.find(movie), std::string::npos) << "the movie arrives byte for byte";
}

// The photo album with the album sample's slideshow item "Holiday Show" over its photos; the item
// is dated when it was made, so it comes last in the date order.
PhotoAlbum MakeShowAlbum(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album = MakePhotoAlbum(folder);
    if (album.path.empty())
        return album;
    album.path = MakeProjectAlbum(folder, std::filesystem::canonical(folder.Path()) / "Holiday", album.photos,
                                  "Shows.lmv", "--slideshow")
                     .value_or(std::filesystem::path());
    return album;
}

// The files named "My Slideshow..." anywhere in the program's own folders (its temporary
// folder lies among them).
std::vector<std::filesystem::path> TemporaryMovies(AlbumProgram& album)
{
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& root : {album.Folder().Path(), album.Program().Folder().Path()}) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->path().filename().string().rfind("My Slideshow", 0) == 0)
                found.push_back(it->path());
    }
    return found;
}

// The album's photo files with their sizes.
std::map<std::string, std::uintmax_t> PhotoSizes(AlbumProgram& album)
{
    std::map<std::string, std::uintmax_t> sizes;
    for (const auto& entry : std::filesystem::directory_iterator(album.Folder() / "Holiday"))
        if (entry.is_regular_file())
            sizes[entry.path().filename().string()] = entry.file_size();
    return sizes;
}

// Where the tool bar's Create & Share button and the slideshow page's upload button lie in a
// frame of 1270 pixels.
constexpr int kCreateShareX = 318, kToolBarY = 53;
constexpr int kUploadMovieX = 311, kBarButtonY = 112;

// The slideshow page's upload button, three times: a login the site refuses (its message, then
// Cancel: nothing written, nothing sent); a movie written, sent with the login's token and
// reported; a movie the site refuses even after one more login, reported as a failure. The
// temporary movie is gone each time and the album keeps its items.
TEST(UploadDialogs, UploadSlideshowMovieFromTheBarLogsInSendsTheMovieAndReportsEachEnd)
{
    const TestSupport::ScriptedReply refusedLogin{403, "Error=BadAuthentication\n"}, taken{200, "<entry/>"},
        busy{500, "busy"};
    TestSupport::ScriptedHttpServer server({refusedLogin, {200, "SID=a\nAuth=tok-1\n"}, taken,
                                            {200, "SID=b\nAuth=tok-2\n"}, busy, busy, {200, "SID=c\nAuth=tok-3\n"},
                                            busy});
    const std::string host = server.Server();
    UploadDesktop desktop({{"YouTube Ticket Server", host},
                           {"YouTube Upload Server", host},
                           {"YouTube Developer Key", "dev-key"},
                           {"YouTube Client ID", "client-id"}},
                          "\"Max YouTube Login Attempts\"=dword:1\n");
    AlbumProgram album(MakeShowAlbum);
    ASSERT_TRUE(album.Start(1270, 900));
    desktop.Restore();
    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= album.Album().photos + 1;
    });
    ASSERT_EQ(static_cast<int>(cells.size()), album.Album().photos + 1) << album.Diagnostics();
    const std::map<std::string, std::uintmax_t> photos = PhotoSizes(album);
    ASSERT_EQ(static_cast<int>(photos.size()), album.Album().photos);
    const ScreenRect client = album.Client();
    Click(client.x + cells.back(), client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);
    const ScreenRect frame = album.Frame().Frame();
    Click(frame.x + kCreateShareX, frame.y + kToolBarY);
    std::this_thread::sleep_for(1500ms);
    SaveShot("upload-movie-bar", frame);

    // The button, the frame size and the details taken as offered; then the login form.
    const auto start = [&]() -> std::optional<WindowInfo> {
        EXPECT_TRUE(Activate(album.Frame()));
        MoveMouse(frame.x + kUploadMovieX, frame.y + kBarButtonY);
        std::this_thread::sleep_for(300ms);
        Click(frame.x + kUploadMovieX, frame.y + kBarButtonY);
        const std::optional<WindowInfo> size = album.Program().WaitForWindow(TitleIs("Slideshow Movie"), 8000ms);
        if (!size) {
            ADD_FAILURE() << "no size dialog\n" << album.Diagnostics();
            return std::nullopt;
        }
        SaveShot("upload-movie-size", size->Frame());
        PressKeys({"Return"});
        const std::optional<WindowInfo> details = album.Program().WaitForWindow(TitleIs("YouTube Details"), 8000ms);
        if (!details) {
            ADD_FAILURE() << "no details dialog\n" << album.Diagnostics();
            return std::nullopt;
        }
        PressKeys({"Return"});
        const std::optional<WindowInfo> login = album.Program().WaitForWindow(TitleIs("YouTube Login"), 8000ms);
        if (!login)
            ADD_FAILURE() << "no login dialog\n" << album.Diagnostics();
        return login;
    };
    const auto logIn = [](const WindowInfo& login) {
        EXPECT_TRUE(Activate(login));
        PressKeys({"ctrl+a"});
        TypeText("tom@example.org");
        PressKeys({"Tab", "ctrl+a"});
        TypeText("pass-word");
        std::this_thread::sleep_for(300ms);
        PressKeys({"Return"}); // Continue
    };
    // The report of a run, closed: whether it shows the warning icon of a failure (the success
    // is told without one).
    const auto report = [&](const char* shot) -> std::optional<bool> {
        const std::optional<WindowInfo> box = album.Program().WaitForWindow(TitleIs("Lumivault"), 120000ms);
        if (!box) {
            ADD_FAILURE() << "no report\n" << album.Diagnostics();
            return std::nullopt;
        }
        std::this_thread::sleep_for(300ms);
        SaveShot(shot, box->Frame());
        const QImage image = Grab(box->client);
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                coloured += QColor(image.pixel(x, y)).hsvSaturation() > 120 ? 1 : 0;
        PressKeys({"Return"});
        EXPECT_TRUE(WaitForWindowGone(box->id, 8000ms));
        return coloured > 40;
    };

    // A refused login says so; Cancel then gives the upload up with nothing written.
    std::optional<WindowInfo> login = start();
    ASSERT_TRUE(login);
    logIn(*login);
    const std::optional<WindowInfo> wrong = album.Program().WaitForWindow(TitleIs("Login"), 20000ms);
    ASSERT_TRUE(wrong) << "no word of the refused login\n" << album.Diagnostics();
    SaveShot("upload-movie-login-refused", wrong->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(wrong->id, 8000ms));
    ASSERT_TRUE(Activate(*login));
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(login->id, 8000ms));
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(server.Requests().size(), 1u) << "only the login was sent";
    EXPECT_TRUE(TemporaryMovies(album).empty()) << "a cancelled upload leaves no temporary movie";

    // A good upload: the movie written and sent with the new token.
    login = start();
    ASSERT_TRUE(login);
    logIn(*login);
    EXPECT_TRUE(WaitForWindowGone(login->id, 8000ms));
    EXPECT_EQ(report("upload-movie-uploaded"), std::optional<bool>(false)) << "told as a success";
    std::vector<TestSupport::RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u) << album.Diagnostics();
    EXPECT_EQ(requests[2].Header("Authorization"), "GoogleLogin auth=tok-1");
    EXPECT_EQ(requests[2].Header("Slug").rfind("My%20Slideshow", 0), 0u) << requests[2].Header("Slug");
    // With the MPEG templates installed the movie is written as MPEG.
    EXPECT_NE(requests[2].body.find("Content-Type: video/mpeg"), std::string::npos);
    EXPECT_GT(requests[2].body.size(), 5000u) << "the movie itself";
    EXPECT_TRUE(TemporaryMovies(album).empty()) << "the sent movie is gone";

    // The site refuses the movie twice, then once more after a new login: a clear failure.
    login = start();
    ASSERT_TRUE(login);
    logIn(*login);
    EXPECT_TRUE(WaitForWindowGone(login->id, 8000ms));
    EXPECT_EQ(report("upload-movie-failed"), std::optional<bool>(true)) << "told as a failure";
    requests = server.Requests();
    ASSERT_EQ(requests.size(), 9u) << album.Diagnostics();
    EXPECT_EQ(requests[8].Header("Authorization"), "GoogleLogin auth=tok-3") << "the new login's token";
    for (const TestSupport::RecordedRequest& request : requests)
        EXPECT_EQ(request.line.find("pass-word"), std::string::npos) << "the password never stands in an address";
    EXPECT_TRUE(TemporaryMovies(album).empty()) << "the refused movie is gone";
    EXPECT_EQ(PhotoSizes(album), photos) << "the album's photos are as they were";
}

} // namespace
} // namespace Desktop
