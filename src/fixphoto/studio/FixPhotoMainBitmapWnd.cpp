/*
 * Draws the studio's main view and turns mouse clicks, buttons and hints into dialog calls, layout
 * changes and compose runs. The client size determines the icon strip, one or two photo views and
 * the bars below them. Changes of zoom, transform, crop or view size end in RequestCompose, which
 * drops the current run and waits a short delay. StartCompose then hands the photo and the
 * dialog's filter to a background run, and TakeComposeResults collects what it made on a poll tick
 * or a posted message. The photo, the after picture, a spare picture and a drawing of the photo at
 * view size pass from run to run, so their order of replacement matters.
 */
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/controls/CachedText.h"
#include "src/controls/ThemeBtn.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/filters/CorrectionCopy.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndRedEyeTool.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWndCompose.h"
#include "src/fixphoto/studio/FileTypeSaveDlg.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumFileNames.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/LocalMachine.h"
#include "src/views/ModeDrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace {

// Button placement and bar widths both rest on these pixel sizes: AddImageButton and
// CreateControls place the buttons, MoveBars reserves their room. Five layout cells take 5 * 24 +
// 4 * 4 = 136 pixels.
constexpr int kCell = 24;
constexpr int kCellGap = 4;
constexpr int kBarGap = 8;
// RGB leaves the top byte zero, which lets PaintStrip put a blend strength there with a plain or.
constexpr COLORREF kSelection = RGB(49, 106, 197);

// The command doubles as the button's id in its bar, so UpdateLayoutButtons can find the button
// through the same row.
struct LayoutButton {
    UINT command;
    UINT image;
};

// A row's position is its place from left to right. MoveBars reserves room for exactly five cells,
// so a sixth row needs a wider bar there as well.
const LayoutButton kLayoutButtons[] = {
    {ID_FIXPHOTO_LAYOUT_AFTER, IDB_FIXPHOTO_LAYOUT_AFTER},
    {ID_FIXPHOTO_LAYOUT_LEFT_RIGHT, IDB_FIXPHOTO_LAYOUT_LEFT_RIGHT},
    {ID_FIXPHOTO_LAYOUT_TOP_BOTTOM, IDB_FIXPHOTO_LAYOUT_TOP_BOTTOM},
    {ID_FIXPHOTO_LAYOUT_VERTICAL_SPLIT, IDB_FIXPHOTO_LAYOUT_VERTICAL_SPLIT},
    {ID_FIXPHOTO_LAYOUT_HORIZONTAL_SPLIT, IDB_FIXPHOTO_LAYOUT_HORIZONTAL_SPLIT},
};

// The layout each button of the bar chooses, in the bar's order.
int LayoutOfCommand(UINT id)
{
    switch (id) {
    case ID_FIXPHOTO_LAYOUT_AFTER: return FixPhotoMainBitmapWnd::LayoutAfter;
    case ID_FIXPHOTO_LAYOUT_LEFT_RIGHT: return FixPhotoMainBitmapWnd::LayoutLeftRight;
    case ID_FIXPHOTO_LAYOUT_TOP_BOTTOM: return FixPhotoMainBitmapWnd::LayoutTopBottom;
    case ID_FIXPHOTO_LAYOUT_VERTICAL_SPLIT: return FixPhotoMainBitmapWnd::LayoutVerticalSplit;
    // An id that is not in the table also ends here, so callers have to pass an id from
    // kLayoutButtons.
    default: return FixPhotoMainBitmapWnd::LayoutHorizontalSplit;
    }
}

// The caption is a string resource id. CreateControls stores the measured width under the row's
// index, so m_captionWidths needs an entry for each row.
struct TextButton {
    UINT command;
    UINT caption;
};

// Left to right: Save, Save As, Cancel, Help.
const TextButton kCommandButtons[] = {
    {ID_FIXPHOTO_SAVE, IDS_FIX_PHOTO_SAVE},
    {ID_FIXPHOTO_SAVE_AS, IDS_FIX_PHOTO_SAVE_AS},
    {ID_FIXPHOTO_CANCEL, IDS_FIX_PHOTO_CANCEL},
    {ID_FIXPHOTO_HELP, IDS_FIX_PHOTO_HELP},
};

// Places a button by its centre: index 2 gives 2 * (24 + 4) + 12 = 68, so its cell runs from 56 to
// 80. The index must count up from 0 without gaps, or the last button falls outside the width
// MoveBars gives the bar.
void AddImageButton(ThemeBtnBarWnd& bar, UINT command, UINT image, int index)
{
    auto* button = new ThemeBtn;
    button->Create(&bar, command, image, u"PNG");
    button->SetFrameMargin(kCellGap);
    button->SetCentre(CPoint(index * (kCell + kCellGap) + kCell / 2, kCell / 2));
    bar.AddButton(button);
}

// The parts of clip that none of the holes cover, in at most four rectangles a hole.
std::vector<CRect> PartsOutside(const CRect& clip, const std::vector<CRect>& holes)
{
    // Starts with the whole clip and lets each hole cut what the earlier holes left, so holes may
    // overlap or lie outside the clip. With no holes the clip comes back whole.
    std::vector<CRect> parts{clip};
    for (const CRect& hole : holes) {
        std::vector<CRect> left;
        for (const CRect& part : parts) {
            CRect meet;
            if (!meet.IntersectRect(&part, &hole)) {
                left.push_back(part);
                continue;
            }
            // The upper and lower pieces take the part's full width and the side pieces only the
            // height of the overlap, so no two pieces share a pixel. A part 0,0-100,100 with a
            // hole 20,30-60,70 gives 0,0-100,30, then 0,70-100,100, then 0,30-20,70 and
            // 60,30-100,70.
            const CRect pieces[] = {CRect(part.left, part.top, part.right, meet.top),
                                    CRect(part.left, meet.bottom, part.right, part.bottom),
                                    CRect(part.left, meet.top, meet.left, meet.bottom),
                                    CRect(meet.right, meet.top, part.right, meet.bottom)};
            // A hole that reaches an edge of the part leaves a piece without width or height
            // there; a hole that covers the part leaves nothing at all.
            for (const CRect& piece : pieces)
                if (!piece.IsRectEmpty())
                    left.push_back(piece);
        }
        parts.swap(left);
    }
    return parts;
}

// The bar starts with an empty rectangle; MoveBars gives it its place once the views' rectangles
// are known.
void CreateBar(ThemeBtnBarWnd& bar, CWnd* parent, UINT id)
{
    bar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, parent, id);
    bar.OpenTheme();
    bar.SetFlat(TRUE);
    bar.SetBackgroundColour(COLOR_WINDOW);
}

} // namespace

// A small helper window that carries timer ticks and the compose thread's posted message back to
// the main view on the window's own thread.
BEGIN_MESSAGE_MAP(FixPhotoMainBitmapWndNotify, NotifyWnd)
ON_MESSAGE(WM_FIXPHOTO_COMPOSED, OnComposed)
END_MESSAGE_MAP()

void FixPhotoMainBitmapWndNotify::OnNotify(UINT key)
{
    // The owner may destroy this very object during the call, since its OnNotify resets m_delayWnd
    // and TakeComposeResults resets m_pollWnd. Nothing here may touch a member after the call
    // returns.
    if (m_owner != nullptr)
        m_owner->OnNotify(key);
}

LRESULT FixPhotoMainBitmapWndNotify::OnComposed(WPARAM, LPARAM)
{
    // The thread's message counts as an early poll tick, so both ways lead through the same code.
    // A run that merely draws the photo for the view is started without a poll timer and relies on
    // this message.
    OnNotify(FixPhotoMainBitmapWnd::ComposePollKey);
    return 0;
}

IMPLEMENT_DYNAMIC(FixPhotoMainBitmapWnd, CWnd)

BEGIN_MESSAGE_MAP(FixPhotoMainBitmapWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_COMMAND(ID_FIXPHOTO_UNDO, OnUndo)
ON_COMMAND(ID_FIXPHOTO_REDO, OnRedo)
ON_COMMAND(ID_FIXPHOTO_SAVE, OnSave)
ON_COMMAND(ID_FIXPHOTO_SAVE_AS, OnSaveAs)
ON_COMMAND(ID_FIXPHOTO_CANCEL, OnCancelStudio)
ON_COMMAND(ID_FIXPHOTO_HELP, OnHelp)
ON_COMMAND_RANGE(ID_FIXPHOTO_LAYOUT_AFTER, ID_FIXPHOTO_LAYOUT_TOP_BOTTOM, OnLayout)
END_MESSAGE_MAP()

FixPhotoMainBitmapWnd::FixPhotoMainBitmapWnd(FixPhotoDlg* dlg) : m_dlg(dlg)
{
    // LoadCursor gives null when the resource cannot be loaded; the mouse handlers test for that
    // and leave the cursor as it is.
    m_linkCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_HAND));
    // A starting font; RebuildCaptions replaces its size with one that follows from the icon size.
    m_captionCache.SetFont(u"Arial", 10, 750.0f);
}

FixPhotoMainBitmapWnd::~FixPhotoMainBitmapWnd()
{
    // The pending delay goes first, so that it cannot start another run while the current one is
    // being ended.
    m_delayWnd.reset();
    // The thread first: it posts to the poll window until it has ended.
    m_compose.reset();
    m_pollWnd.reset();
    m_backBuffer = nullptr;
    // The texts were built with a pointer to m_captionCache, so they are released while that
    // member still exists.
    m_captions1.clear();
    m_captions2.clear();
    m_icons.clear();
    m_source = nullptr;
    m_sourceCounts = nullptr;
    m_after = nullptr;
    m_spare = nullptr;
    m_beforeView.reset();
    m_afterView.reset();
    m_saveAsFileType = nullptr;
}

// Returns an object that has no window yet. The caller takes ownership and has to call Create
// before the view can be shown.
FixPhotoBitmapWnd* FixPhotoMainBitmapWnd::CreateView()
{
    return new FixPhotoBitmapWnd(m_dlg, this);
}

int FixPhotoMainBitmapWnd::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    // The after view is made once and stays until the destructor, whatever the layout. The before
    // view comes and goes in SetLayout.
    m_afterView.reset(CreateView());
    // The crop tool crops on a double-click, so the views ask for them.
    m_afterView->Create(AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL,
                        m_afterRect, this, AfterViewId);
    // SetTransform may have been called before there was a view; it then just stored the
    // transform, which the new view takes over here.
    m_afterView->SetUserTransform(m_transform, TRUE);
    // The controls have to exist before the first layout: RecalcLayout makes one cell per entry of
    // m_icons, and MoveBars skips bars that have no window.
    CreateControls();
    UpdateLayoutButtons();
    RunFixPhotoCmd(new CmdFixPhotoMainBitmapWndRefreshLayout(m_dlg, IDS_REFRESH_LAYOUT, FALSE));
    return 0;
}

// Builds the icons in the order of the filter's type list. The same index then serves m_icons,
// m_cells, the captions and the type asked for after a click, so the order must not differ between
// them.
void FixPhotoMainBitmapWnd::CreateControls()
{
    const Kernel::CPtr<FixPhotoFilter> filter = m_dlg != nullptr ? m_dlg->GetFilter() : Kernel::CPtr<FixPhotoFilter>();
    const Kernel::CPtr<FixPhotoFilterType> types = filter ? filter->GetFilterType() : Kernel::CPtr<FixPhotoFilterType>();
    m_icons.clear();
    for (int i = 0; types && i < types->GetCount(); ++i) {
        FixPhotoFilterType::Type type;
        types->GetAt(i, type);
        LtUserMemBitmapArray bitmaps;
        ImageLoader loader;
        loader.SetResource(types->GetIconId(type), u"PNG").SetUseResource(TRUE).SetMaxDim(150);
        loader.Load(bitmaps);
        // An icon that did not load still takes its place as a null entry. Leaving it out would
        // shift later icons against their captions and types.
        m_icons.push_back(bitmaps.GetSize() > 0 ? bitmaps[0] : LtUserMemBitmapPtr());
    }

    CreateBar(m_layoutBar, this, LayoutBarId);
    for (int i = 0; i < static_cast<int>(std::size(kLayoutButtons)); ++i)
        AddImageButton(m_layoutBar, kLayoutButtons[i].command, kLayoutButtons[i].image, i);

    CreateBar(m_commandBar, this, CommandBarId);
    int left = 0;
    for (int i = 0; i < static_cast<int>(std::size(kCommandButtons)); ++i) {
        auto* button = new ThemeBtn;
        const CString caption = LoadResString(kCommandButtons[i].caption);
        // The width of 1 is provisional: the caption's extent can be measured only after SetText,
        // and placement goes by that measured width.
        button->CreateWithSize(&m_commandBar, kCommandButtons[i].command, CSize(1, 16));
        button->SetText(caption, u"Arial", 10);
        m_captionWidths[i] = button->GetLabelExtent().cx + 4;
        button->SetFrameMargin(kCellGap);
        button->SetAlignment(4, CSize(0, 0));
        // The button has a 4 pixel margin on each side of its caption and 4 more before the next
        // one. With a caption width of 50 the first centre lies at 0 + 25 + 4 = 29 and the next
        // button starts at 50 + 8 + 4 = 62. MoveBars adds up the same amounts, so both have to
        // change together.
        button->SetCentre(CPoint(left + m_captionWidths[i] / 2 + kCellGap, kCell / 2));
        left += m_captionWidths[i] + 2 * kCellGap + kCellGap;
        m_commandBar.AddButton(button);
    }

    // Two cells and one gap, 52 pixels, which is the width MoveBars reserves for this bar.
    CreateBar(m_undoBar, this, UndoBarId);
    AddImageButton(m_undoBar, ID_FIXPHOTO_UNDO, IDB_FIXPHOTO_UNDO, 0);
    AddImageButton(m_undoBar, ID_FIXPHOTO_REDO, IDB_FIXPHOTO_REDO, 1);

    m_progressBar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, ProgressBarId);
}

void FixPhotoMainBitmapWnd::SetButtonEnabled(ThemeBtnBarWnd& bar, UINT id, BOOL enabled)
{
    // Just the disabled bit changes, so a checked button stays checked. An id the bar does not
    // know is ignored.
    if (ThemeBtn* button = bar.ThemeBtnBar::GetButton(id)) {
        const UINT state = button->GetState();
        button->SetState(enabled ? state & ~ThemeBtn::StateDisabled : state | ThemeBtn::StateDisabled);
    }
}

// Makes the five buttons act as one choice: the button whose layout equals m_layout gets the
// checked bit and the others lose it, with their remaining state bits kept.
void FixPhotoMainBitmapWnd::UpdateLayoutButtons()
{
    for (const LayoutButton& entry : kLayoutButtons) {
        if (ThemeBtn* button = m_layoutBar.ThemeBtnBar::GetButton(entry.command)) {
            const UINT state = button->GetState();
            button->SetState(LayoutOfCommand(entry.command) == m_layout ? state | ThemeBtn::StateChecked
                                                                         : state & ~ThemeBtn::StateChecked);
        }
    }
}

void FixPhotoMainBitmapWnd::UpdateEnabled()
{
    if (m_afterView)
        m_afterView->UpdateEnable();
    if (m_beforeView)
        m_beforeView->UpdateEnable();
    // The views are updated even without a window of our own; the buttons below exist only after
    // OnCreate.
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL loaded = m_dlg != nullptr && m_dlg->IsLoaded();
    CmdStack* undo = m_dlg != nullptr ? m_dlg->GetCmdStack(FALSE) : nullptr;
    CmdStack* redo = m_dlg != nullptr ? m_dlg->GetCmdStack(TRUE) : nullptr;
    // The stacks are null without a dialog, but loaded is then false and the test stops before
    // they are used. A command still running on top of the undo stack blocks undo until it is
    // done.
    SetButtonEnabled(m_undoBar, ID_FIXPHOTO_UNDO, loaded && undo->GetCount() > 0 && !undo->IsTopRunning());
    SetButtonEnabled(m_undoBar, ID_FIXPHOTO_REDO, loaded && redo->GetCount() > 0);
    SetButtonEnabled(m_commandBar, ID_FIXPHOTO_SAVE, loaded);
    SetButtonEnabled(m_commandBar, ID_FIXPHOTO_SAVE_AS, loaded);
}

void FixPhotoMainBitmapWnd::NotifyViews()
{
    if (m_beforeView)
        m_beforeView->NotifyTools();
    if (m_afterView)
        m_afterView->NotifyTools();
}

void FixPhotoMainBitmapWnd::OnBroadcast(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint)
{
    if (code == HintBroadcastCode && hint != nullptr)
        OnHint(sender, hint);
}

BOOL FixPhotoMainBitmapWnd::OnHint(FixPhotoDlg* sender, FixPhotoHint* hint)
{
    (void)sender;
    switch (hint->GetId()) {
    // Zooming and scrolling change which part of the photo is visible and at what scale, and a run
    // may have been made for just that part, so its result no longer fits.
    case HintFixPhotoZoom:
    case HintFixPhotoZoomToFit:
    case HintFixPhotoScrollPos: RequestCompose(); break;
    case HintFixPhotoCmdStack: UpdateEnabled(); break;
    case HintFixPhotoSetCrop:
        // The cast gives null when the view's crop tool is missing or of another class, and the
        // hint then has no effect here.
        if (auto* crop = m_afterView ? dynamic_cast<FixPhotoBitmapWndCropTool*>(m_afterView->GetCropTool()) : nullptr)
            crop->SetFilter(m_dlg->GetFilter());
        break;
    // The dialog keeps a clone of each filter it is given, so its filter object changes. Both
    // tools must take the new one, or they would go on working with the settings of the old one.
    // No run is requested here.
    case HintFixPhotoFilter:
        if (auto* redEye = m_afterView ? dynamic_cast<FixPhotoBitmapWndRedEyeTool*>(m_afterView->GetRedEyeTool()) : nullptr)
            redEye->SetFilter(m_dlg->GetFilter());
        if (auto* crop = m_afterView ? dynamic_cast<FixPhotoBitmapWndCropTool*>(m_afterView->GetCropTool()) : nullptr)
            crop->SetFilter(m_dlg->GetFilter());
        break;
    default: break;
    }
    return TRUE;
}

// Makes a new photo the source of everything that follows. All that was derived from the photo
// before is dropped or rebuilt here: counts, spare picture, difference area and the drawing kept
// for the view.
void FixPhotoMainBitmapWnd::SetBitmap(const LtUserMemBitmapPtr& source)
{
    m_source = source;
    // Runs are given this object, so each source gets its own and counts of the photo before
    // cannot mix with those of the next.
    m_sourceCounts = Kernel::CPtr<PhotoCounts>(new PhotoCounts);
    // The spare was made from the picture before; only the new source's pixels may fill it.
    m_spare = nullptr;
    // The after picture starts as the source or an exact copy of it, so there is no area in which
    // the two differ.
    m_afterDifference.SetRectEmpty();
    m_viewOfSource = nullptr;
    m_viewOfSourceFor = nullptr;
    LtUserMemBitmapPtr after = source;
    // When tools paint straight into the after picture it must be a separate copy, or they would
    // alter the source. The old after picture's memory is used again if width, height and bits per
    // pixel all agree; otherwise Clone gets no target.
    if (source && IsAfterPaintedInPlace()) {
        const BOOL reuse = m_after && m_after->GetWidth() == source->GetWidth() &&
                           m_after->GetHeight() == source->GetHeight() &&
                           m_after->GetBitsPerPixel() == source->GetBitsPerPixel();
        after = source->Clone(reuse ? m_after : LtUserMemBitmapPtr());
    }
    SetAfterBitmap(after);
    if (m_beforeView)
        m_beforeView->SetBitmap(source.GetPtr());
    RunFixPhotoCmd(new CmdFixPhotoMainBitmapWndRefreshLayout(m_dlg, IDS_REFRESH_LAYOUT, FALSE));
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Does not touch m_afterDifference: the caller has to set it to match the new picture, as it
// describes where that picture departs from the source.
void FixPhotoMainBitmapWnd::SetAfterBitmap(const LtUserMemBitmapPtr& bitmap)
{
    m_after = bitmap;
    if (m_afterView) {
        // The coarse preview stands in for the picture being replaced; left in place, it would
        // hide the finished one.
        m_afterView->ClearCoarsePreview();
        m_afterView->SetBitmap(bitmap.GetPtr());
    }
}

void FixPhotoMainBitmapWnd::CropBitmap(const CRect& rect)
{
    if (m_afterView && m_source) {
        CRect part;
        // A rectangle that reaches past the photo is cut to it: on a 400 by 300 photo,
        // 300,200-500,400 becomes 300,200-400,300, a picture of 100 by 100.
        part.IntersectRect(&rect, &m_afterView->GetBitmapRect());
        // An empty rectangle, or one covering the whole photo, leaves the source as it is; the
        // compose request below still goes out.
        if (!part.IsRectEmpty() && part != m_afterView->GetBitmapRect()) {
            // Every pixel of the new picture is copied in: its block is not filled first.
            LtUserMemBitmapPtr cropped(new LtUserMemBitmap);
            // The comma expression places the copy inside the condition, so it runs only after the
            // new block was made and yields true. If the block cannot be made, the old source
            // stays.
            if (cropped->Recreate(part.Size(), m_source->GetBitsPerPixel(), m_source->GetColourOrder(),
                                m_source->GetViewPerspective()) &&
                (CopyBitmapRect(cropped.GetPtr(), CRect(CPoint(0, 0), part.Size()), m_source.GetPtr(), part), true))
                SetBitmap(cropped);
        }
    }
    RequestCompose();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Stores the transform as well as passing it on, because OnCreate and SetLayout give it to views
// that are made later.
void FixPhotoMainBitmapWnd::SetTransform(const O2DLtGeneral& transform)
{
    m_transform = transform;
    if (m_afterView)
        m_afterView->SetUserTransform(transform, TRUE);
    if (m_beforeView)
        m_beforeView->SetUserTransform(transform, TRUE);
    RequestCompose();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void FixPhotoMainBitmapWnd::SetCurrentType(FixPhotoFilterType::Type type)
{
    // Has to be set before SelectTool, which reads it. The repaint is needed because the strip
    // marks the current type's cell.
    m_currentType = type;
    SelectTool();
    UpdateEnabled();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void FixPhotoMainBitmapWnd::SelectTool()
{
    if (m_afterView) {
        BitmapWndTool* tool = nullptr;
        switch (m_currentType) {
        case FixPhotoFilterType::TypeCrop: tool = m_afterView->GetCropTool(); break;
        case FixPhotoFilterType::TypeStraighten: tool = m_afterView->GetStraightenTool(); break;
        case FixPhotoFilterType::TypeRedEye: tool = m_afterView->GetRedEyeTool(); break;
        // Types without a tool of their own let the user move the photo about.
        default: tool = m_afterView->GetPanTool(); break;
        }
        m_afterView->SetCurrentTool(tool);
    }
    // The before view shows the uncorrected photo, so it gets no correcting tool whatever the type
    // is.
    if (m_beforeView)
        m_beforeView->SetCurrentTool(m_beforeView->GetPanTool());
}

void FixPhotoMainBitmapWnd::ShowHelp()
{
    // Without a document the file part stays empty and the text starts at the double colon.
    LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    const CString folder = machine != nullptr ? machine->GetHelpFile() : CString();
    ShowHelpTopicText(folder + u"::/Lumivault/Using_ZudivOda_Studio.htm>ContextWindow");
}

void FixPhotoMainBitmapWnd::SetLayout(int layout)
{
    double position = 0.5;
    CPoint centre;
    if (m_afterView) {
        int orientation = 0;
        m_afterView->GetSplit(orientation, position);
        if (orientation == 0)
            position = 0.5;
        // Taken before any window is resized, so that the same spot of the photo can be scrolled
        // back to the middle at the end.
        centre = m_afterView->GetVisibleBitmapRect().CenterPoint();
    }
    const int old = m_layout;
    if (old == LayoutVerticalSplit || old == LayoutHorizontalSplit)
        position = m_splitPosition;
    // Choosing the current layout again changes nothing and starts no run.
    if (layout == old)
        return;
    m_layout = layout;
    // On leaving a split layout the divider's place is read back from the view before SetSplit
    // below changes it, so a later split opens where the user left it.
    if (old == LayoutVerticalSplit || old == LayoutHorizontalSplit) {
        int orientation = 0;
        m_afterView->GetSplit(orientation, m_splitPosition);
    }
    // Going from side by side to one above the other keeps the existing before view; neither
    // branch below applies then.
    const BOOL twoViews = layout == LayoutLeftRight || layout == LayoutTopBottom;
    if (!twoViews && m_beforeView) {
        if (m_beforeView->GetSafeHwnd() != nullptr)
            m_beforeView->DestroyWindow();
        m_beforeView.reset();
    } else if (twoViews && !m_beforeView) {
        m_beforeView.reset(CreateView());
        m_beforeView->Create(AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL,
                             m_beforeRect, this, BeforeViewId);
        m_beforeView->SetZoom(BitmapWnd::kMinZoom, TRUE);
        m_beforeView->SetUserTransform(m_transform, FALSE);
        m_beforeView->SetBitmap(m_source.GetPtr());
        m_beforeView->UpdateEnable();
    }
    if (m_afterView) {
        // The view's code for the divider: 0 for none, 1 for a horizontal and 2 for a vertical
        // split.
        const int orientation = layout == LayoutVerticalSplit ? 2 : layout == LayoutHorizontalSplit ? 1 : 0;
        m_afterView->SetSplit(orientation, m_splitPosition);
    }
    (void)position;
    // Also gives a before view that was just made its pan tool.
    SelectTool();
    // The single-view layouts share one rectangle, so moving from the after layout to a split, or
    // between splits, needs no new layout and therefore no new run through RecalcLayout.
    const BOOL relayout = old == LayoutLeftRight || old == LayoutTopBottom || twoViews;
    if (relayout)
        RecalcLayout();
    // Both views must show the photo at one scale for the comparison to hold. This replaces the
    // minimum zoom a new before view started with.
    if (m_beforeView && m_afterView)
        m_beforeView->SetZoom(m_afterView->GetZoom(), FALSE);
    // Moving the window changed the visible part; this brings back the centre noted above.
    if (relayout && m_afterView)
        m_afterView->ScrollToCenter(centre);
    UpdateLayoutButtons();
    Invalidate(TRUE);
}

void FixPhotoMainBitmapWnd::OnLayout(UINT id)
{
    SetLayout(LayoutOfCommand(id));
}

void FixPhotoMainBitmapWnd::RebuildCaptions(int fontSize, int width)
{
    // The layout runs on each resize, yet the captions depend on just these two values, so
    // unchanged ones keep their texts.
    if (fontSize == m_captionFontSize && width == m_captionWidth && !m_captions1.empty())
        return;
    m_captionFontSize = fontSize;
    m_captionWidth = width;
    // A window too narrow for icons leads to a size of 0, which is raised to 1 here.
    m_captionCache.SetFont(u"Arial", std::max(fontSize, 1), 750.0f);
    m_captionCache.SetColour(RGB(0, 0, 0));
    m_captions1.clear();
    m_captions2.clear();
    const Kernel::CPtr<FixPhotoFilter> filter = m_dlg != nullptr ? m_dlg->GetFilter() : Kernel::CPtr<FixPhotoFilter>();
    const Kernel::CPtr<FixPhotoFilterType> types = filter ? filter->GetFilterType() : Kernel::CPtr<FixPhotoFilterType>();
    for (int i = 0; types && i < types->GetCount(); ++i) {
        FixPhotoFilterType::Type type;
        types->GetAt(i, type);
        CString line1, line2;
        types->GetCaption(type, line1, line2);
        Kernel::CPtr<CachedText> first(new CachedText(&m_captionCache));
        first->Append(line1);
        m_captions1.push_back(first);
        // A blank second line becomes a null entry, not a missing one, so both lists keep the
        // index of the type. Drawing and measuring skip nulls.
        line2.Trim();
        Kernel::CPtr<CachedText> second;
        if (!line2.IsEmpty()) {
            second = new CachedText(&m_captionCache);
            second->Append(line2);
        }
        m_captions2.push_back(second);
    }
    // Comes after all texts are built and before they are measured, because the line height below
    // has to be that of the shrunk text.
    m_captionCache.ShrinkToWidth(width);
    m_captionLineHeight = 0;
    // The tallest line of both rows sets one height for all, so that captions line up across the
    // strip.
    for (const auto& lines : {&m_captions1, &m_captions2})
        for (const Kernel::CPtr<CachedText>& line : *lines)
            if (line)
                m_captionLineHeight = std::max(m_captionLineHeight, static_cast<int>(line->GetExtent().cy));
}

void FixPhotoMainBitmapWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // A minimised window has an empty client area; the last layout is kept for when it returns.
    if (client.IsRectEmpty())
        return;
    const int width = client.Width(), height = client.Height();
    const int count = static_cast<int>(m_icons.size());
    m_cells.RemoveAll();
    int size = 0;
    if (count > 0) {
        // With a width of 1000, margins of 10, six icons and gaps of 10 this gives (1000 - 20 -
        // 50) / 6 = 155. The height limits it next, then the first icon's own width, so that icons
        // are not enlarged.
        size = (width - m_leftMargin - m_rightMargin - (count - 1) * m_iconGap) / count;
        size = std::min(size, static_cast<int>((height - m_topMargin - m_bottomBand) * m_stripFactor));
        if (m_icons.front())
            size = std::min(size, m_icons.front()->GetWidth());
        // In a window narrower than its margins and gaps the division gives a negative size.
        size = std::max(size, 0);
        // What the limits left over is spread between the icons. If the 155 of the example is cut
        // to 150, then 1000 - 20 - 50 - 900 = 30 pixels remain, 6 for each of the five spaces.
        const int spare = width - m_leftMargin - m_rightMargin - (count - 1) * m_iconGap - count * size;
        const double spread = count > 1 ? static_cast<double>(spare) / (count - 1) : 0.0;
        for (int i = 0; i < count; ++i) {
            CRect cell(m_leftMargin, m_topMargin, m_leftMargin + size, m_topMargin + size);
            // The share is rounded from i * spread for each icon, not added up in rounded steps,
            // so rounding errors do not pile up. In the example the last cell starts at 10 + 5 *
            // 160 + 30 = 840 and ends at 990, exactly at the right margin.
            cell.OffsetRect(i * (size + m_iconGap) + static_cast<int>(std::floor(i * spread)), 0);
            m_cells.Add(cell);
        }
        // A caption may reach into the gaps beside its icon, short of its neighbours' captions.
        RebuildCaptions(static_cast<int>(std::lround(size * m_captionSizeFactor)), size + m_iconGap - 4);
        m_captionLineGap = static_cast<int>(std::lround(m_captionLineHeight * 0.2));
    }
    m_beforeRect.SetRectEmpty();
    m_afterRect.SetRectEmpty();
    CRect area(client.left + m_viewLeftMargin, client.top, client.right - m_viewRightMargin,
               client.bottom - m_bottomBand);
    // Room for two caption lines is kept even if no type has a second one, so the views' top edge
    // does not depend on the texts.
    area.top += m_topMargin + size + m_captionOffset + m_captionLineGap + 2 * m_captionLineHeight + m_stripBottomMargin;
    const CPoint centre = area.CenterPoint();
    switch (m_layout) {
    case LayoutLeftRight:
        m_beforeRect = area;
        m_beforeRect.right = centre.x - m_viewGap / 2;
        m_afterRect = area;
        // The width is copied from the before view, so both are equally large and an odd pixel
        // goes into the gap. An area from 0 to 801 with a gap of 10 has its centre at 400: the
        // before view ends at 395 and the after view starts at 801 - 395 = 406. The next case does
        // the same with heights.
        m_afterRect.left = area.right - m_beforeRect.Width();
        break;
    case LayoutTopBottom:
        m_beforeRect = area;
        m_beforeRect.bottom = centre.y - m_viewGap / 2;
        m_afterRect = area;
        m_afterRect.top = area.bottom - m_beforeRect.Height();
        break;
    case LayoutAfter:
    case LayoutVerticalSplit:
    case LayoutHorizontalSplit: m_afterRect = area; break;
    default: m_afterRect = client; break;
    }
    if (m_beforeView && m_beforeView->GetSafeHwnd() != nullptr)
        m_beforeView->MoveWindow(&m_beforeRect, TRUE);
    if (m_afterView && m_afterView->GetSafeHwnd() != nullptr)
        m_afterView->MoveWindow(&m_afterRect, TRUE);
    // Follows the rectangles above, since the bars are aligned with the edges of the views.
    MoveBars();
    RequestCompose();
}

void FixPhotoMainBitmapWnd::MoveBars()
{
    CRect client;
    GetClientRect(&client);
    // The bars end 7 pixels above the window's lower edge: with a client bottom of 600 they run
    // from 569 to 593. m_bottomBand must be high enough to hold them, as the views stop above it.
    const int top = client.bottom - 8 - kCell + 1;
    const int bottom = client.bottom - 8 + 1;
    // The layout bar starts under the first view from the left, or under the after view when the
    // before view has no rectangle.
    const CRect& first = m_beforeRect.IsRectEmpty() ? m_afterRect : m_beforeRect;
    const CRect layout(first.left, top, first.left + 5 * kCell + 4 * kCellGap, bottom);
    // Three gaps between four buttons, then each caption with its margins. Caption widths of 40,
    // 60, 50 and 30 give 12 + 48 + 68 + 58 + 38 = 224. The bar is aligned to the after view's
    // right edge.
    int commandWidth = 3 * kCellGap;
    for (int width : m_captionWidths)
        commandWidth += width + 2 * kCellGap;
    const CRect command(m_afterRect.right - commandWidth, top, m_afterRect.right, bottom);
    const CRect undo(command.left - kBarGap - (kCellGap + 2 * kCell), top, command.left - kBarGap, bottom);
    // The progress bar takes whatever width lies between the layout and undo bars, and is 4 pixels
    // lower at top and bottom than the buttons.
    const CRect progress(layout.right + kBarGap, top + 4, undo.left - kBarGap, bottom - 4);
    if (m_layoutBar.GetSafeHwnd() != nullptr)
        m_layoutBar.MoveWindow(&layout, TRUE);
    if (m_commandBar.GetSafeHwnd() != nullptr)
        m_commandBar.MoveWindow(&command, TRUE);
    if (m_undoBar.GetSafeHwnd() != nullptr)
        m_undoBar.MoveWindow(&undo, TRUE);
    if (m_progressBar.GetSafeHwnd() != nullptr)
        m_progressBar.MoveWindow(&progress, TRUE);
}

void FixPhotoMainBitmapWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The buffer may be larger than the window, so shrinking keeps it. A buffer of 1000 by 800
    // serves a window of 900 by 700, but one of 900 by 900 needs a new buffer.
    if (m_backBuffer && (m_backBuffer->GetWidth() < cx || m_backBuffer->GetHeight() < cy))
        m_backBuffer = nullptr;
    // A minimised window gets no buffer. If the buffer cannot be made the member stays null, and
    // OnPaint copes with that.
    if (!m_backBuffer && cx > 0 && cy > 0) {
        LtUserMemBitmapPtr buffer(new LtUserMemBitmap);
        if (buffer->Create(CSize(cx, cy), 24, Kernel::kColourOrderBGR, 1))
            m_backBuffer = buffer;
    }
    RunFixPhotoCmd(new CmdFixPhotoMainBitmapWndRefreshLayout(m_dlg, IDS_REFRESH_LAYOUT, FALSE));
}

// Returns TRUE without filling anything: OnPaint draws the background itself, and an erase before
// it would flicker.
BOOL FixPhotoMainBitmapWnd::OnEraseBkgnd(CDC* dc)
{
    for (CWnd* view : {static_cast<CWnd*>(m_beforeView.get()), static_cast<CWnd*>(m_afterView.get())}) {
        if (view != nullptr && view->GetSafeHwnd() != nullptr) {
            CRect rect;
            view->GetWindowRect(&rect);
            ScreenToClient(&rect);
            dc->ExcludeClipRect(&rect);
        }
    }
    return TRUE;
}

CRect FixPhotoMainBitmapWnd::CaptionRect(int index, int line) const
{
    const CRect& cell = m_cells[index];
    CRect rect(cell.left, cell.bottom + m_captionOffset, cell.right, cell.bottom + m_captionOffset + m_captionLineHeight);
    if (line == 2)
        rect.OffsetRect(0, m_captionLineGap + m_captionLineHeight);
    return rect;
}

void FixPhotoMainBitmapWnd::PaintStrip(LtUserMemBitmap* target, const CRect& clip)
{
    // Both lists are tested because m_cells follows m_icons only at the next RecalcLayout, and a
    // paint may come in between.
    for (int i = 0; i < static_cast<int>(m_cells.GetSize()) && i < static_cast<int>(m_icons.size()); ++i) {
        const CRect& cell = m_cells[i];
        CRect meet;
        if (m_icons[i] && meet.IntersectRect(&cell, &clip)) {
            LtUserMemBitmap* icon = m_icons[i].GetPtr();
            // Destination pixels map back onto the icon's own pixels.
            O2DLtGeneral toIcon = O2DLtTranslate(-cell.left, -cell.top);
            // The shift has to come before the scaling. For a 150 pixel icon in a 75 pixel cell at
            // 10,10 the factor is 2, so the point 47,10 goes to 37,0 and then to 74,0.
            toIcon += O2DLtScale(static_cast<double>(icon->GetWidth()) / std::max(1, cell.Width()),
                                 static_cast<double>(icon->GetHeight()) / std::max(1, cell.Height()));
            const ShrinkFilterOptions options(CRect(0, 0, icon->GetWidth(), icon->GetHeight()), cell, CSize(24, 24));
            // A 32-bit icon is blended with what the target already holds, so the background must
            // have been filled before.
            if (icon->GetBitsPerPixel() == 32)
                TransformBlend32To24(target, meet, icon, toIcon, options);
            else
                TransformCopy24(target, meet, icon, toIcon, options);
        }
        CRect covered;
        if (i < static_cast<int>(m_captions1.size()) && m_captions1[i])
            DrawBitmapText(covered, m_captions1[i].GetPtr(), CaptionRect(i, 1), TRUE, FALSE, FALSE, clip, target);
        if (i < static_cast<int>(m_captions2.size()) && m_captions2[i])
            DrawBitmapText(covered, m_captions2[i].GetPtr(), CaptionRect(i, 2), TRUE, FALSE, FALSE, clip, target);
    }
    const Kernel::CPtr<FixPhotoFilter> filter = m_dlg != nullptr ? m_dlg->GetFilter() : Kernel::CPtr<FixPhotoFilter>();
    int current = -1;
    // A current type that the filter does not list leaves the strip without a mark.
    if (filter && filter->GetFilterType() && filter->GetFilterType()->Find(m_currentType, current) &&
        current < static_cast<int>(m_cells.GetSize())) {
        CRect cell = m_cells[current];
        cell.DeflateRect(2, 2);
        // The top byte is the blend strength: 0x19 is 25 of 255, about 10 %, for the whole cell,
        // and 0x4B is 75, about 29 %, for the frame laid over it.
        const AlphaColorRef light = (0x19u << 24) | kSelection;
        const AlphaColorRef edge = (0x4Bu << 24) | kSelection;
        CRect part;
        if (part.IntersectRect(&cell, &clip))
            BlendFillRect24(target, part, light);
        // The side strips leave out the top and bottom 2 pixels, so each corner is blended just
        // once and comes out no darker than the rest of the frame.
        const CRect edges[] = {CRect(cell.left, cell.top, cell.right, cell.top + 2),
                               CRect(cell.left, cell.bottom - 2, cell.right, cell.bottom),
                               CRect(cell.left, cell.top + 2, cell.left + 2, cell.bottom - 2),
                               CRect(cell.right - 2, cell.top + 2, cell.right, cell.bottom - 2)};
        for (const CRect& strip : edges) {
            if (part.IntersectRect(&strip, &clip))
                BlendFillRect24(target, part, edge);
        }
    }
}

void FixPhotoMainBitmapWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    // Without a buffer the window shows a plain background, and the strip is left out.
    if (!m_backBuffer) {
        dc.FillSolidRect(&clip, GetSysColor(COLOR_WINDOW));
        return;
    }
    // The views cover their own rectangles, most of the window: only the parts around them are
    // drawn and shown.
    std::vector<CRect> views;
    for (CWnd* view : {static_cast<CWnd*>(m_beforeView.get()), static_cast<CWnd*>(m_afterView.get())}) {
        if (view != nullptr && view->GetSafeHwnd() != nullptr && view->IsWindowVisible()) {
            CRect rect;
            view->GetWindowRect(&rect);
            ScreenToClient(&rect);
            views.push_back(rect);
        }
    }
    LtUserMemBitmap* buffer = m_backBuffer.GetPtr();
    for (const CRect& part : PartsOutside(clip, views)) {
        // The buffer keeps its content between paints. Without this fill the blended icons, mark
        // and shadows would be laid over the previous ones and grow darker each time.
        FillRect24(buffer, &part, GetSysColor(COLOR_WINDOW));
        PaintStrip(buffer, part);
        for (const CRect* rect : {&m_beforeRect, &m_afterRect}) {
            if (!rect->IsRectEmpty())
                m_viewShadow.Draw(*rect, part, buffer);
        }
        CRect shown = part;
        buffer->Paint(dc.GetSafeHdc(), &shown, &shown, &shown, &shown, SRCCOPY);
    }
}

// Returns HitIcon, HitCaption or 0, and sets index to the cell, or to -1 when nothing was hit.
int FixPhotoMainBitmapWnd::HitTest(const CPoint& point, int& index) const
{
    index = -1;
    for (int i = 0; i < static_cast<int>(m_cells.GetSize()); ++i) {
        if (m_cells[i].PtInRect(point)) {
            index = i;
            return HitIcon;
        }
        CRect caption = CaptionRect(i, 1);
        const CRect second = CaptionRect(i, 2);
        caption.UnionRect(&caption, &second);
        // The caption's area is drawn up to the icon's lower edge, so the offset between them also
        // reacts to the mouse.
        caption.top = m_cells[i].bottom;
        if (caption.PtInRect(point)) {
            index = i;
            return HitCaption;
        }
    }
    return 0;
}

void FixPhotoMainBitmapWnd::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    m_mousePoint = point;
    // The result is kept for OnSetCursor, which is given no client point. Windows sends
    // WM_SETCURSOR before the move itself, so the hand is also set here when the mouse has just
    // reached an icon.
    m_hitCode = HitTest(point, m_hitIndex);
    if ((m_hitCode == HitIcon || m_hitCode == HitCaption) && m_linkCursor != nullptr)
        ::SetCursor(m_linkCursor);
}

BOOL FixPhotoMainBitmapWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if ((m_hitCode == HitIcon || m_hitCode == HitCaption) && m_linkCursor != nullptr) {
        ::SetCursor(m_linkCursor);
        // TRUE ends the cursor handling; the default would put the class cursor back.
        return TRUE;
    }
    (void)window;
    (void)hitTest;
    (void)message;
    return static_cast<BOOL>(Default());
}

void FixPhotoMainBitmapWnd::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    m_hitCode = HitTest(point, m_hitIndex);
    // Kept apart from m_hitCode, which changes with each mouse move until the button is released.
    m_pressedHitCode = m_hitCode;
    m_pressedIndex = m_hitIndex;
}

void FixPhotoMainBitmapWnd::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    m_hitCode = HitTest(point, m_hitIndex);
    // A click counts if press and release meet the same part of the same cell. Pressing on an icon
    // and letting go on its caption, or on the next icon, does nothing.
    if ((m_hitCode == HitIcon || m_hitCode == HitCaption) && m_hitCode == m_pressedHitCode &&
        m_hitIndex == m_pressedIndex && m_dlg != nullptr) {
        const Kernel::CPtr<FixPhotoFilter> filter = m_dlg->GetFilter();
        FixPhotoFilterType::Type type;
        // The index is valid for the type list because the cells were made in its order. The
        // dialog is asked, not this window, so that its own virtual step takes part.
        if (filter && filter->GetFilterType() && filter->GetFilterType()->GetAt(m_hitIndex, type))
            m_dlg->SetCurrentType(type);
    }
}

void FixPhotoMainBitmapWnd::OnUndo()
{
    UndoFixPhotoCmd(m_dlg);
    UpdateEnabled();
}

void FixPhotoMainBitmapWnd::OnRedo()
{
    RedoFixPhotoCmd(m_dlg);
    UpdateEnabled();
}

void FixPhotoMainBitmapWnd::OnSave()
{
    // SendMessage runs the dialog's OK handling before it returns, just as OnSaveAs relies on.
    if (m_dlg != nullptr)
        m_dlg->SendMessage(WM_COMMAND, IDOK, 0);
}

// Type and path belong together: both are cleared so that the next OK is an ordinary save.
void FixPhotoMainBitmapWnd::ClearSaveAs()
{
    m_saveAsFileType = nullptr;
    m_saveAsPath.Empty();
}

void FixPhotoMainBitmapWnd::OnSaveAs()
{
    const AlbumItem* item = m_dlg != nullptr && m_dlg->IsLoaded() ? m_dlg->GetItem() : nullptr;
    if (item == nullptr || item->GetStatus() == nullptr)
        return;
    const AlbumFileNames names = AlbumFileNames::OfAlbum();
    const CString photo = item->GetStatus()->GetFileName(FALSE);
    const CString folder = PathFolder(photo), name = PathFileName(photo), extension = PathExtension(name);
    const CString stem = name.Left(name.GetLength() - extension.GetLength());
    // Comes back to the file dialog after an unusable choice, or when the user answers Yes to the
    // question about a name the album already uses. Cancel and No clear the choice and leave.
    for (;;) {
        FileTypeSaveDlg dialog(m_dlg, folder, SuggestSaveAsName(folder, stem), extension);
        if (dialog.DoModal() != IDOK) {
            ClearSaveAs();
            return;
        }
        m_saveAsFileType = dialog.GetFileType();
        if (!m_saveAsFileType || !dialog.GetChosenPath(m_saveAsPath)) {
            ClearSaveAs();
            continue;
        }
        if (!names.IsUsedByAlbum(m_saveAsPath)) {
            // The handler has finished when this returns, so the compose flags tested next already
            // show how it went.
            m_dlg->SendMessage(WM_COMMAND, IDOK, 0);
            // A studio that could not finish its picture stays open; a later Save must not save as.
            if (m_composeFailed || m_composing)
                ClearSaveAs();
            return;
        }
        CString question;
        question.Format(LoadResString(IDS_NAME_ALREADY_IN_ALBUM), static_cast<LPCTSTR>(PathFileName(m_saveAsPath)));
        if (::MessageBox(m_dlg->GetSafeHwnd(), question, LoadResString(IDS_SAVE_AS), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            ClearSaveAs();
            return;
        }
    }
}

// Continues a number after the first underscore or starts at 0. Beach_7 gives Beach_8, or Beach_9
// if the folder already has a Beach_8 with some extension; Beach gives Beach_0. In Trip_2_3 the
// rest after the underscore is not a number, so the result is Trip_2_3_0.
CString FixPhotoMainBitmapWnd::SuggestSaveAsName(const CString& folder, const CString& name)
{
    CString stem = name;
    long n = 0;
    const int underscore = name.Find(u'_');
    const std::string digits = underscore >= 0 ? name.Mid(underscore + 1).ToUtf8() : std::string();
    long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars would also take a minus sign, so the characters are checked as well.
    const bool allDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
    // A number too long for a long fails here and the whole name is kept as the stem. The test
    // against LONG_MAX keeps number + 1 from overflowing.
    if (allDigits && error == std::errc() && end == digits.data() + digits.size() && number < LONG_MAX) {
        stem = name.Left(underscore);
        n = number + 1;
    }
    // The folder is read once and its names compared as they are: a name may hold characters
    // that a search pattern would take for wildcards.
    std::set<std::u16string> taken;
    CFileFind find;
    for (BOOL more = find.FindFile(PathJoin(folder, u"*")); more;) {
        // FindNextFile has to come before the name is read. It returns FALSE for the last entry,
        // which is still used in this pass.
        more = find.FindNextFile();
        CString entry = find.GetFileName();
        const int dot = entry.Find(u'.');
        // Each beginning of the name that stops at a dot counts as taken: Beach_8.tar.gz adds
        // Beach_8, Beach_8.tar and the full name. A candidate is thus avoided whatever extension
        // the existing file has.
        for (int at = dot; at >= 0; at = entry.Find(u'.', at + 1))
            taken.insert(entry.Left(at).Str());
        taken.insert(entry.Str());
    }
    for (;; ++n) {
        CString candidate;
        candidate.Format(u"%s_%li", static_cast<LPCTSTR>(stem), n);
        // At LONG_MAX the candidate is returned even if taken, because counting on would overflow.
        if (taken.count(candidate.Str()) == 0 || n == LONG_MAX)
            return candidate;
    }
}

void FixPhotoMainBitmapWnd::OnCancelStudio()
{
    if (m_dlg != nullptr)
        m_dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

void FixPhotoMainBitmapWnd::OnHelp()
{
    ShowHelp();
}

// Scaling to the view pays off only when the photo is shown smaller than it is; from a zoom of 1
// the run works at the photo's own size.
BOOL FixPhotoMainBitmapWnd::IsScaleToView()
{
    return m_scaleToView && m_afterView && m_afterView->GetZoom() < 1.0f;
}

// Each call ends the current run and starts the delay again, so a quick series of changes leads to
// one run after the last of them. The members go in the destructor's order: delay, thread, then
// the window the thread posts to.
void FixPhotoMainBitmapWnd::RequestCompose()
{
    m_delayWnd.reset();
    m_compose.reset();
    m_pollWnd.reset();
    // Set from the request on, not from the start of the thread, so that callers see unfinished
    // work during the delay too. An earlier failure no longer counts.
    m_composing = TRUE;
    m_composeFailed = FALSE;
    m_delayWnd = std::make_unique<FixPhotoMainBitmapWndNotify>(this);
    m_delayWnd->StartTimer(m_composeDelay, ComposeDelayKey);
}

// Acts as if the delay had run out. When no delay is pending, a run has already been started or
// none is wanted, and nothing happens.
void FixPhotoMainBitmapWnd::ComposeNow()
{
    if (m_delayWnd)
        OnNotify(ComposeDelayKey);
}

void FixPhotoMainBitmapWnd::HurryCompose()
{
    ComposeNow();
    // StartCompose may have finished without a run, as it does for a neutral filter whose view
    // drawing is already kept.
    if (!m_compose || !m_pollWnd)
        return;
    m_compose->SetThreadPriority(THREAD_PRIORITY_NORMAL);
    // The timer is started again with the shorter interval, so the result is taken over sooner.
    m_pollWnd->StopTimer(ComposePollKey);
    m_pollWnd->StartTimer(HurriedPollInterval, ComposePollKey);
}

void FixPhotoMainBitmapWnd::OnNotify(UINT key)
{
    if (key == ComposeDelayKey) {
        // The delay serves once, so its window goes before the run starts. The call often comes
        // from that very window, which must not use its members afterwards.
        m_delayWnd.reset();
        if (m_afterView && m_dlg != nullptr)
            StartCompose();
    } else if (key == ComposePollKey && m_compose) {
        // A tick that arrives after its run was dropped finds m_compose null and is ignored.
        TakeComposeResults();
    }
}

// Describes the quick, view-sized picture a run may deliver before its full result. A plan with an
// empty window rectangle means that there is none.
FixPhotoCoarsePlan FixPhotoMainBitmapWnd::PlanCoarsePreview(const CRect& area) const
{
    FixPhotoCoarsePlan plan;
    int orientation = 0;
    double position = 0;
    m_afterView->GetSplit(orientation, position);
    // The quick picture is meant for a plain, shrunk view of the visible part. Painting in place,
    // a split, scaling to the view or a zoom of 1 and more rule it out.
    if (IsAfterPaintedInPlace() || m_scaleToView || !m_visibleAreaOnly || orientation != 0 ||
        m_afterView->GetZoom() >= 1.0f || m_afterView->GetSafeHwnd() == nullptr)
        return plan;
    CRect client;
    m_afterView->GetClientRect(&client);
    m_afterView->GetDrawRects(client, plan.windowRect, plan.bitmapRect);
    // The quick picture has to show exactly the area the run corrects. The half-filled plan is not
    // returned, because its window rectangle would pass for a valid one.
    if (plan.bitmapRect != area)
        return FixPhotoCoarsePlan();
    // Maps the quick picture's own pixels to the photo: first the offset of the drawn rectangle in
    // the window, then the view's inverse transform. The other order would apply the offset in
    // photo pixels.
    plan.windowToBitmap = O2DLtTranslate(plan.windowRect.left, plan.windowRect.top);
    plan.windowToBitmap += m_afterView->GetInverseViewTransform();
    plan.viewRect = m_afterView->GetViewRect();
    plan.maxFilterSize = m_afterView->GetMaxFilterSize();
    return plan;
}

LtUserMemBitmapPtr FixPhotoMainBitmapWnd::KeptViewOfSource(const FixPhotoCoarsePlan& plan) const
{
    // The drawing fits only the photo it was made from and the view it was made for; if either has
    // changed the result is null.
    if (m_viewOfSource && m_viewOfSourcePlan && m_viewOfSourceFor == m_source && m_viewOfSourcePlan->IsSameView(plan))
        return m_viewOfSource;
    return LtUserMemBitmapPtr();
}

void FixPhotoMainBitmapWnd::StartCompose()
{
    const Kernel::CPtr<FixPhotoFilter> filter = m_dlg->GetFilter();
    const CRect area = m_visibleAreaOnly ? m_afterView->GetVisibleBitmapRect() : m_afterView->GetBitmapRect();
    const FixPhotoCoarsePlan plan = PlanCoarsePreview(area);
    if (m_source && filter && filter->IsNeutral() && !IsAfterPaintedInPlace()) {
        // Nothing to correct: the photo itself is the after picture, with no copy made of it.
        if (m_after != m_source) {
            // The corrected picture steps back but is kept with its difference area, so the first
            // change after this can reuse its memory.
            if (m_after) {
                m_spare = m_after;
                m_spareDifference = m_afterDifference;
            }
            SetAfterBitmap(m_source);
            m_afterDifference.SetRectEmpty();
        }
        // The after picture is already right, so the studio counts as finished even if the run
        // below is started.
        m_composing = FALSE;
        // Meanwhile the photo is drawn for the view, so that the first change shows at once.
        if (!plan.windowRect.IsRectEmpty() && !KeptViewOfSource(plan)) {
            m_compose = std::make_unique<FixPhotoMainBitmapWndCompose>(m_dlg, m_source, area, O2DLtGeneral(), FALSE,
                                                                       filter);
            m_compose->SetCoarsePlan(plan, LtUserMemBitmapPtr());
            // No poll timer is started for this run; it reports through the posted message alone.
            m_compose->SetViewOfSourceOnly();
            m_pollWnd = std::make_unique<FixPhotoMainBitmapWndNotify>(this);
            m_compose->SetNotifyWindow(m_pollWnd->GetSafeHwnd());
            m_compose->Start();
        }
        return;
    }
    const O2DLtGeneral viewTransform = O2DLtScale(m_afterView->GetZoom());
    // The picture shown before the current one goes to the run when nothing else holds it.
    LtUserMemBitmapPtr spare;
    // A count of 1 means that m_spare is the sole holder. If a view or another owner still had the
    // picture, the run would write into pixels that are being shown.
    if (m_spare && m_spare->GetRefCount() == 1)
        spare = m_spare;
    m_spare = nullptr;
    m_compose = std::make_unique<FixPhotoMainBitmapWndCompose>(m_dlg, m_source, area, viewTransform, IsScaleToView(),
                                                               filter, spare);
    // Tells the run in which rectangle the spare departs from the photo.
    if (spare)
        m_compose->SetReusableDifference(m_spareDifference);
    m_compose->SetPhotoCounts(m_sourceCounts);
    m_compose->SetCoarsePlan(plan, KeptViewOfSource(plan));
    // The window has to exist before the thread starts, since the thread needs its handle to
    // report.
    m_pollWnd = std::make_unique<FixPhotoMainBitmapWndNotify>(this);
    m_compose->SetNotifyWindow(m_pollWnd->GetSafeHwnd());
    m_compose->Start();
    m_pollWnd->StartTimer(m_pollInterval, ComposePollKey);
}

// Called for each tick while a run exists. It first keeps the photo's drawing, then takes a final
// result, a failure or a quick picture, whichever it finds first in that order.
void FixPhotoMainBitmapWnd::TakeComposeResults()
{
    if (const LtUserMemBitmapPtr view = m_compose->GetViewOfSource(); view && view != m_viewOfSource) {
        m_viewOfSource = view;
        // Plan and source are stored beside the drawing because KeptViewOfSource compares both
        // before it gives the drawing out again.
        m_viewOfSourcePlan = std::make_unique<FixPhotoCoarsePlan>(m_compose->GetCoarsePlan());
        m_viewOfSourceFor = m_source;
    }
    // Such a run has no after picture to deliver, so neither the preview nor the compose flags are
    // touched.
    if (m_compose->IsViewOfSourceOnly()) {
        if (m_compose->HasEnded()) {
            m_compose.reset();
            m_pollWnd.reset();
        }
        return;
    }
    const LtUserMemBitmapPtr result = m_compose->GetResult();
    if (result) {
        // Holding the old picture here keeps it alive across SetAfterBitmap, so it can become the
        // spare.
        const LtUserMemBitmapPtr shown = m_after;
        SetAfterBitmap(result);
        // The photo itself must not become the spare, for a later run would write over the source.
        if (shown && shown != m_source && shown != result) {
            m_spare = shown;
            // The old picture's difference has to be moved along before m_afterDifference takes
            // the new one's value below.
            m_spareDifference = m_afterDifference;
        }
        CRect working;
        BOOL is32Bit = FALSE;
        // Needs the run's area, so it must come before the run is released.
        FindCorrectionArea(m_source.GetPtr(), &m_compose->GetArea(), working, is32Bit);
        m_afterDifference = working;
        m_compose.reset();
        m_pollWnd.reset();
        m_composing = FALSE;
    } else if (m_compose->HasFailed()) {
        // The preview keeps its picture; the next change tries again.
        m_compose.reset();
        m_pollWnd.reset();
        m_composing = FALSE;
        m_composeFailed = TRUE;
    } else if (const LtUserMemBitmapPtr coarse = m_compose->TakeCoarseResult()) {
        // Shown until the full result arrives; the run goes on and m_composing stays set.
        m_afterView->SetCoarsePreview(coarse, m_compose->GetCoarsePlan().windowRect);
    }
}

void FixPhotoMainBitmapWnd::SetComposeOptions(BOOL visibleAreaOnly, BOOL scaleToView)
{
    if (visibleAreaOnly == m_visibleAreaOnly && scaleToView == m_scaleToView)
        return;
    m_visibleAreaOnly = visibleAreaOnly;
    m_scaleToView = scaleToView;
    RequestCompose();
}

void FixPhotoMainBitmapWnd::ShowProgress(const StatusInfo& status)
{
    // The lock guards the queue and the timer id, so a report can be added from another thread.
    // The progress bar itself is brought up to date in OnTimer.
    CSingleLock lock(&m_progressLock, TRUE);
    m_progressQueue.Add(status);
    // One timer serves all reports of the next 100 milliseconds. Without a window the reports wait
    // in the queue for a later call.
    if (m_progressTimer == 0 && GetSafeHwnd() != nullptr)
        m_progressTimer = SetTimer(ProgressTimerId, 100, nullptr);
}

void FixPhotoMainBitmapWnd::OnTimer(UINT_PTR id)
{
    Default();
    if (id != ProgressTimerId)
        return;
    // The lock is held to the end, so no report can slip in between emptying the queue and
    // clearing the timer id and then be left without a timer.
    CSingleLock lock(&m_progressLock, TRUE);
    for (INT_PTR i = 0; i < m_progressQueue.GetSize(); ++i) {
        const StatusInfo& record = m_progressQueue[i];
        if (m_progressBar.GetSafeHwnd() == nullptr)
            break;
        int low = 0, high = 0;
        m_progressBar.GetRange(low, high);
        // Range and position are set only when they differ, which spares needless redraws. The
        // records are applied in order, so the bar ends at the newest one.
        if (low != record.m_rangeLow || high != record.m_rangeHigh)
            m_progressBar.SetRange32(record.m_rangeLow, record.m_rangeHigh);
        if (m_progressBar.GetPos() != record.m_position)
            m_progressBar.SetPos(record.m_position);
    }
    m_progressQueue.RemoveAll();
    // The timer serves one batch; a zero id makes the next ShowProgress start it again.
    KillTimer(m_progressTimer);
    m_progressTimer = 0;
}
