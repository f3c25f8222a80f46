/*
 * Pictures the photo studio with each of its nine settings panes, then the Radadodi studio with
 * three panes and a pair of brush strokes. Both entry points open a StudioShotScene, switch the
 * studio from one filter type to the next and let the scene write each picture. The pane shots get
 * their values through filter commands, whereas the strokes are made of pointer messages that
 * travel through the input queue. Failures are added up and returned.
 */
#include "tools/screenshots/StudioPanesShot.h"

#include "resources/ResourceIds.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/tools/RadaDodiBrushTools.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/StudioShot.h"

int SaveStudioPaneShots(const std::filesystem::path& folder)
{
    StudioShotScene scene;
    // Nine pictures depend on the studio, so all nine count as failed without it.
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
    // One set of values serves all six commands, and the type passed with each names the step it
    // is for. Crop, straighten and red eye get no command, so their panes appear as the studio
    // opens them.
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

namespace {

// A pointer message at a point of the photo, queued as the display would deliver it.
void PhotoPointer(RadaDodiBitmapWnd& view, UINT message, CPoint photo, WPARAM flags)
{
    const CPoint client = view.BitmapToWindow(photo);
    MSG msg{};
    msg.hwnd = view.GetSafeHwnd();
    msg.message = message;
    msg.wParam = flags;
    msg.lParam = MAKELPARAM(client.x, client.y);
    msg.time = GetTickCount();
    POINT screen = client;
    ::ClientToScreen(view.GetSafeHwnd(), &screen);
    msg.pt = screen;
    // The button state changes before the message is queued, so a handler that asks for the key
    // state finds it in agreement with the message.
    if (message == WM_LBUTTONDOWN)
        SetKeyDown(VK_LBUTTON, true);
    if (message == WM_LBUTTONUP)
        SetKeyDown(VK_LBUTTON, false);
    PostInputMessage(msg);
    // Gives the view 20 ms to handle this message before the next is posted, so that the moves
    // arrive one by one as in a real drag.
    PumpUntil([] { return false; }, std::chrono::milliseconds(20));
}

void PhotoStroke(RadaDodiBitmapWnd& view, CPoint from, CPoint to)
{
    PhotoPointer(view, WM_LBUTTONDOWN, from, MK_LBUTTON);
    // Twelve even steps, multiplied before dividing so that rounding doesn't build up and the last
    // one lands exactly on the end point. From x 200 to 800, step 1 is at 250, step 3 at 350 and
    // step 12 at 800.
    for (int i = 1; i <= 12; ++i)
        PhotoPointer(view, WM_MOUSEMOVE, from + CSize((to.x - from.x) * i / 12, (to.y - from.y) * i / 12), MK_LBUTTON);
    PhotoPointer(view, WM_LBUTTONUP, to, 0);
}

// The studio after a fake-tan stroke across the upper half and a smooth-skin stroke below it,
// the smooth-skin brush waiting for its blurred copy as the user's first stroke would.
int SaveRadaDodiStrokes(StudioShotScene& scene, const std::filesystem::path& folder)
{
    FixPhotoDlg& studio = *scene.studio;
    auto* view = dynamic_cast<RadaDodiBitmapWnd*>(studio.GetMainWnd()->GetAfterWnd());
    // The cast gives null when the after view is of another class, and the bitmap is needed for
    // its size.
    if (view == nullptr || !view->GetBitmap()) {
        std::printf("FAILED no Radadodi view for the strokes\n");
        return 1;
    }
    const int width = view->GetBitmap()->GetWidth(), height = view->GetBitmap()->GetHeight();
    studio.SetCurrentType(FixPhotoFilterType::TypeSunTan);
    PhotoStroke(*view, CPoint(width / 5, height / 3), CPoint(width * 4 / 5, height / 3));
    studio.SetCurrentType(FixPhotoFilterType::TypeSmoothSkin);
    // Ends as soon as the tool's timer stops, or after 20 seconds, when the stroke is made
    // regardless.
    if (auto* skin = dynamic_cast<RadaDodiSmoothSkinTool*>(view->GetCurrentTool()))
        PumpUntil([skin] { return !skin->IsTimerRunning(); }, std::chrono::milliseconds(20000));
    // Strokes run from one fifth to four fifths of the width. On a photo of 1000 by 600 this one
    // goes from (200, 400) to (800, 400), and the tan stroke above it lies at y 200.
    PhotoStroke(*view, CPoint(width / 5, height * 2 / 3), CPoint(width * 4 / 5, height * 2 / 3));
    return scene.Save(folder, "radadodi-strokes.png");
}

} // namespace

int SaveRadaDodiShots(const std::filesystem::path& folder)
{
    // The scene does the same set-up for both studios; only the dialog class it builds differs.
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
    // Comes last because the strokes alter the photo, and the pane pictures above are to show it
    // without them.
    failures += SaveRadaDodiStrokes(scene, folder);
    return failures;
}
