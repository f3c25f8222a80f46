/*
 * Builds a fresh document around one object, whose Save fills the root element, and hands out the
 * text only when each step succeeded.
 */
#include "outside/burn/XmlObjectSaver.h"

#include "outside/burn/XMLManager.h"

BOOL XmlObjectSaver::Save(const XmlObject& objects, int saveType, CString& text)
{
    text.Empty();
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    const XmlDomNodePtr root = CXMLManager::CreateDOMNode(document, objects.GetRootName());
    if (!root || !document->appendChild(root) || !objects.Save(document, root, saveType))
        return FALSE;
    text = document->xml();
    return TRUE;
}
