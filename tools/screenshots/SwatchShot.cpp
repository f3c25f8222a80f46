/*
 * Pictures a photo swatch inside a small sample dialog. The photos are borrowed from the album in
 * the active view, so the program must be running with an album that has some. SaveSwatchInDialog
 * creates the dialog, fills the swatch with up to ten items, selects two of them and pumps
 * messages before it saves the picture.
 */
#include "tools/screenshots/SwatchShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/app/LumivaultApp.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatch.h"

namespace {

// A dialog of the kind that hosts a swatch: a prompt above it on the face colour.
class SampleDialog : public CWnd {
protected:
    // Fills the whole client area before the prompt is written; the transparent mode then keeps
    // the text from painting a background of its own.
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        dc.SelectObject(GetStockObject(DEFAULT_GUI_FONT));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(12, 10, u"Photos in this slideshow (drag to change their order):");
    }
    DECLARE_MESSAGE_MAP()
};

// Routes WM_PAINT to OnPaint, which isn't virtual here and wouldn't be called without this entry.
BEGIN_MESSAGE_MAP(SampleDialog, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

bool SaveSwatchInDialog(LumivaultApp& app, const std::filesystem::path& folder)
{
    PhotowellMode* album = GetActivePhotowellMode();
    if (album == nullptr || album->GetItemCount() == 0) {
        std::printf("FAILED no album photos for the swatch\n");
        return false;
    }
    SampleDialog dialog;
    if (!dialog.CreateEx(0, AfxRegisterWndClass(0), u"Slideshow Photos", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                         60, 60, 460, 330, app.m_pMainWnd->m_hWnd, nullptr))
        return false;
    // The frame frees itself with its window.
    auto* swatch = new PhotowellSwatch;
    // An area of 420 by 250 that starts at y 30, leaving room for the prompt at y 10.
    swatch->CreateWithMode(&dialog, CRect(12, 30, 432, 280), 512);
    AlbumItemArray items;
    for (int i = 0; i < album->GetItemCount() && i < 10; ++i)
        items.Add(album->GetItem(i)->GetAlbumItem());
    swatch->SetItems(items);
    swatch->SetItemDropsAllowed(TRUE);
    PhotowellMode* mode = swatch->GetPhotowellMode();
    // Items 1 and 2 are used, counted from 0, so at least three are needed; with fewer the picture
    // has no selection.
    if (mode != nullptr && mode->GetItemCount() > 2) {
        PhotowellModeItemList chosen;
        chosen.Add(mode->GetItem(1));
        chosen.Add(mode->GetItem(2));
        RunSelectionSession(mode, chosen, mode->GetItem(1), mode->GetItem(1), FALSE);
    }
    PumpUntil([] { return false; }, std::chrono::milliseconds(600));
    swatch->GetView()->UpdateWindow();
    const std::string path = (folder / "swatch-in-dialog.png").string();
    const bool saved = SaveWindowImage(dialog.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    // Takes the swatch's window down too, and the swatch with it, so nothing here deletes it.
    dialog.DestroyWindow();
    return saved;
}
