// A write over the real engine onto its recorder of disc images: a store spread over three
// images of a small medium, each disc with the files its host added and a last-disc flag on the
// third alone, read back with xorriso byte for byte under their own names and the disc's name as
// volume id; a write the recorder fails on the second disc, and a file no disc can hold, end
// with a failure status (the second before anything is written), and the next write after a
// failed one is taken.
#include <gtest/gtest.h>

#include "outside/burn/BuildManager.h"
#include "outside/burn/DiscWriteRun.h"
#include "outside/burn/LibburnBurningEngine.h"
#include "platform/core/DriveList.h"
#include "platform/core/FileSystem.h"
#include "tests/support/DiscImages.h"
#include "tests/support/HeadlessDiscWrite.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace OrvelBurnAS;

constexpr unsigned long long FileBytes = 100 * 1024;

// Adds "Disc.txt" with the disc's number to each disc, and says yes to each next disc.
class CountingHost : public DiscWriteHost {
public:
    explicit CountingHost(const fs::path& folder) : m_folder(folder) {}
    BOOL AddAdditonalFiles(CDataStore& store, BOOL lastDisc) override
    {
        ++calls;
        lastFlags.push_back(lastDisc != FALSE);
        const fs::path file = m_folder / ("disc-" + std::to_string(calls) + ".txt");
        std::ofstream(file) << calls;
        store.AddMapping(FileSystem::FromNative(file.string()), u"Set/Disc.txt");
        return TRUE;
    }
    BOOL AskForNextDisc(int number, int count) override
    {
        asked.push_back(std::to_string(number) + "/" + std::to_string(count));
        return TRUE;
    }
    int calls = 0;
    std::vector<bool> lastFlags;
    std::vector<std::string> asked;

private:
    fs::path m_folder;
};

class DiscWriteRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestSupport::HasXorriso())
            GTEST_SKIP() << "xorriso is not installed";
        images = folder / "images";
        // Two files a disc, with room for the host's file.
        TestSupport::UseDiscImages(images, DiscSpanner::ImageBase + 2 * DiscSpanner::FileCost(FileBytes) + 8 * 1024);
        for (int i = 0; i < 5; ++i) {
            const std::string name = i == 3 ? "A Long Mixed-Case Name Of A Photo.Jpeg" : "IMG_" + std::to_string(i) + ".JPG";
            const fs::path source = folder.Write("photos/" + name, std::string(FileBytes - i, char('a' + i)));
            store.AddMapping(FileSystem::FromNative(source.string()), u"Set/items/0/" + CString::FromUtf8(name));
            names.push_back(name);
        }
        store.SetReserve(8 * 1024);
    }
    void TearDown() override { TestSupport::StopDiscImages(); }

    // Runs the write to its end on the images recorder.
    WRITE_STATUS Write(CountingHost& host)
    {
        CBuildManager<CLibburnBurningEngine> manager;
        EXPECT_TRUE(manager.Initialise(u"Lumivault", CString(), 0));
        TestSupport::ChooseImageRecorder(manager);
        manager.SetWritingDataStore(&store);
        DiscWriteRun run(manager, host, store, u"Holiday Disc");
        while (run.Step()) {
        }
        discCount = run.GetDiscCount();
        return run.GetStatus();
    }

    TestSupport::TestFolder folder;
    fs::path images;
    CDataStore store;
    std::vector<std::string> names;
    int discCount = 0;
};

TEST_F(DiscWriteRunTest, AStoreSpansThreeImagesEachWithItsOwnFiles)
{
    CountingHost host(folder.Path());
    ASSERT_EQ(Write(host), WriteStatusSucceeded);
    EXPECT_EQ(discCount, 3);
    EXPECT_EQ(host.lastFlags, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(host.asked, (std::vector<std::string>{"2/3", "3/3"}));
    const std::vector<fs::path> written = TestSupport::DiscImagesIn(images);
    ASSERT_EQ(written.size(), 3u);
    std::vector<std::string> found;
    for (size_t disc = 0; disc < written.size(); ++disc) {
        EXPECT_EQ(Drives::ReadVolumeId(written[disc].string()), "Holiday Disc");
        const fs::path out = folder / ("out-" + std::to_string(disc));
        ASSERT_TRUE(TestSupport::ExtractDiscImage(written[disc], out));
        EXPECT_EQ(TestSupport::FileText(out / "Set/Disc.txt"), std::to_string(disc + 1));
        for (const std::string& file : TestSupport::FilesBelow(out / "Set/items/0"))
            found.push_back(file);
    }
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    for (int i = 0; i < 5; ++i) {
        const size_t disc = static_cast<size_t>(i / 2);
        EXPECT_EQ(TestSupport::FileText(folder / ("out-" + std::to_string(disc)) / "Set/items/0" / names[static_cast<size_t>(i)]),
                  std::string(FileBytes - static_cast<unsigned long long>(i), char('a' + i)))
            << names[static_cast<size_t>(i)];
    }
}

TEST_F(DiscWriteRunTest, TheRecorderFailingOnTheSecondDiscFailsTheWrite)
{
    // A folder where the second image would go: the recorder cannot open it.
    fs::create_directories(images / "disc-2.iso");
    CountingHost host(folder.Path());
    EXPECT_EQ(Write(host), WriteStatusFailed);
    EXPECT_TRUE(fs::is_regular_file(images / "disc-1.iso"));
    EXPECT_EQ(host.calls, 2);

    // The recorder takes the next write at once, though the failed one's worker may linger.
    const fs::path again = folder / "again";
    TestSupport::UseDiscImages(again, DiscSpanner::ImageBase + 2 * DiscSpanner::FileCost(FileBytes) + 8 * 1024);
    CountingHost second(folder / "again");
    fs::create_directories(folder / "again");
    EXPECT_EQ(Write(second), WriteStatusSucceeded);
    EXPECT_EQ(TestSupport::DiscImagesIn(again).size(), 3u);
}

TEST_F(DiscWriteRunTest, AFileNoDiscCanHoldStopsTheWriteBeforeAnyDisc)
{
    const fs::path large = folder.Write("photos/large.mov", std::string(4 * FileBytes, 'm'));
    store.AddMapping(FileSystem::FromNative(large.string()), u"Set/items/0/large.mov");
    CountingHost host(folder.Path());
    EXPECT_EQ(Write(host), WriteStatusFailed);
    EXPECT_EQ(host.calls, 0);
    EXPECT_TRUE(TestSupport::DiscImagesIn(images).empty());
}

} // namespace
