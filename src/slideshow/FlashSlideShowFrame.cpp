/*
 * Shows a Flash slideshow in a borderless popup window and returns when it closes. Play creates
 * the frame, runs it modally and destroys it; Create makes a temporary folder, a renderer child
 * window and the folder's contents, then loads the movie. A close message ends the modal loop,
 * after which the destructor removes the window and the folder. The frame owns the folder, the
 * renderer and the command target, and Cleanup releases the three together.
 */
#include "src/slideshow/FlashSlideShowFrame.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/menus/Accelerators.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/PlayerFrameRun.h"
#include "src/slideshow/ShockRenderWnd.h"

#include <algorithm>

namespace {

// While no maker is set, frames run without a command target.
FlashSlideShowFrame::TargetMaker g_targetMaker = nullptr;
// Points at the frame during its modal run and is null otherwise; it does not own the frame.
FlashSlideShowFrame* g_running = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(FlashSlideShowFrame, OUIFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_FLASH_SLIDESHOW_CLOSE, OnClose)
END_MESSAGE_MAP()

void FlashSlideShowFrame::SetTargetMaker(TargetMaker maker) { g_targetMaker = maker; }

FlashSlideShowFrame* FlashSlideShowFrame::GetRunning() { return g_running; }

FlashSlideShowFrame::FlashSlideShowFrame()
{
    // Its owner deletes it after the modal run.
    m_bAutoDelete = FALSE;
    // The destructor removes this registration under the same group name, so the two must stay in
    // step.
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_FLASH_SLIDESHOW_COMMAND_GROUP), this, 1);
}

FlashSlideShowFrame::~FlashSlideShowFrame()
{
    if (g_running == this)
        g_running = nullptr;
    // The window is destroyed while the object is still of this class, so OnDestroy runs and
    // deletes the renderer before Cleanup removes the folder it plays from.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    Cleanup();
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RemoveBroadcast(LoadResString(IDS_FLASH_SLIDESHOW_COMMAND_GROUP), this);
    if (m_accelerators != nullptr)
        DestroyAcceleratorTable(m_accelerators);
}

// Can be called repeatedly, as each member is reset once released. The window and the accelerator
// table stay.
void FlashSlideShowFrame::Cleanup()
{
    if (!m_folder.IsEmpty())
        TempFolder::DeleteFolder(m_folder);
    m_folder.Empty();
    delete m_renderer;
    m_renderer = nullptr;
    m_commandTarget.reset();
}

BOOL FlashSlideShowFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!OUIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
}

int FlashSlideShowFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (OUIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (g_targetMaker != nullptr)
        m_commandTarget = g_targetMaker(this);
    return 0;
}

void FlashSlideShowFrame::OnDestroy()
{
    // The renderer goes before the base class handles the destruction. Clearing the pointer keeps
    // Cleanup from deleting it a second time.
    delete m_renderer;
    m_renderer = nullptr;
    OUIFrameWnd::OnDestroy();
}

BOOL FlashSlideShowFrame::Create(CWnd* parent, const std::vector<const AlbumItem*>& items,
                                 const FlashPreparedFiles& prepared, const Kernel::CPtr<FlashSlideShow>& show,
                                 const CRect& rect)
{
    // Drops what an earlier call left behind, so the frame can be given a new show while its
    // window stays open.
    Cleanup();
    if (!show)
        return FALSE;
    m_folder = TempFolder::Instance().CreateSubFolder(TRUE);
    if (m_folder.IsEmpty())
        return FALSE;
    if (GetSafeHwnd() == nullptr &&
        !CreateEx(0, OUIFrameWnd::RegisterFrameClass(u"AfxFrameOrView90u"), nullptr, WS_POPUP | WS_VISIBLE, rect,
                  parent, 0)) {
        Cleanup();
        return FALSE;
    }
    // OnCreate makes the target for a new window. A window that already existed lost its target in
    // the Cleanup above and gets a new one here.
    if (!m_commandTarget && g_targetMaker != nullptr)
        m_commandTarget = g_targetMaker(this);
    CRect client;
    GetClientRect(&client);
    m_renderer = new ShockRenderWnd;
    if (!m_renderer->Create(this, client)) {
        Cleanup();
        return FALSE;
    }
    CStringArray pictures;
    CStringArray thumbnails;
    // The slides follow the order of items, not that of prepared. Items without prepared files are
    // left out, and an item listed twice makes two slides from one pair of files.
    for (const AlbumItem* item : items) {
        const auto found = std::find_if(prepared.begin(), prepared.end(),
                                        [item](const auto& entry) { return entry.first == item; });
        if (found == prepared.end())
            continue;
        pictures.Add(found->second.first);
        thumbnails.Add(found->second.second);
    }
    std::vector<FlashSlideFiles> copies;
    // The copies come from prepared, so each pair is copied once however often its item is shown.
    for (const auto& entry : prepared)
        copies.push_back(entry.second);
    const Kernel::CPtr<ShockObject> movie = WriteFlashSlideShowFolder(this, m_folder, *show, pictures, thumbnails, copies);
    // A folder that could not be filled and a movie that would not load end alike: the folder and
    // renderer are released, and the window is left to the destructor.
    if (!movie || !m_renderer->SetShockObject(movie)) {
        Cleanup();
        return FALSE;
    }
    m_renderer->SetBackgroundColour(RGB(0, 0, 0));
    // The table is loaded once and kept over further calls, until the destructor frees it.
    if (m_accelerators == nullptr)
        m_accelerators = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_FLASH_SLIDESHOW));
    SetFocus();
    return TRUE;
}

BOOL FlashSlideShowFrame::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard messages alone are offered to the accelerators; the rest, and keys without an
    // accelerator, go on to the base class.
    if (pMsg != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_accelerators != nullptr &&
        m_hWnd != nullptr && TranslateAccelerator(m_hWnd, m_accelerators, pMsg) != 0)
        return TRUE;
    return OUIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL FlashSlideShowFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The base class sees the commands that the reflected route did not take.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL FlashSlideShowFrame::OnEraseBkgnd(CDC* pDC)
{
    // The renderer paints its own area; erasing under it would flicker.
    if (m_renderer != nullptr && m_renderer->GetSafeHwnd() != nullptr) {
        CRect renderer;
        m_renderer->GetWindowRect(&renderer);
        // The window rectangle is in screen coordinates, while the clip region needs those of the
        // client area.
        ScreenToClient(&renderer);
        pDC->ExcludeClipRect(&renderer);
    }
    return OUIFrameWnd::OnEraseBkgnd(pDC);
}

LRESULT FlashSlideShowFrame::OnClose(WPARAM, LPARAM)
{
    // This ends the modal loop and destroys nothing, so the code running the loop can still use
    // the frame as it unwinds.
    EndModalLoop(0);
    return 0;
}

// Blocks until the show is closed; FALSE means it could not start. In that case the unique pointer
// destroys the half-made frame, and its temporary folder with it.
BOOL FlashSlideShowFrame::Play(const std::vector<const AlbumItem*>& items, const FlashPreparedFiles& prepared,
                               const Kernel::CPtr<FlashSlideShow>& show, const CRect& rect)
{
    auto frame = std::make_unique<FlashSlideShowFrame>();
    if (!frame->Create(MainFrame::GetMainFrame(), items, prepared, show, rect))
        return FALSE;
    // Set after Create has succeeded, so GetRunning does not give out a frame that failed to
    // start.
    g_running = frame.get();
    RunPlayerFrame(*frame, LoadResString(IDS_FLASH_SLIDESHOW_FRAME));
    g_running = nullptr;
    frame.reset();
    return TRUE;
}
