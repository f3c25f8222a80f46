// The Tags pane beside the Album view with a tag selected by a click: the row is lit with the
// selection's orange across the pane, the other rows stay as they were, and the name shows whole.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"

namespace Desktop {
namespace {

constexpr int kColumnWidth = 270;

// The pixels of the row's band, across the docking column, that are orange: much red, some
// green, little blue.
int OrangePixels(const QImage& client, int rowMiddle)
{
    int count = 0;
    for (int y = rowMiddle - 8; y <= rowMiddle + 8; ++y)
        for (int x = 0; x < kColumnWidth; ++x) {
            const QRgb pixel = client.pixel(x, y);
            count += qRed(pixel) > qBlue(pixel) + 60 && qGreen(pixel) > qBlue(pixel) + 20 ? 1 : 0;
        }
    return count;
}

TEST(SelectedTag, AClickedTagsRowIsLitOrangeAcrossThePane)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    std::vector<int> rows;
    album.ShowView("F2", [&](const QImage& image) { return (rows = TagRows(image)).size() >= 6; });
    ASSERT_GE(rows.size(), 6u) << "the Tags pane's rows are not drawn\n" << album.Diagnostics();
    const ScreenRect client = album.Client();
    // Favourites, the first row under Unassigned.
    Click(client.x + kRowNameX + 10, client.y + rows[1]);
    MoveMouse(client.x + client.width - 5, client.y + client.height - 5);
    const QImage lit = WaitForClientImage(album.Frame(), [&](const QImage& image) { return OrangePixels(image, rows[1]) > 200; });
    SaveShot("selected-tag", ScreenRect{client.x, client.y, kColumnWidth, rows.back() + 30});
    EXPECT_GT(OrangePixels(lit, rows[1]), 200) << "the selected row is not lit orange";
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(OrangePixels(lit, rows[i]), 0) << "row " << i << " is lit too";
}

} // namespace
} // namespace Desktop
