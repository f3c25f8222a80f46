/*
 * Routes the slideshow's commands to the frame that shows it and to that frame's player. The
 * constructor joins the command group, the message map picks a handler by id, and the handlers
 * look the player up at the moment of the command instead of caching it. Without a frame or player
 * a command does nothing, and the transport commands are shown disabled.
 */
#include "src/commandtargets/SlideShowCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/slideshow/SlideShowFrame.h"
#include "src/slideshow/SlideShowPlayer.h"

IMPLEMENT_DYNAMIC(SlideShowCT, BaseCT)

BEGIN_MESSAGE_MAP(SlideShowCT, BaseCT)
ON_COMMAND_RANGE(ID_SLIDESHOW_PREVIOUS, ID_SLIDESHOW_NEXT, OnTransport)
ON_UPDATE_COMMAND_UI_RANGE(ID_SLIDESHOW_PREVIOUS, ID_SLIDESHOW_NEXT, OnUpdateTransport)
ON_COMMAND(ID_SLIDESHOW_CLOSE, OnClose)
ON_COMMAND(ID_SLIDESHOW_RESTART, OnRestart)
ON_COMMAND(ID_SLIDESHOW_PLAY_PAUSE, OnPlayPause)
ON_COMMAND(ID_SLIDESHOW_TOOLBAR, OnToggleBar)
ON_COMMAND(ID_SLIDESHOW_VIEW_TOOLBAR, OnToggleBar)
ON_UPDATE_COMMAND_UI(ID_SLIDESHOW_VIEW_TOOLBAR, OnUpdateViewToolbar)
ON_COMMAND(ID_SLIDESHOW_HOME, OnHome)
ON_COMMAND(ID_SLIDESHOW_END, OnEnd)
END_MESSAGE_MAP()

SlideShowCT::SlideShowCT(SlideShowFrame* frame) : BaseCT(frame), m_frame(frame)
{
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_SLIDESHOW_MESSAGE_GROUP), this, 1);
}

SlideShowCT::~SlideShowCT() = default;

std::unique_ptr<OUICmdTarget> SlideShowCT::Make(SlideShowFrame* frame)
{
    return std::make_unique<SlideShowCT>(frame);
}

SlideShowPlayer* SlideShowCT::Player() const { return m_frame != nullptr ? m_frame->GetPlayer() : nullptr; }

// The id is passed on unchanged, and the map covers the range from ID_SLIDESHOW_PREVIOUS to
// ID_SLIDESHOW_NEXT, so a command numbered between those two lands here as well.
void SlideShowCT::OnTransport(UINT nID)
{
    // The qualified name switches off virtual dispatch: the render engine's OnCommand runs even
    // where SlideShowPlayer overrides it.
    if (SlideShowPlayer* player = Player())
        player->SlideShowRenderEngine::OnCommand(nID);
}

void SlideShowCT::OnUpdateTransport(CCmdUI* pCmdUI)
{
    SlideShowPlayer* player = Player();
    pCmdUI->Enable(player != nullptr && player->IsCommandEnabled(pCmdUI->m_nID));
}

void SlideShowCT::OnClose()
{
    // Sent, not posted, so the frame has dealt with the close before this returns; no member is
    // read afterwards.
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SendMessage(WM_SLIDESHOW_CLOSE, 0, 0);
}

void SlideShowCT::OnRestart()
{
    if (SlideShowPlayer* player = Player())
        player->Restart();
}

void SlideShowCT::OnPlayPause()
{
    if (SlideShowPlayer* player = Player())
        player->TogglePlay();
}

void SlideShowCT::OnToggleBar()
{
    if (m_frame != nullptr)
        m_frame->ToggleBar();
}

void SlideShowCT::OnUpdateViewToolbar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_frame != nullptr && m_frame->IsBarVisible() ? 1 : 0);
}

void SlideShowCT::OnHome()
{
    if (SlideShowPlayer* player = Player())
        player->Home();
}

void SlideShowCT::OnEnd()
{
    if (SlideShowPlayer* player = Player())
        player->End(0);
}
