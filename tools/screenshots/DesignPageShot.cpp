#include "tools/screenshots/DesignPageShot.h"

#include "src/design/render/XmlDesignRenderer.h"
#include "src/design/wizard/DesignKind.h"
#include "tests/support/DesignSamplePage.h"

int SaveDesignPage(const std::filesystem::path& folder)
{
    XmlDesignWizard wizard(u"Design page", DesignKindPostcard, CPtrArray(), CPtrArray(), CPtrArray());
    TestSupport::DesignSamplePage page;
    if (!wizard.Prepare() || !page.Build(wizard, u"Summer by the Sea"))
        return 1;
    XmlDesignRenderer renderer;
    if (!renderer.Render(page.Info(96), page.Objects()))
        return 1;
    const std::string path = (folder / "design-page.png").string();
    return renderer.GetResult()->SaveFile(path.c_str(), FILE_PNG, 24, 0, 0) ? 0 : 1;
}
