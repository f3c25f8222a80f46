/*
 * Passes a window's messages on to the tool that GetRoutedTool returns, asking anew for each
 * message, so no tool pointer is kept here and a null one leaves just the default processing.
 * Default runs before the tool in every handler but the wheel's, which goes through the router
 * first and ends with Default. The template's members are defined here rather than in the header,
 * so other sources link against the two instantiations at the end.
 */
#include "src/views/tools/ToolRoutingWnd.h"

#include "outside/ui/MouseWheel.h"
#include "src/views/tools/Tool.h"

// Base is named twice, as the template's parameter and as the class whose map takes the messages
// not listed here. A handler without an entry in this map is not called.
BEGIN_TEMPLATE_MESSAGE_MAP(ToolRoutingWnd, Base, Base)
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDBLCLK()
ON_WM_MBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_CAPTURECHANGED()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

template <typename Base>
void ToolRoutingWnd<Base>::OnLButtonDblClk(UINT flags, CPoint point)
{
    this->Default();
    // Asked for after Default, so a change of tool made during the default processing already
    // counts.
    if (Tool* tool = GetRoutedTool()) {
        // Noted here as well as in Tool's own handler, so that a tool whose override does not call
        // the base is still covered.
        tool->NoteInput(WM_LBUTTONDBLCLK, point);
        tool->OnButtonDoubleClick(flags, point);
    }
}

template <typename Base>
void ToolRoutingWnd<Base>::OnRButtonDblClk(UINT flags, CPoint point)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnRightButtonDoubleClick(flags, point);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnMButtonDblClk(UINT flags, CPoint point)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnMiddleButtonDoubleClick(flags, point);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnLButtonDown(UINT flags, CPoint point)
{
    this->Default();
    // A press is not noted: OnButtonDown cancels any earlier wait and starts the one that
    // NoteInput serves.
    if (Tool* tool = GetRoutedTool())
        tool->OnButtonDown(flags, point);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnRButtonDown(UINT flags, CPoint point)
{
    this->Default();
    // The right and middle buttons have no double-click wait, so their messages go straight to the
    // handlers.
    if (Tool* tool = GetRoutedTool())
        tool->OnRightButtonDown(flags, point);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnMButtonDown(UINT flags, CPoint point)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnMiddleButtonDown(flags, point);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnLButtonUp(UINT flags, CPoint point)
{
    this->Default();
    if (Tool* tool = GetRoutedTool()) {
        // Before the handler, so that m_sawUp is set whatever the tool's override does.
        tool->NoteInput(WM_LBUTTONUP, point);
        tool->OnButtonUp(flags, point);
    }
}

template <typename Base>
void ToolRoutingWnd<Base>::OnRButtonUp(UINT flags, CPoint point)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnRightButtonUp(flags, point);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnMButtonUp(UINT flags, CPoint point)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnMiddleButtonUp(flags, point);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnMouseMove(UINT flags, CPoint point)
{
    this->Default();
    if (Tool* tool = GetRoutedTool()) {
        // May end the wait and begin a track, so the OnMouseMove that follows can already find the
        // tool tracking.
        tool->NoteInput(WM_MOUSEMOVE, point);
        tool->OnMouseMove(flags, point);
    }
}

template <typename Base>
BOOL ToolRoutingWnd<Base>::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // A fresh wheel goes to the window under the pointer, which may be this one; the router then
    // delivers it here again.
    if (!OUIMouseWheel::Instance().IsHandling())
        return OUIMouseWheel::HandleMessage(flags, delta, point, this);
    // The tool's answer is dropped; the window returns what Default gives.
    if (Tool* tool = GetRoutedTool())
        tool->OnMouseWheel(flags, delta, point);
    return static_cast<BOOL>(this->Default());
}

template <typename Base>
void ToolRoutingWnd<Base>::OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnKeyDown(key, repeatCount, keyFlags);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnKeyUp(UINT key, UINT repeatCount, UINT keyFlags)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnKeyUp(key, repeatCount, keyFlags);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnChar(UINT character, UINT repeatCount, UINT keyFlags)
{
    this->Default();
    if (Tool* tool = GetRoutedTool())
        tool->OnChar(character, repeatCount, keyFlags);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnCaptureChanged(CWnd* window)
{
    this->Default();
    // Also arrives while the tool is releasing the capture itself; Tool::OnCaptureChanged tells
    // that case by m_releasingCapture.
    if (Tool* tool = GetRoutedTool())
        tool->OnCaptureChanged(window);
}

template <typename Base>
void ToolRoutingWnd<Base>::OnKillFocus(CWnd* newFocus)
{
    this->Default();
    // Tool's own OnKillFocus does nothing, so a wait or a track outlives the loss of focus unless
    // the tool overrides it.
    if (Tool* tool = GetRoutedTool())
        tool->OnKillFocus(newFocus);
}

// Each matches an extern template line in the header; a further Base needs both, or its members
// are not found at link time.
template class ToolRoutingWnd<CWnd>;
template class ToolRoutingWnd<BaseView>;
