/*
 * Drives the tag icon commands through a document's undo and redo stacks and checks both the
 * resulting icons and the hints sent on the way. The fixture runs, undoes and redoes commands,
 * while the document logs each hint for the tests to read back. Icons are compared by pointer, so
 * undo must restore the very same object and not an equal copy.
 */
#include "src/tags/TagIconCommands.h"

#include "src/document/CmdStack.h"
#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

using IconRef = Kernel::CPtr<AlbumItemTagIcon>;

// The tests look at icon pointers, GUIDs and counts, not at the picture, so a few bytes are enough
// for it.
IconRef MakeIcon(const char16_t* path)
{
    IconRef icon(new AlbumItemTagIcon);
    CByteArray png;
    for (BYTE b : {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})
        png.Add(b);
    icon->InitFromPicture(png, path, O2DLtGeneral(), CRect(0, 0, 4, 4));
    return icon;
}

class TagIconCommandsTest : public ::testing::Test {
protected:
    void Run(Cmd* command) { ExecuteCommand(command, *doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }
    // A failed ASSERT in a helper leaves only the helper; the calling test still runs on.
    void Undo() { ASSERT_EQ(UndoCommand(*doc.GetUndoStack(), *doc.GetUndoStack(TRUE)), 0u); }
    // The stacks swap places here: a redo takes from the redo stack and gives to the undo stack.
    void Redo() { ASSERT_EQ(RedoCommand(*doc.GetUndoStack(TRUE), *doc.GetUndoStack()), 0u); }
    std::vector<int> Steps() const
    {
        std::vector<int> steps;
        for (const HintRecord& hint : doc.hints)
            steps.push_back(hint.step);
        return steps;
    }

    TestRecordHost host;
    HintLogDoc doc;
};

TEST_F(TagIconCommandsTest, TakingTheIconAwayAndUndoingGivesTheSameIconBack)
{
    AlbumItemTag tag;
    tag.AddRef();
    // This reference keeps the icon alive while the tag has none, so its address cannot pass to
    // another icon and the pointer comparison stays meaningful.
    const IconRef former = MakeIcon(u"/pictures/a.png");
    tag.SetIcon(former);
    Run(new CmdItemTagIcon(990, TRUE, &tag, nullptr));
    EXPECT_FALSE(tag.GetIcon());
    EXPECT_TRUE(doc.IsModified());
    Undo();
    EXPECT_EQ(tag.GetIcon().GetPtr(), former.GetPtr());
    Redo();
    EXPECT_FALSE(tag.GetIcon());
    EXPECT_EQ(Steps(), (std::vector<int>{HintStepDo, HintStepUndo, HintStepRedo}));
    for (const HintRecord& hint : doc.hints) {
        EXPECT_EQ(hint.id, HintTagIcon);
        EXPECT_EQ(hint.receivers, 24);
        EXPECT_EQ(hint.modeMask, 65410);
        ASSERT_EQ(hint.tags.GetSize(), 1);
        EXPECT_EQ(hint.tags[0], &tag);
    }
    // The document is a fixture member and outlives the tag on this stack, so the commands that
    // were given the tag must go first.
    doc.GetUndoStack()->RemoveAll();
    doc.GetUndoStack(TRUE)->RemoveAll();
}

TEST_F(TagIconCommandsTest, EmptyListsAndNullTagsChangeNothing)
{
    Run(new CmdItemTagIcon(990, TRUE, nullptr, MakeIcon(u"/x.png")));
    Run(new CmdItemTagIconCacheAttach(1903, TRUE, CArray<IconRef>()));
    // This takes back only the attach, the last command run; its undo sends no hint either.
    Undo();
    EXPECT_TRUE(doc.hints.empty());
    EXPECT_TRUE(doc.IsModified()) << "the base step still marks the album";
}

TEST_F(TagIconCommandsTest, CacheCommandsAddAndRemoveAlbumIcons)
{
    if constexpr (requires(LumivaultDoc& d) { d.OnNewDocument(); })
        doc.OnNewDocument();
    AlbumItemTagIconCache* cache = GetAlbumTagIconCache();
    if (!cache)
        GTEST_SKIP() << "this document keeps no tag-icon cache";
    // The cache may already hold icons, so counts are compared with this starting value.
    const int before = cache->GetIconCount();
    const IconRef icon = MakeIcon(u"/pictures/new-face.png");
    CArray<IconRef> icons;
    // The null entry comes first to show that it is skipped without ending the list: the count
    // grows by one, not two.
    icons.Add(nullptr);
    icons.Add(icon);
    doc.hints.clear();
    Run(new CmdItemTagIconCacheAttach(1903, TRUE, icons));
    EXPECT_EQ(cache->GetIconCount(), before + 1);
    EXPECT_EQ(cache->FindByGuid(icon->GetGuid()).GetPtr(), icon.GetPtr());
    Run(new CmdItemTagIconCacheDetach(1904, TRUE, icon));
    EXPECT_FALSE(cache->FindByGuid(icon->GetGuid()));
    Undo();
    EXPECT_EQ(cache->FindByGuid(icon->GetGuid()).GetPtr(), icon.GetPtr()) << "the same object comes back";
    Undo();
    EXPECT_EQ(cache->GetIconCount(), before);
    // The four hints are attach, detach, undo of the detach and undo of the attach. The size is
    // asserted first because the lines below index the list.
    ASSERT_EQ(doc.hints.size(), 4u);
    EXPECT_EQ(doc.hints[0].id, HintTagIconCacheAttach);
    EXPECT_EQ(doc.hints[1].id, HintTagIconCacheDetach);
    EXPECT_EQ(doc.hints[2].step, HintStepUndo);
    EXPECT_EQ(doc.hints[3].receivers, 0);
}

} // namespace
