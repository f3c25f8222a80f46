#pragma once
// XmlObjectLoader: reads an XML file or text of the object library into objects. Only the
// classes in its table are made, each from the element of its name (the library's collection
// from the start, others through AddClass); every other element is skipped with all it holds,
// so a file can never make an object of a class the reader does not expect. An object's child
// elements are made first and handed to its Load through XmlLoaderNode::GetObjects.
#include "outside/burn/XmlLoader.h"
#include "outside/burn/XmlObject.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class XmlObjectLoader : public XmlLoader {
public:
    XmlObjectLoader();
    ~XmlObjectLoader() override;

    // Adds a class derived from XmlObject that can be made by name.
    void AddClass(const CRuntimeClass* runtimeClass);

    // Each load first forgets the objects of the one before. FALSE, with GetError saying why,
    // when the text cannot be parsed, nests objects too deeply or holds no object at its root.
    BOOL Load(const CString& path) override;
    BOOL LoadXml(const CString& text);
    BOOL LoadBytes(const void* data, std::size_t length);

    XmlLoaderNode* GetNode(const XmlDomNodePtr& node) override;

    // The object of the root element, or null; it holds no reference for the caller.
    XmlObject* GetObject() const { return m_root.GetPtr(); }
    const CString& GetError() const { return m_error; }

private:
    BOOL LoadDocument(const XmlDomDocumentPtr& document, bool parsed);
    const CRuntimeClass* FindClass(const CString& elementName) const;
    // The loaded object of the element, or null when it is not in the table or its Load fails;
    // throws DepthExceeded past the depth limit.
    Kernel::CPtr<XmlObject> Build(const XmlDomNodePtr& element, int depth);

    struct DepthExceeded {};

    std::vector<const CRuntimeClass*> m_classes;
    std::unordered_map<const XmlDomNode*, std::unique_ptr<XmlLoaderNode>> m_nodes;
    Kernel::CPtr<XmlObject> m_root;
    CString m_error;
};
