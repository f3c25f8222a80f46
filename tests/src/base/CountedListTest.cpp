// The counted list: one reference an entry, given back on removal, emptying and destruction,
// with the list already in its final state when a release runs.
#include "src/base/CountedList.h"
#include "src/base/RefCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <utility>

namespace {

// Counts destructor runs in an int that outlives the entry, so a test can still read the result
// after the object is gone. onDelete fires inside the destructor, which lets a test look at the
// list while a release is still under way.
class Entry : public RefCount {
public:
    explicit Entry(int& deletions) : m_deletions(deletions) {}
    ~Entry() override
    {
        ++m_deletions;
        if (onDelete)
            onDelete();
    }
    std::function<void()> onDelete;

private:
    int& m_deletions;
};

// The CPtrArray holds bare pointers and takes no references, so the counts seen in the tests come
// from CountedList alone.
CPtrArray ListOf(std::initializer_list<Entry*> entries)
{
    CPtrArray list;
    for (Entry* entry : entries)
        list.Add(entry);
    return list;
}

TEST(CountedList, HoldsOneReferenceAnEntryUntilTheEntryLeaves)
{
    int deletions = 0;
    auto* a = new Entry(deletions);
    auto* b = new Entry(deletions);
    // The test's own reference carries a past the end of the list. b gets none, so its removal
    // deletes it.
    a->AddRef();
    {
        CountedList<Entry> list;
        EXPECT_EQ(list.Add(a), 0);
        EXPECT_EQ(list.Add(nullptr), -1) << "a null entry is not added";
        list.InsertAt(0, b);
        ASSERT_EQ(list.GetSize(), 2);
        EXPECT_EQ(list[0], b);
        EXPECT_EQ(a->GetRefCount(), 2);
        EXPECT_EQ(b->GetRefCount(), 1);
        EXPECT_EQ(list.Items().GetSize(), 2);
        EXPECT_TRUE(list.Remove(b));
        EXPECT_FALSE(list.Remove(b));
        EXPECT_EQ(deletions, 1) << "the list held the only reference";
    }
    EXPECT_EQ(a->GetRefCount(), 1) << "destroying the list gave its reference back";
    EXPECT_EQ(deletions, 1);
    a->Release();
    EXPECT_EQ(deletions, 2);
}

TEST(CountedList, AssignKeepsAnEntryThatIsInBothListsAndCopiesTakeTheirOwn)
{
    int deletions = 0;
    auto* kept = new Entry(deletions);
    auto* dropped = new Entry(deletions);
    auto* added = new Entry(deletions);
    CountedList<Entry> list;
    list.Append(ListOf({kept, dropped}));
    // kept has a count of 1 here. Releasing the old entries before taking references on the new
    // ones would drop it to 0 and delete it in the middle of the assignment.
    list.Assign(ListOf({added, kept}));
    EXPECT_EQ(deletions, 1) << "only the entry missing from the new list went";
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0], added);
    EXPECT_EQ(kept->GetRefCount(), 1);

    CountedList<Entry> copy(list);
    EXPECT_EQ(kept->GetRefCount(), 2);
    CountedList<Entry> moved(std::move(copy));
    EXPECT_EQ(kept->GetRefCount(), 2) << "a move takes no reference";
    EXPECT_TRUE(copy.IsEmpty());
    list.RemoveAll();
    // Emptying list left moved with the last references to added and kept. Assigning the empty
    // list gives them back, so deletions goes from 1 to 3.
    moved = list;
    EXPECT_EQ(deletions, 3);
}

TEST(CountedList, AReleaseThatReachesBackFindsTheListAlreadyEmpty)
{
    int deletions = 0;
    CountedList<Entry> list;
    for (int i = 0; i < 3; ++i)
        list.Add(new Entry(deletions));
    std::vector<INT_PTR> seen;
    // Each callback empties the list again from inside a release. If an entry were still listed at
    // that point it would be released twice; the three sizes of 0 show that none is.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        list[i]->onDelete = [&] {
            seen.push_back(list.GetSize());
            list.RemoveAll();
        };
    list.RemoveAll();
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(seen, (std::vector<INT_PTR>{0, 0, 0}));

    auto* last = new Entry(deletions);
    list.Add(last);
    // RemoveAt keeps the same order: the entry leaves the array first and is released second, so
    // its destructor sees size 0.
    last->onDelete = [&] { seen.push_back(list.GetSize()); };
    list.RemoveAt(0);
    EXPECT_EQ(seen.back(), 0);
}

TEST(CountedList, EntriesCanBeRearrangedWithoutChangingTheirCounts)
{
    int deletions = 0;
    auto* a = new Entry(deletions);
    auto* b = new Entry(deletions);
    CountedList<Entry> list;
    list.Append(ListOf({a, b}));
    // Entries() gives the array itself, without counting. An entry taken out this way must be put
    // back, as a is here, or the list's reference to it is never returned.
    auto& entries = list.Entries();
    entries.RemoveAt(0);
    entries.InsertAt(1, a);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(deletions, 0);
}

} // namespace
