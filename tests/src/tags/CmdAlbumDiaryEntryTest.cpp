#include "src/tags/CmdAlbumDiaryEntry.h"

#include "outside/kernel/RefCount.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/TagHints.h"
#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DiaryHint {
    int id;
    int step;
    AlbumDiaryEntry* entry;
    COleDateTime date;
};

class DiaryHintDoc : public HintLogDoc {
public:
    void OnHint(UINT code, Hint* hint) override
    {
        if (auto* diary = dynamic_cast<AlbumDiaryEntryHint*>(hint); code == HintBroadcastCode && diary != nullptr) {
            EXPECT_EQ(hint->GetHintReceiver(), 16);
            EXPECT_EQ(hint->GetModeMask(), 12);
            hints.push_back({hint->GetHintId(), hint->GetHintStep(), diary->GetEntry(), diary->GetDate()});
        }
    }
    std::vector<DiaryHint> hints;
};

class DiaryCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        ASSERT_NE(doc.GetDiary(), nullptr);
    }
    // As the month view's target runs them: a burst's first setting joins no older step, the
    // ones after it merge into it.
    void Set(const CString& text, BOOL mergeable)
    {
        Kernel::CPtr<CmdAlbumDiaryEntry> command(new CmdAlbumDiaryEntry(IDS_DIARY_ENTRY, TRUE, day, text));
        command->SetMergeable(mergeable);
        ExecuteCommand(command, *doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE));
        command->SetMergeable(TRUE);
    }
    void Run(Cmd* command) { ExecuteCommand(command, *doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE)); }
    CString TextOfDay()
    {
        AlbumDiaryEntry* entry = doc.GetDiary()->FindEntry(day);
        return entry != nullptr ? entry->GetText() : CString(u"<none>");
    }
    void Undo() { UndoCommand(*doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE)); }
    void Redo() { RedoCommand(*doc.GetUndoStack(TRUE), *doc.GetUndoStack(FALSE)); }

    TestRecordHost host;
    DiaryHintDoc doc;
    COleDateTime day{2011, 3, 14, 15, 20, 0};
};

TEST_F(DiaryCommands, ABurstOfSettingsIsOneStepThatUndoesToTheDayBeforeIt)
{
    Set(u"before", FALSE);
    Set(u"a", FALSE);
    Set(u"ab", TRUE);
    Set(u"abc", TRUE);
    EXPECT_EQ(TextOfDay(), CString(u"abc"));
    EXPECT_EQ(doc.GetUndoStack(FALSE)->GetCount(), 2) << "the earlier text, then the burst";
    EXPECT_EQ(doc.GetDiary()->GetCount(), 1) << "one entry a day, however many settings";
    Undo();
    EXPECT_EQ(TextOfDay(), CString(u"before"));
    Redo();
    EXPECT_EQ(TextOfDay(), CString(u"abc"));
    Set(u"abcd", TRUE);
    EXPECT_EQ(doc.GetUndoStack(FALSE)->GetCount(), 3) << "a redone step takes no more merges";
}

TEST_F(DiaryCommands, SettingsMergeOnlyForTheSameDate)
{
    Set(u"one", FALSE);
    Kernel::CPtr<CmdAlbumDiaryEntry> other(new CmdAlbumDiaryEntry(IDS_DIARY_ENTRY, TRUE, day + COleDateTimeSpan(1, 0, 0, 0), u"next day"));
    Run(other);
    EXPECT_EQ(doc.GetUndoStack(FALSE)->GetCount(), 2);
    Kernel::CPtr<CmdAlbumDiaryEntryDelete> remove(new CmdAlbumDiaryEntryDelete(IDS_DIARY_ENTRY, TRUE, day));
    EXPECT_FALSE(doc.GetUndoStack(FALSE)->Top()->MergeWith(remove)) << "only a setting merges";
}

TEST_F(DiaryCommands, AnEmptyTextClearsTheDayAndDeleteComesBackOnUndo)
{
    Set(u"Zo\u00EB \u6771\u4EAC \U0001F600", FALSE);
    doc.hints.clear();
    Set(u"", FALSE);
    EXPECT_EQ(TextOfDay(), CString(u"<none>"));
    ASSERT_EQ(doc.hints.size(), 1u);
    EXPECT_EQ(doc.hints[0].id, HintAlbumDiaryEntry);
    EXPECT_EQ(doc.hints[0].step, HintStepDo);
    EXPECT_EQ(doc.hints[0].entry, nullptr);
    EXPECT_EQ(doc.hints[0].date, day) << "the date as given";
    Undo();
    EXPECT_EQ(TextOfDay(), CString(u"Zo\u00EB \u6771\u4EAC \U0001F600"));
    ASSERT_EQ(doc.hints.size(), 2u);
    EXPECT_EQ(doc.hints[1].step, HintStepUndo);
    ASSERT_NE(doc.hints[1].entry, nullptr);

    doc.hints.clear();
    Run(Kernel::CPtr<Cmd>(new CmdAlbumDiaryEntryDelete(IDS_DIARY_ENTRY, TRUE, day)));
    EXPECT_EQ(TextOfDay(), CString(u"<none>"));
    Undo();
    EXPECT_EQ(TextOfDay(), CString(u"Zo\u00EB \u6771\u4EAC \U0001F600"));
    Redo();
    EXPECT_EQ(TextOfDay(), CString(u"<none>"));
    std::vector<int> steps;
    for (const DiaryHint& hint : doc.hints) {
        EXPECT_EQ(hint.id, HintAlbumDiaryEntryDelete);
        steps.push_back(hint.step);
    }
    EXPECT_EQ(steps, (std::vector<int>{HintStepDo, HintStepUndo, HintStepRedo}));
    EXPECT_EQ(doc.hints[0].entry, nullptr);
    EXPECT_NE(doc.hints[1].entry, nullptr) << "the undo carries the entry it brings back";
}

} // namespace
