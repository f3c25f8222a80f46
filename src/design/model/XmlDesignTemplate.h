/*
 * Holds a template's values as plain strings and flags behind read-only getters. There are no
 * setters: values arrive through Load, Serialize or assignment, and TidyUp returns them to empty
 * and zero.
 */
#pragma once
// XmlDesignTemplate: a design of the library: its default background, the multi-layout that
// gives each page position its layout, the sets of backgrounds and layouts to choose from, and
// the default title style.
#include "outside/burn/XmlObject.h"

class XmlDesignTemplate : public XmlObject {
    DECLARE_SERIAL(XmlDesignTemplate)

public:
    XmlDesignTemplate() = default;
    // XmlRefCount is a virtual base, so this constructor has to initialise it itself. Both bases
    // start from their defaults rather than as copies of the other object's, and the assignment
    // then fills in the values.
    XmlDesignTemplate(const XmlDesignTemplate& other) : XmlRefCount(), XmlObject()
    {
        XmlDesignTemplate::operator=(other);
    }
    ~XmlDesignTemplate() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    BOOL ValidSaveType(int saveType) const override;
    void TidyUp() override;

    virtual XmlDesignTemplate& operator=(const XmlDesignTemplate& other);

    // The string getters return references into the template, so a caller that needs a value after
    // the template is reloaded or destroyed must copy it.
    const CString& GetBackground() const { return m_background; }
    const CString& GetLayout() const { return m_layout; }
    const CString& GetTitleFont() const { return m_titleFont; }
    const CString& GetTitleText() const { return m_titleText; }
    const CString& GetTitleColour() const { return m_titleColour; }
    const CString& GetTitleOpacity() const { return m_titleOpacity; }
    const CString& GetTitleEffectTheme() const { return m_titleEffectTheme; }
    int GetTitleBold() const { return m_titleBold; }
    int GetTitleItalic() const { return m_titleItalic; }
    int GetTitleUnderline() const { return m_titleUnderline; }
    const CString& GetBackgrounds() const { return m_backgrounds; }
    const CString& GetLayouts() const { return m_layouts; }

private:
    // A new field has to be added by hand to Serialize, Load, Save, TidyUp and operator=.
    CString m_background;
    CString m_layout;
    CString m_titleFont;
    CString m_titleText;
    CString m_titleColour;
    CString m_titleOpacity;
    CString m_titleEffectTheme;
    int m_titleBold = 0;
    int m_titleItalic = 0;
    int m_titleUnderline = 0;
    // These two are the sets to choose from, easily confused with the single defaults m_background
    // and m_layout above.
    CString m_backgrounds;
    CString m_layouts;
};
