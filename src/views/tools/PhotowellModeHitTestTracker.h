#pragma once
// PhotowellModeHitTestTracker: the tracker of the photowell family's thumbnail grid: which cell
// lies under the pointer and which of its parts (picture, resize corner, stars with the star,
// date, time, picture area, notes, tag icons with the tag and the overflow mark).
// SwatchModeHitTestTracker: the shorter tests of the swatch-family modes' trackers, named by
// their tool: picture, then the resize corner where the mode has one, picture area and check box.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/tools/HitTestTracker.h"

class AlbumItemTag;
class CWnd;
class PhotowellMode;
class PhotowellModeItem;
class PhotowellModeSelectTool;

class PhotowellModeHitTestTracker : public HitTestTracker {
    DECLARE_DYNAMIC(PhotowellModeHitTestTracker)
public:
    PhotowellModeHitTestTracker() = default;
    ~PhotowellModeHitTestTracker() override;

    virtual void Attach(UINT intervalMs, CWnd* window, PhotowellModeSelectTool* tool);
    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;
    CPoint GetPointerPosition() override { return GetMessagePointInOwner(); }

    // The items are about to go: neither the current nor the previous values may name them.
    void ForgetItems(const CPtrArray& items);
    void ForgetAllItems();

    PhotowellModeItem* GetItem() const { return m_item; }
    PhotowellModeItem* GetPreviousItem() const { return m_previousItem; }
    int GetStarIndex() const { return m_starIndex; }
    int GetPreviousStarIndex() const { return m_previousStarIndex; }
    AlbumItemTag* GetTag() const { return m_tag.GetPtr(); }
    BOOL IsOverflow() const { return m_overflow; }
    PhotowellModeSelectTool* GetTool() const { return m_tool; }

protected:
    // The mode whose grid lies in the owner window now; null when the tool's mode is not shown.
    PhotowellMode* GetShownMode() const;
    // The photowell tests after HitItem, refining the kind.
    virtual void TestItemParts(PhotowellModeItem* item, const CRect& cell, const CPoint& point, int& kind);

    PhotowellModeSelectTool* m_tool = nullptr;
    CWnd* m_window = nullptr;
    PhotowellModeItem* m_item = nullptr;
    PhotowellModeItem* m_previousItem = nullptr;
    int m_starIndex = -1;
    int m_previousStarIndex = -1;
    Kernel::CPtr<AlbumItemTag> m_tag;
    Kernel::CPtr<AlbumItemTag> m_previousTag;
    BOOL m_overflow = FALSE;
    BOOL m_previousOverflow = FALSE;
};

class SwatchModeHitTestTracker : public PhotowellModeHitTestTracker {
    DECLARE_DYNAMIC(SwatchModeHitTestTracker)
public:
    // The parts tested after the cell itself, in this order.
    enum Tests { TestPicture = 1, TestResizeCorner = 2, TestPictureArea = 4, TestCheckBox = 8 };
    explicit SwatchModeHitTestTracker(int tests) : m_tests(tests) {}

protected:
    void TestItemParts(PhotowellModeItem* item, const CRect& cell, const CPoint& point, int& kind) override;

private:
    int m_tests;
};

// The trackers of the swatch-family tools, each with its tests.
class USBThumbnailModeHitTestTracker : public SwatchModeHitTestTracker {
public:
    USBThumbnailModeHitTestTracker() : SwatchModeHitTestTracker(TestPicture | TestPictureArea | TestCheckBox) {}
};

class PhotowellSwatchModeHitTestTracker : public SwatchModeHitTestTracker {
public:
    PhotowellSwatchModeHitTestTracker() : SwatchModeHitTestTracker(TestPicture | TestPictureArea) {}
};

class SelectItemSwatchModeHitTestTracker : public SwatchModeHitTestTracker {
public:
    SelectItemSwatchModeHitTestTracker() : SwatchModeHitTestTracker(TestPicture | TestPictureArea | TestCheckBox) {}
};

class RevertHistoryModeHitTestTracker : public SwatchModeHitTestTracker {
public:
    RevertHistoryModeHitTestTracker() : SwatchModeHitTestTracker(TestPicture | TestResizeCorner | TestPictureArea) {}
};
