/*
 * Follows a photo on its way to becoming the desktop background, from the action down to the
 * commands each desktop receives. WallpaperAction prepares an item's picture, DesktopWallpaper
 * places a copy in a folder of its own, and a DesktopBackground obtained from the installed maker
 * is told the copy's path and a style. The fixture installs a maker whose backgrounds record these
 * calls; the desktop tests replace it with the real setters, run against stub programs on PATH.
 * The maker is shared by all DesktopWallpaper objects, so it must be taken out again after each
 * test. The render tests skip all this and look at pixels.
 */
#include "src/actions/WallpaperAction.h"

#include "platform/uihost/host/PlasmaDesktopBackground.h"
#include "src/actions/DesktopWallpaper.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads in binary mode so that the bytes can be compared exactly. A file that cannot be opened
// gives an empty string.
std::string FileBytes(const CString& path)
{
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What the desktop was asked to show, and whether it is a desktop the program knows.
struct RecordedBackground {
    struct Call {
        CString path;
        DesktopBackground::Style style;
        // The file's content at the moment of the call. It cannot be read later, because the next
        // wallpaper replaces the copy.
        std::string bytes;
    };
    // When this is FALSE, the fixture's maker returns no background, as on a desktop the program
    // does not know.
    BOOL known = TRUE;
    std::vector<Call> calls;
};

class RecordingBackground : public DesktopBackground {
public:
    explicit RecordingBackground(RecordedBackground& record) : m_record(record) {}
    BOOL SetPicture(const CString& path, Style style) override
    {
        m_record.calls.push_back({path, style, FileBytes(path)});
        return TRUE;
    }

private:
    // The maker builds a new background each time it is asked, so the calls are collected outside
    // it, in the fixture's record.
    RecordedBackground& m_record;
};

// Derives from any action class and changes only its worker, which becomes the fixture's
// QuietThread.
template <class Base>
class Quiet : public Base {
public:
    using Base::Base;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietThread<ActionPrepareThread>(this); }
};

class WallpaperTest : public ActionsTest {
protected:
    WallpaperTest()
    {
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        DesktopWallpaper::SetBackgroundMaker([this]() -> std::unique_ptr<DesktopBackground> {
            // Looked up at each call and not when the maker is installed, so a test can still
            // change it after the fixture is built.
            if (!record.known)
                return nullptr;
            return std::make_unique<RecordingBackground>(record);
        });
    }
    // The maker holds this fixture's address. Left installed, it would let a later test write into
    // a destroyed record.
    ~WallpaperTest() override { DesktopWallpaper::SetBackgroundMaker(nullptr); }

    CString DataFolder() const { return PathOf(folder.Path() / "data"); }
    std::filesystem::path WallpaperFolder() const { return folder.Path() / "data" / DesktopWallpaper::FolderName; }
    // The order of directory entries is unspecified, so comparing the result with a list is
    // reliable only while one file is expected. A missing folder throws.
    std::vector<std::string> WallpaperFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(WallpaperFolder()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Runs the action over the items as the execution queue does.
    void Run(const std::vector<AlbumItem*>& list, int layout, CRect monitor = CRect(0, 0, 1920, 1080))
    {
        std::filesystem::create_directories(folder.Path() / "data");
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : list)
            items.Add(item);
        auto* action = new Quiet<WallpaperAction>(items, layout, monitor, DataFolder());
        // Holding a reference across Do and Finish keeps the action alive until both are through
        // with it; Release then gives it up.
        action->AddRef();
        action->Do();
        Finish(action);
        action->Release();
    }

    RecordedBackground record;
};

// Reads the size from the picture's file data, so the bytes go through a scratch file, which is
// overwritten each time. Bytes that are not a known picture give 0 x 0.
CSize PictureSize(const std::string& bytes, const std::filesystem::path& scratch)
{
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(scratch, std::ios::binary) << bytes;
    ImageFileInfo info;
    return GetImageFileInfo(CString::FromUtf8(scratch.string()), info) ? CSize(info.width, info.height) : CSize();
}

TEST_F(WallpaperTest, LayoutsUpToStretchedKeepThePictureAtItsOwnSizeAndSetTheirStyle)
{
    struct Case {
        int layout;
        DesktopBackground::Style style;
    };
    for (const Case& c : {Case{0, DesktopBackground::Centred}, Case{1, DesktopBackground::Tiled},
                          Case{2, DesktopBackground::Stretched}}) {
        record.calls.clear();
        // Photos of earlier rounds stay in the album, so each round takes its own name:
        // photo0.JPG, photo1.JPG, photo2.JPG.
        AlbumItem* photo = AddItem("photo" + std::to_string(c.layout) + ".JPG", ItemFixtures::Jpeg(120, 160, 1, ""));
        Run({photo}, c.layout);
        ASSERT_EQ(record.calls.size(), 1u) << c.layout;
        EXPECT_EQ(record.calls[0].style, c.style) << c.layout;
        // Even for the stretched layout the file keeps its 120 x 160 pixels: the scaling is left
        // to the desktop.
        EXPECT_EQ(PictureSize(record.calls[0].bytes, folder.Path() / "seen.jpg"), CSize(120, 160)) << c.layout;
        EXPECT_EQ(photo->GetLockFlags(), 0u) << "the action has ended";
    }
}

TEST_F(WallpaperTest, StretchProportionalFitsAPortraitPhotoIntoTheMonitorWithBlackBars)
{
    AlbumItem* photo = AddItem("portrait.jpg", ItemFixtures::Jpeg(1200, 1600, 1, ""));
    Run({photo}, DesktopWallpaper::StretchProportional);
    ASSERT_EQ(record.calls.size(), 1u);
    // The picture already has the monitor's size with its bars drawn in, so stretching it to the
    // screen does not distort it.
    EXPECT_EQ(record.calls[0].style, DesktopBackground::Stretched);
    EXPECT_EQ(PictureSize(record.calls[0].bytes, folder.Path() / "seen.jpg"), CSize(1920, 1080));
    // The photo's own file is untouched: the picture is the copy's alone.
    EXPECT_EQ(photo->GetStatus()->GetPixelSize(), CSize(1200, 1600));
}

// The first pixel where the two pictures differ, or none.
std::string FirstDifference(LtUserMemBitmap* picture, LtUserMemBitmap* reference)
{
    if (picture->GetWidth() != reference->GetWidth() || picture->GetHeight() != reference->GetHeight())
        return "sizes differ";
    // The picture's depth is used for both bitmaps, so they must have the same one; the caller
    // compares it beforehand. Whole pixels are compared, at 32 bits including the fourth byte,
    // while padding at the end of a line is left out.
    const int bytes = picture->GetBitsPerPixel() / 8;
    for (int y = 0; y < picture->GetHeight(); ++y)
        for (int x = 0; x < picture->GetWidth(); ++x)
            if (std::memcmp(picture->GetScanLine(y) + x * bytes, reference->GetScanLine(y) + x * bytes, bytes) != 0)
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

// The reference is made here: black with the photo's colour over its 810 x 1080 place, centred.
TEST(WallpaperRenderTest, APortraitPictureFillsTheHeightCentredOnBlack)
{
    for (int depth : {24, 32}) {
        // RGB leaves the top byte of a colour at 0. At 32 bits that byte is the alpha, so it is
        // set to 255 to make the reference opaque like the expected picture.
        auto fill = [depth](LtUserMemBitmap* bitmap, const CRect* rect, COLORREF colour) {
            if (depth == 24)
                FillRect24(bitmap, rect, colour);
            else
                FillRect32(bitmap, rect, colour | 0xFF000000u);
        };
        LtUserMemBitmapPtr source(new LtUserMemBitmap);
        ASSERT_TRUE(source->Create(CSize(1200, 1600), depth, 0, 1));
        fill(source, nullptr, RGB(200, 40, 90));
        LtUserMemBitmapPtr picture = WallpaperAction::RenderFitted(source, O2DLtGeneral(), CRect(0, 0, 1920, 1080));
        ASSERT_TRUE(picture) << depth;
        EXPECT_EQ(picture->GetBitsPerPixel(), depth);
        LtUserMemBitmapPtr reference(new LtUserMemBitmap);
        ASSERT_TRUE(reference->Create(CSize(1920, 1080), depth, 0, 1));
        fill(reference, nullptr, RGB(0, 0, 0));
        // The height limits the scale: 1080 / 1600 = 0.675, against 1920 / 1200 = 1.6 for the
        // width. The photo becomes 1200 x 0.675 = 810 wide, the bars are (1920 - 810) / 2 = 555
        // each, and the right edge is 555 + 810 = 1365, itself outside the rectangle.
        const CRect photo(555, 0, 1365, 1080);
        fill(reference, &photo, RGB(200, 40, 90));
        // An exact comparison works because the photo has a single colour and its edges fall on
        // whole pixels, so scaling has nothing to blend inside it.
        EXPECT_EQ(FirstDifference(picture, reference), "") << "depth " << depth;
    }
}

TEST(WallpaperRenderTest, TheItemsTransformTurnsThePictureBeforeItIsFitted)
{
    LtUserMemBitmapPtr source(new LtUserMemBitmap);
    ASSERT_TRUE(source->Create(CSize(1600, 1200), 24, 0, 1));
    FillRect24(source, nullptr, RGB(10, 200, 30));
    // A quarter turn: the landscape picture stands upright.
    const O2DLtGeneral turn(0, -1, 1200, 1, 0, 0);
    LtUserMemBitmapPtr picture = WallpaperAction::RenderFitted(source, turn, CRect(0, 0, 1920, 1080));
    ASSERT_TRUE(picture);
    // Three bytes a pixel, and the middle one is green. Turned, the picture covers x from 555 to
    // 1365, so 960 is inside while 500 and 1400 are on the bars. Unturned it would be 1440 wide,
    // from 240 to 1680, and all three points would be green.
    EXPECT_EQ(picture->GetScanLine(540)[3 * 960 + 1], 200);
    EXPECT_EQ(picture->GetScanLine(540)[3 * 500 + 1], 0);
    EXPECT_EQ(picture->GetScanLine(540)[3 * 1400 + 1], 0);
}

TEST_F(WallpaperTest, TwoWallpapersLeaveOnlyTheSecondCopyNamedAfterTheSourcesExtension)
{
    std::filesystem::create_directories(folder.Path() / "data");
    const std::filesystem::path first = folder.Write("first.png", ItemFixtures::Png(8, 8));
    const std::filesystem::path second = folder.Write("photo.JPG", ItemFixtures::Jpeg(16, 16, 1, ""));
    DesktopWallpaper wallpaper(DataFolder());
    EXPECT_TRUE(wallpaper.Apply(PathOf(first), TRUE, 0));
    // The first copy ended in .png and this one ends in .JPG, so it does not overwrite the first;
    // the old copy has to be removed separately.
    EXPECT_TRUE(wallpaper.Apply(PathOf(second), TRUE, 3));
    EXPECT_EQ(WallpaperFiles(), std::vector<std::string>({"Orvel Wallpaper.JPG"}));
    ASSERT_EQ(record.calls.size(), 2u);
    EXPECT_EQ(record.calls[1].path, PathOf(WallpaperFolder() / "Orvel Wallpaper.JPG"));
    EXPECT_EQ(record.calls[1].style, DesktopBackground::Stretched);
    // Apply passes the file on byte for byte even for layout 3. Fitting a picture to the monitor
    // is the action's work, done before this.
    EXPECT_EQ(record.calls[1].bytes, Read(second));
}

TEST_F(WallpaperTest, ALinkWhereTheCopyFolderStandsIsRemovedNotFollowed)
{
    std::filesystem::create_directories(folder.Path() / "data");
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    folder.Write("elsewhere/keep.txt", "kept");
    // The link stands exactly where the copy folder belongs. Clearing old copies through it would
    // delete keep.txt, and the new copy would land in the other folder.
    std::filesystem::create_directory_symlink(elsewhere, WallpaperFolder());
    const std::filesystem::path photo = folder.Write("photo.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    EXPECT_TRUE(DesktopWallpaper(DataFolder()).Apply(PathOf(photo), TRUE, 0));
    EXPECT_EQ(Read(elsewhere / "keep.txt"), "kept");
    // The link's place has been taken by a real folder, which holds the copy.
    EXPECT_FALSE(std::filesystem::is_symlink(WallpaperFolder()));
    EXPECT_EQ(WallpaperFiles(), std::vector<std::string>({"Orvel Wallpaper.jpg"}));
}

TEST_F(WallpaperTest, WithoutAKnownDesktopApplyFailsAndTheNextItemIsTried)
{
    record.known = FALSE;
    const std::filesystem::path photo = folder.Write("photo.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    EXPECT_FALSE(DesktopWallpaper(DataFolder()).Apply(PathOf(photo), TRUE, 0));
    EXPECT_TRUE(record.calls.empty());

    // The first item's desktop fails, the second's takes it.
    int asked = 0;
    // Takes the place of the fixture's maker. It refers to asked on this stack, so it must not be
    // called once the test has returned.
    DesktopWallpaper::SetBackgroundMaker([&]() -> std::unique_ptr<DesktopBackground> {
        if (asked++ == 0)
            return nullptr;
        return std::make_unique<RecordingBackground>(record);
    });
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    AlbumItem* b = AddItem("b.jpg", ItemFixtures::Jpeg(24, 16, 1, ""));
    Run({a, b}, 0);
    // One request for each item: the action goes on after the first failure and asks for a
    // background afresh.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(record.calls.size(), 1u);
    // The two photos differ in width and so in content, which makes it certain that the second one
    // was shown.
    EXPECT_EQ(record.calls[0].bytes, Read(b->GetStatus()->GetFileName()));
}

TEST_F(WallpaperTest, AMissingPictureLeavesTheBackgroundAsItWas)
{
    // A picture that is gone does not count as a failure: Apply returns TRUE although no
    // background was set. Callers cannot take TRUE as proof of a change.
    EXPECT_TRUE(DesktopWallpaper(DataFolder()).Apply(PathOf(folder.Path() / "gone.jpg"), TRUE, 0));
    EXPECT_TRUE(record.calls.empty());
}

// The desktop's own programs stood in for by stubs on PATH that write down their arguments.
class DesktopSettingsTest : public WallpaperTest {
protected:
    DesktopSettingsTest()
    {
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The stub folder comes first, so a stub wins over an installed program of the same name,
        // while the rest of PATH stays available.
        setenv("PATH", ((folder.Path() / "bin").string() + ":" + oldPath).c_str(), 1);
    }
    ~DesktopSettingsTest() override { setenv("PATH", oldPath.c_str(), 1); }
    // The stub appends its arguments, parted by blanks, as one line; listing prints the text.
    void Stub(const std::string& name, const std::string& listing = {})
    {
        // The listing is printed only when the arguments end in " -l", the query for existing
        // properties. It serves as printf's format, which turns its \n into line ends, so it must
        // not contain a percent sign or a single quote.
        const auto script = folder.Write("bin/" + name, "#!/bin/sh\necho \"$*\" >> \"" + Calls().string() +
                                                            "\"\ncase \"$*\" in *' -l') printf '" + listing +
                                                            "' ;; esac\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::filesystem::path Calls() const { return folder.Path() / "calls.txt"; }
    // Removes the file after reading it. The stubs append, so without this each round would also
    // see the calls of the rounds before.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> lines;
        std::ifstream in(Calls());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::filesystem::remove(Calls());
        return lines;
    }
    void UseDesktop(const char16_t* names)
    {
        const CString desktop(names);
        // The name is captured by value because the maker runs later, inside Apply, when this
        // method has long returned.
        DesktopWallpaper::SetBackgroundMaker([desktop] { return DesktopBackground::ForDesktop(desktop, nullptr); });
    }

    std::string oldPath;
};

TEST_F(DesktopSettingsTest, GnomeGetsTheCopysUriInBothKeysAndTheLayoutsPictureOptions)
{
    Stub("gsettings");
    UseDesktop(u"ubuntu:GNOME");
    std::filesystem::create_directories(folder.Path() / "data");
    const std::filesystem::path photo = folder.Write("my photo;1.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    // The braces of the folder's name and the blank are percent-encoded.
    std::string uri = "file://";
    // Only the characters that occur in the copy's path are handled. The semicolon of the source's
    // name does not get here, since the copy is always called Orvel Wallpaper.
    for (char c : (WallpaperFolder() / "Orvel Wallpaper.jpg").string())
        uri += c == '{' ? std::string("%7B") : c == '}' ? std::string("%7D") : c == ' ' ? std::string("%20") : std::string(1, c);
    // Indexed by layout. Layout 3 shares its option with layout 2, because its picture is meant to
    // be fitted already.
    const char* options[] = {"centered", "wallpaper", "stretched", "stretched"};
    for (int layout = 0; layout < 4; ++layout) {
        EXPECT_TRUE(DesktopWallpaper(DataFolder()).Apply(PathOf(photo), TRUE, layout));
        // GNOME keeps a separate picture for its dark style, so the same address goes to both
        // keys. Comparing whole lists also fixes the order: the picture first, then how it is laid
        // out.
        EXPECT_EQ(TakeCalls(), std::vector<std::string>({"set org.gnome.desktop.background picture-uri " + uri,
                                                         "set org.gnome.desktop.background picture-uri-dark " + uri,
                                                         "set org.gnome.desktop.background picture-options " +
                                                             std::string(options[layout])}))
            << layout;
    }
}

TEST_F(DesktopSettingsTest, XfceGetsThePictureAndStyleOnEveryBackdrop)
{
    // Four properties but only two backdrops: each last-image marks one, the image-style line must
    // not add another, and /last-settings lies outside /backdrop. The second monitor lists no
    // image-style, yet one is expected to be written for it.
    Stub("xfconf-query", "/backdrop/screen0/monitor0/workspace0/last-image\\n/backdrop/screen0/monitor0/workspace0/"
                         "image-style\\n/backdrop/screen0/monitorHDMI-1/workspace1/last-image\\n/last-settings\\n");
    UseDesktop(u"XFCE");
    std::filesystem::create_directories(folder.Path() / "data");
    const std::filesystem::path photo = folder.Write("photo.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    const std::string copy = (WallpaperFolder() / "Orvel Wallpaper.jpg").string();
    const int styles[] = {1, 2, 3, 3};
    for (int layout = 0; layout < 4; ++layout) {
        EXPECT_TRUE(DesktopWallpaper(DataFolder()).Apply(PathOf(photo), TRUE, layout));
        const std::string style = std::to_string(styles[layout]);
        // Each Apply queries the properties once and then makes two settings for each of the two
        // backdrops, five calls in all. The -n lets xfconf-query create a property that is not
        // there yet.
        std::vector<std::string> expected = {"-c xfce4-desktop -l"};
        for (const char* backdrop : {"/backdrop/screen0/monitor0/workspace0/", "/backdrop/screen0/monitorHDMI-1/workspace1/"}) {
            expected.push_back("-c xfce4-desktop -p " + std::string(backdrop) + "last-image -n -t string -s " + copy);
            expected.push_back("-c xfce4-desktop -p " + std::string(backdrop) + "image-style -n -t int -s " + style);
        }
        EXPECT_EQ(TakeCalls(), expected) << layout;
    }
}

TEST(DesktopBackgroundTest, TheSessionsDesktopNamesChooseTheSetter)
{
    EXPECT_NE(DesktopBackground::ForDesktop(u"GNOME", nullptr), nullptr);
    EXPECT_NE(DesktopBackground::ForDesktop(u"ubuntu:GNOME", nullptr), nullptr);
    EXPECT_NE(DesktopBackground::ForDesktop(u"XFCE", nullptr), nullptr);
    EXPECT_NE(DesktopBackground::ForDesktop(u"KDE", nullptr), nullptr);
    EXPECT_EQ(DesktopBackground::ForDesktop(u"", nullptr), nullptr);
    EXPECT_EQ(DesktopBackground::ForDesktop(u"sway", nullptr), nullptr);
    // A name must match whole between the colons: ubuntu:GNOME is known by its second part, while
    // NOTGNOME merely contains a known name.
    EXPECT_EQ(DesktopBackground::ForDesktop(u"NOTGNOME", nullptr), nullptr);
}

TEST(DesktopBackgroundTest, PlasmaGetsTheUriAsAQuotedStringAndTheLayoutsFillMode)
{
    std::vector<CString> scripts;
    // The scripts go to this callback instead of a running Plasma, and its TRUE is what lets
    // SetPicture report success.
    PlasmaDesktopBackground plasma([&](const CString& script) {
        scripts.push_back(script);
        return TRUE;
    });
    struct Case {
        DesktopBackground::Style style;
        int fillMode;
    };
    for (const Case& c : {Case{DesktopBackground::Centred, 6}, Case{DesktopBackground::Tiled, 3},
                          Case{DesktopBackground::Stretched, 0}}) {
        scripts.clear();
        // The blank, quotes and semicolon must arrive percent-encoded as %20, %22 and %3B, so no
        // quote from a path reaches the script.
        ASSERT_TRUE(plasma.SetPicture(u"/p/a \"b\";.jpg", c.style));
        ASSERT_EQ(scripts.size(), 1u);
        const std::string script = scripts[0].ToUtf8();
        EXPECT_NE(script.find("d.wallpaperPlugin = \"org.kde.image\";"), std::string::npos) << script;
        EXPECT_NE(script.find("d.writeConfig(\"Image\", \"file:///p/a%20%22b%22%3B.jpg\");"), std::string::npos) << script;
        EXPECT_NE(script.find("d.writeConfig(\"FillMode\", " + std::to_string(c.fillMode) + ");"), std::string::npos);
    }
    // Whatever the text, it stays one string of the script.
    const std::string quoted = PlasmaDesktopBackground::Script(u"a\"); evil(); //\\\n", 0).ToUtf8();
    EXPECT_NE(quoted.find("\"a\\\"); evil(); //\\\\\\u000a\""), std::string::npos) << quoted;
}

} // namespace
