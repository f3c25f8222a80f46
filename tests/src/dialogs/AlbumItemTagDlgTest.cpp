// The New Tag dialog and its two variants: the parent tree and its start item, the tag created
// on OK as one undo step, the folder auto-tag that tags a folder's items in that same step, and
// which tag the select-tag dialog yields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "src/dialogs/AlbumItemTagDlg.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartRatingTag.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/tags/TestRecordHost.h"

namespace {

// Each test runs a dialog modally with a step callback that reads or edits its controls while it
// is open. The result members, the tag tree and the undo stack are checked after DoModal returns.
// One fixture supplies the starting tree, Places with its child Rome beside the smart tag Rated,
// and the document that g_pAlbumDoc points to. Cases in a table share that fixture, so a pass that
// creates a tag undoes it and empties the redo stack before the next one. This constant exists for
// its initialiser, which calls UseQtHost before the test bodies run.
const bool g_qt = TestSupport::UseQtHost();

using TagRef = Kernel::CPtr<AlbumItemTag>;
using ItemRef = Kernel::CPtr<AlbumItem>;
using Names = std::vector<std::u16string>;

// The tree item with this text, searched depth first; null when there is none.
HTREEITEM FindItem(CTreeCtrl& tree, HTREEITEM from, const CString& text)
{
    // Walks one level sideways and recurses into children. A leaf hands null to the recursive
    // call, whose loop then ends at once. Starting from GetRootItem covers the whole tree.
    for (HTREEITEM item = from; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item) == text)
            return item;
        // A match inside this branch returns before later siblings are looked at, so of two items
        // with equal text the first in display order wins.
        if (HTREEITEM below = FindItem(tree, tree.GetChildItem(item), text))
            return below;
    }
    return nullptr;
}

// Direct children only, in the tag's own order. Comparing the result with a Names list therefore
// checks order as well as membership.
Names ChildNames(const AlbumItemTag* tag)
{
    Names names;
    for (int i = 0; i < tag->GetChildCount(); ++i)
        names.emplace_back(tag->GetChild(i)->GetName().GetString());
    return names;
}

// Compares addresses, not names. The auto-tag test needs this, because there the new tag and an
// existing one are both called Rome.
bool Carries(const AlbumItem* item, const AlbumItemTag* tag)
{
    CPtrArray tags;
    item->GetTags(tags);
    for (void* each : tags)
        if (each == tag)
            return true;
    return false;
}

class TagDialogFixture : public ::testing::Test {
protected:
    TagDialogFixture()
    {
        // The global must point at the fixture's document before the tags below are built, and it
        // must not outlive that document, so the destructor nulls it.
        g_pAlbumDoc = &doc;
        places = host.NewTag(u"Places");
        rome = host.NewTag(u"Rome", places.GetPtr());
        smart = new SmartRatingTag;
        smart->SetName(u"Rated");
        // Added after Places, which is why the untouched top level reads Places, Rated in the
        // checks below.
        host.AddTopLevelTag(smart.GetPtr());
    }
    ~TagDialogFixture() override
    {
        // Contents are dropped while g_pAlbumDoc still points at the document. The members
        // themselves are destroyed only after this body.
        doc.ResetContents();
        g_pAlbumDoc = nullptr;
    }

    Names TopNames() const { return host.TopNames(); }
    // GetUndoStack(TRUE) is the redo side, which takes the undone command. The tests expect 0 as
    // the result of an undo that worked.
    UINT Undo() { return UndoCommand(*doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }

    // Members are destroyed in reverse order, so the tag references go first, then the host, and
    // the document last. Keep the document declared first.
    LumivaultDoc doc;
    TestRecordHost host{TagSortManual};
    TagRef places;
    TagRef rome;
    Kernel::CPtr<SmartRatingTag> smart;
};

TEST_F(TagDialogFixture, TheTreeStartsOnTheProposedParentOrOnRootAndOkAddsOneUndoableTag)
{
    struct Case {
        const char* what;
        AlbumItemTag* proposed;
        const char16_t* selected;
        AlbumItemTag* parent;
    };
    // A null parent in the last column means the new tag lands at the top level. The first two
    // rows both fall back to Root: one proposes nothing, the other proposes a tag that has no item
    // in the tree.
    const Case cases[] = {
        {"no parent", nullptr, u"Root", nullptr},
        {"a smart tag, which the tree leaves out", smart.GetPtr(), u"Root", nullptr},
        {"a tag of the tree", places.GetPtr(), u"Places", places.GetPtr()},
        {"a tag in a collapsed branch", rome.GetPtr(), u"Rome", rome.GetPtr()},
    };
    for (const Case& c : cases) {
        ScriptedDialog<AlbumItemTagDlg> dialog(c.proposed, 0);
        dialog.m_name = u"Venice";
        CString selected;
        bool smartListed = true;
        bool shown = false;
        dialog.step = [&](ScriptedDialog<AlbumItemTagDlg>& d) {
            CTreeCtrl& tree = d.GetParentTree();
            // The text is copied into a local because the tree control can be asked only while the
            // dialog is open; the checks on it run after DoModal.
            selected = tree.GetItemText(tree.GetSelectedItem());
            shown = true;
            // Starts at the parent, since the selected item itself may stay collapsed. One closed
            // ancestor turns shown false for good, and an item without a parent passes with no
            // iteration.
            for (HTREEITEM up = tree.GetParentItem(tree.GetSelectedItem()); up != nullptr; up = tree.GetParentItem(up))
                shown = shown && (tree.GetItemState(up, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
            smartListed = FindItem(tree, tree.GetRootItem(), u"Rated") != nullptr;
            EXPECT_EQ(d.ControlText(IDC_NEW_TAG_NAME), CString(u"Venice")) << c.what;
            EXPECT_NE(d.GetIconPreview(), nullptr) << c.what;
        };
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
        EXPECT_EQ(selected, CString(c.selected)) << c.what;
        EXPECT_FALSE(smartListed) << c.what;
        EXPECT_TRUE(shown) << c.what << ": the branches above the start item are open";
        ASSERT_NE(dialog.m_createdTag, nullptr) << c.what;
        EXPECT_EQ(dialog.m_createdTag->GetName(), CString(u"Venice")) << c.what;
        EXPECT_EQ(dialog.m_createdTag->GetParent(), c.parent) << c.what;
        ASSERT_EQ(doc.GetUndoStack()->GetCount(), 1) << c.what;
        EXPECT_EQ(doc.GetUndoStack()->Top()->GetUndoText(), CString(u"Add Item Tag")) << c.what;

        // A single undo has to restore the whole tree. It also empties the undo stack, which the
        // count of exactly 1 in the next case relies on.
        EXPECT_EQ(Undo(), 0u) << c.what;
        EXPECT_EQ(TopNames(), (Names{u"Places", u"Rated"})) << c.what;
        EXPECT_EQ(ChildNames(places.GetPtr()), (Names{u"Rome"})) << c.what;
        EXPECT_EQ(rome->GetChildCount(), 0) << c.what;
        doc.GetUndoStack(TRUE)->RemoveAll();
    }
}

TEST_F(TagDialogFixture, AnEmptyNameOrCancelCreatesNothing)
{
    // OK is pressed with an empty name and still returns IDOK. Cancel is pressed with a usable
    // name, so there the button alone keeps the tag from being made.
    for (UINT press : {IDOK, IDCANCEL}) {
        ScriptedDialog<AlbumItemTagDlg> dialog(nullptr, 0);
        dialog.m_name = press == IDOK ? u"" : u"Venice";
        dialog.press = press;
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(press));
        EXPECT_EQ(dialog.m_createdTag, nullptr);
        EXPECT_EQ(doc.GetUndoStack()->GetCount(), 0);
        EXPECT_EQ(TopNames(), (Names{u"Places", u"Rated"}));
    }
}

TEST_F(TagDialogFixture, AutoTaggingAFolderTagsEveryItemWithTheNewTagAndItsAncestorsInOneStep)
{
    struct Case {
        const char* what;
        AlbumItemTag* proposed;
    };
    for (const Case& c : {Case{"under Places", places.GetPtr()}, Case{"at the top", nullptr}}) {
        ItemRef first(new AlbumItem);
        ItemRef second(new AlbumItem);
        CPtrArray items;
        items.Add(first.GetPtr());
        items.Add(second.GetPtr());
        ScriptedDialog<FolderModeAutoTagDlg> dialog(c.proposed, items);
        // The name deliberately equals that of Places' existing child. Reusing that child instead
        // of making a tag would be caught by the pointer comparison below.
        dialog.m_name = u"Rome";
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
        AlbumItemTag* made = dialog.m_createdTag;
        ASSERT_NE(made, nullptr) << c.what;
        ASSERT_NE(made, rome.GetPtr()) << c.what << ": a tag of the same name is made all the same";
        EXPECT_EQ(made->GetParent(), c.proposed) << c.what;
        for (const ItemRef& item : {first, second}) {
            EXPECT_TRUE(Carries(item.GetPtr(), made)) << c.what;
            EXPECT_EQ(Carries(item.GetPtr(), places.GetPtr()), c.proposed != nullptr) << c.what;
            // Under Places an item gets two tags, the new one and its ancestor Places; at the top
            // there is no ancestor, so it gets one.
            EXPECT_EQ(item->GetTagCount(), c.proposed != nullptr ? 2 : 1) << c.what;
        }
        ASSERT_EQ(doc.GetUndoStack()->GetCount(), 1) << c.what;
        EXPECT_EQ(doc.GetUndoStack()->Top()->GetUndoText(), CString(u"Add Item Tag")) << c.what;

        // One undo must reverse both halves of the step: the items lose their tags and the new tag
        // leaves the tree.
        EXPECT_EQ(Undo(), 0u) << c.what;
        EXPECT_EQ(first->GetTagCount(), 0) << c.what;
        EXPECT_EQ(second->GetTagCount(), 0) << c.what;
        EXPECT_EQ(ChildNames(places.GetPtr()), (Names{u"Rome"})) << c.what;
        EXPECT_EQ(TopNames(), (Names{u"Places", u"Rated"})) << c.what;
        doc.GetUndoStack(TRUE)->RemoveAll();
    }
}

TEST_F(TagDialogFixture, TheSelectTagDialogYieldsTheSelectedTagAChildOfThatNameOrANewTag)
{
    struct Case {
        const char* what;
        const char16_t* select;
        const char16_t* typed; // null keeps the name the selection put there
        const char16_t* chosen;
        const char16_t* chosenParent; // null for the top
        bool created;
    };
    // In the first row the name box keeps "Places", and the selected tag itself is the answer
    // rather than a child of that name. In the second, "ROME" matches the child Rome whatever the
    // case, so the existing spelling comes back and no command is recorded.
    const Case cases[] = {
        {"the selection's own name", u"Places", nullptr, u"Places", nullptr, false},
        {"a child's name in another case", u"Places", u"ROME", u"Rome", u"Places", false},
        {"a new name under a tag", u"Places", u"Milan", u"Milan", u"Places", true},
        {"a new name under Root", u"Root", u"Paris", u"Paris", nullptr, true},
    };
    for (const Case& c : cases) {
        ScriptedDialog<SelectAlbumItemTagDlg> dialog(nullptr);
        CString shownName;
        dialog.step = [&](ScriptedDialog<SelectAlbumItemTagDlg>& d) {
            CTreeCtrl& tree = d.GetParentTree();
            // Select first, type second. Selecting writes the tag's name into the name box, so a
            // name typed earlier would be overwritten.
            tree.SelectItem(FindItem(tree, tree.GetRootItem(), c.select));
            shownName = d.ControlText(IDC_NEW_TAG_NAME);
            if (c.typed != nullptr)
                d.SetDlgItemText(IDC_NEW_TAG_NAME, c.typed);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
        if (CString(c.select) != u"Root") {
            EXPECT_EQ(shownName, CString(c.select)) << c.what << ": selecting shows the tag's name";
        }
        ASSERT_NE(dialog.m_parentTag, nullptr) << c.what;
        EXPECT_EQ(dialog.m_parentTag->GetName(), CString(c.chosen)) << c.what;
        AlbumItemTag* parent = dialog.m_parentTag->GetParent();
        // A missing parent and a null chosenParent both become an empty string, so a top-level tag
        // compares equal without a separate branch.
        EXPECT_EQ(parent != nullptr ? parent->GetName() : CString(), CString(c.chosenParent ? c.chosenParent : u""))
            << c.what;
        EXPECT_EQ(doc.GetUndoStack()->GetCount(), c.created ? 1 : 0) << c.what;
        if (c.created) {
            // Undone only where a command was recorded. The chosen tag's name and parent have
            // already been read, while it was still in the tree.
            EXPECT_EQ(Undo(), 0u) << c.what;
        }
        doc.GetUndoStack(TRUE)->RemoveAll();
        EXPECT_EQ(ChildNames(places.GetPtr()), (Names{u"Rome"})) << c.what;
        EXPECT_EQ(TopNames(), (Names{u"Places", u"Rated"})) << c.what;
    }
}

} // namespace
