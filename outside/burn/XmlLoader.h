#pragma once
// XmlLoader reads an XML file and shows each of its elements to a subclass; XmlLoaderNode
// remembers one element seen that way, with the objects made of its child elements. The order of
// GUIDs the library offers is the one of platform/core/Guid.h.
#include "outside/burn/XmlObject.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/xml/XmlDom.h"

#include <vector>

class XmlLoaderNode;

class XmlLoader {
public:
    XmlLoader() = default;
    virtual ~XmlLoader() = default;
    XmlLoader(const XmlLoader&) = delete;
    XmlLoader& operator=(const XmlLoader&) = delete;

    // Loads the file and calls VisitNode once for every element, in document order (an
    // element before its children, children in order). FALSE when the file cannot be loaded
    // or a visit returns FALSE, which ends the walk.
    virtual BOOL Load(const CString& path);

    // The attribute reader of an element of the file being read; null in the base, which keeps
    // none.
    virtual XmlLoaderNode* GetNode(const XmlDomNodePtr& node);

protected:
    // TRUE to go on. The base does nothing with the node.
    virtual BOOL VisitNode(const XmlDomNodePtr& node);

    // Set by subclasses for their own use; the loader does not read it.
    DWORD m_flags = 0;
};

// One element as the loader met it: its name, and the node, which keeps its document alive.
class XmlLoaderNode {
public:
    XmlLoaderNode() = default;
    virtual ~XmlLoaderNode();
    XmlLoaderNode(const XmlLoaderNode&) = delete;
    XmlLoaderNode& operator=(const XmlLoaderNode&) = delete;

    // FALSE for a null node.
    BOOL Create(const XmlDomNodePtr& node);
    // The element's qualified name ("Image", "dc:title").
    const CString& GetNodeName() const { return m_name; }
    const XmlDomNodePtr& GetNode() const { return m_node; }
    // The value of the attribute of that name, letter case ignored; FALSE when it has none.
    BOOL GetAttValue(const CString& name, CString& value) const;

    // The objects an object reader made of the element's children, in document order; the node
    // keeps a reference on each.
    std::vector<XmlObject*> GetObjects() const;
    void AddObject(XmlObject* object);

private:
    XmlDomNodePtr m_node;
    CString m_name;
    std::vector<Kernel::CPtr<XmlObject>> m_objects;
};
