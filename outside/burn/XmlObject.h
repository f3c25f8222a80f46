#pragma once
// XmlObject: the counted, serialisable object of the XML object library, with its two stored
// forms (an XML element, an archive record); XmlRefCount is the count every such object shares
// as a virtual base. The forms themselves are written down in outside/burn/XmlObjectLibrary.h.
#include "outside/kernel/SharedRefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"
#include "platform/xml/XmlDom.h"

class CArchive;
class XmlLoader;

class XmlRefCount : public Kernel::CSharedRefCount {};

class XmlObject : public CObject, public virtual XmlRefCount {
    DECLARE_SERIAL(XmlObject)

public:
    // What a Save writes: a library object's geometry, its content and style, or a stored design.
    enum SaveType : int { SaveGeometry = 0, SaveContent = 1, SaveEverything = 2, SaveDesign = 3 };

    XmlObject() = default;
    XmlObject(const XmlObject& other) : XmlRefCount(), CObject() { XmlObject::operator=(other); }
    ~XmlObject() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    // Appends a line that names the object.
    virtual void Dump(CString& text) const;
    // A new copy with no reference yet.
    virtual XmlObject* Clone() const;
    // The key of the object in a directory.
    virtual const CString& GetName() const { return m_name; }
    virtual XmlObject& operator=(const XmlObject& other);
    // The element name: the run-time class name.
    virtual CString GetRootName() const;
    // FALSE when the loader has no attribute reader for the node.
    virtual BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node);
    // FALSE as soon as an attribute cannot be written; what was written stays in the node.
    virtual BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const;
    virtual BOOL ValidSaveType(int saveType) const;
    // Back to the state of a new object.
    virtual void TidyUp();

    void SetName(const CString& name) { m_name = name; }

private:
    CString m_name;
};
