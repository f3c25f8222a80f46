#pragma once
// XmlObjectDir: a directory of the design library: the named objects of the XML files of one
// folder, and its sub-folders as child directories. BurnUI::ReadXmlObjectDir makes one.
#include "outside/burn/XmlObject.h"
#include "outside/kernel/RefCount.h"

#include <memory>
#include <vector>

class XmlObjectDir {
public:
    XmlObjectDir(const CString& name, const CString& literalPath);
    ~XmlObjectDir();
    XmlObjectDir(const XmlObjectDir&) = delete;
    XmlObjectDir& operator=(const XmlObjectDir&) = delete;

    // The folder's own name, and where it lies.
    const CString& GetName() const { return m_name; }
    const CString& GetLiteralPath() const { return m_literalPath; }

    // The directory's own objects, in the order of their files' names and then of the files.
    int GetNumObjects() const { return static_cast<int>(m_objects.size()); }
    XmlObject* GetObjectFromIndex(int index) const;
    int GetNumChildren() const { return static_cast<int>(m_children.size()); }
    XmlObjectDir* GetChild(int index) const;
    // The object of that name here or in a child directory (the first found, own objects first,
    // children in order); null when there is none. The directory keeps the reference.
    XmlObject* GetObjectFromName(const CString& name) const;
    // Every object of that class or one derived from it, here and below, in that order.
    std::vector<XmlObject*> GetObjects(const CRuntimeClass* runtimeClass) const;
    // This directory or the one below it read from that folder (paths compared as written out
    // in full, without trailing separators); null when none is.
    const XmlObjectDir* GetLiteralDirContents(const CString& literalPath) const;

    void AddObject(XmlObject* object);
    void AddChild(std::unique_ptr<XmlObjectDir> child);

private:
    void CollectObjects(const CRuntimeClass* runtimeClass, std::vector<XmlObject*>& objects) const;

    CString m_name;
    CString m_literalPath;
    std::vector<Kernel::CPtr<XmlObject>> m_objects;
    std::vector<std::unique_ptr<XmlObjectDir>> m_children;
};
