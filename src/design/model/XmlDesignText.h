#pragma once
// XmlDesignText: a text item of a layout, with its face, size, alignment, colour and opacity by
// name. Geometry (alignment and size) and content and style are written by different save types.
#include "src/design/model/XmlDesignItemRoot.h"

class XmlDesignText : public XmlDesignItemRoot {
    DECLARE_SERIAL(XmlDesignText)

public:
    // Paragraph alignments.
    enum { AlignLeft = 0, AlignRight = 2, AlignCentre = 6 };

    XmlDesignText() = default;
    XmlDesignText(const XmlDesignText& other) : XmlRefCount(), XmlDesignItemRoot() { XmlDesignText::operator=(other); }
    ~XmlDesignText() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlDesignItemRoot::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    virtual void SetFont(const CString& font) { m_font = font; }
    virtual void SetBold(int bold) { m_bold = bold; }
    virtual void SetItalic(int italic) { m_italic = italic; }
    virtual void SetUnderline(int underline) { m_underline = underline; }
    virtual void SetPointSize(int pointSize) { m_pointSize = pointSize; }
    virtual void SetAlign(int align) { m_align = align; }
    virtual void SetText(const CString& text) { m_text = text; }
    virtual void SetColour(const CString& colour) { m_colour = colour; }
    virtual void SetOpacity(const CString& opacity) { m_opacity = opacity; }
    virtual XmlDesignText& operator=(const XmlDesignText& other);
    // Each writes its attribute when the save type asks for it; false when the element refuses it.
    virtual bool SaveText(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SaveFont(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SaveAlign(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SaveColour(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SaveOpacity(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SaveBold(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SaveUnderline(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SaveItalic(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual bool SavePointSize(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;

    // "left", "centre" and "right" in any case; any other word is left.
    static int ParseAlignWord(const CString& word);
    // "Left", "Right" or "Centre"; values other than those three are "Left".
    static CString FormatAlignWord(int align);

    const CString& GetText() const { return m_text; }
    const CString& GetFont() const { return m_font; }
    int GetAlign() const { return m_align; }
    int GetPointSize() const { return m_pointSize; }
    const CString& GetColour() const { return m_colour; }
    const CString& GetOpacity() const { return m_opacity; }
    int GetBold() const { return m_bold; }
    int GetItalic() const { return m_italic; }
    int GetUnderline() const { return m_underline; }

private:
    CString m_text;
    CString m_font;
    int m_align = AlignLeft;
    int m_pointSize = 12;
    CString m_colour;
    CString m_opacity;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
};
