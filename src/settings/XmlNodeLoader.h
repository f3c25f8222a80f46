#pragma once
// XmlNodeLoader: loads an XML file into a flat list of its elements, found by element name.
#include "outside/burn/XmlLoader.h"

#include <memory>
#include <vector>

class XmlNodeLoader : public XmlLoader {
public:
    XmlNodeLoader() { m_flags = 1; }
    ~XmlNodeLoader() override = default;

    // The first element of that name, letter case ignored; null when there is none.
    XmlLoaderNode* FindNode(const CString& name) const;
    // The elements in the order they were visited; the loader keeps them.
    void GetNodes(std::vector<XmlLoaderNode*>& nodes) const;

protected:
    BOOL VisitNode(const XmlDomNodePtr& node) override;

private:
    std::vector<std::unique_ptr<XmlLoaderNode>> m_nodes;
};
