// The Add Photos dialog on a real display: Ctrl+A in its file view selects two photos and a
// folder, and "Get &Photos" takes them all into one add.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

// Photos of different colours, so that the add takes none for a duplicate of another.
bool WritePhoto(const std::filesystem::path& path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(QString::fromStdString(path.string()), "JPEG", 85);
}

ScreenRect ReadRect(const std::string& fields)
{
    std::istringstream in(fields);
    ScreenRect rect;
    in >> rect.x >> rect.y >> rect.width >> rect.height;
    return rect;
}

TEST(ImportDialog, CtrlAThenGetPhotosAddsTheFilesAndTheFolder)
{
    TestSupport::TestFolder photos;
    const std::filesystem::path root = std::filesystem::canonical(photos.Path());
    std::filesystem::create_directory(root / "Lisbon");
    ASSERT_TRUE(WritePhoto(root / "harbour.jpg", 64, 48, QColor(40, 90, 160)) &&
                WritePhoto(root / "tram.jpg", 48, 64, QColor(200, 160, 40)) &&
                WritePhoto(root / "Lisbon" / "castle.jpg", 40, 40, QColor(120, 60, 60)));
    RunningProgram program(ImportSamplePath(), {root.string()}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Add Photos"));
    ASSERT_TRUE(dialog) << "the dialog did not come up\n" << program.Diagnostics();
    const std::optional<std::string> area = program.Process().WaitForLine(std::regex("^area "), 5000ms);
    const std::optional<std::string> button = program.Process().WaitForLine(std::regex("^button "), 5000ms);
    ASSERT_TRUE(area && button) << program.Diagnostics();
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    const ScreenRect room = ReadRect(area->substr(5));
    const ScreenRect get = ReadRect(button->substr(7));

    // A click on the empty part of the file view gives it the focus; Ctrl+A selects every entry.
    Click(settled->client.x + room.x + room.width * 6 / 10, settled->client.y + room.y + room.height * 7 / 10);
    PressKeys({"ctrl+a"});
    Click(settled->client.x + get.x + get.width / 2, settled->client.y + get.y + get.height / 2);

    ASSERT_EQ(program.Process().WaitForLine(std::regex("^result "), 10000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    std::set<std::string> chosen, album;
    for (std::optional<std::string> line; (line = program.Process().WaitForLine(std::regex("^(chosen|album|undo) "), 10000ms));) {
        if (line->rfind("chosen ", 0) == 0)
            chosen.insert(line->substr(7));
        else if (line->rfind("album ", 0) == 0)
            album.insert(line->substr(6));
        else {
            EXPECT_EQ(*line, "undo 1") << "one undoable add";
            break;
        }
    }
    EXPECT_EQ(chosen, (std::set<std::string>{(root / "harbour.jpg").string(), (root / "tram.jpg").string(),
                                             (root / "Lisbon").string()}));
    EXPECT_EQ(album, (std::set<std::string>{(root / "harbour.jpg").string(), (root / "tram.jpg").string(),
                                            (root / "Lisbon" / "castle.jpg").string()}))
        << "the folder's photos come with it";
}

// The name box keeps the name of the last photo clicked after a click on empty space has emptied
// the view's selection; Open then takes the whole folder, as "Get All Photos" says.
TEST(ImportDialog, OpenWithNothingSelectedTakesTheWholeFolderWhateverTheNameBoxHolds)
{
    TestSupport::TestFolder photos;
    const std::filesystem::path root = std::filesystem::canonical(photos.Path());
    std::filesystem::create_directory(root / "Lisbon");
    ASSERT_TRUE(WritePhoto(root / "a.jpg", 64, 48, QColor(40, 90, 160)) &&
                WritePhoto(root / "b.jpg", 48, 64, QColor(200, 160, 40)) &&
                WritePhoto(root / "c.jpg", 50, 50, QColor(30, 160, 90)) &&
                WritePhoto(root / "Lisbon" / "castle.jpg", 40, 40, QColor(120, 60, 60)));
    RunningProgram program(ImportSamplePath(), {root.string()}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Add Photos"));
    ASSERT_TRUE(dialog) << "the dialog did not come up\n" << program.Diagnostics();
    const std::optional<std::string> area = program.Process().WaitForLine(std::regex("^area "), 5000ms);
    ASSERT_TRUE(area) << program.Diagnostics();
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    const ScreenRect room = ReadRect(area->substr(5));
    const int emptyX = settled->client.x + room.x + room.width * 6 / 10;
    const int emptyY = settled->client.y + room.y + room.height * 7 / 10;

    // A click on c.jpg, the fourth row of the file view below its header, puts its name in the
    // name box; a click on empty space then leaves nothing selected.
    Click(settled->client.x + room.x + 145, settled->client.y + room.y + 122);
    std::this_thread::sleep_for(600ms);
    Click(emptyX, emptyY);
    std::this_thread::sleep_for(300ms);
    SaveShot("import-nothing-selected", settled->Frame());
    PressKeys({"alt+o"});

    ASSERT_EQ(program.Process().WaitForLine(std::regex("^result "), 10000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    std::set<std::string> album;
    for (std::optional<std::string> line; (line = program.Process().WaitForLine(std::regex("^(album|undo) "), 10000ms));) {
        if (line->rfind("album ", 0) != 0)
            break;
        album.insert(line->substr(6));
    }
    EXPECT_EQ(album, (std::set<std::string>{(root / "a.jpg").string(), (root / "b.jpg").string(),
                                            (root / "c.jpg").string(), (root / "Lisbon" / "castle.jpg").string()}))
        << "the whole folder, not only c.jpg";
}

} // namespace
} // namespace Desktop
