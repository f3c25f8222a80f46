#include "src/views/LumivaultView.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"

IMPLEMENT_DYNCREATE(LumivaultView, CView)

BEGIN_MESSAGE_MAP(LumivaultView, CView)
ON_WM_PAINT()
END_MESSAGE_MAP()

void LumivaultView::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    FillRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_WINDOW));
}
