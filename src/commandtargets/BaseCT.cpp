#include "src/commandtargets/BaseCT.h"

#include "src/document/Hint.h"
#include "src/frame/MainFrame.h"

IMPLEMENT_DYNAMIC(BaseCT, OUICmdTarget)

BaseCT::BaseCT(CWnd* window) : m_pWindow(window)
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->AddCommandTarget(this);
}

BaseCT::~BaseCT()
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->RemoveCommandTarget(this);
}

void BaseCT::OnBroadcast(UINT code, Hint* hint)
{
    if (code == HintBroadcastCode)
        OnHint(hint);
}

int BaseCT::OnHint(Hint*)
{
    return 1;
}
