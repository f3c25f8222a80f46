#pragma once
// What the tag tree's tests share: an album view showing the Date view (so a photowell mode is
// active), an album whose tags and items the test makes, and the tree in a window of its own.
#include <initializer_list>
#include <string>
#include <vector>

#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/TagHints.h"
#include "src/views/timeline/TimelineMode.h"
#include "tests/src/views/SectionedModeFixture.h"

namespace TagTreeTests {

struct SentHint : TestSupport::RecordedHint {
    const void* row = nullptr;
};

// Writes down the hints and keeps the tree in step with the tag hints, as the tag pane's command
// target will: a rebuild for a re-parent, a row for an added tag, none for a deleted one.
class TagTargetStandIn : public TestSupport::RecordingHintFrame<SentHint> {
public:
    AlbumItemTagCtrl* tree = nullptr;

protected:
    void Detail(Hint& hint, SentHint& sent) override
    {
        if (auto* row = dynamic_cast<AlbumItemTagCtrlItemHint*>(&hint))
            sent.row = row->Get();
        auto* tags = dynamic_cast<ItemTagHint*>(&hint);
        if (tree == nullptr)
            return;
        if (hint.GetHintId() == HintTagReParent) {
            tree->Rebuild();
        } else if (tags != nullptr && (hint.GetHintId() == HintTagAdd || hint.GetHintId() == HintTagDelete)) {
            CPtrArray list;
            tags->GetTags(list);
            for (INT_PTR i = 0; i < list.GetSize(); ++i)
                if (hint.GetHintId() == HintTagAdd)
                    tree->AddTag(static_cast<AlbumItemTag*>(list[i]));
                else
                    tree->RemoveTag(static_cast<AlbumItemTag*>(list[i]));
        }
    }
};

class TagTreeTest : public ViewTests::SectionedModeTest<TimelineMode, 16> {
protected:
    void SetUp() override
    {
        SectionedModeTest::SetUp();
        m_document.SetHintFrame(&m_target);
        Shown();
        m_document.SetTagSortOrder(TagSortAscending);
        while (m_document.GetTopLevelTagCount() > 0)
            m_document.RemoveTopLevelTag(m_document.GetTopLevelTag(0));
        Kernel::CPtr<AlbumItemTag> unassigned(new UnassignedAlbumItemTag);
        unassigned->Init(nullptr, u"Unassigned", nullptr);
        m_document.InsertTopLevelTag(unassigned.GetPtr(), 0);
        m_unassigned = unassigned.GetPtr();
    }
    void TearDown() override
    {
        DestroyTree();
        m_document.SetHintFrame(nullptr);
        SectionedModeTest::TearDown();
    }

    // A tag under the parent, or a top-level tag placed by the album's order.
    AlbumItemTag* Tag(const char16_t* name, AlbumItemTag* parent = nullptr)
    {
        Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
        tag->Init(parent, name, nullptr);
        if (parent == nullptr)
            m_document.AddTopLevelTag(tag.GetPtr());
        return tag.GetPtr();
    }
    // n items, the first `tagged` of them carrying the tags.
    CPtrArray Items(int n, int tagged, std::initializer_list<AlbumItemTag*> tags)
    {
        std::vector<ViewTests::ItemFacts> facts(n);
        CPtrArray items = AddAlbum(facts);
        CPtrArray tagList;
        for (AlbumItemTag* tag : tags)
            tagList.Add(tag);
        for (int i = 0; i < tagged; ++i)
            static_cast<AlbumItem*>(items[i])->AttachTags(tagList);
        return items;
    }
    // The tree at the size, built from the album.
    template <class Tree = AlbumItemTagCtrl>
    Tree* MakeTree(int width = 200, int height = 300, int displayMode = TagCtrlDisplayChecks)
    {
        DestroyTree();
        m_tree = std::make_unique<Tree>();
        EXPECT_TRUE(m_tree->Create(AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE,
                                   RECT{0, 0, width, height}, &m_frame, 272));
        m_tree->SetDisplayMode(displayMode);
        m_tree->BuildTree();
        m_target.tree = m_tree.get();
        ViewTests::Pump();
        return static_cast<Tree*>(m_tree.get());
    }
    void DestroyTree()
    {
        m_target.tree = nullptr;
        if (m_tree && m_tree->GetSafeHwnd() != nullptr)
            m_tree->DestroyWindow();
        m_tree.reset();
    }
    AlbumItemTagCtrlItem* Row(const AlbumItemTag* tag) const { return m_tree->FindNode(tag); }
    // The names of the shown rows, top to bottom, indented by two spaces a level.
    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        if (!m_tree)
            return names;
        CPtrArray rows;
        m_tree->CollectItems(TRUE, rows);
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            auto* row = static_cast<AlbumItemTagCtrlItem*>(rows[i]);
            names.push_back(std::string(2 * row->GetDepth(), ' ') + row->GetTag()->GetName().ToUtf8());
        }
        return names;
    }
    std::vector<int> TargetHintIds() const
    {
        std::vector<int> ids;
        for (const SentHint& hint : m_target.hints)
            ids.push_back(hint.id);
        return ids;
    }

    TagTargetStandIn m_target;
    AlbumItemTag* m_unassigned = nullptr;
    std::unique_ptr<AlbumItemTagCtrl> m_tree;
};

} // namespace TagTreeTests
