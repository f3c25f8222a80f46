// The pages of an open design: their snapshots and saved positions, what an edit makes stale and
// rebuilds, the placement of layout items, the page list with its most recently used pages, the
// template flow and the design's photos.
#include "platform/uihost/controls/Controls.h"
#include "outside/burn/XmlColour.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/render/XmlDesignBackgroundDrawObject.h"
#include "src/design/render/XmlDesignCalendarDrawObject.h"
#include "src/design/render/XmlDesignRenderer.h"
#include "src/design/render/XmlDesignTextDrawObject.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/imaging/BitmapRect.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Opens a wizard of a given kind on four new photos and checks its pages from the first layout to
// saving and loading. Most tests build loose pages with Page, append them where the list matters,
// and read the results through draw objects, positions or a snapshot. Draw objects are built on
// request and kept until an edit marks their part dirty, so many checks compare pointers to tell a
// reused object from a rebuilt one. The last test renders the shipped templates and measures their
// texts in units of 1/72000 inch and in pixels.
const bool g_qt = TestSupport::UseQtHost();

// A calendar whose months are given instead of asked.
class MonthsWizard : public XmlDesignWizard {
public:
    MonthsWizard(const COleDateTime& start, const COleDateTime& end, const CPtrArray& photos)
        : XmlDesignWizard(u"Calendar", DesignKindCalendar, photos, CPtrArray(), CPtrArray()), m_start(start), m_end(end)
    {
    }

protected:
    // Answers as if the user had accepted the dialog with these months. The dates are set only
    // after the base class is constructed, so they are there for calls made on the finished
    // wizard.
    INT_PTR AskCalendarMonths(COleDateTime& start, COleDateTime& end) override
    {
        start = m_start;
        end = m_end;
        return IDOK;
    }

private:
    COleDateTime m_start, m_end;
};

// The first day at midnight stands for the month, so two months compare equal exactly when year
// and month do.
COleDateTime Month(int year, int month)
{
    return COleDateTime(year, month, 1, 0, 0, 0);
}

// The page belongs to no list until a test appends it. Its placeholders are still empty.
Kernel::CPtr<XmlDesignWizardPage> Page(const CString& layout)
{
    Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
    page->SetLayout(layout);
    page->SetBackground(u"Linen");
    page->SetTitleText(u"Title");
    page->SetTitleFont(u"DejaVu Serif");
    return page;
}

// Keeps the order of the list and also finds classes derived from T. The pointers are plain ones,
// good only while the list passed in, or another owner, still holds the objects.
template <class T>
std::vector<T*> OfKind(const XmlDesignWizardPage::DrawObjects& objects)
{
    std::vector<T*> found;
    for (const auto& object : objects)
        if (auto* kind = dynamic_cast<T*>(object.GetPtr()))
            found.push_back(kind);
    return found;
}

} // namespace

class DesignWizardPageTest : public DesignLibraryFixture {
protected:
    // Pass false for shipped when the test has already put its own copy of the library in place,
    // which choosing the shipped build here would replace. Each call makes new photos, so ids
    // taken from Photo before it no longer apply. A failed Prepare ends only this method, not the
    // test.
    void Open(int kind = DesignKindPhotoAlbum, bool shipped = true)
    {
        if (shipped)
            UseShippedBuild();
        CPtrArray photos;
        for (auto& photo : m_photos) {
            photo = new AlbumItem;
            photos.Add(photo.GetPtr());
        }
        // November 2009 to October 2010 gives twelve months that cross a year's end.
        if (kind == DesignKindCalendar)
            wizard = std::make_unique<MonthsWizard>(Month(2009, 11), Month(2010, 10), photos);
        else
            wizard = std::make_unique<XmlDesignWizard>(u"Album", kind, photos, CPtrArray(), CPtrArray());
        ASSERT_TRUE(wizard->Prepare()) << wizard->GetFailedDirectory().ToUtf8();
    }
    GUID Photo(int i) const { return m_photos[i]->GetID(); }

    // Declared before the wizard and so destroyed after it, since the wizard is given plain
    // pointers to these photos.
    Kernel::CPtr<AlbumItem> m_photos[4];
    std::unique_ptr<XmlDesignWizard> wizard;
};

TEST_F(DesignWizardPageTest, AnEmptyTitleIsMeasuredAsASubstituteTextAndKeepsItsEmptyText)
{
    Open();
    Kernel::CPtr<XmlDesignWizardPage> page = Page(u"Album One Photo");
    page->SetTitleText(u"");
    O2DDblQuad shape;
    page->GetPositions().GetTitleGeometry(&shape, nullptr);
    const O2DDblRect box = shape.GetBBox();
    // At 72000 units to the inch this asks for about 1.4 inches, far more than an empty text could
    // measure.
    EXPECT_GT(box.Width(), 100000) << "fourteen letters of the title's size";
    XmlDesignWizardPage::DrawObjects objects;
    page->GetDrawObjects(objects);
    ASSERT_EQ(OfKind<XmlDesignTitleDrawObject>(objects).size(), 1u);
    // The qualified name calls the base class's version directly, so this reads the stored text
    // and not anything a derived class might put in its place.
    EXPECT_TRUE(OfKind<XmlDesignTitleDrawObject>(objects)[0]->XmlDesignText::GetText().IsEmpty());
    std::vector<O2DDblQuad> shapes;
    std::vector<int> flags;
    page->GetPositions().GetImageGeometry(&shapes, nullptr, nullptr, &flags);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(flags, std::vector<int>{1});
}

TEST_F(DesignWizardPageTest, ACalendarsFourthPageShowsTheFourthMonthAndAPageOutsideTheListTheFirst)
{
    Open(DesignKindCalendar);
    std::vector<Kernel::CPtr<XmlDesignWizardPage>> pages;
    for (int i = 0; i < 4; ++i) {
        pages.push_back(Page(u"Calendar Grid"));
        wizard->AppendPage(pages.back().GetPtr());
    }
    const XmlDesignWizardPageDrawObjects fourth(pages[3].GetPtr());
    // Position 3 counts from November 2009, so the months run November, December, January,
    // February.
    EXPECT_EQ(fourth.GetCalendarMonth(), Month(2010, 2));
    EXPECT_FALSE(fourth.GetMonthHolidayTexts().empty());
    // Never appended, so the page has no position to count months from. It falls back to the first
    // month and gets neither events nor holidays.
    Kernel::CPtr<XmlDesignWizardPage> loose = Page(u"Calendar Grid");
    const XmlDesignWizardPageDrawObjects outside(loose.GetPtr());
    EXPECT_EQ(outside.GetCalendarMonth(), Month(2009, 11));
    EXPECT_TRUE(outside.GetMonthEventTexts().empty() && outside.GetMonthHolidayTexts().empty());
    // The fourth page's calendar draws February 2010.
    XmlDesignWizardPage::DrawObjects objects;
    pages[3]->GetDrawObjects(objects);
    const auto calendars = OfKind<XmlDesignCalendarDrawObject>(objects);
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0]->GetMonth(), Month(2010, 2));
}

TEST_F(DesignWizardPageTest, ATemplatePreviewTakesItsLayoutForThePositionOrKeepsThePagesPastItsEnd)
{
    Open();
    Kernel::CPtr<XmlDesignWizardPage> page = Page(u"Album One Photo");
    const auto* family = dynamic_cast<XmlDesignTemplate*>(wizard->GetTemplatesDir()->GetObjectFromName(u"Family Album"));
    ASSERT_TRUE(family);
    XmlDesignWizardPageDrawObjects snapshot(page.GetPtr());
    // Positions count from 0, so 3 is the last of the template's four layouts and brings four
    // placeholders with it.
    snapshot.FillFromTemplate(family, 3);
    EXPECT_EQ(snapshot.GetLayoutName(), CString(u"Album Four Photos"));
    EXPECT_EQ(snapshot.GetPhotoItemIDs().GetSize(), 4);
    EXPECT_EQ(snapshot.GetBackgroundName(), CString(u"Linen"));
    EXPECT_EQ(snapshot.GetTitleText(), CString(u"Our Family"));
    XmlDesignWizardPageDrawObjects past(page.GetPtr());
    // Changed from the page's own Linen first, so that finding Linen again shows the fill has
    // written it. Position 4 is past the end: the layout stays the page's, while background and
    // title still come from the template.
    past.SetBackgroundName(u"Night");
    past.FillFromTemplate(family, 4);
    EXPECT_EQ(past.GetLayoutName(), CString(u"Album One Photo"));
    EXPECT_EQ(past.GetBackgroundName(), CString(u"Linen"));
    EXPECT_EQ(past.GetTitleText(), CString(u"Our Family"));
}

TEST_F(DesignWizardPageTest, APhotoRebuildsOnlyItsImageAndATitleChangeAfterItEveryImage)
{
    Open();
    Kernel::CPtr<XmlDesignWizardPage> page = Page(u"Album Four Photos");
    XmlDesignWizardPage::DrawObjects first;
    page->GetDrawObjects(first);
    EXPECT_EQ(page->GetDirtyParts(), 0u);
    ASSERT_EQ(first.size(), 6u) << "background, four images, title";
    const auto before = OfKind<XmlDesignImageDrawObject>(first);
    ASSERT_TRUE(page->SetPhotoItemID(2, Photo(0)));
    XmlDesignWizardPage::DrawObjects second;
    page->GetDrawObjects(second);
    const auto after = OfKind<XmlDesignImageDrawObject>(second);
    ASSERT_EQ(after.size(), 4u);
    // The pointers must match for images 0, 1 and 3 and differ for 2. The first list is still
    // alive, so a rebuilt image can't have been given an old one's address and pass for it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i] == before[i], i != 2) << i;
    EXPECT_EQ(after[2]->GetPhotoItemID(), Photo(0));
    EXPECT_EQ(OfKind<XmlDesignBackgroundDrawObject>(second)[0], OfKind<XmlDesignBackgroundDrawObject>(first)[0]);
    // The background first, the images in the layout's order, the title on top.
    EXPECT_TRUE(dynamic_cast<XmlDesignBackgroundDrawObject*>(second.front().GetPtr()));
    EXPECT_TRUE(dynamic_cast<XmlDesignTitleDrawObject*>(second.back().GetPtr()));

    // Now only image 1 is stale. The title's invalidation then empties the list of stale ids, and
    // while the images are dirty an empty list means all of them, as the third build shows.
    ASSERT_TRUE(page->SetPhotoItemID(1, Photo(1)));
    EXPECT_EQ(page->GetStaleItemIDs().GetSize(), 1);
    // Any invalidation while images are dirty makes every image stale.
    page->InvalidateParts(PagePartTitle);
    EXPECT_EQ(page->GetStaleItemIDs().GetSize(), 0);
    XmlDesignWizardPage::DrawObjects third;
    page->GetDrawObjects(third);
    const auto rebuilt = OfKind<XmlDesignImageDrawObject>(third);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(rebuilt[i], after[i]) << i;
}

TEST_F(DesignWizardPageTest, APageOfAnUnknownLayoutHasNothingAndACopySharesUntilItChanges)
{
    Open();
    Kernel::CPtr<XmlDesignWizardPage> nowhere = Page(u"No Such Layout");
    XmlDesignWizardPage::DrawObjects none;
    nowhere->GetDrawObjects(none);
    EXPECT_TRUE(none.empty());
    // Having nothing to build still counts as done; the page does not stay dirty waiting for a
    // layout.
    EXPECT_EQ(nowhere->GetDirtyParts(), 0u);

    Kernel::CPtr<XmlDesignWizardPage> page = Page(u"Album Two Photos");
    XmlDesignWizardPage::DrawObjects original;
    page->GetDrawObjects(original);
    // The copy takes over the same draw objects, not duplicates of them.
    Kernel::CPtr<XmlDesignWizardPage> copy(new XmlDesignWizardPage(*page));
    XmlDesignWizardPage::DrawObjects shared;
    copy->GetDrawObjects(shared);
    ASSERT_EQ(shared.size(), original.size());
    for (std::size_t i = 0; i < shared.size(); ++i)
        EXPECT_EQ(shared[i].GetPtr(), original[i].GetPtr()) << i;
    // The edit must replace the copy's image object instead of changing it in place, or the photo
    // would appear on the original page too. All of the original's objects are compared afterwards
    // for that reason.
    ASSERT_TRUE(copy->SetPhotoItemID(0, Photo(0)));
    XmlDesignWizardPage::DrawObjects changed, untouched;
    copy->GetDrawObjects(changed);
    page->GetDrawObjects(untouched);
    EXPECT_NE(OfKind<XmlDesignImageDrawObject>(changed)[0], OfKind<XmlDesignImageDrawObject>(untouched)[0]);
    for (std::size_t i = 0; i < untouched.size(); ++i)
        EXPECT_EQ(untouched[i].GetPtr(), original[i].GetPtr()) << i;
}

TEST_F(DesignWizardPageTest, ALayoutWithoutATitleGivesNoTitleObjectAndNoTitleShape)
{
    UseCopy([](const std::filesystem::path& library, std::string&) {
        const auto file = library / "Layouts/Photo Album/layouts.xml";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string layouts = text.str();
        // Closed before the same path is opened again for writing.
        in.close();
        Replace(layouts,
                "<XmlDesignTitle Translate=\"100,60\" TranslateAlign=\"0\" Dim=\"1000,110\" Text=\"Title\" "
                "Font=\"DejaVu Serif\" Align=\"Centre\" PointSize=\"30\" Colour=\"Ink\" Opacity=\"Opaque\"/>",
                "");
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before the wizard reads the library.
        std::ofstream(file, std::ios::trunc) << layouts;
    });
    // The second argument keeps the edited copy in use.
    Open(DesignKindPhotoAlbum, false);
    Kernel::CPtr<XmlDesignWizardPage> page = Page(u"Album Two Photos");
    XmlDesignWizardPage::DrawObjects objects;
    page->GetDrawObjects(objects);
    EXPECT_TRUE(OfKind<XmlDesignTitleDrawObject>(objects).empty());
    EXPECT_EQ(OfKind<XmlDesignImageDrawObject>(objects).size(), 2u);
    EXPECT_EQ(page->GetDirtyParts(), 0u);
    O2DDblQuad shape, bounds;
    page->GetPositions().GetTitleGeometry(&shape, &bounds);
    // Both shapes come back with an empty box, so callers get a defined result for a layout that
    // has no title.
    EXPECT_EQ(shape.GetBBox(), O2DDblRect());
    EXPECT_EQ(bounds.GetBBox(), O2DDblRect());
}

TEST_F(DesignWizardPageTest, ALayoutItemIsPlacedInDesignUnitsWithHalvesRoundedUp)
{
    Open();
    XmlDesignLayout layout;
    XmlDesignImageItem item;
    item.SetDim(CSize(200, 100));
    item.SetScale(O2DLtScale(1.5, 1.5));
    item.SetTranslate(O2DLtTranslate(10.4, 20.5));
    item.SetRotate(12.0);
    // At 150 dots per inch one layout pixel is 72000 / 150 = 480 units, the factor behind the
    // numbers below.
    ASSERT_EQ(layout.GetDpi(), 150);
    Kernel::CPtr<XmlDesignImageDrawObject> object(new XmlDesignImageDrawObject(1, 150));
    PhotoNudgeTransform nudge(O2DLtTranslate(3, 4), O2DLtScale(2.0));
    PlaceImageDrawObject(*object, layout, item, Photo(0), nudge);
    // Positions are rounded to whole pixels before they are converted: 10.4 becomes 10 and gives
    // 4800, 20.5 becomes 21 and gives 10080. Converting first would have given 4992 for the
    // former.
    EXPECT_EQ(object->GetTranslate().GetDx(), 4800);
    EXPECT_EQ(object->GetTranslate().GetDy(), 10080);
    // The item's scale is worked into the size, 200 x 1.5 x 480 = 144000 and 100 x 1.5 x 480 =
    // 72000. The object's own scale therefore stays at 1, or it would be applied twice.
    EXPECT_EQ(object->GetDim(), CSize(144000, 72000));
    EXPECT_EQ(object->GetScale().GetRx(), 1.0);
    EXPECT_EQ(object->GetScale().GetRy(), 1.0);
    EXPECT_EQ(object->GetRotate(), 12.0);
    EXPECT_EQ(object->GetPhotoItemID(), Photo(0));
    EXPECT_TRUE(object->GetNudge() == nudge);
}

TEST_F(DesignWizardPageTest, OnlyThePageActivatedLongestAgoBeyondTwelveLetsItsDrawObjectsGo)
{
    Open();
    std::vector<Kernel::CPtr<XmlDesignWizardPage>> pages;
    for (int i = 0; i < 13; ++i) {
        pages.push_back(Page(u"Album One Photo"));
        wizard->AppendPage(pages.back().GetPtr());
    }
    // Each page is activated and then built. Twelve pages may keep their objects, so by the end of
    // the thirteenth round the first page has lost its own and is dirty in every part, while the
    // other twelve are untouched.
    for (auto& page : pages) {
        wizard->SetActivePage(page.GetPtr());
        page->EnsureDrawObjects();
    }
    EXPECT_EQ(pages[0]->GetDirtyParts(), unsigned(PagePartsAll));
    for (int i = 1; i < 13; ++i)
        EXPECT_EQ(pages[i]->GetDirtyParts(), 0u) << i;
    EXPECT_EQ(wizard->GetActivePageIndex(), 12);
    // Taking the active page out of the list directly leaves no active page; it is the delete
    // command that chooses a neighbour. The second call fails because 12 is now one past the last
    // index.
    EXPECT_TRUE(wizard->RemovePage(12));
    EXPECT_EQ(wizard->GetActivePage(), nullptr);
    EXPECT_FALSE(wizard->RemovePage(12));
    // The test's own list still holds the removed page, so it can be put back. A negative position
    // is taken as the front.
    wizard->InsertPage(pages[12].GetPtr(), -5);
    EXPECT_EQ(wizard->GetPageIndex(pages[12].GetPtr()), 0);
}

TEST_F(DesignWizardPageTest, ATwelveMonthCalendarCyclesThroughItsThreeLayouts)
{
    Open(DesignKindCalendar);
    XmlDesignPagePreserve preserve;
    wizard->FlowTemplate(u"Classic Calendar", preserve);
    // The number of pages comes from the twelve months, not from the template's three layouts,
    // which repeat: page 5 has 5 % 3 = 2 and so gets the third one.
    ASSERT_EQ(wizard->GetPageCount(), 12);
    const char16_t* layouts[] = {u"Calendar Grid", u"Calendar Column", u"Calendar Two Columns"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(wizard->GetPageAt(i)->GetLayout(), CString(layouts[i % 3])) << i;
    EXPECT_EQ(wizard->GetActivePageIndex(), 0);
    EXPECT_EQ(wizard->GetPageAt(5)->GetTitleText(), CString(u"My Year"));
}

TEST_F(DesignWizardPageTest, AShorterTemplateRemovesPagesFromTheEndAndKeepsTheActiveOneInside)
{
    Open();
    for (int i = 0; i < 6; ++i) {
        Kernel::CPtr<XmlDesignWizardPage> page = Page(u"Album One Photo");
        wizard->AppendPage(page.GetPtr());
    }
    // Holding the first page keeps its address from being used for a new one, so the pointer check
    // below proves that the page itself was kept.
    Kernel::CPtr<XmlDesignWizardPage> kept(wizard->GetPageAt(0));
    wizard->SetActivePage(wizard->GetPageAt(5));
    XmlDesignPagePreserve preserve;
    wizard->FlowTemplate(u"Family Album", preserve);
    ASSERT_EQ(wizard->GetPageCount(), 4);
    // Index 5 is gone once four pages are left, so the last page, 3, becomes active.
    EXPECT_EQ(wizard->GetActivePageIndex(), 3);
    EXPECT_EQ(wizard->GetPageAt(0), kept.GetPtr()) << "existing pages are filled again";
    EXPECT_EQ(wizard->GetPageAt(3)->GetLayout(), CString(u"Album Four Photos"));
    EXPECT_EQ(wizard->GetPageAt(1)->GetBackground(), CString(u"Linen"));
}

TEST_F(DesignWizardPageTest, TheDesignsPhotosAreThoseItsPlaceholdersHoldEachOnce)
{
    Open();
    Kernel::CPtr<XmlDesignWizardPage> three = Page(u"Album Three Photos");
    // The layout has three placeholders, so the fourth photo finds no place and must be absent
    // from the result.
    for (int i = 0; i < 4; ++i)
        three->SetPhotoItemID(i, Photo(i));
    Kernel::CPtr<XmlDesignWizardPage> again = Page(u"Album Two Photos");
    // Photo 1 is used a second time and the other placeholder is cleared, so this page adds
    // nothing to the list. The photos are expected in the order they are first met.
    again->SetPhotoItemID(0, Photo(1));
    again->SetPhotoItemID(1, GUID_NULL);
    wizard->AppendPage(three.GetPtr());
    wizard->AppendPage(again.GetPtr());
    std::vector<AlbumItem*> photos;
    EXPECT_TRUE(wizard->CollectDesignPhotos(photos));
    EXPECT_EQ(photos, (std::vector<AlbumItem*>{m_photos[0].GetPtr(), m_photos[1].GetPtr(), m_photos[2].GetPtr()}));
}

TEST_F(DesignWizardPageTest, ASavedDesignLoadsAsTheSamePagesAndTextWithoutPagesLoadsNone)
{
    Open();
    for (const char16_t* layout : {u"Album Two Photos", u"Album Four Photos"}) {
        Kernel::CPtr<XmlDesignWizardPage> page = Page(layout);
        wizard->AppendPage(page.GetPtr());
    }
    wizard->GetPageAt(0)->SetPhotoItemID(1, Photo(2));
    wizard->GetPageAt(0)->NudgePhoto(1, XmlDesignPage::NudgeZoomIn, 10, 1.25);
    wizard->GetPageAt(1)->SetBackground(u"Night");
    wizard->SaveDesignXml();
    const CString saved = wizard->GetDesignXml();
    ASSERT_FALSE(saved.IsEmpty());
    // Keeps the old pages alive after they leave the list, so that the loaded ones can be compared
    // with them.
    std::vector<Kernel::CPtr<XmlDesignWizardPage>> before;
    for (int i = 0; i < wizard->GetPageCount(); ++i)
        before.emplace_back(wizard->GetPageAt(i));
    // Loading fills only an empty list, so all pages have to go first.
    while (wizard->GetPageCount() > 0)
        wizard->RemovePage(0);
    wizard->SetDesignXml(saved);
    ASSERT_TRUE(wizard->LoadDesignPages());
    ASSERT_EQ(wizard->GetPageCount(), 2);
    EXPECT_FALSE(wizard->LoadDesignPages()) << "only into an empty list";
    for (int i = 0; i < 2; ++i) {
        const XmlDesignWizardPage& a = *before[i];
        XmlDesignWizardPage& b = *wizard->GetPageAt(i);
        EXPECT_EQ(b.GetLayout(), a.GetLayout());
        EXPECT_EQ(b.GetBackground(), a.GetBackground());
        EXPECT_EQ(b.GetTitleText(), a.GetTitleText());
        // The same pointer on both sides: the saved name leads back to the library's one layout
        // object.
        EXPECT_EQ(b.GetLayoutObject(), a.GetLayoutObject());
        ASSERT_EQ(b.GetNumPhotoItemIDs(), a.GetNumPhotoItemIDs());
        for (int p = 0; p < a.GetNumPhotoItemIDs(); ++p) {
            GUID x = GUID_NULL, y = GUID_NULL;
            a.GetPhotoItemID(p, &x);
            b.GetPhotoItemID(p, &y);
            EXPECT_EQ(x, y);
            PhotoNudgeTransform m, n;
            a.GetPhotoNudge(p, &m);
            b.GetPhotoNudge(p, &n);
            EXPECT_TRUE(m == n) << p;
        }
    }
    // In turn a collection without objects, one holding something other than a page, a page
    // outside a collection, XML that is cut off, and text that is not XML. None may leave a page
    // behind.
    for (const char16_t* stored :
         {u"<XmlObjectCollection/>", u"<XmlObjectCollection><XmlColour Name=\"Red\" Colour=\"#FF0000\"/></XmlObjectCollection>",
          u"<XmlDesignPage Layout=\"Album One Photo\"/>", u"<XmlObjectCollection><XmlDesignPage", u"not xml at all", u""}) {
        // Without this a page left over could be the reason for the refusal, and the stored text
        // would go untested.
        while (wizard->GetPageCount() > 0)
            wizard->RemovePage(0);
        wizard->SetDesignXml(stored);
        EXPECT_FALSE(wizard->LoadDesignPages()) << CString(stored).ToUtf8();
        EXPECT_EQ(wizard->GetPageCount(), 0);
    }
}

namespace {

// The relative luminance of a colour, as contrast between text and ground is judged.
double Luminance(int red, int green, int blue)
{
    // Undoes the sRGB curve: dark channels lie on a straight line, the others on a power of 2.4.
    // The three weights add up to 1, so black gives 0 and white 1.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double Contrast(COLORREF text, DWORD ground)
{
    // The two colours are packed differently: COLORREF has red in the lowest byte, the pixel has
    // it in bits 16 to 23. Reading both the same way would swap red and blue. The 0.05 keeps black
    // from dividing by zero; white on black gives 1.05 / 0.05 = 21, in either order.
    const double a = Luminance(GetRValue(text), GetGValue(text), GetBValue(text));
    const double b = Luminance(static_cast<int>((ground >> 16) & 0xFF), static_cast<int>((ground >> 8) & 0xFF),
                               static_cast<int>(ground & 0xFF));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A design rectangle the whole page, at 48 dots per inch.
constexpr int kCheckDpi = 48;

XmlDesignRendererInfo WholePage(CSize page)
{
    // A page 8 inches wide is 576000 units and becomes 576000 x 48 / 72000 = 384 pixels.
    const CRect device(0, 0, static_cast<int>(std::lround(page.cx * kCheckDpi / 72000.0)),
                       static_cast<int>(std::lround(page.cy * kCheckDpi / 72000.0)));
    XmlDesignRendererInfo info(page, device, CRect(0, 0, page.cx, page.cy), 2, 0, 3, 72000, 0, nullptr);
    // ClearShare turns page positions into pixels by scale alone, so pixel 0, 0 has to be the
    // corner of the page. A result cropped to its content would shift every sample.
    info.SetCropToContent(0);
    return info;
}

// One text of a shipped page: what it says, where its glyphs lie, the box they must keep to, and
// its colour.
struct PageText {
    CString what;
    O2DDblRect glyphs, box;
    COLORREF colour = 0;
};

// Each edge is judged by itself. A pixel at 300 dots per inch is 72000 / 300 = 240 units, so an
// edge may lie up to 120 units outside.
bool Inside(const O2DDblRect& inner, const O2DDblRect& outer)
{
    // Half a pixel at 300 dots per inch for rounding.
    constexpr double slack = 120;
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack && inner.right <= outer.right + slack &&
           inner.bottom <= outer.bottom + slack;
}

// The share of the ground's pixels behind the glyphs' box against which the colour stands out
// (a contrast of 3 to 1, what large type needs).
double ClearShare(const LtUserMemBitmap* ground, const O2DDblRect& glyphs, COLORREF colour)
{
    const double scale = kCheckDpi / 72000.0;
    // Rounds outwards so that pixels only partly covered count too: an edge at 30000 units falls
    // on pixel 20.
    const CRect box(static_cast<int>(std::floor(glyphs.left * scale)), static_cast<int>(std::floor(glyphs.top * scale)),
                    static_cast<int>(std::ceil(glyphs.right * scale)), static_cast<int>(std::ceil(glyphs.bottom * scale)));
    int clear = 0, all = 0;
    // Limited to the bitmap, so glyphs that run off the page are sampled only where there is
    // ground.
    for (int y = std::max(0, box.top); y < std::min(ground->GetHeight(), box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(ground->GetWidth(), box.right); ++x) {
            ++all;
            clear += Contrast(colour, ReadPixel32(ground, CPoint(x, y))) >= 3.0 ? 1 : 0;
        }
    // With no pixel to judge the answer is 1, which avoids a division by zero. A text lying off
    // the page is caught by the Inside check instead.
    return all == 0 ? 1.0 : double(clear) / all;
}

} // namespace

// Every page of every shipped template of the four kinds is drawn: each title keeps to its
// layout's box and each calendar text to its calendar, all within the page, and every text
// stands out from what is drawn behind it.
TEST_F(DesignWizardPageTest, EveryShippedTemplatesTextsKeepToTheirBoxesAndStandOutFromTheirGround)
{
    int pages = 0;
    std::set<std::u16string> templates;
    for (const int kind : DesignKinds) {
        // The old wizard goes before Open replaces the photos it was given.
        wizard.reset();
        Open(kind);
        const std::vector<XmlObject*> shipped = wizard->GetTemplatesDir()->GetObjects(RUNTIME_CLASS(XmlDesignTemplate));
        for (XmlObject* object : shipped) {
            const auto* design = static_cast<XmlDesignTemplate*>(object);
            templates.insert(std::u16string(design->GetName()));
            const auto* multi = dynamic_cast<XmlDesignMultiLayout*>(
                wizard->GetMultiLayoutsDir()->GetObjectFromName(design->GetLayout()));
            ASSERT_TRUE(multi) << design->GetName().ToUtf8();
            // Goes through the layouts of the template, so a calendar is drawn once for each
            // layout and not for each month.
            for (int index = 0; index < multi->GetNumObjects(); ++index) {
                Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
                ASSERT_TRUE(page->ApplyTemplate(design->GetName(), index));
                // In the design, a calendar page shows its own month.
                wizard->AppendPage(page.GetPtr());
                const auto* layout = dynamic_cast<XmlDesignLayout*>(wizard->GetLayoutsDir()->GetObjectFromName(page->GetLayout()));
                ASSERT_TRUE(layout);
                const std::string where = design->GetName().ToUtf8() + " page " + std::to_string(index + 1) + " (" +
                                          page->GetLayout().ToUtf8() + ")";
                SCOPED_TRACE(where);
                ++pages;
                const CSize size = layout->GetUnitsSize(72000);
                const O2DDblRect whole(0, 0, size.cx, size.cy);
                XmlDesignWizardPage::DrawObjects objects;
                page->GetDrawObjects(objects);
                std::vector<XmlDesignDrawObject*> all, ground;
                std::vector<PageText> texts;
                XmlDesignCalendarDrawObject* calendar = nullptr;
                // Reports an unknown name and goes on with black. A fatal assertion can't be used
                // here, since it returns without a value and this function has to return a colour.
                const auto colourOf = [&](const CString& name) {
                    const auto* colour = dynamic_cast<XmlColour*>(wizard->GetColoursDir()->GetObjectFromName(name));
                    EXPECT_TRUE(colour) << name.ToUtf8();
                    return colour ? colour->GetColour() : RGB(0, 0, 0);
                };
                for (const auto& drawn : objects) {
                    all.push_back(drawn.GetPtr());
                    if (auto* title = dynamic_cast<XmlDesignTitleDrawObject*>(drawn.GetPtr())) {
                        const XmlDesignTitle* item = layout->GetTitle();
                        const double unit = 72000.0 / layout->GetDpi();
                        // The box comes from the layout's item, not from the drawn title, which
                        // would only be compared with itself. At 150 dots per inch an item at 100,
                        // 60 sized 1000 by 110 gives 48000, 28800 to 528000, 81600.
                        const O2DDblRect box(item->GetTranslate().GetDx() * unit, item->GetTranslate().GetDy() * unit,
                                             (item->GetTranslate().GetDx() + item->GetDim().cx) * unit,
                                             (item->GetTranslate().GetDy() + item->GetDim().cy) * unit);
                        O2DDblQuad shape;
                        title->GetGeometry(nullptr, &shape, nullptr, nullptr, nullptr);
                        texts.push_back({u"the title", shape.GetBBox(), box, colourOf(title->XmlDesignText::GetColour())});
                        // The title stays out of the ground, or its contrast would be measured
                        // against its own glyphs.
                        continue;
                    }
                    if ((calendar = dynamic_cast<XmlDesignCalendarDrawObject*>(drawn.GetPtr())) != nullptr)
                        continue;
                    ground.push_back(drawn.GetPtr());
                }
                const XmlDesignRendererInfo info = WholePage(size);
                // The full rendering only has to succeed. The second one, without the texts,
                // supplies the pixels behind them.
                XmlDesignRenderer full, behind;
                ASSERT_TRUE(full.Render(info, all)) << "the page does not draw";
                ASSERT_TRUE(behind.Render(info, ground));
                Kernel::CPtr<LtUserMemBitmap> back = behind.GetResult();
                if (calendar) {
                    // The calendar's body is what its texts stand on.
                    ASSERT_TRUE(calendar->CompositeInto(back.GetPtr(), info));
                    O2DDblQuad frame;
                    // The labels have no boxes of their own in this check; the frame of the whole
                    // calendar serves for all of them.
                    calendar->GetGeometry(&frame, nullptr, nullptr, nullptr, nullptr);
                    const struct {
                        XmlDesignCalendarDrawObject::Group group;
                        const char16_t* name;
                    } groups[] = {{XmlDesignCalendarDrawObject::Title, u"the month"},
                                  {XmlDesignCalendarDrawObject::DayNames, u"a weekday"},
                                  {XmlDesignCalendarDrawObject::Numbers, u"a day number"},
                                  {XmlDesignCalendarDrawObject::Holidays, u"a holiday"},
                                  {XmlDesignCalendarDrawObject::Comments, u"an event"}};
                    // A group's list can have empty entries, which are passed over.
                    for (const auto& group : groups)
                        for (const auto& label : calendar->GetLabels(group.group))
                            if (label) {
                                O2DDblQuad shape;
                                label->GetGeometry(nullptr, &shape, nullptr, nullptr, nullptr);
                                texts.push_back({CString(group.name) + u" \"" + label->XmlDesignText::GetText() + u"\"", shape.GetBBox(),
                                                 frame.GetBBox(), colourOf(label->GetColour())});
                            }
                }
                for (const PageText& text : texts) {
                    // The page is checked as well as the box, since a box could itself reach past
                    // the page's edge.
                    EXPECT_TRUE(Inside(text.glyphs, text.box) && Inside(text.glyphs, whole))
                        << text.what.ToUtf8() << " runs out of its box: glyphs (" << text.glyphs.left << ", "
                        << text.glyphs.top << ", " << text.glyphs.right << ", " << text.glyphs.bottom << "), box ("
                        << text.box.left << ", " << text.box.top << ", " << text.box.right << ", " << text.box.bottom
                        << "), page " << size.cx << " x " << size.cy;
                    // Up to a tenth of the pixels may fall short, so a few dark or light spots in
                    // a picture do not fail a text that can be read.
                    const double share = ClearShare(back.GetPtr(), text.glyphs, text.colour);
                    EXPECT_GE(share, 0.9) << text.what.ToUtf8() << " stands out from " << share * 100
                                          << " % of its ground";
                }
            }
        }
    }
    // The set counts names, so a template met again under another kind would not add to it. More
    // than 16 pages means that at least one template has several layouts.
    EXPECT_EQ(templates.size(), 16u);
    EXPECT_GT(pages, 16);
}
