/*
 * Exercises the array, list and map templates together with their typed-pointer and string
 * variants, comparing contents with plain vectors after each group of edits. Elements, Forward and
 * Backward turn a container into a vector, so one comparison checks order, size and values.
 * Refused calls go through ExpectInvalidArg, which turns the expected exception into a pass.
 * Within a test the steps build on each other: each expected value depends on the edits before it,
 * so inserting or moving a step changes the later numbers.
 */
#include "platform/core/Collections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs an operation that must be refused with CInvalidArgException.
void ExpectInvalidArg(const std::function<void()>& operation)
{
    // The exception is thrown as a pointer, so the handler catches a pointer and releases the
    // object with Delete. An exception of another type is not caught here and fails the calling
    // test.
    try {
        operation();
        // Reached only when the operation returned normally. ADD_FAILURE does not stop the test,
        // so the remaining operations of a table are still tried.
        ADD_FAILURE() << "no exception";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

std::vector<int> Elements(const CArray<int, int>& array)
{
    // The range ends at data plus size, so an empty array gives two equal pointers and an empty
    // vector.
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

TEST(CollectionsTest, ArrayEditing)
{
    CArray<int, int> array;
    EXPECT_EQ(array.GetUpperBound(), -1);
    EXPECT_EQ(array.Add(1), 0);
    EXPECT_EQ(array.Add(2), 1);
    // The arguments are index, value and count: two nines go in before the 2, turning 1, 2 into 1,
    // 9, 9, 2.
    array.InsertAt(1, 9, 2);
    EXPECT_EQ(Elements(array), (std::vector<int>{1, 9, 9, 2}));
    array.RemoveAt(0, 2);
    EXPECT_EQ(Elements(array), (std::vector<int>{9, 2}));
    // The size is 2 here, so writing index 4 grows the array to 5 and the skipped slots 2 and 3
    // must read as zero.
    array.SetAtGrow(4, 7);
    EXPECT_EQ(Elements(array), (std::vector<int>{9, 2, 0, 0, 7}));
    array.InsertAt(7, 5); // past the end grows first
    // From size 5, inserting at 7 leaves a gap at 5 and 6 and makes 7 the last index, hence 8
    // elements.
    EXPECT_EQ(array.GetSize(), 8);
    EXPECT_EQ(array[7], 5);

    CArray<int, int> other;
    other.Add(3);
    // Append returns the index of the first element it added, which is the old size, 8.
    EXPECT_EQ(array.Append(other), 8);
    EXPECT_EQ(array.GetUpperBound(), 8);
    array.InsertAt(0, &other);
    EXPECT_EQ(array.GetAt(0), 3);
    other.Copy(array);
    EXPECT_EQ(Elements(other), Elements(array));
    // Appending an array to itself must cope with its source growing during the call. Both arrays
    // hold 10 elements before it, so the result is 20, and the untouched copy serves as the
    // measure.
    array.Append(array);
    EXPECT_EQ(array.GetSize(), 2 * other.GetSize());
    array.SetSize(1);
    EXPECT_EQ(Elements(array), (std::vector<int>{3}));
}

TEST(CollectionsTest, ArrayIndexesOutsideTheArrayThrow)
{
    CArray<int, int> array;
    array.SetSize(3);
    // The array has 3 elements, so 3 is the first index past the end. RemoveAt(2, 2) starts at a
    // valid index but would run to index 3, and must be refused as a whole.
    const std::function<void()> bad[] = {
        [&] { array.GetAt(3); },
        [&] { array.GetAt(-1); },
        [&] { array.SetAt(3, 1); },
        [&] { array.ElementAt(100); },
        [&] { array[3] = 1; },
        [&] { array.RemoveAt(2, 2); },
        [&] { array.RemoveAt(-1); },
        [&] { array.InsertAt(-1, 1); },
        [&] { array.SetSize(-1); },
        [&] { array.SetAtGrow(-1, 0); },
    };
    for (const auto& operation : bad)
        ExpectInvalidArg(operation);
    // A refused call leaves the size as it was, even for the operations that could have grown or
    // shrunk the array.
    EXPECT_EQ(array.GetSize(), 3);
}

TEST(CollectionsTest, TypedPointerArrayKeepsItsType)
{
    int a = 1, b = 2;
    CTypedPtrArray<CPtrArray, int*> array;
    array.Add(&a);
    array.InsertAt(0, &b);
    EXPECT_EQ(*array[0], 2);
    // The subscript gives access to the stored pointer itself, so this replaces &a, and both slots
    // now hold &b.
    array[1] = &b;
    EXPECT_EQ(array.GetAt(1), &b);
    CPtrArray& untyped = array;
    EXPECT_EQ(untyped.GetSize(), 2);
    EXPECT_EQ(array.GetData()[0], &b);

    CStringArray strings;
    strings.Add(u"x");
    strings.Add(CString(u"y"));
    EXPECT_EQ(strings[1], CString(u"y"));
}

std::vector<int> Forward(const CList<int, int>& list)
{
    std::vector<int> values;
    // GetNext returns the element at pos and moves pos on, to null after the last one, which is
    // why the loop has no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        values.push_back(list.GetNext(pos));
    return values;
}

std::vector<int> Backward(const CList<int, int>& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        values.push_back(list.GetPrev(pos));
    return values;
}

TEST(CollectionsTest, ListPositions)
{
    CList<int, int> list;
    // The positions of 2 and 4 are kept and used again after other nodes have come and gone, so a
    // position must outlive edits elsewhere in the list.
    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    const POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
    list.InsertBefore(list.GetHeadPosition(), 0);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Backward(list), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(list.Find(3), list.FindIndex(3));
    // The search starts after the given position, so the element at that position is not itself
    // found.
    EXPECT_EQ(list.Find(2, two), nullptr);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    list.RemoveAt(two);
    list.SetAt(four, 40);
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.RemoveTail(), 40);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(Backward(list), (std::vector<int>{3, 1}));

    // Only the elements present when the call starts may be copied, or the walk would chase its
    // own additions. The list doubles each time, from 2 to 4 to 8.
    list.AddTail(&list);
    list.AddHead(&list);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 1, 3, 1, 3, 1, 3}));
    CList<int, int> copy(list);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(copy.GetCount(), 8);

    ExpectInvalidArg([&] { list.GetHead(); });
    ExpectInvalidArg([&] { list.RemoveTail(); });
    ExpectInvalidArg([&] { list.GetAt(nullptr); });
    ExpectInvalidArg([&] { list.RemoveAt(nullptr); });
}

TEST(CollectionsTest, MapLookupAndVisit)
{
    CMap<CString, LPCTSTR, int, int> map;
    map.SetAt(u"one", 1);
    map[u"two"] = 2;
    map[u"three"] = 3;
    // Setting a key that exists replaces its value and adds no pair, so the count is 2 once "two"
    // is gone.
    map.SetAt(u"one", 11);
    int value = 0;
    EXPECT_TRUE(map.Lookup(u"one", value));
    EXPECT_EQ(value, 11);
    EXPECT_FALSE(map.Lookup(u"four", value));
    EXPECT_TRUE(map.RemoveKey(u"two"));
    EXPECT_FALSE(map.RemoveKey(u"two"));
    EXPECT_EQ(map.GetCount(), 2);

    std::vector<std::u16string> keys;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        // The position moves on to the next pair before the call returns, so the loop can remove
        // the key it was just given. The walk is expected in the order of first insertion.
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key.Str());
        map.RemoveKey(key); // removing the pair just visited is allowed
    }
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"one", u"three"}));
    EXPECT_TRUE(map.IsEmpty());
    POSITION none = nullptr;
    CString key;
    ExpectInvalidArg([&] { map.GetNextAssoc(none, key, value); });
}

TEST(CollectionsTest, TypedPointerMap)
{
    int a = 1, b = 2;
    CTypedPtrMap<CMapPtrToPtr, int*, int*> map;
    map.SetAt(&a, &b);
    map[&b] = &a;
    int* pValue = nullptr;
    EXPECT_TRUE(map.Lookup(&a, pValue));
    EXPECT_EQ(pValue, &b);
    POSITION pos = map.GetStartPosition();
    int* pKey = nullptr;
    map.GetNextAssoc(pos, pKey, pValue);
    EXPECT_EQ(pKey, &a);
    // The second pair is the last one, so this call also sets the position to null.
    map.GetNextAssoc(pos, pKey, pValue);
    EXPECT_EQ(pValue, &a);
    EXPECT_EQ(pos, nullptr);

    CMapStringToString strings;
    strings[u"k"] = u"v";
    CMapStringToString copy(strings);
    strings.RemoveAll();
    CString text;
    EXPECT_TRUE(copy.Lookup(u"k", text));
    EXPECT_EQ(text, CString(u"v"));
}

} // namespace
