/*
 * Renders design pages and saves each from the renderer's own bitmap, not from a window.
 * SaveDesignPage prepares one postcard wizard around a single photo and builds every page from it:
 * first the themed sample page, then four layout pages through SaveLayoutPage. Each picture adds 0
 * or 1 to the result, so a failed one does not stop those after it.
 */
#include "tools/screenshots/DesignPageShot.h"

#include "src/design/render/XmlDesignRenderer.h"
#include "src/design/wizard/DesignKind.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/support/DesignLayoutPage.h"
#include "tests/support/DesignSamplePage.h"
#include "tests/support/TestFolder.h"

namespace {

int Save(XmlDesignRenderer& renderer, const std::filesystem::path& path)
{
    return renderer.GetResult()->SaveFile(path.string().c_str(), FILE_PNG, 24, 0, 0) ? 0 : 1;
}

int SaveLayoutPage(XmlDesignWizard& wizard, const CString& layout, const std::vector<GUID>& photos,
                   const std::filesystem::path& path)
{
    const std::vector<CString> events = {u"", u"", u"Dentist at nine", u"", u"", u"", u"", u"", u"", u"",
                                         u"", u"", u"", u"Lunch with Maria and the whole family"};
    // One entry for each day of February 2010, counted from 0: index 13 is the 14th and index 14
    // the 15th. The lunch event also has index 13, so the 14th carries both a holiday and an
    // event.
    std::vector<CString> holidays(28);
    holidays[13] = u"Valentine's Day";
    holidays[14] = u"Presidents' Day";
    TestSupport::DesignLayoutPage page;
    if (!page.Build(wizard, layout, photos, COleDateTime(2010, 2, 1, 0, 0, 0), u"Linen", events, holidays))
        return 1;
    XmlDesignRenderer renderer;
    if (!renderer.Render(page.Info(96), page.Objects()))
        return 1;
    return Save(renderer, path);
}

} // namespace

int SaveDesignPage(const std::filesystem::path& folder)
{
    // CPtrArray holds bare pointers, so this reference has to keep the item alive for as long as
    // the wizard uses it.
    Kernel::CPtr<AlbumItem> photo(new AlbumItem);
    const std::filesystem::path file = TestSupport::FixturePhotos() / "Bloated-Hero.jpg";
    photo->CreateStatus()->SetPath(CString::FromUtf8(file.string()));
    CPtrArray chosen;
    chosen.Add(photo.GetPtr());
    XmlDesignWizard wizard(u"Design page", DesignKindPostcard, chosen, CPtrArray(), CPtrArray());
    TestSupport::DesignSamplePage page;
    if (!wizard.Prepare() || !page.Build(wizard, u"Summer by the Sea"))
        return 1;
    int failures = 0;
    XmlDesignRenderer renderer;
    failures += renderer.Render(page.Info(96), page.Objects()) ? Save(renderer, folder / "design-page.png") : 1;
    failures += SaveLayoutPage(wizard, u"Calendar Grid", {photo->GetID()}, folder / "design-calendar-grid.png");
    failures += SaveLayoutPage(wizard, u"Calendar Column", {photo->GetID()}, folder / "design-calendar-column.png");
    failures += SaveLayoutPage(wizard, u"Calendar Two Columns", {GUID_NULL},
                               folder / "design-calendar-two-columns.png");
    // GUID_NULL leaves the second placeholder without a photo.
    failures += SaveLayoutPage(wizard, u"Album Two Photos", {photo->GetID(), GUID_NULL},
                               folder / "design-album-page.png");
    return failures;
}
