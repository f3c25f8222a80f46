#pragma once
// XmlDesignWizardPageDrawObjects: everything a page's draw objects are built from, taken from a
// wizard page (and, for a preview, changed to another layout, background or template), so that
// the page itself, its previews and its prints are built by one routine. Lives for one build.
// XmlDesignWizardPageDrawObjectPositions: where a page's image and title draw objects lay after
// its last rebuild, in design units, for the editing tool and the hit tests.
#include "outside/2d/O2DDblQuad.h"
#include "outside/raster/LayerEffects.h"
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "platform/core/OleDateTime.h"
#include "src/design/model/PhotoNudgeTransform.h"

#include <vector>

class XmlDesignDrawObject;
class XmlDesignTemplate;
class XmlDesignWizardPage;

class XmlDesignWizardPageDrawObjects {
public:
    using Guids = CArray<GUID, const GUID&>;
    using Nudges = CArray<PhotoNudgeTransform, const PhotoNudgeTransform&>;

    XmlDesignWizardPageDrawObjects() = default;
    // Every part, unless parts names them.
    explicit XmlDesignWizardPageDrawObjects(XmlDesignWizardPage* page);
    XmlDesignWizardPageDrawObjects(XmlDesignWizardPage* page, unsigned parts);
    XmlDesignWizardPageDrawObjects(XmlDesignWizardPage* page, unsigned parts, const Guids& staleItemIds);
    virtual ~XmlDesignWizardPageDrawObjects() = default;

    void FillFromPage(XmlDesignWizardPage* page);
    // The template's layout for that page position (when its multi-layout has one), with empty
    // placeholders, and its background and title.
    void FillFromTemplate(const XmlDesignTemplate* designTemplate, int layoutIndex);
    void SetLayoutName(const CString& name) { m_layoutName = name; }
    void SetBackgroundName(const CString& name) { m_backgroundName = name; }
    void SetPhotoItemIDs(const Guids& ids) { m_photoItemIds.Copy(ids); }
    void SetPhotoNudges(const Nudges& nudges) { m_photoNudges.Copy(nudges); }
    void SetDrawMode(int mode) { m_drawMode = mode; }

    XmlDesignWizardPage* GetPage() const { return m_page; }
    int GetDrawMode() const { return m_drawMode; }
    const CString& GetLayoutName() const { return m_layoutName; }
    const CString& GetBackgroundName() const { return m_backgroundName; }
    const CString& GetTitleFont() const { return m_titleFont; }
    int GetTitleBold() const { return m_titleBold; }
    int GetTitleUnderline() const { return m_titleUnderline; }
    int GetTitleItalic() const { return m_titleItalic; }
    int GetTitlePointSize() const { return m_titlePointSize; }
    const CString& GetTitleText() const { return m_titleText; }
    const CLayerEffects& GetTitleLayerEffects() const { return m_titleLayerEffects; }
    const CString& GetTitleColour() const { return m_titleColour; }
    const CString& GetTitleOpacity() const { return m_titleOpacity; }
    int GetTemplateTitleSize() const { return m_templateTitleSize; }
    const Guids& GetPhotoItemIDs() const { return m_photoItemIds; }
    const Nudges& GetPhotoNudges() const { return m_photoNudges; }
    unsigned GetParts() const { return m_parts; }
    const Guids& GetStaleItemIDs() const { return m_staleItemIds; }
    const COleDateTime& GetCalendarMonth() const { return m_calendarMonth; }
    const std::vector<CString>& GetMonthEventTexts() const { return m_monthEventTexts; }
    const std::vector<CString>& GetMonthHolidayTexts() const { return m_monthHolidayTexts; }

private:
    XmlDesignWizardPage* m_page = nullptr;
    int m_drawMode = 1;
    CString m_layoutName;
    CString m_backgroundName;
    CString m_titleFont;
    int m_titleBold = 0;
    int m_titleUnderline = 0;
    int m_titleItalic = 0;
    int m_titlePointSize = 0;
    CString m_titleText;
    CLayerEffects m_titleLayerEffects;
    CString m_titleColour;
    CString m_titleOpacity;
    int m_templateTitleSize = 9;
    Guids m_photoItemIds;
    Nudges m_photoNudges;
    unsigned m_parts = 0;
    Guids m_staleItemIds;
    COleDateTime m_calendarMonth;
    std::vector<CString> m_monthEventTexts;
    std::vector<CString> m_monthHolidayTexts;
};

class XmlDesignWizardPageDrawObjectPositions {
public:
    XmlDesignWizardPageDrawObjectPositions();
    XmlDesignWizardPageDrawObjectPositions(const XmlDesignWizardPageDrawObjectPositions& other)
    {
        XmlDesignWizardPageDrawObjectPositions::operator=(other);
    }
    virtual ~XmlDesignWizardPageDrawObjectPositions() { Clear(); }
    virtual XmlDesignWizardPageDrawObjectPositions& operator=(const XmlDesignWizardPageDrawObjectPositions& other);

    void SetImageGeometry(const std::vector<O2DDblQuad>& shapes, const std::vector<O2DDblQuad>& extents,
                          const std::vector<O2DDblQuad>& bounds, const std::vector<int>& placeholderFlags);
    // Each output that is not null.
    void GetImageGeometry(std::vector<O2DDblQuad>* shapes, std::vector<O2DDblQuad>* extents,
                          std::vector<O2DDblQuad>* bounds, std::vector<int>* placeholderFlags) const;
    void SetImageTransforms(const std::vector<O2DLtGeneral>& transforms) { m_imageTransforms = transforms; }
    const std::vector<O2DLtGeneral>& GetImageTransforms() const { return m_imageTransforms; }
    void SetTitleTransform(const O2DLtGeneral& transform) { m_titleTransform = transform; }
    const O2DLtGeneral& GetTitleTransform() const { return m_titleTransform; }
    void SetTitleGeometry(const O2DDblQuad& shape, const O2DDblQuad& bounds);
    void GetTitleGeometry(O2DDblQuad* shape, O2DDblQuad* bounds) const;
    void Clear();

private:
    std::vector<O2DLtGeneral> m_imageTransforms;
    std::vector<O2DDblQuad> m_imageShapes;
    std::vector<O2DDblQuad> m_imageExtents;
    std::vector<O2DDblQuad> m_imageBounds;
    std::vector<int> m_imagePlaceholderFlags;
    O2DLtGeneral m_titleTransform;
    O2DDblQuad m_titleShape;
    O2DDblQuad m_titleBounds;
};

// The geometry of the image and title draw objects of the list, in its order; an empty title is
// measured as "SUBSTITUTETEXT" so that it can still be clicked.
void ComputePositions(const std::vector<XmlDesignDrawObject*>& drawObjects,
                      XmlDesignWizardPageDrawObjectPositions& positions);
