/*
 * Handles the pointer and keyboard on the design canvas: it edits the page title in place and
 * shows a frame with nudge buttons over the photo under the pointer. The tracker reports what is
 * hit, OnHoverChanged keeps the hover state from that, and OnDoubleClickWaitOver decides whether a
 * press opens the title editor, nudges once or starts repeating. Changes to the page go through
 * wizard commands. RenderOverlay draws the editor or the hover adornments over the rendered page.
 * An open edit is marked by m_editState together with m_editor, and DestroyEditor resets both, so
 * ending an edit has to pass through it.
 */
#include "src/design/editing/XmlDesignWndTool.h"

#include "outside/2d/O2DDblQuad.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/HandCursor.h"
#include "outside/burn/FontMgr.h"
#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlObjectDir.h"
#include "src/design/editing/XmlDesignWndStoryText.h"
#include "src/design/editing/XmlDesignWndToolHitTestTracker.h"
#include "src/design/wizard/DesignUnits.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWnd.h"
#include "src/imaging/TransformBlit.h"

#include <cmath>

IMPLEMENT_DYNAMIC(XmlDesignWndToolNotifyWnd, NotifyWnd)

void XmlDesignWndToolNotifyWnd::OnNotify(UINT key)
{
    if (m_tool)
        m_tool->OnTimer(key);
}

// Indexed by Picture value: LoadOverlayImages fills m_pictures in this order and DrawPicture looks
// pictures up by enumerator, so the two orders must stay in step.
const std::array<UINT, XmlDesignWndTool::PictureCount> XmlDesignWndTool::PictureIds = {
    851, 852, 858, 854, 855, 853, 856, 857, 861, 862, 860, 863, 864, 865, 870, 869, 866, 867, 868};

namespace {

// Bounds the button index that Nudge accepts and the loop that draws the buttons.
constexpr int kNudgeButtons = 7;

bool IsPhotoCode(int code)
{
    return code == HitPlaceholder || code == HitPlaceholderBox;
}

// The gap, the bar and the buttons count as well as the photo, so the hover survives the pointer's
// way from the photo to a button.
bool IsHoverCode(int code)
{
    return IsPhotoCode(code) || code == HitNudgeGap || code == HitNudgeBar || code == HitNudgeButton;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

CRect IntegerRect(const O2DDblRect& rect)
{
    return CRect(RoundToInt(rect.left), RoundToInt(rect.top), RoundToInt(rect.right), RoundToInt(rect.bottom));
}

// Maps a back buffer rectangle to the buffer of twice the size: (3, 4, 10, 8) becomes (6, 8, 20,
// 16).
CRect Doubled(const CRect& rect)
{
    return CRect(2 * rect.left, 2 * rect.top, 2 * rect.right, 2 * rect.bottom);
}

// The picture of each nudge button, in button order.
constexpr XmlDesignWndTool::Picture kButtonPictures[kNudgeButtons] = {
    XmlDesignWndTool::ButtonZoomIn, XmlDesignWndTool::ButtonZoomOut, XmlDesignWndTool::ButtonLeft,
    XmlDesignWndTool::ButtonRight,  XmlDesignWndTool::ButtonUp,      XmlDesignWndTool::ButtonDown,
    XmlDesignWndTool::ButtonReset};

} // namespace

// Both tables pair an upper bound of the holding time in milliseconds with a value. The bounds
// must ascend, because the lookup takes the first one that is large enough.
XmlDesignWndTool::XmlDesignWndTool(XmlDesignWnd* canvas)
    : m_canvas(canvas),
      m_stepTable{{2000, 2}, {4000, 4}, {6000, 6}, {8000, 8}, {10000, 10}},
      m_amountTable{{2000, 0.02}, {4000, 0.04}, {6000, 0.06}, {8000, 0.08}, {10000, 0.1}},
      m_clock([] { return static_cast<DWORD>(GetTickCount()); })
{
    SetDragThreshold(3);
    m_tracker = std::make_unique<XmlDesignWndToolHitTestTracker>();
    m_tracker->Attach(this, m_hoverInterval);
    m_handCursor = LoadHandCursor();
    m_notifyWnd = std::make_unique<XmlDesignWndToolNotifyWnd>(this);
    LoadOverlayImages();
}

// The editor and the repeat end first, since both stop their timers through m_notifyWnd. Ending an
// active repeat can also ask the canvas for a render, so a canvas that is set must still exist
// here.
XmlDesignWndTool::~XmlDesignWndTool()
{
    DestroyEditor();
    StopRepeat();
    m_tracker.reset();
    m_notifyWnd.reset();
}

void XmlDesignWndTool::LoadOverlayImages()
{
    for (int i = 0; i < PictureCount; ++i) {
        LtUserMemBitmapPtr picture(new LtUserMemBitmap);
        // A picture that does not load is drawn as nothing.
        if (picture->LoadResourceImage(GetLocResourceHandle(), PictureIds[i], u"PNG", 32) == 1)
            m_pictures[i] = picture;
    }
}

void XmlDesignWndTool::OnButtonDown(UINT flags, const CPoint& point)
{
    // In this and the other input handlers the editor is tested after the base class has run, so
    // an edit that ended meanwhile receives nothing.
    Tool::OnButtonDown(flags, point);
    if (m_editor)
        m_editor->OnLButtonDown(flags, point);
}

void XmlDesignWndTool::OnButtonDoubleClick(UINT flags, const CPoint& point)
{
    Tool::OnButtonDoubleClick(flags, point);
    if (m_editor)
        m_editor->OnLButtonDblClk(flags, point);
}

void XmlDesignWndTool::OnRightButtonDoubleClick(UINT flags, const CPoint& point)
{
    Tool::OnRightButtonDoubleClick(flags, point);
    if (m_editor)
        m_editor->OnRButtonDblClk(flags, point);
}

void XmlDesignWndTool::OnRightButtonDown(UINT flags, const CPoint& point)
{
    Tool::OnRightButtonDown(flags, point);
    if (m_editor)
        m_editor->OnRButtonDown(flags, point);
}

void XmlDesignWndTool::OnRightButtonUp(UINT flags, const CPoint& point)
{
    Tool::OnRightButtonUp(flags, point);
    if (m_editor)
        m_editor->OnRButtonUp(flags, point);
}

void XmlDesignWndTool::OnMouseMove(UINT flags, const CPoint& point)
{
    Tool::OnMouseMove(flags, point);
    if (m_editor)
        m_editor->OnMouseMove(flags, point);
}

void XmlDesignWndTool::OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags)
{
    Tool::OnKeyDown(key, repeatCount, keyFlags);
    if (!m_editor)
        return;
    // The editor gets the key first, because the branches below destroy it. Return ends the edit
    // and commits; with Ctrl in a multiline editor it does not. Escape drops the typed text.
    m_editor->OnKeyDown(key, repeatCount, keyFlags);
    if (key == VK_RETURN && (!m_editor->IsMultiline() || !IsCtrlKeyDown()))
        EndTitleEdit(true);
    else if (key == VK_ESCAPE)
        CancelTitleEdit(true, true);
}

void XmlDesignWndTool::OnChar(UINT character, UINT repeatCount, UINT keyFlags)
{
    Tool::OnChar(character, repeatCount, keyFlags);
    if (m_editor)
        m_editor->OnChar(character, repeatCount, keyFlags);
}

void XmlDesignWndTool::OnKillFocus(CWnd* newFocus)
{
    Tool::OnKillFocus(newFocus);
    // The focus is already on its way to another window, so it is not put back; restoring it would
    // take it away from there.
    if (m_editState != 0)
        EndTitleEdit(false);
}

// An edit still open is dropped without saving its text. Only kind 1 opens an editor.
void XmlDesignWndTool::BeginTitleEdit(int kind)
{
    CancelTitleEdit(false, false);
    if (m_canvas && m_canvas->GetPage() && kind == 1)
        OpenTitleEditor(kind);
}

void XmlDesignWndTool::OpenTitleEditor(int kind)
{
    XmlDesignWizardPage* page = m_canvas->GetPage();
    const XmlDesignLayout* layout = page->GetLayoutObject();
    const XmlDesignTitle* title = layout ? layout->GetTitle() : nullptr;
    // Without a layout title there is nothing to lay the editor over.
    if (kind != 1 || !title)
        return;
    // Read before the canvas takes the focus, otherwise the canvas itself would be remembered and
    // CancelTitleEdit could not give the focus back.
    m_savedFocus = ::GetFocus();
    if (m_canvas->GetSafeHwnd())
        m_canvas->SetFocus();
    m_caretVisible = TRUE;
    m_editState = kind;

    // Black stays in place when there is no wizard or colour directory, or when the title's colour
    // name is not found there.
    COLORREF colour = RGB(0, 0, 0);
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance(); wizard && wizard->GetColoursDir())
        if (const auto* named = dynamic_cast<const XmlColour*>(wizard->GetColoursDir()->GetObjectFromName(page->GetTitleColour())))
            colour = named->GetColour();
    const XmlDesignWizardPageDrawObjectPositions& positions = page->GetPositions();
    O2DDblQuad shape;
    positions.GetTitleGeometry(&shape, nullptr);
    O2DLtGeneral device;
    m_canvas->GetViewTransform(layout, device);
    const CSize size = layout->GetUnitsSize(72000);
    const O2DDblRect layoutRect(0, 0, size.cx, size.cy);

    m_editHook = std::make_unique<XmlDesignWndInplaceTextEditHook>(this);
    // At a layout resolution of 96 the scale is 72000 / 96 = 750. A resolution of 0 or less takes
    // the default transform, which avoids the division.
    const O2DLtGeneral unitScale =
        layout->GetDpi() > 0 ? MakeUnitScale(72000.0 / layout->GetDpi(), 72000.0 / layout->GetDpi()) : O2DLtGeneral();
    m_editor = std::make_unique<XmlDesignWndStoryText>(72000, m_canvas->GetCanvasHwnd(), unitScale);
    m_editor->SetTranslateAlign(title->GetTranslateAlign());
    m_editor->SetMultiline(TRUE);
    m_editor->SetOwner(m_canvas->GetCanvasHwnd());
    m_editor->SetLogical(layoutRect, shape, device, positions.GetTitleTransform());
    m_editor->SetText(page->GetTitleText());
    // The whole title starts out selected, so the first typed character replaces it.
    m_editor->SelectAll();
    m_editor->SetAlign(title->GetAlign());
    m_editor->SetColour(colour);
    m_editor->SetBold(page->GetTitleBold());
    m_editor->SetItalic(page->GetTitleItalic());
    m_editor->SetUnderline(page->GetTitleUnderline());
    m_editor->SetLogicalPointSize(page->GetTitlePointSize());
    m_editor->SetFontFace(FontMgr::Instance().ValidateFontFace(page->GetTitleFont()));

    // Has the page rendered again with the title left out, which AdjustRenderRequest does only
    // while m_editState is 1. The state is therefore set before this command runs.
    RunWizardCommand(new CmdXmlDesignWizardPageInvalidate(IDS_INVALIDATE_PAGE, FALSE, page, PagePartTitle, 1, 1));
    if (m_notifyWnd)
        m_notifyWnd->StartTimer(500, XmlDesignWndToolNotifyWnd::CaretTimer);
}

// Commits the title if the text differs from the page's and closes the editor either way. Font,
// size and style are passed on as the page has them, since only the text is taken from the editor.
void XmlDesignWndTool::EndTitleEdit(bool restoreFocus)
{
    if (m_editState != 1 || !m_editor)
        return;
    XmlDesignWizardPage* page = m_canvas ? m_canvas->GetPage() : nullptr;
    // Copied before CancelTitleEdit destroys the editor.
    const CString text = m_editor->GetText();
    Kernel::CPtr<Cmd> command;
    if (page && text != page->GetTitleText())
        command = new CmdXmlDesignWizardPageTitleAtts(IDS_SET_TITLE_ATTRIBUTES, TRUE, page, text, page->GetTitleFont(),
                                                      page->GetTitlePointSize(), page->GetTitleBold(),
                                                      page->GetTitleItalic(), page->GetTitleUnderline());
    // The editor goes before the command runs, so a render that the command causes no longer
    // leaves the title out. With unchanged text there is no command, and the page is invalidated
    // here to bring the drawn title back.
    CancelTitleEdit(!command, restoreFocus);
    if (command) {
        CWaitCursor wait;
        command->Do();
    }
}

void XmlDesignWndTool::CancelTitleEdit(bool invalidatePage, bool restoreFocus)
{
    // DestroyEditor clears m_savedFocus, so the handle is copied first.
    const HWND focus = m_savedFocus;
    DestroyEditor();
    // The remembered window may have been destroyed during the edit. Moving the focus can call
    // OnKillFocus, which finds m_editState at 0 by now and does not end the edit again.
    if (restoreFocus && focus && ::IsWindow(focus))
        ::SetFocus(focus);
    XmlDesignWizardPage* page = m_canvas ? m_canvas->GetPage() : nullptr;
    if (invalidatePage && page)
        RunWizardCommand(new CmdXmlDesignWizardPageInvalidate(IDS_INVALIDATE_PAGE, FALSE, page, PagePartsAll, 1, 1));
}

void XmlDesignWndTool::DestroyEditor()
{
    // The hook goes first, because its callbacks lead to the editor. Calling this without an open
    // edit does no harm: it only resets what is already at rest.
    m_editHook.reset();
    m_editor.reset();
    m_editState = 0;
    m_caretVisible = FALSE;
    if (m_notifyWnd)
        m_notifyWnd->StopTimer(XmlDesignWndToolNotifyWnd::CaretTimer);
    m_savedFocus = nullptr;
}

void XmlDesignWndTool::OnEditHookClick(POINT screenPoint)
{
    if (!m_editor || !m_canvas)
        return;
    // The hook reports screen coordinates while the editor's outline is in client ones. The test
    // uses the quad rather than its bounding box, so a press beside a rotated title counts as
    // outside.
    CPoint client(screenPoint);
    if (m_canvas->GetSafeHwnd())
        m_canvas->ScreenToClient(&client);
    if (!m_editor->GetDeviceQuad().PtInQuad(O2DDblPoint(client.x, client.y)))
        EndTitleEdit(true);
}

void XmlDesignWndTool::EditCut()
{
    // This and the five editing commands below act only on an open title editor and otherwise do
    // nothing.
    if (m_editState == 1 && m_editor)
        m_editor->Cut();
}

void XmlDesignWndTool::EditCopy()
{
    if (m_editState == 1 && m_editor)
        m_editor->Copy();
}

void XmlDesignWndTool::EditPaste()
{
    if (m_editState == 1 && m_editor)
        m_editor->Paste();
}

void XmlDesignWndTool::EditUndo()
{
    if (m_editState == 1 && m_editor)
        m_editor->Undo();
}

void XmlDesignWndTool::EditRedo()
{
    if (m_editState == 1 && m_editor)
        m_editor->Redo();
}

void XmlDesignWndTool::EditSelectAll()
{
    if (m_editState == 1 && m_editor)
        m_editor->SelectAll();
}

void XmlDesignWndTool::EditCancel()
{
    // Without an open edit this still invalidates the page; there is no saved focus to restore
    // then.
    CancelTitleEdit(true, true);
}

// Runs once a press can no longer become a double click. A drag, an open edit or a double click
// ends it at once. On the title a finished click opens the editor; on a nudge button a finished
// click nudges once, and a button still held starts the repeat.
void XmlDesignWndTool::OnDoubleClickWaitOver()
{
    if (m_tracking || m_editState != 0 || m_sawDoubleClick)
        return;
    const int code = m_tracker ? m_tracker->GetHitKind() : HitNone;
    if (code == HitPageTitle && m_sawUp) {
        BeginTitleEdit(1);
        return;
    }
    if (code != HitNudgeButton)
        return;
    if (m_sawUp) {
        // A click: one nudge of the first step.
        m_pressTick = Now();
        // With the press time just set, the elapsed time is about 0, so the first table entries
        // apply: step 2 and amount 0.02.
        Nudge(StepFor(m_pressTick), AmountFor(m_pressTick));
        m_pressTick = 0;
        RefreshSwatchCell();
    } else if (m_buttonDown) {
        StartRepeat();
    }
}

void XmlDesignWndTool::OnButtonUp(UINT flags, const CPoint& point)
{
    Tool::OnButtonUp(flags, point);
    // Runs on each release, also when no repeat was started; then it only resets the state and
    // renders nothing again.
    StopRepeat();
}

void XmlDesignWndTool::OnHover(const CPoint& point)
{
    Tool::OnHover(point);
    // During a drag the tracker is not updated, so the hit it last reported stays as it was.
    if (!m_tracking && m_tracker)
        m_tracker->Update(point);
}

void XmlDesignWndTool::UpdateCursor()
{
    Tool::UpdateCursor();
    if (m_tracking || m_editState != 0 || !m_tracker)
        return;
    const int code = m_tracker->GetHitKind();
    // Set after the base class has chosen its cursor, so the hand wins over it on the title and on
    // the nudge buttons.
    if ((code == HitPageTitle || code == HitNudgeButton) && m_handCursor)
        SetCursor(m_handCursor);
}

HWND XmlDesignWndTool::GetWindow()
{
    return m_canvas ? m_canvas->GetCanvasHwnd() : nullptr;
}

void XmlDesignWndTool::Invalidate(const CRect* rect)
{
    if (m_canvas && m_canvas->GetSafeHwnd())
        m_canvas->InvalidateRect(rect, TRUE);
}

void XmlDesignWndTool::UpdateWindow()
{
    if (m_canvas && m_canvas->GetSafeHwnd())
        m_canvas->UpdateWindow();
}

void XmlDesignWndTool::Capture(BOOL redraw)
{
    CaptureWindow(m_canvas && m_canvas->GetSafeHwnd() ? m_canvas : nullptr, redraw);
}

void XmlDesignWndTool::ReleaseCapture(BOOL redraw)
{
    ReleaseWindowCapture(redraw);
}

void XmlDesignWndTool::AdjustRenderRequest(XmlDesignASyncRendererRequest* request)
{
    // While the title is edited the rendered page leaves this object out, and RenderOverlay paints
    // the editor's text instead. Without this both would show, one over the other.
    if (m_editState == 1 && request)
        request->RemoveDrawObject(512, 0);
}

void XmlDesignWndTool::OnTimer(UINT key)
{
    // Each tick flips the caret and repaints, and RenderOverlay hands the flag to the editor.
    if (key == XmlDesignWndToolNotifyWnd::CaretTimer && m_editState == 1) {
        m_caretVisible = !m_caretVisible;
        Invalidate();
        return;
    }
    if (key == XmlDesignWndToolNotifyWnd::RepeatTimer) {
        // The tick is read once, so the step and the amount come from the same table row.
        const DWORD tick = Now();
        Nudge(StepFor(tick), AmountFor(tick));
    }
}

void XmlDesignWndTool::OnHoverChanged(int, int code, int, int item, int, int)
{
    bool changed = false;
    if (m_hoverActive) {
        // With item 2 hovered, moving onto the bar of item 2 changes nothing, moving onto the
        // photo of item 3 makes 3 the hovered item, and moving onto the title ends the hover.
        if (!(IsHoverCode(code) && item == m_hoveredItem)) {
            if (IsPhotoCode(code)) {
                // Straight onto another placeholder: the hover moves with the pointer.
                m_hoveredItem = item;
            } else {
                // StopRepeat must come before the hover is cleared: it renders the nudged photo
                // again only while m_hoverActive is set, and it needs m_hoveredItem for that.
                StopRepeat();
                m_hoverActive = FALSE;
                m_hoveredItem = -1;
            }
            changed = true;
        }
    } else {
        // No hover while a photo is dragged over the canvas.
        if (!(m_canvas && m_canvas->IsDragOver()) && IsHoverCode(code)) {
            m_hoverActive = TRUE;
            m_hoveredItem = item;
            changed = true;
        }
    }
    if (changed) {
        Invalidate();
        UpdateWindow();
    }
    // Runs even when the hover stayed the same, since going from the bar to a button changes only
    // the cursor.
    UpdateCursor();
}

// The longer the button is held, the larger the step: 1500 ms gives 2, exactly 2000 still gives 2,
// 2001 gives 4, and beyond 10000 the last entry, 10, stays in force. The unsigned subtraction also
// holds when the tick counter wraps around between press and tick.
int XmlDesignWndTool::StepFor(DWORD tick) const
{
    const DWORD elapsed = tick - m_pressTick;
    for (const auto& [bound, step] : m_stepTable)
        if (bound >= elapsed)
            return step;
    return m_stepTable.back().second;
}

// Uses the same time bounds as StepFor, so 5000 ms held gives 0.06 here and 6 there.
double XmlDesignWndTool::AmountFor(DWORD tick) const
{
    const DWORD elapsed = tick - m_pressTick;
    for (const auto& [bound, amount] : m_amountTable)
        if (bound >= elapsed)
            return amount;
    return m_amountTable.back().second;
}

void XmlDesignWndTool::StartRepeat()
{
    SetPressed(TRUE);
    // The holding time counts from here, not from the actual press. The first nudge comes with the
    // first timer tick.
    m_pressTick = Now();
    m_repeatActive = TRUE;
    if (m_notifyWnd)
        m_notifyWnd->StartTimer(static_cast<UINT>(m_repeatInterval), XmlDesignWndToolNotifyWnd::RepeatTimer);
}

void XmlDesignWndTool::StopRepeat()
{
    SetPressed(FALSE);
    // Only a repeat that really ran, with its photo still hovered, needs a new render. Both flags
    // are read before m_repeatActive is cleared below.
    if (m_repeatActive && m_hoverActive) {
        RefreshSwatchCell();
        RerenderHoveredPhoto();
    }
    m_repeatActive = FALSE;
    m_pressTick = 0;
    if (m_notifyWnd)
        m_notifyWnd->StopTimer(XmlDesignWndToolNotifyWnd::RepeatTimer);
}

void XmlDesignWndTool::Nudge(int step, double amount)
{
    XmlDesignWizardPage* page = m_canvas ? m_canvas->GetPage() : nullptr;
    const XmlDesignLayout* layout = page ? page->GetLayoutObject() : nullptr;
    if (!layout || !m_tracker)
        return;
    // The hit is read anew for each nudge, so a timer tick that finds the tracker off the buttons
    // changes nothing, and the repeat goes on once it reports a button again.
    const int item = m_tracker->GetCurrentItem();
    const int button = m_tracker->GetCurrentButton();
    if (item < 0 || item >= layout->GetNumImageItems() || m_tracker->GetHitKind() != HitNudgeButton || button < 0 ||
        button >= kNudgeButtons)
        return;
    // The tracker counts the layout's image items while the command wants the placeholder's index.
    // An item without a placeholder is not nudged.
    int placeholder = -1;
    if (!layout->GetPlaceholderIndex(item, &placeholder))
        return;
    RunWizardCommand(
        new CmdXmlDesignWizardNudgePhoto(IDS_NUDGE_PHOTO, TRUE, page, placeholder, button, step, amount, m_nudgeMode));
}

void XmlDesignWndTool::RefreshSwatchCell()
{
    // The page gallery that shows the page's cell comes with the wizard's panels; until one is
    // open there is no cell to render again.
}

void XmlDesignWndTool::RerenderHoveredPhoto()
{
    XmlDesignWizardPage* page = m_canvas ? m_canvas->GetPage() : nullptr;
    if (!m_hoverActive || !page)
        return;
    // The item is invalidated before the render is requested, so that the request finds it marked.
    page->InvalidateImageItem(m_hoveredItem);
    m_canvas->RequestRender(1);
}

void XmlDesignWndTool::CycleHover()
{
    if (m_tracker && m_editState == 0)
        m_tracker->CycleCandidates();
}

// Draws over the rendered page and returns the rectangles, in back buffer coordinates, where
// DrawPicture filled the denser buffer from the plain one. Without a back buffer the result is
// empty.
std::vector<CRect> XmlDesignWndTool::RenderOverlay(LtUserMemBitmap* backBuffer, const CRect& area,
                                                  LtUserMemBitmap* sharperBuffer)
{
    std::vector<CRect> grounds;
    if (!backBuffer)
        return grounds;
    // The canvas keeps its back buffer top-down (view perspective 1).
    if (m_editor && backBuffer->GetHeight() > 0 && backBuffer->Lock() != 0) {
        // The editor writes straight into the pixels from the first scan line on, so the buffer
        // must stay locked until it is done.
        m_editor->Render(backBuffer->GetScanLine(0), backBuffer->GetWidth(), backBuffer->GetHeight(),
                         backBuffer->GetBytesPerLine(), m_caretVisible, area);
        backBuffer->Unlock();
    }
    // The denser buffer counts only at exactly twice the size: for 800 by 600 it must be 1600 by
    // 1200. At another size it is ignored and only the back buffer is drawn to.
    const bool sharper = sharperBuffer && sharperBuffer->GetWidth() == 2 * backBuffer->GetWidth() &&
                         sharperBuffer->GetHeight() == 2 * backBuffer->GetHeight();
    DrawAdornments(OverlayViews{backBuffer, sharper ? sharperBuffer : nullptr, &grounds}, area);
    return grounds;
}

bool XmlDesignWndTool::IsHoverDrawable() const
{
    return m_tracker && m_hoverActive && IsHoverCode(m_tracker->GetHitKind());
}

void XmlDesignWndTool::DrawAdornments(const OverlayViews& views, const CRect& area)
{
    if (!IsHoverDrawable() || !m_canvas || m_editState != 0)
        return;
    XmlDesignWizardPage* page = m_canvas->GetPage();
    const XmlDesignLayout* layout = page ? page->GetLayoutObject() : nullptr;
    int placeholder = -1;
    GUID photo = GUID_NULL;
    // Only a placeholder that holds a photo gets a frame and buttons; a null id means there is
    // nothing to nudge.
    if (!layout || !layout->GetPlaceholderIndex(m_tracker->GetCurrentItem(), &placeholder) ||
        !page->GetPhotoItemID(placeholder, &photo) || photo == GUID_NULL)
        return;
    O2DLtGeneral transform;
    m_canvas->GetViewTransform(layout, transform);
    std::vector<O2DDblQuad> quads;
    std::vector<int> flags;
    if (!page->GetPlaceholderQuads(true, false, quads, flags) || m_hoveredItem < 0 ||
        m_hoveredItem >= static_cast<int>(quads.size()) || flags[m_hoveredItem] == 0)
        return;
    // The quad is brought to canvas coordinates first. The bar and the buttons are derived from
    // the transformed quad, so they need no transform of their own.
    O2DDblQuad device = quads[m_hoveredItem];
    device.Transform(transform);
    // Drawn from back to front. The buttons must follow the bar, since they skip copying their
    // background and count on the bar's.
    DrawFrame(views, IntegerRect(device.GetBBox()), area);
    DrawNudgeBar(views, IntegerRect(page->GetNudgeBarQuad(device).GetBBox()), area);
    DrawNudgeButtons(views, device, area);
}

void XmlDesignWndTool::DrawPicture(const OverlayViews& views, Picture picture, const CRect& rect, const CRect& area,
                                   bool shrinkFilter, bool onBar)
{
    // A picture that did not load, an empty rectangle and one outside the area are skipped, so
    // callers may pass rectangles that collapsed.
    LtUserMemBitmap* source = m_pictures[picture].GetPtr();
    CRect visible;
    if (!source || rect.IsRectEmpty() || !visible.IntersectRect(&rect, &area))
        return;
    // The denser copy under a picture starts as the back buffer's pixels there before it, each
    // repeated two by two as the screen would show them; a button lies on the bar, copied already.
    if (views.sharper && !onBar) {
        // The transform leads from the target back to the source: pixel 10 of the denser buffer
        // reads from 5 in the plain one. This must happen before the picture is blended into the
        // plain buffer, or it would end up in the denser one twice.
        TransformCopy32(views.sharper, Doubled(visible), views.plain, O2DLtGeneral(0.5, 0.0, 0.0, 0.0, 0.5, 0.0),
                        ShrinkFilterOptions());
        views.grounds->push_back(visible);
    }
    const auto draw = [&](LtUserMemBitmap* view, LtUserMemBitmap* art, const CRect& place, const CRect& shown) {
        const CRect whole(0, 0, art->GetWidth(), art->GetHeight());
        // The blend needs the way from the view to the art, hence the inverse. Art 32 wide placed
        // at 100 to 116 maps view position 108 back to 16.
        const O2DLtGeneral toSource = O2DLtGeneral(whole, place).GetInverse();
        TransformBlend32(view, shown, art, toSource,
                         shrinkFilter ? ShrinkFilterOptions(whole, place) : ShrinkFilterOptions());
    };
    draw(views.plain, source, rect, visible);
    if (views.sharper) {
        // Without a denser version of the art, the normal one is stretched to the doubled place.
        LtUserMemBitmap* sharper = source->GetSharperPicture();
        draw(views.sharper, sharper ? sharper : source, Doubled(rect), Doubled(visible));
    }
}

void XmlDesignWndTool::DrawFrame(const OverlayViews& views, const CRect& r, const CRect& area)
{
    const auto size = [this](Picture picture) {
        const LtUserMemBitmap* source = m_pictures[picture].GetPtr();
        return source ? CSize(source->GetWidth(), source->GetHeight()) : CSize(0, 0);
    };
    // Corners keep their own size and the edges stretch between them: with corners 10 wide, a
    // frame 200 wide has its top edge from 10 to 190. A missing corner counts as 0, so the edge
    // runs to the end. In a frame narrower than both corners the edge rectangle is empty and is
    // not drawn.
    const CSize tl = size(FrameTopLeft), tr = size(FrameTopRight), bl = size(FrameBottomLeft),
                br = size(FrameBottomRight);
    DrawPicture(views, FrameTopLeft, CRect(r.left, r.top, r.left + tl.cx, r.top + tl.cy), area, false);
    DrawPicture(views, FrameTopRight, CRect(r.right - tr.cx, r.top, r.right, r.top + tr.cy), area, false);
    DrawPicture(views, FrameTop, CRect(r.left + tl.cx, r.top, r.right - tr.cx, r.top + size(FrameTop).cy), area, false);
    DrawPicture(views, FrameBottomLeft, CRect(r.left, r.bottom - bl.cy, r.left + bl.cx, r.bottom), area, false);
    DrawPicture(views, FrameBottomRight, CRect(r.right - br.cx, r.bottom - br.cy, r.right, r.bottom), area, false);
    DrawPicture(views, FrameBottom, CRect(r.left + bl.cx, r.bottom - size(FrameBottom).cy, r.right - br.cx, r.bottom),
                area, false);
    DrawPicture(views, FrameLeft, CRect(r.left, r.top + tl.cy, r.left + size(FrameLeft).cx, r.bottom - bl.cy), area,
                false);
    DrawPicture(views, FrameRight, CRect(r.right - size(FrameRight).cx, r.top + tr.cy, r.right, r.bottom - br.cy),
                area, false);
}

void XmlDesignWndTool::DrawNudgeBar(const OverlayViews& views, const CRect& b, const CRect& area)
{
    if (!IsHoverDrawable())
        return;
    XmlDesignWizardPage* page = m_canvas->GetPage();
    double offset = 0, groupGap = 0, buttonGap = 0;
    O2DDblRect margin;
    O2DDblSize button;
    page->GetNudgeBarMetrics(offset, margin, button, groupGap, buttonGap);
    CRect separators[2];
    // The separators split the buttons into groups of 2, 4 and 1. With the bar at 100, a left
    // margin of 8, buttons 20 wide, a button gap of 4 and a group gap of 10, the first one starts
    // at 100 + 8 + 40 + 4 = 152 and ends at 162.
    separators[0].left = RoundToInt(b.left + margin.left + 2 * button.cx + 1 * buttonGap);
    separators[0].right = RoundToInt(separators[0].left + groupGap);
    separators[0].top = b.top;
    separators[0].bottom = b.bottom;
    separators[1] = separators[0];
    // In the same example the second separator lies 10 + 80 + 12 = 102 further right, at 254 to
    // 264, past four buttons and the three gaps between them.
    separators[1].OffsetRect(RoundToInt(groupGap) + RoundToInt(4 * button.cx) + RoundToInt(3 * buttonGap), 0);
    const int start = RoundToInt(b.left + margin.left);
    const int end = RoundToInt(b.right - margin.right);
    DrawPicture(views, BarLeft, CRect(b.left, b.top, start, b.bottom), area, false);
    DrawPicture(views, BarRight, CRect(end, b.top, b.right, b.bottom), area, false);
    // Three stretches of fill lie around the two separators, in the example 108 to 152, 162 to 254
    // and 264 to the right margin. They meet the separators without overlapping, so no part is
    // blended twice.
    for (int i = 0; i <= 2; ++i)
        DrawPicture(views, BarFill,
                    CRect(i == 0 ? start : separators[i - 1].right, b.top, i == 2 ? end : separators[i].left, b.bottom),
                    area, false);
    for (const CRect& separator : separators)
        DrawPicture(views, BarSeparator, separator, area, false);
}

void XmlDesignWndTool::DrawNudgeButtons(const OverlayViews& views, const O2DDblQuad& photo, const CRect& area)
{
    if (!IsHoverDrawable())
        return;
    XmlDesignWizardPage* page = m_canvas->GetPage();
    // Copying the background again here would put the plain buffer's coarser bar over the sharp
    // one already drawn, hence the last argument. The one before it turns on the shrink filter for
    // fitting the art to the button's size.
    for (int i = 0; i < kNudgeButtons; ++i)
        DrawPicture(views, kButtonPictures[i], IntegerRect(page->GetNudgeButtonQuad(photo, i).GetBBox()), area, true,
                    true);
}
