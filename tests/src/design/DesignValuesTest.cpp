// The design library's small named values: pictures, colours, opacities and effects read from
// their XML, written back and archived unchanged, and bad values kept within their ranges.
#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlEffect.h"
#include "outside/burn/XmlImage.h"
#include "outside/burn/XmlOpacity.h"
#include "tests/src/design/DesignFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace DesignFixtures;

// Builds each value from a short XML text, checks its getters, and checks them again on copies
// that have been through each stored form. The helper takes the checks as a function and applies
// it first to the copy written to XML and read back, then to the one stored as an archive record.
// A null copy ends the helper but not the calling test, so a failed XML trip skips the record
// form. The second test feeds texts that are malformed or out of range.
template <class T>
void ExpectSameAfterBothForms(const T& object, const std::function<void(const T&)>& expect)
{
    const Kernel::CPtr<T> xml = XmlRoundTrip<T>(object);
    ASSERT_TRUE(xml);
    expect(*xml);
    const Kernel::CPtr<T> record = ReadRecord<T>(RecordArchive::StoreObject(&object));
    ASSERT_TRUE(record);
    expect(*record);
}

TEST(DesignValuesTest, EachValueReadsItsAttributesAndKeepsThemThroughBothForms)
{
    const auto image = LoadXml<XmlImage>(u"<XmlImage Name=\"Mat\" Image=\"frames/mat.png\" Mask=\"masks/mat.png\"/>");
    ASSERT_TRUE(image);
    ExpectSameAfterBothForms<XmlImage>(*image, [](const XmlImage& read) {
        EXPECT_EQ(read.GetName(), CString(u"Mat"));
        EXPECT_EQ(read.GetImage(), CString(u"frames/mat.png"));
        EXPECT_EQ(read.GetMask(), CString(u"masks/mat.png"));
    });

    const auto colour = LoadXml<XmlColour>(u"<XmlColour Name=\"Berry\" Colour=\"#a0304E\"/>");
    ASSERT_TRUE(colour);
    // The digits may mix cases and stand in red, green, blue order. COLORREF keeps red in its
    // lowest byte, so #a0304E is held as 0x004E30A0.
    EXPECT_EQ(colour->GetColour(), RGB(0xA0, 0x30, 0x4E));
    ExpectSameAfterBothForms<XmlColour>(*colour, [](const XmlColour& read) {
        EXPECT_EQ(read.GetColour(), RGB(0xA0, 0x30, 0x4E));
    });

    const auto opacity = LoadXml<XmlOpacity>(u"<XmlOpacity Name=\"Half\" Opacity=\"128\"/>");
    ASSERT_TRUE(opacity);
    ExpectSameAfterBothForms<XmlOpacity>(*opacity, [](const XmlOpacity& read) { EXPECT_EQ(read.GetOpacity(), 128); });

    const auto effect = LoadXml<XmlEffect>(
        u"<XmlEffect Name=\"Soft Shadow\" Type=\"dropshadow\" Colour=\"#102030\" Opacity=\"110\" Size=\"6\" Offset=\"4,-3\"/>");
    ASSERT_TRUE(effect);
    ExpectSameAfterBothForms<XmlEffect>(*effect, [](const XmlEffect& read) {
        EXPECT_EQ(read.GetName(), CString(u"Soft Shadow"));
        EXPECT_EQ(read.GetKind(), XmlEffect::DropShadow);
        EXPECT_EQ(read.GetColour(), RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(read.GetOpacity(), 110);
        EXPECT_EQ(read.GetSize(), 6);
        EXPECT_EQ(read.GetOffset(), CPoint(4, -3));
    });
}

TEST(DesignValuesTest, BadValuesKeepTheirDefaultsOrAreClampedIntoRange)
{
    // Five digits, a missing # and the letter G each leave the colour at 0, which is black,
    // instead of a partly read number. The white row shows that a well-formed text does get
    // through.
    const struct {
        const char16_t* text;
        COLORREF colour;
    } colours[] = {{u"", 0}, {u"#12345", 0}, {u"123456", 0}, {u"#12345G", 0}, {u"#FFFFFF", RGB(255, 255, 255)}};
    for (const auto& c : colours) {
        const auto colour = LoadXml<XmlColour>(u"<XmlColour Colour=\"" + std::u16string(c.text) + u"\"/>");
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->GetColour(), c.colour) << CString(c.text).ToUtf8();
    }
    // Numbers out of range go to the nearer end, 900 to 255 and -4 to 0, while a missing attribute
    // means 255.
    EXPECT_EQ(LoadXml<XmlOpacity>(u"<XmlOpacity Opacity=\"900\"/>")->GetOpacity(), 255);
    EXPECT_EQ(LoadXml<XmlOpacity>(u"<XmlOpacity Opacity=\"-4\"/>")->GetOpacity(), 0);
    EXPECT_EQ(LoadXml<XmlOpacity>(u"<XmlOpacity/>")->GetOpacity(), 255);
    // An unknown type gives no effect, yet the numbers beside it are still read and limited.
    const auto effect = LoadXml<XmlEffect>(u"<XmlEffect Type=\"Sparkle\" Size=\"5000\" Opacity=\"300\"/>");
    EXPECT_EQ(effect->GetKind(), XmlEffect::None);
    EXPECT_EQ(effect->GetSize(), 64);
    EXPECT_EQ(effect->GetOpacity(), 255);
}

} // namespace
