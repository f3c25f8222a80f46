#include "src/controls/ProgressThreadBar.h"

#include "src/controls/ProgressThread.h"
#include "src/controls/ProgressThreadRack.h"

ProgressThreadBar::ProgressThreadBar(ProgressThread* ownerThread)
    : stopEvent(new CEvent(FALSE, TRUE)), readyEvent(new CEvent(FALSE, TRUE)), owner(ownerThread)
{
    m_bAutoDelete = FALSE;
    ProgressThreadRack::GetRack().Register(this);
}

ProgressThreadBar::~ProgressThreadBar()
{
    Stop();
    delete stopEvent;
    delete readyEvent;
    ProgressThreadRack::GetRack().Unregister(this);
}

BOOL ProgressThreadBar::Start(BOOL thumbnail)
{
    Stop();
    showThumbnail = thumbnail;
    return FALSE;
}

void ProgressThreadBar::Stop()
{
    stopEvent->SetEvent();
    stopEvent->ResetEvent();
    readyEvent->ResetEvent();
}

BOOL ProgressThreadBar::NotifyChanged()
{
    return FALSE;
}

BOOL ProgressThreadBar::InitInstance()
{
    readyEvent->SetEvent();
    return FALSE;
}

BOOL ProgressThreadBar::PumpMessage()
{
    return FALSE;
}

void ProgressThreadBar::WaitUntilReady()
{
    WaitForSingleObject(*readyEvent, 0);
}

HWND ProgressThreadBar::GetWindowHandle()
{
    return nullptr;
}

ProgressThreadDlg* CommonProgressThreadBar::CreateProgressWindow(BOOL)
{
    return nullptr;
}

BOOL ProgressThreadParentUI::CreateHidden()
{
    return FALSE;
}
