// The effects studio's filter: its values and where they start, its descriptor, the painterly
// settings it writes, the view-scale frame, every effect on real photos of 24 and 32 bits as the
// studio's compose thread runs it, progress, cancel and the input it refuses.
#include "EffectsFixture.h"

#include "outside/2d/O2DLt.h"
#include "platform/core/Sync.h"
#include "src/base/StatusInfo.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CStainedGlassParams.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"
#include "src/fixphoto/filters/FixPhotoProgressSink.h"
#include "src/fixphoto/panes/FixPhotoFilterDialog.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWndCompose.h"
#include "src/settings/CHertzmannSettings.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Type = FixPhotoFilterType::Type;

// Compose runs on its own thread and reports from there, so the list is filled under a lock. The
// tests read it without the lock, which holds only because they first wait for that thread to end.
class RecordingSink : public FixPhotoProgressSink {
public:
    void ShowProgress(const StatusInfo& status) override
    {
        // TRUE takes the lock on construction; the destructor gives it back when the method
        // returns.
        CSingleLock lock(&m_lock, TRUE);
        reports.push_back(status);
    }
    std::vector<StatusInfo> reports;

private:
    CCriticalSection m_lock;
};

// The filter with its raster steps counted and their parameters kept.
class CountingFilter : public DezavirArovudFilter {
public:
    // These start at zero and add up over the life of the object, so a test that looks at one run
    // needs a fresh filter for it.
    int steps = 0;
    // One pair for each step in the order run: the least and greatest progress value the step was
    // given. Two steps that share the bar show up as (0, 50) and (50, 100).
    std::vector<std::pair<int, int>> ranges;
    int cellSize = 0;
    int borderThickness = 0;

protected:
    // Overrides the hook that Apply calls for a raster step. It notes what it was handed before
    // passing the call on unchanged, so the recorded range is the one set for the step and the
    // rendered result is still the real one.
    BOOL RunEffectStep(Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect& full, const CRect& work,
                       const CFilterParams& params, FixPhotoDlgProgress& progress) override
    {
        ++steps;
        ranges.emplace_back(progress.GetDesiredRangeMin(), progress.GetDesiredRangeMax());
        // The pointer form of dynamic_cast gives null for the parameters of other effects, so
        // their steps pass through and the two sizes stay 0.
        if (const auto* glass = dynamic_cast<const CStainedGlassParams*>(&params)) {
            cellSize = glass->GetCellSize();
            borderThickness = glass->GetBorderThickness();
        }
        return DezavirArovudFilter::RunEffectStep(bitmap, full, work, params, progress);
    }
};

// Right and bottom are one past the last pixel, as in the other rectangles here.
CRect Whole(const LtUserMemBitmap& bitmap)
{
    return CRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
}

// The first pixel outside the rectangle where a and b differ; empty when none does.
std::string DifferenceOutside(const LtUserMemBitmap& a, const LtUserMemBitmap& b, const CRect& inside)
{
    // Checked first because the loops below take their bounds from a alone and use them to read b
    // as well.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
        return "sizes or depths differ";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            // PtInRect counts the left and top edges as inside but not the right and bottom ones,
            // so column inside.right is already compared.
            if (inside.PtInRect(CPoint(x, y)))
                continue;
            if (BitmapTest::Pixel(&a, x, y) != BitmapTest::Pixel(&b, x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       BitmapTest::Pixel(&a, x, y) + ", the source's " + BitmapTest::Pixel(&b, x, y);
        }
    // Tests compare this with an empty string, so that a failure prints the place and both colours
    // instead of a bare false.
    return {};
}

// Counts a pixel once however many of its bytes differ; at 32 bits the fourth byte counts too.
// Both bitmaps must have the same depth and contain the rectangle, as nothing is checked here.
int ChangedPixelsInside(const LtUserMemBitmap& a, const LtUserMemBitmap& b, const CRect& inside)
{
    int changed = 0;
    // Whole bytes for each pixel: 3 at 24 bits, 4 at 32.
    const int bytes = a.GetBitsPerPixel() / 8;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            changed += std::memcmp(a.GetScanLine(y) + x * bytes, b.GetScanLine(y) + x * bytes, bytes) != 0;
    return changed;
}

// The mean of each colour channel within the rectangle.
std::vector<double> MeanColour(const LtUserMemBitmap& bitmap, const CRect& rect)
{
    // The channels stay in the order they have in memory. That is enough for comparing two bitmaps
    // of the same layout. A fourth byte is left out of the sums.
    std::vector<double> mean(3, 0.0);
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            for (int c = 0; c < 3; ++c)
                mean[c] += bitmap.GetScanLine(y)[x * bytes + c];
    // The sum is divided by the pixel count, so the rectangle must not be empty.
    for (double& m : mean)
        m /= double(rect.Width()) * rect.Height();
    return mean;
}

// The fixture's machine holds the painting styles, user the saved values and doc ties the two
// together for filters to find. Tests that change user or doc do it before they create the filter
// that should see the change.
class DezavirArovudFilterTest : public EffectsFixture {
protected:
    // Only the effect is set; the other values are those a new filter starts with, which is why
    // many tests below expect results computed from the defaults.
    Kernel::CPtr<DezavirArovudFilter> Filter(Type type)
    {
        Kernel::CPtr<DezavirArovudFilter> filter(new DezavirArovudFilter);
        filter->SetType(type);
        return filter;
    }
    // The first settings of the type's stored style, configured by the filter.
    Kernel::CPtr<CHertzmannSettings> Configured(const DezavirArovudFilter& filter, double scale = 0.0)
    {
        int style = 0;
        EXPECT_TRUE(DezavirArovudFilterType::TypeToStyle(filter.GetType(), style));
        const CHertzmannStyle* stored = machine->GetPaintingStyle(style);
        EXPECT_NE(stored, nullptr);
        // The filter writes into a clone, so one test can configure the same style many times and
        // each time start from the stored values.
        Kernel::CPtr<CHertzmannSettings> settings = stored->GetPreset(0)->Clone();
        const O2DLtScale view(scale);
        // A scale above 0 turns view scaling on. The default of 0 passes false for the flag, which
        // asks for the full-size settings.
        EXPECT_TRUE(filter.ConfigurePainterlySettings(settings.GetPtr(), scale > 0.0, &view));
        return settings;
    }
};

TEST_F(DezavirArovudFilterTest, ANewFilterShowsExpressionistWithTheSavedValuesOrTheirDefaults)
{
    const Kernel::CPtr<DezavirArovudFilter> filter(new DezavirArovudFilter);
    EXPECT_EQ(filter->GetType(), FixPhotoFilterType::TypeExpressionist);
    // The order must match the defaults below entry by entry, because a failure names the value by
    // its index alone.
    const int values[] = {filter->GetBlackWhiteType(), filter->GetStainGlassCellSize(),
                          filter->GetStainGlassBorderThickness(), filter->GetComicBookLevels(),
                          filter->GetBlackWhiteBWContrast(), filter->GetBlackWhiteColourSaturation(),
                          filter->GetBlackWhiteSepiaHue(), filter->GetExpressionistBrushSize(),
                          filter->GetExpressionistColourJitter(), filter->GetImpressionistColourStrength(),
                          filter->GetImpressionistScale(), filter->GetSwirlistColourStrength(),
                          filter->GetSwirlistBrushSize(), filter->GetOilAccuracy(), filter->GetOilBrushSize(),
                          filter->GetPencilEdgeStrength(), filter->GetPencilContrast(), filter->GetPencilLeaveGaps(),
                          filter->GetPointillistDotSize(), filter->GetPointillistColourJitter(),
                          filter->GetWaterColour1Detail()};
    const int defaults[] = {0, 40, 5, 3, 0, 0, 40, 3, 50, 50, 3, 150, 6, 96, 4, 20, 64, 1, 6, 50, 70};
    for (std::size_t i = 0; i < std::size(defaults); ++i)
        EXPECT_EQ(values[i], defaults[i]) << "value " << i;
    EXPECT_FALSE(filter->IsNeutral());
    EXPECT_NE(dynamic_cast<DezavirArovudFilterType*>(filter->GetFilterType().GetPtr()), nullptr);

    // A saved value is where the next filter starts.
    user->SetDezavirArovudOilAccuracy(12);
    user->SetDezavirArovudStainGlassCellSize(77);
    // Has to be created after the two setters: the filter made at the top of the test keeps the
    // values it started with.
    const Kernel::CPtr<DezavirArovudFilter> saved(new DezavirArovudFilter);
    EXPECT_EQ(saved->GetOilAccuracy(), 12);
    EXPECT_EQ(saved->GetStainGlassCellSize(), 77);
    // Without an album's settings the defaults stand.
    doc.reset();
    // The user settings still hold 12 at this point, so 96 shows that a filter reaches them
    // through the document. This comes last because the fixture has no document from here on.
    EXPECT_EQ(DezavirArovudFilter().GetOilAccuracy(), 96);
}

TEST_F(DezavirArovudFilterTest, FiltersCompareByEveryEffectValueButNotByTheEffectShown)
{
    const Kernel::CPtr<DezavirArovudFilter> base = Filter(FixPhotoFilterType::TypeOil);
    Kernel::CPtr<DezavirArovudFilter> other = Filter(FixPhotoFilterType::TypePencil);
    // One filter shows oil and the other pencil, yet they are equal because their effect values
    // are.
    EXPECT_TRUE(base->IsEqual(Kernel::CPtr<FixPhotoFilter>(other.GetPtr())));
    using Setter = void (DezavirArovudFilter::*)(int);
    using Getter = int (DezavirArovudFilter::*)() const;
    // Setter and getter pairs let one loop try every value. A new effect value needs a row here,
    // or a comparison or copy that forgets it goes unnoticed.
    const std::pair<Setter, Getter> values[] = {
        {&DezavirArovudFilter::SetBlackWhiteType, &DezavirArovudFilter::GetBlackWhiteType},
        {&DezavirArovudFilter::SetStainGlassCellSize, &DezavirArovudFilter::GetStainGlassCellSize},
        {&DezavirArovudFilter::SetStainGlassBorderThickness, &DezavirArovudFilter::GetStainGlassBorderThickness},
        {&DezavirArovudFilter::SetComicBookLevels, &DezavirArovudFilter::GetComicBookLevels},
        {&DezavirArovudFilter::SetBlackWhiteBWContrast, &DezavirArovudFilter::GetBlackWhiteBWContrast},
        {&DezavirArovudFilter::SetBlackWhiteColourSaturation, &DezavirArovudFilter::GetBlackWhiteColourSaturation},
        {&DezavirArovudFilter::SetBlackWhiteSepiaHue, &DezavirArovudFilter::GetBlackWhiteSepiaHue},
        {&DezavirArovudFilter::SetExpressionistBrushSize, &DezavirArovudFilter::GetExpressionistBrushSize},
        {&DezavirArovudFilter::SetExpressionistColourJitter, &DezavirArovudFilter::GetExpressionistColourJitter},
        {&DezavirArovudFilter::SetImpressionistColourStrength, &DezavirArovudFilter::GetImpressionistColourStrength},
        {&DezavirArovudFilter::SetImpressionistScale, &DezavirArovudFilter::GetImpressionistScale},
        {&DezavirArovudFilter::SetSwirlistColourStrength, &DezavirArovudFilter::GetSwirlistColourStrength},
        {&DezavirArovudFilter::SetSwirlistBrushSize, &DezavirArovudFilter::GetSwirlistBrushSize},
        {&DezavirArovudFilter::SetOilAccuracy, &DezavirArovudFilter::GetOilAccuracy},
        {&DezavirArovudFilter::SetOilBrushSize, &DezavirArovudFilter::GetOilBrushSize},
        {&DezavirArovudFilter::SetPencilEdgeStrength, &DezavirArovudFilter::GetPencilEdgeStrength},
        {&DezavirArovudFilter::SetPencilContrast, &DezavirArovudFilter::GetPencilContrast},
        {&DezavirArovudFilter::SetPencilLeaveGaps, &DezavirArovudFilter::GetPencilLeaveGaps},
        {&DezavirArovudFilter::SetPointillistDotSize, &DezavirArovudFilter::GetPointillistDotSize},
        {&DezavirArovudFilter::SetPointillistColourJitter, &DezavirArovudFilter::GetPointillistColourJitter},
        {&DezavirArovudFilter::SetWaterColour1Detail, &DezavirArovudFilter::GetWaterColour1Detail},
    };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // A fresh clone for each row makes the value under test the only difference from base.
        Kernel::CPtr<FixPhotoFilter> changed = base->Clone();
        // Clone returns the base filter type, which lacks the effect setters.
        auto* effects = dynamic_cast<DezavirArovudFilter*>(changed.GetPtr());
        ASSERT_NE(effects, nullptr);
        (effects->*values[i].first)((base.GetPtr()->*values[i].second)() + 1);
        EXPECT_FALSE(base->IsEqual(changed)) << "value " << i;
        // A copy keeps it and the effect shown.
        const DezavirArovudFilter copy(*effects);
        // Comparing the copy with the changed filter, not with base, proves that the copy carries
        // the new value along.
        EXPECT_TRUE(copy.IsEqual(changed)) << "value " << i;
        // Needs its own check because IsEqual does not look at the effect shown.
        EXPECT_EQ(copy.GetType(), FixPhotoFilterType::TypeOil);
    }
    // A fix-photo filter is never equal to an effects filter.
    EXPECT_FALSE(base->IsEqual(Kernel::CPtr<FixPhotoFilter>(new FixPhotoFilter)));
}

TEST_F(DezavirArovudFilterTest, TheDescriptorListsTheTenEffectsWithTheirIconsCaptionsAndStyles)
{
    const DezavirArovudFilterType descriptor;
    // The rows stand in the order in which GetAt must return the effects, so moving one here means
    // moving it in the descriptor too.
    const struct {
        Type type;
        UINT icon;
        const char* line1;
        // Captions of one word expect a single space here, not an empty string.
        const char* line2;
        int style; // -1 for none
    } rows[] = {
        {FixPhotoFilterType::TypeStainedGlass, 1010, "Stained", "Glass", -1},
        {FixPhotoFilterType::TypeComicBook, 1002, "Comic", "Book", -1},
        {FixPhotoFilterType::TypeBlackAndWhite, 1001, "Black &", "White", -1},
        {FixPhotoFilterType::TypeExpressionist, 1003, "Expressionist", " ", 0},
        {FixPhotoFilterType::TypeSwirlist, 1005, "Swirlist", " ", 3},
        {FixPhotoFilterType::TypeImpressionist, 1004, "Impressionist", " ", 2},
        {FixPhotoFilterType::TypeOil, 1006, "Oil", " ", 4},
        {FixPhotoFilterType::TypePencil, 1008, "Pencil", " ", 7},
        {FixPhotoFilterType::TypePointillist, 1009, "Pointillist", " ", 8},
        {FixPhotoFilterType::TypeWaterColour, 1012, "Water", "Colour", 10},
    };
    // A fatal check, since the loop below indexes the rows up to this count.
    ASSERT_EQ(descriptor.GetCount(), 10);
    for (int i = 0; i < 10; ++i) {
        // Starts as an effect that is not in the list, so a GetAt that returns true without
        // writing its result is caught.
        Type type = FixPhotoFilterType::TypeCrop;
        ASSERT_TRUE(descriptor.GetAt(i, type));
        EXPECT_EQ(type, rows[i].type);
        EXPECT_EQ(descriptor.GetIconId(type), rows[i].icon) << type;
        // The unique_ptr owns the new dialog and destroys it at the end of the statement.
        EXPECT_NE(std::unique_ptr<FixPhotoFilterDialog>(descriptor.CreateFilterDialog(type, nullptr)), nullptr) << type;
        CString line1, line2;
        descriptor.GetCaption(type, line1, line2);
        EXPECT_EQ(line1, CString(rows[i].line1)) << type;
        EXPECT_EQ(line2, CString(rows[i].line2)) << type;
        // 99 is no style, so it shows whether the call wrote anything: for the three effects
        // without a style the call must return false and leave 99 in place.
        int style = 99;
        EXPECT_EQ(DezavirArovudFilterType::TypeToStyle(type, style), rows[i].style >= 0) << type;
        EXPECT_EQ(style, rows[i].style >= 0 ? rows[i].style : 99) << type;
        Type back = FixPhotoFilterType::TypeCrop;
        if (rows[i].style >= 0) {
            // The way back must give the same effect: oil maps to style 4, and style 4 must map to
            // oil again.
            EXPECT_TRUE(DezavirArovudFilterType::StyleToType(rows[i].style, back));
            EXPECT_EQ(back, type);
        }
    }
    // The fix-photo steps and the styles the studio does not use give nothing.
    for (Type type : {FixPhotoFilterType::TypeCrop, FixPhotoFilterType::TypeRedEye, FixPhotoFilterType::TypeWhitenTeeth}) {
        EXPECT_EQ(descriptor.GetIconId(type), 0u);
        CString line1 = "kept", line2 = "kept";
        descriptor.GetCaption(type, line1, line2);
        EXPECT_TRUE(line1.IsEmpty() && line2.IsEmpty());
        // GetCaption has just emptied both lines, so they are set again inside the call. The two
        // methods differ here: GetCaption clears the lines for an effect it does not know, while
        // GetPainterlyCaption leaves the first one as it was.
        descriptor.GetPainterlyCaption(type, line1 = "kept", line2 = "kept");
        EXPECT_EQ(line1, CString("kept"));
    }
    // The studio uses styles 0, 2, 3, 4, 7, 8 and 10. These are the gaps between them and values
    // past either end.
    for (int style : {-1, 1, 5, 6, 9, 11, 12}) {
        Type type = FixPhotoFilterType::TypeCrop;
        EXPECT_FALSE(DezavirArovudFilterType::StyleToType(style, type)) << style;
        EXPECT_EQ(type, FixPhotoFilterType::TypeCrop);
    }
    const DezavirArovudFilterType copy(descriptor);
    EXPECT_EQ(copy.GetCount(), 10);
}

TEST_F(DezavirArovudFilterTest, PainterlyValuesAreWrittenIntoTheStylesFirstSettingsAndScaledToTheView)
{
    Kernel::CPtr<DezavirArovudFilter> oil = Filter(FixPhotoFilterType::TypeOil);
    // The pairs fit (100 - accuracy) * 255 / 100 with the fraction dropped: 96 gives 1020 / 100 =
    // 10 and 1 gives 25245 / 100 = 252. Higher accuracy thus means a lower error threshold.
    for (const auto& [accuracy, threshold] : {std::pair{96, 10}, {100, 0}, {1, 252}}) {
        oil->SetOilAccuracy(accuracy);
        EXPECT_EQ(Configured(*oil)->GetErrorThreshold(0), threshold) << accuracy;
    }
    const Kernel::CPtr<CHertzmannSettings> oilFull = Configured(*oil);
    const Kernel::CPtr<CHertzmannSettings> oilHalf = Configured(*oil, 0.5);
    // Full size and half size for each pass. The default oil brush size of 4 is the radius of the
    // last pass, and each earlier pass doubles it: 16, 8, 4. At half scale all three are halved.
    const int oilRadii[][2] = {{16, 8}, {8, 4}, {4, 2}};
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(oilFull->GetPassBrushRadius(pass), oilRadii[pass][0]) << pass;
        EXPECT_EQ(oilHalf->GetPassBrushRadius(pass), oilRadii[pass][1]) << pass;
    }

    Kernel::CPtr<DezavirArovudFilter> water = Filter(FixPhotoFilterType::TypeWaterColour);
    // The pairs fit (100 - detail) / 10, so 70 gives a grid factor of 3 and full detail gives 0.
    for (const auto& [detail, factor] : {std::pair{70, 3.0}, {100, 0.0}, {0, 10.0}}) {
        water->SetWaterColour1Detail(detail);
        EXPECT_DOUBLE_EQ(Configured(*water)->GetGridFactor(0), factor) << detail;
    }

    const Kernel::CPtr<DezavirArovudFilter> expressionist = Filter(FixPhotoFilterType::TypeExpressionist);
    const Kernel::CPtr<CHertzmannSettings> full = Configured(*expressionist);
    // The default expressionist brush size of 3 is the radius of the second pass; the first is one
    // larger.
    EXPECT_EQ(full->GetPassBrushRadius(0), 4);
    EXPECT_EQ(full->GetPassBrushRadius(1), 3);
    EXPECT_EQ(full->GetColourJitter(0), 50);
    // A plain quarter of 4 and 3 would be 1 and 0.75. Both passes are expected at 2, so small
    // views do not shrink the brush that far.
    const Kernel::CPtr<CHertzmannSettings> quarter = Configured(*expressionist, 0.25);
    EXPECT_EQ(quarter->GetPassBrushRadius(0), 2);
    EXPECT_EQ(quarter->GetPassBrushRadius(1), 2);

    const Kernel::CPtr<CHertzmannSettings> pencil = Configured(*Filter(FixPhotoFilterType::TypePencil));
    // 64 is the default pencil contrast and, further down, 20 the default edge strength, which
    // lands in the relief.
    EXPECT_EQ(pencil->GetFilter(-1).GetAmount(), 64);
    EXPECT_TRUE(pencil->GetFilter(-1).IsEnabled());
    EXPECT_EQ(pencil->GetReliefStrength(), 20);
    Kernel::CPtr<DezavirArovudFilter> noGaps = Filter(FixPhotoFilterType::TypePencil);
    // Zero switches the same filter entry off that the default of 1 leaves enabled.
    noGaps->SetPencilLeaveGaps(0);
    EXPECT_FALSE(Configured(*noGaps)->GetFilter(-1).IsEnabled());

    // Both colour strengths end up as a filter amount, but in different entries: -1 for the
    // impressionist and 1 for the swirlist.
    EXPECT_EQ(Configured(*Filter(FixPhotoFilterType::TypeImpressionist))->GetFilter(-1).GetAmount(), 50);
    EXPECT_EQ(Configured(*Filter(FixPhotoFilterType::TypeSwirlist))->GetFilter(1).GetAmount(), 150);
    // The default dot size is 6, a quarter of which is 1.5; the radius comes out as 2. Colour
    // jitter is not a length and stays at 50.
    const Kernel::CPtr<CHertzmannSettings> dots = Configured(*Filter(FixPhotoFilterType::TypePointillist), 0.25);
    EXPECT_EQ(dots->GetPassBrushRadius(0), 2);
    EXPECT_EQ(dots->GetColourJitter(0), 50);

    // The stored style is never changed, and a raster effect has no style to configure.
    EXPECT_EQ(machine->GetPaintingStyle(4)->GetPreset(0)->GetErrorThreshold(0), 100);
    // Plain settings are enough here, because the call is to fail for an effect that has no style.
    CHertzmannSettings settings;
    EXPECT_FALSE(Filter(FixPhotoFilterType::TypeComicBook)->ConfigurePainterlySettings(&settings, FALSE, nullptr));
}

TEST_F(DezavirArovudFilterTest, AViewScalePreviewIsRenderedOnAReducedCopyAndComesBackAtThePhotosSize)
{
    const LtUserMemBitmapPtr photo = PhotoCrop(400, 240);
    // Both rectangles are passed by reference and rewritten to the reduced frame. The work area
    // has odd edges on purpose: 301 * 0.25 = 75.25 becomes 75 and 161 * 0.25 = 40.25 becomes 40.
    CRect full = Whole(*photo), work(100, 40, 301, 161);
    const O2DLtScale quarter(0.25);
    const LtUserMemBitmapPtr reduced = DezavirArovudFilter::PrepareEffectBitmap(photo, TRUE, &quarter, full, work);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->GetWidth(), 100);
    EXPECT_EQ(reduced->GetHeight(), 60);
    EXPECT_EQ(full, CRect(0, 0, 100, 60));
    EXPECT_EQ(work, CRect(25, 10, 75, 40));
    // The second argument supplies the size to return to, here from 100 by 60 back to 400 by 240.
    const LtUserMemBitmapPtr back = DezavirArovudFilter::FinishEffectBitmap(reduced, photo);
    EXPECT_EQ(back->GetWidth(), 400);
    EXPECT_EQ(back->GetHeight(), 240);
    // The photo itself is untouched by either.
    EXPECT_EQ(BitmapTest::SameAs(photo.GetPtr(), PhotoCrop(400, 240).GetPtr()), "");

    // A scale that leaves less than a pixel renders at full size.
    full = Whole(*photo);
    // The first call moved both rectangles into the reduced frame, so they are set anew.
    work = CRect(10, 10, 20, 20);
    // 400 * 0.001 = 0.4 and 240 * 0.001 = 0.24, both below one pixel.
    const O2DLtScale tiny(0.001);
    const LtUserMemBitmapPtr same = DezavirArovudFilter::PrepareEffectBitmap(photo, TRUE, &tiny, full, work);
    EXPECT_EQ(same->GetWidth(), 400);
    EXPECT_EQ(work, CRect(10, 10, 20, 20));
    EXPECT_EQ(BitmapTest::SameAs(same.GetPtr(), photo.GetPtr()), "");

    // Stained glass sizes follow the view, down to their least.
    for (const auto& [cell, scale, cellExpected, borderExpected] :
         {std::tuple{40, 0.125, 5, 1}, {20, 0.125, 4, 1}, {40, 0.25, 10, 2}}) {
        // The border keeps its default of 5. At 0.125 a cell of 40 becomes 5 and the border 0.625,
        // taken up to 1; a cell of 20 would be 2.5 but stops at 4. At 0.25 the border is 1.25,
        // taken up to 2.
        CountingFilter glass;
        glass.SetType(FixPhotoFilterType::TypeStainedGlass);
        glass.SetStainGlassCellSize(cell);
        const O2DLtScale view(scale);
        LtUserMemBitmapPtr result;
        const CRect area(0, 0, 400, 240);
        ASSERT_TRUE(glass.Apply(nullptr, photo, &result, nullptr, &area, TRUE, &view));
        EXPECT_EQ(glass.cellSize, cellExpected) << cell << " at " << scale;
        EXPECT_EQ(glass.borderThickness, borderExpected) << cell << " at " << scale;
        EXPECT_EQ(result->GetWidth(), 400);
    }
}

// Every effect on a 24-bit and a 32-bit crop of a real photo, as the compose thread runs it.
TEST_F(DezavirArovudFilterTest, EveryEffectChangesTheVisiblePartAndLeavesTheRestAsTheSource)
{
    // Black and white appears once for each of its three modes; the other effects carry 0.
    const struct {
        Type type;
        int blackWhiteType;
    } effects[] = {
        {FixPhotoFilterType::TypeStainedGlass, 0}, {FixPhotoFilterType::TypeComicBook, 0},
        {FixPhotoFilterType::TypeBlackAndWhite, 0}, {FixPhotoFilterType::TypeBlackAndWhite, 1},
        {FixPhotoFilterType::TypeBlackAndWhite, 2}, {FixPhotoFilterType::TypeExpressionist, 0},
        {FixPhotoFilterType::TypeSwirlist, 0}, {FixPhotoFilterType::TypeImpressionist, 0},
        {FixPhotoFilterType::TypeOil, 0}, {FixPhotoFilterType::TypePencil, 0},
        {FixPhotoFilterType::TypePointillist, 0}, {FixPhotoFilterType::TypeWaterColour, 0},
    };
    const CRect area(40, 30, 160, 110);
    CRect work = area;
    // The effect may also touch one pixel around the area, so (39, 29, 161, 111) is left out when
    // the rest is compared with the source.
    work.InflateRect(1, 1);
    for (int depth : {24, 32}) {
        const LtUserMemBitmapPtr photo = PhotoCrop(200, 140, depth);
        for (const auto& effect : effects) {
            SCOPED_TRACE(::testing::Message() << "type " << effect.type << " mode " << effect.blackWhiteType
                                              << " at " << depth << " bits");
            Kernel::CPtr<DezavirArovudFilter> filter = Filter(effect.type);
            filter->SetBlackWhiteType(effect.blackWhiteType);
            // Colour mode with saturation 0 would leave the photo as it is.
            filter->SetBlackWhiteColourSaturation(-100);
            // Declared before compose and so destroyed after it, because compose holds a pointer
            // to the sink.
            RecordingSink sink;
            FixPhotoMainBitmapWndCompose compose(&sink, photo, area, O2DLtScale(1.0), FALSE,
                                                 Kernel::CPtr<FixPhotoFilter>(filter.GetPtr()));
            ASSERT_TRUE(compose.Start());
            ::WaitForSingleObject(compose.m_hThread, INFINITE);
            const LtUserMemBitmapPtr result = compose.GetResult();
            ASSERT_TRUE(result);
            ASSERT_EQ(result->GetBitsPerPixel(), depth);
            EXPECT_EQ(DifferenceOutside(*result, *photo, work), "");
            // The area has 120 * 80 = 9600 pixels, so more than 2400 must differ. The bound is
            // loose because an effect may leave many pixels as they were.
            EXPECT_GT(ChangedPixelsInside(*result, *photo, area), area.Width() * area.Height() / 4);
            // Progress climbs to the end and the display is cleared afterwards.
            ASSERT_GE(sink.reports.size(), 2u);
            // The loop stops one short of the end, since the last report is the one that clears
            // the display and takes no part in the climb.
            int last = 0;
            for (std::size_t i = 0; i + 1 < sink.reports.size(); ++i) {
                EXPECT_GE(sink.reports[i].m_position, last);
                last = sink.reports[i].m_position;
            }
            EXPECT_EQ(last, 100);
            EXPECT_EQ(sink.reports.back().m_active, 0);
        }
    }
}

TEST_F(DezavirArovudFilterTest, PencilIsLaidOverWhiteAndTheOtherStylesAreCopiedIn)
{
    // A painted part, half opaque red, half fully transparent.
    Kernel::CPtr<CMemoryBitmap> painted = new CMemoryBitmap;
    // Four by two pixels, exactly the size of the work area below. Columns 0 and 1 get opaque red,
    // in blue, green, red, alpha order; columns 2 and 3 stay zero.
    ASSERT_TRUE(painted->Create(4, 2, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0));
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) {
            BYTE* p = painted->Row(y) + 4 * x;
            p[2] = 255;
            p[3] = 255;
        }
    const LtUserMemBitmapPtr prepared = BitmapTest::Filled(8, 6, {10, 20, 30, 255});
    // Painted pixel (0, 0) lands on (2, 1) and painted pixel (3, 1) on (5, 2), the two places
    // checked in the results.
    const CRect work(2, 1, 6, 3);
    const Kernel::CPtr<Kernel::CBaseBitmap> rendered(painted.GetPtr());
    const LtUserMemBitmapPtr pencil =
        Filter(FixPhotoFilterType::TypePencil)->CompositePainterlyResult(prepared, work, rendered);
    const LtUserMemBitmapPtr oil = Filter(FixPhotoFilterType::TypeOil)->CompositePainterlyResult(prepared, work, rendered);
    ASSERT_TRUE(pencil && oil);
    EXPECT_EQ(BitmapTest::Pixel(pencil.GetPtr(), 2, 1), BitmapTest::Pixel(oil.GetPtr(), 2, 1));
    // Opaque paint looks the same either way; the two methods part where the painting is
    // transparent.
    EXPECT_EQ(BitmapTest::Pixel(pencil.GetPtr(), 2, 1), "(0, 0, 255, 255)");
    EXPECT_EQ(BitmapTest::Pixel(pencil.GetPtr(), 5, 2), "(255, 255, 255, 255)");
    // Copying brings the transparent pixel over as it is, alpha included, instead of blending it
    // with the prepared photo.
    EXPECT_EQ(BitmapTest::Pixel(oil.GetPtr(), 5, 2), "(0, 0, 0, 0)");
    EXPECT_EQ(BitmapTest::Pixel(pencil.GetPtr(), 0, 0), "(10, 20, 30, 255)");
    // The prepared copy is the caller's and stays as it was.
    EXPECT_EQ(BitmapTest::Pixel(prepared.GetPtr(), 5, 2), "(10, 20, 30, 255)");
}

TEST_F(DezavirArovudFilterTest, AViewScalePreviewComesBackAtThePhotosSizeNearTheFullSizeRendering)
{
    const LtUserMemBitmapPtr photo = PhotoCrop(480, 320);
    const CRect area = Whole(*photo);
    // The comic book's ink lines keep their width at every scale, so a reduced view is darker.
    for (const auto& [type, tolerance] : {std::pair{FixPhotoFilterType::TypeStainedGlass, 12.0},
                                          {FixPhotoFilterType::TypeComicBook, 18.0},
                                          {FixPhotoFilterType::TypeOil, 12.0}}) {
        SCOPED_TRACE(type);
        Kernel::CPtr<DezavirArovudFilter> filter = Filter(type);
        const O2DLtScale quarter(0.25);
        LtUserMemBitmapPtr full, preview;
        // The same filter renders twice: once at full size, once on a copy of 120 by 80 that is
        // enlarged again.
        ASSERT_TRUE(filter->Apply(nullptr, photo, &full, nullptr, &area, FALSE, nullptr));
        ASSERT_TRUE(filter->Apply(nullptr, photo, &preview, nullptr, &area, TRUE, &quarter));
        ASSERT_EQ(preview->GetWidth(), 480);
        ASSERT_EQ(preview->GetHeight(), 320);
        // Means are compared, not pixels, because cells and strokes do not fall on the same places
        // at the two scales.
        const std::vector<double> a = MeanColour(*full, area), b = MeanColour(*preview, area);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a[c], b[c], tolerance) << "channel " << c;
    }
}

TEST_F(DezavirArovudFilterTest, BlackAndWhiteNeverScalesAndRunsTwoStepsOnlyWithoutSepiaOrColour)
{
    const LtUserMemBitmapPtr photo = PhotoCrop(160, 120);
    const CRect area = Whole(*photo);
    const O2DLtScale quarter(0.25);
    for (const auto& [mode, ranges] : {std::pair{0, std::vector<std::pair<int, int>>{{0, 50}, {50, 100}}},
                                       {1, {{0, 100}}},
                                       {2, {{0, 100}}}}) {
        // A new filter for each mode keeps the ranges of the previous run out of the comparison.
        CountingFilter filter;
        filter.SetType(FixPhotoFilterType::TypeBlackAndWhite);
        filter.SetBlackWhiteType(mode);
        LtUserMemBitmapPtr result;
        // View scaling is asked for with a quarter scale, and this effect must ignore it.
        ASSERT_TRUE(filter.Apply(nullptr, photo, &result, nullptr, &area, TRUE, &quarter)) << mode;
        EXPECT_EQ(filter.ranges, ranges) << mode;
        // Rendered at full size: nothing was reduced and enlarged, so the film's grey is exact.
        EXPECT_EQ(result->GetWidth(), 160);
        // The middle pixel of the photo, at 3 bytes a pixel.
        const BYTE* p = result->GetScanLine(60) + 3 * 80;
        if (mode == 0) {
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << BitmapTest::Pixel(result.GetPtr(), 80, 60);
        }
    }
    // The contrast of mode 0 is a step of its own.
    Kernel::CPtr<DezavirArovudFilter> flat = Filter(FixPhotoFilterType::TypeBlackAndWhite);
    // Differs from flat in the contrast alone, which is 0 by default.
    Kernel::CPtr<DezavirArovudFilter> contrasty = Filter(FixPhotoFilterType::TypeBlackAndWhite);
    contrasty->SetBlackWhiteBWContrast(60);
    LtUserMemBitmapPtr a, b;
    ASSERT_TRUE(flat->Apply(nullptr, photo, &a, nullptr, &area, FALSE, nullptr));
    ASSERT_TRUE(contrasty->Apply(nullptr, photo, &b, nullptr, &area, FALSE, nullptr));
    EXPECT_NE(BitmapTest::SameAs(a.GetPtr(), b.GetPtr()), "");
}

TEST_F(DezavirArovudFilterTest, UnknownEffectsModesAndStylesRenderNothingAndLeaveTheResultAsGiven)
{
    const LtUserMemBitmapPtr photo = PhotoCrop(80, 60);
    const CRect area = Whole(*photo);
    // A small bitmap of another size stands in the result beforehand, so any write to it shows.
    const LtUserMemBitmapPtr given = BitmapTest::Filled(2, 2, {1, 2, 3});
    const auto refused = [&](DezavirArovudFilter& filter) {
        LtUserMemBitmapPtr result = given;
        const BOOL done = filter.Apply(nullptr, photo, &result, nullptr, &area, FALSE, nullptr);
        // Compares the pointers, not the pixels: the result must still be the very same bitmap.
        return !done && result.GetPtr() == given.GetPtr();
    };
    // SetType takes any number; it is Apply that must turn down the ones that are no studio
    // effect.
    for (int type : {9, 20, 0, -1}) {
        Kernel::CPtr<DezavirArovudFilter> filter = Filter(static_cast<Type>(type));
        EXPECT_TRUE(refused(*filter)) << type;
    }
    Kernel::CPtr<DezavirArovudFilter> mode = Filter(FixPhotoFilterType::TypeBlackAndWhite);
    // Modes 0 to 2 exist, so 3 is the first one past them.
    mode->SetBlackWhiteType(3);
    EXPECT_TRUE(refused(*mode));
    // A machine without the styles file has no painting style to render.
    LocalMachine bare;
    doc->SetSettings(&bare, user.get());
    EXPECT_TRUE(refused(*Filter(FixPhotoFilterType::TypeOil)));
    // The document goes back to the fixture's machine, since bare ends with this test while the
    // document belongs to the fixture, and the check below expects the usual settings.
    doc->SetSettings(machine.get(), user.get());

    // An area outside the photo leaves nothing to render.
    LtUserMemBitmapPtr result;
    const CRect outside(500, 500, 600, 600);
    EXPECT_FALSE(Filter(FixPhotoFilterType::TypeComicBook)->Apply(nullptr, photo, &result, nullptr, &outside, FALSE,
                                                                  nullptr));
    EXPECT_FALSE(result);
}

TEST_F(DezavirArovudFilterTest, ASignalledCancelFailsTheRunWhateverWasRendered)
{
    const LtUserMemBitmapPtr photo = PhotoCrop(120, 90);
    const CRect area = Whole(*photo);
    // Manual reset, not signalled at first. Once set it stays set, so the one event cancels all
    // three runs; an automatic one would be used up by the first wait on it.
    CEvent cancel(FALSE, TRUE);
    cancel.SetEvent();
    // Two raster effects, one of them with two steps, and one painted effect, as each kind has its
    // own path to the cancel check.
    for (Type type : {FixPhotoFilterType::TypeStainedGlass, FixPhotoFilterType::TypeBlackAndWhite,
                      FixPhotoFilterType::TypePointillist}) {
        LtUserMemBitmapPtr result;
        EXPECT_FALSE(Filter(type)->Apply(nullptr, photo, &result, cancel, &area, FALSE, nullptr)) << type;
    }
    // Cancelled while the painting runs: the compose thread stops and shows nothing.
    const LtUserMemBitmapPtr large = PhotoCrop(1200, 800);
    RecordingSink sink;
    FixPhotoMainBitmapWndCompose compose(&sink, large, Whole(*large), O2DLtScale(1.0), FALSE,
                                         Kernel::CPtr<FixPhotoFilter>(Filter(FixPhotoFilterType::TypeOil).GetPtr()));
    ASSERT_TRUE(compose.Start());
    // Gives the thread time to get into the painting. The photo has to be large enough for oil to
    // take longer than this, or a finished result would be there to return.
    Sleep(50);
    compose.Stop();
    EXPECT_FALSE(compose.GetResult());
    // A cancelled run gives no result but does not count as a failure, so a caller can tell the
    // two apart.
    EXPECT_FALSE(compose.HasFailed());
}

} // namespace
