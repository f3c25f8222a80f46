// The design model's archive records: each reads back as written, the text item loses its bold
// and italic flags, old grid records end early, nudges are 56-byte blocks, and damaged records
// throw before they allocate.
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignGridCalendar.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignPage.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/model/XmlDesignTwoColumnCalendar.h"

#include "tests/src/design/DesignFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using DesignFixtures::LoadXml;
using DesignFixtures::ReadRecord;
using RecordArchive::Bytes;
using RecordArchive::StoreObject;

// Turns design objects into archive records, reads the records back and compares the two, then
// edits record bytes to check what the reader accepts and what it refuses. Objects come from XML
// text through LoadXml, or in one test from setters; StoreObject makes the bytes, and ReadRecord
// gives an object again, or null and a failure code. The tests that alter a record find the place
// by counting from its start or end, or by searching for known bytes. A change in field order or
// in the shared strings below can therefore move the place they write to.
const std::u16string kPlacement = u" Name=\"N\" Scale=\"2,3\" Translate=\"4,5\" Rotate=\"6.5\" TranslateAlign=\"7\" Dim=\"8,9\"";
const std::u16string kCalendarStyle =
    u" BankHolidayPointSize=\"7\" BorderColour=\"B\" BorderOpacity=\"BO\" MonthFont=\"MF\" MonthPointSize=\"20\""
    u" MonthFontColour=\"MC\" MonthBGColour=\"MB\" MonthBGOpacity=\"MO\" DaysFont=\"DF\" DaysPointSize=\"11\""
    u" NumbersPointSize=\"13\" NumbersWDFontColour=\"W1\" NumbersWEFontColour=\"W2\" NumbersWDBGColour=\"W3\""
    u" NumbersWEBGColour=\"W4\" NumbersWDBGOpacity=\"W5\" NumbersWEBGOpacity=\"W6\"";
// Each nudge is written here as scale, then translation, the reverse of their order in the record.
// The null GUID checks that an empty ID keeps its slot. The three letters of OriginalTemplate fix
// the length of the record's tail, from which NudgeArray and the damage tests count back, so
// another name there means changing their arithmetic too.
const std::u16string kPage =
    u"<XmlDesignPage Name=\"Page\" PhotoNudges=\"1.5,2.5|-10,20|1,1|0,0\" PhotoItemIDs=\"{00000001-0002-0003-0405-060708090a0b},"
    u"{00000000-0000-0000-0000-000000000000}\" TitleEffects=\"Glow,Shadow\" TitleFont=\"F\" TitleText=\"T\" TitleColour=\"C\""
    u" TitleOpacity=\"O\" TitleUnderline=\"1\" Background=\"B\" Layout=\"L\" TitlePointSize=\"12000\" TitleBold=\"1\""
    u" TitleItalic=\"1\" OriginalTemplate=\"Tpl\"/>";

// Every class of the model, its fields set from XML where the class has any.
const std::u16string kObjects[] = {
    u"<XmlDesignBackground Name=\"Back\" Image=\"Paper\" Colour=\"Cream\"/>",
    u"<XmlDesignTemplate Name=\"T\" Backgrounds=\"1\" Layouts=\"2\" Background=\"3\" Layout=\"4\" TitleFont=\"5\""
    u" TitleText=\"6\" TitleColour=\"7\" TitleOpacity=\"8\" TitleEffectTheme=\"9\" TitleBold=\"1\" TitleItalic=\"1\""
    u" TitleUnderline=\"1\"/>",
    kPage,
    u"<XmlDesignItemRoot" + kPlacement + u"/>",
    u"<XmlDesignImageItem" + kPlacement + u" Image=\"Frame\" PhotoPlaceholder=\"1\"/>",
    u"<XmlDesignText" + kPlacement + u" Text=\"Hi\" Font=\"F\" Align=\"Centre\" PointSize=\"30\" Colour=\"C\" Opacity=\"O\""
    u" Underline=\"1\"/>",
    u"<XmlDesignTitle" + kPlacement + u" Text=\"Title\" Align=\"Right\" Underline=\"1\"/>",
    u"<XmlDesignCalendar" + kPlacement + kCalendarStyle + u"/>",
    u"<XmlDesignColumnCalendar" + kPlacement + kCalendarStyle + u" CommentPointSize=\"8\" CommentFontColour=\"CC\"/>",
    u"<XmlDesignTwoColumnCalendar" + kPlacement + kCalendarStyle + u" CommentPointSize=\"8\"/>",
    u"<XmlDesignGridCalendar" + kPlacement + kCalendarStyle
        + u" DaysFontColour=\"D1\" DaysBGColour=\"D2\" DaysBGOpacity=\"D3\" NumbersHAlignment=\"Right\""
          u" NumbersVAlignment=\"Bottom\"/>",
    u"<XmlDesignLayout Name=\"L\" Dpi=\"96\" Size=\"800,600\" Clip=\"10,10,700,500\" PhotoPlaceholderColour=\"G\""
    u" PhotoPlaceholderOpacity=\"H\" PhotoPlaceholderEffectTheme=\"E\" PhotoPlaceholderPtSize=\"9\">"
    u"<XmlDesignTitle Text=\"T\"/><XmlDesignImageItem PhotoPlaceholder=\"1\"/><XmlDesignImageItem Image=\"I\"/>"
    u"<XmlDesignGridCalendar/><XmlDesignColumnCalendar/></XmlDesignLayout>",
    u"<XmlDesignMultiLayout Name=\"M\"><XmlDesignLayout Name=\"A\"/><XmlDesignLayout Name=\"B\"/></XmlDesignMultiLayout>",
    u"<XmlObjectCollection>" + kPage + kPage + u"</XmlObjectCollection>",
};

// Comparing bytes as well as XML covers fields that one of the two forms might not show. A new
// model class gets this check by adding an element to kObjects, at the end, since another test
// picks its layout by index.
TEST(DesignArchiveFormsTest, EveryRecordReadsBackAsWritten)
{
    for (const auto& xml : kObjects) {
        const auto object = LoadXml<XmlObject>(xml);
        ASSERT_NE(object, nullptr);
        const Bytes written = StoreObject(object.GetPtr());
        int failure = 0;
        const auto back = ReadRecord<XmlObject>(written, &failure);
        ASSERT_NE(back, nullptr) << CString(xml).ToUtf8() << " failed with " << failure;
        EXPECT_EQ(back->GetRuntimeClass(), object->GetRuntimeClass());
        // Storing the object that was read must give the same bytes, so a field that is skipped,
        // swapped or left at its default shows up without a getter for it here.
        EXPECT_EQ(StoreObject(back.GetPtr()), written) << CString(xml).ToUtf8();
        // The XML of what was read is the XML of what was written, but for the flags the text
        // record has no place for.
        CString before;
        CString after;
        ASSERT_TRUE(XmlObjectSaver::Save(*object, XmlObject::SaveGeometry, before));
        ASSERT_TRUE(XmlObjectSaver::Save(*back, XmlObject::SaveGeometry, after));
        // Plain equality holds because the text elements in kObjects set Underline but neither
        // Bold nor Italic.
        EXPECT_EQ(after.ToUtf8(), before.ToUtf8());
    }
}

TEST(DesignArchiveFormsTest, TextRecordsHoldNoBoldOrItalic)
{
    for (const char16_t* element : {u"XmlDesignText", u"XmlDesignTitle"}) {
        const auto text = LoadXml<XmlDesignText>(u"<" + std::u16string(element)
                                                 + u" Bold=\"1\" Italic=\"1\" Underline=\"1\" Text=\"Kept\"/>");
        // Proves that the flag was set before storing; without this the zero expected after
        // reading would show nothing.
        ASSERT_EQ(text->GetBold(), 1);
        const auto back = ReadRecord<XmlDesignText>(StoreObject(text.GetPtr()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetBold(), 0);
        EXPECT_EQ(back->GetItalic(), 0);
        EXPECT_EQ(back->GetUnderline(), 1);
        EXPECT_EQ(back->GetText().ToUtf8(), "Kept");
    }
}

TEST(DesignArchiveFormsTest, GridRecordOfSchemaOneKeepsTheDefaultAlignment)
{
    // Both values are set away from what the old record should yield: the alignment to see the
    // fallback take over, the opacity to see that the fields before the cut still arrive.
    Kernel::CPtr<XmlDesignGridCalendar> grid(new XmlDesignGridCalendar);
    grid->SetNumbersAlignment(XmlTransform::AlignRightBottom);
    grid->SetDaysBGOpacity(u"Last");
    Bytes bytes = StoreObject(grid.GetPtr());
    // The grid's own schema word follows its class tag; the alignment is the record's last int32.
    const std::size_t schemaAt = 6 + std::strlen("XmlDesignGridCalendar");
    // The class name has 21 characters and six bytes stand before it, the last two being its
    // length, so schemaAt is 27 here.
    DWORD schema = 0;
    // The offset is odd, so the word is copied out with memcpy and not read through a DWORD
    // pointer.
    std::memcpy(&schema, bytes.data() + schemaAt, sizeof schema);
    ASSERT_EQ(schema, 2u);
    const auto current = ReadRecord<XmlDesignGridCalendar>(bytes);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetNumbersAlignment(), XmlTransform::AlignRightBottom);

    // The old form needs both changes together: schema 1 tells the reader to stop before the
    // alignment, and the last four bytes, which held it, are removed.
    schema = 1;
    std::memcpy(bytes.data() + schemaAt, &schema, sizeof schema);
    bytes.resize(bytes.size() - 4);
    const auto old = ReadRecord<XmlDesignGridCalendar>(bytes);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetNumbersAlignment(), XmlTransform::AlignCentreTop);
    EXPECT_EQ(old->GetDaysBGOpacity().ToUtf8(), "Last");
    // No line of this test sets the size, so this is the grid's default, carried through the
    // shortened record.
    EXPECT_EQ(old->GetDim(), CSize(622, 426));
}

// The bytes of the page's nudge array: its count, then the blocks.
Bytes NudgeArray(const XmlDesignPage& page, const Bytes& record, DWORD_PTR* count)
{
    // The array comes after the GUID array, right before the original template's name (9 bytes
    // for "Tpl": the Unicode marker, the length and three code units).
    const std::size_t end = record.size() - (4 + 3 * 2);
    // For kPage this is 2 * 56 = 112 bytes. The number of blocks comes from the page object and
    // not from the record, so the caller can check the stored count against it independently. That
    // count is the little-endian word just before the blocks.
    const std::size_t blocks = static_cast<std::size_t>(page.GetNumPhotoNudges()) * PhotoNudgeTransform::BlockSize;
    *count = record[end - blocks - 2] | (record[end - blocks - 1] << 8);
    return Bytes(record.begin() + static_cast<std::ptrdiff_t>(end - blocks), record.begin() + static_cast<std::ptrdiff_t>(end));
}

TEST(DesignArchiveFormsTest, EachNudgeIsAFiftySixByteBlock)
{
    const auto page = LoadXml<XmlDesignPage>(kPage);
    ASSERT_EQ(page->GetNumPhotoNudges(), 2);
    DWORD_PTR count = 0;
    const Bytes blocks = NudgeArray(*page, StoreObject(page.GetPtr()), &count);
    EXPECT_EQ(count, 2u);
    // Each row is translation x and y, then scale x and y, in the order of the doubles within a
    // block.
    const double expected[2][4] = {{-10.0, 20.0, 1.5, 2.5}, {0.0, 0.0, 1.0, 1.0}};
    for (std::size_t n = 0; n < 2; ++n) {
        const BYTE* block = blocks.data() + n * PhotoNudgeTransform::BlockSize;
        // These six words cover bytes 0 to 15 and 32 to 39, which is what the four doubles leave
        // of the 56 bytes. They must be written as zero, so that storing equal pages gives equal
        // bytes.
        for (const std::size_t zero : {0u, 4u, 8u, 12u, 32u, 36u}) {
            DWORD word = 1;
            std::memcpy(&word, block + zero, sizeof word);
            EXPECT_EQ(word, 0u) << "nudge " << n << " byte " << zero;
        }
        // The translation takes bytes 16 to 31 and the scale bytes 40 to 55.
        const std::size_t doubles[4] = {16, 24, 40, 48};
        for (std::size_t i = 0; i < 4; ++i) {
            double value = 0.0;
            std::memcpy(&value, block + doubles[i], sizeof value);
            EXPECT_EQ(value, expected[n][i]) << "nudge " << n << " byte " << doubles[i];
        }
    }
}

TEST(DesignArchiveFormsTest, ReadersTakeOnlyTheDoublesOfANudgeBlock)
{
    const auto page = LoadXml<XmlDesignPage>(kPage);
    Bytes record = StoreObject(page.GetPtr());
    DWORD_PTR count = 0;
    // The first block starts 10 + 112 bytes before the record's end, ten being the template name's
    // share.
    const std::size_t blocksAt = record.size() - (4 + 3 * 2) - NudgeArray(*page, record, &count).size();
    // The chosen bytes lie in both stretches outside the doubles, 0 to 15 and 32 to 39, so a
    // reader that insisted on zeros there would fail.
    for (const std::size_t filler : {0u, 5u, 10u, 15u, 33u, 39u})
        record[blocksAt + filler] = 0xAB;
    const auto back = ReadRecord<XmlDesignPage>(record);
    ASSERT_NE(back, nullptr);
    PhotoNudgeTransform nudge;
    ASSERT_TRUE(back->GetPhotoNudge(0, &nudge));
    EXPECT_EQ(nudge.GetTranslate().GetDx(), -10.0);
    EXPECT_EQ(nudge.GetScale().GetRy(), 2.5);
}

TEST(DesignArchiveFormsTest, ImpossibleCountsAndTruncatedRecordsThrow)
{
    // Index 11 is the layout with two image items, so the table's order matters here.
    const auto layout = LoadXml<XmlDesignLayout>(kObjects[11]);
    const Bytes layoutRecord = StoreObject(layout.GetPtr());
    const auto page = LoadXml<XmlDesignPage>(kPage);
    const Bytes pageRecord = StoreObject(page.GetPtr());

    // The layout's image item count follows its title, whose first object record starts with the
    // title class tag; the count is found as the int32 2 that follows that whole record.
    const Bytes title = StoreObject(layout->GetTitle());
    std::size_t countAt = 0;
    // The extra 4 keeps the int32 after the title inside the record. Zero can stand for "not
    // found" because a match gives at least the title's own length.
    for (std::size_t at = 0; at + title.size() + 4 <= layoutRecord.size(); ++at) {
        if (std::equal(title.begin(), title.end(), layoutRecord.begin() + static_cast<std::ptrdiff_t>(at))) {
            countAt = at + title.size();
            break;
        }
    }
    ASSERT_NE(countAt, 0u);
    int stored = 0;
    std::memcpy(&stored, layoutRecord.data() + countAt, sizeof stored);
    ASSERT_EQ(stored, 2);
    // Two negative counts, the second being the smallest int, spelled as a subtraction because its
    // positive literal does not fit an int, and 268435456 items, far more than the record's bytes
    // could hold.
    for (const int count : {-1, -2147483647 - 1, 1 << 28}) {
        Bytes damaged = layoutRecord;
        std::memcpy(damaged.data() + countAt, &count, sizeof count);
        int failure = 0;
        EXPECT_EQ(ReadRecord<XmlDesignLayout>(damaged, &failure), nullptr) << count;
        EXPECT_NE(failure, -1);
    }

    // The nudge count of the page: one block more than the record holds is refused.
    DWORD_PTR count = 0;
    const std::size_t blocks = NudgeArray(*page, pageRecord, &count).size();
    const std::size_t nudgeCountAt = pageRecord.size() - (4 + 3 * 2) - blocks - 2;
    // Three blocks need 168 bytes where only 112 + 10 remain, so the reader must not take the
    // template name for nudge data. 0xFFFE is the largest count that fits the word, since 0xFFFF
    // announces a wider count.
    for (const WORD damagedCount : {WORD(3), WORD(0xFFFE)}) {
        Bytes damaged = pageRecord;
        std::memcpy(damaged.data() + nudgeCountAt, &damagedCount, sizeof damagedCount);
        EXPECT_EQ(ReadRecord<XmlDesignPage>(damaged), nullptr) << damagedCount;
    }

    for (const Bytes* record : {&layoutRecord, &pageRecord}) {
        // Tries every proper prefix, from no bytes at all to one byte short, so no tail of either
        // record may be optional.
        for (std::size_t length = 0; length < record->size(); ++length)
            EXPECT_EQ(ReadRecord<XmlObject>(Bytes(record->begin(), record->begin() + static_cast<std::ptrdiff_t>(length))),
                      nullptr)
                << length;
    }
}

TEST(DesignArchiveFormsTest, ReferencesOfTheWrongClassAreRefused)
{
    // A layout whose title slot holds an object of another registered class: the title's class
    // name in the record becomes XmlTransform's, with its length word.
    const auto layout = LoadXml<XmlDesignLayout>(u"<XmlDesignLayout><XmlDesignTitle Text=\"T\"/></XmlDesignLayout>");
    Bytes record = StoreObject(layout.GetPtr());
    const std::string titleName = "XmlDesignTitle";
    const auto at = std::search(record.begin(), record.end(), titleName.begin(), titleName.end());
    ASSERT_NE(at, record.end());
    const std::string wrongName = "XmlTransform";
    // Copies up to the length word in front of the name, which keeps the class tag and schema. The
    // new length, 12 in place of 14, has to match the new name, or the reader would lose its place
    // and fail for another reason.
    Bytes damaged(record.begin(), at - 2);
    const WORD length = static_cast<WORD>(wrongName.size());
    damaged.push_back(static_cast<BYTE>(length));
    damaged.push_back(static_cast<BYTE>(length >> 8));
    damaged.insert(damaged.end(), wrongName.begin(), wrongName.end());
    damaged.insert(damaged.end(), at + static_cast<std::ptrdiff_t>(titleName.size()), record.end());
    int failure = 0;
    EXPECT_EQ(ReadRecord<XmlDesignLayout>(damaged, &failure), nullptr);
    // The code matters as much as the null: it shows that the class was refused, not that the
    // bytes after it were misread.
    EXPECT_EQ(failure, CArchiveException::badClass);
}

} // namespace
