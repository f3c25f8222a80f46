// Confined copies: a file reaches its place below the root through made folders, keeps its
// times, leaves no temporary behind, and never goes through a link or outside the root; a file it
// replaces is found in the trash.
#include <gtest/gtest.h>

#include "platform/core/ConfinedCopy.h"
#include "platform/core/Trash.h"
#include "tests/support/TestFolder.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ConfinedCopy::Result;

// The path's bytes are taken as UTF-8, the form in which the tests hand every path to the code
// under test.
CString PathOf(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a fresh folder with a root that copies must stay in, a sibling folder that must
// stay untouched, and an old source file beside them.
class ConfinedCopyTest : public ::testing::Test {
protected:
    // The folder's path is made canonical first, so that a link somewhere above it cannot be
    // mistaken for one of the links the tests put below the root.
    ConfinedCopyTest() : root(fs::canonical(folder.Path()) / "root"), outside(fs::canonical(folder.Path()) / "outside")
    {
        fs::create_directories(root);
        fs::create_directories(outside);
        source = folder.Write("source.jpg", "archived bytes");
        // The source is dated 400 days back, so a copy that merely took the current time would be
        // told apart from one that kept the source's.
        fs::last_write_time(source, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    }
    Result Copy(const fs::path& target) { return ConfinedCopy::Copy(PathOf(source), PathOf(root), PathOf(target)); }
    // Nothing but the expected files below the folder: no temporary was left.
    static std::vector<std::string> Names(const fs::path& below)
    {
        std::vector<std::string> names;
        // The iterator does not descend into linked folders by default, and its order is
        // unspecified, so the names are sorted before they are compared.
        for (const auto& entry : fs::recursive_directory_iterator(below))
            names.push_back(fs::relative(entry.path(), below).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before the paths because members are built in this order and the constructor
    // derives root and outside from it.
    TestSupport::TestFolder folder;
    fs::path root, outside, source;
};

TEST_F(ConfinedCopyTest, AFileReachesItsPlaceThroughMadeFoldersWithTheSourcesTimes)
{
    // Neither "a" nor "b" exists yet, so the copy has to make both. The list of names below shows
    // that nothing else was made on the way.
    const fs::path target = root / "a" / "b" / "photo.jpg";
    EXPECT_EQ(Copy(target), Result::Copied);
    EXPECT_EQ(Read(target), "archived bytes");
    EXPECT_EQ(fs::last_write_time(target), fs::last_write_time(source));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "a/b", "a/b/photo.jpg"}));
}

TEST_F(ConfinedCopyTest, PlacesThroughLinksOrOutsideTheRootAreRefusedAndNothingIsWritten)
{
    fs::create_directory_symlink(outside, root / "linked");
    fs::create_directories(root / "real");
    // The link's target does not exist. Writing through the link would create victim.jpg in the
    // outside folder, which the emptiness check below would notice.
    fs::create_symlink(outside / "victim.jpg", root / "real" / "dangling.jpg");
    std::ofstream(root / "file") << "x";
    struct Case {
        const char* name;
        fs::path target;
    };
    // Every target but the outside folder itself begins with the root's path, so comparing text
    // alone would not do. For example, root/real/../../outside/photo.jpg climbs from real to the
    // root and then to its parent, and lands in the sibling folder.
    const Case cases[] = {
        {"a linked folder", root / "linked" / "photo.jpg"},
        {"a folder below a linked one", root / "linked" / "deeper" / "photo.jpg"},
        {"a link at the place", root / "real" / "dangling.jpg"},
        {"a dot-dot part", root / "real" / ".." / ".." / "outside" / "photo.jpg"},
        {"a path outside the root", outside / "photo.jpg"},
        {"a file where a folder must be", root / "file" / "photo.jpg"},
        {"the root itself", root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Copy(c.target), Result::Refused);
    }
    EXPECT_TRUE(fs::is_empty(outside)) << "nothing reached the folder outside";
    // The refused copy neither replaced the dangling link nor left a temporary beside it.
    EXPECT_EQ(Names(root / "real"), std::vector<std::string>{"dangling.jpg"});
    // Only the folders on the way to a place count. A link in the middle gives true, while a link
    // at the place itself or a folder that does not exist gives false.
    EXPECT_TRUE(ConfinedCopy::LeadsThroughLink(PathOf(root), PathOf(root / "linked" / "deeper" / "photo.jpg")));
    EXPECT_FALSE(ConfinedCopy::LeadsThroughLink(PathOf(root), PathOf(root / "real" / "dangling.jpg")));
    EXPECT_FALSE(ConfinedCopy::LeadsThroughLink(PathOf(root), PathOf(root / "missing" / "photo.jpg")));
    // Making folders keeps the same rule as copying: nothing is made behind a link, while a chain
    // of missing folders is made in one call.
    EXPECT_FALSE(ConfinedCopy::MakeFolders(PathOf(root), PathOf(root / "linked" / "new")));
    EXPECT_FALSE(fs::exists(outside / "new"));
    EXPECT_TRUE(ConfinedCopy::MakeFolders(PathOf(root), PathOf(root / "made" / "here")));
    EXPECT_TRUE(fs::is_directory(root / "made" / "here"));
}

TEST_F(ConfinedCopyTest, AFileItReplacesGoesToTheTrash)
{
    const fs::path target = root / "photo.jpg";
    std::ofstream(target) << "the user's newer photo";
    EXPECT_EQ(Copy(target), Result::Copied);
    EXPECT_EQ(Read(target), "archived bytes");
    bool trashed = false;
    // The trash may hold other entries, so the replaced file is looked for by both its name and
    // the folder it came from.
    for (const Trash::Entry& entry : Trash::List())
        trashed = trashed || (entry.name == u"photo.jpg" && entry.originalFolder == PathOf(root));
    EXPECT_TRUE(trashed) << "the replaced photo is in the trash";
    EXPECT_EQ(Names(root), std::vector<std::string>{"photo.jpg"});
}

TEST_F(ConfinedCopyTest, AMissingOrLinkedSourceFailsAndLeavesNothing)
{
    // The link points to a good file, so a copy that followed it would succeed. A source that
    // cannot be used gives Failed, while a place that may not be written gives Refused.
    fs::create_symlink(source, folder.Path() / "link.jpg");
    EXPECT_EQ(ConfinedCopy::Copy(PathOf(folder.Path() / "gone.jpg"), PathOf(root), PathOf(root / "a.jpg")), Result::Failed);
    EXPECT_EQ(ConfinedCopy::Copy(PathOf(folder.Path() / "link.jpg"), PathOf(root), PathOf(root / "a.jpg")), Result::Failed);
    // An empty root shows that neither a partial target nor a temporary stays behind.
    EXPECT_TRUE(fs::is_empty(root));
}

} // namespace
