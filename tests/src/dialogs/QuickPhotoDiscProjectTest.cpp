// "Photo Disc": the items' files laid out in the dated folder, each under its own name when no
// name repeats, else in sub-folders numbered by each name's occurrence (names compared without
// case); an item with a link is written from its link; the disc written onto the recorder of
// disc images holds exactly that layout, byte for byte.
#include <gtest/gtest.h>

#include "platform/core/FileSystem.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/dialogs/QuickPhotoDiscProject.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/TempAlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DiscImages.h"
#include "tests/support/HeadlessDiscWrite.h"
#include "tests/support/TestFolder.h"

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using OrvelBurnAS::CDataStore;

const bool g_qt = TestSupport::UseQtHost();

// Carries out the write without showing the wizard. The text collected on the way is printed when
// the write fails.
class HeadlessQuickDisc : public QuickPhotoDiscProject {
protected:
    void RunWizard(OrvelBurnAS::CPropSheetWriteToDisc& wizard) override { TestSupport::WriteWithoutWindow(wizard, &text); }

public:
    CString text;
};

class QuickPhotoDiscProjectTest : public ::testing::Test {
protected:
    // Gives back the reference that Item took for each entry.
    ~QuickPhotoDiscProjectTest() override
    {
        for (AlbumItem* item : items)
            item->Release();
    }
    // Creates a real file in the test folder and an item whose status points to it. Without
    // explicit bytes the content is derived from the path, so files at different paths differ in
    // content. The reference taken here belongs to the items list.
    AlbumItem* Item(const std::string& path, const std::string& bytes = std::string())
    {
        auto* item = new AlbumItem;
        item->AddRef();
        const fs::path file = folder.Write(path, bytes.empty() ? "photo " + path : bytes);
        item->CreateStatus()->SetPath(FileSystem::FromNative(file.string()));
        items.push_back(item);
        return item;
    }
    // The array holds plain pointers without references of its own, so it is valid only as long as
    // the items list keeps them.
    CPtrArray Array() const
    {
        CPtrArray array;
        for (AlbumItem* item : items)
            array.Add(item);
        return array;
    }
    // Gives pairs of source path, relative to the test folder, and disc path. They stay in the
    // order of the mappings, so comparing two lists also checks that the items' order is kept.
    std::vector<std::pair<std::string, std::string>> Layout()
    {
        CDataStore store;
        QuickPhotoDiscProject::Layout(Array(), u"Disc/", store);
        std::vector<std::pair<std::string, std::string>> layout;
        for (const auto& mapping : store.GetMappings())
            layout.emplace_back(fs::relative(mapping.sourcePath.ToUtf8(), folder.Path()).string(), mapping.discPath.ToUtf8());
        return layout;
    }

    TestSupport::TestFolder folder;
    std::vector<AlbumItem*> items;
};

TEST_F(QuickPhotoDiscProjectTest, RepeatedNamesGoIntoSubFoldersByOccurrenceAndDistinctOnesLieFlat)
{
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::vector<std::string> discPaths;
    };
    // In the last case x.jpg, x.jpg and X.jpg are occurrences 0, 1 and 2 of one name, and y.jpg is
    // occurrence 0 of its own. One repeated name is enough to move the unrepeated ones into folder
    // 0 as well.
    const Case cases[] = {
        {"a name in two cases", {"a/photo.jpg", "b/Photo.JPG", "a/other.png"}, {"Disc/0/photo.jpg", "Disc/1/Photo.JPG", "Disc/0/other.png"}},
        {"distinct names", {"a/one.jpg", "b/two.jpg", "c/three.png"}, {"Disc/one.jpg", "Disc/two.jpg", "Disc/three.png"}},
        {"three of a name", {"a/x.jpg", "b/x.jpg", "c/X.jpg", "d/y.jpg"}, {"Disc/0/x.jpg", "Disc/1/x.jpg", "Disc/2/X.jpg", "Disc/0/y.jpg"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Layout works on the whole list, so the previous case's items have to go. Clearing the
        // list after the releases also keeps the destructor from releasing them a second time.
        for (AlbumItem* item : items)
            item->Release();
        items.clear();
        // The case's name is used as a parent folder, which keeps equal paths of different cases
        // apart on disk.
        for (const std::string& path : each.paths)
            Item(std::string(each.name) + "/" + path);
        std::vector<std::pair<std::string, std::string>> expected;
        for (size_t i = 0; i < each.paths.size(); ++i)
            expected.emplace_back(std::string(each.name) + "/" + each.paths[i], each.discPaths[i]);
        EXPECT_EQ(Layout(), expected);
    }
}

TEST_F(QuickPhotoDiscProjectTest, TheFolderIsTheDatedNameAsOneComponent)
{
    const CString name = QuickPhotoDiscProject::FolderName();
    EXPECT_EQ(name, ArchiveDlg::GetDatedFolderName() + u"/");
    // The name and its space make up the ten characters compared; the date follows them.
    EXPECT_EQ(name.Left(10), CString(u"Lumivault "));
    // The only slash is the closing one. A slash inside the date would split the folder into
    // nested ones on the disc.
    EXPECT_EQ(name.Find(u'/'), name.GetLength() - 1);
}

TEST_F(QuickPhotoDiscProjectTest, TheDiscHoldsTheLayoutAndAnItemWithALinkIsWrittenFromIt)
{
    ASSERT_TRUE(g_qt);
    if (!TestSupport::HasXorriso())
        GTEST_SKIP() << "xorriso is not installed";
    const fs::path images = folder / "images";
    // Has to be in place before the write, so that the disc goes to an image file in this folder.
    TestSupport::UseDiscImages(images, 8u << 20);
    Item("a/photo.jpg", "first photo");
    // Its name equals that of the first item when case is ignored, so the layout uses numbered
    // folders. The file itself and the linked copy hold different texts, so the content read back
    // shows which of the two was written.
    AlbumItem* linked = Item("media/disc/Photo.JPG", "on the disc");
    Item("a/other.png", "other");
    const fs::path copy = folder.Write("copies/Photo.JPG", "the linked copy");
    Kernel::CPtr<TempAlbumItem> link(new TempAlbumItem);
    ASSERT_TRUE(link->Init(linked, FileSystem::FromNative(copy.string()), {}, 0, FALSE));
    ASSERT_TRUE(linked->SetLink(link));

    HeadlessQuickDisc project;
    EXPECT_TRUE(project.Write(nullptr, Array())) << project.text.ToUtf8();
    // The link is taken off the item while the link object is still held here.
    linked->ClearLink(link);
    TestSupport::StopDiscImages();
    const std::vector<fs::path> written = TestSupport::DiscImagesIn(images);
    ASSERT_EQ(written.size(), 1u);
    ASSERT_TRUE(TestSupport::ExtractDiscImage(written[0], folder / "out"));
    const std::string dated = QuickPhotoDiscProject::FolderName().ToUtf8();
    // The list is in path order, not in the order the items were added: other.png was added last
    // and comes first. Its exact match also shows that nothing else is on the disc.
    EXPECT_EQ(TestSupport::FilesBelow(folder / "out"),
              (std::vector<std::string>{dated + "0/other.png", dated + "0/photo.jpg", dated + "1/Photo.JPG"}));
    // The linked copy's text, where the item's own file would have given "on the disc".
    EXPECT_EQ(TestSupport::FileText(folder / "out" / dated / "1/Photo.JPG"), "the linked copy");
    EXPECT_EQ(TestSupport::FileText(folder / "out" / dated / "0/photo.jpg"), "first photo");
}

} // namespace
