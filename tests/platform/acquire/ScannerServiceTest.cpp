#include "platform/acquire/Scanners.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <thread>

#include "tests/support/TestFolder.h"

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// SANE's test backend alone, through a configuration folder of the program's own: one for the
// whole run, as the backend keeps what it read first.
const TestSupport::TestFolder& SaneConfig()
{
    static const auto* config = [] {
        auto* folder = new TestSupport::TestFolder;
        folder->Write("dll.conf", "test\n");
        // Without its own file the backend scans a single pixel and its hand scanner never ends.
        folder->Write("test.conf", "number_of_devices 1\nresolution_min 1.0\nresolution_max 1200.0\n"
                                   "resolution_quant 1.0\nresolution 25.0\ngeometry_min 0.0\ngeometry_max 200.0\n"
                                   "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
        return folder;
    }();
    return *config;
}

class ScannerServiceTest : public ::testing::Test {
protected:
    ScannerServiceTest() { setenv("SANE_CONFIG_DIR", SaneConfig().Path().c_str(), 1); }
    ~ScannerServiceTest() override { service.Exit(); }

    std::vector<ScannedPage> Scan(const Options& options)
    {
        std::vector<ScannedPage> pages;
        EXPECT_TRUE(service.Init());
        service.SetOptions(options);
        service.Acquire(u"test:0", pages);
        return pages;
    }

    SaneScannerService service;
};

TEST_F(ScannerServiceTest, ListsTheTestDevices)
{
    ASSERT_TRUE(service.Init());
    const std::vector<ScannerEntry> scanners = service.ListScanners();
    ASSERT_FALSE(scanners.empty());
    EXPECT_EQ(scanners[0].name, CString(u"test:0"));
    EXPECT_FALSE(scanners[0].model.IsEmpty());
}

TEST_F(ScannerServiceTest, FeederGivesPagesUntilItHasNoMoreDocuments)
{
    const std::vector<ScannedPage> pages = Scan({{"source", "Automatic Document Feeder"}});
    ASSERT_EQ(pages.size(), 10u);
    for (const ScannedPage& page : pages) {
        // Colour is chosen where the device offers it.
        EXPECT_EQ(page.channels, 3);
        EXPECT_GT(page.width, 50);
        EXPECT_GT(page.height, 50);
        EXPECT_EQ(page.pixels.size(), static_cast<std::size_t>(page.width) * page.height * 3);
    }
}

TEST_F(ScannerServiceTest, FlatbedGivesOnePage)
{
    EXPECT_EQ(Scan({}).size(), 1u);
}

// Three passes, grey, 16 and 1 bits, and a height known only at the end all come back as whole
// pages of 8-bit samples; three passes give the very picture one pass gives.
TEST_F(ScannerServiceTest, FrameLayoutsGiveTheSamePicture)
{
    const Options pattern = {{"test-picture", "Color pattern"}};
    const std::vector<ScannedPage> single = Scan(pattern);
    ASSERT_EQ(single.size(), 1u);
    struct Case {
        const char* name;
        Options options;
        int channels;
        bool samePixels;
        bool sameWidth;
    };
    const std::vector<Case> cases = {
        {"three passes", {{"three-pass", "true"}}, 3, true, true},
        {"16 bits", {{"depth", "16"}}, 3, false, true},
        {"grey", {{"mode", "Gray"}}, 1, false, true},
        {"lineart", {{"mode", "Gray"}, {"depth", "1"}}, 1, false, true},
        {"hand scanner", {{"hand-scanner", "true"}}, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options = pattern;
        options.insert(options.end(), c.options.begin(), c.options.end());
        service.Exit();
        const std::vector<ScannedPage> pages = Scan(options);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].channels, c.channels);
        if (c.sameWidth) {
            EXPECT_EQ(pages[0].width, single[0].width);
        }
        EXPECT_GT(pages[0].height, 0);
        EXPECT_EQ(pages[0].pixels.size(), static_cast<std::size_t>(pages[0].width) * pages[0].height * c.channels);
        if (c.samePixels) {
            EXPECT_EQ(pages[0].pixels, single[0].pixels);
        }
    }
}

TEST_F(ScannerServiceTest, ReadErrorGivesNoPage)
{
    ASSERT_TRUE(service.Init());
    service.SetOptions({{"read-return-value", "SANE_STATUS_IO_ERROR"}});
    std::vector<ScannedPage> pages;
    EXPECT_FALSE(service.Acquire(u"test:0", pages));
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(service.Acquire(u"no-such-backend:0", pages));
}

// A backend's reader thread that asks for asynchronous cancellation gets deferred cancellation,
// so that the cancel at a frame's end never strikes it inside the C library.
TEST(ScannerReaderThreadTest, AskingForAsynchronousCancellationGetsDeferred)
{
    // Looked up as a backend loaded at run time binds it: among the program's global symbols.
    using SetCancelType = int (*)(int, int*);
    const auto setCancelType = reinterpret_cast<SetCancelType>(dlsym(RTLD_DEFAULT, "pthread_setcanceltype"));
    ASSERT_NE(setCancelType, nullptr);
    int type = -1;
    std::thread([&] {
        setCancelType(PTHREAD_CANCEL_ASYNCHRONOUS, nullptr);
        setCancelType(PTHREAD_CANCEL_DEFERRED, &type);
    }).join();
    EXPECT_EQ(type, PTHREAD_CANCEL_DEFERRED);
}

} // namespace
