// The bounds of a design item: a calendar covers at most ten years of months, a page each, and a
// design text holds at most 100,000 pages; a stored item past either is refused as damaged when
// read, and one at the bound reads back whole.
#include "src/items/Collection.h"
#include "tests/src/items/ItemFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

COleDateTime Month(int year, int month)
{
    return COleDateTime(year, month, 1, 0, 0, 0);
}

CString Pages(int count)
{
    std::u16string text = u"<XmlObjectCollection>";
    for (int i = 0; i < count; ++i)
        text += u"<XmlDesignPage TitleText=\"\"/>";
    return CString(text.c_str()) + u"</XmlObjectCollection>";
}

// The item written as the album writes it and read back: the item read, or null when reading it
// threw the archive exception of a damaged file.
Kernel::CPtr<AlbumItem> StoredAndRead(AlbumItem* item)
{
    const ItemFixtures::Bytes bytes = ItemFixtures::Store([&](CArchive& ar) { ar.WriteObject(item); });
    Kernel::CPtr<AlbumItem> read;
    try {
        ItemFixtures::Load(bytes, [&](CArchive& ar) {
            read = static_cast<AlbumItem*>(ar.ReadObject(RUNTIME_CLASS(AlbumItem)));
        });
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
        e->Delete();
        return {};
    }
    return read;
}

TEST(CalendarItemTest, MonthsAreCountedFromTheStartMonthToTheEndMonthBothIncluded)
{
    const struct {
        COleDateTime start, end;
        int months;
    } cases[] = {
        {Month(2009, 6), Month(2009, 6), 1},     {Month(2009, 1), Month(2009, 12), 12},
        {Month(2009, 11), Month(2010, 11), 13},  {Month(2010, 1), Month(2019, 12), 120},
        {Month(2007, 1), Month(9999, 12), 95916}, {Month(2010, 1), Month(2009, 12), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarItem::CountMonths(c.start, c.end), c.months)
            << c.start.Format(u"%Y-%m").ToUtf8() << " to " << c.end.Format(u"%Y-%m").ToUtf8();
}

TEST(CalendarItemTest, PagesAreTheDesignTextsPageElementsCountedNoFurtherThanNeeded)
{
    EXPECT_EQ(XmlDesignItem::CountPages(CString(), 10), 0);
    EXPECT_EQ(XmlDesignItem::CountPages(Pages(3), 10), 3);
    EXPECT_EQ(XmlDesignItem::CountPages(Pages(50), 10), 11);
    // Elements whose names only begin the same are no pages.
    EXPECT_EQ(XmlDesignItem::CountPages(u"<XmlDesignPageSet><XmlDesignPage>x</XmlDesignPage></XmlDesignPageSet>", 10),
              1);
}

TEST(CalendarItemTest, AStoredCalendarPastTenYearsOfMonthsOrPagesIsRefusedAsDamaged)
{
    const struct {
        const char* name;
        COleDateTime start, end;
        int pages;
        bool reads;
    } cases[] = {
        {"twelve months", Month(2009, 1), Month(2009, 12), 12, true},
        {"ten years", Month(2010, 1), Month(2019, 12), 120, true},
        {"a month past ten years", Month(2010, 1), Month(2020, 1), 121, false},
        {"January 2007 to December 9999", Month(2007, 1), Month(9999, 12), 12, false},
        {"twelve months of 121 pages", Month(2009, 1), Month(2009, 12), 121, false},
    };
    for (const auto& c : cases) {
        Kernel::CPtr<CalendarItem> calendar(new CalendarItem);
        calendar->SetMonths(c.start, c.end);
        calendar->SetDesignText(Pages(c.pages));
        const Kernel::CPtr<AlbumItem> read = StoredAndRead(calendar.GetPtr());
        EXPECT_EQ(read != nullptr, c.reads) << c.name;
        if (const auto* back = dynamic_cast<const CalendarItem*>(read.GetPtr())) {
            EXPECT_EQ(back->GetEndMonth(), c.end) << c.name;
            EXPECT_EQ(XmlDesignItem::CountPages(back->GetDesignText(), XmlDesignItem::MaxPages), c.pages) << c.name;
        }
    }
}

TEST(CalendarItemTest, AStoredDesignOfMoreThan100000PagesIsRefusedAsDamaged)
{
    for (const int pages : {XmlDesignItem::MaxPages, XmlDesignItem::MaxPages + 1}) {
        Kernel::CPtr<PhotoAlbumItem> design(new PhotoAlbumItem);
        design->SetDesignText(Pages(pages));
        EXPECT_EQ(StoredAndRead(design.GetPtr()) != nullptr, pages <= XmlDesignItem::MaxPages) << pages;
    }
}

} // namespace
