// The items of a layout and the calendars: identities, copies, placeholder indexes, fixed
// calendar metrics and the photo nudge value.
#include "src/design/model/XmlDesignGridCalendar.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignTwoColumnCalendar.h"

#include "tests/src/design/DesignFixtures.h"

#include <gtest/gtest.h>

namespace {

using DesignFixtures::LoadXml;

// An item's ID is made on construction, follows the item into its clones and survives TidyUp,
// while everything else TidyUp touches here returns to its default. Code that finds an item by ID
// therefore finds the clone under the same ID.
TEST(DesignItemsTest, ImageItemsKeepTheirOwnIdentity)
{
    Kernel::CPtr<XmlDesignImageItem> first(new XmlDesignImageItem);
    Kernel::CPtr<XmlDesignImageItem> second(new XmlDesignImageItem);
    EXPECT_NE(first->GetItemID(), second->GetItemID());
    EXPECT_NE(first->GetItemID(), GUID_NULL);

    first->SetImage(u"Frame");
    first->SetPhotoPlaceholder(1);
    first->SetPhotoItemID(CreateGuid());
    first->SetNudge(PhotoNudgeTransform(O2DLtTranslate(5, 6), O2DLtScale(2, 2)));
    // Clone returns a plain XmlObject, which the pointer takes over; the cast checks that the copy
    // has the real type and gives null if it does not.
    Kernel::CPtr<XmlObject> clone(first->Clone());
    auto* copy = DYNAMIC_DOWNCAST(XmlDesignImageItem, clone.GetPtr());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetItemID(), first->GetItemID());
    EXPECT_EQ(copy->GetPhotoItemID(), first->GetPhotoItemID());
    EXPECT_TRUE(copy->GetNudge() == first->GetNudge());
    EXPECT_EQ(copy->GetImage().ToUtf8(), "Frame");

    const GUID id = first->GetItemID();
    // The ID was saved beforehand, since comparing the item with itself afterwards would show
    // nothing.
    first->TidyUp();
    EXPECT_EQ(first->GetItemID(), id);
    EXPECT_TRUE(first->GetImage().IsEmpty());
    EXPECT_EQ(first->GetPhotoPlaceholder(), 0);
    EXPECT_EQ(first->GetPhotoItemID(), GUID_NULL);
    EXPECT_TRUE(first->GetNudge() == PhotoNudgeTransform());

    // Reading an item makes a new identity: neither form stores it.
    const auto loaded = LoadXml<XmlDesignImageItem>(u"<XmlDesignImageItem/>");
    // The same text is read twice, so a difference between the IDs cannot come from the content.
    const auto loadedAgain = LoadXml<XmlDesignImageItem>(u"<XmlDesignImageItem/>");
    EXPECT_NE(loaded->GetItemID(), loadedAgain->GetItemID());
}

TEST(DesignItemsTest, PlaceholdersAreCountedAmongTheImageItems)
{
    // Placeholder, picture, placeholder, placeholder.
    const auto layout = LoadXml<XmlDesignLayout>(
        u"<XmlDesignLayout><XmlDesignImageItem PhotoPlaceholder=\"1\"/><XmlDesignImageItem Image=\"Picture\"/>"
        u"<XmlDesignImageItem PhotoPlaceholder=\"1\"/><XmlDesignImageItem PhotoPlaceholder=\"true\"/></XmlDesignLayout>");
    // "1" and "true" both mark a placeholder, and an item without the attribute is not one.
    EXPECT_EQ(layout->CountPlaceholders(), 3);
    const struct {
        int placeholder;
        bool found;
        int item;
    } toItem[] = {{0, true, 0}, {1, true, 2}, {2, true, 3}, {3, false, -1}, {-1, false, -1}};
    for (const auto& c : toItem) {
        // Starts at 99 so that a failed lookup has to write -1 itself; an output left alone would
        // be noticed.
        int item = 99;
        EXPECT_EQ(layout->GetImageItemIndexOfPlaceholder(c.placeholder, &item), c.found) << c.placeholder;
        EXPECT_EQ(item, c.item) << c.placeholder;
    }
    // The inverse of the table above: placeholder 1 is item 2, because the picture at index 1 is
    // passed over in the count. Asking for the picture fails in the same way as asking for an
    // index out of range.
    const struct {
        int item;
        bool found;
        int placeholder;
    } toPlaceholder[] = {{0, true, 0}, {1, false, -1}, {2, true, 1}, {3, true, 2}, {4, false, -1}, {-1, false, -1}};
    for (const auto& c : toPlaceholder) {
        int placeholder = 99;
        EXPECT_EQ(layout->GetPlaceholderIndex(c.item, &placeholder), c.found) << c.item;
        EXPECT_EQ(placeholder, c.placeholder) << c.item;
    }
    // Indexes outside the list give null, so callers can probe without checking the count first.
    EXPECT_EQ(layout->GetImageItem(4), nullptr);
    EXPECT_EQ(layout->GetImageItem(-1), nullptr);
}

TEST(DesignItemsTest, LayoutCopiesShareTheirItems)
{
    const auto layout = LoadXml<XmlDesignLayout>(
        u"<XmlDesignLayout Size=\"300,200\"><XmlDesignTitle/><XmlDesignImageItem/><XmlDesignGridCalendar/></XmlDesignLayout>");
    Kernel::CPtr<XmlObject> clone(layout->Clone());
    auto* copy = static_cast<XmlDesignLayout*>(clone.GetPtr());
    // Cloning a layout copies the references, not the items: a change made through the copy shows
    // in the original. Title and calendar are compared by address for the same reason.
    copy->GetImageItem(0)->SetImage(u"Changed");
    EXPECT_EQ(layout->GetImageItem(0)->GetImage().ToUtf8(), "Changed");
    EXPECT_EQ(copy->GetTitle(), layout->GetTitle());
    EXPECT_EQ(copy->GetCalendar(0), layout->GetCalendar(0));
    EXPECT_EQ(copy->GetSize(), CSize(300, 200));

    Kernel::CPtr<XmlDesignTitle> title(new XmlDesignTitle);
    copy->SetTitle(title);
    // One reference is the local variable's, the other the layout's.
    EXPECT_EQ(title->GetRefCount(), 2);
    copy->SetTitle(title); // the same title again keeps its one reference from the layout
    EXPECT_EQ(title->GetRefCount(), 2);
    // Null additions are ignored, so the list holds no null entries and the count stays at 1.
    copy->AddImageItem(nullptr);
    copy->AddCalendar(nullptr);
    EXPECT_EQ(copy->GetNumImageItems(), 1);
    // Drops the title and the items but keeps the size. The count of 1 left on the title is the
    // local variable's.
    copy->TidyUp();
    EXPECT_EQ(title->GetRefCount(), 1);
    EXPECT_EQ(copy->GetNumImageItems(), 0);
    EXPECT_EQ(copy->GetSize(), CSize(300, 200));
}

TEST(DesignItemsTest, LayoutUnitsScaleByItsResolution)
{
    const auto layout = LoadXml<XmlDesignLayout>(u"<XmlDesignLayout Dpi=\"150\" Size=\"1500,750\" Clip=\"15,30,1485,720\"/>");
    // Units are pixels / Dpi x 72000: 1500 / 150 x 72000 = 720000, and the clip's left edge 15
    // becomes 7200.
    EXPECT_EQ(layout->GetUnitsSize(72000), CSize(720000, 360000));
    EXPECT_EQ(layout->GetUnitsClipRect(72000), CRect(7200, 14400, 712800, 345600));
    // An empty rectangle stands for no clip and gives the whole page; any other is cut to the
    // page, so -5 becomes 0.
    EXPECT_EQ(layout->ComputeClip(CRect()), CRect(0, 0, 1500, 750));
    EXPECT_EQ(layout->ComputeClip(CRect(-5, -5, 10, 10)), CRect(0, 0, 10, 10));
    // A resolution of zero cannot be divided by, and the size comes back unscaled.
    const auto flat = LoadXml<XmlDesignLayout>(u"<XmlDesignLayout Dpi=\"0\" Size=\"100,50\"/>");
    EXPECT_EQ(flat->GetUnitsSize(72000), CSize(100, 50));
    auto clipped = LoadXml<XmlDesignLayout>(u"<XmlDesignLayout Clip=\"1,1,2,2\"/>");
    // ResetClip opens the clip to the full page, here the default size of 640 x 480, as the text
    // gives none.
    clipped->ResetClip();
    EXPECT_EQ(clipped->GetClip(), CRect(0, 0, 640, 480));
}

TEST(DesignItemsTest, TextStartsWithItsDefaults)
{
    Kernel::CPtr<XmlDesignText> text(new XmlDesignText);
    EXPECT_EQ(text->GetPointSize(), 12);
    EXPECT_EQ(text->GetAlign(), XmlDesignText::AlignLeft);
    text->SetPointSize(40);
    text->SetBold(1);
    Kernel::CPtr<XmlObject> clone(text->Clone());
    EXPECT_EQ(static_cast<XmlDesignText*>(clone.GetPtr())->GetPointSize(), 40);
    text->TidyUp();
    EXPECT_EQ(text->GetPointSize(), 12);
    EXPECT_EQ(text->GetBold(), 0);
    // The temporary title lives until the end of the statement, long enough to be cloned. The
    // clone has to be a title again and not just the text it derives from.
    Kernel::CPtr<XmlObject> titleClone(Kernel::CPtr<XmlDesignTitle>(new XmlDesignTitle)->Clone());
    EXPECT_NE(DYNAMIC_DOWNCAST(XmlDesignTitle, titleClone.GetPtr()), nullptr);
}

TEST(DesignItemsTest, CalendarsTakeTheirSizeFromTheirMetrics)
{
    // The first three calendars have fixed metrics, so the Scale, Rotate and Dim in their text are
    // overruled: Dim "1,1" becomes 622 x 426, scale 1 and rotation 0. The plain calendar has none
    // and keeps its 5 x 6. 31 rows hold a longest month in one column, 16 rows in two.
    const struct {
        const char16_t* xml;
        CSize dim;
        int rows;
        int columns;
    } cases[] = {
        {u"<XmlDesignGridCalendar Scale=\"2,2\" Rotate=\"30\" Dim=\"1,1\"/>", CSize(622, 426), 6, 7},
        {u"<XmlDesignColumnCalendar Scale=\"3,1\"/>", CSize(305, 1005), 31, 1},
        {u"<XmlDesignTwoColumnCalendar Rotate=\"90\"/>", CSize(627, 555), 16, 2},
        {u"<XmlDesignCalendar Scale=\"2,2\" Dim=\"5,6\"/>", CSize(5, 6), 0, 0},
    };
    for (const auto& c : cases) {
        const auto calendar = LoadXml<XmlDesignCalendar>(c.xml);
        EXPECT_EQ(calendar->GetDim(), c.dim) << CString(c.xml).ToUtf8();
        EXPECT_EQ(calendar->GetNumRows(), c.rows);
        EXPECT_EQ(calendar->GetNumColumns(), c.columns);
        if (c.rows > 0) {
            EXPECT_EQ(calendar->GetScale().GetRx(), 1.0);
            EXPECT_EQ(calendar->GetScale().GetRy(), 1.0);
            EXPECT_EQ(calendar->GetRotate(), 0.0);
        }
    }
    Kernel::CPtr<XmlDesignColumnCalendar> column(new XmlDesignColumnCalendar);
    Kernel::CPtr<XmlObject> clone(column->Clone());
    auto* copy = static_cast<XmlDesignColumnCalendar*>(clone.GetPtr());
    // Recomputing on the clone gives the original size, so the metrics are in place in copies too.
    copy->UpdateDim();
    EXPECT_EQ(copy->GetDim(), CSize(305, 1005));
}

TEST(DesignItemsTest, CalendarMetricsInDesignUnitsArePixelsTimesSevenHundredFifty)
{
    const Kernel::CPtr<XmlDesignGridCalendar> grid(new XmlDesignGridCalendar);
    const auto& pixels = grid->GetMetrics();
    const auto& units = grid->GetUnitMetrics();
    // 66000 is 88 pixels x 750. The literal values pin the metrics themselves, whereas the
    // products below only pin the ratio.
    EXPECT_EQ(units.CellWidth, 66000);
    EXPECT_EQ(units.TitleHeight, pixels.TitleHeight * 750);
    EXPECT_EQ(units.DayNamesHeight, pixels.DayNamesHeight * 750);
    EXPECT_EQ(units.CellHeight, pixels.CellHeight * 750);
    EXPECT_EQ(units.LineWidth, 750);
    EXPECT_EQ(units.NumberInset, CRect(6750, 6750, 6750, 6750));
    EXPECT_EQ(units.HolidayInset, CRect(0, 0, 0, 1500));

    const Kernel::CPtr<XmlDesignTwoColumnCalendar> two(new XmlDesignTwoColumnCalendar);
    const auto& columnPixels = two->GetMetrics();
    const auto& columnUnits = two->GetUnitMetrics();
    // Only the first entry spells out std::pair; it fixes the element type for the braced ones
    // after it.
    for (const auto& [unit, pixel] : {std::pair{columnUnits.TitleHeight, columnPixels.TitleHeight},
                                      {columnUnits.RowHeight, columnPixels.RowHeight},
                                      {columnUnits.Column1Width, columnPixels.Column1Width},
                                      {columnUnits.Column2Width, columnPixels.Column2Width},
                                      {columnUnits.Column3Width, columnPixels.Column3Width},
                                      {columnUnits.LineWidth, columnPixels.LineWidth}})
        EXPECT_EQ(unit, pixel * 750);
    EXPECT_EQ(columnUnits.HolidayInset, CRect(0, 5250, 3000, 0));
    EXPECT_EQ(two->GetUnitColumnGap(), 17 * 750);
}

TEST(DesignItemsTest, GridAlignmentIsCheckedWhenUsed)
{
    Kernel::CPtr<XmlDesignGridCalendar> grid(new XmlDesignGridCalendar);
    EXPECT_EQ(grid->GetNumbersAlignment(), XmlTransform::AlignCentreTop);
    // 0 to 8 are valid. A value outside, such as -1, 9 or 12, is stored and returned unchanged by
    // the plain getter, and only the checked getter replaces it by 4. Code that places numbers
    // should use the checked one.
    const struct {
        int stored;
        int checked;
    } cases[] = {{12, 4}, {-1, 4}, {9, 4}, {0, 0}, {8, 8}};
    for (const auto& c : cases) {
        grid->SetNumbersAlignment(static_cast<XmlTransform::TranslateAlign>(c.stored));
        EXPECT_EQ(grid->GetNumbersAlignment(), c.stored);
        EXPECT_EQ(grid->GetCheckedNumbersAlignment(), c.checked) << c.stored;
    }
    // Copies take the style, never other metrics.
    grid->SetDaysFontColour(u"Blue");
    Kernel::CPtr<XmlObject> clone(grid->Clone());
    auto* copy = static_cast<XmlDesignGridCalendar*>(clone.GetPtr());
    EXPECT_EQ(copy->GetDaysFontColour().ToUtf8(), "Blue");
    // 8 is the value the last round of the loop left behind, carried over by the clone.
    EXPECT_EQ(copy->GetNumbersAlignment(), 8);
    EXPECT_EQ(copy->GetUnitMetrics().CellWidth, 66000);
    grid->TidyUp();
    EXPECT_EQ(grid->GetNumbersAlignment(), XmlTransform::AlignCentreTop);
    EXPECT_TRUE(grid->GetDaysFontColour().IsEmpty());
}

TEST(DesignItemsTest, NudgesAreValuesWithTheirOwnRecord)
{
    const PhotoNudgeTransform identity;
    EXPECT_EQ(identity.GetScale().GetRx(), 1.0);
    EXPECT_EQ(identity.GetTranslate().GetDy(), 0.0);
    PhotoNudgeTransform source(O2DLtTranslate(1, 2), O2DLtScale(3, 4));
    PhotoNudgeTransform copy;
    // The copy is assigned twice, and the second time with other numbers. The source still reads 1
    // and 4 afterwards, so the two share no state.
    copy = source;
    copy = PhotoNudgeTransform(O2DLtTranslate(9, 9), O2DLtScale(9, 9));
    EXPECT_EQ(source.GetTranslate().GetDx(), 1.0);
    EXPECT_EQ(source.GetScale().GetRy(), 4.0);

    // Stores the nudge and reads it back as a new object owned by the unique_ptr. Four different
    // numbers, 1 to 4, would reveal swapped fields.
    std::unique_ptr<PhotoNudgeTransform> back(
        RecordArchive::LoadObject<PhotoNudgeTransform>(RecordArchive::StoreObject(&source)));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(*back == source);
}

} // namespace
