#pragma once
// XmlDesignWndToolHitTestTracker: what of the page lies under the pointer on the design canvas
// (the title, a photo placeholder, its nudge bar, the gap before it or one of its buttons), for
// the canvas tool. Of overlapping placeholders it prefers one holding a photo, keeps the one
// hovered while the pointer travels on to its bar, and lets Tab cycle through them.
#include "src/design/editing/IntPairSort.h"
#include "src/views/tools/HitTestTracker.h"

#include <vector>

class XmlDesignWizardPage;
class XmlDesignWndTool;

class XmlDesignWndToolHitTestTracker : public HitTestTracker {
    DECLARE_DYNAMIC(XmlDesignWndToolHitTestTracker)

public:
    XmlDesignWndToolHitTestTracker() = default;
    void Attach(XmlDesignWndTool* tool, int intervalMs);
    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;
    // Where the message being handled happened; the last point tested outside any message.
    CPoint GetPointerPosition() override;
    // Tab: the next placeholder holding a photo under the pointer.
    void CycleCandidates();
    // 2 for a placeholder holding a photo, 1 for an empty one.
    static int Score(XmlDesignWizardPage* page, int item);
    static void KeepFilledCandidates(XmlDesignWizardPage* page, std::vector<int>& candidates);
    static bool PickBestCandidate(XmlDesignWizardPage* page, const std::vector<int>& candidates, int* item,
                                  int* bestScore);

    int GetCurrentItem() const { return m_currentItem; }
    int GetCurrentButton() const { return m_currentButton; }

private:
    XmlDesignWizardPage* GetPage() const;
    struct PlaceholderFlags {
        bool inQuad = false, inBox = false, onGap = false, onBar = false, onButton = false;
        int button = -1;
        bool Any() const { return inQuad || inBox || onGap || onBar || onButton; }
    };
    PlaceholderFlags TestItem(XmlDesignWizardPage* page, const CPoint& point, int item) const;
    void HitPlaceholderAreas(XmlDesignWizardPage* page, const CPoint& point, bool keepCurrent, int* kind);

    XmlDesignWndTool* m_tool = nullptr;
    int m_currentItem = -1;
    int m_previousItem = -1;
    int m_currentButton = -1;
    int m_previousButton = -1;
    CPoint m_lastPoint{-1, -1};
};
