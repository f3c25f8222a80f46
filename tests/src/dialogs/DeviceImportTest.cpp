// The device import's names on disk, its overwrite question, its failures and its adds, over
// scripted answers and over the real directory camera and SANE's test backend.
#include "src/dialogs/DeviceImport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/FileSystem.h"
#include "platform/imaging/RasterFile.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/USBTwainImportDlg.h"
#include "src/import/ImportSessionInfo.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/ItemAddFixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the device importer on drive files, camera pictures and scanned pages, and checks what
// lands in the destination folder, which overwrites are asked about and what is passed on to the
// album. Most tests call Record first, which swaps the album add for a function that notes each
// call in g_adds. The backend tests leave the real add in place and look at the undo stack
// instead. Add runner, write check, sources and picture chooser are process-wide, so they are set
// before an import and reset by the fixture destructors.
const bool g_qt = TestSupport::UseQtHost();

// The kind starts at -1 so that a value that was never filled in cannot pass for the 0 the tests
// expect.
struct SeenAdd {
    std::vector<CString> files;
    CString source;
    int kind = -1;
    BOOL allowRemovable = FALSE;
};
std::vector<SeenAdd> g_adds;

// Copies what it needs, because the arguments are references that the test cannot rely on after
// the import has returned.
void RecordAdd(const CStringArray& files, const ImportSessionInfo& info, BOOL allowRemovable)
{
    SeenAdd add;
    for (const CString& file : files)
        add.files.push_back(file);
    add.source = info.GetSource();
    add.kind = info.GetSourceKind();
    add.allowRemovable = allowRemovable;
    g_adds.push_back(add);
}

// Answers the overwrite question from a list, and keeps the files it was asked about.
class ScriptedAsker : public OverwriteAsker {
public:
    explicit ScriptedAsker(std::vector<int> answers = {}) : m_answers(std::move(answers)) {}
    int Ask(const CString& destination) override
    {
        asked.push_back(PathName(destination));
        // Once the answers run out the reply is No, so a surplus question replaces nothing and
        // shows up in the length of asked.
        return m_next < m_answers.size() ? m_answers[m_next++] : IDNO;
    }
    // Keeps just the last path component, so expectations do not depend on where the temporary
    // folder lies.
    static std::string PathName(const CString& path) { return fs::path(path.ToUtf8()).filename().string(); }
    std::vector<std::string> asked;

private:
    std::vector<int> m_answers;
    std::size_t m_next = 0;
};

// Binary mode keeps NULs and line ends as they are. A file that cannot be opened reads as an empty
// string, so a missing file shows as wrong contents.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists files and subfolders of one level. As a set it ignores the directory's own order, and a
// leftover temporary file would make the comparison fail.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::unique_ptr<WIAPictureStream> Stream(const std::string& bytes)
{
    auto stream = std::make_unique<WIAPictureStream>();
    stream->SetSize(bytes.size());
    stream->Write(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    // Writing leaves the position at the end, so it is moved back for the importer to read from
    // the first byte.
    stream->Seek(0);
    return stream;
}

// Points at a string owned by the running test; null lets each write go through. The fixture
// destructor clears it before it can dangle into the next test.
const CString* g_failingDestination = nullptr;
// Returns FALSE for the one chosen destination, which makes the importer treat that copy as
// failed, and TRUE for others.
BOOL FailOne(const CString& destination)
{
    return g_failingDestination == nullptr || destination != *g_failingDestination ? TRUE : FALSE;
}

class DeviceImportTest : public ItemAddTest {
protected:
    DeviceImportTest()
    {
        // The list is global and would otherwise still hold the adds of the previous test.
        g_adds.clear();
        fs::create_directories(folder / "dest");
        fs::create_directories(folder / "card");
        dest = ItemFixtures::PathOf(folder / "dest");
    }
    ~DeviceImportTest() override
    {
        SetDeviceImportAddRunner(nullptr);
        SetDeviceImportWriteCheck(nullptr);
        g_failingDestination = nullptr;
    }
    // Must be called before the import. Without it the files go to the real album add, as the
    // backend tests want.
    void Record() { SetDeviceImportAddRunner(RecordAdd); }
    // The importer takes its first number from how many files the folder holds, not from their
    // names. Ten of these files make the first picture number 10.
    void Existing(int count, const std::string& prefix = "old")
    {
        for (int i = 0; i < count; ++i)
            folder.Write("dest/" + prefix + std::to_string(i) + ".txt", "old file " + std::to_string(i));
    }
    CString InDest(const std::string& name) const { return ItemFixtures::PathOf(folder / "dest" / name); }

    CString dest;
};

TEST_F(DeviceImportTest, DriveFilesAreNumberedFromTheFolderWithEachOwnExtension)
{
    Record();
    Existing(10);
    const char* extensions[] = {"JPG", "jpg", "png", "CR2", "mov"};
    CStringArray files;
    // The extensions repeat every five files, so file 0 is a JPG and file 94, with 94 % 5 = 4, a
    // mov.
    for (int i = 0; i < 95; ++i)
        files.Add(ItemFixtures::PathOf(folder.Write("card/DCIM/100ABC/IMG_" + std::to_string(i) + "." + extensions[i % 5],
                                                    "picture " + std::to_string(i))));
    ScriptedAsker asker;
    DeviceImporter importer(dest, u"Photo", asker);
    ASSERT_TRUE(importer.ImportDriveFiles(u"CARD", files, TRUE));
    const std::set<std::string> names = Names(folder / "dest");
    // Ten old files and 95 new ones. The numbers run from 10 to 104, padded to three digits.
    EXPECT_EQ(names.size(), 105u);
    for (int k = 0; k < 95; ++k) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", k + 10);
        const std::string name = std::string("Photo[") + number + "]." + extensions[k % 5];
        EXPECT_TRUE(names.count(name)) << name;
        EXPECT_EQ(ReadAll(folder / "dest" / name), "picture " + std::to_string(k));
    }
    EXPECT_TRUE(names.count("Photo[010].JPG") && names.count("Photo[104].mov"));
    ASSERT_EQ(g_adds.size(), 1u);
    EXPECT_EQ(g_adds[0].files.size(), 95u);
    EXPECT_EQ(g_adds[0].source, CString(u"CARD"));
    EXPECT_EQ(g_adds[0].kind, 0);
    EXPECT_TRUE(g_adds[0].allowRemovable);
    // The numbering starts past the old files and none of the names exists yet, so no question
    // comes up.
    EXPECT_TRUE(asker.asked.empty());
}

TEST_F(DeviceImportTest, DriveFilesWithoutRenameKeepTheirNamesSideBySide)
{
    Record();
    CStringArray files;
    files.Add(ItemFixtures::PathOf(folder.Write("card/DCIM/100ABC/IMG_0001.JPG", "a")));
    files.Add(ItemFixtures::PathOf(folder.Write("card/MISC/notes", "b")));
    ScriptedAsker asker;
    DeviceImporter importer(dest, u"Photo", asker);
    // With renaming off the base name "Photo" is ignored. Files from different card folders land
    // directly in the destination, and a name without an extension stays that way.
    ASSERT_TRUE(importer.ImportDriveFiles(u"CARD", files, FALSE));
    EXPECT_EQ(Names(folder / "dest"), (std::set<std::string>{"IMG_0001.JPG", "notes"}));
}

TEST_F(DeviceImportTest, CameraPicturesAndScannedPagesTakeUnpaddedNumbers)
{
    Record();
    Existing(2);
    WIAPictureStreamArray pictures;
    for (int p = 0; p < 3; ++p)
        pictures.push_back(Stream("jpeg " + std::to_string(p)));
    // A fourth picture beyond the chosen items has no extension, and no trailing dot.
    pictures.push_back(Stream("extra"));
    CStringArray extensions;
    // Three extensions for four pictures: the arrays need not have the same length.
    for (int p = 0; p < 3; ++p)
        extensions.Add(u"JPG");
    ScriptedAsker asker;
    DeviceImporter camera(dest, u"Photo", asker);
    ASSERT_TRUE(camera.ImportPictures(u"Directory Browse", pictures, extensions));
    // Two files are there already, so the pictures take 2 to 5. Unlike the drive files, their
    // numbers have no leading zeros.
    EXPECT_EQ(Names(folder / "dest"),
              (std::set<std::string>{"old0.txt", "old1.txt", "Photo[2].JPG", "Photo[3].JPG", "Photo[4].JPG", "Photo[5]"}));
    EXPECT_EQ(ReadAll(folder / "dest" / "Photo[3].JPG"), "jpeg 1");
    ASSERT_EQ(g_adds.size(), 1u);
    EXPECT_EQ(g_adds[0].source, CString(u"Directory Browse"));
    EXPECT_EQ(g_adds[0].kind, 0);
    // Camera pictures are added without allowing removable media, while drive files and scanned
    // pages are added with it.
    EXPECT_FALSE(g_adds[0].allowRemovable);

    // A fresh, empty folder makes the page numbers start at 0.
    fs::create_directories(folder / "scans");
    std::vector<ScannedPage> pages(2);
    for (ScannedPage& page : pages) {
        page.width = 40;
        page.height = 30;
        page.channels = 3;
        page.pixels.assign(40 * 30 * 3, 128);
    }
    // The second page has one channel, so its buffer shrinks from 3600 to 1200 bytes. The pixel
    // count must match width times height times channels.
    pages[1].channels = 1;
    pages[1].pixels.resize(40 * 30);
    DeviceImporter scanner(ItemFixtures::PathOf(folder / "scans"), u"Photo", asker);
    ASSERT_TRUE(scanner.ImportPages(u"Noname frontend-tester", pages));
    EXPECT_EQ(Names(folder / "scans"), (std::set<std::string>{"Photo[0].jpg", "Photo[1].jpg"}));
    for (const char* name : {"Photo[0].jpg", "Photo[1].jpg"}) {
        const std::string bytes = ReadAll(folder / "scans" / name);
        ASSERT_GT(bytes.size(), 2u);
        // A JPEG file begins with FF D8, so this shows that the raw pixels were encoded. The cast
        // is needed where char is signed, since 0xFF would then compare as -1.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    }
    ASSERT_EQ(g_adds.size(), 2u);
    EXPECT_EQ(g_adds[1].files.size(), 2u);
    EXPECT_TRUE(g_adds[1].allowRemovable);
}

// Four pictures land on four names that exist; the answers decide which old files are replaced.
TEST_F(DeviceImportTest, TheOverwriteAnswersCopyAndSkip)
{
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::vector<bool> replaced;
        std::size_t asked;
    };
    // Each question takes the next answer. Cancel skips a single picture just as No does, so the
    // first case asks four times. A "to all" answer settles the remaining pictures: with No first
    // and then "yes to all", picture 0 keeps its old file, 1 to 3 are replaced, and two questions
    // were asked.
    const std::vector<Case> cases = {
        {"yes and no", {IDYES, IDNO, IDYES, IDCANCEL}, {true, false, true, false}, 4},
        {"yes to all", {IDC_YES_TO_ALL}, {true, true, true, true}, 1},
        {"no to all", {IDNO, IDC_NO_TO_ALL}, {false, false, false, false}, 2},
        {"no, then yes to all", {IDNO, IDC_YES_TO_ALL}, {false, true, true, true}, 2},
    };
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_adds.clear();
        // Each case needs exactly four old files, because their count decides the first number.
        fs::remove_all(folder / "dest");
        fs::create_directories(folder / "dest");
        // Four files make the numbering start at 4, and they are named 4 to 7, so each of the four
        // pictures meets an existing file.
        for (int i = 4; i < 8; ++i)
            folder.Write("dest/Photo[" + std::to_string(i) + "].JPG", "old " + std::to_string(i));
        WIAPictureStreamArray pictures;
        CStringArray extensions;
        for (int p = 0; p < 4; ++p) {
            pictures.push_back(Stream("new " + std::to_string(p)));
            extensions.Add(u"JPG");
        }
        ScriptedAsker asker(c.answers);
        DeviceImporter importer(dest, u"Photo", asker);
        importer.ImportPictures(u"Camera", pictures, extensions);
        EXPECT_EQ(asker.asked.size(), c.asked);
        EXPECT_EQ(asker.asked.front(), "Photo[4].JPG");
        std::size_t placed = 0;
        for (int p = 0; p < 4; ++p) {
            const std::string contents = ReadAll(folder / "dest" / ("Photo[" + std::to_string(p + 4) + "].JPG"));
            EXPECT_EQ(contents, c.replaced[p] ? "new " + std::to_string(p) : "old " + std::to_string(p + 4)) << p;
            placed += c.replaced[p] ? 1 : 0;
        }
        EXPECT_EQ(Names(folder / "dest").size(), 4u) << "no temporary is left";
        // When no picture was placed, as after "no to all", the add is not called, not even with
        // an empty list.
        EXPECT_EQ(g_adds.size(), placed > 0 ? 1u : 0u);
        if (!g_adds.empty()) {
            EXPECT_EQ(g_adds[0].files.size(), placed);
        }
    }
}

// The old file goes only once its replacement is whole: a copy that fails after "Yes" leaves it
// as it was, and the drive road then places none of its files.
TEST_F(DeviceImportTest, FailedCopyAfterYesKeepsTheOldFile)
{
    Record();
    // The length is given because the constructor would otherwise stop at the NUL. It counts 13
    // characters before the NUL, the NUL itself and 11 after it.
    const std::string old = std::string("old contents \0 with a NUL", 25);
    folder.Write("dest/IMG_0002.JPG", old);
    CStringArray files;
    files.Add(ItemFixtures::PathOf(folder.Write("card/IMG_0001.JPG", "first")));
    files.Add(ItemFixtures::PathOf(folder.Write("card/IMG_0002.JPG", "second")));
    files.Add(ItemFixtures::PathOf(folder.Write("card/IMG_0003.JPG", "third")));
    const CString failing = InDest("IMG_0002.JPG");
    g_failingDestination = &failing;
    SetDeviceImportWriteCheck(FailOne);
    ScriptedAsker asker({IDYES});
    DeviceImporter drive(dest, u"Photo", asker);
    EXPECT_FALSE(drive.ImportDriveFiles(u"CARD", files, FALSE));
    // Of the three names only the second exists, so there is one question, and its Yes leads
    // straight into the failing copy.
    EXPECT_EQ(asker.asked, std::vector<std::string>{"IMG_0002.JPG"});
    EXPECT_EQ(ReadAll(folder / "dest" / "IMG_0002.JPG"), old);
    // The first file had no conflict and no failure, yet it is absent too: the drive import places
    // its files together or not at all.
    EXPECT_EQ(Names(folder / "dest"), std::set<std::string>{"IMG_0002.JPG"});
    EXPECT_TRUE(g_adds.empty());

    // A camera's pictures are placed one by one: the failed one keeps its old file.
    WIAPictureStreamArray pictures;
    pictures.push_back(Stream("one"));
    pictures.push_back(Stream("two"));
    CStringArray extensions;
    extensions.Add(u"JPG");
    extensions.Add(u"JPG");
    // Removing this file leaves the two written next. Their count of 2 makes the pictures Photo[2]
    // and Photo[3], so both meet an old file.
    fs::remove(folder / "dest" / "IMG_0002.JPG");
    folder.Write("dest/Photo[2].JPG", old);
    folder.Write("dest/Photo[3].JPG", "old three");
    const CString failingPicture = InDest("Photo[2].JPG");
    g_failingDestination = &failingPicture;
    ScriptedAsker yes({IDC_YES_TO_ALL});
    DeviceImporter camera(dest, u"Photo", yes);
    // One failed picture makes the result FALSE although the other was placed, so a false result
    // does not mean that nothing changed.
    EXPECT_FALSE(camera.ImportPictures(u"Camera", pictures, extensions));
    EXPECT_EQ(ReadAll(folder / "dest" / "Photo[2].JPG"), old);
    EXPECT_EQ(ReadAll(folder / "dest" / "Photo[3].JPG"), "two");
    EXPECT_EQ(Names(folder / "dest").size(), 2u);
    ASSERT_EQ(g_adds.size(), 1u);
    // The add still runs after a partial failure and gets just the picture that was placed.
    EXPECT_EQ(g_adds[0].files, std::vector<CString>{InDest("Photo[3].JPG")});
}

TEST_F(DeviceImportTest, NamesStayInTheFolder)
{
    // The flag tells whether the text counts as a single path component. Two leading dots are
    // accepted as part of a longer name, but not as the whole name.
    const std::pair<const char16_t*, bool> components[] = {
        {u"Photo", true}, {u"a b", true}, {u"", false}, {u".", false}, {u"..", false}, {u"a/b", false},
        {u"..hidden", true},
    };
    for (const auto& [text, one] : components)
        EXPECT_EQ(DeviceNames::IsOnePathComponent(text) != FALSE, one) << CString(text).ToUtf8();
    // The explicit length of 2 keeps the NUL in the string; without it the literal would end at
    // once and "a" would pass.
    EXPECT_FALSE(DeviceNames::IsOnePathComponent(CString(u"a") + CString(u"\0b", 2)));
    // An unusable base name is replaced as a whole by "Photo", while an unusable extension becomes
    // empty.
    EXPECT_EQ(DeviceNames::SafeBaseName(u"../../etc"), CString(u"Photo"));
    EXPECT_EQ(DeviceNames::SafeExtension(u".JPG"), CString(u"JPG"));
    EXPECT_EQ(DeviceNames::SafeExtension(u"jpg/../../x"), CString());
    EXPECT_EQ(DeviceNames::SafeExtension(u"."), CString());
    EXPECT_EQ(DeviceNames::SafeExtension(u".."), CString());
    EXPECT_EQ(DeviceNames::Numbered(u"Photo", 7, 3, u"jpg"), CString(u"Photo[007].jpg"));
    // The width is a minimum: 7 is padded to 007, but 1234 keeps its four digits. An empty
    // extension adds no dot.
    EXPECT_EQ(DeviceNames::Numbered(u"Photo", 1234, 3, u""), CString(u"Photo[1234]"));
    EXPECT_TRUE(DeviceNames::IsInsideFolder(u"/p", u"/p/Photo[1].jpg"));
    EXPECT_FALSE(DeviceNames::IsInsideFolder(u"/p", u"/p/sub/x.jpg"));
    EXPECT_FALSE(DeviceNames::IsInsideFolder(u"/p", u"/p/../x.jpg"));
    // The shared prefix "/p" is not enough; the folder name has to end at a separator. Files in
    // subfolders do not count as inside either.
    EXPECT_FALSE(DeviceNames::IsInsideFolder(u"/p", u"/px/x.jpg"));

    Record();
    WIAPictureStreamArray pictures;
    pictures.push_back(Stream("x"));
    CStringArray extensions;
    extensions.Add(u"/../../escape");
    ScriptedAsker asker;
    DeviceImporter importer(dest, u"../../up", asker);
    ASSERT_TRUE(importer.ImportPictures(u"Camera", pictures, extensions));
    // The base name falls back to "Photo" and the extension is dropped with its dot, so one plain
    // file results.
    EXPECT_EQ(Names(folder / "dest"), std::set<std::string>{"Photo[0]"});
    // The parent folder still has its two subfolders and nothing else, so nothing was written
    // outside the destination.
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"card", "dest"}));
}

// The real backends, through the dialog's import and a real add on the album.
class FixedCameraChooser {
public:
    // Takes the place of the picture selection and picks each index. It is static so that its
    // address can be installed as the chooser.
    static BOOL All(const std::vector<CameraPicture>& pictures, std::vector<int>& chosen)
    {
        for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
            chosen.push_back(i);
        return TRUE;
    }
};

// Keeps the drives of the machine running the test out of the source list, which the tests expect
// to have one entry.
std::vector<RemovableDrive> NoDrives()
{
    return {};
}

// Lists no cameras, so no camera source appears. The other methods fail, so a call to them could
// not pass for a successful import.
class NoCameras : public CameraDeviceManager {
public:
    std::vector<CameraEntry> ListCameras(const CString&) override { return {}; }
    CameraOpenResult Open(const CameraEntry&) override { return CameraOpenResult::Failed; }
    BOOL ListPictures(std::vector<CameraPicture>&) override { return FALSE; }
    HRESULT Transfer(const CameraPicture&, IWiaDataCallback&, LONG) override { return E_FAIL; }
    void Close() override {}
};

class NoScanners : public ScannerService {
public:
    // Initialization succeeds and the list is empty, which is the case of a working service
    // without devices.
    BOOL Init() override { return TRUE; }
    void Exit() override {}
    std::vector<ScannerEntry> ListScanners() override { return {}; }
    BOOL Acquire(const CString&, std::vector<ScannedPage>&) override { return FALSE; }
};

std::unique_ptr<CameraDeviceManager> MakeNoCameras()
{
    return std::make_unique<NoCameras>();
}

std::unique_ptr<ScannerService> MakeNoScanners()
{
    return std::make_unique<NoScanners>();
}

// SANE's test backend alone, its feeder chosen; one configuration folder for the whole run, as
// the backend keeps what it read first.
std::unique_ptr<ScannerService> MakeTestFeeder()
{
    // The initializer runs once per process, and the folder is never deleted, so the configuration
    // path stays valid for later scanner services.
    static const auto* config = [] {
        auto* folder = new TestSupport::TestFolder;
        // SANE loads the backends named in dll.conf. With "test" as its one entry, scanners
        // attached to the machine stay out.
        folder->Write("dll.conf", "test\n");
        folder->Write("test.conf", "number_of_devices 1\nresolution_min 1.0\nresolution_max 1200.0\n"
                                   "resolution_quant 1.0\nresolution 25.0\ngeometry_min 0.0\ngeometry_max 200.0\n"
                                   "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
        return folder;
    }();
    // Has to be set before SANE is initialized, because that is when the configuration is read.
    // The last argument replaces a value already in the environment.
    setenv("SANE_CONFIG_DIR", config->Path().c_str(), 1);
    auto service = std::make_unique<SaneScannerService>();
    service->SetOptions({{"source", "Automatic Document Feeder"}, {"test-picture", "Color pattern"}});
    return service;
}

class DeviceImportBackendTest : public DeviceImportTest {
protected:
    DeviceImportBackendTest() { SetCameraPictureChooser(&FixedCameraChooser::All); }
    ~DeviceImportBackendTest() override
    {
        // A null factory selects the built-in source. The directory camera test uses the same rule
        // to reach the real camera code.
        SetDeviceImportSources(nullptr, nullptr, nullptr);
        SetCameraPictureChooser(nullptr);
    }
    // Gives null both for an empty undo stack, where Top is not called, and for a top command of
    // another type.
    CmdItemAdd* TopAdd() { return Undo().GetCount() > 0 ? dynamic_cast<CmdItemAdd*>(Undo().Top()) : nullptr; }
};

TEST_F(DeviceImportBackendTest, DirectoryCameraOverThreeJpegsEndsInOneAdd)
{
    // The widths 21, 22 and 23 make the three files differ, so the contents check below can tell
    // which picture got which number.
    for (int i = 1; i <= 3; ++i)
        folder.Write("card/DCIM/100TEST/IMG_000" + std::to_string(i) + ".JPG",
                     ItemFixtures::Jpeg(20 + i, 16, 0, ""));
    // The port entry has a display name and a "disk:" path joined by a bar. The user settings and
    // sources are in place before the dialog is constructed, as its source list is read right
    // after.
    doc.GetUser()->SetImportCameraPorts(u"Directory Browse|disk:" + ItemFixtures::PathOf(folder / "card"));
    doc.GetUser()->SetUSBTwainCDImportPath(dest);
    doc.GetUser()->SetUSBTwainImportSource(u"Directory Browse");
    SetDeviceImportSources(NoDrives, nullptr, MakeNoScanners);
    ScriptedAsker asker;
    USBTwainImportDlg dialog;
    dialog.SetOverwriteAsker(&asker);
    ASSERT_EQ(dialog.GetSources().size(), 1u);
    dialog.Create(USBTwainImportDlg::IDD);
    ASSERT_EQ(dialog.GetSelectedIndex(), 0);
    dialog.DestroyWindow();
    // The window is created for its selection and destroyed before the import, so the selected
    // source must outlive the window.
    ASSERT_TRUE(dialog.ImportSelected());
    EXPECT_EQ(Names(folder / "dest"), (std::set<std::string>{"Photo[0].JPG", "Photo[1].JPG", "Photo[2].JPG"}));
    // Photo[1] is the second picture, written with i = 2 and therefore width 22. The bytes are
    // copied unchanged.
    EXPECT_EQ(ReadAll(folder / "dest" / "Photo[1].JPG"), ItemFixtures::Jpeg(22, 16, 0, ""));
    ASSERT_EQ(Undo().GetCount(), 1);
    CmdItemAdd* add = TopAdd();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetInfo().GetSource(), CString(u"Directory Browse"));
    EXPECT_EQ(add->GetInfo().GetSourceKind(), 0);
    // The command is already on the undo stack but still has to be run to its end before the album
    // holds the paths.
    Finish(add);
    EXPECT_EQ(AlbumPaths().size(), 3u);
    EXPECT_EQ(doc.GetUser()->GetUSBTwainImportSource(), CString(u"Directory Browse"));
}

TEST_F(DeviceImportBackendTest, TestScannerFeederGivesTenFilesInOneAdd)
{
    doc.GetUser()->SetUSBTwainCDImportPath(dest);
    SetDeviceImportSources(NoDrives, MakeNoCameras, MakeTestFeeder);
    ScriptedAsker asker;
    USBTwainImportDlg dialog;
    dialog.SetOverwriteAsker(&asker);
    ASSERT_EQ(dialog.GetSources().size(), 1u);
    dialog.Create(USBTwainImportDlg::IDD);
    dialog.DestroyWindow();
    ASSERT_TRUE(dialog.ImportSelected());
    std::set<std::string> expected;
    // The destination is empty, so the ten pages of the feeder take 0 to 9, with the lower-case
    // extension used for scans.
    for (int k = 0; k < 10; ++k)
        expected.insert("Photo[" + std::to_string(k) + "].jpg");
    EXPECT_EQ(Names(folder / "dest"), expected);
    ASSERT_EQ(Undo().GetCount(), 1);
    CmdItemAdd* add = TopAdd();
    ASSERT_NE(add, nullptr);
    // The source name depends on the backend, so it is compared with the dialog's own entry
    // instead of a fixed text.
    EXPECT_EQ(add->GetInfo().GetSource(), dialog.GetSources()[0].display);
    EXPECT_EQ(add->GetInfo().GetSourceKind(), 0);
    Finish(add);
    // The feeder's pages are alike, so the album takes the first and reports the others as copies of it.
    ASSERT_EQ(reports.size(), 1u);
    // Added pages and reported duplicates together must account for the ten files, so none is lost
    // without a report.
    EXPECT_EQ(AlbumPaths().size() + reports[0].duplicates.size(), 10u);
}

} // namespace
