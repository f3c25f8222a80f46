/*
 * Opens one effects studio through StudioShotScene, which is given MakeEffectsStudio to build the
 * dialog, and switches that same studio from filter to filter, saving a picture after each change.
 * The sepia state comes from a button command sent to the pane.
 */
#include "tools/screenshots/EffectsStudioShot.h"

#include "src/fixphoto/panes/DezavirArovudPanes.h"
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"
#include "src/fixphoto/studio/DezavirArovudDlg.h"
#include "tools/screenshots/StudioShot.h"

namespace {

std::unique_ptr<FixPhotoDlg> MakeEffectsStudio(AlbumItem* item)
{
    return std::make_unique<DezavirArovudDlg>(item);
}

} // namespace

int SaveEffectsStudioShots(const std::filesystem::path& folder)
{
    StudioShotScene scene(MakeEffectsStudio);
    // Without a studio no picture can be taken, so all three count as failed.
    if (!scene.studio)
        return 3;
    FixPhotoDlg& studio = *scene.studio;
    int failures = 0;
    studio.SetCurrentType(FixPhotoFilterType::TypeStainedGlass);
    failures += scene.Save(folder, "effects-studio-stained-glass.png");
    studio.SetCurrentType(FixPhotoFilterType::TypeBlackAndWhite);
    // The sepia button pressed as the user presses it.
    if (FixPhotoFilterDialog* pane = studio.GetStudio()->GetToolProperties()->GetPane(FixPhotoFilterType::TypeBlackAndWhite))
        pane->SendMessage(WM_COMMAND, MAKEWPARAM(1725, 0), 0);
    failures += scene.Save(folder, "effects-studio-sepia.png");
    studio.SetCurrentType(FixPhotoFilterType::TypeOil);
    failures += scene.Save(folder, "effects-studio-oil.png");
    return failures;
}
