/*
 * Declares a background as an XmlObject with two plain strings, which the setters store unchecked
 * and the getters lend by reference.
 */
#pragma once
// XmlDesignBackground: a page background of the design library, named by its picture or colour.
#include "outside/burn/XmlObject.h"

class XmlDesignBackground : public XmlObject {
    DECLARE_SERIAL(XmlDesignBackground)

public:
    XmlDesignBackground() = default;
    // XmlRefCount is a virtual base, so this class has to initialise it itself. Both bases start
    // out default-constructed, and the assignment below does all the copying.
    XmlDesignBackground(const XmlDesignBackground& other) : XmlRefCount(), XmlObject()
    {
        XmlDesignBackground::operator=(other);
    }
    ~XmlDesignBackground() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    BOOL ValidSaveType(int saveType) const override;
    void TidyUp() override;

    virtual void SetImage(const CString& image) { m_image = image; }
    virtual void SetColour(const CString& colour) { m_colour = colour; }
    virtual XmlDesignBackground& operator=(const XmlDesignBackground& other);

    // The reference is good only while the background lives, and shows later changes to it.
    const CString& GetImage() const { return m_image; }
    const CString& GetColour() const { return m_colour; }

private:
    CString m_image;
    CString m_colour;
};
