// The select tool's clickable parts of a cell: the in-place date and time editors, the rating
// stars, the double click that opens a project or enlarges the item, and the tooltips.
#include "src/views/tools/PhotowellModeSelectTool.h"

#include "platform/archive/File.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Window.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdItemDateTime.h"
#include "src/controls/AskAgainDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/items/RevertHistory.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellDateTimeCtrl.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"

#include <vector>

namespace {

// The range of dates the program accepts.
const COleDateTime EarliestDate(1970, 1, 1, 0, 0, 0);
// Both limits reach the editor through SetRange in BeginCaptionEdit, for the date and the time
// editor alike.
const COleDateTime LatestDate(9999, 12, 31, 23, 59, 59);

// WS_VISIBLE makes the editor appear as soon as Create succeeds, so BeginCaptionEdit needs no
// ShowWindow call.
constexpr DWORD DateStyle = WS_CHILD | WS_VISIBLE | 0x0C;
constexpr DWORD TimeStyle = WS_CHILD | WS_VISIBLE | 9;

// Without an open document the kind is 0, which IsFileDateKind rejects, so callers then never look
// at the file on disk.
int DisplayedDateKind()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0;
}

// Null while no document is open, so callers must test the result before reading or changing a
// setting.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// The same value fills the editor, decides in CommitEdit whether anything changed, and feeds the
// tooltip. A null item, album item or status gives a default-constructed date instead of a
// failure.
COleDateTime DisplayedDate(PhotowellModeItem* item)
{
    AlbumItemStatus* status = item != nullptr && item->GetAlbumItem() != nullptr ? item->GetAlbumItem()->GetStatus()
                                                                                 : nullptr;
    return status != nullptr ? status->GetLocalDate(DisplayedDateKind()) : COleDateTime();
}

// For kinds 2 and 3 a date edit depends on the file being writable; CanEditItemDate and the
// read-only warning both use this test.
BOOL IsFileDateKind(int kind)
{
    return kind == 2 || kind == 3 ? TRUE : FALSE;
}

// Whether the item's file exists and may be written.
BOOL IsFileWritable(AlbumItem* albumItem)
{
    AlbumItemStatus* status = albumItem != nullptr ? albumItem->GetStatus() : nullptr;
    CFileStatus file;
    // GetStatus fails when the file does not exist, so a missing file counts as not writable. The
    // null test has to come first because the file name is read from status.
    if (status == nullptr || !CFile::GetStatus(status->GetFileName(), file))
        return FALSE;
    // The attributes are a bit mask, so the read-only bit is tested alone and a hidden or archived
    // file still counts as writable.
    return (file.m_attribute & CFile::readOnly) == 0 ? TRUE : FALSE;
}

// The string resource must hold exactly one conversion that fits a long, because Format is
// variadic and cannot check the argument against it.
CString Formatted(UINT formatId, long value)
{
    CString text;
    text.Format(LoadResString(formatId), value);
    return text;
}

// The break goes in front of the new line, so the text neither starts nor ends with one. An empty
// line added to existing text still takes up a row.
void AppendLine(CString& text, const CString& line)
{
    if (!text.IsEmpty())
        text += u"\r\n";
    text += line;
}

// The switch compares the whole flag word, while the table below tests single bits. Audio together
// with Video therefore gives text 293, but a photo with a further bit set skips the photo case and
// is looked up in the table.
CString FirstLine(AlbumItem* albumItem, DWORD flags)
{
    switch (flags) {
    case AlbumItemKind::Audio:
        return LoadResString(290);
    case AlbumItemKind::Video:
        return LoadResString(291);
    case AlbumItemKind::Audio | AlbumItemKind::Video:
        return LoadResString(293);
    case AlbumItemKind::Photo: {
        // At least one entry in the revert history puts text 238 in front of the photo text.
        const RevertHistory* history = albumItem->GetRevertHistory();
        const CString image = LoadResString(292);
        return history != nullptr && history->GetCount() > 0 ? LoadResString(238) + u" " + image : image;
    }
    default:
        break;
    }
    // The first matching row wins. Project stands last, so text 592 appears only when none of the
    // nine kinds before it is set.
    static const std::pair<DWORD, UINT> Projects[] = {
        {AlbumItemKind::BurnSlideShow, 691}, {AlbumItemKind::FlashSlideShow, 600}, {AlbumItemKind::SlideShow, 1172},
        {AlbumItemKind::PhotoAlbum, 746},    {AlbumItemKind::Calendar, 791},       {AlbumItemKind::PhotoCard, 792},
        {AlbumItemKind::PostCard, 793},      {AlbumItemKind::PrintJob, 859},       {AlbumItemKind::Collection, 1173},
        {AlbumItemKind::Project, 592},
    };
    for (const auto& [bit, text] : Projects)
        if ((flags & bit) != 0)
            return LoadResString(text);
    return LoadResString(294);
}

} // namespace

// Refuses items that are locked, have a link or carry an extra name. With writableCheck FALSE the
// file on disk is not consulted, so TRUE then speaks for the item alone.
BOOL PhotowellModeSelectTool::CanEditItemDate(PhotowellModeItem* item, BOOL writableCheck)
{
    AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    AlbumItemStatus* status = albumItem != nullptr ? albumItem->GetStatus() : nullptr;
    if (albumItem == nullptr || status == nullptr || albumItem->GetLockFlags() != 0)
        return FALSE;
    if (albumItem->GetLink() != nullptr || !status->GetExtraName().IsEmpty())
        return FALSE;
    // The disk query comes last and runs only for file dates, so the cheaper tests can refuse
    // first.
    if (writableCheck && IsFileDateKind(DisplayedDateKind()) && !IsFileWritable(albumItem))
        return FALSE;
    return TRUE;
}

// At most one of the three actions takes effect, since each checks the hit kind for itself. The
// calls also close an editor left open: with a click on the stars, BeginDateEdit removes an open
// date editor and BeginTimeEdit an open time editor before ClickRating runs.
void PhotowellModeSelectTool::BeginEdit()
{
    if (BeginDateEdit() == 0 && BeginTimeEdit() == 0)
        ClickRating();
}

int PhotowellModeSelectTool::BeginDateEdit()
{
    return BeginCaptionEdit(EditDate);
}

int PhotowellModeSelectTool::BeginTimeEdit()
{
    return BeginCaptionEdit(EditTime);
}

// Returns 1 only when an editor window is open and ready. The date and time editors share one
// control object and differ in window style and caption rectangle. A refused edit may show a
// warning box and still returns 0.
int PhotowellModeSelectTool::BeginCaptionEdit(int editKind)
{
    const BOOL date = editKind == EditDate;
    // This comes before the hit test, so a click elsewhere also closes the editor of this kind.
    // HideEditor does not commit, so a value worth keeping must have gone through CommitEdit
    // earlier.
    HideEditor(editKind);
    PhotowellModeItem* item = GetHitItem();
    if (HitTest() != (date ? HitItemDate : HitItemTime) || item == nullptr || m_photowellMode == nullptr)
        return 0;
    // Both later paths that open no editor reset this to null; CommitEdit does nothing without an
    // edited item.
    m_editedItem = item;
    CRect cell;
    if (CanEditItemDate(item, TRUE) && item->GetLayout() != nullptr && GetItemWindowRect(item, cell)) {
        const COleDateTime value = DisplayedDate(item);
        CRect place = date ? item->GetLayout()->m_dateCaptionRect : item->GetLayout()->m_timeCaptionRect;
        // Caption rectangles are relative to the cell. A caption at (10, 80, 90, 95) in a cell at
        // (200, 100) moves to (210, 180, 290, 195), and the inflation below makes it (205, 175,
        // 310, 200), with the most extra room on the right.
        place.OffsetRect(cell.left, cell.top);
        place.InflateRect(5, 5, 20, 5);
        // The control object is kept between edits, but it can be attached to one window at a
        // time, so an existing window must be destroyed before Create runs again.
        if (!m_dateEditor)
            m_dateEditor = std::make_unique<PhotowellDateTimeCtrl>(m_photowellMode);
        else if (m_dateEditor->GetSafeHwnd() != nullptr)
            m_dateEditor->DestroyWindow();
        if (!m_dateEditor->Create(date ? DateStyle : TimeStyle, place, GetView(), EditorControlId)) {
            m_editedItem = nullptr;
            return 0;
        }
        SetEditFont(m_dateEditor.get());
        m_dateEditor->SetFocus();
        m_dateEditor->SetTime(value);
        m_dateEditor->SetRange(&EarliestDate, &LatestDate);
        // Set last: if no other editor was open, CommitEdit returns at once while focus, value and
        // range are being set up, so these steps cannot start a command.
        m_editKind = editKind;
        return 1;
    }
    // From here on the edit is refused. The user is told only when a file date is shown, the file
    // cannot be written and the warning is still switched on; a lock on an item with a writable
    // file stays silent.
    m_editedItem = nullptr;
    const int kind = DisplayedDateKind();
    CurrentUser* user = User();
    if (IsFileDateKind(kind) && user != nullptr && user->GetTimeDateClickReadOnlyWarning() &&
        !IsFileWritable(item->GetAlbumItem())) {
        // The ids depend on both the editor and the date kind: the date editor with kind 2 uses
        // 905 and 902, the time editor with kind 3 uses 908 and 904.
        const UINT caption = date ? (kind == 2 ? 905 : 906) : (kind == 2 ? 907 : 908);
        AskAgainDlg box(GetView(), caption, date ? 902 : 904, FALSE);
        BOOL show = TRUE;
        box.DoModalWhileShown(show);
        // If show comes back FALSE, the warning setting is cleared; the condition above reads that
        // setting before the box is shown again.
        if (!show)
            user->SetTimeDateClickReadOnlyWarning(FALSE);
    }
    return 0;
}

// The font is created on the first call and kept. A window uses the handle from WM_SETFONT without
// owning it, so m_editFont must outlive the editor window.
void PhotowellModeSelectTool::SetEditFont(PhotowellDateTimeCtrl* control)
{
    if (control == nullptr)
        return;
    if (!m_editFont) {
        auto* helper = m_photowellMode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(m_photowellMode->GetContentHelper())
                                                  : nullptr;
        LOGFONT font{};
        // A negative height asks for the character height without internal leading. With no
        // content helper the value is -12.
        font.lfHeight = -(helper != nullptr ? helper->GetTextCache().GetPointSize() : 12);
        font.lfWeight = 400;
        const CString face(u"MS Shell Dlg");
        // The extra element copies the terminating null. The name has 12 characters, so 13
        // elements are written, well within the 32 of lfFaceName.
        std::copy(static_cast<LPCTSTR>(face), static_cast<LPCTSTR>(face) + face.GetLength() + 1, font.lfFaceName);
        m_editFont = std::make_unique<CFont>();
        m_editFont->CreateFontIndirect(&font);
    }
    control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont->GetSafeHandle()), TRUE);
}

void PhotowellModeSelectTool::HideDateEditor()
{
    HideEditor(EditDate);
}

void PhotowellModeSelectTool::HideTimeEditor()
{
    HideEditor(EditTime);
}

// Closes the editor without saving its value. The kind must match because both editors share
// m_dateEditor; otherwise a call meant for the time editor would destroy an open date editor.
void PhotowellModeSelectTool::HideEditor(int editKind)
{
    if (m_editKind != editKind)
        return;
    if (m_dateEditor && m_dateEditor->GetSafeHwnd() != nullptr && m_dateEditor->IsWindowVisible()) {
        // The drop-down calendar is a window of its own and exists only while dropped down, hence
        // the null test. It is hidden before the editor it belongs to.
        if (CWnd* calendar = m_dateEditor->GetMonthCalCtrl())
            calendar->ShowWindow(SW_HIDE);
        m_dateEditor->ShowWindow(SW_HIDE);
        // Only the window goes; the control object stays for the next BeginCaptionEdit.
        m_dateEditor->DestroyWindow();
    }
    m_editedItem = nullptr;
    m_editKind = EditNone;
    // The press point moves to the present pointer position, replacing the one recorded before the
    // edit ended. Without a window there is no message point to read.
    if (GetWindow() != nullptr)
        m_pressPoint = GetMessagePoint();
}

void PhotowellModeSelectTool::EndEdits()
{
    AlbumModeTool::EndEdits();
    // m_editKind names at most one open editor, so at most one of these two calls does any work
    // and their order does not matter.
    HideDateEditor();
    HideTimeEditor();
}

// Applies the editor's value to every selected item that has an album item, not just to the edited
// one. The edited item supplies the lock check and the old value for comparison. The editor stays
// open; closing it is left to HideEditor.
void PhotowellModeSelectTool::CommitEdit(BOOL keepPosition)
{
    PhotowellMode* mode = m_photowellMode;
    PhotowellModeItem* edited = m_editedItem;
    if (mode == nullptr || edited == nullptr || m_editKind == EditNone || !m_dateEditor ||
        m_dateEditor->GetSafeHwnd() == nullptr)
        return;
    // The anchor and its place are taken before the command runs, because new dates may change the
    // layout and the old position could no longer be read afterwards.
    PhotowellModeItem* anchor = mode->GetMostVisibleItem(TRUE);
    CRect anchorCell;
    const BOOL anchored = anchor != nullptr && GetItemWindowRect(anchor, anchorCell);
    PhotowellModeItemList selected;
    mode->GetSelection().GetItems(selected);
    CPtrArray items;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i]->GetAlbumItem() != nullptr)
            items.Add(selected[i]->GetAlbumItem());
    if (edited->GetAlbumItem() == nullptr || edited->GetAlbumItem()->GetLockFlags() != 0)
        return;
    COleDateTime value;
    // An unreadable value, an unchanged one or an empty selection ends here, so no command is
    // created for an edit that changes nothing.
    if (!m_dateEditor->GetTime(value) || value == DisplayedDate(edited) || items.GetSize() == 0)
        return;
    if (m_editKind == EditDate)
        RunDocumentCommand(new CmdItemExifDate(451, TRUE, items, value));
    else
        RunDocumentCommand(new CmdItemExifTime(1038, TRUE, items, value));
    // Brings the anchor cell back to the window position it had before the command, so the view
    // does not jump under the user.
    if (keepPosition && anchored) {
        const CPoint corner = anchorCell.TopLeft();
        RunDirectly(new CmdPhotowellModeItemEnsureTopLeft(mode, 427, FALSE, anchor, &corner));
    }
}

// Returns 1 only when a rating command was run. The clicked item alone decides whether the rating
// is new, but the command covers the whole selection.
int PhotowellModeSelectTool::ClickRating()
{
    PhotowellModeItem* item = GetHitItem();
    const int star = m_tracker ? m_tracker->GetStarIndex() : -1;
    if (HitTest() != HitItemRating || item == nullptr || star < 0 || m_photowellMode == nullptr)
        return 0;
    // Star indexes start at 0: the third star has index 2 and gives rating 3. An index of 5 would
    // give 6 and is refused.
    const int rating = star + 1;
    if (rating > 5)
        return 0;
    AlbumItemRating* current = item->GetAlbumItem() != nullptr ? item->GetAlbumItem()->GetRating() : nullptr;
    if (current != nullptr && current->HasRating() && current->GetValue() == rating)
        return 0;
    PhotowellModeItemList selected;
    m_photowellMode->GetSelection().GetItems(selected);
    CPtrArray items;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i]->GetAlbumItem() != nullptr)
            items.Add(selected[i]->GetAlbumItem());
    RunDocumentCommand(new CmdAlbumItemRating(324, TRUE, items, rating, TRUE));
    return 1;
}

// Works on the cell background and the picture only, so a double click on a caption, star or tag
// has no effect beyond the base class handling.
void PhotowellModeSelectTool::OnButtonDoubleClick(UINT flags, const CPoint& point)
{
    AlbumModeTool::OnButtonDoubleClick(flags, point);
    const int kind = HitTest();
    PhotowellModeItem* item = GetHitItem();
    AlbumItemStatus* status = item != nullptr && item->GetAlbumItem() != nullptr ? item->GetAlbumItem()->GetStatus()
                                                                                 : nullptr;
    if ((kind != HitItem && kind != HitItemPicture) || status == nullptr || m_photowellMode == nullptr)
        return;
    // The first matching row decides which command is sent, so the order matters for an item with
    // several of these bits.
    static const std::pair<DWORD, UINT> Projects[] = {
        {AlbumItemKind::Design, 368},   {AlbumItemKind::FlashSlideShow, 425}, {AlbumItemKind::SlideShow, 367},
        {AlbumItemKind::BurnSlideShow, 369}, {AlbumItemKind::PrintJob, 371},
    };
    for (const auto& [bit, command] : Projects) {
        if ((status->GetKind() & bit) == 0)
            continue;
        // The command goes to the main window and names no item, so it is sent only while this
        // mode is the active one. The return below applies either way, which keeps these project
        // kinds from being maximised.
        if (GetActivePhotowellMode() == m_photowellMode)
            if (CWnd* frame = AfxGetMainWnd())
                frame->SendMessage(WM_COMMAND, command, 0);
        return;
    }
    m_photowellMode->ToggleMaximised(item);
}

// The item must not be null. Builds the general lines first, then, for items that are a Collection
// object, a capped member list and the total.
CString PhotowellModeSelectTool::GetItemDescription(PhotowellModeItem* item) const
{
    AlbumItem* albumItem = item->GetAlbumItem();
    AlbumItemStatus* status = albumItem != nullptr ? albumItem->GetStatus() : nullptr;
    if (status == nullptr)
        return CString();
    const DWORD flags = status->GetKind();
    const BOOL collection = (flags & AlbumItemKind::Collection) != 0;
    CString text = FirstLine(albumItem, flags);
    if (!collection) {
        AppendLine(text, status->GetFileName());
        // These are whole-word comparisons: plain audio gets no pixel size, resolution or file
        // size, while audio combined with video does.
        if (flags != AlbumItemKind::Unknown && flags != AlbumItemKind::Audio) {
            CString line;
            // The casts match the conversions in the resource text, since variadic arguments are
            // not converted to fit.
            line.Format(LoadResString(295), static_cast<long>(status->GetPixelSize().cx),
                        static_cast<long>(status->GetPixelSize().cy));
            AppendLine(text, line);
            line.Format(LoadResString(296), static_cast<long>(status->GetXResolution()),
                        static_cast<long>(status->GetYResolution()));
            AppendLine(text, line);
            // The whole 64-bit size: files of 4 GiB and more are common among videos.
            line.Format(LoadResString(297), static_cast<double>(status->GetFileSize()) / 1024.0);
            AppendLine(text, line);
        }
    }
    if ((flags & AlbumItemKind::Video) != 0)
        AppendLine(text, Formatted(298, status->GetFrameCount()));
    if (flags == AlbumItemKind::Audio) {
        CString line;
        line.Format(LoadResString(331), status->GetDuration());
        AppendLine(text, line);
    }
    auto* members = dynamic_cast<Collection*>(albumItem);
    if (members == nullptr)
        return text;
    // Zero means that this kind has no member list, and the text then ends with the general lines.
    UINT totalId = 0;
    BOOL titles = FALSE;
    if ((flags & AlbumItemKind::BurnSlideShow) != 0) {
        totalId = 693;
        titles = TRUE;
    } else if ((flags & (AlbumItemKind::FlashSlideShow | AlbumItemKind::SlideShow)) != 0) {
        totalId = 1170;
        // The title continues the last line written so far instead of starting a new one.
        text += u" - \"" + albumItem->GetTitle() + u"\"";
    } else if ((flags & (AlbumItemKind::Design | AlbumItemKind::PrintJob | AlbumItemKind::Collection)) != 0) {
        totalId = 1171;
    }
    if (totalId == 0)
        return text;
    const int count = members->GetMemberCount(FALSE);
    // With a limit of 3 and 5 members, this gives three lines, then the dots, then the total of 5.
    // A missing member leaves an empty row, so the rows still match the member positions.
    for (int i = 0; i < count && i < m_maxToolTipItems; ++i) {
        AlbumItem* member = members->GetMemberItem(i);
        AlbumItemStatus* memberStatus = member != nullptr ? member->GetStatus() : nullptr;
        AppendLine(text, titles ? (member != nullptr ? member->GetTitle() : CString())
                                : (memberStatus != nullptr ? memberStatus->GetFileName() : CString()));
    }
    if (count > m_maxToolTipItems)
        AppendLine(text, u"...");
    AppendLine(text, Formatted(totalId, count));
    return text;
}

// Each name ends with its own break because the total always follows. With a limit of 2 and 3 tags
// the result is two names, the dots and the total of 3; an item without a layout shows a total of
// 0.
CString PhotowellModeSelectTool::GetTagList(PhotowellModeItem* item) const
{
    std::vector<AlbumItemTag*> tags;
    if (item->GetLayout() != nullptr)
        item->GetLayout()->GetShownTags(tags);
    CString text;
    for (size_t i = 0; i < tags.size() && static_cast<int>(i) < m_maxToolTipTags; ++i)
        text += tags[i]->GetName() + u"\r\n";
    if (static_cast<int>(tags.size()) > m_maxToolTipTags)
        text += u"...\r\n";
    text += Formatted(1856, static_cast<long>(tags.size()));
    return text;
}

BOOL PhotowellModeSelectTool::GetToolTipText(NMTTDISPINFO* info)
{
    if (!m_tracker)
        return FALSE;
    PhotowellModeItem* item = GetHitItem();
    CString text;
    switch (HitTest()) {
    case HitItemDate:
    case HitItemTime:
        // DisplayedDate accepts a null item, so no test is needed here. The # flag selects the
        // long form of the local date and time.
        text = DisplayedDate(item).Format(u"%#c");
        break;
    case HitItemPictureArea:
        if (item != nullptr)
            text = GetItemDescription(item);
        break;
    case HitItemRating:
        text = LoadResString(435);
        break;
    case HitItemTag:
        // The overflow mark stands for several tags and gets the list; any other tag icon shows
        // just its own name.
        if (m_tracker->IsOverflow() && item != nullptr)
            text = GetTagList(item);
        else if (m_tracker->GetTag() != nullptr)
            text = m_tracker->GetTag()->GetName();
        break;
    default:
        return FALSE;
    }
    return SetToolTipText(info, text);
}

// Gives the rectangle in window coordinates and uses the hit kind as the tooltip id. Either output
// pointer may be null, and neither is written when the result is FALSE.
BOOL PhotowellModeSelectTool::GetToolTipRect(int* toolTipId, CRect* rect)
{
    if (!m_tracker)
        return FALSE;
    const int kind = HitTest();
    PhotowellModeItem* item = GetHitItem();
    PhotowellModeItemLayout* layout = item != nullptr ? item->GetLayout() : nullptr;
    CRect cell;
    if (layout == nullptr || !GetItemWindowRect(item, cell))
        return FALSE;
    CRect area;
    switch (kind) {
    case HitItemDate:
        area = layout->m_dateCaptionRect;
        break;
    case HitItemTime:
        area = layout->m_timeCaptionRect;
        break;
    case HitItemPictureArea:
        area = layout->m_pictureArea;
        break;
    case HitItemNotes:
        area = layout->m_notesRect;
        break;
    case HitItemRating:
        area = UnionOfRects(layout->m_starRects);
        break;
    case HitItemTag: {
        const CArray<CRect, const CRect&>& icons = layout->m_tagIconRects;
        if (icons.GetSize() == 0)
            return FALSE;
        // The last icon is the starting choice and stays so for the overflow mark, since the loop
        // below is then skipped. Otherwise the icon under the pointer replaces it.
        area = icons[icons.GetSize() - 1];
        CPoint point = GetMessagePoint();
        for (INT_PTR i = 0; i < icons.GetSize() && !m_tracker->IsOverflow(); ++i) {
            CRect icon = icons[i];
            // Only the copy is shifted for the pointer test. The area keeps the cell-relative
            // rectangle, because the common shift after the switch would otherwise be applied
            // twice.
            icon.OffsetRect(cell.left, cell.top);
            if (icon.PtInRect(point))
                area = icons[i];
        }
        break;
    }
    default:
        return FALSE;
    }
    area.OffsetRect(cell.left, cell.top);
    if (toolTipId != nullptr)
        *toolTipId = kind;
    if (rect != nullptr)
        *rect = area;
    return TRUE;
}
