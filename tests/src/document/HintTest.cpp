/*
 * Checks how a hint chooses its receivers, how hints are copied and created by run-time class, and
 * in which order a document hands a hint round. The choosing is tested on hints alone, through a
 * mask of receiver kinds and a mask of modes. For the broadcast, fake views, panes, observers and
 * a context bar each write a line into the shared g_order, so the order of its lines is the order
 * of delivery. The test empties that list before every broadcast.
 */
#include "src/document/Hint.h"

#include "src/archive/MetaDataSyncHint.h"
#include "src/commands/ItemCommandHints.h"
#include "src/design/DesignHints.h"
#include "src/document/CacheHints.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/AlbumItemAddHint.h"
#include "src/items/ItemHints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One question put to a hint: does it concern a receiver of this kind in this mode? `receivers` is
// a sum of kinds, so 24 addresses kinds 8 and 16.
struct ConcernsCase {
    int receivers;
    int modeMask;
    int kind;
    int modeId;
    BOOL expected;
};

} // namespace

// The kind must be in the receiver mask, and only kind 16 is then tested against the mode mask.
// Receivers 24 with mask 0xFF82 accept kind 16 in mode 2, since that bit is set, and refuse mode
// 16, whose bit is not. Receivers 126 lack bit 1, so kind 1 is never addressed.
TEST(Hint, ConcernsFollowsTheReceiverAndModeRules)
{
    const ConcernsCase cases[] = {
        {24, 0xFF82, 8, 0, TRUE},       // the mask is ignored for every kind but 16
        {24, 0xFF82, 8, 12345, TRUE},
        {24, 0xFF82, 16, 2, TRUE},      // Photowell is in the mask
        {24, 0xFF82, 16, 16, FALSE},    // Timeline is not
        {16, 12, 16, 4, TRUE},          // Year
        {16, 12, 16, 8, TRUE},          // Month
        {16, 12, 16, 2, FALSE},
        {16, 12, 16, 1, FALSE},         // a pane of kind 16 asks with mode 1
        {16, 0, 16, 1, TRUE},           // mask 0 means every mode
        {126, 0, 1, 1, FALSE},          // no hint addresses the default kind
        {126, 0, 64, 1, TRUE},
        {0, 0, 16, 2, FALSE},
        {48, 12, 32, 0, TRUE},
    };
    for (const auto& c : cases) {
        const Hint hint(300, HintStepDo, c.receivers, c.modeMask);
        EXPECT_EQ(hint.Concerns(c.kind, c.modeId), c.expected)
            << "receivers " << c.receivers << " mask " << c.modeMask << " kind " << c.kind << " mode " << c.modeId;
    }
}

TEST(Hint, RepaintRuleOfViewsAndPanes)
{
    const Hint yearMonth(HintAlbumDiaryEntry, HintStepDo, HintReceiverAlbumView, HintModesYearMonth);
    EXPECT_TRUE(yearMonth.RepaintsReceiver(HintBroadcastCode, HintReceiverAlbumView, 4));
    EXPECT_FALSE(yearMonth.RepaintsReceiver(HintBroadcastCode, HintReceiverAlbumView, 2));
    // The receiver and mode rules hold for the broadcast code alone. Under any other code the
    // answer is TRUE, even for a kind this hint does not address.
    EXPECT_TRUE(yearMonth.RepaintsReceiver(1, HintReceiverDiary, 2)) << "another code only repaints";
    const Hint nobody(HintCompressedCacheLoaded, HintStepNone, 0, 0);
    for (int kind : {1, 2, 4, 8, 16, 32, 64})
        EXPECT_FALSE(nobody.RepaintsReceiver(HintBroadcastCode, kind, 2)) << kind;
    const Hint tags(HintTagAttach, HintStepDo, 24, HintModesPhotowellNoTimeline);
    // The tags pane repaints in mode 16, the timeline, because the mode mask narrows nothing but
    // kind 16.
    EXPECT_TRUE(tags.RepaintsReceiver(HintBroadcastCode, HintReceiverTags, 16));
}

TEST(Hint, DefaultsAndDynamicCreation)
{
    // Creation through the run-time class uses the default constructor, so this pins the defaults:
    // id 256, everything else 0, layout to be redone and nothing written back.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(TransformAlbumItemHint)->CreateObject());
    auto* hint = dynamic_cast<TransformAlbumItemHint*>(created.get());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetHintId(), 256);
    EXPECT_EQ(hint->GetHintStep(), 0);
    EXPECT_EQ(hint->GetHintReceiver(), 0);
    EXPECT_EQ(hint->GetModeMask(), 0);
    EXPECT_TRUE(hint->GetReLayout());
    EXPECT_FALSE(hint->GetWriteBack());
    EXPECT_TRUE(hint->IsKindOf(RUNTIME_CLASS(AlbumItemHint)));
    EXPECT_TRUE(RUNTIME_CLASS(XmlDesignWizardPageNudgeHint)->CreateObject() != nullptr);
    delete RUNTIME_CLASS(XmlDesignWizardPageNudgeHint)->CreateObject();
}

// CopyFrom must carry over the fields of every class level, from the id in the base up to the add
// option. It must also cope with being its own source, where emptying the target first would lose
// the entries.
TEST(Hint, CopyTakesEveryLevelAndACopyIntoItselfKeepsItsEntries)
{
    // Two plain integers do for items, since the hint only passes their addresses on.
    int a = 0, b = 0;
    CPtrArray items;
    items.Add(&a), items.Add(&b);
    AlbumItemAddHint source(HintItemAdd, HintStepRedo, HintReceiverAll, 0);
    source.SetItems(items);
    source.SetWriteBack(TRUE);
    source.SetAddOption(FALSE);
    AlbumItemAddHint copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetHintId(), HintItemAdd);
    EXPECT_EQ(copy.GetHintStep(), HintStepRedo);
    EXPECT_EQ(copy.GetHintReceiver(), 126);
    EXPECT_TRUE(copy.GetWriteBack());
    EXPECT_FALSE(copy.GetAddOption());
    EXPECT_EQ(copy.Items().GetSize(), 2);

    auto* entry = new MetaDataSyncHintItem(GUID{7, 0, 0, {}}, 42);
    // The test's own reference keeps the entry alive after both hints are gone. The counts then
    // add up: test, `hint` and `other` make 3, and 1 is left after the block.
    entry->AddRef();
    {
        MetaDataSyncHint hint(HintMetaDataSync, 0, HintReceiverAll, 0);
        hint.Add(entry);
        hint.CopyFrom(hint);
        ASSERT_EQ(hint.GetCount(), 1);
        EXPECT_EQ(hint.GetAt(0)->GetValue(), 42u);
        MetaDataSyncHint other;
        other.CopyFrom(hint);
        EXPECT_EQ(entry->GetRefCount(), 3);
    }
    EXPECT_EQ(entry->GetRefCount(), 1);
    entry->Release();
}

TEST(MetaDataSyncHint, SortsAndFindsEntriesByItemGuid)
{
    MetaDataSyncHint hint;
    for (DWORD id : {5u, 1u, 3u}) {
        // No reference is kept here: the hint's own is the only one, so the entries end with it.
        hint.Add(new MetaDataSyncHintItem(GUID{id, 0, 0, {}}, id * 10));
    }
    hint.SortByItemID();
    EXPECT_EQ(hint.GetAt(0)->GetValue(), 10u);
    EXPECT_EQ(hint.GetAt(2)->GetValue(), 50u);
    ASSERT_NE(hint.Find(GUID{3, 0, 0, {}}), nullptr);
    EXPECT_EQ(hint.Find(GUID{3, 0, 0, {}})->GetValue(), 30u);
    // Id 4 falls between the stored 3 and 5, so a lookup that settled for the nearest entry would
    // fail here.
    EXPECT_EQ(hint.Find(GUID{4, 0, 0, {}}), nullptr);
}

namespace {

std::vector<std::string> g_order;

// Writes one line per hint as name, code and hint id, for example "view1:257:344". It reads the
// hint without testing for null, so it is only fit for broadcasts that carry one.
class Recorder : public HintReceiver {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}
    void OnBroadcast(UINT code, Hint* hint) override
    {
        g_order.push_back(m_name + ":" + std::to_string(code) + ":" + std::to_string(hint->GetHintId()));
    }

private:
    std::string m_name;
};

// A view that is also a hint receiver. A plain CView is not, and the broadcast passes over it.
class RecordingView : public CView, public Recorder {
public:
    using Recorder::Recorder;
};

class RecordingFrame : public HintFrame {
public:
    void GetHintPanes(std::vector<HintReceiver*>& out) override { out = {&pane1, &pane2}; }
    void GetHintObservers(std::vector<HintReceiver*>& out) override { out = {&observer1, &observer2}; }
    HintReceiver* GetHintContextBar() override { return withBar ? &bar : nullptr; }
    Recorder pane1{"pane1"}, pane2{"pane2"}, observer1{"observer1"}, observer2{"observer2"}, bar{"bar"};
    bool withBar = true;
};

// Logs like a Recorder but does not call the base class, so the broadcast has no further effect on
// the album. The number of GUIDs is taken during delivery because the test never holds the hint
// that BroadcastCacheHint makes; -1 means no such hint came.
class RecordingDoc : public LumivaultDoc {
public:
    void OnHint(UINT code, Hint* hint) override
    {
        g_order.push_back("doc:" + std::to_string(code) + ":" + std::to_string(hint->GetHintId()));
        if (auto* cache = dynamic_cast<CompressedBitmapCacheHint*>(hint))
            guids = static_cast<int>(cache->GetGuids().GetSize());
    }
    int guids = -1;
};

} // namespace

TEST(BroadcastHint, ReachesViewsPanesObserversContextBarThenTheDocument)
{
    RecordingDoc doc;
    RecordingView view1("view1"), view2("view2");
    CView plain;
    doc.AddView(&view1);
    // Placed between the two recording views to show that a view which takes no hints is skipped
    // without ending the round.
    doc.AddView(&plain);
    doc.AddView(&view2);
    RecordingFrame frame;

    g_order.clear();
    Hint hint(HintTagSort, HintStepDo, HintReceiverAll, 0);
    doc.BroadcastHint(HintBroadcastCode, &hint);
    EXPECT_EQ(g_order, (std::vector<std::string>{"view1:257:344", "view2:257:344", "doc:257:344"}))
        << "without a main frame only the views and the document";

    doc.SetHintFrame(&frame);
    g_order.clear();
    doc.BroadcastHint(HintBroadcastCode, &hint);
    EXPECT_EQ(g_order, (std::vector<std::string>{"view1:257:344", "view2:257:344", "pane1:257:344", "pane2:257:344",
                                                 "observer1:257:344", "observer2:257:344", "bar:257:344",
                                                 "doc:257:344"}));

    frame.withBar = false;
    g_order.clear();
    CArray<GUID> guids;
    guids.Add(GUID{1, 0, 0, {}});
    guids.Add(GUID{2, 0, 0, {}});
    doc.BroadcastCacheHint(HintCompressedCacheLoaded, guids);
    // The eight receivers of the broadcast before, less the context bar, which the frame now
    // reports as null.
    EXPECT_EQ(g_order.size(), 7u);
    EXPECT_EQ(g_order.back(), "doc:257:308");
    EXPECT_EQ(doc.guids, 2);
    // The views are declared after the document and so are destroyed before it. They are taken out
    // first, which leaves the document no pointers to dead views.
    doc.RemoveView(&view1);
    doc.RemoveView(&plain);
    doc.RemoveView(&view2);
}
