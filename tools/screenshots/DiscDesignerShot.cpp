/*
 * Builds three slideshows from the fixture photos, opens the disc designer on them and photographs
 * it from inside its own modal loop. SaveDiscDesigner fills the album, converts the slides and
 * starts a timer before DoModal blocks. The timer calls TakeShots, which takes the pictures and
 * posts the command that ends the loop. A timer procedure takes no argument of the caller's, so
 * the two share the folder, the failure count and the done flag through file-level variables,
 * which are set afresh before each run.
 */
#include "tools/screenshots/DiscDesignerShot.h"

#include "outside/burn/BurnChapterPointServer.h"
#include "platform/uihost/host/QtHost.h"
#include "src/base/NewGuid.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowChapterDlg.h"
#include "src/slideshow/BurnSlideShowMainFrame.h"
#include "src/slideshow/BurnSlideShowThumbnailDlg.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShow.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/DialogShot.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int g_failures = 0;
std::filesystem::path g_folder;
// Set by the first tick that finds the designer's frame; it stops later ticks and tells
// SaveDiscDesigner that the pictures were attempted.
bool g_done = false;

bool SaveWindow(CWnd& window, const char* name)
{
    // The condition is never true, so this pumps messages for the whole 600 ms and gives the
    // window time to paint.
    PumpUntil([] { return false; }, std::chrono::milliseconds(600));
    const std::string path = (g_folder / name).string();
    const bool saved = SaveWindowImage(window.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// Runs once inside the designer's modal loop: the three pictures, then Save and Close.
void TakeShots(HWND, UINT, UINT_PTR, DWORD)
{
    auto* project = dynamic_cast<BurnSlideShowUI*>(BurnUI::Instance());
    auto* frame = project != nullptr ? dynamic_cast<BurnSlideShowMainFrame*>(project->GetMainWnd()) : nullptr;
    // A tick may come before the frame exists; it then does nothing and the repeating timer tries
    // again.
    if (frame == nullptr || g_done)
        return;
    // Set before any pumping below, because PumpUntil can dispatch the same timer again and would
    // otherwise start a second round inside the first.
    g_done = true;
    if (BurnChapterPointServer* server = project->GetPosterServer())
        server->WaitIdle(10000);
    frame->GetChapterList().TakePosters();
    frame->GetChapterList().Select(1);
    if (OrvelAV::CRenderEngine* engine = project->GetMainEngine())
        engine->Seek(OrvelAV::CTBase::FromMilliseconds(1500), true);
    frame->UpdateCommandStates();
    g_failures += SaveWindow(*frame, "disc-designer.png") ? 0 : 1;

    BurnSlideShowThumbnailDlg arrange(project->GetSlideShowItems(), project->GetSlideShowItems(),
                                      project->GetSlideShowItems(), frame);
    if (arrange.Create(BurnSlideShowThumbnailDlg::IDD, frame)) {
        PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
        g_failures += SaveDialogShot(arrange, g_folder, "disc-slideshow-vcd.png") ? 0 : 1;
    } else {
        ++g_failures;
    }

    std::unique_ptr<ButtonFrameDlg> chapter = project->CreateChapterDialog();
    OrvelAV::CTPos start, end;
    // Index 1 is used for the range, the caption and the list selection above, so all three speak
    // of the same chapter.
    project->GetChapterRange(1, start, end);
    chapter->SetPlayRange(start, end);
    chapter->SetPosition(OrvelAV::CTBase::FromMilliseconds(start.GetMilliseconds() + 1000));
    chapter->SetCaption(project->GetBurnInfo().GetChapterPoints()[1]->GetText());
    if (chapter->CreateModeless(frame)) {
        chapter->ShowWindow(SW_SHOWNOACTIVATE);
        g_failures += SaveWindow(*chapter, "disc-chapter-preview.png") ? 0 : 1;
        chapter->DestroyWindow();
    } else {
        ++g_failures;
    }
    // Posted, not sent: the designer closes only after this function has returned and its two
    // local dialogs, whose parent is the frame, are gone.
    frame->PostMessage(WM_COMMAND, IDS_SAVE_AND_CLOSE_VCD_PROJECT, 0);
}

} // namespace

int SaveDiscDesigner(const std::filesystem::path& folder)
{
    // Declared first and so destroyed last, after the photos and slideshows that were added to it.
    std::unique_ptr<LumivaultDoc> album;
    if (g_pAlbumDoc == nullptr)
        album = std::make_unique<LumivaultDoc>();
    std::vector<Kernel::CPtr<AlbumItem>> photos;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FixturePhotoFolder(), error)) {
        if (entry.path().extension() != ".jpg" || photos.size() >= 6)
            continue;
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        if (item->SetFile(CString::FromUtf8(entry.path().string())) != AlbumItem::SetFileDone)
            continue;
        item->SetID(NewGuid());
        photos.push_back(item);
    }
    if (photos.size() < 3)
        return 3;
    CPtrArray added;
    for (auto& photo : photos)
        added.Add(photo.GetPtr());
    g_pAlbumDoc->AppendItems(added);
    const char16_t* titles[] = {u"Summer by the sea", u"Autumn walk", u"Winter lights"};
    CPtrArray shows;
    // CPtrArray holds bare pointers, so these references keep the slideshow items alive through
    // DoModal.
    std::vector<Kernel::CPtr<SlideShowItem>> held;
    for (size_t i = 0; i < 3; ++i) {
        CStringArray files;
        CPtrArray members;
        // Deals the photos out in turn: six give 0 and 3, 1 and 4, 2 and 5. At least three are
        // needed so that no slideshow is empty.
        for (size_t j = i; j < photos.size(); j += 3) {
            files.Add(photos[j]->GetStatus()->GetFileName(FALSE));
            members.Add(photos[j].GetPtr());
        }
        Kernel::CPtr<SlideShow> show = new SlideShow;
        show->Set(titles[i], files, FALSE, 2, 1, 1, FALSE, FALSE, CString(), FALSE, FALSE, OrvelAV::CTPos(), 0);
        Kernel::CPtr<SlideShowItem> item(new SlideShowItem);
        item->SetContents(show, members);
        item->SetID(NewGuid());
        shows.Add(item.GetPtr());
        held.push_back(item);
    }
    g_pAlbumDoc->AppendItems(shows);
    Kernel::CPtr<BurnSlideShowUISlideConverter> converter = new BurnSlideShowUISlideConverter;
    converter->ConvertSlides(shows, nullptr, nullptr);
    g_folder = folder;
    g_failures = 0;
    g_done = false;
    {
        BurnSlideShowUI disc(shows, shows, shows, TRUE, BurnSlideShowUI::ExportMpg, converter.GetPtr());
        BurnInfo info;
        // With no window the system picks the timer's id, so the returned value is the one
        // KillTimer needs.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, TakeShots);
        disc.DoModal(nullptr, info);
        ::KillTimer(nullptr, timer);
    }
    // If no tick found the frame, all three pictures count as failed.
    return g_done ? g_failures : 3;
}
