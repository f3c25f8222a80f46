#include "tools/screenshots/StudioPanesShot.h"

#include "resources/ResourceIds.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/studio/RadaDodiDlg.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/StudioShot.h"

int SaveStudioPaneShots(const std::filesystem::path& folder)
{
    StudioShotScene scene;
    if (!scene.studio)
        return 9;
    FixPhotoDlg& studio = *scene.studio;
    // Numbers off their middle, so the shots show the controls and the after picture moved.
    Kernel::CPtr<FixPhotoFilter> values = studio.GetFilter()->Clone();
    values->SetBrightness(20);
    values->SetContrast(-15);
    values->SetShadowIntensity(40);
    values->SetCyanRedLevel(10);
    values->SetSaturation(30);
    values->SetSharpenAmount(25);
    values->SetAutoContrast(TRUE);
    for (FixPhotoFilterType::Type type :
         {FixPhotoFilterType::TypeBrightnessContrast, FixPhotoFilterType::TypeDarkenLighten, FixPhotoFilterType::TypeColourCast,
          FixPhotoFilterType::TypeSaturation, FixPhotoFilterType::TypeSharpen, FixPhotoFilterType::TypeAuto})
        IssueFixPhotoCmd(&studio, new CmdFixPhotoFilter(&studio, IDS_FIX_PHOTO, TRUE, values, type));
    struct Shot {
        FixPhotoFilterType::Type type;
        const char* name;
    } const shots[] = {{FixPhotoFilterType::TypeCrop, "studio-pane-crop.png"},
                       {FixPhotoFilterType::TypeStraighten, "studio-pane-straighten.png"},
                       {FixPhotoFilterType::TypeAuto, "studio-pane-auto-fix.png"},
                       {FixPhotoFilterType::TypeBrightnessContrast, "studio-pane-brightness-contrast.png"},
                       {FixPhotoFilterType::TypeDarkenLighten, "studio-pane-darken-lighten.png"},
                       {FixPhotoFilterType::TypeColourCast, "studio-pane-colour-cast.png"},
                       {FixPhotoFilterType::TypeSaturation, "studio-pane-saturation.png"},
                       {FixPhotoFilterType::TypeSharpen, "studio-pane-sharpen.png"},
                       {FixPhotoFilterType::TypeRedEye, "studio-pane-red-eye.png"}};
    int failures = 0;
    for (const Shot& shot : shots) {
        studio.SetCurrentType(shot.type);
        failures += scene.Save(folder, shot.name);
    }
    return failures;
}

int SaveRadaDodiShots(const std::filesystem::path& folder)
{
    StudioShotScene scene([](AlbumItem* item) -> std::unique_ptr<FixPhotoDlg> { return std::make_unique<RadaDodiDlg>(item); });
    if (!scene.studio)
        return 3;
    FixPhotoDlg& studio = *scene.studio;
    int failures = 0;
    struct Shot {
        FixPhotoFilterType::Type type;
        const char* name;
    } const shots[] = {{FixPhotoFilterType::TypeWhitenTeeth, "radadodi-studio.png"},
                       {FixPhotoFilterType::TypeDarkCircles, "radadodi-pane-dark-circles.png"},
                       {FixPhotoFilterType::TypeSmoothSkin, "radadodi-pane-smooth-skin.png"}};
    for (const Shot& shot : shots) {
        studio.SetCurrentType(shot.type);
        failures += scene.Save(folder, shot.name);
    }
    return failures;
}
