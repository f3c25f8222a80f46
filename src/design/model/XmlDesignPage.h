#pragma once
// XmlDesignPage: one page of a design. It names its layout and background in the design library
// and keeps only what the user chose: the title's text and style, the album photo in each photo
// placeholder (by placeholder index) and the pan and zoom of each photo.
#include "outside/burn/XmlObject.h"
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/design/model/PhotoNudgeTransform.h"

class XmlDesignTemplate;

class XmlDesignPage : public XmlObject {
    DECLARE_SERIAL(XmlDesignPage)

public:
    // The steps of a placed photo's nudge bar.
    enum NudgeKind {
        NudgeZoomIn = 0,
        NudgeZoomOut = 1,
        NudgeMoveLeft = 2,
        NudgeMoveRight = 3,
        NudgeMoveUp = 4,
        NudgeMoveDown = 5,
        NudgeReset = 6,
    };

    XmlDesignPage() = default;
    XmlDesignPage(const XmlDesignPage& other) : XmlRefCount(), XmlObject() { XmlDesignPage::operator=(other); }
    ~XmlDesignPage() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    BOOL ValidSaveType(int saveType) const override;
    void TidyUp() override;

    virtual void SetTitleEffects(const CStringArray& effects) { m_titleEffects.Copy(effects); }
    virtual void SetTitleUnderline(int underline) { m_titleUnderline = underline; }
    virtual void SetTitlePointSize(int pointSize) { m_titlePointSize = pointSize; }
    virtual void SetTitleBold(int bold) { m_titleBold = bold; }
    virtual void SetTitleItalic(int italic) { m_titleItalic = italic; }
    virtual void SetTitleFont(const CString& font) { m_titleFont = font; }
    virtual void SetTitleText(const CString& text) { m_titleText = text; }
    virtual void SetTitleColour(const CString& colour) { m_titleColour = colour; }
    virtual void SetTitleOpacity(const CString& opacity) { m_titleOpacity = opacity; }
    virtual void SetBackground(const CString& background) { m_background = background; }
    // Grows the photos to the placeholder, stores the photo and resets its nudge; false for a
    // negative placeholder index.
    virtual bool SetPhotoItemID(int placeholder, const GUID& id);
    // False, leaving the output alone, for a placeholder index outside the page's photos.
    virtual bool GetPhotoItemID(int placeholder, GUID* id) const;
    // One step of the placeholder's nudge (stepPixels in canvas pixels, amount for the zoom);
    // false, with the nudge as it was, when the step cannot be computed.
    virtual bool NudgePhoto(int placeholder, NudgeKind kind, int stepPixels, double amount);
    virtual bool GetPhotoNudge(int placeholder, PhotoNudgeTransform* nudge) const;
    // Names the layout and takes the point size of its title.
    virtual void SetLayout(const CString& layout);
    // Fills the page from the template of that name with the layout of that page position;
    // null, changing nothing, when the open design has no such template.
    virtual XmlDesignTemplate* ApplyTemplate(const CString& templateName, int layoutIndex);
    virtual XmlDesignPage& operator=(const XmlDesignPage& other);
    virtual void UpdateTitlePointSize();

    void GetTitleEffects(CStringArray* effects) const { effects->Copy(m_titleEffects); }
    // The nudge one step would give; false when the placeholder has no photo entry, the layout
    // or the photo is not known to the open design, or no design is open.
    bool ComputeNudge(int placeholder, NudgeKind kind, int stepPixels, double amount, PhotoNudgeTransform* out) const;
    // The names of the effects of the open design's effect theme of that name, in order.
    static void GetThemeEffectNames(const CString& themeName, CStringArray* names);

    const CString& GetOriginalTemplate() const { return m_originalTemplate; }
    const CString& GetTitleFont() const { return m_titleFont; }
    const CString& GetTitleText() const { return m_titleText; }
    const CString& GetTitleColour() const { return m_titleColour; }
    const CString& GetTitleOpacity() const { return m_titleOpacity; }
    const CString& GetBackground() const { return m_background; }
    const CString& GetLayout() const { return m_layout; }
    int GetTitlePointSize() const { return m_titlePointSize; }
    int GetTitleBold() const { return m_titleBold; }
    int GetTitleItalic() const { return m_titleItalic; }
    int GetTitleUnderline() const { return m_titleUnderline; }
    int GetNumPhotoItemIDs() const { return static_cast<int>(m_photoItemIds.GetSize()); }
    int GetNumPhotoNudges() const { return static_cast<int>(m_photoNudges.GetSize()); }

private:
    CString m_originalTemplate;
    CStringArray m_titleEffects;
    CString m_titleFont;
    CString m_titleText;
    CString m_titleColour;
    CString m_titleOpacity;
    CString m_background;
    CString m_layout;
    int m_titlePointSize = 0; // design units
    int m_titleBold = 0;
    int m_titleItalic = 0;
    int m_titleUnderline = 0;
    CArray<GUID, const GUID&> m_photoItemIds;
    CArray<PhotoNudgeTransform, const PhotoNudgeTransform&> m_photoNudges;
};
