// The Restore dialog on a real display, over a set the Archive dialog wrote of an album since
// lost: a click on the set and on OK bring the photos back where they were and reopen the album
// with the backup in its history; a set without its final part (an earlier disc, or a backup that
// was stopped), once clicked, leaves OK greyed and says why; photos whose folder cannot be made go under the folder the browser gives; photos
// missing from the set are listed in their own window, whose OK keeps the album; Help asks for its
// topic and Cancel restores nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// Drives the sample program through real mouse clicks and checks the lines it prints as well as
// the files on disk. Each test builds a RestoreDialogCase, which writes the photos, keeps their
// bytes and starts the sample with the test's options. Open() must then succeed before any click,
// since it reads where the controls and rows lie. After the clicks a test waits for the sample's
// lines in the order they are printed: "browse" or the report, then "result", then the album's
// files and its history. The ids here must match those in the sample's "control" lines.
constexpr int Location = 1037, OK = 1, Cancel = 2, Help = 5;

std::istringstream Fields(const std::string& line, size_t skip)
{
    // Drops the line's leading word by length, so skip must count its space too: 4 for "row ", 8
    // for "control ", 15 for "report-control ".
    return std::istringstream(line.substr(skip));
}

// A folder of photos in two folders, and the sample's restore dialog over their backup.
class RestoreDialogCase {
public:
    // The canonical root holds no symbolic links, so the paths kept here can be compared as text
    // with those the sample reports.
    explicit RestoreDialogCase(std::vector<std::string> options = {}) : root(fs::canonical(scratch.Path()))
    {
        for (int i = 0; i < 4; ++i) {
            const fs::path photo = root / "photos" / (i < 2 ? "spring" : "summer") / ("IMG_" + std::to_string(i) + ".JPG");
            fs::create_directories(photo.parent_path());
            // Widths of 40, 48, 56 and 64 pixels and a different red in each make the files
            // differ, so a photo restored under another's name fails the comparison of bytes.
            QImage image(40 + 8 * i, 30, QImage::Format_RGB32);
            image.fill(QColor(60 * i, 120, 200));
            image.save(QString::fromStdString(photo.string()), "JPEG", 85);
            // Read back from the file because the sample deletes the photos before its dialog
            // shows; this copy is what the tests compare with.
            photos[photo] = Read(photo);
        }
        std::vector<std::string> arguments{root.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // The last argument has the program's output read, which every wait for a line depends on.
        // The root goes first because the sample takes its options from the second argument on.
        program = std::make_unique<RunningProgram>(LUMIVAULT_RESTORE_SAMPLE, arguments, true);
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The dialog shown, its controls and rows read and the focus given to it.
    bool Open()
    {
        // The sample writes the whole backup before this dialog opens, so the wait has to cover
        // that too.
        const std::optional<WindowInfo> shown = program->WaitForWindow(TitleIs("Restore"), 20000ms);
        if (!shown)
            return false;
        // Ends at "ready" or when no line comes in time; the count of controls below then catches
        // output that stopped early.
        for (std::optional<std::string> line;
             (line = program->Process().WaitForLine(std::regex("^(control|row|ready)"), 20000ms)) && *line != "ready";) {
            const bool row = line->rfind("row ", 0) == 0;
            std::istringstream in = Fields(*line, row ? 4 : 8);
            int id = 0;
            ScreenRect rect;
            in >> id >> rect.x >> rect.y >> rect.width >> rect.height;
            (row ? rows : controls)[id] = rect;
        }
        // Five are the location, the list, OK, Cancel and Help. The rows are not checked here,
        // because a drive without a set rightly gives none.
        if (controls.size() != 5 || !Activate(*shown))
            return false;
        // Clicks are reckoned from this window's client origin, so its place is read again after
        // the activation.
        dialog = WaitUntilSettled(shown->id);
        return dialog.has_value();
    }
    void ClickAt(const WindowInfo& window, const ScreenRect& area)
    {
        // Areas are relative to the client area and clicks to the screen: a client area at x 100
        // with a control at 20, 80 wide, is clicked at 100 + 20 + 40 = 160.
        Click(window.client.x + area.x + area.width / 2, window.client.y + area.y + area.height / 2);
    }
    void ClickControl(int id) { ClickAt(*dialog, controls[id]); }
    void ClickRow(int row) { ClickAt(*dialog, rows[row]); }
    // The start is put into a regular expression as it stands, so callers may pass patterns such
    // as "location [1-9]".
    std::optional<std::string> Line(const std::string& start, Milliseconds timeout = 20000ms)
    {
        return program->Process().WaitForLine(std::regex("^" + start), timeout);
    }
    // The album's item files after the dialog ended, up to its history line.
    std::vector<std::string> AlbumFiles(int& history)
    {
        std::vector<std::string> files;
        // Stays -1 if the history line never comes, which differs from a history reported as
        // empty.
        history = -1;
        for (std::optional<std::string> line; (line = Line("(album|history) ")); ) {
            if (line->rfind("history ", 0) == 0) {
                history = std::stoi(line->substr(8));
                break;
            }
            // Six characters are the length of "album ", as eight above are that of "history ".
            files.push_back(line->substr(6));
        }
        return files;
    }

    // Declared before root and program: root is computed from it, and the program is destroyed
    // before the folder it runs in.
    TestSupport::TestFolder scratch;
    fs::path root;
    // Keyed by original path and so sorted: spring's IMG_0 and IMG_1, then summer's IMG_2 and
    // IMG_3. The last entry is also the sample's last photo.
    std::map<fs::path, std::string> photos;
    std::unique_ptr<RunningProgram> program;
    std::map<int, ScreenRect> controls, rows;
    // Empty until Open() succeeds. The click methods dereference it, so the tests assert Open()
    // first.
    std::optional<WindowInfo> dialog;
};

TEST(RestoreDialog, ClickingTheSetAndOKBringsThePhotosBackAndReopensTheAlbum)
{
    RestoreDialogCase run;
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    ASSERT_EQ(run.rows.size(), 1u) << "the one set is listed";
    SaveShot("restore-dialog", run.dialog->Frame());
    run.ClickRow(0);
    run.ClickControl(OK);
    // The sample prints the album and its history only after this line, so it is awaited before
    // AlbumFiles().
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel"))
        << "the dialog ends with Cancel after a restore\n" << run.program->Diagnostics();
    int history = 0;
    const std::vector<std::string> files = run.AlbumFiles(history);
    EXPECT_EQ(files.size(), 4u) << "the restored album is open";
    EXPECT_EQ(history, 1) << "with the backup in its history";
    // The sample removed these files before the dialog opened, so equal bytes can only come from
    // the restore.
    for (const auto& [photo, bytes] : run.photos)
        EXPECT_EQ(RestoreDialogCase::Read(photo), bytes) << photo;
    EXPECT_TRUE(fs::exists(run.root / "album" / "Trip.lmv"));
}

// A set without its final part: the first disc of two in a disc drive asks for the final disc; the
// set of a backup into a folder that was stopped says it cannot be restored from.
struct UnfinishedCase {
    // Serves both as the sample's argument and as the test's name, so it may hold only characters
    // allowed in a test name.
    const char* option;
    // For "partial" two rows, the whole set and its first disc; for "stopped" one, the same set
    // without its final file.
    size_t rows;
    const char* description;
};

// Lets the test framework print the option in its messages in place of the raw bytes of the
// struct.
void PrintTo(const UnfinishedCase& c, std::ostream* out)
{
    *out << c.option;
}

class RestoreDialogOfASetWithoutItsFinalPart : public ::testing::TestWithParam<UnfinishedCase> {};

TEST_P(RestoreDialogOfASetWithoutItsFinalPart, GreysOKOnceClickedAndSaysWhy)
{
    const UnfinishedCase& c = GetParam();
    RestoreDialogCase run({c.option});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    ASSERT_EQ(run.rows.size(), c.rows);
    const std::string expected = std::string("state 0 ") + c.description;
    // With two rows of the same backup, the one without its final part is clicked until it says so.
    std::optional<std::string> state;
    for (int row = 0; row < static_cast<int>(c.rows); ++row) {
        run.ClickRow(row);
        state = run.Line("state ", 5000ms);
        // One click can give several state lines, as each change of a list item prints one.
        // Reading goes on until the expected text comes or 1.5 seconds pass in silence.
        while (state && *state != expected) {
            std::optional<std::string> next = run.Line("state ", 1500ms);
            // The last state read is kept, so a failure below shows what the dialog really said.
            if (!next)
                break;
            state = next;
        }
        if (state == expected)
            break;
    }
    ASSERT_TRUE(state) << run.program->Diagnostics();
    EXPECT_EQ(*state, expected);
    SaveShot(std::string("restore-not-final-") + c.option, run.dialog->Frame());
    // A completed restore also ends with "result cancel", so the result alone can't tell whether
    // this click did anything; the empty album and the absent photos below do.
    run.ClickControl(OK);
    run.ClickControl(Cancel);
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel")) << run.program->Diagnostics();
    int history = 0;
    EXPECT_TRUE(run.AlbumFiles(history).empty()) << "a greyed OK restored nothing";
    for (const auto& [photo, bytes] : run.photos)
        EXPECT_FALSE(fs::exists(photo)) << photo;
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, RestoreDialogOfASetWithoutItsFinalPart,
    ::testing::Values(UnfinishedCase{"partial", 2,
                                     "This is not the final disc for the archive. If you wish to restore to this point "
                                     "please insert the final disc."},
                      UnfinishedCase{"stopped", 1,
                                     "This backup was stopped before it finished and can not be restored from. The next "
                                     "backup to this location offers to move it to the Trash."}),
    [](const ::testing::TestParamInfo<UnfinishedCase>& info) { return std::string(info.param.option); });

TEST(RestoreDialog, PhotosWhoseFolderCannotBeMadeGoUnderTheChosenFolder)
{
    RestoreDialogCase run({"moved"});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    run.ClickRow(0);
    run.ClickControl(OK);
    // The sample put a file where the spring folder was, so that folder can't be made; its browser
    // answers with <root>/elsewhere.
    EXPECT_EQ(run.Line("browse "),
              std::optional<std::string>(
                  "browse Choose the new location for items that can not be restored to their original location."))
        << run.program->Diagnostics();
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel")) << run.program->Diagnostics();
    int history = 0;
    const std::vector<std::string> files = run.AlbumFiles(history);
    ASSERT_EQ(files.size(), 4u);
    const fs::path elsewhere = run.root / "elsewhere";
    int moved = 0;
    for (const std::string& file : files) {
        // The slash keeps a sibling such as "elsewhere2" from counting as a match.
        if (file.rfind(elsewhere.string() + "/", 0) != 0)
            continue;
        ++moved;
        // A moved photo keeps its full original path below the chosen folder:
        // <root>/elsewhere/tmp/a/photos/spring/IMG_0.JPG becomes /tmp/a/photos/spring/IMG_0.JPG,
        // the key of its bytes.
        const fs::path original = "/" / fs::relative(file, elsewhere);
        EXPECT_EQ(RestoreDialogCase::Read(file), run.photos[original]) << file;
    }
    // Spring holds two photos. Summer's folder can still be made, so the test accepts its photos
    // in either place.
    EXPECT_GE(moved, 2) << "the photos of the folder that could not be made point at their new place";
}

TEST(RestoreDialog, PhotosMissingFromTheSetAreListedAndOKKeepsTheAlbum)
{
    RestoreDialogCase run({"gap"});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    run.ClickRow(0);
    run.ClickControl(OK);
    std::map<int, ScreenRect> report;
    std::optional<std::string> line;
    while ((line = run.Line("report-(control|ready) ")) && line->rfind("report-ready", 0) != 0) {
        std::istringstream in = Fields(*line, 15);
        int id = 0;
        ScreenRect rect;
        in >> id >> rect.x >> rect.y >> rect.width >> rect.height;
        report[id] = rect;
    }
    ASSERT_TRUE(line) << run.program->Diagnostics();
    EXPECT_EQ(*line, "report-ready 1");
    // Both windows bear the title "Restore", so the report is told apart by leaving out the first
    // dialog's id.
    const std::optional<WindowInfo> shown =
        run.program->WaitForWindow(AllOf({TitleIs("Restore"), IsNoneOf({run.dialog->id})}), 10000ms);
    ASSERT_TRUE(shown) << "the missing photos show in a window of their own\n" << run.program->Diagnostics();
    ASSERT_TRUE(Activate(*shown));
    const std::optional<WindowInfo> window = WaitUntilSettled(shown->id);
    ASSERT_TRUE(window);
    SaveShot("restore-missing-photos", window->Frame());
    // The report's controls are relative to its own client area, hence this window and not the
    // dialog.
    run.ClickAt(*window, report[OK]);
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel")) << run.program->Diagnostics();
    int history = 0;
    // Still four, not three: the missing photo's item stays in the album although its file is not
    // on disk.
    EXPECT_EQ(run.AlbumFiles(history).size(), 4u) << "the album is kept without the missing photo";
    EXPECT_EQ(history, 1);
    // The sample took the last photo by sorted path out of the set, which is the map's last key,
    // summer's IMG_3.JPG.
    const fs::path missing = run.photos.rbegin()->first;
    EXPECT_FALSE(fs::exists(missing));
    for (const auto& [photo, bytes] : run.photos)
        if (photo != missing) {
            EXPECT_EQ(RestoreDialogCase::Read(photo), bytes) << photo;
        }
}

TEST(RestoreDialog, AFolderBrowsedToFromTheLocationListIsScannedForSets)
{
    RestoreDialogCase run({"browsed"});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    EXPECT_TRUE(run.rows.empty()) << "the drive holds no set";
    // The list drops down below the field: the drive, then "Browse...".
    run.ClickControl(Location);
    // The dropped list is a window of its own, found as any window of the program other than the
    // dialog.
    const std::optional<WindowInfo> list = run.program->WaitForWindow(IsNoneOf({run.dialog->id}), 5000ms);
    ASSERT_TRUE(list) << "the location list did not drop down\n" << run.program->Diagnostics();
    // Nine pixels above the lower edge lies within the last entry, "Browse...", however many
    // drives stand above it.
    Click(list->client.x + list->client.width / 2, list->client.y + list->client.height - 9);
    EXPECT_EQ(run.Line("browse "), std::optional<std::string>("browse Choose the location of your archive."))
        << run.program->Diagnostics();
    // The pattern leaves out "location 0", so a report of an empty location can't end the wait.
    EXPECT_EQ(run.Line("location [1-9]"), std::optional<std::string>("location 1"))
        << "the browsed folder's set is listed\n" << run.program->Diagnostics();
    SaveShot("restore-browsed", run.dialog->Frame());
    run.ClickControl(Cancel);
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel")) << run.program->Diagnostics();
}

TEST(RestoreDialog, HelpAsksForItsTopicAndCancelRestoresNothing)
{
    RestoreDialogCase run;
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    run.ClickControl(Help);
    const std::optional<std::string> help = run.Line("help ");
    ASSERT_TRUE(help) << run.program->Diagnostics();
    // Only the end of the topic is compared, as the help file's own path may stand before it.
    EXPECT_NE(help->find("::/Lumivault/Restoring_from_an_Archive.htm>ContextWindow"), std::string::npos) << *help;
    run.ClickControl(Cancel);
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel")) << run.program->Diagnostics();
    for (const auto& [photo, bytes] : run.photos)
        EXPECT_FALSE(fs::exists(photo)) << photo;
    // The sample deleted the album file before the dialog, so its absence shows that Cancel
    // brought nothing back.
    EXPECT_FALSE(fs::exists(run.root / "album" / "Trip.lmv"));
}

} // namespace
} // namespace Desktop
