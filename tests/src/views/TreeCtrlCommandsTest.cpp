// The navigation trees' row commands: each changes its tree once and announces the row by its
// hint to the panes, a null row included; without a tree nothing happens at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/frame/trees/AlbumItemTagCtrlItem.h"
#include "src/frame/trees/FolderTreeCtrlItem.h"
#include "src/frame/trees/TimelineDateCtrlItem.h"
#include "src/items/AlbumItemFolderTree.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/commands/CmdTreeCtrl.h"
#include "tests/support/RecordingHintFrame.h"

namespace ViewTests {
namespace {

struct SentRow : TestSupport::RecordedHint {
    const void* row = nullptr;
    std::string kind;
};

class RowHints : public TestSupport::RecordingHintFrame<SentRow> {
protected:
    void Detail(Hint& hint, SentRow& sent) override
    {
        if (auto* tag = dynamic_cast<AlbumItemTagCtrlItemHint*>(&hint)) {
            sent.row = tag->Get();
            sent.kind = "tag";
        } else if (auto* date = dynamic_cast<TimelineDateCtrlItemHint*>(&hint)) {
            sent.row = date->Get();
            sent.kind = "date";
        } else if (auto* folder = dynamic_cast<FolderTreeCtrlItemHint*>(&hint)) {
            sent.row = folder->Get();
            sent.kind = "folder";
        }
    }
};

// A tree that writes down what the commands asked of it.
template <class Row>
class RecordingTree : public TreeCtrlRowTarget<Row> {
public:
    void SetSelection(Row* row) override { calls.push_back({"select", row}); }
    void EnsureItemVisible(Row* row) override { calls.push_back({"show", row}); }
    std::vector<std::pair<std::string, const void*>> calls;
};

struct Case {
    const char* name;
    int hintId;
    const char* kind;
    const char* call;
    // Runs the command over the tree (null for none) and the row (null for none).
    std::function<void(bool withTree, bool withRow, std::vector<std::pair<std::string, const void*>>& calls,
                        const void*& row)>
        run;
};

template <class Command, class Row>
Case MakeCase(const char* name, int hintId, const char* kind, const char* call)
{
    return {name, hintId, kind, call, [](bool withTree, bool withRow, auto& calls, const void*& rowOut) {
                // The rows are the trees' own; the commands only pass their addresses on.
                static char place;
                Row* row = reinterpret_cast<Row*>(&place);
                RecordingTree<Row> tree;
                rowOut = withRow ? row : nullptr;
                Kernel::CPtr<Command> command = new Command(113, FALSE, withTree ? &tree : nullptr, withRow ? row : nullptr);
                command->Do();
                command->Undo();
                command->Redo();
                calls = tree.calls;
            }};
}

TEST(TreeCtrlCommandsTest, EachCommandChangesItsTreeOnceAndAnnouncesTheRow)
{
    LumivaultDoc document;
    RowHints hints;
    document.SetHintFrame(&hints);
    const std::vector<Case> cases = {
        MakeCase<CmdAlbumItemTagCtrlSelection, AlbumItemTagCtrlItem>("tag selection", 360, "tag", "select"),
        MakeCase<CmdAlbumItemTagCtrlEnsureVisible, AlbumItemTagCtrlItem>("tag show", 361, "tag", "show"),
        MakeCase<CmdTimelineDateCtrlSelection, TimelineDateCtrlItem>("date selection", 363, "date", "select"),
        MakeCase<CmdTimelineDateCtrlEnsureVisible, TimelineDateCtrlItem>("date show", 364, "date", "show"),
        MakeCase<CmdFolderTreeCtrlSelection, FolderTreeCtrlItem>("folder selection", 365, "folder", "select"),
        MakeCase<CmdFolderTreeCtrlEnsureVisible, FolderTreeCtrlItem>("folder show", 366, "folder", "show"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool withRow : {true, false}) {
            hints.hints.clear();
            std::vector<std::pair<std::string, const void*>> calls;
            const void* row = nullptr;
            c.run(true, withRow, calls, row);
            // Undo and Redo leave the tree alone: only Do changes it and speaks.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].first, c.call);
            EXPECT_EQ(calls[0].second, row);
            ASSERT_EQ(hints.hints.size(), 1u);
            const SentRow& sent = hints.Last();
            EXPECT_EQ(sent.id, c.hintId);
            EXPECT_EQ(sent.step, HintStepDo);
            EXPECT_EQ(sent.receivers, HintReceiverTags);
            EXPECT_EQ(sent.modes, 0);
            EXPECT_EQ(sent.kind, c.kind);
            EXPECT_EQ(sent.row, row);
        }
        hints.hints.clear();
        std::vector<std::pair<std::string, const void*>> calls;
        const void* row = nullptr;
        c.run(false, true, calls, row);
        EXPECT_TRUE(hints.hints.empty());
    }
    EXPECT_FALSE(document.IsModified());
    document.SetHintFrame(nullptr);
}

TEST(TreeCtrlCommandsTest, RowHintsCopyTheirRow)
{
    static char place;
    auto* row = reinterpret_cast<AlbumItemTagCtrlItem*>(&place);
    AlbumItemTagCtrlItemHint from(HintTagCtrlSelection, HintStepDo, HintReceiverTags, 0);
    from.Set(row);
    std::unique_ptr<CObject> made(RUNTIME_CLASS(AlbumItemTagCtrlItemHint)->CreateObject());
    auto* copy = dynamic_cast<AlbumItemTagCtrlItemHint*>(made.get());
    ASSERT_NE(copy, nullptr);
    copy->CopyFrom(from);
    EXPECT_EQ(copy->Get(), row);
    EXPECT_EQ(copy->GetHintId(), HintTagCtrlSelection);
}

// Each row hint takes and gives its own tree's row and nothing else: a receiver that reads the
// model object behind a row (a folder, a tag, a date) out of it cannot be written.
template <class RowHint, class Row, class... Others>
constexpr bool CarriesOnly()
{
    return std::is_same_v<decltype(std::declval<RowHint&>().Get()), Row*> &&
           std::is_invocable_v<decltype(&RowHint::Set), RowHint&, Row*> &&
           (!std::is_invocable_v<decltype(&RowHint::Set), RowHint&, Others*> && ...) &&
           !std::is_invocable_v<decltype(&RowHint::Set), RowHint&, void*>;
}

static_assert(CarriesOnly<FolderTreeCtrlItemHint, FolderTreeCtrlItem, AlbumItemFolderTreeItem, AlbumItemTagCtrlItem,
                          TimelineDateCtrlItem>());
static_assert(CarriesOnly<AlbumItemTagCtrlItemHint, AlbumItemTagCtrlItem, AlbumItemTag, FolderTreeCtrlItem,
                          TimelineDateCtrlItem>());
static_assert(CarriesOnly<TimelineDateCtrlItemHint, TimelineDateCtrlItem, AlbumItem, FolderTreeCtrlItem,
                          AlbumItemTagCtrlItem>());

} // namespace
} // namespace ViewTests
