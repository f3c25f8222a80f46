/*
 * Turns the slideshow's close command into a message posted to its frame; the constructor
 * registers the target with the command group, so the command can reach OnClose.
 */
#include "src/commandtargets/FlashSlideShowCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/slideshow/FlashSlideShowFrame.h"

IMPLEMENT_DYNAMIC(FlashSlideShowCT, BaseCT)

BEGIN_MESSAGE_MAP(FlashSlideShowCT, BaseCT)
ON_COMMAND(ID_FLASH_SLIDESHOW_CLOSE, OnClose)
END_MESSAGE_MAP()

FlashSlideShowCT::FlashSlideShowCT(FlashSlideShowFrame* frame) : BaseCT(frame), m_frame(frame)
{
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_FLASH_SLIDESHOW_COMMAND_GROUP), this, 1);
}

FlashSlideShowCT::~FlashSlideShowCT() = default;

std::unique_ptr<OUICmdTarget> FlashSlideShowCT::Make(FlashSlideShowFrame* frame)
{
    return std::make_unique<FlashSlideShowCT>(frame);
}

void FlashSlideShowCT::OnClose()
{
    // Posted, not sent, so this handler returns before the frame acts on the message; a frame
    // without a window is left alone.
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->PostMessage(WM_FLASH_SLIDESHOW_CLOSE, 0, 0);
}
