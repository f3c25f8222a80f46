#pragma once
// XmlDesignPagePreserve: a page's title style, background and layout captured before the page
// is filled from a template again, and those whose flags are set put back afterwards.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

class XmlDesignPage;

class XmlDesignPagePreserve {
public:
    XmlDesignPagePreserve() = default;
    XmlDesignPagePreserve(const XmlDesignPagePreserve& other) { XmlDesignPagePreserve::operator=(other); }
    virtual ~XmlDesignPagePreserve() = default;
    virtual XmlDesignPagePreserve& operator=(const XmlDesignPagePreserve& other);

    // Takes the page's values; the flags stay as they are.
    void Capture(XmlDesignPage* page);
    // Puts the flagged values back through the page's setters, in the flags' order.
    void Restore();

    int KeepTitleEffects = 0;
    int KeepTitleUnderline = 0;
    int KeepTitlePointSize = 0;
    int KeepTitleBold = 0;
    int KeepTitleItalic = 0;
    int KeepTitleFont = 0;
    int KeepTitleText = 0;
    int KeepTitleColour = 0;
    int KeepTitleOpacity = 0;
    int KeepBackground = 0;
    int KeepLayout = 0;

private:
    XmlDesignPage* m_page = nullptr; // not counted: the caller keeps the page
    CStringArray m_titleEffects;
    int m_titleUnderline = 0;
    int m_titleBold = 0;
    int m_titleItalic = 0;
    int m_titlePointSize = 0;
    CString m_titleFont;
    CString m_titleText;
    CString m_titleColour;
    CString m_titleOpacity;
    CString m_background;
    CString m_layout;
};
