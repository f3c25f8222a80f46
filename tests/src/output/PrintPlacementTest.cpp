// Pages on a printer's sheet: scaled down to the printable area only when they do not fit, and
// centred on the paper as far as the printable area allows.
#include "src/output/PrintPlacement.h"

#include <gtest/gtest.h>

namespace {

using PrintPlacement::FitOnSheet;

// A4 and US letter at 300 dpi, 50 pixels of each edge unprintable.
const O2DDblSize kA4(2480, 3508), kLetter(2550, 3300);
const O2DDblRect kA4Area(50, 50, 2430, 3458), kLetterArea(50, 50, 2500, 3250);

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

} // namespace
