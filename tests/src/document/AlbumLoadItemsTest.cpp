/*
 * Tests a registry in which loaders claim paths and keys, first on its own, then through a claim
 * object that gives its holdings back at the end of its scope, then from two threads. ClaimPaths
 * splits a list into claimed and busy paths, and a claim lasts until it is released, so each step
 * builds on the ones before. The last test covers the progress reports of a long load.
 */
#include "src/document/AlbumLoadItems.h"

#include "src/base/StatusInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

CStringArray Paths(std::initializer_list<const char16_t*> paths)
{
    CStringArray array;
    for (const char16_t* path : paths)
        array.Add(path);
    return array;
}

std::vector<std::u16string> Texts(const CStringArray& array)
{
    std::vector<std::u16string> out;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i].Str());
    return out;
}

} // namespace

TEST(AlbumLoadItems, PathsAreClaimedOnceAndComparedExactly)
{
    AlbumLoadItems registry;
    CStringArray busy, claimed;
    // The second B.jpg meets the claim the first one has just made in the same call, so the path
    // appears in both lists.
    registry.ClaimPaths(Paths({u"/p/B.jpg", u"/p/a.jpg", u"/p/B.jpg"}), busy, claimed);
    EXPECT_EQ(Texts(claimed), (std::vector<std::u16string>{u"/p/B.jpg", u"/p/a.jpg"}));
    EXPECT_EQ(Texts(busy), (std::vector<std::u16string>{u"/p/B.jpg"}));

    busy.RemoveAll(), claimed.RemoveAll();
    registry.ClaimPaths(Paths({u"/p/b.jpg", u"/p/a.jpg"}), busy, claimed);
    EXPECT_EQ(Texts(claimed), (std::vector<std::u16string>{u"/p/b.jpg"})) << "another file, not a busy one";
    EXPECT_EQ(Texts(busy), (std::vector<std::u16string>{u"/p/a.jpg"}));

    // A release needs the exact spelling too: neither path matches, so B.jpg, a.jpg and b.jpg stay
    // claimed and the count is 3.
    registry.ReleasePaths(Paths({u"/p/A.jpg", u"/nowhere"}));
    EXPECT_EQ(registry.GetPathCount(), 3);
    registry.ReleasePaths(Paths({u"/p/a.jpg", u"/p/b.jpg", u"/p/B.jpg"}));
    EXPECT_EQ(registry.GetPathCount(), 0);
}

TEST(AlbumLoadItems, KeysAndEarlyEndsOfALoader)
{
    AlbumLoadItems registry;
    {
        AlbumLoadClaim claim(&registry);
        EXPECT_TRUE(claim.ClaimKey(7));
        EXPECT_FALSE(claim.ClaimKey(7));
        // Key 3 is claimed on the registry itself, so it must outlive the scope, while key 7 and
        // the path end with the claim object.
        EXPECT_TRUE(registry.ClaimKey(3) == TRUE);
        CStringArray busy;
        claim.ClaimPaths(Paths({u"/x"}), busy);
        EXPECT_EQ(registry.GetKeyCount(), 2);
        // The loader stops here without releasing anything itself.
    }
    EXPECT_EQ(registry.GetPathCount(), 0);
    EXPECT_EQ(registry.GetKeyCount(), 1);
    CDWordArray keys;
    // Nobody holds key 99; its release must do nothing and still let key 3 go.
    keys.Add(99);
    keys.Add(3);
    registry.ReleaseKeys(keys);
    EXPECT_EQ(registry.GetKeyCount(), 0);
    EXPECT_TRUE(registry.ClaimKey(7));
}

TEST(AlbumLoadItems, TwoThreadsNeverBothGetAPath)
{
    AlbumLoadItems registry;
    CStringArray first, second;
    // The first list gets 0 to 299 and the second 100 to 399, so both threads want the 200 paths
    // from 100 to 299.
    for (int i = 0; i < 400; ++i) {
        CString path;
        path.Format(u"/photos/%d.jpg", i);
        if (i < 300)
            first.Add(path);
        if (i >= 100)
            second.Add(path);
    }
    CStringArray claimedA, claimedB, busyA, busyB;
    std::thread a([&] { registry.ClaimPaths(first, busyA, claimedA); });
    std::thread b([&] { registry.ClaimPaths(second, busyB, claimedB); });
    a.join();
    b.join();
    std::set<std::u16string> seen;
    for (const auto& text : Texts(claimedA))
        seen.insert(text);
    for (const auto& text : Texts(claimedB))
        EXPECT_TRUE(seen.insert(text).second) << "claimed twice";
    EXPECT_EQ(seen.size(), 400u);
    // There are 600 requests for 400 paths. Which thread loses a shared path depends on timing, so
    // only the sum of the busy lists is fixed.
    EXPECT_EQ(busyA.GetSize() + busyB.GetSize(), 200);
}

TEST(StatusInfo, ProgressReportsAtThePositionsOfTheRule)
{
    struct Case {
        int count;
        int reports;
        std::vector<int> firstPositions;
        int lastPosition;
    };
    // With 1000 photos every fifth is reported, 1, 6, 11 up to 996, so the last report can fall
    // short of the count.
    const Case cases[] = {
        {150, 150, {1, 2, 3}, 150},
        {199, 199, {1, 2, 3}, 199},
        {200, 200, {1, 2, 3}, 200},
        {401, 201, {1, 3, 5}, 401},
        {1000, 200, {1, 6, 11}, 996},
    };
    for (const auto& c : cases) {
        const int step = GetProgressStep(c.count);
        std::vector<int> positions;
        StatusInfo last;
        for (int i = 0; i < c.count; ++i) {
            if (IsProgressDue(i, step)) {
                last = MakeProgressStatus(&c, u"Loading photo %li of %li", i, c.count);
                positions.push_back(last.m_position);
            }
        }
        ASSERT_EQ(static_cast<int>(positions.size()), c.reports) << c.count;
        EXPECT_EQ(std::vector<int>(positions.begin(), positions.begin() + 3), c.firstPositions) << c.count;
        EXPECT_EQ(positions.back(), c.lastPosition) << c.count;
        EXPECT_EQ(last.m_rangeHigh, c.count);
        EXPECT_EQ(last.m_active, 1);
        const StatusInfo end = MakeProgressEnd(last);
        EXPECT_EQ(end.m_active, 0);
        EXPECT_EQ(end.m_position, 0);
        EXPECT_EQ(end.m_owner, &c);
    }
    // The index counts from zero and the text from one, so 5 shows as 6.
    EXPECT_EQ(MakeProgressStatus(nullptr, u"Loading photo %li of %li", 5, 1000).m_statusText,
              CString(u"Loading photo 6 of 1000"));
}
