#pragma once
// The Album view with its Tags pane, read back from a picture of the frame's client area: the
// pane's tag rows and the view's cells, wherever the frame's size puts them.
#include <QImage>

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

} // namespace Desktop
