// The Archive dialog on a real display: the location chosen from its dropped-down list and OK
// write the set and the message says so; "New/changed photo(s)" takes only what changed since
// the last backup; Cancel in the copy's progress window leaves no set; Help asks for its topic;
// the dialog's Cancel writes nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int Location = 1037, Changed = 1349, All = 1350, OK = 1, Cancel = 2, Help = 3;

// A folder of a few photos and the sample's archive dialog over them.
class ArchiveDialogCase {
public:
    explicit ArchiveDialogCase(std::vector<std::string> options = {})
        : root(fs::canonical(scratch.Path()))
    {
        for (int i = 0; i < 3; ++i) {
            const fs::path photo = root / "photos" / ("IMG_" + std::to_string(i) + ".JPG");
            fs::create_directories(photo.parent_path());
            QImage image(40 + 8 * i, 30, QImage::Format_RGB32);
            image.fill(QColor(60 * i, 120, 200));
            image.save(QString::fromStdString(photo.string()), "JPEG", 85);
        }
        std::vector<std::string> arguments{root.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        program = std::make_unique<RunningProgram>(LUMIVAULT_ARCHIVE_SAMPLE, arguments, true);
    }

    // The dialog shown, its controls read and the focus given to it.
    bool Open()
    {
        const std::optional<WindowInfo> shown = program->WaitForWindow(TitleIs("Archive"), 10000ms);
        if (!shown)
            return false;
        for (std::optional<std::string> line;
             (line = program->Process().WaitForLine(std::regex("^(control|ready)"), 10000ms)) && *line != "ready";) {
            std::istringstream in(line->substr(8));
            int id = 0;
            ScreenRect rect;
            in >> id >> rect.x >> rect.y >> rect.width >> rect.height;
            controls[id] = rect;
        }
        if (controls.size() != 6 || !Activate(*shown))
            return false;
        dialog = WaitUntilSettled(shown->id);
        return dialog.has_value();
    }
    void ClickControl(int id)
    {
        const ScreenRect& control = controls[id];
        Click(dialog->client.x + control.x + control.width / 2, dialog->client.y + control.y + control.height / 2);
    }
    std::optional<std::string> Line(const std::string& start, Milliseconds timeout = 10000ms)
    {
        return program->Process().WaitForLine(std::regex("^" + start), timeout);
    }
    // The message box the sample reported, seen on the screen and answered with Enter.
    std::optional<std::string> AnswerMessage()
    {
        std::optional<std::string> text = Line("message ");
        const std::optional<WindowInfo> box = program->WaitForWindow(
            AllOf({TitleIs("Archive"), IsNoneOf({dialog->id})}), 10000ms);
        if (!text || !box || !Activate(*box))
            return std::nullopt;
        SaveShot("archive-message", box->Frame());
        PressKeys({"Return"});
        return text->substr(8);
    }

    TestSupport::TestFolder scratch;
    fs::path root;
    std::unique_ptr<RunningProgram> program;
    std::map<int, ScreenRect> controls;
    std::optional<WindowInfo> dialog;
};

TEST(ArchiveDialog, TheLocationFromTheDroppedDownListAndOKWriteTheSet)
{
    ArchiveDialogCase run;
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    // The list drops down below the field, the backup drive first, then "Browse...".
    run.ClickControl(Location);
    const std::optional<WindowInfo> list =
        run.program->WaitForWindow(IsNoneOf({run.dialog->id}), 5000ms);
    ASSERT_TRUE(list) << "the location list did not drop down\n" << run.program->Diagnostics();
    SaveShot("archive-locations", list->client);
    EXPECT_GE(list->client.height, 2 * 18) << "a row for the drive and one for Browse...";
    Click(list->client.x + list->client.width / 2, list->client.y + 9);
    EXPECT_TRUE(WaitForWindowGone(list->id)) << "choosing the drive closes the list";
    run.ClickControl(OK);
    EXPECT_EQ(run.AnswerMessage(), std::optional<std::string>("The write has succeeded."))
        << run.program->Diagnostics();
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result ok")) << run.program->Diagnostics();
    EXPECT_EQ(run.Line("sets "), std::optional<std::string>("sets 1"));
    const std::optional<std::string> set = run.Line("set ");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->rfind("set Lumivault ", 0), 0u) << *set;
    const fs::path folder = run.root / "backup" / set->substr(4);
    for (const char* name : {"Archive.dat", "Disc.dat", "Final.dat", "album.lmv", "items/0/IMG_2.JPG"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(run.Line("history "), std::optional<std::string>("history 1"));
    EXPECT_EQ(run.Line("session-items "), std::optional<std::string>("session-items 3"));
}

TEST(ArchiveDialog, NewOrChangedPhotosTakeOnlyWhatTheLastBackupLacks)
{
    ArchiveDialogCase run({"history"});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    run.ClickControl(Changed);
    run.ClickControl(OK);
    EXPECT_EQ(run.AnswerMessage(), std::optional<std::string>("The write has succeeded."))
        << run.program->Diagnostics();
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result ok"));
    EXPECT_EQ(run.Line("history "), std::optional<std::string>("history 2"));
    EXPECT_EQ(run.Line("session-items "), std::optional<std::string>("session-items 2"))
        << "the photo of the first backup is left out";
}

TEST(ArchiveDialog, CancelInTheCopysProgressWindowLeavesNoSet)
{
    ArchiveDialogCase run({"slow"});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    run.ClickControl(All);
    run.ClickControl(OK);
    const std::optional<std::string> cancel = run.Line("progress ");
    ASSERT_TRUE(cancel) << run.program->Diagnostics();
    const std::optional<WindowInfo> shown = run.program->WaitForWindow(TitleIs("Copying..."), 10000ms);
    ASSERT_TRUE(shown) << "the copy shows its progress\n" << run.program->Diagnostics();
    const std::optional<WindowInfo> progress = WaitUntilSettled(shown->id);
    ASSERT_TRUE(progress) << run.program->Diagnostics();
    SaveShot("archive-copy-progress", progress->Frame());
    std::istringstream in(cancel->substr(9));
    ScreenRect button;
    in >> button.x >> button.y >> button.width >> button.height;
    Click(progress->client.x + button.x + button.width / 2, progress->client.y + button.y + button.height / 2);
    EXPECT_EQ(run.AnswerMessage(), std::optional<std::string>("Could not create directory."))
        << run.program->Diagnostics();
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel"));
    EXPECT_EQ(run.Line("sets "), std::optional<std::string>("sets 0"));
    EXPECT_EQ(run.Line("history "), std::optional<std::string>("history 0"));
}

TEST(ArchiveDialog, HelpAsksForItsTopicAndCancelWritesNothing)
{
    ArchiveDialogCase run;
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    run.ClickControl(Help);
    const std::optional<std::string> help = run.Line("help ");
    ASSERT_TRUE(help) << run.program->Diagnostics();
    EXPECT_NE(help->find("::/Lumivault/Creating_an_Archive.htm>ContextWindow"), std::string::npos) << *help;
    run.ClickControl(Cancel);
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel")) << run.program->Diagnostics();
    EXPECT_EQ(run.Line("sets "), std::optional<std::string>("sets 0"));
    EXPECT_EQ(run.Line("history "), std::optional<std::string>("history 0"));
}

} // namespace
} // namespace Desktop
