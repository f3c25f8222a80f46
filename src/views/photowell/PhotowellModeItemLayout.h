#pragma once
// PhotowellModeItemLayout: the geometry of one thumbnail cell of the photowell family: the kind
// icon, stars and notes badge of the top strip, the picture and tag column of the middle, the
// captions of the bottom strip and the corner hot spot, all relative to the cell's top-left.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/Layout.h"

#include <vector>

class AlbumItemTag;
class LtUserMemBitmap;
class PhotowellModeItem;

// The content rectangles of a cell, relative to its top-left corner.
struct PhotowellModeItemContentRects {
    CRect m_kindIconRect;
    CArray<CRect, const CRect&> m_starRects;
    CRect m_notesRect;
    CArray<CRect, const CRect&> m_tagIconRects;
    CRect m_pictureArea;
    CRect m_dateCaptionRect;
    CRect m_timeCaptionRect;
    // The lower-right triangle of this is the corner hot spot.
    CRect m_cornerRect;
};

// One computed set of the layout's content rectangles, filled before the layout takes it.
class PhotowellModeItemLayoutDynamicDimOffsets : public PhotowellModeItemContentRects {
public:
    virtual ~PhotowellModeItemLayoutDynamicDimOffsets() = default;
};

// The content rectangles are read directly by the renderer, the select tool and the hit-test
// trackers.
class PhotowellModeItemLayout : public Layout, public PhotowellModeItemContentRects {
public:
    enum ContentArea { TopStrip = 0, Middle = 1, BottomStrip = 2 };

    PhotowellModeItemLayout() = default;
    ~PhotowellModeItemLayout() override = default;
    PhotowellModeItemLayout(const PhotowellModeItemLayout&) = delete;
    PhotowellModeItemLayout& operator=(const PhotowellModeItemLayout&) = delete;

    void Recalculate() override;
    // Picture sizes from the item's content helper.
    void PreRecalculate() override;
    virtual void SetItem(PhotowellModeItem* item);
    // Where a picture goes inside the area: fitted, centred, never enlarged, with room left for
    // the frame and the shadow; a non-zero placeholder kind fits the standard picture size.
    virtual void FitPicture(CRect& out, const CRect& area, int placeholderKind);
    virtual PhotowellModeItemLayoutDynamicDimOffsets* CreateDimOffsets();
    virtual void ApplyDimOffsets(const PhotowellModeItemLayoutDynamicDimOffsets& offsets);
    virtual void LayoutContentArea(int area, CSize cellSize, int levelOfDetail,
                                   PhotowellModeItemLayoutDynamicDimOffsets& offsets);
    virtual void LayoutStars(const CRect& band, CArray<CRect, const CRect&>& out);
    // Cuts the column down to the places it used.
    virtual void LayoutTagPlaces(int count, CRect& column, CArray<CRect, const CRect&>& out);

    void GetPictureRect(CRect& out, int placeholderKind) { FitPicture(out, m_pictureArea, placeholderKind); }
    void GetVideoMarkerRect(CRect& out, const CRect& picture) const;
    // The item's tags that a cell shows: all but smart tags and the unassigned tag.
    void GetShownTags(std::vector<AlbumItemTag*>& out) const;
    // The tag badges to draw, each with its picture and place; with more set the last place
    // (null tag, no picture) stands for the tags that found no place or have no picture.
    void GetTagIcons(std::vector<AlbumItemTag*>& tags, std::vector<LtUserMemBitmapPtr>& bitmaps,
                     CArray<CRect, const CRect&>& places, BOOL& more) const;
    // Project members tiled over the picture rectangle, the project's poster last.
    void GetMemberRects(CArray<CRect, const CRect&>& out);
    int GetMemberCellSize();
    CRect GetAreaRect(int area, CSize cellSize, int levelOfDetail) const;

    PhotowellModeItem* GetItem() const { return m_item; }
    // The grid's level of detail; 0 (nothing laid out) without an item in a mode with a grid.
    int GetLevelOfDetail() const;

protected:
    PhotowellModeItem* m_item = nullptr;
    CSize m_notesPictureSize{20, 20};
    CSize m_cornerPictureSize{20, 20};
    int m_topStripHeight = 24;
    int m_bottomStripHeight = 20;
    CRect m_pictureMargins{4, 1, 1, 1};
    int m_kindIconBoxWidth = 26;
    int m_notesBoxWidth = 22;
    CRect m_starBandMargins{1, 2, 1, 2};
    CSize m_tagIconGap{1, 1};
    float m_tagColumnFraction = 0.33f;
    CRect m_tagColumnMargins{4, 1, 1, 1};
    CRect m_captionMargins{4, 1, 3, 1};
    int m_captionGap = 3;
    CSize m_videoMarkerSize{46, 30};
    CSize m_dateTemplateSize{0, 0};
    CSize m_timeTemplateSize{0, 0};
    CSize m_standardPictureSize{100, 100};
};

// Columns and rows of cells of the size, separated by the gap, that fit in the rectangle.
void GridFit(const CRect& rect, CSize cell, CSize gap, int& columns, int& rows);
// The union of the rectangles; the first alone when there is one, empty for none.
CRect UnionOfRects(const CArray<CRect, const CRect&>& rects);
// The transform from destination pixels to picture pixels that shows the picture, turned by the
// display transform, in the picture rectangle shifted by the origin. FALSE for no picture or an
// empty rectangle.
BOOL ComputePictureTransform(CPoint origin, const CRect& pictureRect, const O2DLtGeneral& display,
                             const LtUserMemBitmap* picture, O2DLtGeneral& out);
// Nearest integer, halves to even, as every pixel position from a real number.
int RoundToPixel(double value);
// A rectangle of the size with its centre on the other's centre point.
CRect CentredRect(CSize size, const CRect& in);
