/*
 * Opens the photo studio on a scratch copy of a fixture photo and pictures it in several layouts
 * and tools, ending with its Save As dialog. StudioShotScene owns the folder, document, item and
 * studio window, and its Save method waits for the display before it writes a file.
 * SaveStudioShots adds two red-eye areas through a command, then walks a table of layout, tool and
 * file name. The Save As picture needs a timer, since the modal dialog holds up the code that
 * opened it.
 */
#include "tools/screenshots/StudioShot.h"

#include <chrono>
#include <cstdio>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "platform/core/FileSystem.h"
#include "platform/uihost/host/QtHost.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndRedEyeTool.h"
#include "resources/ResourceIds.h"
#include "src/items/AlbumItem.h"
#include "tests/support/TestFolder.h"
#include "tools/screenshots/AlbumViewShot.h"

// Each early return leaves studio null, which is the sign callers test before they touch the
// scene.
StudioShotScene::StudioShotScene(const StudioMaker& make)
{
    const std::filesystem::path copy = scratch.Path() / "Bush dog.jpg";
    std::error_code error;
    std::filesystem::copy_file(FixturePhotoFolder() / "Bush-dog.jpg", copy, error);
    item = new AlbumItem;
    if (item->SetFile(FileSystem::FromNative(copy.string())) != 0)
        return;
    CPtrArray added;
    added.Add(item.GetPtr());
    document.AppendItems(added);
    // An empty maker means the ordinary studio; otherwise the caller chooses the class derived
    // from FixPhotoDlg.
    studio = make ? make(item.GetPtr()) : std::make_unique<FixPhotoDlg>(item.GetPtr());
    if (!studio->Create(FixPhotoDlg::IDD, nullptr)) {
        // A dialog without a window is dropped, so a studio that is set always had its window
        // created.
        studio.reset();
        return;
    }
    studio->ShowWindow(SW_SHOWNORMAL);
    studio->MoveWindow(0, 0, 1400, 900, TRUE);
    // Loading goes on while messages are pumped; the wait ends on success, on failure or after ten
    // seconds.
    PumpUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); }, std::chrono::milliseconds(10000));
}

// The window is destroyed while the item and document still exist. The members then go in reverse
// order of declaration, the scratch folder last, after everything that may use the photo in it.
StudioShotScene::~StudioShotScene()
{
    if (studio)
        studio->DestroyWindow();
}

int StudioShotScene::Save(const std::filesystem::path& folder, const char* name)
{
    // The composed after picture replaces the copy once the delay and the run are over.
    PumpUntil([] { return false; }, std::chrono::milliseconds(600));
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(studio->m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved ? 0 : 1;
}

namespace {

// The studio with its Save As dialog over it and the dialog's list of file types open: Save As
// is chosen as the user chooses it, the dialog is pictured once it shows and then cancelled.
bool SaveSaveAsShot(FixPhotoDlg& studio, const std::filesystem::path& folder)
{
    const std::string studioPath = (folder / "studio-save-as.png").string();
    // The layer cancels every file dialog on the offscreen platform, where no one could answer
    // it; the desktop screenshots picture this dialog on a real display.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::printf("skipped %s (no file dialog offscreen)\n", studioPath.c_str());
        // A skipped picture counts as success, so an offscreen run doesn't report a failure for
        // it.
        return true;
    }
    // The studio is saved first and read back in the timer as the background, because the dialog
    // is a window of its own and is grabbed separately.
    if (!SaveWindowImage(studio.m_hWnd, studioPath.c_str()))
        return false;
    bool saved = false;
    // Must be armed before the command is sent: SendMessage doesn't return until the dialog
    // closes, and only the dialog's own event loop can run this. The captured locals stay valid
    // because this function is still waiting there.
    QTimer::singleShot(900, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (types != nullptr)
            types->showPopup();
        QApplication::processEvents();
        QImage picture(QString::fromStdString(studioPath));
        const QImage shown = dialog->grab().toImage();
        // Centres the dialog on the studio. With a picture 1400 wide and a dialog 600 wide, x is
        // (1400 - 600) / 2 = 400.
        const QPoint at((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2);
        QPainter painter(&picture);
        painter.drawImage(at, shown);
        // The open list is a separate top-level window that the dialog's grab leaves out, so it is
        // drawn on its own, directly below the combo box.
        if (types != nullptr && types->view()->window()->isVisible()) {
            const QPoint below = types->mapTo(dialog, QPoint(0, types->height()));
            painter.drawImage(at + below, types->view()->window()->grab().toImage());
            types->hidePopup();
        }
        // The painter has to let go of the image before it is saved.
        painter.end();
        saved = picture.save(QString::fromStdString(studioPath));
        // Closing the dialog lets the SendMessage below return, with saved already set.
        dialog->reject();
    });
    studio.GetMainWnd()->SendMessage(WM_COMMAND, ID_FIXPHOTO_SAVE_AS, 0);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", studioPath.c_str());
    return saved;
}

} // namespace

int SaveStudioShots(const std::filesystem::path& folder)
{
    StudioShotScene scene;
    if (!scene.studio)
        return 3;
    FixPhotoDlg& studio = *scene.studio;
    // Two red-eye areas on the photo, for the red-eye tool's outlines.
    Kernel::CPtr<FixPhotoFilter> areas = studio.GetFilter()->Clone();
    const CRect bitmap = studio.GetMainWnd()->GetAfterWnd()->GetBitmapRect();
    for (int i = 1; i <= 2; ++i) {
        RedEyeArea area;
        // Both half sizes come from the width, which keeps the area at 3 to 2 whatever the photo's
        // shape. For 1200 by 900 the centres are (400, 300) and (800, 300), and the first area
        // spans x 325 to 475 and y 250 to 350.
        const CPoint centre(bitmap.Width() * i / 3, bitmap.Height() / 3);
        area.SetRect(CRect(centre.x - bitmap.Width() / 16, centre.y - bitmap.Width() / 24, centre.x + bitmap.Width() / 16,
                           centre.y + bitmap.Width() / 24));
        areas->AddRedEyeArea(area);
    }
    IssueFixPhotoCmd(&studio, new CmdFixPhotoFilter(&studio, IDS_FIX_PHOTO, TRUE, areas, FixPhotoFilterType::TypeRedEye));
    struct Shot {
        int layout;
        FixPhotoFilterType::Type type;
        const char* name;
    } const shots[] = {{FixPhotoMainBitmapWnd::LayoutAfter, FixPhotoFilterType::TypeAuto, "studio-after.png"},
                       {FixPhotoMainBitmapWnd::LayoutLeftRight, FixPhotoFilterType::TypeAuto, "studio-left-right.png"},
                       {FixPhotoMainBitmapWnd::LayoutVerticalSplit, FixPhotoFilterType::TypeAuto, "studio-vertical-split.png"},
                       {FixPhotoMainBitmapWnd::LayoutAfter, FixPhotoFilterType::TypeCrop, "studio-crop-tool.png"},
                       {FixPhotoMainBitmapWnd::LayoutAfter, FixPhotoFilterType::TypeRedEye, "studio-red-eye-tool.png"}};
    int failures = 0;
    for (const Shot& shot : shots) {
        studio.GetMainWnd()->SetLayout(shot.layout);
        studio.SetCurrentType(shot.type);
        // Looked up after the type is set, since the tool depends on it. The cast gives null for
        // other tools, which have no outlines to show.
        if (auto* redEye = dynamic_cast<FixPhotoBitmapWndRedEyeTool*>(studio.GetMainWnd()->GetAfterWnd()->GetCurrentTool()))
            redEye->SetShowAll(TRUE);
        failures += scene.Save(folder, shot.name);
    }
    // The last shot left the red-eye tool active; Save As is pictured over the plain after view.
    studio.GetMainWnd()->SetLayout(FixPhotoMainBitmapWnd::LayoutAfter);
    studio.SetCurrentType(FixPhotoFilterType::TypeAuto);
    PumpUntil([] { return false; }, std::chrono::milliseconds(600));
    failures += SaveSaveAsShot(studio, folder) ? 0 : 1;
    return failures;
}
