#pragma once
// The Album view with its Tags pane, read back from a picture of the frame's client area: the
// pane's tag rows and the view's cells and their pictures, wherever the frame's size puts them.
#include <QImage>
#include <QRect>

#include <filesystem>
#include <vector>

namespace Desktop {

// Where a tag's name is drawn in its row.
inline constexpr int kRowNameX = 75;
// The height at which the cells' pictures are crossed.
inline constexpr int kThumbnailMiddle = 122;

// The middle of each tag row, top first, found from the rows' photo-count bars: the first is
// Unassigned's, blue while it holds every photo, and each row below it has one.
std::vector<int> TagRows(const QImage& client);
// The middle of each cell's picture, left first.
std::vector<int> ThumbnailColumns(const QImage& client);

// A cell's picture inside the white frame the view draws round it, from a point on the picture;
// empty when no frame is met on some side.
QRect FramedPicture(const QImage& client, QPoint inside);
// The first framed picture met going down the column at x.
QRect FramedPictureBelow(const QImage& client, int x);
// The mean difference of red, green and blue between a picture on the screen and a movie frame
// scaled to its size, over its upper two fifths, clear of the play marker drawn over videos.
double UpperDifference(const QImage& shown, const QImage& frame);
// A movie's first frame, decoded by the program's media reader; null when none decodes.
QImage FirstMovieFrame(const std::filesystem::path& movie);

} // namespace Desktop
