// Loading and saving an album report their progress over the items to the status sink.
#include "src/document/LumivaultDoc.h"

#include "src/base/NewGuid.h"
#include "src/items/AlbumItem.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A copy of one status report with its texts as plain strings, so it can be examined after the
// load or save is over. The owner is compared only as an address.
struct Report {
    const void* owner;
    int active, low, high, position;
    std::string text, alternative;
};

// The sink writes into the caller's vector by reference, so the caller takes it off with
// SetStatusSink(nullptr) before using the result or letting the vector go.
void Record(LumivaultDoc& doc, std::vector<Report>& out)
{
    doc.SetStatusSink([&out](const StatusInfo& s) {
        out.push_back({s.m_owner, s.m_active, s.m_rangeLow, s.m_rangeHigh, s.m_position, s.m_statusText.ToUtf8(),
                       s.m_alternativeText.ToUtf8()});
    });
}

void AddItems(LumivaultDoc& doc, int count)
{
    CPtrArray list;
    for (int i = 0; i < count; ++i) {
        auto* item = new AlbumItem;
        item->SetID(NewGuid());
        item->SetAlbumPosition(i);
        list.Add(item);
    }
    doc.AppendItems(list);
}

// One report every count / 200 items (every item below 200), positions counted from 1, then
// an inactive closing report at position 0 with the last text.
void ExpectLoopReports(const std::vector<Report>& reports, const void* owner, const std::string& verb, int count,
                       int step)
{
    // The division counts the steps needed to reach the last item. For 401 items at step 2 it
    // gives 400 / 2 + 1 = 201 reports, at positions 1, 3, up to 401, and the closing one makes
    // 202. Without items only the closing report comes.
    const int expected = count == 0 ? 0 : (count - 1) / step + 1;
    ASSERT_EQ(static_cast<int>(reports.size()), expected + 1);
    for (int k = 0; k < expected; ++k) {
        const Report& r = reports[static_cast<size_t>(k)];
        const int position = k * step + 1;
        EXPECT_EQ(r.owner, owner);
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.low, 0);
        EXPECT_EQ(r.high, count);
        EXPECT_EQ(r.position, position) << k;
        EXPECT_EQ(r.text, verb + " photo " + std::to_string(position) + " of " + std::to_string(count));
        EXPECT_EQ(r.alternative, "");
    }
    const Report& end = reports.back();
    EXPECT_EQ(end.owner, owner);
    EXPECT_EQ(end.active, 0);
    EXPECT_EQ(end.position, 0);
    EXPECT_EQ(end.high, count);
    // With no items there was no last text to repeat, so the closing text is left unchecked.
    if (count > 0) {
        EXPECT_EQ(end.text, verb + " photo " + std::to_string(count) + " of " + std::to_string(count));
    }
}

struct ProgressCase {
    int items;
    int step;
};

class DocProgressTest : public ::testing::TestWithParam<ProgressCase> {
protected:
    TestSupport::TestFolder folder;
};

TEST_P(DocProgressTest, SaveAndLoadReportEveryStepAndClose)
{
    const ProgressCase c = GetParam();
    const CString path = CString::FromUtf8((folder / "progress.lmv").string());
    std::vector<Report> saving;
    {
        LumivaultDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        AddItems(doc, c.items);
        // Recording begins after the items were added, so only reports made by the save are
        // counted.
        Record(doc, saving);
        ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
        doc.SetStatusSink(nullptr);
        ExpectLoopReports(saving, &doc, "Saving", c.items, c.step);
    }
    std::vector<Report> loading;
    LumivaultDoc doc;
    Record(doc, loading);
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    doc.SetStatusSink(nullptr);
    EXPECT_EQ(doc.GetItemCount(), c.items);
    ExpectLoopReports(loading, &doc, "Loading", c.items, c.step);
}

// The step is count / 200 but at least 1: 199 gives 0 and so becomes 1, while 401 gives 2.
INSTANTIATE_TEST_SUITE_P(Counts, DocProgressTest,
                         ::testing::Values(ProgressCase{0, 1}, ProgressCase{3, 1}, ProgressCase{199, 1},
                                           ProgressCase{401, 2}));

}  // namespace
