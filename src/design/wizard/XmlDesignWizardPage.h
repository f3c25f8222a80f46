#pragma once
// XmlDesignWizardPage: one page of the open design. Besides its model (XmlDesignPage) it keeps
// the page's draw objects and rebuilds only what an edit made stale: an edit marks its part, and
// the next GetDrawObjects builds that part again from a snapshot of the page (for images, only
// the stale items). It remembers where its draw objects lie and its resolved layout, and hands
// the canvas render requests. The free routines build, place and order the draw objects of any
// snapshot: the page's own, a gallery preview's, a printed page's.
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignPage.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/design/render/XmlDesignImageDrawObject.h"
#include "outside/2d/O2DDblSize.h"
#include "src/design/wizard/XmlDesignWizardPageDrawObjects.h"

#include <vector>

// The parts of a page whose draw objects are rebuilt together.
enum PagePart : unsigned {
    PagePartBackground = 0x0001,
    PagePartImages = 0x0100,
    PagePartTitle = 0x0200,
    PagePartCalendar = 0x8000,
    PagePartsAll = 0x8301,
};

class XmlDesignWizardPage : public XmlDesignPage {
public:
    using DrawObjects = std::vector<Kernel::CPtr<XmlDesignDrawObject>>;

    XmlDesignWizardPage();
    // The page of a template at that layout position.
    XmlDesignWizardPage(const CString& templateName, int layoutIndex);
    // Shares the other page's draw objects.
    XmlDesignWizardPage(const XmlDesignWizardPage& other);
    ~XmlDesignWizardPage() override;

    void SetTitleEffects(const CStringArray& effects) override;
    void SetTitleUnderline(int underline) override;
    void SetTitlePointSize(int pointSize) override;
    void SetTitleBold(int bold) override;
    void SetTitleItalic(int italic) override;
    void SetTitleFont(const CString& font) override;
    void SetTitleText(const CString& text) override;
    void SetTitleColour(const CString& colour) override;
    void SetTitleOpacity(const CString& opacity) override;
    void SetBackground(const CString& background) override;
    bool SetPhotoItemID(int placeholder, const GUID& id) override;
    bool NudgePhoto(int placeholder, NudgeKind kind, int stepPixels, double amount) override;
    void SetLayout(const CString& layout) override;
    void UpdateTitlePointSize() override;
    using XmlDesignPage::operator=;
    // The model's values, with the layout and title effects set again so they are marked.
    XmlDesignPage& operator=(const XmlDesignPage& other) override;

    // Rebuilds what is dirty, then the page's draw objects in drawing order, one reference each
    // for the caller.
    void GetDrawObjects(DrawObjects& out);
    void EnsureDrawObjects();
    const XmlDesignWizardPageDrawObjectPositions& GetPositions();
    // A request for the background renderer over the page's draw objects; the caller owns it.
    XmlDesignASyncRendererRequest* CreateRenderRequest(const XmlDesignRendererInfo& info, INT_PTR targetKey);
    void InvalidateParts(unsigned parts);
    void InvalidateAllParts();
    // Back to no draw objects and everything dirty: what a page not used lately keeps.
    void DiscardDrawObjects();
    void ReleaseDrawObjects() { m_drawObjects.clear(); }
    void InvalidateImageItem(int itemIndex);
    void MarkImageItemStale(int itemIndex);
    void MarkItemIDStale(const GUID& id);
    bool IsItemIDStale(const GUID& id) const;
    void ReleaseLayoutObject() { m_layoutObject = nullptr; }
    void InitNudgeBarMetrics();

    // The wizard's activation stamp: later activations have larger stamps.
    ULONGLONG GetLastUsedTick() const { return m_lastUsedTick; }
    void SetLastUsedTick(ULONGLONG tick) { m_lastUsedTick = tick; }
    unsigned GetDirtyParts() const { return m_dirtyParts; }
    const CArray<GUID, const GUID&>& GetStaleItemIDs() const { return m_staleItemIds; }
    const CLayerEffects& GetTitleLayerEffects() const { return m_titleLayerEffects; }
    XmlDesignLayout* GetLayoutObject() const { return m_layoutObject.GetPtr(); }
    double GetNudgeBarOffset() const { return m_nudgeBarOffset; }
    double GetNudgeGroupGap() const { return m_nudgeGroupGap; }
    const O2DDblRect& GetNudgeBarMargins() const { return m_nudgeBarMargins; }
    double GetNudgeButtonWidth() const { return m_nudgeButtonWidth; }
    double GetNudgeButtonHeight() const { return m_nudgeButtonHeight; }
    double GetNudgeButtonGap() const { return m_nudgeButtonGap; }

    // Where the canvas of the open design shows the page's photos and title, and what lies under a
    // point of it, all in the canvas's client pixels. Lists of placeholders run topmost first,
    // those of bars and gaps in layout order; the flags choose the saved quads (shapes, extents
    // or bounds).
    void GetNudgeBarMetrics(double& offset, O2DDblRect& margins, O2DDblSize& buttonSize, double& groupGap,
                            double& buttonGap) const;
    bool GetPlaceholderQuads(bool useExtents, bool useBounds, std::vector<O2DDblQuad>& quads, std::vector<int>& flags);
    // Below the photo when it fits on the canvas clear of the title, else above, else inside.
    O2DDblQuad GetNudgeBarQuad(const O2DDblQuad& photo, bool* above = nullptr, bool* below = nullptr,
                               bool* inside = nullptr);
    O2DDblQuad GetNudgeGapQuad(const O2DDblQuad& photo);
    // Empty for an index outside 0 to 6.
    O2DDblQuad GetNudgeButtonQuad(const O2DDblQuad& photo, int button);
    O2DDblQuad GetTitleQuad(bool useBounds);
    bool HitTestTitle(const CPoint& point, bool useBounds);
    bool HitTestPlaceholders(const CPoint& point, std::vector<int>& items, bool useExtents, bool useBounds);
    bool HitTestPlaceholderBoxes(const CPoint& point, std::vector<int>& items, bool useExtents, bool useBounds);
    bool HitTestNudgeBars(const CPoint& point, std::vector<int>& items, bool useExtents, bool useBounds);
    bool HitTestNudgeGaps(const CPoint& point, std::vector<int>& items, bool useExtents, bool useBounds);
    bool HitTestNudgeButton(const CPoint& point, int itemIndex, int* button, bool useExtents, bool useBounds);
    // A placeholder of the layout that holds a photo: only those get a nudge bar.
    bool ShowsNudgeBar(int itemIndex, const std::vector<int>& flags) const;

private:
    enum class NudgeArea { Bar, Gap };
    bool GetNudgeHitQuads(bool useExtents, bool useBounds, std::vector<O2DDblQuad>& quads, std::vector<int>& flags);
    bool HitTestNudgeAreas(const CPoint& point, std::vector<int>& items, bool useExtents, bool useBounds, NudgeArea area);
    bool HitTestPlaceholderAreas(const CPoint& point, std::vector<int>& items, bool useExtents, bool useBounds,
                                 bool boxes);
    // The canvas's view of the layout; the identity without a canvas.
    O2DLtGeneral GetCanvasTransform() const;
    void RemoveStaleDrawObjects(unsigned parts);
    void MarkPhotoChanged(int placeholder);

    // 64-bit: a stamp a millisecond could not tell two activations apart.
    ULONGLONG m_lastUsedTick = 0;
    unsigned m_dirtyParts = PagePartsAll;
    CArray<GUID, const GUID&> m_staleItemIds;
    CLayerEffects m_titleLayerEffects;
    DrawObjects m_drawObjects;
    XmlDesignWizardPageDrawObjectPositions m_positions;
    Kernel::CPtr<XmlDesignLayout> m_layoutObject;
    double m_nudgeBarOffset = 5.0;
    double m_nudgeGroupGap = 16.0;
    O2DDblRect m_nudgeBarMargins{7, 4, 7, 7};
    double m_nudgeButtonWidth = 20.0;
    double m_nudgeButtonHeight = 20.0;
    double m_nudgeButtonGap = 4.0;
};

// New draw objects of the snapshot's parts, appended to the list with one reference each.
void BuildDrawObjects(const XmlDesignWizardPageDrawObjects& snapshot, XmlDesignWizardPage::DrawObjects& list);
// The placeholder frame of a layout item in design units with the item's rotation, its photo and nudge.
void PlaceImageDrawObject(XmlDesignImageDrawObject& object, const XmlDesignLayout& layout,
                          const XmlDesignImageItem& item, const GUID& photo, const PhotoNudgeTransform& nudge);
// Background, the layout's images in its order, the calendar, the title; others are dropped.
void SortDrawObjects(const XmlDesignLayout* layout, XmlDesignWizardPage::DrawObjects& list);
