/*
 * Takes brush strokes from the renderer to the screen and into commands. SelectTool picks the
 * brush for the current type, and the first SetCurrentTool starts the renderer. Its results come
 * back by WM_BRUSHRENDERED to OnBrushRendered, which passes each one to OnRequestRendered for the
 * repaint and, at a stroke's end, the command. FlushRenderer drives the same path without waiting
 * for the message loop. The main view supplies what the brushes need: a picture with a fourth byte
 * per pixel and the current filter.
 */
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/WaitCursor.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/commands/CmdRadaDodiSurface.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoStudio.h"
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndPanTool.h"
#include "src/fixphoto/tools/RadaDodiBrushTools.h"
#include "src/settings/LocalMachine.h"

IMPLEMENT_DYNAMIC(RadaDodiBitmapWnd, FixPhotoBitmapWnd)

BEGIN_MESSAGE_MAP(RadaDodiBitmapWnd, FixPhotoBitmapWnd)
ON_MESSAGE(WM_BRUSHRENDERED, OnBrushRendered)
END_MESSAGE_MAP()

RadaDodiBitmapWnd::RadaDodiBitmapWnd(FixPhotoDlg* dlg, FixPhotoMainBitmapWnd* mainView)
    : FixPhotoBitmapWnd(dlg, mainView)
{
}

RadaDodiBitmapWnd::~RadaDodiBitmapWnd()
{
    // The thread ends before the tools whose requests it renders go.
    m_renderer.reset();
}

void RadaDodiBitmapWnd::CreateTools()
{
    // Each tool registers with the view, which deletes it.
    new FixPhotoBitmapWndPanTool(m_dlg, this);
    new RadaDodiWhitenTeethTool(m_dlg, this);
    new RadaDodiSunTanTool(m_dlg, this);
    new RadaDodiDarkCircleRemovalTool(m_dlg, this);
    new RadaDodiDarkCircleRemovalColourTool(m_dlg, this);
    new RadaDodiBrightenEyesTool(m_dlg, this);
    new RadaDodiBlemishRemovalTool(m_dlg, this);
    new RadaDodiSmoothSkinTool(m_dlg, this);
}

// The renderer is made before the base selects the tool, so a brush finds it in place as soon as
// it is current; until the first call GetRenderer returns null. Later calls keep the same renderer
// and its queue.
void RadaDodiBitmapWnd::SetCurrentTool(BitmapWndTool* tool)
{
    if (!m_renderer) {
        m_renderer = std::make_unique<BrushRenderer>();
        m_renderer->Start(this);
    }
    FixPhotoBitmapWnd::SetCurrentTool(tool);
    if (m_dlg != nullptr && m_dlg->GetStudio() != nullptr)
        m_dlg->GetStudio()->OnToolChanged();
}

// The size is stored even without a window, so it can be set early; the repaint is skipped then.
// The colour and blend mode setters work the same way.
void RadaDodiBitmapWnd::SetBrushSize(int size)
{
    m_brushSize = size;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void RadaDodiBitmapWnd::SetBrushColour(COLORREF colour)
{
    m_brushColour = colour;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void RadaDodiBitmapWnd::SetBlendMode(const BrushBlendMode& mode)
{
    m_blendMode.Assign(mode);
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

FixPhotoProgressSink* RadaDodiBitmapWnd::GetProgressSink()
{
    return m_dlg;
}

// ProcessQueue renders what is queued, but the results are handled only when their messages are.
// The loop therefore pulls those messages out at once, and its filter leaves mouse and keyboard
// input waiting in the queue. After it, the commands of finished strokes have been issued, which a
// caller can rely on before it reads or changes the picture.
void RadaDodiBitmapWnd::FlushRenderer()
{
    CWaitCursor wait;
    if (m_renderer)
        m_renderer->ProcessQueue(INFINITE);
    if (GetSafeHwnd() == nullptr)
        return;
    MSG msg;
    while (::PeekMessage(&msg, m_hWnd, WM_BRUSHRENDERED, WM_BRUSHRENDERED, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// The message carries no request, it only says that there is something to fetch. One call may take
// several results, and a later message that finds the list empty does nothing.
LRESULT RadaDodiBitmapWnd::OnBrushRendered(WPARAM, LPARAM)
{
    if (!m_renderer)
        return 0;
    BrushRenderer::RequestList rendered;
    m_renderer->TakeRendered(rendered);
    for (const Kernel::CPtr<BrushRendererRequest>& request : rendered)
        OnRequestRendered(*request);
    return 0;
}

void RadaDodiBitmapWnd::OnRequestRendered(BrushRendererRequest& request)
{
    CRect changed = request.GetResultRect();
    if (!changed.IsRectEmpty() && GetSafeHwnd() != nullptr) {
        // The margin is added in picture pixels, before the mapping to the window: (100, 100, 150,
        // 140) becomes (95, 95, 155, 145).
        changed.InflateRect(RepaintMargin, RepaintMargin);
        const CRect window = BitmapToWindow(changed);
        InvalidateRect(&window, TRUE);
    }
    // Tested apart from the rectangle above, because the request that ends a stroke may itself
    // have changed nothing and must still close the stroke.
    if ((request.GetFlags() & kRequestFlagsEndingStroke) == 0)
        return;
    Kernel::CPtr<LtUserMemBitmap> before;
    CRect stroke(0, 0, 0, 0);
    if (const Kernel::CPtr<BrushContext> context = m_renderer ? m_renderer->GetContext() : nullptr) {
        // The snapshot has to be taken before ReleaseImages, which makes the context give up its
        // own hold on it. The images are released even when the stroke turns out empty and no
        // command follows.
        before = context->GetSource();
        context->ReleaseImages();
        stroke = context->GetDirtyRect();
    }
    if (!before || stroke.IsRectEmpty() || m_dlg == nullptr)
        return;
    // The command takes the only reference to the stroke's snapshot, which its keeper lets go of
    // off this thread.
    IssueFixPhotoCmd(m_dlg, new CmdRadaDodiSurface(m_dlg, IDS_FIX_PHOTO, TRUE, stroke, std::move(before)));
}

// The tool is found by its own answer to the predicate, not by its place in the list, so the order
// in CreateTools is free to change. The getters below work alike, and SelectTool copes with a null
// from them.
BitmapWndTool* RadaDodiBitmapWnd::GetWhitenTeethTool() const
{
    return FindTool(&BitmapWndTool::IsRadaDodiWhitenTeethTool);
}

BitmapWndTool* RadaDodiBitmapWnd::GetSunTanTool() const
{
    return FindTool(&BitmapWndTool::IsRadaDodiSunTanTool);
}

BitmapWndTool* RadaDodiBitmapWnd::GetDarkCircleRemovalTool() const
{
    return FindTool(&BitmapWndTool::IsRadaDodiDarkCircleRemovalTool);
}

BitmapWndTool* RadaDodiBitmapWnd::GetDarkCircleRemovalColourTool() const
{
    return FindTool(&BitmapWndTool::IsRadaDodiDarkCircleRemovalColourTool);
}

BitmapWndTool* RadaDodiBitmapWnd::GetBrightenEyesTool() const
{
    return FindTool(&BitmapWndTool::IsRadaDodiBrightenEyesTool);
}

BitmapWndTool* RadaDodiBitmapWnd::GetBlemishRemovalTool() const
{
    return FindTool(&BitmapWndTool::IsRadaDodiBlemishRemovalTool);
}

BitmapWndTool* RadaDodiBitmapWnd::GetSmoothSkinTool() const
{
    return FindTool(&BitmapWndTool::IsRadaDodiSmoothSkinTool);
}

IMPLEMENT_DYNAMIC(RadaDodiMainBitmapWnd, FixPhotoMainBitmapWnd)

RadaDodiBitmapWnd* RadaDodiMainBitmapWnd::GetRadaDodiAfterWnd() const
{
    // Null when there is no after view or when it is of another class; SelectTool tests for that.
    return dynamic_cast<RadaDodiBitmapWnd*>(GetAfterWnd());
}

BOOL RadaDodiMainBitmapWnd::OnHint(FixPhotoDlg* sender, FixPhotoHint* hint)
{
    FixPhotoMainBitmapWnd::OnHint(sender, hint);
    // The brushes take their sizes, opacities and colour from every new filter.
    if (hint->GetId() == HintFixPhotoFilter && GetAfterWnd() != nullptr && m_dlg != nullptr) {
        // A filter of another class comes out of the cast as null, and the brushes are then given
        // that null.
        const Kernel::CPtr<RadaDodiFilter> filter(dynamic_cast<RadaDodiFilter*>(m_dlg->GetFilter().GetPtr()));
        for (BitmapWndTool* tool : GetAfterWnd()->GetTools()) {
            // The predicate has to come first: static_cast checks nothing, and the pan tool is in
            // the same list.
            if (tool->IsFixPhotoBitmapWndBrushTool())
                static_cast<FixPhotoBitmapWndBrushTool*>(tool)->SetFilter(filter);
        }
    }
    return TRUE;
}

// Widens a 24-bit photo to 32 bits in a new picture and leaves the source untouched. Null and
// every other depth go to the base as they are, and so does the 24-bit source if the new picture
// can't be created.
void RadaDodiMainBitmapWnd::SetBitmap(const LtUserMemBitmapPtr& source)
{
    if (!source || source->GetBitsPerPixel() == 32 || source->GetBitsPerPixel() != 24) {
        FixPhotoMainBitmapWnd::SetBitmap(source);
        return;
    }
    LtUserMemBitmapPtr opaque(new LtUserMemBitmap);
    if (!opaque->Create(CSize(source->GetWidth(), source->GetHeight()), 32, source->GetColourOrder(),
                        source->GetViewPerspective())) {
        FixPhotoMainBitmapWnd::SetBitmap(source);
        return;
    }
    for (int y = 0; y < source->GetHeight(); ++y) {
        const BYTE* from = source->GetScanLine(y);
        BYTE* to = opaque->GetScanLine(y);
        for (int x = 0; x < source->GetWidth(); ++x, from += 3, to += 4) {
            // The new picture was created with the source's colour order, so the bytes are copied
            // without swapping: 10, 20, 30 becomes 10, 20, 30, 255, the last byte making the pixel
            // opaque.
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    FixPhotoMainBitmapWnd::SetBitmap(opaque);
}

FixPhotoBitmapWnd* RadaDodiMainBitmapWnd::CreateView()
{
    return new RadaDodiBitmapWnd(m_dlg, this);
}

// Two cases leave the tool null: a type outside the switch, which keeps the after view's tool, and
// a brush type whose tool was not found, which may fall back on panning. The dark circle colour
// tool has no case, so it is not chosen from here.
void RadaDodiMainBitmapWnd::SelectTool()
{
    if (RadaDodiBitmapWnd* after = GetRadaDodiAfterWnd()) {
        BitmapWndTool* tool = nullptr;
        BOOL brushType = TRUE;
        switch (GetCurrentType()) {
        case FixPhotoFilterType::TypeWhitenTeeth: tool = after->GetWhitenTeethTool(); break;
        case FixPhotoFilterType::TypeSunTan: tool = after->GetSunTanTool(); break;
        case FixPhotoFilterType::TypeDarkCircles: tool = after->GetDarkCircleRemovalTool(); break;
        case FixPhotoFilterType::TypeBrightenEyes: tool = after->GetBrightenEyesTool(); break;
        case FixPhotoFilterType::TypeBlemishRemoval: tool = after->GetBlemishRemovalTool(); break;
        case FixPhotoFilterType::TypeSmoothSkin: tool = after->GetSmoothSkinTool(); break;
        default: brushType = FALSE; break;
        }
        // A type without its brush leaves a view that has a tool as it is; a view without one
        // pans, so that the photo can still be moved.
        if (tool == nullptr && brushType && after->GetCurrentTool() == nullptr)
            tool = after->GetPanTool();
        if (tool != nullptr)
            after->SetCurrentTool(tool);
    }
    // The before view pans whatever the type is, since strokes belong to the after picture.
    if (GetBeforeWnd() != nullptr)
        GetBeforeWnd()->SetCurrentTool(GetBeforeWnd()->GetPanTool());
}

void RadaDodiMainBitmapWnd::ShowHelp()
{
    LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    const CString folder = machine != nullptr ? machine->GetHelpFile() : CString();
    ShowHelpTopicText(folder + u"::/Lumivault/Radadodi_Studio.htm>ContextWindow");
}
