/*
 * Checks the byte format of CArchive and its behaviour on damaged input. Most tests store values
 * into a byte vector, compare it with bytes written out by hand, and load it back; failure tests
 * run a read through ArchiveFailure and compare the cause it returns. In the stream, classes and
 * objects share one run of indexes from 1, numbered as they first appear, and a 16-bit
 * little-endian tag refers back to them. Test objects are tracked, so a test can free the stored
 * ones before loading and then count what the load left alive.
 */
#include "platform/archive/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/archive/PtrMapsSession.h"
#include "tests/platform/archive/ArchiveTestClasses.h"
#include "tests/support/RecordArchive.h"
#include "tests/support/TestFolder.h"

using namespace ArchiveTest;
using namespace RecordArchive;

namespace {

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ArchiveTest : public ::testing::Test {
protected:
    // Frees whatever a test left alive, including after a failed assertion has ended it early, so
    // that the counts of the next test start from zero.
    void TearDown() override { Tracked::DeleteAll(); }
};

TEST_F(ArchiveTest, ObjectLayoutMatchesThePersistentObjectFormat)
{
    Foo* pA = new Foo;
    pA->m_value = 7;
    Foo* pB = new Foo;
    pB->m_value = 9;
    // pA is written in full once; its second mention and the null become bare tags.
    const Bytes bytes = Store([&](CArchive& ar) { ar << pA << pA << pB << static_cast<CObject*>(nullptr); });
    // 0xFFFF announces a new class, followed by schema 3, name length 3 and the name. Foo takes
    // index 1 and pA index 2, so the second pA is 02 00. For pB the class is already known and is
    // named by 01 80, its index with the high bit set. The closing 00 00 is the null.
    const Bytes expected = {0xFF, 0xFF, 0x03, 0x00, 0x03, 0x00, 'F', 'o', 'o', 0x07, 0x00, 0x00, 0x00,
                            0x02, 0x00, 0x01, 0x80, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        Foo *pFirst, *pAgain, *pSecond, *pNull;
        ar >> pFirst >> pAgain >> pSecond >> pNull;
        // A tag that refers back must give the same pointer, not an equal copy.
        EXPECT_EQ(pFirst, pAgain);
        EXPECT_EQ(pFirst->m_value, 7u);
        EXPECT_NE(pSecond, pFirst);
        EXPECT_EQ(pSecond->m_value, 9u);
        EXPECT_EQ(pNull, nullptr);
    });
}

TEST_F(ArchiveTest, SharedObjectsComeBackShared)
{
    TagRecord* pParent = new TagRecord;
    pParent->m_name = u"Trips";
    TagRecord* pTag = new TagRecord;
    pTag->m_name = u"Rome";
    pTag->m_pParent = pParent;
    ItemRecord* pFirst = new ItemRecord;
    pFirst->m_path = u"/photos/a.jpg";
    pFirst->m_pTag = pTag;
    // A quarter has an exact binary form, so the date can be compared with plain equality after
    // loading.
    pFirst->m_date.m_dt = 45000.25;
    ItemRecord* pSecond = new ItemRecord;
    pSecond->m_path = u"/photos/b.jpg";
    pSecond->m_pTag = pTag;
    pSecond->m_pOtherTag = pParent;
    const Bytes bytes = Store([&](CArchive& ar) { ar << pFirst << pSecond << pTag << pParent; });
    // With the stored objects gone, the count at the end sees loaded ones only.
    Tracked::DeleteAll();

    Load(bytes, [](CArchive& ar) {
        ItemRecord *pA, *pB;
        TagRecord *pTagRead, *pParentRead;
        ar >> pA >> pB >> pTagRead >> pParentRead;
        EXPECT_EQ(pA->m_path, CString(u"/photos/a.jpg"));
        EXPECT_EQ(pA->m_date.m_dt, 45000.25);
        EXPECT_EQ(pA->m_pTag, pTagRead);
        EXPECT_EQ(pB->m_pTag, pTagRead);
        EXPECT_EQ(pA->m_pOtherTag, nullptr);
        EXPECT_EQ(pB->m_pOtherTag, pParentRead);
        EXPECT_EQ(pTagRead->m_pParent, pParentRead);
        EXPECT_EQ(pParentRead->m_name, CString(u"Trips"));
        EXPECT_EQ(pParentRead->m_pParent, nullptr);
    });
    // Two items and two tags: a shared tag that had been read twice would raise the count. The
    // objects outlive the archive that read them.
    EXPECT_EQ(Tracked::Live().size(), 4u);
}

TEST_F(ArchiveTest, IndexesPastTheWordRangeUseTheBigForm)
{
    // Class Foo takes index 1, so objects take 2 .. 0x7FFF.
    std::vector<Foo*> objects;
    // This makes 0x7FFE objects, the last of which gets index 0x7FFF. That value is itself the
    // mark of the big form, so it can no longer be written as a plain 16-bit tag.
    for (DWORD i = 2; i <= 0x7FFF; ++i)
        objects.push_back(new Foo);
    TagRecord* pTag = new TagRecord;
    TagRecord* pSecondTag = new TagRecord;
    Bytes tail;
    const Bytes bytes = Store([&](CArchive& ar) {
        for (Foo* pFoo : objects)
            ar << pFoo;
        ar << pTag << pSecondTag; // class TagRecord 0x8000, objects 0x8001 and 0x8002
        // Bytes still in the archive's buffer are not in the file yet; without the flush the mark
        // would lie too early.
        ar.Flush();
        const auto mark = ar.GetFile()->GetPosition();
        ar << objects.back() << pSecondTag;
        ar.Flush();
        // Reading from the mark to the end also leaves the file position at the end, where it was
        // before the seek.
        ar.GetFile()->Seek(static_cast<LONGLONG>(mark), CFile::begin);
        tail.resize(static_cast<std::size_t>(ar.GetFile()->GetLength() - mark));
        ar.GetFile()->Read(tail.data(), static_cast<UINT>(tail.size()));
    });
    // Each reference is the mark 0x7FFF followed by a 32-bit index: 0x7FFF for the last Foo, then
    // 0x8002 for the second tag.
    EXPECT_EQ(tail, (Bytes{0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00, 0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00}));
    // The second TagRecord is written as a big class reference.
    const Bytes secondTag = {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80};
    // After the mark stands 0x80008000: the class index 0x8000 with the top bit of the 32-bit
    // value set, as the high bit of a short tag marks a class.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), secondTag.begin(), secondTag.end()), bytes.end());
    Tracked::DeleteAll();

    Load(bytes, [](CArchive& ar) {
        // The loader has to count indexes just as the writer did, so the same number of objects is
        // read before the tags.
        std::vector<Foo*> read(0x7FFE);
        for (Foo*& pFoo : read)
            ar >> pFoo;
        TagRecord *pFirstTag, *pSecondTagRead;
        ar >> pFirstTag >> pSecondTagRead;
        Foo* pLast;
        TagRecord* pAgain;
        ar >> pLast >> pAgain;
        EXPECT_EQ(pLast, read.back());
        EXPECT_EQ(pAgain, pSecondTagRead);
        EXPECT_NE(pFirstTag, pSecondTagRead);
    });
}

TEST_F(ArchiveTest, StringForms)
{
    // FF FE FF marks 16-bit text, then comes the length in units. One byte holds up to 254; 0xFF
    // leads to a 16-bit length up to 0xFFFD; 0xFFFF after that leads to a 32-bit one. 0xFFFE needs
    // the long form because as a 16-bit value it is the mark for 16-bit text. The cases sit on
    // both sides of each border.
    const struct {
        std::u16string text;
        Bytes prefix;
    } cases[] = {
        {u"", {0xFF, 0xFE, 0xFF, 0x00}},
        {u"Rome!", {0xFF, 0xFE, 0xFF, 0x05}},
        {std::u16string(254, u'a'), {0xFF, 0xFE, 0xFF, 0xFE}},
        {std::u16string(255, u'b'), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {std::u16string(0xFFFD, u'c'), {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {std::u16string(0xFFFE, u'd'), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {u"\U0001F600", {0xFF, 0xFE, 0xFF, 0x02}},
    };
    for (const auto& c : cases) {
        const Bytes bytes = Store([&](CArchive& ar) { ar << CString(c.text); });
        // Asserted rather than expected, since the next line takes the prefix from these bytes and
        // must not run past their end.
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.text.size()) << c.text.size();
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.text.size();
        Load(bytes, [&](CArchive& ar) {
            CString read;
            ar >> read;
            EXPECT_EQ(read.Str(), c.text);
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
    }
    // The surrogate pair is stored as two little-endian units.
    const Bytes emoji = Store([](CArchive& ar) { ar << CString(u"\U0001F600"); });
    // The first four bytes are the mark and the length of 2. U+1F600 is the pair D83D DE00, each
    // unit with its low byte first.
    EXPECT_EQ(Bytes(emoji.begin() + 4, emoji.end()), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));
}

TEST_F(ArchiveTest, NarrowStringsReadAsLatin1)
{
    // Without the 16-bit mark the length counts single bytes, and each byte becomes the character
    // of the same number, so E9 gives U+00E9. Lengths from 255 up follow an 0xFF: 01 01 is 257 and
    // 14 05 is 0x0514, or 1300.
    const struct {
        Bytes bytes;
        std::u16string text;
    } cases[] = {
        {{0x03, 'a', 'b', 0xE9}, u"ab\u00E9"},
        {{0x00}, u""},
        {Concat({{0xFF, 0x01, 0x01}, Bytes(257, 'x')}), std::u16string(257, u'x')},
        {Concat({{0xFF, 0x14, 0x05}, Bytes(1300, 'y')}), std::u16string(1300, u'y')},
        {{0x02, 'o', 'k'}, u"ok"},
    };
    // One string read again and again, as a loader reads its scratch: each read replaces it whole.
    CString read(u"held before");
    for (const auto& c : cases) {
        Load(c.bytes, [&](CArchive& ar) {
            ar >> read;
            EXPECT_EQ(read.Str(), c.text);
        });
    }
}

TEST_F(ArchiveTest, AStringCutShortThrowsAndLeavesTheStringEmpty)
{
    // The first string promises five bytes and has two. The second promises three units and ends
    // in the middle of its second.
    for (const Bytes& bytes : {Bytes{0x05, 'a', 'b'}, Bytes{0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, 'b'}}) {
        CString read(u"held before");
        EXPECT_EQ(ArchiveFailure([&] { Load(bytes, [&](CArchive& ar) { ar >> read; }); }),
                  CArchiveException::endOfFile);
        // Neither the old text nor the part that was read may stay behind.
        EXPECT_TRUE(read.IsEmpty());
    }
}

TEST_F(ArchiveTest, ValuesHaveFixedWidths)
{
    COleDateTime date;
    date.m_dt = 2.5;
    date.m_status = COleDateTime::null;
    COleDateTimeSpan span(1.0);
    const CRect rect(1, 2, 3, 4);
    const GUID guid = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    // The type of each operand fixes its width in the stream, whatever the platform's own size for
    // a plain long.
    const Bytes bytes = Store([&](CArchive& ar) {
        ar << BYTE(1) << WORD(2) << DWORD(3) << LONG(-4) << short(-5) << 'c' << 1.5f << 2.0 << LONGLONG(-6)
           << ULONGLONG(7) << date << span << rect << CPoint(8, 9) << CSize(10, 11) << guid;
    });
    // Numbers are little-endian. Date and span are a 32-bit status and a double: the null date
    // starts with 2 and ends in 04 40, the top bytes of 2.5. The first three fields of the GUID
    // are swapped like numbers, while its last eight bytes keep their order.
    const Bytes expected = Concat({
        {1, 2, 0, 3, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 'c'},
        {0x00, 0x00, 0xC0, 0x3F},
        {0, 0, 0, 0, 0, 0, 0, 0x40},
        {0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {7, 0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
        {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0},
        {8, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0},
        {4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16},
    });
    EXPECT_EQ(bytes, expected);

    Load(bytes, [&](CArchive& ar) {
        BYTE by;
        WORD w;
        DWORD dw;
        LONG l;
        short s;
        char ch;
        float f;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        COleDateTime dateRead;
        COleDateTimeSpan spanRead;
        CRect rectRead;
        CPoint point;
        CSize size;
        GUID guidRead;
        // The stream carries no type marks between values, so they must be read in the order and
        // with the types they were written with.
        ar >> by >> w >> dw >> l >> s >> ch >> f >> d >> ll >> ull >> dateRead >> spanRead >> rectRead >> point >> size
            >> guidRead;
        EXPECT_EQ(l, -4);
        EXPECT_EQ(ll, -6);
        EXPECT_EQ(dateRead.m_status, COleDateTime::null);
        EXPECT_EQ(dateRead.m_dt, 2.5);
        EXPECT_EQ(spanRead.m_span, 1.0);
        EXPECT_EQ(rectRead, rect);
        EXPECT_EQ(point, CPoint(8, 9));
        EXPECT_EQ(size, CSize(10, 11));
        EXPECT_EQ(guidRead, guid);
    });
}

TEST_F(ArchiveTest, DateStatusOutsideItsValuesReadsAsInvalid)
{
    // The status is 7, which names no state. The value after it, 1.0, is well formed, so the
    // status alone makes the date invalid.
    Load({0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, [](CArchive& ar) {
        COleDateTime date;
        ar >> date;
        EXPECT_EQ(date.m_status, COleDateTime::invalid);
    });
}

TEST_F(ArchiveTest, CountForms)
{
    // A count below 0xFFFF takes two bytes. 0xFFFF is the sign that 32 bits follow, so the count
    // 0xFFFF itself needs the longer form; 32 bits of ones in turn announce a 64-bit count, as for
    // 0x100000000.
    const struct {
        DWORD_PTR count;
        Bytes bytes;
    } cases[] = {
        {0, {0, 0}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
        {0x100000000ull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes) << c.count;
        Load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST_F(ArchiveTest, CollectionsSerialise)
{
    CArray<int, int> numbers;
    numbers.Add(-1);
    numbers.Add(5000);
    CStringArray strings;
    strings.Add(u"x");
    strings.Add(u"");
    CWordArray words;
    words.Add(0xBEEF);
    CObArray objects;
    Foo* pFoo = new Foo;
    pFoo->m_value = 12;
    // The same object goes in twice around a null, to see that elements share the archive's index
    // table as single objects do.
    objects.Add(pFoo);
    objects.Add(nullptr);
    objects.Add(pFoo);
    CList<CString, const CString&> list;
    list.AddTail(u"head");
    list.AddTail(u"tail");
    CMap<int, int, CString, const CString&> map;
    map[3] = u"three";
    map[4] = u"four";

    const Bytes bytes = Store([&](CArchive& ar) {
        numbers.Serialize(ar);
        strings.Serialize(ar);
        words.Serialize(ar);
        objects.Serialize(ar);
        list.Serialize(ar);
        map.Serialize(ar);
    });
    // The count 2 in two bytes, then -1 as four bytes of ones and 5000 as 0x1388, low byte first.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x88, 0x13, 0, 0}));
    Tracked::DeleteAll();

    Load(bytes, [](CArchive& ar) {
        CArray<int, int> numbersRead;
        CStringArray stringsRead;
        CWordArray wordsRead;
        CObArray objectsRead;
        CList<CString, const CString&> listRead;
        CMap<int, int, CString, const CString&> mapRead;
        // Collections are not labelled in the stream, so they are read back in the order they were
        // stored.
        numbersRead.Serialize(ar);
        stringsRead.Serialize(ar);
        wordsRead.Serialize(ar);
        objectsRead.Serialize(ar);
        listRead.Serialize(ar);
        mapRead.Serialize(ar);
        // The size is asserted before elements are indexed. Such an assertion leaves only this
        // lambda, not the whole test.
        ASSERT_EQ(numbersRead.GetSize(), 2);
        EXPECT_EQ(numbersRead[1], 5000);
        ASSERT_EQ(stringsRead.GetSize(), 2);
        EXPECT_EQ(stringsRead[0], CString(u"x"));
        EXPECT_EQ(wordsRead[0], 0xBEEF);
        ASSERT_EQ(objectsRead.GetSize(), 3);
        EXPECT_EQ(objectsRead[1], nullptr);
        EXPECT_EQ(objectsRead[0], objectsRead[2]);
        EXPECT_EQ(static_cast<Foo*>(objectsRead[0])->m_value, 12u);
        EXPECT_EQ(listRead.GetTail(), CString(u"tail"));
        CString text;
        EXPECT_TRUE(mapRead.Lookup(4, text));
        EXPECT_EQ(text, CString(u"four"));
        EXPECT_TRUE(ar.IsBufferEmpty());
    });
}

TEST_F(ArchiveTest, SchemaOfVersionableClasses)
{
    // A schema 1 record of the versionable class, then one of the current schema 2.
    const Bytes oldRecord = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'V', 'e', 'r', 's', 'i', 'o', 'n', 'e', 'd',
                             0x05, 0x00, 0x00, 0x00};
    // The old record holds one number, 5. The class sees schema 1 and leaves its second field at
    // -1 instead of reading past the record.
    Load(oldRecord, [](CArchive& ar) {
        Versioned* pOld;
        ar >> pOld;
        EXPECT_EQ(pOld->m_schemaSeen, 1u);
        EXPECT_EQ(pOld->m_first, 5);
        EXPECT_EQ(pOld->m_second, -1);
        // The schema belongs to the object being read; once that is done, the archive answers with
        // all bits set.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    });
    Versioned* pNew = new Versioned;
    pNew->m_second = 6;
    const Bytes bytes = Store([&](CArchive& ar) { ar << pNew; });
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0xFF, 0xFF, 0x02, 0x00}));
    Load(bytes, [](CArchive& ar) {
        Versioned* pRead;
        ar >> pRead;
        EXPECT_EQ(pRead->m_schemaSeen, 2u);
        EXPECT_EQ(pRead->m_second, 6);
    });
    // A schema of its own other than the file's is refused for a class that is not versionable.
    const Bytes wrongSchema = {0xFF, 0xFF, 0x02, 0x00, 0x03, 0x00, 'F', 'o', 'o', 0x07, 0x00, 0x00, 0x00};
    // Foo is written with schema 3, as the layout test shows, while this record claims 2.
    EXPECT_EQ(ArchiveFailure([&] { Load(wrongSchema, [](CArchive& ar) { Foo* p; ar >> p; }); }),
              CArchiveException::badSchema);
}

TEST_F(ArchiveTest, TruncatedStreamsThrowAtEveryLength)
{
    TagRecord* pTag = new TagRecord;
    pTag->m_name = u"Tag";
    ItemRecord* pItem = new ItemRecord;
    pItem->m_path = u"/p";
    pItem->m_pTag = pTag;
    pItem->m_pOtherTag = pTag;
    CStringArray names;
    names.Add(u"n");
    // The mix puts cuts inside tags, class names, string lengths, text, a double and a collection
    // count.
    const Bytes bytes = Store([&](CArchive& ar) {
        ar << pItem << pTag << CString(u"after") << 3.0;
        names.Serialize(ar);
    });
    Tracked::DeleteAll();
    // The full length is left out because it would succeed; each shorter one, even an empty
    // stream, must report the end of the file.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const int cause = ArchiveFailure([&] {
            Load(Bytes(bytes.begin(), bytes.begin() + length), [](CArchive& ar) {
                ItemRecord* pItemRead;
                TagRecord* pTagRead;
                CString text;
                double d;
                CStringArray namesRead;
                ar >> pItemRead >> pTagRead >> text >> d;
                namesRead.Serialize(ar);
            });
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << "length " << length;
        // Objects completed before the cut are still alive here and would otherwise pile up from
        // one length to the next.
        Tracked::DeleteAll();
    }
}

// Whatever a failing read made is freed by the archive, plain or shared, at every cut of the
// stream; what earlier reads gave out stays with their caller.
TEST_F(ArchiveTest, AFailedReadFreesEverythingItMade)
{
    auto* inner = new SharedHolder;
    auto* outer = new SharedHolder;
    outer->m_pChild = inner;
    // Setting the child pointer by hand does not count a reference, so the one outer holds on
    // inner is added here.
    inner->AddRef();
    auto* plain = new Holder;
    plain->m_pChild = outer;
    auto* first = new Foo;
    first->m_value = 5;
    const Bytes bytes = Store([&](CArchive& ar) { ar << first << plain; });
    // Nothing has counted a reference on outer yet. Raising the count and dropping it again ends
    // outer, which gives up inner in turn; the assertion below confirms that nothing is left.
    outer->AddRef();
    outer->Release();
    delete plain;
    delete first;
    ASSERT_TRUE(Tracked::Live().empty());
    const std::size_t before = 0;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Foo* firstRead = nullptr;
        const int cause = ArchiveFailure([&] {
            // The Foo record takes 13 bytes. Cuts at 0 to 12 fail in the first read and leave
            // firstRead null; from 13 on only the second read fails, and the Foo belongs to the
            // caller.
            Load(Bytes(bytes.begin(), bytes.begin() + length), [&](CArchive& ar) {
                firstRead = static_cast<Foo*>(ar.ReadObject(RUNTIME_CLASS(Foo)));
                ar.ReadObject(RUNTIME_CLASS(Holder));
            });
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << "length " << length;
        // Just the finished Foo may be alive: the holders that the second read had begun must be
        // gone.
        EXPECT_EQ(Tracked::Live().size(), before + (firstRead ? 1 : 0)) << "length " << length;
        // The caller owns this object; deleting it brings the count back to zero for the next
        // length.
        delete firstRead;
    }
}

TEST_F(ArchiveTest, AReferenceToAnObjectOfAFailedReadFails)
{
    auto* holder = new Holder;
    holder->m_pChild = new Foo;
    Bytes bytes = Store([&](CArchive& ar) { ar << holder; });
    // The child's class becomes one nobody registered, and a reference to the holder follows it.
    const std::string name = "Foo";
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    *at = 'X';
    // The stream now ends right after the changed name, and the tag 02 00 follows. Class Holder
    // has index 1, so 2 is the holder whose read is about to fail.
    bytes.erase(at + 3, bytes.end());
    bytes.push_back(2);
    bytes.push_back(0);
    Tracked::DeleteAll();
    int failures = 0;
    const int cause = ArchiveFailure([&] {
        Load(bytes, [&](CArchive& ar) {
            try {
                // Fails inside the child, at its unknown class, which also undoes the holder
                // around it.
                ar.ReadObject(nullptr);
            } catch (CArchiveException* e) {
                ++failures;
                // The exception is thrown by pointer, so the handler that swallows it has to
                // dispose of it.
                e->Delete();
            }
            // Reads the tag 02 00. The holder has been freed, so its index must be refused;
            // handing out the old pointer would give the caller a dead object.
            ar.ReadObject(nullptr);
        });
    });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(cause, CArchiveException::badIndex);
    EXPECT_TRUE(Tracked::Live().empty());
}

TEST_F(ArchiveTest, AnOwnedObjectMustNotBeAReferenceBack)
{
    auto* foo = new Foo;
    foo->m_value = 9;
    const Bytes bytes = Store([&](CArchive& ar) { ar << foo << foo << static_cast<CObject*>(nullptr); });
    delete foo;
    Foo* owned = nullptr;
    CObject* none = nullptr;
    int cause = 0;
    Load(bytes, [&](CArchive& ar) {
        owned = static_cast<Foo*>(ar.ReadOwnedObject(RUNTIME_CLASS(Foo)));
        // The second tag refers to the Foo just handed out. Two owners would both delete it, so
        // the read fails, but its tag has been consumed and the next read finds the null.
        cause = ArchiveFailure([&] { ar.ReadOwnedObject(RUNTIME_CLASS(Foo)); });
        none = ar.ReadOwnedObject(RUNTIME_CLASS(Foo));
        EXPECT_TRUE(ar.IsBufferEmpty()) << "the null tag was read";
    });
    EXPECT_EQ(cause, CArchiveException::badIndex);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->m_value, 9u);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ArchiveTest, AHeldObjectMayBeSharedButNotEncloseItsHolder)
{
    // Two holders sharing one child, then two holding each other.
    auto* shared = new SharedHolder;
    auto* first = new SharedHolder;
    auto* second = new SharedHolder;
    first->m_pChild = shared;
    second->m_pChild = shared;
    auto* cycleStart = new SharedHolder;
    auto* cycleEnd = new SharedHolder;
    cycleStart->m_pChild = cycleEnd;
    cycleEnd->m_pChild = cycleStart;
    const Bytes sharing = Store([&](CArchive& ar) { ar << first << second; });
    const Bytes cycle = StoreObject(cycleStart);
    // These links were set without counting a reference, so they are cleared before the objects
    // are deleted; otherwise a holder would give up a child it never counted.
    for (SharedHolder* holder : {first, second, cycleStart, cycleEnd})
        holder->m_pChild = nullptr;
    Tracked::DeleteAll();

    Load(sharing, [&](CArchive& ar) {
        auto* firstRead = static_cast<SharedHolder*>(ar.ReadObject(RUNTIME_CLASS(SharedHolder)));
        // The test takes its own reference on the first holder before reading on, and gives it
        // back below.
        firstRead->AddRef();
        auto* secondRead = static_cast<SharedHolder*>(ar.ReadObject(RUNTIME_CLASS(SharedHolder)));
        secondRead->AddRef();
        ASSERT_NE(firstRead->m_pChild, nullptr);
        EXPECT_EQ(firstRead->m_pChild, secondRead->m_pChild);
        // One reference for each of the two holders; the read itself keeps none.
        EXPECT_EQ(firstRead->m_pChild->m_count, 2);
        firstRead->Release();
        secondRead->Release();
    });
    // Releasing the second holder dropped the last reference on the child, so all three objects
    // are gone.
    EXPECT_TRUE(Tracked::Live().empty());

    // The inner holder refers back to the outer one, which is still being read. Accepting it would
    // build a ring of references that never reaches zero.
    const int cause = ArchiveFailure([&] { Load(cycle, [&](CArchive& ar) { ar.ReadObject(nullptr); }); });
    EXPECT_EQ(cause, CArchiveException::badIndex);
    EXPECT_TRUE(Tracked::Live().empty());
}

TEST_F(ArchiveTest, CorruptStreamsThrow)
{
    // An intact record that makes class index 1 and object index 2 known, so that the tag placed
    // after it is the only thing wrong.
    const Bytes fooClass = {0xFF, 0xFF, 0x03, 0x00, 0x03, 0x00, 'F', 'o', 'o', 0x07, 0x00, 0x00, 0x00};
    const Bytes tagClass = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'T', 'a', 'g', 'R', 'e', 'c', 'o', 'r', 'd'};
    // Class tags have the high bit set: 05 80 asks for class 5 when only class 1 is known. In the
    // big form the 32-bit value 0x00010000 is an object and 0x80000009 a class. The two huge
    // strings claim 0x7FFFFFFF units and a 64-bit length of all ones with no text behind them.
    const struct {
        const char* what;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"class index never given", Concat({fooClass, {0x05, 0x80}}), CArchiveException::badIndex},
        {"class index 0", {0x00, 0x80}, CArchiveException::badIndex},
        {"object index never given", Concat({fooClass, {0x09, 0x00}}), CArchiveException::badIndex},
        {"object tag naming a class", Concat({fooClass, {0x01, 0x00}}), CArchiveException::badIndex},
        {"big object index never given", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        {"big class index never given", {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
        {"unknown class name", {0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00, 'B', 'a', 'r'}, CArchiveException::badClass},
        {"class that cannot be serialised", {0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 'P', 'l', 'a', 'i', 'n'},
         CArchiveException::badClass},
        {"empty class name", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, CArchiveException::badClass},
        {"class name with a zero", {0xFF, 0xFF, 0x03, 0x00, 0x03, 0x00, 'F', 0, 'o'}, CArchiveException::badClass},
        {"class name too long", {0xFF, 0xFF, 0x03, 0x00, 0x00, 0x10}, CArchiveException::badClass},
        {"huge string in the object", Concat({tagClass, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
         CArchiveException::endOfFile},
        {"huge narrow string", Concat({tagClass, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                  0xFF, 0xFF, 0xFF, 0xFF}}),
         CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        // Two objects are read because in some cases the first is the intact Foo and only the
        // second meets the damage; in the others the first read already throws.
        EXPECT_EQ(ArchiveFailure([&] {
                      Load(c.bytes, [](CArchive& ar) {
                          CObject* pFirst;
                          CObject* pSecond;
                          ar >> pFirst >> pSecond;
                      });
                  }),
                  c.cause)
            << c.what;
        Tracked::DeleteAll();
    }
}

TEST_F(ArchiveTest, RequestedClassIsEnforced)
{
    Foo* pFoo = new Foo;
    const Bytes bytes = Store([&](CArchive& ar) { ar << pFoo << pFoo; });
    // A new object of the wrong class, and a back-reference to one.
    EXPECT_EQ(ArchiveFailure([&] { Load(bytes, [](CArchive& ar) { TagRecord* p; ar >> p; }); }),
              CArchiveException::badClass);
    // The first read succeeds, so the second finds an object that already exists; its class has to
    // be checked again on this path.
    EXPECT_EQ(ArchiveFailure([&] {
                  Load(bytes, [](CArchive& ar) {
                      Foo* pRight;
                      TagRecord* pWrong;
                      ar >> pRight >> pWrong;
                  });
              }),
              CArchiveException::badClass);
    // A class tag alone where only a class may stand.
    EXPECT_EQ(ArchiveFailure([&] { Load({0x02, 0x00}, [](CArchive& ar) { ar.ReadClass(); }); }),
              CArchiveException::badIndex);
    EXPECT_EQ(ArchiveFailure([&] { Store([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(Plain)); }); }), 200);
}

TEST_F(ArchiveTest, DeepNestingIsRefused)
{
    const Bytes holderClass = {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'H', 'o', 'l', 'd', 'e', 'r'};
    // The first holder brings the class, each further level is the tag 01 80 for class 1, and 00
    // 00 ends the innermost. A depth of 3 gives the class record, two such tags and the null.
    auto nested = [&](int depth) {
        Bytes bytes = holderClass;
        for (int i = 1; i < depth; ++i)
            bytes.insert(bytes.end(), {0x01, 0x80});
        bytes.insert(bytes.end(), {0x00, 0x00});
        return bytes;
    };
    // Each level is read from within the one around it, so depth costs stack. A thousand levels
    // must still load.
    Load(nested(1000), [](CArchive& ar) {
        CObject* pOuter;
        ar >> pOuter;
        EXPECT_NE(pOuter, nullptr);
    });
    Tracked::DeleteAll();
    // A hundred thousand levels take only about 200 KB of input, yet must end in an exception and
    // not in an exhausted stack.
    EXPECT_EQ(ArchiveFailure([&] { Load(nested(100000), [](CArchive& ar) { CObject* p; ar >> p; }); }),
              CArchiveException::badIndex);
}

TEST_F(ArchiveTest, CollectionCountsAreCheckedBeforeAllocating)
{
    // The first claims 0xFFFFFFF0 elements with a single byte behind it, the second
    // 0x7FFFFFFFFFFFFFFF with none.
    const Bytes cases[] = {
        {0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 0x01},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
    };
    for (const Bytes& bytes : cases) {
        // The cause has to be the end of the file. An attempt to reserve room for the claimed
        // count would fail in another way, or take the memory first.
        EXPECT_EQ(ArchiveFailure([&] { Load(bytes, [](CArchive& ar) { CArray<double, double> a; a.Serialize(ar); }); }),
                  CArchiveException::endOfFile);
        EXPECT_EQ(ArchiveFailure([&] { Load(bytes, [](CArchive& ar) { CStringList l; l.Serialize(ar); }); }),
                  CArchiveException::endOfFile);
        EXPECT_EQ(ArchiveFailure([&] { Load(bytes, [](CArchive& ar) { CMapStringToString m; m.Serialize(ar); }); }),
                  CArchiveException::endOfFile);
    }
}

// A file that cannot tell its length: limits then come from reading slice by slice.
class ForwardOnlyFile : public CMemFile {
public:
    ForwardOnlyFile(BYTE* pData, UINT nSize) : CMemFile(pData, nSize) {}
    // Throws where a length is asked for, so the archive cannot compare a claimed size with what
    // is left.
    ULONGLONG GetLength() const override { AfxThrowNotSupportedException(); }
};

TEST_F(ArchiveTest, HugeLengthsFailWithoutALengthToCheck)
{
    // A string that claims 0x7FFFFFFF units and has one.
    Bytes bytes = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
    ForwardOnlyFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // All bits set stands for an unknown remainder, so a check against it never refuses a length.
    EXPECT_EQ(ar.GetBytesLeft(), ~0ull);
    EXPECT_EQ(ArchiveFailure([&] {
                  CString text;
                  ar >> text;
              }),
              CArchiveException::endOfFile);
    // The vector owns the buffer, so the file lets go of it before either is destroyed.
    file.Detach();
}

TEST_F(ArchiveTest, WrongDirectionAndClosedArchivesThrow)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    // The cause names what the archive can do: reading from a storing archive reports writeOnly,
    // and writing to a loading one readOnly.
    EXPECT_EQ(ArchiveFailure([&] {
                  int n;
                  storing >> n;
              }),
              CArchiveException::writeOnly);
    storing.Close();
    // Once closed, the archive refuses even the direction it was opened for, with a cause of its
    // own.
    EXPECT_EQ(ArchiveFailure([&] { storing << 1; }), CArchiveException::genericException);
    CArchive loading(&file, CArchive::load);
    EXPECT_EQ(ArchiveFailure([&] { loading << 1; }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveFailure([&] { loading.WriteObject(nullptr); }), CArchiveException::readOnly);
}

TEST_F(ArchiveTest, BufferedBytesReachTheFileAndLoadCloseReturnsUnreadBytes)
{
    CMemFile file;
    {
        // A buffer of 16 bytes holds four numbers, so the 400 bytes force it to be emptied many
        // times over.
        CArchive ar(&file, CArchive::store, 16);
        for (int i = 0; i < 100; ++i)
            ar << i;
    } // the destructor writes what is buffered
    EXPECT_EQ(file.GetLength(), 400u);
    // Storing left the position at the end of the file, and the loading archive starts from the
    // current position.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load, 64);
        int first;
        ar >> first;
        // 400 bytes less the 4 consumed: bytes waiting in the buffer count as left, although the
        // file has already handed them over.
        EXPECT_EQ(ar.GetBytesLeft(), 396u);
        // The buffer took in more than the one number. Closing moves the file back over the unread
        // part, so the next reader can go on at byte 4.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
}

TEST_F(ArchiveTest, ObjectsRoundTripThroughAFileOnDisk)
{
    TestSupport::TestFolder folder;
    const CString path = CString::FromUtf8((folder / "album.bin").string());
    Foo* pFoo = new Foo;
    pFoo->m_value = 42;
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        ar << pFoo << pFoo << 1234;
        // The archive is closed before its file, as closing writes the buffered bytes into it.
        ar.Close();
        file.Close();
    }
    Tracked::DeleteAll();
    CFile file(path, CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.m_strFileName, path);
    Foo *pFirst, *pSecond;
    ar >> pFirst >> pSecond;
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(pFirst->m_value, 42u);
    ar.Close();
    // The Foo record takes 13 bytes and the reference back 2. The number 1234 was never read, so
    // closing puts the position in front of it.
    EXPECT_EQ(file.GetPosition(), 15u);
}

TEST_F(ArchiveTest, PointerMapsSession)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    EXPECT_EQ(Persist::CPtrMapsSession::Of(ar), nullptr);
    int a = 0, b = 0;
    {
        Persist::CPtrMapsSession session(ar);
        EXPECT_EQ(Persist::CPtrMapsSession::Of(ar), &session);
        // Zero means not found, which is why indexes start at 1.
        EXPECT_EQ(session.FindStored(&a), 0u);
        EXPECT_EQ(session.AddStored(&a), 1u);
        {
            // A session opened inside another on the same archive joins it: the outer one stays
            // current, its pointers are found, and numbering goes on at 2.
            Persist::CPtrMapsSession inner(ar);
            EXPECT_EQ(Persist::CPtrMapsSession::Of(ar), &session);
            EXPECT_EQ(inner.FindStored(&a), 1u);
            EXPECT_EQ(inner.AddStored(&b), 2u);
        }
        // What the inner session added is still there after it has ended.
        EXPECT_EQ(session.FindStored(&b), 2u);
        // Loaded pointers are numbered apart from stored ones: b is 2 among the stored and 1 here.
        EXPECT_EQ(session.AddLoaded(&b), 1u);
        EXPECT_EQ(session.GetLoaded(1), &b);
        // Only index 1 has been given out, so 2 lies past the end; 0 is never a valid index.
        EXPECT_EQ(ArchiveFailure([&] { session.GetLoaded(2); }), CArchiveException::badIndex);
        EXPECT_EQ(ArchiveFailure([&] { session.GetLoaded(0); }), CArchiveException::badIndex);
    }
    EXPECT_EQ(Persist::CPtrMapsSession::Of(ar), nullptr);
}

} // namespace
