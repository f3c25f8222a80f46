// A video CD's BIN/CUE image written onto a disc: cdrdao's arguments (device, speed as a CD
// multiple, eject, no pause) and what its report lines say; then whole writes over the real
// engine onto its recorder of disc images with a stand-in cdrdao on PATH: the progress it reports
// half way, the disc it writes, its error when it cannot open the device, a missing cdrdao, a
// cancelled write, and images refused before cdrdao runs (too large, not blank, no CUE).
#include <gtest/gtest.h>

#include "outside/burn/BuildManager.h"
#include "outside/burn/CueImageWriter.h"
#include "outside/burn/DiscWriteRun.h"
#include "outside/burn/LibburnBurningEngine.h"
#include "platform/core/FileSystem.h"
#include "tests/support/DiscImages.h"
#include "tests/support/HeadlessDiscWrite.h"
#include "tests/support/FakeBurningEngine.h"
#include "tests/support/FakeCdrdao.h"
#include "tests/support/TestFolder.h"

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace OrvelBurnAS;
using TestSupport::FakeCdrdao;

// Turns the arguments into plain strings, which compare directly with the lists in the cases and
// print readably when they differ.
std::vector<std::string> Texts(const std::vector<CString>& arguments)
{
    std::vector<std::string> texts;
    for (const CString& argument : arguments)
        texts.push_back(argument.ToUtf8());
    return texts;
}

TEST(CueImageWriter, ArgumentsNameTheDeviceTheSpeedAsACdMultipleAndTheEject)
{
    // A CD's single speed is about 176 KB a second, so 7056 becomes 40 and 1411 becomes 8. 50 is
    // below one multiple and is raised to 1, while 0 leaves --speed out. The quotes in the path
    // stay unescaped, as it is one argument of its own.
    const struct {
        int speed;
        bool eject;
        std::vector<std::string> arguments;
    } cases[] = {
        {0, true, {"write", "--device", "/dev/sr0", "--eject", "-n", "/d/My \"Disc\".cue"}},
        {7056, true, {"write", "--device", "/dev/sr0", "--speed", "40", "--eject", "-n", "/d/My \"Disc\".cue"}},
        {1411, false, {"write", "--device", "/dev/sr0", "--speed", "8", "-n", "/d/My \"Disc\".cue"}},
        {50, false, {"write", "--device", "/dev/sr0", "--speed", "1", "-n", "/d/My \"Disc\".cue"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(CueImageWriter::Arguments(u"/dev/sr0", c.speed, c.eject, u"/d/My \"Disc\".cue")), c.arguments)
            << c.speed;
}

TEST(CueImageWriter, ProgressLinesGiveThePercentAndTheFirstErrorIsTheReason)
{
    // One progress is carried through all the lines, so each row below gives the state after its
    // line and those before it.
    CWriteProgress progress;
    // 150 of 300 gives 50. A finished count gives 99, not 100, and so does a number too large for
    // 64 bits. A negative count and a total of 0 leave the percent alone, the latter because it
    // cannot be divided by. The second error does not replace the first.
    const struct {
        const char* line;
        int percent;
        const char16_t* detail;
    } lines[] = {
        {"Cdrdao version 1.2.4", 0, u""},
        {"Wrote 0 of 300 MB (Buffers 100%  96%).", 0, u""},
        {"Wrote -5 of 300 MB", 0, u""},
        {"Wrote 150 of 300 MB (Buffers 100%  98%).", 50, u""},
        {"Writing track 02 (mode MODE2_FORM_MIX/MODE2_FORM_MIX)...", 50, u""},
        {"Wrote 99999999999999999999 of 2 MB", 99, u""},
        {"Wrote 300 of 300 MB (Buffers 99%  97%).", 99, u""},
        {"Wrote 3 of 0 MB", 99, u""},
        {"WARNING: Drive does not accept any cue sheet variant.", 99, u""},
        {"ERROR: Write data failed.", 99, u"Write data failed."},
        {"ERROR: Writing failed.", 99, u"Write data failed."},
    };
    for (const auto& line : lines) {
        CueImageWriter::ReadLine(line.line, progress);
        EXPECT_EQ(progress.percent, line.percent) << line.line;
        EXPECT_EQ(progress.detail, CString(line.detail)) << line.line;
    }
}

// Says yes to each next disc; adds nothing, as an image has its files already.
class PlainHost : public DiscWriteHost {
public:
    BOOL AddAdditonalFiles(CDataStore&, BOOL) override
    {
        ++added;
        return TRUE;
    }
    BOOL AskForNextDisc(int, int) override { return TRUE; }
    // Stays 0 as long as the run leaves an image's contents alone; the test of a whole write
    // checks it.
    int added = 0;
};

class CueImageWriteTest : public ::testing::Test {
protected:
    // 300 raw sectors of 2352 bytes make a BIN of 705600 bytes, but they count as 300 * 2048 =
    // 614400 bytes of the medium's room.
    static constexpr unsigned long long Sectors = 300;

    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, and the test's body is then not run. xorriso being there
        // is taken as the sign that the drives are.
        if (!TestSupport::HasXorriso())
            GTEST_SKIP() << "the recorder of disc images needs libburn's stdio drives";
        images = folder / "images";
        // 64 MB, far more than the image needs, so room is no reason for refusal unless a test
        // sets a smaller medium.
        TestSupport::UseDiscImages(images, 64u << 20);
        std::string sectors(Sectors * 2352, '\0');
        // Marks the second byte of each sector, at 1, 2353, 4705 and so on; the rest stay zero.
        for (size_t i = 0; i < sectors.size(); i += 2352)
            sectors[i + 1] = static_cast<char>(0xFF);
        bin = folder.Write("My \"Disc\".bin", sectors);
        // The quotes in the BIN's name are escaped by backslashes inside the CUE's quoted string.
        // Both files lie in one folder, where the CUE's bare file name finds the BIN.
        cue = folder.Write("My \"Disc\".cue", "FILE \"My \\\"Disc\\\".bin\" BINARY\n  TRACK 01 MODE2/2352\n"
                                               "    INDEX 01 00:00:00\n");
    }
    void TearDown() override { TestSupport::StopDiscImages(); }

    CString Cue() const { return FileSystem::FromNative(cue.string()); }

    // The image's write on the recorder of disc images, stepped as the writing page steps it;
    // `during` runs after each step while the write goes on.
    WRITE_STATUS Write(CString& text, const std::function<void(DiscWriteRun&)>& during = {})
    {
        // Each call makes a manager of its own, so a test can write twice without the first
        // write's state; the images folder and the host are shared.
        CBuildManager<CLibburnBurningEngine> manager;
        EXPECT_TRUE(manager.Initialise(u"Lumivault", CString(), 0));
        TestSupport::ChooseImageRecorder(manager);
        manager.SetWritingCueImage(Cue());
        DiscWriteRun run(manager, host, manager.GetWritingCueImage());
        // A write that hangs ends the loop after 20 seconds, and its unfinished status then fails
        // the test instead of blocking it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (run.Step() && std::chrono::steady_clock::now() < end) {
            if (during)
                during(run);
            // Leaves the write time to move on between steps rather than spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Text, percent and status are taken here because the run ends with this function.
        text = run.GetText();
        percent = run.GetPercent();
        return run.GetStatus();
    }

    TestSupport::TestFolder folder;
    fs::path images, bin, cue;
    PlainHost host;
    int percent = 0;
};

TEST_F(CueImageWriteTest, CdrdaoWritesTheImageOntoTheChosenRecorderReportingItsProgress)
{
    FakeCdrdao cdrdao(FakeCdrdao::Writes);
    cdrdao.Hold();
    int halfWay = -1;
    CString text;
    const WRITE_STATUS status = Write(text, [&](DiscWriteRun& run) {
        // The check on halfWay lets this happen once, though later steps may still see 50 percent.
        if (halfWay < 0 && run.GetPercent() == 50) {
            halfWay = run.GetPercent();
            EXPECT_EQ(run.GetText(), CString(u"Writing the disc..."));
            cdrdao.Release();
        }
    });
    ASSERT_EQ(status, WriteStatusSucceeded) << text.ToUtf8();
    EXPECT_EQ(halfWay, 50) << "Wrote 2 of 4 MB, shown while cdrdao writes";
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(text, CString(u"The disc was written."));
    const fs::path disc = images / "disc-1.bin";
    // Neither --speed nor --eject is passed for this recorder, whose device is the image file
    // itself.
    EXPECT_EQ(cdrdao.Arguments(), (std::vector<std::string>{"write", "--device", disc.string(), "-n", cue.string()}));
    EXPECT_EQ(TestSupport::FileText(disc), TestSupport::FileText(bin));
    EXPECT_EQ(host.added, 0) << "an image holds its own files";
}

TEST_F(CueImageWriteTest, CdrdaosErrorIsTheReasonTheUserIsGiven)
{
    FakeCdrdao cdrdao(FakeCdrdao::FailsToOpenTheDevice);
    CString text;
    EXPECT_EQ(Write(text), WriteStatusFailed);
    const std::string device = (images / "disc-1.bin").string();
    // The run supplies the disc's number and the closing full stop; the part between is cdrdao's
    // error line without its "ERROR: ".
    EXPECT_EQ(text.ToUtf8(), "Disc 1 of 1 could not be written: Unable to open SCSI device " + device + ": Permission denied.");
}

TEST_F(CueImageWriteTest, WithoutCdrdaoTheWriteSaysItIsNotInstalled)
{
    // Copied into a string, because the pointer from getenv may no longer hold once setenv changes
    // the variable.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // A folder that does not exist, so the search for cdrdao finds nothing even where it is
    // installed.
    setenv("PATH", (folder / "nothing here").c_str(), 1);
    CString text;
    const WRITE_STATUS status = Write(text);
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(status, WriteStatusFailed);
    EXPECT_EQ(text, CString(u"Disc 1 of 1 could not be written: The program \"cdrdao\", which writes video CDs, is not "
                             u"installed."));
}

TEST_F(CueImageWriteTest, ACancelledWriteQuitsCdrdao)
{
    FakeCdrdao cdrdao(FakeCdrdao::Writes);
    // Never released in this test, so cancelling is what ends the write.
    cdrdao.Hold();
    bool cancelled = false;
    CString text;
    const WRITE_STATUS status = Write(text, [&](DiscWriteRun& run) {
        // Waits for 50 percent, so that cdrdao is known to be running when the cancel comes.
        if (!cancelled && run.GetPercent() == 50) {
            cancelled = true;
            run.Cancel();
        }
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(status, WriteStatusCancelled) << text.ToUtf8();
    // A cancelled write leaves no disc image behind.
    EXPECT_FALSE(fs::exists(images / "disc-1.bin"));
}

TEST_F(CueImageWriteTest, AnImageTheDiscCannotTakeIsRefusedBeforeCdrdaoRuns)
{
    FakeCdrdao cdrdao(FakeCdrdao::Writes);
    CString text;
    // 300 sectors of a CD need 600 KB of the medium's 2048-byte room.
    TestSupport::UseDiscImages(images, Sectors * 2048 - 1);
    // The medium has 614399 bytes of room, one fewer than the 614400 the sectors need.
    EXPECT_EQ(Write(text), WriteStatusFailed);
    EXPECT_NE(text.Find(u"more than the disc holds"), -1) << text.ToUtf8();

    // Gives the room back first, so the missing CUE file is the one thing left to refuse.
    TestSupport::UseDiscImages(images, 64u << 20);
    fs::remove(cue);
    EXPECT_EQ(Write(text), WriteStatusFailed);
    EXPECT_NE(text.Find(u"has no CUE file beside it"), -1) << text.ToUtf8();
    EXPECT_TRUE(cdrdao.Arguments().empty());
}

// A video CD is one session of its own: a disc with data on it already is refused.
TEST_F(CueImageWriteTest, ADiscWithRoomForMoreIsNotBlankEnoughForAVideoCd)
{
    using TestSupport::FakeEngine;
    FakeEngine::GetInstance().Reset();
    CBurnDevice recorder;
    recorder.address = recorder.devicePath = u"/dev/sr0";
    FakeEngine::GetInstance().devices = {recorder};
    // 600 MB are free, so the refusal comes from the medium's status and not from its room.
    FakeEngine::GetInstance().media = {MediaAppendable, 600u << 20};
    CBuildManager<FakeEngine> manager;
    DWORD error = 0;
    manager.GetAndDisplayDevices(0, 0, error);
    DiscWriteRun run(manager, host, Cue());
    while (run.Step()) {
    }
    EXPECT_EQ(run.GetStatus(), WriteStatusFailed);
    EXPECT_NE(run.GetText().Find(u"blank CD"), -1) << run.GetText().ToUtf8();
    // A reference, so the calls of the second run below show up in it too.
    const std::vector<std::string>& calls = FakeEngine::GetInstance().calls;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("build", 0) == 0; }), 0);

    // Nothing but the status changes, which shows that it alone decided. The ended run is not used
    // again; a new one is made.
    FakeEngine::GetInstance().media.status = MediaBlank;
    DiscWriteRun blank(manager, host, Cue());
    while (blank.Step()) {
    }
    EXPECT_EQ(blank.GetStatus(), WriteStatusSucceeded) << blank.GetText().ToUtf8();
    // The disc is ejected after the build, as the engine's last call.
    EXPECT_EQ(calls.back(), "eject");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "build image " + cue.string()), calls.end());
}

} // namespace
