/*
 * Photographs the Flash slideshow in three places: the full-screen frame, the small preview in a
 * cell and the setup page in a wizard. WriteStyle first writes a minimal style into a temporary
 * folder and points ShockPreset at it; the frame and the cell preview both use that style. The
 * slides are made with MakeFlashSlide into temporary folders, which are deleted once the windows
 * that show them are gone. SaveSetupPage runs last and brings its own settings through an
 * application seam.
 */
#include "tools/screenshots/FlashSlideShowShot.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "outside/common/AppRegistry.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "platform/uihost/host/QtHost.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/settings/ShockPreset.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashPreview.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowFrame.h"
#include "src/slideshow/FlashSlideShowSetupPage.h"
#include "src/slideshow/ShockRenderWnd.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"
#include "tools/screenshots/DialogShot.h"

namespace {

CString Fixture(const char* name) { return CString::FromUtf8((TestSupport::FixturePhotos() / name).string()); }

// A style as the shipped ones are written: a movie that is only a header, a template whose
// player element the parameters fill.
Kernel::CPtr<FlashSlideShow> WriteStyle(const TestSupport::TestFolder& galleries)
{
    // The explicit length of 8 is needed because the literal contains nulls, where a plain string
    // would stop. With seven zero bytes after it the file has 15 bytes. The stream is a temporary,
    // so the file is closed by the end of the statement.
    std::ofstream(galleries / "Shot.swf", std::ios::binary) << std::string("FWS\x0a\x0f\0\0\0", 8) << std::string(7, '\0');
    // This is program-wide state; SaveFlashSlideShowShots resets it before the galleries folder
    // goes out of scope.
    ShockPreset::SetFolders(CString::FromUtf8(galleries.Path().string()), CString());
    Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
    show->SetTemplate(u"Shot", u"<gallery><player autoPlay=\"[{bool|Auto Play|false||}]\" "
                               u"seconds=\"[{int|Seconds per slide|4|1|30}]\"/></gallery>");
    return show;
}

// Waiting messages are handled first, then the window is painted, so the picture shows its settled
// state.
bool Save(CWnd& window, const std::filesystem::path& path)
{
    TestSupport::PumpMessages();
    window.UpdateWindow();
    const bool saved = SaveWindowImage(window.m_hWnd, path.string().c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
    return saved;
}

// The installed settings: the shipped styles and music.
class InstalledSeam : public MainFrameAppSeam {
public:
    // The seam owns both settings objects and hands out their addresses, so it must outlive every
    // use of them.
    LocalMachine machine;
    CurrentUser user;
    LocalMachine* GetLocalMachine() override { return &machine; }
    CurrentUser* GetCurrentUser() override { return &user; }
};

// The setup page alone in a wizard sheet, previewing the fixture photos with the default style.
int SaveSetupPage(const std::filesystem::path& folder)
{
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    InstalledSeam seam;
    // The seam is a local object, so it is taken out again below, after the block with the page
    // and the sheet has ended.
    MainFrame::SetAppSeam(&seam);
    const CString wizardFolder = TempFolder::Instance().CreateSubFolder(TRUE);
    CStringArray pictures;
    CStringArray thumbnails;
    CString picture;
    CString thumbnail;
    // A photo whose slide cannot be made is left out of both arrays, so picture and thumbnail at
    // the same index still belong together.
    for (const char* name : {"Bush-dog.jpg", "DSCN0614_small.jpg", "dsc_09827.jpg"})
        if (MakeFlashSlide(Fixture(name), CSize(), O2DLtGeneral(), wizardFolder, picture, thumbnail)) {
            pictures.Add(picture);
            thumbnails.Add(thumbnail);
        }
    int failures = 0;
    {
        // Declared before the sheet, which keeps a pointer to it; the sheet is therefore destroyed
        // first.
        FlashSlideShowSetupPage page(nullptr);
        page.SetWizardFolder(wizardFolder);
        page.SetSlides(pictures, thumbnails);
        CPropertySheet sheet(u"Flash Slideshow");
        sheet.AddPage(&page);
        sheet.SetWizardMode();
        if (sheet.Create(nullptr)) {
            TestSupport::PumpMessages();
            failures += SaveDialogShot(sheet, folder, "flash-slideshow-setup-page.png") ? 0 : 1;
        } else {
            std::printf("FAILED %s\n", (folder / "flash-slideshow-setup-page.png").string().c_str());
            ++failures;
        }
    }
    MainFrame::SetAppSeam(nullptr);
    // The page and the sheet are already destroyed here, so nothing of theirs still shows the
    // slides in this folder.
    TempFolder::DeleteFolder(wizardFolder);
    return failures;
}

} // namespace

int SaveFlashSlideShowShots(const std::filesystem::path& folder)
{
    TestSupport::TestFolder galleries;
    const Kernel::CPtr<FlashSlideShow> show = WriteStyle(galleries);
    int failures = 0;

    std::vector<Kernel::CPtr<AlbumItem>> photos;
    for (const char* name : {"Bush-dog.jpg", "DSCN0614_small.jpg", "dsc_09827.jpg"}) {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->SetFile(Fixture(name));
        photos.push_back(item);
    }
    Kernel::CPtr<FlashSlideShowItem> flashItem(new FlashSlideShowItem);
    // Holds bare pointers; the photos vector above keeps the items alive.
    CPtrArray members;
    for (const auto& photo : photos)
        members.Add(photo.GetPtr());
    flashItem->SetContents(show.GetPtr(), members);

    // The full-screen frame plays the slides the display action prepared: here the previews'.
    CString previewFolder;
    CString picture;
    CString thumbnail;
    FlashPreparedFiles prepared;
    std::vector<const AlbumItem*> items;
    const CString slides = TempFolder::Instance().CreateSubFolder(TRUE);
    // Items and prepared files are added together, so the two lists have the same photos in the
    // same order.
    for (const auto& photo : photos)
        if (MakeFlashSlide(photo->GetStatus()->GetFileName(), CSize(), O2DLtGeneral(), slides, picture, thumbnail)) {
            prepared.push_back({photo.GetPtr(), {picture, thumbnail}});
            items.push_back(photo.GetPtr());
        }
    FlashSlideShowFrame frame;
    if (frame.Create(nullptr, items, prepared, show, CRect(0, 0, 1024, 640)))
        failures += Save(frame, folder / "flash-slideshow-frame.png") ? 0 : 1;
    else {
        std::printf("FAILED %s\n", (folder / "flash-slideshow-frame.png").string().c_str());
        ++failures;
    }
    // The frame gives up its window and its resources before the folder with its slides is
    // deleted.
    frame.DestroyWindow();
    frame.Cleanup();
    TempFolder::DeleteFolder(slides);

    // The preview of the item over a cell of 150 x 112, as the photowell places it.
    CWnd cell;
    cell.CreateEx(0, AfxRegisterWndClass(0), u"Cell", WS_POPUP | WS_VISIBLE, 0, 0, 150, 112, nullptr, nullptr);
    // The preview's folder comes back in previewFolder. It is deleted below only if it was set,
    // and only after the renderer and the cell are gone.
    const Kernel::CPtr<ShockObject> movie = BuildFlashPreview(flashItem.GetPtr(), previewFolder);
    ShockRenderWnd renderer;
    // The conditions run from left to right: there is no renderer window without a movie, and no
    // movie is set without a window.
    if (movie && renderer.Create(&cell, CRect(0, 0, 150, 112)) && renderer.SetShockObject(movie)) {
        renderer.SetBackgroundColour(RGB(0, 0, 0));
        failures += Save(cell, folder / "flash-hover-preview.png") ? 0 : 1;
    } else {
        std::printf("FAILED %s\n", (folder / "flash-hover-preview.png").string().c_str());
        ++failures;
    }
    renderer.DestroyWindow();
    cell.DestroyWindow();
    if (!previewFolder.IsEmpty())
        TempFolder::DeleteFolder(previewFolder);
    failures += SaveSetupPage(folder);
    // Comes after the last picture, because the style folder is shared by everything above.
    ShockPreset::SetFolders(CString(), CString());
    return failures;
}
