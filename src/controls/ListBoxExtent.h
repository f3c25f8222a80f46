#pragma once
// A list box scrolled sideways as far as its widest string needs, in its own font.
class CListBox;

// The widest string's width plus the font's average character width, as the list's extent.
void FitHorizontalExtent(CListBox& list);
