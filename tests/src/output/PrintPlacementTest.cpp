// Pages and templates on a printer's sheet: scaled down to the printable area only when they do
// not fit, centred on the paper as far as the printable area allows, and templates turned to
// the paper's orientation.
#include "src/output/PrintPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PrintPlacement::FitOnSheet;
using PrintPlacement::PlaceTemplate;

// A4 and US letter at 300 dpi, 50 pixels of each edge unprintable.
const O2DDblSize kA4(2480, 3508), kLetter(2550, 3300), kA4Landscape(3508, 2480);
const O2DDblRect kA4Area(50, 50, 2430, 3458), kLetterArea(50, 50, 2500, 3250), kA4LandscapeArea(50, 50, 3458, 2430);

void ExpectNear(const O2DDblRect& actual, const O2DDblRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 0.01);
    EXPECT_NEAR(actual.top, expected.top, 0.01);
    EXPECT_NEAR(actual.right, expected.right, 0.01);
    EXPECT_NEAR(actual.bottom, expected.bottom, 0.01);
}

TEST(PrintPlacement, APageFitsThePrintableAreaCentredOnTheSheet)
{
    const struct {
        const char* what;
        O2DDblSize content, paper;
        O2DDblRect printable, expected;
    } cases[] = {
        // Width-bound: 2380 / 2550 of the letter page, the height centred.
        {"letter on A4", kLetter, kA4, kA4Area, {50, 214, 2430, 3294}},
        // Height-bound: 3200 / 3508, the width centred.
        {"A4 on letter", kA4, kLetter, kLetterArea, {143.865, 50, 2406.135, 3250}},
        {"A4 on A4", kA4, kA4, kA4Area, {50, 3508 * (1 - 2380.0 / 2480) / 2, 2430, 3508 * (1 + 2380.0 / 2480) / 2}},
        {"a small page is not enlarged", {1000, 500}, kA4, kA4Area, {740, 1504, 1740, 2004}},
        // A wide left margin: the centre would start in it, so the page starts at its edge.
        {"uneven margins", {2300, 100}, kA4, {100, 50, 2430, 3458}, {100, 1704, 2400, 1804}},
        {"nothing to place", {0, 0}, kA4, kA4Area, {50, 50, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(FitOnSheet(c.content, c.paper, c.printable), c.expected);
    }
}

TEST(PrintPlacement, ATemplateStaysWhereItFitsAndIsTurnedOrScaledWhereItDoesNot)
{
    // The shipped "2 Photos" of A4 and of letter, in 1/300 inch from the paper's corner.
    const std::vector<O2DDblRect> a4Two{{150, 150, 2330, 1716}, {150, 1792, 2330, 3358}};
    const std::vector<O2DDblRect> letterTwo{{150, 150, 2400, 1612}, {150, 1688, 2400, 3150}};
    const struct {
        const char* what;
        std::vector<O2DDblRect> places;
        O2DDblSize paper;
        O2DDblRect printable;
        std::vector<O2DDblRect> expected;
    } cases[] = {
        {"inside the printable area", a4Two, kA4, kA4Area, a4Two},
        // Turned, 3208 x 2180, centred on the landscape sheet; the top photo comes first, on the left.
        {"portrait template on landscape paper", a4Two, kA4Landscape, kA4LandscapeArea,
         {{150, 150, 1716, 2330}, {1792, 150, 3358, 2330}}},
        {"letter template inside A4's printable area", letterTwo, kA4, kA4Area, letterTwo},
        // The A4 template's 3208 high is more than letter's 3200: scaled by 3200 / 3208.
        {"A4 template on letter", a4Two, kLetter, kLetterArea,
         {{1275 - 1090 * 3200.0 / 3208, 50, 1275 + 1090 * 3200.0 / 3208, 50 + 1566 * 3200.0 / 3208},
          {1275 - 1090 * 3200.0 / 3208, 50 + 1642 * 3200.0 / 3208, 1275 + 1090 * 3200.0 / 3208, 3250}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<O2DDblRect> placed = PlaceTemplate(c.places, c.paper, c.printable);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (size_t i = 0; i < placed.size(); ++i)
            ExpectNear(placed[i], c.expected[i]);
    }
}

} // namespace
