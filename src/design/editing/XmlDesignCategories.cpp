#include "src/design/editing/XmlDesignCategories.h"

#include "outside/burn/RegistryKeyTree.h"
#include "outside/burn/XmlObjectDir.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/wizard/DesignResources.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"

XmlDesignTemplate* FindActivePageTemplate()
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlObjectDir* templates = wizard != nullptr ? wizard->GetTemplatesDir() : nullptr;
    if (templates == nullptr)
        return nullptr;
    XmlDesignWizardPage* page = wizard->GetActivePage();
    return dynamic_cast<XmlDesignTemplate*>(templates->GetObjectFromName(page != nullptr ? page->GetOriginalTemplate()
                                                                                         : CString()));
}

CString CategoryKeyName(const XmlDesignTemplate& designTemplate, int kind)
{
    switch (kind) {
    case DesignSwatchBackgrounds: return designTemplate.GetBackgrounds();
    case DesignSwatchLayouts: return designTemplate.GetLayouts();
    default: return CString();
    }
}

CString ActivePageDesignName(int kind)
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlDesignWizardPage* page = wizard != nullptr ? wizard->GetActivePage() : nullptr;
    if (page == nullptr)
        return CString();
    switch (kind) {
    case DesignSwatchBackgrounds: return page->GetBackground();
    case DesignSwatchLayouts: return page->GetLayout();
    case DesignSwatchTemplates: return page->GetOriginalTemplate();
    default: return CString();
    }
}

bool HasSingleCategory(int kind, CString& name)
{
    name.Empty();
    if (kind == DesignSwatchTemplates) {
        XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
        RegistryKeyTree* tree = wizard != nullptr ? wizard->GetTemplateKeyTree(wizard->GetDesignKind()) : nullptr;
        return tree != nullptr && tree->GetNumChildren() == 1;
    }
    const XmlDesignTemplate* designTemplate = FindActivePageTemplate();
    if (designTemplate == nullptr)
        return false;
    const CString keyName = CategoryKeyName(*designTemplate, kind);
    if (keyName.IsEmpty())
        return false;
    const std::unique_ptr<RegistryKeyTree> tree = DesignResources::OpenCategoryKeyTree(keyName);
    if (tree == nullptr || tree->GetNumChildren() != 1)
        return false;
    name = tree->GetChild(0)->GetName();
    return true;
}
