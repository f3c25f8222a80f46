/*
 * Puts the open album through three scenes and saves a picture of each: tag badges at rest, a
 * badge partway through its fade, and cells of 420 x 420. Tags are made and attached by running
 * commands directly, and the message loop is then pumped so the view can catch up before the
 * window is captured. For the fade, the animation reads g_now instead of a running clock. The
 * scenes build on one another, so badges from the first are still attached in the last.
 */
#include "tools/screenshots/AlbumBadgesShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/QtHost.h"
#include "src/views/LumivaultView.h"
#include "src/app/LumivaultApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"
#include "src/tags/CmdItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/AnimationEffect.h"
#include "src/views/TagAttachAnimationEffect.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

DWORD g_now = 0;
DWORD FrozenClock()
{
    return g_now;
}

// Runs the program's messages for the span, or until done says so.
void PumpFor(std::chrono::milliseconds span, const std::function<bool()>& done = nullptr)
{
    // An empty std::function throws when called, so done is tested first; without one the whole
    // span runs out.
    PumpUntil([&done] { return done && done(); }, span);
}

// A round 16 x 16 tag picture of one colour with a dark rim.
CByteArray RoundIcon(COLORREF colour)
{
    LtUserMemBitmap bitmap;
    bitmap.Create(CSize(16, 16), 32, 1, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            BYTE* p = bitmap.GetScanLine(y) + x * 4;
            // Doubling puts the centre between pixels 7 and 8 in whole numbers: x = 0 gives -15
            // and x = 15 gives 15. d is four times the squared distance, so 225 means a radius of
            // 7.5 pixels. At x = 7, y = 0, d is 1 + 225 = 226, so the outermost rows and columns
            // stay transparent.
            const int dx = 2 * x - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
            const bool inside = d <= 225, rim = d > 140;
            p[0] = rim ? 40 : GetBValue(colour);
            p[1] = rim ? 40 : GetGValue(colour);
            p[2] = rim ? 40 : GetRValue(colour);
            p[3] = inside ? 255 : 0;
        }
    CByteArray out;
    // If no picture data comes back, the array stays empty and AddTag makes the tag without an
    // icon.
    if (const auto png = bitmap.CreateCommonBitmap())
        for (BYTE b : *png)
            out.Add(b);
    return out;
}

AlbumItemTag* AddTag(const char16_t* name, const CByteArray& picture)
{
    Kernel::CPtr<AlbumItemTagIcon> icon;
    if (!picture.IsEmpty()) {
        icon = new AlbumItemTagIcon;
        icon->InitFromPicture(picture, u"", O2DLtGeneral(), CRect(0, 0, 0, 0));
    }
    Kernel::CPtr<CmdItemTagAdd> add = new CmdItemTagAdd(0, TRUE, nullptr, name, icon);
    AlbumItemTag* tag = add->GetTag();
    RunDirectly(add.GetPtr());
    return tag;
}

void Attach(const CPtrArray& items, AlbumItemTag* tag, BOOL animate)
{
    CPtrArray tags;
    tags.Add(tag);
    // The tag to animate is named before the command runs, and for still badges too, where animate
    // is FALSE.
    Kernel::CPtr<CmdItemTagAttach> attach = new CmdItemTagAttach(305, TRUE, items, tags, animate, FALSE);
    attach->SetAnimationTag(tag);
    RunDirectly(attach.GetPtr());
}

bool Shoot(LumivaultApp& app, const std::filesystem::path& folder, const char* name)
{
    if (CWnd* view = GetAlbumView())
        view->UpdateWindow();
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(app.m_pMainWnd->m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

} // namespace

// Nothing is put back at the end: the detail level, the large cells and the tags stay for whatever
// is shot next.
bool SaveAlbumBadgesAndLargeCells(LumivaultApp& app, const std::filesystem::path& folder)
{
    PhotowellMode* mode = GetActivePhotowellMode();
    if (app.GetDocument() == nullptr || mode == nullptr || mode->GetItemCount() < 2) {
        std::printf("FAILED no photowell with photos for the badges\n");
        return false;
    }
    mode->SetLevelOfDetail(2);
    // rest needs at least one photo for the fading tag, hence the minimum of two above.
    CPtrArray all, firstOnly, rest;
    for (int i = 0; i < mode->GetItemCount(); ++i) {
        all.Add(mode->GetItem(i)->GetAlbumItem());
        (i == 0 ? firstOnly : rest).Add(mode->GetItem(i)->GetAlbumItem());
    }
    // Badges that stay: two tags with pictures on every photo, and one without a picture on the
    // first, which then shows the more-tags mark.
    Attach(all, AddTag(u"Beach", RoundIcon(RGB(240, 170, 30))), FALSE);
    Attach(all, AddTag(u"Family", RoundIcon(RGB(60, 150, 230))), FALSE);
    Attach(firstOnly, AddTag(u"Unsorted", CByteArray()), FALSE);
    PumpFor(std::chrono::milliseconds(200));
    bool saved = Shoot(app, folder, "album-tag-badges.png");
    // A fresh tag fades its badge over the photos; the clock stops 900 ms into the fade.
    g_now = 1000000;
    // The clock is frozen before the tag is attached, so that the fade begins at 1000000. The
    // first pump lets it start, the jump to 1000900 gives it its age, and the second pump draws
    // that age.
    AnimationEffect::SetTickClock(&FrozenClock);
    Attach(rest, AddTag(u"Sunset", RoundIcon(RGB(220, 60, 90))), TRUE);
    PumpFor(std::chrono::milliseconds(150));
    g_now += 900;
    PumpFor(std::chrono::milliseconds(150));
    saved = Shoot(app, folder, "album-tag-badge-fading.png") && saved;
    AnimationEffect::SetTickClock(nullptr);
    PumpFor(std::chrono::milliseconds(200));
    // Large cells: the visible photos are decoded again at exactly the size their picture fills.
    mode->SetItemDim(CSize(420, 420));
    // Done once every photo shows a bitmap of its new size (a fitted decode may miss it by one).
    auto decoded = [mode] {
        for (int i = 0; i < mode->GetItemCount(); ++i) {
            PhotowellModeItem* item = mode->GetItem(i);
            if (!mode->WantsOwnBitmap(item->GetAlbumItem()))
                continue;
            const CSize wanted = mode->GetDecodeSize(item);
            MemBitmapCacheItemPtr bitmap = mode->GetBitmapCache()->FindItem(item->m_bitmapKey);
            // For a wanted 400 x 300, a bitmap of 399 x 301 passes and one of 398 x 300 does not.
            if (!bitmap || std::abs(bitmap->GetWidth() - wanted.cx) > 1 || std::abs(bitmap->GetHeight() - wanted.cy) > 1)
                return false;
        }
        return true;
    };
    PumpFor(std::chrono::seconds(30), decoded);
    for (int i = 0; i < mode->GetItemCount(); ++i) {
        PhotowellModeItem* item = mode->GetItem(i);
        const CSize wanted = mode->GetDecodeSize(item);
        MemBitmapCacheItemPtr bitmap = mode->GetBitmapCache()->FindItem(item->m_bitmapKey);
        std::printf("cell %d: decoded %d x %d for a picture of %d x %d\n", i, bitmap ? bitmap->GetWidth() : 0,
                    bitmap ? bitmap->GetHeight() : 0, static_cast<int>(wanted.cx), static_cast<int>(wanted.cy));
    }
    // PumpFor does not tell whether its time ran out, so decoded is asked again; if a photo is
    // still not ready, no picture is taken.
    saved = decoded() && Shoot(app, folder, "album-large-cells.png") && saved;
    return saved;
}
