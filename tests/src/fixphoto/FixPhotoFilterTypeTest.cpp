// The fix-photo descriptor: its types in tool-button order, their icons and captions.
#include "src/fixphoto/filters/FixPhotoFilterType.h"

#include <gtest/gtest.h>

namespace {

using Type = FixPhotoFilterType::Type;

// Checks that the position in the list and the type's number stay in step both ways: GetAt turns
// an index into a type, and Find turns that type back into the same index.
TEST(FixPhotoFilterType, ListsTheNineFixPhotoTypesInOrder)
{
    Kernel::CPtr<FixPhotoFilterType> descriptor(new FixPhotoFilterType);
    ASSERT_EQ(descriptor->GetCount(), 9);
    for (int index = 0; index < 9; ++index) {
        Type type = FixPhotoFilterType::TypeSmoothSkin;
        ASSERT_TRUE(descriptor->GetAt(index, type));
        // Type numbers start at 1 while indices start at 0, so index 0 must give type 1 and index
        // 8 type 9.
        EXPECT_EQ(type, index + 1);
        // 99 is no index of this list, so a Find that returned TRUE without writing its result
        // would fail.
        int found = 99;
        EXPECT_TRUE(descriptor->Find(type, found));
        EXPECT_EQ(found, index);
    }
    // One step before the first index and one past the last: GetAt refuses both and leaves the
    // caller's type as it was.
    for (int index : {-1, 9}) {
        Type type = FixPhotoFilterType::TypeOil;
        EXPECT_FALSE(descriptor->GetAt(index, type));
        EXPECT_EQ(type, FixPhotoFilterType::TypeOil);
    }
    int found = 5;
    EXPECT_FALSE(descriptor->Find(FixPhotoFilterType::TypeStainedGlass, found));
    // Unlike GetAt, a failed Find does write its output: the 5 is replaced by -1.
    EXPECT_EQ(found, -1);
}

TEST(FixPhotoFilterType, GivesEachTypeItsIconAndCaption)
{
    struct Case {
        Type type;
        UINT icon;
        const char* line1;
        const char* line2;
    };
    // Sharpen's second line is a single space, not an empty string. The last two rows are a type
    // outside the nine and the number 0, which get icon 0 and two empty lines.
    const Case cases[] = {
        {FixPhotoFilterType::TypeCrop, 258, "Crop", "Tool"},
        {FixPhotoFilterType::TypeStraighten, 1107, "Straighten", "Tool"},
        {FixPhotoFilterType::TypeAuto, 255, "Auto", "Fix"},
        {FixPhotoFilterType::TypeBrightnessContrast, 256, "Brightness", "Contrast"},
        {FixPhotoFilterType::TypeDarkenLighten, 259, "Darken", "Lighten"},
        {FixPhotoFilterType::TypeColourCast, 257, "Colour", "Cast"},
        {FixPhotoFilterType::TypeSaturation, 261, "Colour", "Saturation"},
        {FixPhotoFilterType::TypeSharpen, 273, "Sharpen", " "},
        {FixPhotoFilterType::TypeRedEye, 260, "Red", "Eye"},
        {FixPhotoFilterType::TypeComicBook, 0, "", ""},
        {static_cast<Type>(0), 0, "", ""},
    };
    const FixPhotoFilterType descriptor;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(descriptor.GetIconId(c.type), c.icon);
        // Both strings start non-empty, so the rows with empty captions pass only if GetCaption
        // clears them.
        CString line1 = "x", line2 = "y";
        descriptor.GetCaption(c.type, line1, line2);
        EXPECT_EQ(line1, CString(c.line1));
        EXPECT_EQ(line2, CString(c.line2));
    }
}

// A descriptor of other types, as the other studios make theirs.
class OtherStudioType : public FixPhotoFilterType {
public:
    // The base constructor has already filled the list with its nine types; this assignment
    // replaces them, so the count becomes 2 and not 11.
    OtherStudioType() { m_types = {TypeWhitenTeeth, TypeSunTan}; }
};

TEST(FixPhotoFilterType, AssignAndCopyTakeTheTypeList)
{
    const OtherStudioType other;
    FixPhotoFilterType descriptor;
    EXPECT_EQ(&descriptor.Assign(other), &descriptor);
    ASSERT_EQ(descriptor.GetCount(), 2);
    Type type{};
    ASSERT_TRUE(descriptor.GetAt(1, type));
    EXPECT_EQ(type, FixPhotoFilterType::TypeSunTan);
    const FixPhotoFilterType copy(descriptor);
    EXPECT_EQ(copy.GetCount(), 2);
}

} // namespace
