// The design model's XML forms: which attributes each save type writes, in which order, and what
// reading makes of them.
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignGridCalendar.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignPage.h"
#include "src/design/model/XmlDesignTemplate.h"

#include "tests/src/design/DesignFixtures.h"

#include <gtest/gtest.h>

namespace {

using DesignFixtures::Attribute;
using DesignFixtures::DesignAttributeNames;
using DesignFixtures::LoadXml;
using DesignFixtures::SaveElement;
using Names = std::vector<std::string>;

// Gives a value to each attribute that the save types below may write, so one missing from the
// output was left out by the save type and not for want of a value.
const std::u16string kText = u"<XmlDesignText Name=\"Caption\" Dim=\"200,40\" Text=\"Hello\" Font=\"Serif\" Align=\"Right\""
                             u" PointSize=\"18\" Colour=\"Ink\" Opacity=\"Half\" Bold=\"1\" Italic=\"1\" Underline=\"1\"/>";

TEST(DesignXmlFormsTest, EachSaveTypeWritesItsOwnAttributesOfAnItem)
{
    const auto text = LoadXml<XmlDesignText>(kText);
    const auto image = LoadXml<XmlDesignImageItem>(u"<XmlDesignImageItem Dim=\"10,10\" Image=\"Frame\" PhotoPlaceholder=\"1\"/>");
    // Names are compared as vectors, so order counts as well as presence. Dim is in every row. For
    // text, geometry adds Align and PointSize, content adds the wording and font style instead,
    // and design adds nothing; for an image, only geometry leaves out Image. The raw pointers are
    // good as long as text and image live, which is to the end of the test.
    const struct {
        const XmlObject* object;
        int saveType;
        Names names;
    } cases[] = {
        {text.GetPtr(), XmlObject::SaveGeometry, {"Dim", "Align", "PointSize"}},
        {text.GetPtr(), XmlObject::SaveContent, {"Dim", "Text", "Font", "Bold", "Italic", "Underline", "Colour", "Opacity"}},
        {text.GetPtr(), XmlObject::SaveDesign, {"Dim"}},
        {image.GetPtr(), XmlObject::SaveGeometry, {"Dim", "PhotoPlaceholder"}},
        {image.GetPtr(), XmlObject::SaveContent, {"Dim", "Image", "PhotoPlaceholder"}},
        {image.GetPtr(), XmlObject::SaveDesign, {"Dim", "Image", "PhotoPlaceholder"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesignAttributeNames(SaveElement(*c.object, c.saveType)), c.names)
            << c.object->GetRootName().ToUtf8() << " type " << c.saveType;
    }
    const XmlDomNodePtr content = SaveElement(*text, XmlObject::SaveContent);
    EXPECT_EQ(Attribute(content, u"Bold"), "1");
    EXPECT_EQ(Attribute(content, u"Text"), "Hello");
    EXPECT_EQ(Attribute(SaveElement(*text, XmlObject::SaveGeometry), u"Align"), "Right");
}

TEST(DesignXmlFormsTest, AlignmentWordsIgnoreCase)
{
    // The words map to 0 for left, 2 for right and 6 for centre, and are written back in one fixed
    // spelling whatever case was read. Anything else falls back to left: the spelling "center", an
    // empty word, and even "6", since the number behind a word is not accepted in its place.
    const struct {
        const char16_t* word;
        int align;
        const char* written;
    } cases[] = {
        {u"Centre", 6, "Centre"}, {u"CENTRE", 6, "Centre"}, {u"rIGHT", 2, "Right"}, {u"left", 0, "Left"},
        {u"center", 0, "Left"},   {u"", 0, "Left"},          {u"6", 0, "Left"},
    };
    for (const auto& c : cases) {
        const auto text = LoadXml<XmlDesignText>(u"<XmlDesignText Align=\"" + std::u16string(c.word) + u"\"/>");
        EXPECT_EQ(text->GetAlign(), c.align) << CString(c.word).ToUtf8();
        EXPECT_EQ(Attribute(SaveElement(*text, XmlObject::SaveGeometry), u"Align"), c.written);
    }
    // Formatting falls back in the same way: 5 has no word of its own and comes out as Left.
    EXPECT_EQ(XmlDesignText::FormatAlignWord(5).ToUtf8(), "Left");
}

TEST(DesignXmlFormsTest, TextDefaultsStandWhereAttributesAreMissing)
{
    // An attribute that is present but not a number reads as 0. The default of 12 stands only
    // where PointSize is absent, as in the bare element below.
    const auto text = LoadXml<XmlDesignText>(u"<XmlDesignText PointSize=\"abc\"/>");
    EXPECT_EQ(text->GetPointSize(), 0);
    EXPECT_EQ(text->GetAlign(), 0);
    const auto bare = LoadXml<XmlDesignText>(u"<XmlDesignText/>");
    EXPECT_EQ(bare->GetPointSize(), 12);
    EXPECT_EQ(bare->GetDim(), CSize(0, 0));
}

TEST(DesignXmlFormsTest, TemplateKeepsAllTwelveAttributes)
{
    const auto source = LoadXml<XmlDesignTemplate>(
        u"<XmlDesignTemplate Name=\"Summer\" Backgrounds=\"SummerBacks\" Layouts=\"SummerLayouts\" Background=\"Sand\""
        u" Layout=\"SummerPages\" TitleFont=\"Sans\" TitleText=\"Holiday\" TitleColour=\"Sea\" TitleOpacity=\"Full\""
        u" TitleEffectTheme=\"Sunny\" TitleBold=\"1\" TitleItalic=\"true\" TitleUnderline=\"1\"/>");
    // The order is the writer's, not the source's: TitleEffectTheme comes last here but before
    // TitleBold in the text above. Name is not in the list although it survives the round trip
    // below, so the helper does not report it.
    EXPECT_EQ(DesignAttributeNames(SaveElement(*source, XmlObject::SaveDesign)),
              (Names{"Backgrounds", "Layouts", "Background", "Layout", "TitleFont", "TitleText", "TitleColour",
                     "TitleOpacity", "TitleBold", "TitleItalic", "TitleUnderline", "TitleEffectTheme"}));
    const auto back = DesignFixtures::XmlRoundTrip<XmlDesignTemplate>(*source);
    EXPECT_EQ(back->GetName().ToUtf8(), "Summer");
    EXPECT_EQ(back->GetBackgrounds().ToUtf8(), "SummerBacks");
    EXPECT_EQ(back->GetLayouts().ToUtf8(), "SummerLayouts");
    EXPECT_EQ(back->GetBackground().ToUtf8(), "Sand");
    EXPECT_EQ(back->GetLayout().ToUtf8(), "SummerPages");
    EXPECT_EQ(back->GetTitleFont().ToUtf8(), "Sans");
    EXPECT_EQ(back->GetTitleText().ToUtf8(), "Holiday");
    EXPECT_EQ(back->GetTitleColour().ToUtf8(), "Sea");
    EXPECT_EQ(back->GetTitleOpacity().ToUtf8(), "Full");
    EXPECT_EQ(back->GetTitleEffectTheme().ToUtf8(), "Sunny");
    EXPECT_EQ(back->GetTitleBold(), 1);
    // The source said "true", not "1"; both read as 1.
    EXPECT_EQ(back->GetTitleItalic(), 1);
    EXPECT_EQ(back->GetTitleUnderline(), 1);
}

TEST(DesignXmlFormsTest, CalendarKeepsItsWeekdayAndWeekendColours)
{
    const auto source = LoadXml<XmlDesignGridCalendar>(
        u"<XmlDesignGridCalendar NumbersWDFontColour=\"Black\" NumbersWEFontColour=\"Red\" NumbersWDBGColour=\"White\""
        u" NumbersWEBGColour=\"Pink\" NumbersWDBGOpacity=\"Solid\" NumbersWEBGOpacity=\"Faint\" MonthPointSize=\"30\""
        u" NumbersHAlignment=\"right\" NumbersVAlignment=\"BOTTOM\"/>");
    const auto back = DesignFixtures::XmlRoundTrip<XmlDesignGridCalendar>(*source);
    EXPECT_EQ(back->GetNumbersWDFontColour().ToUtf8(), "Black");
    EXPECT_EQ(back->GetNumbersWEFontColour().ToUtf8(), "Red");
    EXPECT_EQ(back->GetNumbersWDBGColour().ToUtf8(), "White");
    EXPECT_EQ(back->GetNumbersWEBGColour().ToUtf8(), "Pink");
    EXPECT_EQ(back->GetNumbersWDBGOpacity().ToUtf8(), "Solid");
    EXPECT_EQ(back->GetNumbersWEBGOpacity().ToUtf8(), "Faint");
    EXPECT_EQ(back->GetMonthPointSize(), 30);
    // Both words were given in unusual case, "right" and "BOTTOM", and still combine into one
    // value that survives saving and loading.
    EXPECT_EQ(back->GetNumbersAlignment(), XmlTransform::AlignRightBottom);
}

TEST(DesignXmlFormsTest, GridAlignmentNeedsBothWords)
{
    // With either word missing, the default of centre and top stands, so a lone "Left" has no
    // effect. Once both are present, each is read by itself and an unknown word counts as centre:
    // "middle" with "x" gives centre on both axes, not the default top.
    const struct {
        const char16_t* attributes;
        XmlTransform::TranslateAlign align;
        const char* horizontal;
        const char* vertical;
    } cases[] = {
        {u"", XmlTransform::AlignCentreTop, "Centre", "Top"},
        {u"NumbersHAlignment=\"Left\"", XmlTransform::AlignCentreTop, "Centre", "Top"},
        {u"NumbersHAlignment=\"Left\" NumbersVAlignment=\"Top\"", XmlTransform::AlignLeftTop, "Left", "Top"},
        {u"NumbersHAlignment=\"middle\" NumbersVAlignment=\"x\"", XmlTransform::AlignCentreCentre, "Centre", "Centre"},
        {u"NumbersHAlignment=\"RIGHT\" NumbersVAlignment=\"centre\"", XmlTransform::AlignRightCentre, "Right", "Centre"},
    };
    for (const auto& c : cases) {
        const auto grid = LoadXml<XmlDesignGridCalendar>(u"<XmlDesignGridCalendar " + std::u16string(c.attributes) + u"/>");
        EXPECT_EQ(grid->GetNumbersAlignment(), c.align) << CString(c.attributes).ToUtf8();
        const XmlDomNodePtr element = SaveElement(*grid, XmlObject::SaveDesign);
        EXPECT_EQ(Attribute(element, u"NumbersHAlignment"), c.horizontal);
        EXPECT_EQ(Attribute(element, u"NumbersVAlignment"), c.vertical);
    }
    Kernel::CPtr<XmlDesignGridCalendar> outside(new XmlDesignGridCalendar);
    // The cast puts in a number that no alignment word was read for, to reach the writer's
    // fallback, which is Centre on both axes.
    outside->SetNumbersAlignment(static_cast<XmlTransform::TranslateAlign>(12));
    const XmlDomNodePtr element = SaveElement(*outside, XmlObject::SaveDesign);
    EXPECT_EQ(Attribute(element, u"NumbersHAlignment"), "Centre");
    EXPECT_EQ(Attribute(element, u"NumbersVAlignment"), "Centre");
}

TEST(DesignXmlFormsTest, PageWritesItsFourteenAttributesInOrder)
{
    const auto page = LoadXml<XmlDesignPage>(
        u"<XmlDesignPage Name=\"P\" TitleText=\"Title\" Layout=\"L\" TitleEffects=\"Glow,Shadow\" TitlePointSize=\"24000\""
        u" TitleBold=\"1\" PhotoItemIDs=\"{00000001-0002-0003-0405-060708090a0b}\" PhotoNudges=\"2,2|10,-20\"/>");
    const XmlDomNodePtr element = SaveElement(*page, XmlObject::SaveDesign);
    // All fourteen are written, though the source sets only seven; TitleFont, Background and
    // OriginalTemplate are among those written without having been given.
    EXPECT_EQ(DesignAttributeNames(element),
              (Names{"PhotoNudges", "PhotoItemIDs", "TitleEffects", "TitleFont", "TitleText", "TitleColour",
                     "TitleOpacity", "TitleUnderline", "Background", "Layout", "TitlePointSize", "TitleBold",
                     "TitleItalic", "OriginalTemplate"}));
    // One scale and translation pair comes back exactly as read, with no decimals added to whole
    // numbers.
    EXPECT_EQ(Attribute(element, u"PhotoNudges"), "2,2|10,-20");
    EXPECT_EQ(Attribute(element, u"TitleEffects"), "Glow,Shadow");
    EXPECT_EQ(Attribute(element, u"TitlePointSize"), "24000");

    const auto back = DesignFixtures::XmlRoundTrip<XmlDesignPage>(*page);
    CStringArray effects;
    back->GetTitleEffects(&effects);
    // Stops the test before effects[1] is read from an array that is too short.
    ASSERT_EQ(effects.GetSize(), 2);
    EXPECT_EQ(effects[1].ToUtf8(), "Shadow");
    // Starts as the null GUID, so an id that was never filled in could not match the expected
    // text.
    GUID id = GUID_NULL;
    ASSERT_TRUE(back->GetPhotoItemID(0, &id));
    // The source had a small "b" in the last group; formatting gives capitals, so the text differs
    // while the id is the same.
    EXPECT_EQ(GuidToString(id).ToUtf8(), "{00000001-0002-0003-0405-060708090A0B}");
    EXPECT_EQ(back->GetTitleBold(), 1);
    EXPECT_EQ(back->GetTitleText().ToUtf8(), "Title");
}

TEST(DesignXmlFormsTest, PageNudgesComeInPairsOfScaleAndTranslation)
{
    // Fields between bars are taken two at a time, scale first and then translation. Five fields
    // make two pairs: 1.5,1.5 with 100,-50 and 0.5,0.25 with -3,4. The final 9,9 has no partner
    // and is dropped, which is why the count is 2.
    const auto page = LoadXml<XmlDesignPage>(u"<XmlDesignPage PhotoNudges=\"1.5,1.5|100,-50|0.5,0.25|-3,4|9,9\"/>");
    ASSERT_EQ(page->GetNumPhotoNudges(), 2);
    PhotoNudgeTransform nudge;
    ASSERT_TRUE(page->GetPhotoNudge(1, &nudge));
    // Exact comparison works because 0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(nudge.GetScale().GetRx(), 0.5);
    EXPECT_EQ(nudge.GetScale().GetRy(), 0.25);
    EXPECT_EQ(nudge.GetTranslate().GetDx(), -3.0);
    EXPECT_EQ(nudge.GetTranslate().GetDy(), 4.0);
    ASSERT_TRUE(page->GetPhotoNudge(0, &nudge));
    EXPECT_EQ(nudge.GetTranslate().GetDx(), 100.0);
    // The sevens match neither stored pair, so any write by a failed lookup would show. The
    // constructor takes translation before scale, the reverse of the order in the attribute.
    const PhotoNudgeTransform untouched(O2DLtTranslate(7, 7), O2DLtScale(7, 7));
    nudge = untouched;
    // Valid indexes are 0 and 1. Past either end the lookup returns false and must leave the
    // caller's transform as it was.
    EXPECT_FALSE(page->GetPhotoNudge(2, &nudge));
    EXPECT_FALSE(page->GetPhotoNudge(-1, &nudge));
    EXPECT_TRUE(nudge == untouched);
}

TEST(DesignXmlFormsTest, LayoutClipIsCutToThePage)
{
    // The page is 640 by 480 unless Size is given, and a missing or all-zero Clip means the whole
    // page. Otherwise the clip is intersected with the page: 100,50,900,700 on 800 by 600 ends at
    // 800,600. A clip wholly outside becomes the empty rectangle and does not fall back to the
    // whole page.
    const struct {
        const char16_t* attributes;
        CRect clip;
    } cases[] = {
        {u"", CRect(0, 0, 640, 480)},
        {u"Size=\"800,600\"", CRect(0, 0, 800, 600)},
        {u"Size=\"800,600\" Clip=\"0,0,0,0\"", CRect(0, 0, 800, 600)},
        {u"Size=\"800,600\" Clip=\"100,50,900,700\"", CRect(100, 50, 800, 600)},
        {u"Size=\"800,600\" Clip=\"10,20,30,40\"", CRect(10, 20, 30, 40)},
        {u"Size=\"800,600\" Clip=\"900,700,1000,800\"", CRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        const auto layout = LoadXml<XmlDesignLayout>(u"<XmlDesignLayout " + std::u16string(c.attributes) + u"/>");
        EXPECT_EQ(layout->GetClip(), c.clip) << CString(c.attributes).ToUtf8();
    }
}

TEST(DesignXmlFormsTest, LayoutTakesTheLastTitleAndItsItemsAndWritesThemBack)
{
    // Children are deliberately mixed: two titles, two images apart from each other, and a plain
    // text and a background, which are not among the children written back.
    const auto layout = LoadXml<XmlDesignLayout>(
        u"<XmlDesignLayout Dpi=\"300\" PhotoPlaceholderPtSize=\"9\" PhotoPlaceholderColour=\"Grey\">"
        u"<XmlDesignImageItem Image=\"Frame\" PhotoPlaceholder=\"1\"/>"
        u"<XmlDesignTitle Text=\"First\"/>"
        u"<XmlDesignText Text=\"Plain\"/>"
        u"<XmlDesignColumnCalendar/>"
        u"<XmlDesignTitle Text=\"Second\"/>"
        u"<XmlDesignBackground/>"
        u"<XmlDesignImageItem Image=\"Flower\"/>"
        u"</XmlDesignLayout>");
    ASSERT_NE(layout->GetTitle(), nullptr);
    // A later title replaces an earlier one, so "First" is gone from the model and cannot be
    // saved.
    EXPECT_EQ(layout->GetTitle()->GetText().ToUtf8(), "Second");
    EXPECT_EQ(layout->GetNumImageItems(), 2);
    EXPECT_EQ(layout->GetNumCalendars(), 1);
    EXPECT_EQ(layout->GetDpi(), 300);

    const XmlDomNodePtr element = SaveElement(*layout, XmlObject::SaveContent);
    // Size and Clip are written although the source gave neither, as are the placeholder's opacity
    // and effect theme.
    EXPECT_EQ(DesignAttributeNames(element),
              (Names{"PhotoPlaceholderPtSize", "PhotoPlaceholderColour", "PhotoPlaceholderOpacity",
                     "PhotoPlaceholderEffectTheme", "Dpi", "Size", "Clip"}));
    Names children;
    for (XmlDomNodePtr child = element->firstChild(); child; child = child->nextSibling())
        children.push_back(child->nodeName().ToUtf8());
    // Children are written grouped by kind, title then calendar then images, not in the order
    // read, where an image came first.
    EXPECT_EQ(children, (Names{"XmlDesignTitle", "XmlDesignColumnCalendar", "XmlDesignImageItem", "XmlDesignImageItem"}));

    const auto back = DesignFixtures::XmlRoundTrip<XmlDesignLayout>(*layout, XmlObject::SaveContent);
    EXPECT_EQ(back->GetTitle()->GetText().ToUtf8(), "Second");
    // Index 1 is still Flower, so grouping by kind keeps the images in their own order.
    EXPECT_EQ(back->GetImageItem(1)->GetImage().ToUtf8(), "Flower");
    EXPECT_EQ(back->GetPhotoPlaceholderPtSize(), 9);
    EXPECT_EQ(back->GetPhotoPlaceholderColour().ToUtf8(), "Grey");
}

TEST(DesignXmlFormsTest, MultiLayoutAndBackgroundRoundTrip)
{
    const auto multi = LoadXml<XmlDesignMultiLayout>(
        u"<XmlDesignMultiLayout Name=\"Pages\"><XmlDesignLayout Name=\"Cover\"/><XmlDesignLayout Name=\"Inside\"/>"
        u"</XmlDesignMultiLayout>");
    const auto back = DesignFixtures::XmlRoundTrip<XmlDesignMultiLayout>(*multi);
    // Guards the index lookups that follow.
    ASSERT_EQ(back->GetNumObjects(), 2);
    EXPECT_EQ(back->GetObjectFromIndex(1)->GetName().ToUtf8(), "Inside");
    // DYNAMIC_DOWNCAST gives null for an object of another class, so this shows that reading
    // rebuilt a real layout and not just something with the right name.
    EXPECT_NE(DYNAMIC_DOWNCAST(XmlDesignLayout, back->GetObjectFromIndex(0)), nullptr);

    const auto background = LoadXml<XmlDesignBackground>(u"<XmlDesignBackground Image=\"Paper\" Colour=\"Cream\"/>");
    // Even a geometry save keeps a background's image and colour, whereas an image item drops its
    // Image for that type.
    EXPECT_EQ(DesignAttributeNames(SaveElement(*background, XmlObject::SaveGeometry)), (Names{"Image", "Colour"}));
    const auto backgroundBack = DesignFixtures::XmlRoundTrip<XmlDesignBackground>(*background);
    EXPECT_EQ(backgroundBack->GetImage().ToUtf8(), "Paper");
    EXPECT_EQ(backgroundBack->GetColour().ToUtf8(), "Cream");
}

} // namespace
