// The Archive dialog on a real display: the location chosen from its dropped-down list and OK
// write the set and the message says so; "New/changed photo(s)" takes only what changed since
// the last backup; Cancel in the copy's progress window leaves no set and the dialog open for
// another try; Help asks for its topic; the dialog's Cancel writes nothing; a recorder chosen from
// the list writes the set onto discs through the write-to-disc wizard (the recorder of disc
// images), asking for the second disc, and with an empty label the backup to disc stops before
// the wizard.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/desktop/DiscWizard.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/support/DiscImages.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int Location = 1037, Label = 1351, Changed = 1349, All = 1350, OK = 1, Cancel = 2, Help = 3;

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
        if (controls.size() != 7 || !Activate(*shown))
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
    std::optional<std::string> AnswerMessage(const std::string& caption = "Archive", unsigned long beside = 0)
    {
        std::optional<std::string> text = Line("message ", 60000ms);
        const std::optional<WindowInfo> box = program->WaitForWindow(
            AllOf({TitleIs(caption), IsNoneOf({dialog->id, beside})}), 10000ms);
        if (!text || !box || !Activate(*box))
            return std::nullopt;
        SaveShot("archive-message", box->Frame());
        PressKeys({"Return"});
        return text->substr(8);
    }

    // Drops the location list down and picks its row (18 pixels a row); false when it did not drop.
    bool ChooseLocation(int row)
    {
        ClickControl(Location);
        const std::optional<WindowInfo> list = program->WaitForWindow(IsNoneOf({dialog->id}), 5000ms);
        if (!list)
            return false;
        Click(list->client.x + list->client.width / 2, list->client.y + 9 + 18 * row);
        return WaitForWindowGone(list->id);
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
    // The dialog stays for another try; its Cancel ends it.
    EXPECT_FALSE(run.Line("result ", 1500ms)) << "the failed set closed the dialog";
    ASSERT_TRUE(Activate(*run.dialog));
    run.ClickControl(Cancel);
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

// The recorder of disc images for a case, with a medium that takes two of the sample's small
// photos and its catalogue, so that the set needs two discs.
struct DiscImagesForCase {
    DiscImagesForCase() { TestSupport::UseDiscImages(folder.Path(), 512 * 1024 + 20 * 1024); }
    ~DiscImagesForCase() { TestSupport::StopDiscImages(); }
    TestSupport::TestFolder folder;
};

TEST(ArchiveDialog, ARecorderFromTheListWritesTheSetOntoTwoDiscsThroughTheWizard)
{
    DiscImagesForCase images;
    ArchiveDialogCase run({"recorder"});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    ASSERT_TRUE(run.ChooseLocation(1)) << "the recorder is the row below the backup drive\n" << run.program->Diagnostics();
    run.ClickControl(OK);
    const std::optional<WindowInfo> wizard = run.program->WaitForWindow(TitleIs("Write to Disc"), 20000ms);
    ASSERT_TRUE(wizard) << "OK on a recorder opens the wizard\n" << run.program->Diagnostics();
    ASSERT_TRUE(Activate(*wizard));
    SaveShot("write-to-disc-settings", wizard->Frame());
    PressKeys({"Return"}); // Next, the default button
    EXPECT_EQ(run.AnswerMessage("Write to Disc", wizard->id),
              std::optional<std::string>("Disc 1 of 2 is written. Put a blank disc for disc 2 of 2 into the recorder and "
                                         "click OK."))
        << run.program->Diagnostics();
    // Finish once the second disc is written.
    EXPECT_TRUE(FinishDiscWizard(*wizard, "write-to-disc-writing")) << "Finish closes the wizard\n" << run.program->Diagnostics();
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result ok")) << run.program->Diagnostics();
    EXPECT_EQ(run.Line("sets "), std::optional<std::string>("sets 0")) << "nothing goes to the backup drive";
    EXPECT_EQ(run.Line("history "), std::optional<std::string>("history 1"));
    const std::vector<fs::path> discs = TestSupport::DiscImagesIn(images.folder.Path());
    ASSERT_EQ(discs.size(), 2u);
    if (TestSupport::HasXorriso()) {
        ASSERT_TRUE(TestSupport::ExtractDiscImage(discs[1], images.folder / "second"));
        const std::vector<std::string> files = TestSupport::FilesBelow(images.folder / "second");
        ASSERT_FALSE(files.empty());
        const std::string set = files.front().substr(0, files.front().find('/'));
        EXPECT_EQ(set.rfind("Lumivault ", 0), 0u) << set;
        for (const char* name : {"Archive.dat", "Disc.dat", "Final.dat", "album.lmv"})
            EXPECT_NE(std::find(files.begin(), files.end(), set + "/" + name), files.end()) << name;
    }
}

TEST(ArchiveDialog, AnEmptyLabelOnARecorderStopsBeforeTheWizard)
{
    DiscImagesForCase images;
    ArchiveDialogCase run({"recorder"});
    ASSERT_TRUE(run.Open()) << run.program->Diagnostics();
    ASSERT_TRUE(run.ChooseLocation(1)) << run.program->Diagnostics();
    // The label emptied as a user would: a click in it, everything selected, and deleted.
    run.ClickControl(Label);
    PressKeys({"End", "shift+Home", "BackSpace"});
    run.ClickControl(OK);
    EXPECT_EQ(run.AnswerMessage(), std::optional<std::string>("Please enter a valid label name."))
        << run.program->Diagnostics();
    EXPECT_EQ(run.Line("result "), std::optional<std::string>("result cancel")) << run.program->Diagnostics();
    EXPECT_EQ(run.Line("history "), std::optional<std::string>("history 0"));
    EXPECT_TRUE(TestSupport::DiscImagesIn(images.folder.Path()).empty());
}

} // namespace
} // namespace Desktop
