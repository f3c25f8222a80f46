/*
 * Builds a child frame around one album view, sets the view to a given mode and feeds that mode
 * the owner's album items. Creation runs through CreateFrameAndView, whether it starts from
 * CreateWithMode or from a fixed-mode swatch's CreateSwatch; SetItems comes after it, because the
 * mode is reached through the active view. The swatch holds a reference on each item in its list
 * until the list is replaced or the swatch is destroyed. Key messages pass a main translator and
 * then the swatch's own table, while hints from the USB and revert modes end in a button refresh
 * on the parent.
 */
#include "src/views/swatch/PhotowellSwatch.h"

#include "outside/common/ResString.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/menus/Accelerators.h"
#include "resources/ResourceIds.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatchMode.h"

IMPLEMENT_DYNAMIC(PhotowellSwatch, OUIFrameWnd)
IMPLEMENT_DYNAMIC(FixedModeSwatch, PhotowellSwatch)
IMPLEMENT_DYNAMIC(USBThumbnailSwatch, FixedModeSwatch)
IMPLEMENT_DYNAMIC(RevertHistorySwatch, FixedModeSwatch)
IMPLEMENT_DYNAMIC(SlideShowSwatch, FixedModeSwatch)
IMPLEMENT_DYNAMIC(XmlDesignAddItemsSwatch, FixedModeSwatch)
IMPLEMENT_DYNAMIC(PrintJobAddItemsSwatch, FixedModeSwatch)
IMPLEMENT_DYNAMIC(FlashSlideShowSwatch, FixedModeSwatch)

BEGIN_MESSAGE_MAP(PhotowellSwatch, OUIFrameWnd)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Both pointers are shared by all swatches and stay null until set; the code that uses them skips
// its step while they are null.
PhotowellSwatch::CommandTargetMaker g_commandTargetMaker = nullptr;
PhotowellSwatch::MainAcceleratorTranslator g_mainTranslator = nullptr;

BOOL IsKeyMessage(const MSG* msg)
{
    // Both bounds are included: WM_KEYDOWN (256) passes, WM_MOUSEMOVE (512) does not.
    return msg != nullptr && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST ? TRUE : FALSE;
}

} // namespace

void PhotowellSwatch::SetCommandTargetMaker(CommandTargetMaker maker)
{
    // Read once per swatch, in CreateFrameAndView, so a swatch created before the maker is set
    // stays without a command target.
    g_commandTargetMaker = maker;
}

void PhotowellSwatch::SetMainAcceleratorTranslator(MainAcceleratorTranslator translator)
{
    // Read at each message, so a change also reaches swatches that already exist.
    g_mainTranslator = translator;
}

PhotowellSwatch::PhotowellSwatch()
{
    // A null table is tolerated: TranslateAccelerator then reports every message as not
    // translated.
    m_accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_SWATCH));
    m_commandGroups.AddBroadcast(OCResString(IDS_SWATCH_MENU_TOOLBAR_MESSAGE_GROUP), this, 1);
}

PhotowellSwatch::~PhotowellSwatch()
{
    // Gives back the references that SetItems took.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->Release();
    m_items.RemoveAll();
    m_commandTarget.reset();
    if (m_accelerators != nullptr)
        DestroyAcceleratorTable(m_accelerators);
}

// The pointer must not be used after either branch, so the caller has to drop its copy.
void PhotowellSwatch::End(PhotowellSwatch* swatch)
{
    if (swatch == nullptr)
        return;
    if (swatch->GetSafeHwnd() != nullptr)
        swatch->DestroyWindow();
    else
        delete swatch;
}

// Returns FALSE when the frame or the view cannot be made. If the view is what failed, the frame
// window already exists, so a caller should finish with End, which copes with both cases. The
// target goes into the caller's pointer because plain and fixed-mode swatches keep theirs in
// different members.
BOOL PhotowellSwatch::CreateFrameAndView(CWnd* parent, const RECT& rect, UINT viewId, int modeId,
                                         std::unique_ptr<OUICmdTarget>& target)
{
    if (!CreateEx(0, RegisterFrameClass(u"AfxFrameOrView90u"), nullptr, WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    CCreateContext context;
    context.m_pCurrentDoc = g_pAlbumDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
    context.m_pCurrentFrame = this;
    auto* view = dynamic_cast<LumivaultView*>(CreateView(&context, viewId));
    if (view == nullptr)
        return FALSE;
    // A swatch's buffer covers its own view, not the whole desktop as the main view's does.
    view->SetBufferFollowsClient(TRUE);
    CRect client;
    GetClientRect(&client);
    view->MoveWindow(&client, TRUE);
    // The mode has to be set and the view made active before GetPhotowellMode is asked, since that
    // goes through the active view; otherwise it would return null and no command target would be
    // made.
    view->SetMode(modeId);
    SetActiveView(view);
    PhotowellMode* mode = GetPhotowellMode();
    if (g_commandTargetMaker != nullptr && mode != nullptr)
        target.reset(g_commandTargetMaker(this, mode));
    return TRUE;
}

BOOL PhotowellSwatch::CreateWithMode(CWnd* parent, const RECT& rect, int modeId)
{
    return CreateFrameAndView(parent, rect, ViewControlId, modeId, m_commandTarget);
}

// Without a photowell mode the list is still stored, but nothing is shown, and CreateFrameAndView
// does not hand it over later.
void PhotowellSwatch::SetItems(const AlbumItemArray& items)
{
    AlbumItemArray old;
    old.Copy(m_items);
    m_items.Copy(items);
    // New references are taken before old ones are released. With A in both lists and held only
    // here, its count goes from 1 to 2 and back to 1; the other order would drop it to 0 and free
    // it.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->AddRef();
    for (INT_PTR i = 0; i < old.GetSize(); ++i)
        old[i]->Release();
    PhotowellMode* mode = GetPhotowellMode();
    if (mode == nullptr)
        return;
    // The album items are gathered first, so the loop does not walk the mode's cells while they
    // are being removed.
    CPtrArray shown;
    for (int i = 0; i < mode->GetItemCount(); ++i)
        shown.Add(mode->GetItem(i)->GetAlbumItem());
    mode->RemoveAlbumItems(shown, TRUE);
    CPtrArray handed;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        handed.Add(m_items[i]);
    mode->AddAlbumItems(handed);
    if (LumivaultView* view = GetView(); view != nullptr && view->GetSafeHwnd() != nullptr)
        view->Invalidate(TRUE);
}

LumivaultView* PhotowellSwatch::GetView() const
{
    return dynamic_cast<LumivaultView*>(GetActiveView());
}

PhotowellMode* PhotowellSwatch::GetPhotowellMode() const
{
    const LumivaultView* view = GetView();
    return view != nullptr ? dynamic_cast<PhotowellMode*>(view->GetMode()) : nullptr;
}

// The mode id stands in for a type check: PhotowellSwatchMode sets it in its constructor, which
// makes the static_cast valid. The permission is stored in the mode, so a call before the view has
// one is lost.
void PhotowellSwatch::SetItemDropsAllowed(BOOL allowed)
{
    PhotowellMode* mode = GetPhotowellMode();
    if (mode != nullptr && mode->GetModeId() == ViewModeId::PhotowellSwatch)
        static_cast<PhotowellSwatchMode*>(mode)->SetAcceptItemDrops(allowed);
}

void PhotowellSwatch::SetFileDropsAllowed(BOOL allowed)
{
    PhotowellMode* mode = GetPhotowellMode();
    if (mode != nullptr && mode->GetModeId() == ViewModeId::PhotowellSwatch)
        static_cast<PhotowellSwatchMode*>(mode)->SetAcceptFileDrops(allowed);
}

void PhotowellSwatch::SetItemDeleteAllowed(BOOL allowed)
{
    PhotowellMode* mode = GetPhotowellMode();
    if (mode != nullptr && mode->GetModeId() == ViewModeId::PhotowellSwatch)
        static_cast<PhotowellSwatchMode*>(mode)->SetAllowItemDelete(allowed);
}

BOOL PhotowellSwatch::TranslateAccelerator(MSG* msg)
{
    if (!IsKeyMessage(msg) || m_accelerators == nullptr || m_hWnd == nullptr)
        return FALSE;
    // The global function sends the matching command to this frame's window; the scope operator
    // keeps the call from finding this method itself.
    return ::TranslateAccelerator(m_hWnd, m_accelerators, msg) != 0 ? TRUE : FALSE;
}

BOOL PhotowellSwatch::PreTranslateMessage(MSG* msg)
{
    // Escape in a swatch that a dialog embeds belongs to the dialog, which it closes.
    if (IsKeyMessage(msg) && msg->wParam == VK_ESCAPE && (GetStyle() & WS_CHILD) != 0 &&
        DYNAMIC_DOWNCAST(CDialog, GetParent()) != nullptr)
        return FALSE;
    // A key that the main translator takes does not reach the swatch's own table, so the main
    // frame wins where both define the same key.
    if (g_mainTranslator != nullptr && g_mainTranslator(msg))
        return TRUE;
    if (TranslateAccelerator(msg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL PhotowellSwatch::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command handled by reflection stops here; only the others go on to the frame's normal
    // routing.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL PhotowellSwatch::OnEraseBkgnd(CDC* pDC)
{
    // The view paints all of its own area, so the frame never erases under it.
    if (CView* view = GetActiveView(); view != nullptr && view->GetSafeHwnd() != nullptr && pDC != nullptr) {
        CRect area;
        view->GetWindowRect(&area);
        // The clip rectangle must be in the frame's client coordinates. Default then handles the
        // message with the same device context, so the exclusion still applies.
        ScreenToClient(&area);
        pDC->ExcludeClipRect(&area);
    }
    return static_cast<BOOL>(Default());
}

void PhotowellSwatch::OnSize(UINT, int, int)
{
    // A size message can arrive during CreateEx, before there is a view; CreateFrameAndView fits
    // the view itself once it is made.
    Default();
    // The view's control id is not the frame's pane id, so the frame's own layout leaves it alone.
    if (CView* view = GetActiveView(); view != nullptr && view->GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        view->MoveWindow(&client, TRUE);
    }
}

FixedModeSwatch::FixedModeSwatch(UINT viewId, int modeId) : m_viewId(viewId), m_fixedModeId(modeId) {}

FixedModeSwatch::~FixedModeSwatch()
{
    // Frees the target before the base destructor releases the items.
    m_subclassTarget.reset();
}

BOOL FixedModeSwatch::CreateSwatch(CWnd* parent, const RECT& rect)
{
    return CreateFrameAndView(parent, rect, m_viewId, m_fixedModeId, m_subclassTarget);
}

namespace {

void RefreshOwnerButtons(CWnd* parent)
{
    // A cast across to an unrelated base: a null parent, or one that does not implement the
    // interface, is passed over.
    if (auto* owner = dynamic_cast<SwatchButtonsOwner*>(parent))
        owner->RefreshSwatchButtons();
}

} // namespace

USBThumbnailSwatch::USBThumbnailSwatch() : FixedModeSwatch(522, ViewModeId::USBThumbnail) {}

BOOL USBThumbnailSwatch::OnModeHint(Hint* hint)
{
    if (hint != nullptr && hint->GetHintId() == HintUSBThumbnailSelectionSet)
        RefreshOwnerButtons(GetParent());
    return TRUE;
}

RevertHistorySwatch::RevertHistorySwatch() : FixedModeSwatch(3721, ViewModeId::RevertHistory) {}

BOOL RevertHistorySwatch::OnModeHint(Hint* hint)
{
    // A null hint becomes 0, which matches neither id, so it causes no refresh.
    const int id = hint != nullptr ? hint->GetHintId() : 0;
    if (id == HintPhotowellSelectionSet || id == HintRevertHistoryThumbnailStatus)
        RefreshOwnerButtons(GetParent());
    return TRUE;
}

SlideShowSwatch::SlideShowSwatch() : FixedModeSwatch(226, ViewModeId::SlideShowSwatch) {}
XmlDesignAddItemsSwatch::XmlDesignAddItemsSwatch() : FixedModeSwatch(351, ViewModeId::XmlDesignSwatch) {}
PrintJobAddItemsSwatch::PrintJobAddItemsSwatch() : FixedModeSwatch(373, ViewModeId::PrintJobSwatch) {}
FlashSlideShowSwatch::FlashSlideShowSwatch() : FixedModeSwatch(420, ViewModeId::FlashSlideShowSwatch) {}
