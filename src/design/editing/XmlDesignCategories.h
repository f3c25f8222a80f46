#pragma once
// The design library's categories as the open design asks for them: each kind of design
// (backgrounds 1, layouts 64, templates 1024) is filed under registry keys; a template names the
// keys of its backgrounds and layouts, and the design kind has its own tree of theme categories.
#include "platform/core/CString.h"

#include <memory>

class RegistryKeyTree;
class XmlDesignTemplate;

enum DesignSwatchKind : int {
    DesignSwatchBackgrounds = 1,
    DesignSwatchLayouts = 64,
    DesignSwatchTemplates = 1024,
};

// The template of the open design's active page (the one of the empty name without an active
// page); null when there is none.
XmlDesignTemplate* FindActivePageTemplate();
// The template's category key of the kind (its "Backgrounds" or "Layouts"); empty otherwise.
CString CategoryKeyName(const XmlDesignTemplate& designTemplate, int kind);
// The name of the design the active page uses for the kind: its background, layout or theme;
// empty without an active page.
CString ActivePageDesignName(int kind);

// Whether the kind has exactly one category. For backgrounds and layouts name then holds that
// category's name; it is always emptied first, and stays empty for templates.
bool HasSingleCategory(int kind, CString& name);
