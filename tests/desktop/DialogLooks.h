#pragma once
// What a user sees of a dialog as it opens: where it stands against its owner and the screen,
// and whether the headings of its list's columns show whole. Each gives what is wrong, or an
// empty text.
#include <string>

#include <QImage>

#include "tests/desktop/XDisplay.h"

namespace Desktop {

// The dialog's frame lies inside the work area, its middle within a few pixels of the owner's
// (or of where the owner's middle puts it once it is kept inside the work area).
std::string PlacementFaults(const WindowInfo& dialog, const WindowInfo& owner);

// The header of a list in the picture, found as the band its column separators span: each of at
// least `columns` headings ends clear of its column's right edge and of the list's, and none ends
// in the dots of an elided text.
std::string HeadingFaults(const QImage& picture, int columns);

// A file dialog just opened: its place, then its four detail headings, which Qt fits only once it
// has listed the folder on a thread of its own, so they are looked at until whole or a while has
// passed.
std::string FileDialogFaults(const WindowInfo& dialog, const WindowInfo& owner);

} // namespace Desktop
