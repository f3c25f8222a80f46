/*
 * Puts two buttons, Auto Tag and Select All, into the section headers on top of what the photowell
 * select tool does. The tracker's section and hit kind are the shared state: tooltips, cursor, hot
 * frame and click all read them, so a click acts on what the last hit test found.
 * OnSectionHoverChanged turns a change of hit into repaints of the header strips, and Draw then
 * frames the hot button anew. The places come from the layout, starting at GetHeaderStrip, so
 * drawing, tooltips and repaints agree. Tagging and the Tags pane are reached through two
 * installed function pointers.
 */
#include "src/views/tools/FolderModeSelectTool.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "outside/2d/O2DLt.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeContentHelper.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/views/tools/SectionHitTestTrackers.h"

#include <algorithm>

namespace {

// Both pointers are shared by all instances of the tool and stay null until their setters run, so
// AutoTagFolder tests them before calling.
FolderAutoTagRunner g_autoTagRunner = nullptr;
TagPaneSelectionFinder g_tagPaneSelection = nullptr;

constexpr UINT kButtonCursor = 154;
// This text is formatted with a string and then a long, kTagWithFolder and kSelectFolder with one
// string each; the placeholders in the resources must keep that order and those types.
constexpr UINT kFolderAndCount = 1914;
constexpr UINT kAutoTagText = 1915;
constexpr UINT kTagWithFolder = 1916;
constexpr UINT kSelectAllText = 5832;
constexpr UINT kSelectFolder = 5833;

CRect BitmapBounds(const LtUserMemBitmap* bitmap)
{
    return CRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
}

} // namespace

FolderModeSelectTool::FolderModeSelectTool(CWnd* view, FolderMode* mode) : PhotowellModeSelectTool(view, mode), m_folderMode(mode)
{
    // LoadCursor gives a shared cursor, which must not be destroyed, so the tool needs no cleanup
    // for it. If loading fails the handle is null and UpdateCursor leaves the base's cursor alone.
    m_autoTagCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kButtonCursor));
    m_selectAllCursor = m_autoTagCursor;
}

void FolderModeSelectTool::CreateHitTestTracker()
{
    // The tracker is attached to the view and this tool before the base's member takes ownership.
    // GetSectionTracker relies on exactly this type being stored.
    auto tracker = std::make_unique<FolderModeHitTestTracker>();
    tracker->AttachSections(static_cast<UINT>(m_trackerDelay), GetView(), this);
    m_tracker = std::move(tracker);
}

FolderModeHitTestTracker* FolderModeSelectTool::GetSectionTracker() const
{
    // The cast is unchecked and holds only because CreateHitTestTracker stores this type; a null
    // tracker stays null, which the callers test for.
    return static_cast<FolderModeHitTestTracker*>(GetTracker());
}

CRect FolderModeSelectTool::GetHeaderStrip(const FolderModeSection* section) const
{
    FolderModeLayout* layout = m_folderMode->GetFolderLayout();
    // The empty rectangle is a usable answer: it intersects nothing, so DrawButtons skips such a
    // section, and invalidating it repaints nothing.
    return layout != nullptr && section != nullptr ? layout->GetClientBannerRect(section) : CRect(0, 0, 0, 0);
}

BOOL FolderModeSelectTool::GetToolTipText(NMTTDISPINFO* info)
{
    // The base has the first word; the header texts are tried only when it has none.
    if (PhotowellModeSelectTool::GetToolTipText(info))
        return TRUE;
    FolderModeHitTestTracker* tracker = GetSectionTracker();
    if (tracker == nullptr)
        return FALSE;
    FolderModeSection* section = tracker->GetSection();
    AlbumItemFolderTreeItem* folder = section != nullptr ? section->GetFolder() : nullptr;
    // A section without a folder leaves the text empty, and SetToolTipText then answers FALSE, so
    // no tooltip appears.
    CString text;
    switch (tracker->GetHitKind()) {
    case HitFolderHeader:
        if (folder != nullptr)
            text.Format(LoadResString(kFolderAndCount), static_cast<LPCTSTR>(folder->GetPath()),
                        static_cast<long>(section->GetCount()));
        break;
    case HitFolderAutoTag:
        if (folder != nullptr)
            text.Format(LoadResString(kTagWithFolder), static_cast<LPCTSTR>(folder->GetDisplayName()));
        break;
    case HitFolderSelectAll:
        if (folder != nullptr)
            text.Format(LoadResString(kSelectFolder), static_cast<LPCTSTR>(folder->GetDisplayName()));
        break;
    default:
        return FALSE;
    }
    return SetToolTipText(info, text);
}

BOOL FolderModeSelectTool::GetToolTipRect(int* toolTipId, CRect* rect)
{
    if (PhotowellModeSelectTool::GetToolTipRect(toolTipId, rect))
        return TRUE;
    FolderModeHitTestTracker* tracker = GetSectionTracker();
    FolderModeLayout* layout = m_folderMode->GetFolderLayout();
    if (tracker == nullptr || layout == nullptr)
        return FALSE;
    const int kind = tracker->GetHitKind();
    if (kind != HitFolderHeader && kind != HitFolderAutoTag && kind != HitFolderSelectAll)
        return FALSE;
    int id = kind;
    // Without a section the tooltip covers the whole layout and has the bare hit kind as its id.
    CRect area(0, 0, layout->GetSize().cx, layout->GetSize().cy);
    if (FolderModeSection* section = tracker->GetSection()) {
        const std::vector<FolderModeSection*>& sections = m_folderMode->GetAllSections();
        const auto at = std::find(sections.begin(), sections.end(), section);
        // Three ids for each section, which needs the three folder kinds to stay consecutive.
        // Select All (14) in the section at index 2 gives 65536 + 6 + 2 = 65544, and the header
        // (12) of the next section gives 65536 + 9 + 0 = 65545, so neighbours never share an id.
        id = SectionToolTipBase + 3 * static_cast<int>(at - sections.begin()) + (kind - HitFolderHeader);
        area = GetHeaderStrip(section);
        CRect icon, text, copy;
        // For a button the area shrinks from the whole strip to the button's own rectangle; the
        // other rectangles are filled in but not used here.
        if (kind == HitFolderAutoTag)
            layout->GetAutoTagRects(GetHeaderStrip(section), area, icon, text);
        else if (kind == HitFolderSelectAll)
            layout->GetSelectAllRect(GetHeaderStrip(section), area, copy);
    }
    if (toolTipId != nullptr)
        *toolTipId = id;
    if (rect != nullptr)
        *rect = area;
    return TRUE;
}

void FolderModeSelectTool::UpdateCursor()
{
    // The base sets its cursor first and a button's cursor then replaces it. During tracking the
    // early return keeps the base's choice, even if the pointer passes over a button.
    PhotowellModeSelectTool::UpdateCursor();
    FolderModeHitTestTracker* tracker = GetSectionTracker();
    if (tracker == nullptr || IsTracking() || tracker->GetSection() == nullptr)
        return;
    HCURSOR cursor = tracker->GetHitKind() == HitFolderAutoTag     ? m_autoTagCursor
                     : tracker->GetHitKind() == HitFolderSelectAll ? m_selectAllCursor
                                                                   : nullptr;
    if (cursor != nullptr && GetWindow() != nullptr)
        ::SetCursor(cursor);
}

void FolderModeSelectTool::Draw(LtUserMemBitmapPtr target)
{
    // The base draws first, so the buttons end up on top of its marks.
    PhotowellModeSelectTool::Draw(target);
    DrawAutoTagButtons(target);
    DrawSelectAllButtons(target);
}

void FolderModeSelectTool::DrawAutoTagButtons(LtUserMemBitmapPtr target)
{
    DrawButtons(target, HitFolderAutoTag, TRUE);
}

void FolderModeSelectTool::DrawSelectAllButtons(LtUserMemBitmapPtr target)
{
    DrawButtons(target, HitFolderSelectAll, FALSE);
}

void FolderModeSelectTool::DrawButtons(LtUserMemBitmapPtr target, int hotKind, BOOL autoTag)
{
    FolderModeHitTestTracker* tracker = GetSectionTracker();
    FolderModeLayout* layout = m_folderMode->GetFolderLayout();
    if (!target || tracker == nullptr || layout == nullptr)
        return;
    // Null unless the pointer is on this very kind of button, so hovering over Auto Tag does not
    // frame Select All in the same header.
    FolderModeSection* hot = tracker->GetHitKind() == hotKind ? tracker->GetSection() : nullptr;
    auto* helper = dynamic_cast<FolderModeContentHelper*>(m_folderMode->GetContentHelper());
    const CRect clip = BitmapBounds(target.GetPtr());
    // This starting range is empty, so the loop draws nothing if the layout leaves it untouched.
    int first = 0, last = -1;
    layout->GetVisibleSectionRange(first, last);
    for (int i = first; i <= last; ++i) {
        FolderModeSection* section = nullptr;
        if (!m_folderMode->GetSection(i, section))
            continue;
        const CRect strip = GetHeaderStrip(section);
        CRect overlap;
        if (!overlap.IntersectRect(&strip, &clip))
            continue;
        if (autoTag) {
            CRect button, icon, text;
            layout->GetAutoTagRects(strip, button, icon, text);
            DrawButton(button, text, kAutoTagText, section == hot, target.GetPtr());
            LtUserMemBitmapPtr picture = helper != nullptr ? helper->GetAutoTagIcon() : LtUserMemBitmapPtr();
            // The icon is optional: without the helper or its picture the button still has its
            // label and frame.
            if (picture) {
                // Centred in the icon's place, blended by its alpha.
                CRect place(0, 0, picture->GetWidth(), picture->GetHeight());
                place.OffsetRect(icon.CenterPoint().x - place.CenterPoint().x, icon.CenterPoint().y - place.CenterPoint().y);
                CRect clipped;
                // The translation leads from target pixels back to picture pixels, so clipping
                // cuts the icon without moving it. With place.left at -4 the clipped part starts
                // at target x 0, which reads picture x 0 + 4 = 4.
                if (clipped.IntersectRect(&place, &clip))
                    TransformBlend32To24(target.GetPtr(), clipped, picture.GetPtr(), O2DLtTranslate(-place.left, -place.top),
                                         ShrinkFilterOptions());
            }
        } else {
            CRect button, copy;
            layout->GetSelectAllRect(strip, button, copy);
            DrawButton(button, copy, kSelectAllText, section == hot, target.GetPtr());
        }
    }
}

void FolderModeSelectTool::DrawButton(const CRect& button, const CRect& text, UINT textId, BOOL hot,
                                      LtUserMemBitmap* target)
{
    const CRect clip = BitmapBounds(target);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    if (hot)
        FillRectFrame24(button, CSize(1, 1), ink, ink, clip, target);
    // From here on only the visible part of the button counts, and the device context is made for
    // just that part.
    CRect area;
    if (!area.IntersectRect(&button, &clip))
        return;
    const HDC dc = target->CreateDC(&area);
    if (dc == nullptr)
        return;
    CFont font;
    font.CreateFont(-10, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, u"Arial");
    // The old font, mode and colour are kept and put back before the context is released. The font
    // has to be out of the context before the CFont destructor deletes it, as GDI does not delete
    // a selected font properly.
    const HGDIOBJ previousFont = ::SelectObject(dc, font.GetSafeHandle());
    const int previousMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = ::SetTextColor(dc, ink);
    // The context's origin is the button area's corner.
    CRect place = text;
    // Subtracting the visible area's corner, not the button's, keeps the label in place when the
    // bitmap's edge cuts the button. For a button from x -5 with its text at 15, the area starts
    // at 0 and the text stays at 15; for a button from 40 with its text at 60, the text goes to
    // 20.
    place.OffsetRect(-area.left, -area.top);
    const CString label = LoadResString(textId);
    ::DrawText(dc, label, label.GetLength(), &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetTextColor(dc, previousColour);
    ::SetBkMode(dc, previousMode);
    ::SelectObject(dc, previousFont);
    // The area must be the one given to CreateDC. There is no return between the two calls, so a
    // context once obtained is released.
    target->ReleaseDC(dc, TRUE, &area);
}

void FolderModeSelectTool::OnSectionHoverChanged(FolderModeSection* previous, FolderModeSection* section,
                                                 int previousKind, int kind)
{
    // Both are asked because a move straight from one button to the other changes both: one loses
    // its frame, the other gains it. Each ignores changes that do not concern its own kind.
    InvalidateAutoTagButtons(previous, section, previousKind, kind);
    InvalidateSelectAllButtons(previous, section, previousKind, kind);
}

void FolderModeSelectTool::InvalidateAutoTagButtons(FolderModeSection* previous, FolderModeSection* section,
                                                    int previousKind, int kind)
{
    InvalidateButtons(HitFolderAutoTag, previous, section, previousKind, kind);
}

void FolderModeSelectTool::InvalidateSelectAllButtons(FolderModeSection* previous, FolderModeSection* section,
                                                      int previousKind, int kind)
{
    InvalidateButtons(HitFolderSelectAll, previous, section, previousKind, kind);
}

void FolderModeSelectTool::InvalidateButtons(int buttonKind, FolderModeSection* previous, FolderModeSection* section,
                                             int previousKind, int kind)
{
    // A repaint is due when the pointer enters or leaves this kind of button, or goes from one
    // section's button to another's. For Auto Tag, kinds 12 to 13 count, and 13 to 13 with another
    // section; 12 to 12 across two sections does not, since headers have no hot look.
    const BOOL changed = (previousKind != kind && (previousKind == buttonKind || kind == buttonKind)) ||
                         (previousKind == buttonKind && kind == buttonKind && previous != section);
    CWnd* view = GetView();
    if (!changed || view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    // The old section must lose its frame and the new one gain it. Either may be null, and if both
    // are the same the strip is invalidated twice, which Windows merges into one update region.
    for (FolderModeSection* one : {previous, section})
        if (one != nullptr) {
            const CRect strip = GetHeaderStrip(one);
            view->InvalidateRect(&strip, TRUE);
        }
}

void SetFolderAutoTagRunner(FolderAutoTagRunner runner)
{
    g_autoTagRunner = runner;
}

void SetTagPaneSelectionFinder(TagPaneSelectionFinder finder)
{
    g_tagPaneSelection = finder;
}

void FolderModeSelectTool::BeginEdit()
{
    // The base acts on cells and these on header buttons, so at most one of them acts.
    PhotowellModeSelectTool::BeginEdit();
    // Zero means that the hit was not the Auto Tag button. A click on that button returns 1 even
    // when nothing opens, so it never falls through to selecting.
    if (AutoTagFolder() == 0)
        SelectFolder();
}

int FolderModeSelectTool::AutoTagFolder()
{
    FolderModeHitTestTracker* tracker = GetSectionTracker();
    if (tracker == nullptr || tracker->GetHitKind() != HitFolderAutoTag || tracker->GetSection() == nullptr)
        return 0;
    FolderModeSection* section = tracker->GetSection();
    // The tag selected in the Tags pane is the proposed parent; with the pane closed nothing opens.
    AlbumItemTag* parent = nullptr;
    // The finder is called last, only when the rest is in place, and fills in parent. It may
    // answer TRUE and leave parent null; the runner is then called without a proposed parent.
    if (g_autoTagRunner == nullptr || section->GetFolder() == nullptr || g_tagPaneSelection == nullptr ||
        !g_tagPaneSelection(parent))
        return 1;
    CTypedPtrArray<CPtrArray, AlbumItem*> sectionItems;
    section->CopyItems(sectionItems);
    // This array holds bare pointers and ends with this call, so a runner that needs the list for
    // longer must copy it.
    CPtrArray items;
    for (INT_PTR i = 0; i < sectionItems.GetSize(); ++i)
        items.Add(sectionItems[i]);
    g_autoTagRunner(parent, section->GetFolder()->GetDisplayName(), items, GetView());
    return 1;
}

int FolderModeSelectTool::SelectFolder()
{
    FolderModeHitTestTracker* tracker = GetSectionTracker();
    FolderModeSection* section = tracker != nullptr ? tracker->GetSection() : nullptr;
    if (tracker == nullptr || tracker->GetHitKind() != HitFolderSelectAll || section == nullptr)
        return 0;
    // Read before the command runs, since the command changes the selection that the test below
    // compares with.
    const BOOL hadSelection = m_folderMode->GetSelection().GetCount() > 0;
    PhotowellModeItemList cells;
    // A section's cells are consecutive in the mode's list: with first index 40 and count 3 these
    // are items 40, 41 and 42. Indexes without an item are skipped.
    for (int i = 0; i < section->GetCount(); ++i)
        if (PhotowellModeItem* item = m_folderMode->GetItem(section->GetFirstIndex() + i))
            cells.Add(item);
    Kernel::CPtr<CmdPhotowellModeSelectionSet> select = new CmdPhotowellModeSelectionSet(m_folderMode, 105, cells, TRUE, FALSE);
    select->Do();
    // The selection is stored unless it was empty before and still is, so a change from something
    // to nothing is stored too.
    if (hadSelection || m_folderMode->GetSelection().GetCount() > 0)
        StoreSelection();
    return 1;
}
