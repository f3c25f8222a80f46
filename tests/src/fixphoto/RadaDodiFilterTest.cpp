// The Radadodi studio's filter and descriptor: the thirteen brush values from the settings'
// defaults in their order, comparing, copying and cloning them, a filter that paints nothing,
// and the six brush types with their icons and captions.
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/filters/RadaDodiFilterType.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "tests/src/fixphoto/RadaDodiValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Type = FixPhotoFilterType::Type;

using TestSupport::RadaDodiValues;

TEST(RadaDodiFilter, ANewFilterHoldsTheDefaultsInMemberOrderAndEqualsAnotherOne)
{
    const Kernel::CPtr<RadaDodiFilter> filter(new RadaDodiFilter);
    // The order is that of RadaDodiValues: three smooth skin values, one for blemishes, then pairs
    // for eyes, teeth and tan, and last the dark circle size, opacity and colour.
    EXPECT_EQ(RadaDodiValues(*filter), (std::vector<int>{50, 25, 5, 20, 15, 50, 15, 50, 64, 50, 20, 20, 0xFFFFFF}));
    // Holding nothing but defaults does not make this filter neutral.
    EXPECT_FALSE(filter->IsNeutral());
    EXPECT_TRUE(filter->IsEqual(Kernel::CPtr<FixPhotoFilter>(new RadaDodiFilter)));
}

// Each filter below differs from the default one in a single respect, so every part of the
// comparison has to notice its own difference.
TEST(RadaDodiFilter, AnyDifferingValueOrBaseSettingOrAFilterOfAnotherKindIsNotEqual)
{
    const Kernel::CPtr<FixPhotoFilter> filter(new RadaDodiFilter);
    Kernel::CPtr<RadaDodiFilter> colour(new RadaDodiFilter);
    // One less than the default 0xFFFFFF, so a difference in the lowest bit of the colour is
    // enough.
    colour->SetDarkCircleRemovalColour(0xFFFFFE);
    EXPECT_FALSE(filter->IsEqual(colour.GetPtr()));
    Kernel::CPtr<RadaDodiFilter> opacity(new RadaDodiFilter);
    opacity->SetSmoothSkinOpacity(51);
    EXPECT_FALSE(filter->IsEqual(opacity.GetPtr()));
    Kernel::CPtr<RadaDodiFilter> base(new RadaDodiFilter);
    // The thirteen brush values still match here; only a setting inherited from FixPhotoFilter
    // differs, so IsEqual has to compare the base part too.
    base->SetBrightness(10);
    EXPECT_FALSE(filter->IsEqual(base.GetPtr()));
    // A plain studio filter has no brush values to compare.
    EXPECT_FALSE(filter->IsEqual(Kernel::CPtr<FixPhotoFilter>(new FixPhotoFilter)));
    EXPECT_FALSE(filter->IsEqual(nullptr));
}

TEST(RadaDodiFilter, CloneAndCopiesKeepTheValuesAndShareTheDescriptor)
{
    Kernel::CPtr<RadaDodiFilter> filter(new RadaDodiFilter);
    // Gives twelve different numbers, 1 to 12, and a colour, so two values swapped in a copy would
    // show up in the comparison with expected.
    TestSupport::SetRadaDodiValues(*filter, 1, 0x123456);
    // A setting of the base class, to show that Clone carries over more than the brush values.
    filter->SetSaturation(-20);
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x123456};

    const Kernel::CPtr<FixPhotoFilter> clone = filter->Clone();
    // Clone returns a base pointer. The cast proves that the object behind it is a RadaDodiFilter,
    // and the check after it must stop the test before a null copy is dereferenced.
    const auto* copy = dynamic_cast<const RadaDodiFilter*>(clone.GetPtr());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(RadaDodiValues(*copy), expected);
    EXPECT_EQ(copy->GetSaturation(), -20);
    // Compares the pointers themselves: the clone refers to the same descriptor object as the
    // filter, not to an equal one of its own.
    EXPECT_EQ(copy->GetFilterType().GetPtr(), filter->GetFilterType().GetPtr());
    EXPECT_TRUE(clone->IsEqual(filter.GetPtr()));

    RadaDodiFilter target;
    // CopyFrom returns its target, and it replaces the target's descriptor as well as its values,
    // as the pointer comparison below shows.
    EXPECT_EQ(&target.CopyFrom(*filter), &target);
    EXPECT_EQ(RadaDodiValues(target), expected);
    EXPECT_EQ(target.GetFilterType().GetPtr(), filter->GetFilterType().GetPtr());
}

TEST(RadaDodiFilter, ApplyPaintsNothingAndLeavesTheResultAlone)
{
    Kernel::CPtr<LtUserMemBitmap> source(new LtUserMemBitmap);
    ASSERT_TRUE(source->Create(CSize(8, 8), 32, 0, 1));
    Kernel::CPtr<LtUserMemBitmap> kept(new LtUserMemBitmap);
    // The result starts out pointing at a known bitmap, so a call that cleared or replaced it
    // would be noticed.
    Kernel::CPtr<LtUserMemBitmap> result = kept;
    RadaDodiFilter filter;
    EXPECT_FALSE(filter.Apply(nullptr, source, &result, nullptr, nullptr, FALSE, nullptr));
    EXPECT_EQ(result.GetPtr(), kept.GetPtr());
    // At 32 bits a pixel takes four bytes, so byte 5 of row 3 belongs to the second pixel. It is
    // zero before the call and has to stay zero.
    EXPECT_EQ(source->GetScanLine(3)[5], 0);
}

// The row number in the table is also the expected list index, so the rows must stay in the
// descriptor's own order.
TEST(RadaDodiFilterType, ListsTheSixBrushesWithTheirIconsAndCaptionsAndMakesNoPaneYet)
{
    struct Case {
        Type type;
        UINT icon;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {FixPhotoFilterType::TypeWhitenTeeth, 1068, "Whiten", "Teeth"},
        {FixPhotoFilterType::TypeSunTan, 1072, "Fake", "Tan"},
        {FixPhotoFilterType::TypeDarkCircles, 1078, "Remove", "Dark Circles"},
        {FixPhotoFilterType::TypeBrightenEyes, 1084, "Brighten", "Eyes"},
        {FixPhotoFilterType::TypeBlemishRemoval, 1089, "Remove", "Blemishes"},
        {FixPhotoFilterType::TypeSmoothSkin, 1102, "Smooth", "Skin"},
    };
    const Kernel::CPtr<RadaDodiFilterType> descriptor(new RadaDodiFilterType);
    ASSERT_EQ(descriptor->GetCount(), 6);
    for (int index = 0; index < 6; ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(static_cast<int>(c.type));
        Type type{};
        ASSERT_TRUE(descriptor->GetAt(index, type));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(descriptor->GetIconId(c.type), c.icon);
        CString line1, line2;
        descriptor->GetCaption(c.type, line1, line2);
        EXPECT_EQ(line1, CString(c.line1));
        EXPECT_EQ(line2, CString(c.line2));
    }
    // None of these types is in the list. Crop has icon 258 and a caption in the base descriptor
    // but gets icon 0 and empty lines here, so this descriptor does not fall back on the base
    // class for types it does not list.
    for (Type other : {FixPhotoFilterType::TypeWaterColour, static_cast<Type>(26), FixPhotoFilterType::TypeCrop}) {
        SCOPED_TRACE(static_cast<int>(other));
        EXPECT_EQ(descriptor->CreateFilterDialog(other, nullptr), nullptr);
        EXPECT_EQ(descriptor->GetIconId(other), 0u);
        CString line1 = "x", line2 = "y";
        descriptor->GetCaption(other, line1, line2);
        EXPECT_TRUE(line1.IsEmpty() && line2.IsEmpty());
    }
    int index = 0;
    EXPECT_FALSE(descriptor->Find(FixPhotoFilterType::TypeCrop, index));

    // Assign accepts a plain descriptor as well as one of its own class and replaces the list each
    // time: the count goes from 6 to 9 and back to 6 without adding up.
    RadaDodiFilterType copy;
    copy.Assign(FixPhotoFilterType());
    EXPECT_EQ(copy.GetCount(), 9);
    EXPECT_EQ(&copy.Assign(*descriptor), &copy);
    EXPECT_EQ(copy.GetCount(), 6);
}

} // namespace
