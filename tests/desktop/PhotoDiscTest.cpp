// "Photo Disc" in the running program: Create & Share > Photo Disc over the selected photos opens
// the write-to-disc wizard, whose Next writes the disc (the recorder of disc images) and whose
// Finish closes it; the disc holds each photo once, byte for byte, in the dated folder.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/DiscWizard.h"
#include "tests/support/DiscImages.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kEditMenu = 1, kSelectAllRow = -3, kCreateShareMenu = 4, kPhotoDiscRow = 0;

TEST(PhotoDisc, CreateAndSharePhotoDiscWritesTheSelectedPhotosOntoADisc)
{
    TestSupport::TestFolder images;
    TestSupport::UseDiscImages(images.Path(), 64u << 20);
    struct Stop {
        ~Stop() { TestSupport::StopDiscImages(); }
    } stop;
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, std::min(800, WorkArea().height - 60)));
    album.ShowView("F5", [](const QImage& image) { return CountSectionBanners(image) > 0; });
    ASSERT_TRUE(album.ChooseFromMenuBar(kEditMenu, kSelectAllRow));
    ASSERT_TRUE(album.ChooseFromMenuBar(kCreateShareMenu, kPhotoDiscRow));
    const std::optional<WindowInfo> wizard = album.Program().WaitForWindow(TitleIs("Write to Disc"), 20000ms);
    ASSERT_TRUE(wizard) << "Photo Disc opens the wizard\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*wizard));
    SaveShot("photo-disc-settings", wizard->Frame());
    PressKeys({"Return"}); // Next, the default button
    EXPECT_TRUE(FinishDiscWizard(*wizard, "photo-disc-writing")) << "Finish closes the wizard\n" << album.Diagnostics();

    const std::vector<fs::path> discs = TestSupport::DiscImagesIn(images.Path());
    ASSERT_EQ(discs.size(), 1u) << album.Diagnostics();
    if (!TestSupport::HasXorriso())
        GTEST_SKIP() << "xorriso is not installed";
    ASSERT_TRUE(TestSupport::ExtractDiscImage(discs[0], images / "disc"));
    const std::vector<std::string> files = TestSupport::FilesBelow(images / "disc");
    ASSERT_EQ(static_cast<int>(files.size()), album.Album().photos) << "each photo once";
    for (const std::string& file : files) {
        EXPECT_EQ(file.rfind("Lumivault ", 0), 0u) << file;
        EXPECT_EQ(std::count(file.begin(), file.end(), '/'), 1) << "directly in the dated folder: " << file;
        const fs::path photo = album.Album().path.parent_path() / "Holiday" / fs::path(file).filename();
        EXPECT_EQ(TestSupport::FileText(images / "disc" / file), TestSupport::FileText(photo)) << file;
    }
}

} // namespace
} // namespace Desktop
