#pragma once
// XmlObjectCollection: an ordered list of counted objects, holding one reference on each. Its
// element holds the members as child elements; its copies share the members.
#include "outside/burn/XmlObject.h"
#include "outside/kernel/RefCount.h"

#include <vector>

class XmlObjectCollection : public XmlObject {
    DECLARE_SERIAL(XmlObjectCollection)

public:
    XmlObjectCollection() = default;
    XmlObjectCollection(const XmlObjectCollection& other) : XmlRefCount(), XmlObject()
    {
        XmlObjectCollection::operator=(other);
    }
    ~XmlObjectCollection() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    // Appends and takes a reference; a null object is ignored.
    virtual void AddObject(XmlObject* object);
    virtual XmlObjectCollection& operator=(const XmlObjectCollection& other);
    // Appends the object's own element, filled by its Save, to the node; FALSE when the element
    // cannot be made or the object's Save fails (what it wrote is appended all the same).
    virtual BOOL SaveObject(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, const XmlObject& object,
                            int saveType) const;

    int GetNumObjects() const { return static_cast<int>(m_objects.size()); }
    // Null outside 0 .. GetNumObjects() - 1.
    XmlObject* GetObjectFromIndex(int index) const;
    // The members of that class or one derived from it, in order; the collection keeps the
    // references.
    std::vector<XmlObject*> GetObjects(const CRuntimeClass* runtimeClass) const;

private:
    std::vector<Kernel::CPtr<XmlObject>> m_objects;
};
