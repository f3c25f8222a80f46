/*
 * Keeps an owned entry for each visited node that Create accepts, and finds entries by a linear
 * scan.
 */
#include "src/settings/XmlNodeLoader.h"

BOOL XmlNodeLoader::VisitNode(const XmlDomNodePtr& node)
{
    const BOOL goOn = XmlLoader::VisitNode(node);
    auto entry = std::make_unique<XmlLoaderNode>();
    // A refused node is left out of the list, but the base class's result is still returned.
    if (entry->Create(node))
        m_nodes.push_back(std::move(entry));
    return goOn;
}

XmlLoaderNode* XmlNodeLoader::FindNode(const CString& name) const
{
    for (const auto& node : m_nodes) {
        if (node->GetNodeName().CompareNoCase(name) == 0)
            return node.get();
    }
    return nullptr;
}

void XmlNodeLoader::GetNodes(std::vector<XmlLoaderNode*>& nodes) const
{
    nodes.clear();
    for (const auto& node : m_nodes)
        nodes.push_back(node.get());
}
