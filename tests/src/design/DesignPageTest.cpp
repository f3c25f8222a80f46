// A page's photos, nudges, layout and template looked up in an open design whose directories
// are folders of XML the test writes.
#include "outside/burn/BurnUI.h"
#include "src/design/model/XmlDesignPage.h"
#include "src/design/model/XmlDesignPageContext.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/items/AlbumItem.h"

#include "tests/src/design/DesignFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An open design over a small library: a "Cover" layout with a 12-point title, one with a
// 30-point title and one whose photo placeholder is 3 by 2 inches, a template whose multi-layout
// has two layouts, an effect theme, and two album photos of 400 x 300 pixels.
class OpenDesign : public XmlDesignPageContext {
public:
    // Writes the XML files before reading them, as the directories are filled once here and later
    // changes to the folder would not be seen.
    OpenDesign()
    {
        // Framed is 300 x 200 at 100 dots per inch, so 3 x 2 inches, or 216000 x 144000 design
        // units at 72000 to the inch. Its first image item is not a photo placeholder, so photo 0
        // belongs to the second.
        m_folder.Write("Layouts/pages.xml",
                       "<XmlObjectCollection><XmlDesignLayout Name=\"Cover\"><XmlDesignTitle PointSize=\"12\"/>"
                       "<XmlDesignImageItem PhotoPlaceholder=\"1\"/></XmlDesignLayout>"
                       "<XmlDesignLayout Name=\"Inside\"><XmlDesignTitle PointSize=\"30\"/></XmlDesignLayout>"
                       "<XmlDesignLayout Name=\"Untitled\"/>"
                       "<XmlDesignLayout Name=\"Framed\" Dpi=\"100\"><XmlDesignImageItem Dim=\"300,200\"/>"
                       "<XmlDesignImageItem Dim=\"300,200\" PhotoPlaceholder=\"1\"/></XmlDesignLayout>"
                       "</XmlObjectCollection>");
        // The order of the entries is what a layout index selects: 0 is Cover and 1 is Inside. The
        // entries give just names; the layouts themselves are in the Layouts folder.
        m_folder.Write("Multi Layouts/Summer/pages.xml",
                       "<XmlDesignMultiLayout Name=\"SummerPages\"><XmlDesignLayout Name=\"Cover\"/>"
                       "<XmlDesignLayout Name=\"Inside\"/></XmlDesignMultiLayout>");
        // Sand, Sea and Full name nothing in this small library. Applying the template copies them
        // to the page as names, without needing the objects.
        m_folder.Write("Templates/Summer/summer.xml",
                       "<XmlDesignTemplate Name=\"Summer\" Layout=\"SummerPages\" Background=\"Sand\" TitleFont=\"Sans\""
                       " TitleText=\"Holiday\" TitleColour=\"Sea\" TitleOpacity=\"Full\" TitleEffectTheme=\"Sunny\""
                       " TitleBold=\"1\" TitleItalic=\"0\" TitleUnderline=\"1\"/>");
        // The background between the two effects is there to be skipped: the theme's effect names
        // must come out as Glow and Shadow.
        m_folder.Write("Effect Themes/Sunny/sunny.xml",
                       "<XmlObjectCollection><XmlObjectCollection Name=\"Sunny\"><XmlEffect Name=\"Glow\"/>"
                       "<XmlDesignBackground Name=\"NoEffect\"/><XmlEffect Name=\"Shadow\"/></XmlObjectCollection>"
                       "</XmlObjectCollection>");
        // The relative folder names below are resolved against this location, which is the test's
        // own folder.
        XmlResource resource;
        resource.SetResourceLoc(CString::FromUtf8(m_folder.Path().string()), u"Design");
        XmlDesignObjectLoader loader;
        m_layouts = BurnUI::ReadXmlObjectDir(u"Layouts", u"", resource, loader);
        m_multiLayouts = BurnUI::ReadXmlObjectDir(u"Multi Layouts", u"", resource, loader);
        m_templates = BurnUI::ReadXmlObjectDir(u"Templates", u"", resource, loader);
        m_effectThemes = BurnUI::ReadXmlObjectDir(u"Effect Themes", u"", resource, loader);
        for (auto& photo : m_photos) {
            photo = new AlbumItem;
            // The pixel size is set by hand, so the nudges can work out the photo's shape without
            // an image file.
            photo->CreateStatus()->SetPixelSize(CSize(400, 300));
            photo->SetDisplayTransform(O2DLtGeneral());
        }
    }

    XmlObjectDir* GetLayoutsDir() const override { return m_layouts.get(); }
    XmlObjectDir* GetTemplatesDir() const override { return m_templates.get(); }
    XmlObjectDir* GetMultiLayoutsDir() const override { return m_multiLayouts.get(); }
    XmlObjectDir* GetEffectThemesDir() const override { return m_effectThemes.get(); }
    // Null for an id that is neither of the two photos, which is how the tests make a photo
    // unknown.
    AlbumItem* FindAlbumItem(const GUID& id) const override
    {
        for (const auto& photo : m_photos) {
            if (photo->GetID() == id)
                return photo;
        }
        return nullptr;
    }
    // The same transform whatever the layout, so a test that needs a scale sets m_view before it
    // nudges.
    O2DLtGeneral GetViewTransform(const XmlDesignLayout&) const override { return m_view; }

    GUID Photo(int index) const { return m_photos[index]->GetID(); }
    AlbumItem& PhotoItem(int index) const { return *m_photos[index]; }
    O2DLtGeneral m_view;

private:
    TestSupport::TestFolder m_folder;
    std::unique_ptr<XmlObjectDir> m_layouts, m_multiLayouts, m_templates, m_effectThemes;
    Kernel::CPtr<AlbumItem> m_photos[2];
};

// The layout's title size is looked up in the design that is open at this moment, so a test that
// depends on it must create its OpenDesign first. An unknown layout name is accepted and kept.
Kernel::CPtr<XmlDesignPage> NewPage(const char16_t* layout)
{
    Kernel::CPtr<XmlDesignPage> page(new XmlDesignPage);
    page->SetLayout(layout);
    return page;
}

TEST(DesignPageTest, PhotosGrowToTheirPlaceholderAndStartUnmoved)
{
    OpenDesign design;
    const auto page = NewPage(u"Cover");
    // A negative placeholder is refused, whereas one past the end makes the list longer.
    EXPECT_FALSE(page->SetPhotoItemID(-1, design.Photo(0)));
    // Setting placeholder 3 on an empty page makes four entries, 0 to 3, and the first three hold
    // GUID_NULL.
    ASSERT_TRUE(page->SetPhotoItemID(3, design.Photo(0)));
    ASSERT_EQ(page->GetNumPhotoItemIDs(), 4);
    for (int i = 0; i < 3; ++i) {
        // Starts as a real id so that finding GUID_NULL afterwards shows the call wrote it.
        GUID id = CreateGuid();
        ASSERT_TRUE(page->GetPhotoItemID(i, &id));
        EXPECT_EQ(id, GUID_NULL) << i;
    }
    // Nudges are kept one to a photo entry, so both lists must grow together.
    EXPECT_EQ(page->GetNumPhotoNudges(), 4);

    // A moved photo is reset when another photo takes its placeholder.
    ASSERT_TRUE(page->NudgePhoto(3, XmlDesignPage::NudgeZoomIn, 10, 0.5));
    ASSERT_TRUE(page->SetPhotoItemID(3, design.Photo(1)));
    PhotoNudgeTransform nudge;
    ASSERT_TRUE(page->GetPhotoNudge(3, &nudge));
    EXPECT_TRUE(nudge == PhotoNudgeTransform());
}

// Nudges of three pages, a step at a time: one whose placeholder has no size, so the photo goes
// wherever the steps take it, and two whose placeholder is 216000 x 144000 design units. There the
// photo of 400 x 300 pixels fills it shown 216000 x 162000, so it moves 9000 units up or down and
// not sideways until zoomed; turned upright it is shown 216000 x 288000. A canvas pixel is 100
// design units; the step grows with the zoom.
TEST(DesignPageTest, NudgeStepsMoveAndZoomThePhotoUntilItsEdgeMeetsThePlaceholders)
{
    OpenDesign design;
    // Makes 100 design units one canvas pixel, so a step of 10 pixels at normal size moves a photo
    // 1000 units.
    design.m_view = O2DLtScale(0.01, 0.01);
    // Upright, the photo is 300 x 400. Filling a width of 216000 makes it 288000 high, which
    // leaves (288000 - 144000) / 2 = 72000 units to move up or down and none sideways.
    design.PhotoItem(1).Rotate(90);
    // The second and third pages share a layout but are separate pages, since each keeps its own
    // photo and nudge.
    const Kernel::CPtr<XmlDesignPage> pages[] = {NewPage(u"Cover"), NewPage(u"Framed"), NewPage(u"Framed")};
    ASSERT_TRUE(pages[0]->SetPhotoItemID(0, design.Photo(0)));
    ASSERT_TRUE(pages[1]->SetPhotoItemID(0, design.Photo(0)));
    ASSERT_TRUE(pages[2]->SetPhotoItemID(0, design.Photo(1)));
    const struct {
        int page;
        XmlDesignPage::NudgeKind kind;
        int step;
        double amount;
        // The whole nudge expected after the step, not the change it makes. On page 0 at twice the
        // size, 10 pixels left is 10 x 100 x 2 = 2000 units, which takes dx from 1000 to -1000.
        double dx, dy, rx, ry;
    } steps[] = {
        {0, XmlDesignPage::NudgeMoveRight, 10, 0.0, 1000, 0, 1, 1},
        {0, XmlDesignPage::NudgeMoveDown, 5, 0.0, 1000, 500, 1, 1},
        {0, XmlDesignPage::NudgeZoomIn, 0, 1.0, 1000, 500, 2, 2},
        {0, XmlDesignPage::NudgeMoveLeft, 10, 0.0, -1000, 500, 2, 2},
        {0, XmlDesignPage::NudgeMoveUp, 1, 0.0, -1000, 300, 2, 2},
        {0, XmlDesignPage::NudgeZoomOut, 0, 5.0, -1000, 300, 0.001, 0.001},
        {0, static_cast<XmlDesignPage::NudgeKind>(9), 10, 3.0, -1000, 300, 0.001, 0.001},
        {0, XmlDesignPage::NudgeReset, 0, 0.0, 0, 0, 1, 1},
        {1, XmlDesignPage::NudgeMoveRight, 10, 0.0, 0, 0, 1, 1},
        {1, XmlDesignPage::NudgeMoveDown, 50, 0.0, 0, 5000, 1, 1},
        {1, XmlDesignPage::NudgeMoveDown, 50, 0.0, 0, 9000, 1, 1},
        {1, XmlDesignPage::NudgeMoveUp, 500, 0.0, 0, -9000, 1, 1},
        // Twice the size: 108000 units each way sideways, 90000 up and down.
        {1, XmlDesignPage::NudgeZoomIn, 0, 1.0, 0, -9000, 2, 2},
        {1, XmlDesignPage::NudgeMoveLeft, 1000, 0.0, -108000, -9000, 2, 2},
        {1, XmlDesignPage::NudgeMoveDown, 1000, 0.0, -108000, 90000, 2, 2},
        // Half the size, smaller than the placeholder: its edges stop at the placeholder's from inside.
        {1, XmlDesignPage::NudgeZoomOut, 0, 1.5, -54000, 31500, 0.5, 0.5},
        {1, XmlDesignPage::NudgeReset, 0, 0.0, 0, 0, 1, 1},
        {2, XmlDesignPage::NudgeMoveDown, 1000, 0.0, 0, 72000, 1, 1},
        {2, XmlDesignPage::NudgeMoveRight, 1000, 0.0, 0, 72000, 1, 1},
    };
    // Steps build on the ones before them on the same page, so their order matters and a refused
    // step ends the test. On page 1 a second 50 pixels down would reach 10000 but stops at (162000
    // - 144000) / 2 = 9000. At half size the photo is 108000 x 81000, so it stops at 54000
    // sideways and 31500 up or down. Zooming out by 5 from 2 stops at 0.001, and the unknown kind
    // 9 succeeds without changing anything.
    for (const auto& s : steps) {
        XmlDesignPage& page = *pages[s.page];
        ASSERT_TRUE(page.NudgePhoto(0, s.kind, s.step, s.amount)) << s.kind;
        PhotoNudgeTransform nudge;
        ASSERT_TRUE(page.GetPhotoNudge(0, &nudge));
        EXPECT_DOUBLE_EQ(nudge.GetTranslate().GetDx(), s.dx) << "page " << s.page << ", " << s.kind << " by " << s.step;
        EXPECT_DOUBLE_EQ(nudge.GetTranslate().GetDy(), s.dy) << "page " << s.page << ", " << s.kind << " by " << s.step;
        EXPECT_DOUBLE_EQ(nudge.GetScale().GetRx(), s.rx) << "page " << s.page << ", " << s.kind;
        EXPECT_DOUBLE_EQ(nudge.GetScale().GetRy(), s.ry) << "page " << s.page << ", " << s.kind;
    }
}

TEST(DesignPageTest, NudgesFailWithoutWhatTheyNeed)
{
    // Made before the OpenDesign below, so no design is open for this page to look anything up in.
    const auto closed = NewPage(u"Cover");
    // Either call may be the one to refuse: if the photo is not accepted, the nudge is not tried.
    EXPECT_FALSE(closed->SetPhotoItemID(0, CreateGuid()) && closed->NudgePhoto(0, XmlDesignPage::NudgeZoomIn, 1, 1.0));

    OpenDesign design;
    // Each case lacks one thing and has the others. Placeholder 1 has no entry because the loop
    // sets a photo for placeholder 0 alone.
    const struct {
        const char* name;
        const char16_t* layout;
        bool knownPhoto;
        int placeholder;
    } cases[] = {
        {"unknown layout", u"Nowhere", true, 0},
        {"unknown photo", u"Cover", false, 0},
        {"placeholder without a photo entry", u"Cover", true, 1},
    };
    for (const auto& c : cases) {
        const auto page = NewPage(c.layout);
        page->SetPhotoItemID(0, c.knownPhoto ? design.Photo(0) : CreateGuid());
        // Called on the spot so that the nudge before the attempt can be kept as a constant.
        const PhotoNudgeTransform before = [&] {
            PhotoNudgeTransform nudge;
            page->GetPhotoNudge(0, &nudge);
            return nudge;
        }();
        EXPECT_FALSE(page->NudgePhoto(c.placeholder, XmlDesignPage::NudgeZoomIn, 1, 1.0)) << c.name;
        PhotoNudgeTransform after;
        page->GetPhotoNudge(0, &after);
        // A refused nudge must leave the page as it was, including the photo at placeholder 0 when
        // placeholder 1 was asked for.
        EXPECT_TRUE(after == before) << c.name;
    }
}

TEST(DesignPageTest, LayoutsGiveTheTitleItsPointSize)
{
    OpenDesign design;
    const struct {
        const char16_t* layout;
        // In thousandths of a point: the title's 12 becomes 12000. A layout without a title, or
        // one that is not found, leaves the 777 set beforehand.
        int pointSize;
    } cases[] = {{u"Cover", 12000}, {u"Inside", 30000}, {u"Untitled", 777}, {u"Nowhere", 777}};
    for (const auto& c : cases) {
        Kernel::CPtr<XmlDesignPage> page(new XmlDesignPage);
        // Has to come before SetLayout. The other way round, 777 would replace the layout's size
        // and every case would read 777.
        page->SetTitlePointSize(777);
        page->SetLayout(c.layout);
        EXPECT_EQ(page->GetLayout(), CString(c.layout));
        EXPECT_EQ(page->GetTitlePointSize(), c.pointSize) << CString(c.layout).ToUtf8();
    }
}

TEST(DesignPageTest, ApplyingATemplateFillsThePageFromIt)
{
    OpenDesign design;
    // The template's multi-layout has two layouts, so 2 and -1 are both out of range. The page
    // then keeps its own layout, yet everything else of the template is still applied.
    const struct {
        int layoutIndex;
        const char* layout;
        int pointSize;
    } cases[] = {{0, "Cover", 12000}, {1, "Inside", 30000}, {2, "Untitled", 0}, {-1, "Untitled", 0}};
    for (const auto& c : cases) {
        const auto page = NewPage(u"Untitled");
        // Gives the page something to lose: applying a template empties both the photo list and
        // the nudges, as checked at the end of the loop.
        page->SetPhotoItemID(0, design.Photo(0));
        const XmlDesignTemplate* applied = page->ApplyTemplate(u"Summer", c.layoutIndex);
        ASSERT_NE(applied, nullptr);
        EXPECT_EQ(applied->GetName().ToUtf8(), "Summer");
        EXPECT_EQ(page->GetOriginalTemplate().ToUtf8(), "Summer");
        EXPECT_EQ(page->GetLayout().ToUtf8(), c.layout) << c.layoutIndex;
        EXPECT_EQ(page->GetTitlePointSize(), c.pointSize) << c.layoutIndex;
        EXPECT_EQ(page->GetBackground().ToUtf8(), "Sand");
        EXPECT_EQ(page->GetTitleColour().ToUtf8(), "Sea");
        EXPECT_EQ(page->GetTitleOpacity().ToUtf8(), "Full");
        EXPECT_EQ(page->GetTitleFont().ToUtf8(), "Sans");
        EXPECT_EQ(page->GetTitleText().ToUtf8(), "Holiday");
        EXPECT_EQ(page->GetTitleBold(), 1);
        EXPECT_EQ(page->GetTitleUnderline(), 1);
        CStringArray effects;
        page->GetTitleEffects(&effects);
        ASSERT_EQ(effects.GetSize(), 2);
        EXPECT_EQ(effects[0].ToUtf8(), "Glow");
        EXPECT_EQ(effects[1].ToUtf8(), "Shadow");
        EXPECT_EQ(page->GetNumPhotoItemIDs(), 0);
        EXPECT_EQ(page->GetNumPhotoNudges(), 0);
    }

    const auto page = NewPage(u"Cover");
    page->SetPhotoItemID(0, design.Photo(0));
    // An unknown template returns null and changes nothing: the photo stays and no original
    // template is recorded.
    EXPECT_EQ(page->ApplyTemplate(u"Winter", 0), nullptr);
    EXPECT_EQ(page->GetNumPhotoItemIDs(), 1);
    EXPECT_TRUE(page->GetOriginalTemplate().IsEmpty());
}

TEST(DesignPageTest, PreservedValuesComeBackByTheirFlags)
{
    OpenDesign design;
    const auto page = NewPage(u"Cover");
    page->SetTitleText(u"Mine");
    page->SetBackground(u"Grass");
    page->SetTitlePointSize(50000);

    XmlDesignPagePreserve none;
    // Capture also remembers the page, which is why Restore takes no argument. With no flag set
    // there is nothing to put back, and the changed text stays.
    none.Capture(page);
    page->SetTitleText(u"Changed");
    none.Restore();
    EXPECT_EQ(page->GetTitleText().ToUtf8(), "Changed");

    XmlDesignPagePreserve layoutOnly;
    // Putting the layout back also brings its title size: Cover gives 12000, not the 30000 of
    // Inside or the 50000 set earlier. The background is not flagged and stays the template's.
    layoutOnly.KeepLayout = 1;
    layoutOnly.Capture(page);
    page->ApplyTemplate(u"Summer", 1);
    ASSERT_EQ(page->GetLayout().ToUtf8(), "Inside");
    layoutOnly.Restore();
    EXPECT_EQ(page->GetLayout().ToUtf8(), "Cover");
    EXPECT_EQ(page->GetTitlePointSize(), 12000);
    EXPECT_EQ(page->GetBackground().ToUtf8(), "Sand");

    XmlDesignPagePreserve kept;
    kept.KeepTitleText = kept.KeepBackground = kept.KeepTitlePointSize = 1;
    // The steps above have overwritten these values, so they are set again before being captured.
    page->SetTitleText(u"Mine");
    page->SetBackground(u"Grass");
    page->SetTitlePointSize(50000);
    kept.Capture(page);
    XmlDesignPagePreserve copy;
    // Assigned after the capture, so the copy must carry the captured values and the page as well
    // as the flags. It is the copy that restores.
    copy = kept;
    page->ApplyTemplate(u"Summer", 0);
    copy.Restore();
    EXPECT_EQ(page->GetTitleText().ToUtf8(), "Mine");
    EXPECT_EQ(page->GetBackground().ToUtf8(), "Grass");
    // The flagged size wins over the 12000 that Cover gave when the template was applied.
    EXPECT_EQ(page->GetTitlePointSize(), 50000);
    EXPECT_EQ(page->GetTitleColour().ToUtf8(), "Sea");

    XmlDesignPagePreserve empty;
    empty.KeepTitleText = 1;
    // Nothing was captured, so there is no page to write to. The flag alone must not make Restore
    // reach for one; the test passes by returning.
    empty.Restore();
}

TEST(DesignPageTest, OnlyOneDesignIsOpen)
{
    EXPECT_EQ(XmlDesignPageContext::GetOpen(), nullptr);
    {
        OpenDesign first;
        OpenDesign second;
        // The design opened first stays the open one while it lives; creating another does not
        // take its place.
        EXPECT_EQ(XmlDesignPageContext::GetOpen(), &first);
    }
    EXPECT_EQ(XmlDesignPageContext::GetOpen(), nullptr);
    CStringArray names;
    // Without an open design the theme cannot be found, and the list must come back empty rather
    // than keep what the caller had in it.
    names.Add(u"Stale");
    XmlDesignPage::GetThemeEffectNames(u"Sunny", &names);
    EXPECT_EQ(names.GetSize(), 0);
}

} // namespace
