// Add Photo(s) on a real display over the "Directory Browse" camera: a click on the camera and
// on "&OK", then on the camera list's buttons, brings its three photos in as one add.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <set>
#include <sstream>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

// Gives false when the image cannot be saved, so the test stops before the program starts on an
// incomplete camera folder.
bool WritePhoto(const std::filesystem::path& path, QColor colour)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(QString::fromStdString(path.string()), "JPEG", 85);
}

// Takes the four numbers after the first space: "ok 300 200 80 24" gives x 300, y 200, width 80,
// height 24.
ScreenRect ReadRect(const std::string& line)
{
    std::istringstream in(line.substr(line.find(' ') + 1));
    ScreenRect rect;
    in >> rect.x >> rect.y >> rect.width >> rect.height;
    return rect;
}

// The rectangle counts from the window's client area, so the client's place on the screen is
// added. A negative dy means the rectangle's middle, any other value the distance below its top:
// with client.y 100, rect.y 200 and height 24, the default clicks at y 312 and dy 8 at y 308.
void ClickIn(const WindowInfo& window, const ScreenRect& rect, int dy = -1)
{
    Click(window.client.x + rect.x + rect.width / 2, window.client.y + rect.y + (dy < 0 ? rect.height / 2 : dy));
}

TEST(DeviceImportDialog, ClicksBringTheCamerasPhotosInAsOneAdd)
{
    TestSupport::TestFolder folder;
    // The album paths are compared as text at the end, so symbolic links are resolved before the
    // folder is handed to the program.
    const std::filesystem::path root = std::filesystem::canonical(folder.Path());
    std::filesystem::create_directories(root / "camera" / "DCIM" / "100TEST");
    std::filesystem::create_directories(root / "dest");
    const QColor colours[] = {QColor(40, 90, 160), QColor(200, 160, 40), QColor(120, 60, 60)};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WritePhoto(root / "camera" / "DCIM" / "100TEST" / ("IMG_000" + std::to_string(i + 1) + ".JPG"),
                               colours[i]));
    RunningProgram program(LUMIVAULT_DEVICE_IMPORT_SAMPLE, {(root / "camera").string(), (root / "dest").string()}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Add Photo(s)"), 15000ms);
    ASSERT_TRUE(dialog) << "the dialog did not come up\n" << program.Diagnostics();
    // The sample prints these two lines from OnInitDialog, source first, and they are awaited in
    // that order.
    const std::optional<std::string> source = program.Process().WaitForLine(std::regex("^source "), 5000ms);
    const std::optional<std::string> ok = program.Process().WaitForLine(std::regex("^ok "), 5000ms);
    ASSERT_TRUE(source && ok) << program.Diagnostics();
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    // The clicks add the client area's place to the reported rectangles, so a window still moving
    // would make them miss.
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    // The camera is the list's only entry, in its first row.
    ClickIn(*settled, ReadRect(*source), 8);
    ClickIn(*settled, ReadRect(*ok));

    const std::optional<WindowInfo> pictures = program.WaitForWindow(TitleIs("Get Photos from Camera"), 10000ms);
    ASSERT_TRUE(pictures) << "the camera's list did not come up\n" << program.Diagnostics();
    const std::optional<std::string> select = program.Process().WaitForLine(std::regex("^select "), 5000ms);
    const std::optional<std::string> deselect = program.Process().WaitForLine(std::regex("^deselect "), 5000ms);
    const std::optional<std::string> get = program.Process().WaitForLine(std::regex("^get "), 5000ms);
    ASSERT_TRUE(select && deselect && get) << program.Diagnostics();
    ASSERT_TRUE(Activate(*pictures)) << program.Diagnostics();
    const std::optional<WindowInfo> list = WaitUntilSettled(pictures->id);
    ASSERT_TRUE(list) << program.Diagnostics();
    // Clearing the ticks first means that the three photos can come only from the click on select,
    // whatever the list ticks as it opens.
    ClickIn(*list, ReadRect(*deselect));
    ClickIn(*list, ReadRect(*select));
    ClickIn(*list, ReadRect(*get));

    // A timeout gives an empty optional, which fails here just as "result cancel" does.
    ASSERT_EQ(program.Process().WaitForLine(std::regex("^result "), 15000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    // A set, so the order in which the items are reported does not matter.
    std::set<std::string> album;
    // Each turn takes the next album or undo line; the undo line, or ten seconds without either,
    // ends the loop.
    for (std::optional<std::string> line; (line = program.Process().WaitForLine(std::regex("^(album|undo) "), 10000ms));) {
        if (line->rfind("album ", 0) == 0) {
            album.insert(line->substr(6));
        } else {
            EXPECT_EQ(*line, "undo 1") << "one undoable add";
            break;
        }
    }
    EXPECT_EQ(album, (std::set<std::string>{(root / "dest" / "Photo[0].JPG").string(),
                                            (root / "dest" / "Photo[1].JPG").string(),
                                            (root / "dest" / "Photo[2].JPG").string()}));
}

} // namespace
} // namespace Desktop
