/*
 * Lets the user pick import sessions for a smart tag and turns the choice into a command, which
 * DoModal builds but does not run. The session ids in m_selected tie the parts together: the
 * constructor reads them from the tag, FillList selects the matching rows, the list and the Clear
 * button keep them current, and DoModal uses them once the window has closed. While m_filling is
 * set, row changes made by the code itself are ignored. The preview shows the items of the first
 * selected row, and the window's placement is kept in the registry between runs.
 */
#include "src/dialogs/SmartImportSessionTagDlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "outside/common/Registry.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "src/controls/ChildRect.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/ImportSession.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartTagCommands.h"
#include "src/views/ViewModeId.h"
#include "src/views/swatch/PhotowellSwatch.h"

namespace {

BOOL HoldsGuid(const CArray<GUID>& list, const GUID& id)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == id)
            return TRUE;
    return FALSE;
}

OCRegistry* PlacementRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

} // namespace

BEGIN_MESSAGE_MAP(SmartImportSessionTagDlg, OUIDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IMPORT_HISTORY_LIST, OnListItemChanged)
ON_BN_CLICKED(IDC_IMPORT_HISTORY_CLEAR, OnClear)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

SmartImportSessionTagDlg::SmartImportSessionTagDlg(SmartImportSessionTag* tag, CWnd* parent)
    : OUIDialog(IDD, parent), m_tag(tag)
{
    // Without a tag the dialog starts with nothing selected.
    if (m_tag)
        m_tag->GetSessionIds(m_selected);
}

SmartImportSessionTagDlg::~SmartImportSessionTagDlg() = default;

// Sorts a separate array of pointers, so the document's own order does not change. The output
// holds plain pointers to the document's sessions, not copies, and is empty when no album is open.
void SmartImportSessionTagDlg::GetSessionsNewestFirst(CPtrArray& out)
{
    out.RemoveAll();
    if (g_pAlbumDoc == nullptr)
        return;
    std::vector<ImportSession*> sessions;
    for (int i = 0; i < g_pAlbumDoc->GetImportSessionCount(); ++i)
        sessions.push_back(g_pAlbumDoc->GetImportSessionAt(i));
    ImportSessionLatestDataSort sort;
    sort.Sort(TRUE, sessions.data(), static_cast<int>(sessions.size()));
    for (ImportSession* session : sessions)
        out.Add(session);
}

// A session with 12 items out of a total of 40 reads "12/40".
CString SmartImportSessionTagDlg::ImagesText(const ImportSession& session)
{
    CString text;
    text.Format(u"%li/%li", static_cast<long>(session.GetItemCount()), static_cast<long>(session.GetTotalCount()));
    return text;
}

INT_PTR SmartImportSessionTagDlg::DoModal()
{
    // Drops the command of an earlier run, so that after a cancel there is none to pick up.
    m_command = nullptr;
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK) {
        m_inUse = FALSE;
        return result;
    }
    // OK with nothing selected stands for the newest session. If the album has no sessions the
    // list stays empty and m_inUse becomes FALSE, but a command is still made, carrying an empty
    // list. The ids come from m_selected because the list window no longer exists here.
    if (m_selected.IsEmpty()) {
        CPtrArray sessions;
        GetSessionsNewestFirst(sessions);
        if (!sessions.IsEmpty())
            m_selected.Add(static_cast<ImportSession*>(sessions[0])->GetID());
    }
    m_inUse = m_selected.IsEmpty() ? FALSE : TRUE;
    m_command = new CmdSession(IDS_SMART_HISTORY_TAG);
    m_command->Add(new CmdItemImportSessionTag(IDS_SMART_HISTORY_TAG, TRUE, m_tag.GetPtr(), m_selected), TRUE);
    return result;
}

BOOL SmartImportSessionTagDlg::OnInitDialog()
{
    {
        // The templates and strings of a localised program come from its library.
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
        m_list.SubclassDlgItem(IDC_IMPORT_HISTORY_LIST, this);
        SetProgramIcon(*this);
        // Resizing the window here can already call Layout through OnSize, since the list is
        // attached. The preview does not exist yet, which is why Layout can fall back on the
        // placeholder.
        RestorePlacement();
        FillList();
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        const CRect place = ChildRect(*this, GetDlgItem(IDC_IMPORT_PREVIEW_PLACE));
        m_preview = new PhotowellSwatch;
        if (!m_preview->CreateWithMode(this, place, ViewModeId::PhotowellSwatch)) {
            // From here a null m_preview means running without a preview, and the methods that use
            // it test for that.
            PhotowellSwatch::End(m_preview);
            m_preview = nullptr;
        } else {
            m_preview->SetItemDeleteAllowed(FALSE);
        }
        // FillList kept the row notifications quiet, so the preview has to be filled once by hand.
        RefreshPreview();
        GetClientRect(&m_lastClient);
        Layout();
    }
    return TRUE;
}

void SmartImportSessionTagDlg::FillList()
{
    // Inserting and selecting rows raises LVN_ITEMCHANGED. Unmuted, those notices would reach
    // OnListItemChanged and rebuild the preview row after row.
    m_filling = TRUE;
    const UINT headings[] = {IDS_TIME, IDS_SOURCE, IDS_IMAGES, IDS_THUMBNAILS};
    const int widths[] = {160, 140, 60, 140};
    for (int i = 0; i < 4; ++i)
        m_list.InsertColumn(i, LoadResString(headings[i]), LVCFMT_LEFT, widths[i]);
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    CPtrArray sessions;
    GetSessionsNewestFirst(sessions);
    for (INT_PTR i = 0; i < sessions.GetSize(); ++i) {
        auto* session = static_cast<ImportSession*>(sessions[i]);
        const int row = static_cast<int>(i);
        m_list.InsertItem(row, session->GetInfo().GetDate().Format(u"%#c"));
        // The row carries its session pointer, which OnListItemChanged reads back, so the sessions
        // must outlive the list.
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(session));
        CString source = session->GetInfo().GetSource();
        // Rewrites the source in place into the form shown to the user; without a user the stored
        // text is shown as it is.
        if (user != nullptr)
            user->GetDisplayPath(source);
        m_list.SetItemText(row, 1, source);
        m_list.SetItemText(row, 2, ImagesText(*session));
        if (HoldsGuid(m_selected, session->GetID()))
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    m_filling = FALSE;
}

// Brings m_selected into line with one row. Moving the selection from row A to row B sends a
// notice for each, so the ids go from A to B in whichever order the notices arrive. Notices with
// no single row, or about something other than state, are ignored.
void SmartImportSessionTagDlg::OnListItemChanged(NMHDR* notify, LRESULT* result)
{
    if (result != nullptr)
        *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
    if (m_filling || change == nullptr || change->iItem < 0 || (change->uChanged & LVIF_STATE) == 0)
        return;
    auto* session = reinterpret_cast<ImportSession*>(m_list.GetItemData(change->iItem));
    if (session == nullptr)
        return;
    const BOOL selected = (m_list.GetItemState(change->iItem, LVIS_SELECTED) & LVIS_SELECTED) != 0 ? TRUE : FALSE;
    // The test keeps an id from entering twice, as a row that is already selected can report
    // another state change, such as focus.
    if (selected && !HoldsGuid(m_selected, session->GetID())) {
        m_selected.Add(session->GetID());
    } else if (!selected) {
        // Runs backwards because RemoveAt shifts the later entries down, and a forward loop would
        // step over the one after a removal.
        for (INT_PTR i = m_selected.GetSize() - 1; i >= 0; --i)
            if (m_selected[i] == session->GetID())
                m_selected.RemoveAt(i);
    }
    RefreshPreview();
}

// Shows one session even when several are selected: with rows 1 and 3 selected it is row 1, the
// newer, as rows run newest first. With no selection the empty array clears the preview.
void SmartImportSessionTagDlg::RefreshPreview()
{
    if (m_preview == nullptr)
        return;
    AlbumItemArray items;
    const int first = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (ImportSession* session = first >= 0 ? m_list.GetRowSession(first) : nullptr)
        for (int i = 0; i < session->GetItemCount(); ++i)
            items.Add(session->GetItem(i));
    m_preview->SetItems(items);
}

// Empties the ids directly, which also drops any that have no row in the list. The rows are then
// deselected with notifications muted, and the preview is refreshed once at the end. Pressing OK
// after this makes DoModal choose the newest session.
void SmartImportSessionTagDlg::OnClear()
{
    m_selected.RemoveAll();
    m_filling = TRUE;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemState(row, 0, LVIS_SELECTED);
    m_filling = FALSE;
    RefreshPreview();
}

// Places everything from the current client size, working upwards: the preview keeps its height at
// a fixed distance from the bottom, and the list takes the room above it. The left edges, the
// list's top and the button sizes are read from the windows and left unchanged, so repeated calls
// do not drift.
void SmartImportSessionTagDlg::Layout()
{
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    CWnd* clear = GetDlgItem(IDC_IMPORT_HISTORY_CLEAR);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (clear == nullptr || ok == nullptr || cancel == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    const CRect clearRect = ChildRect(*this, clear);
    // The Clear button's left edge serves as the margin for the whole button row, at the sides and
    // below.
    const int margin = clearRect.left;

    CRect preview = m_preview != nullptr ? ChildRect(*this, m_preview) : ChildRect(*this, GetDlgItem(IDC_IMPORT_PREVIEW_PLACE));
    const int previewHeight = preview.Height();
    preview.right = width - preview.left;
    preview.bottom = height - PreviewBottomMargin;
    preview.top = preview.bottom - previewHeight;
    if (m_preview != nullptr)
        m_preview->MoveWindow(&preview);

    CRect list = ChildRect(*this, &m_list);
    list.right = width - list.left;
    list.bottom = preview.top - ListPreviewGap;
    m_list.MoveWindow(&list);

    CRect newClear = clearRect;
    newClear.bottom = height - margin;
    newClear.top = newClear.bottom - clearRect.Height();
    clear->MoveWindow(&newClear);

    const CRect okRect = ChildRect(*this, ok);
    const CRect cancelRect = ChildRect(*this, cancel);
    const CRect newCancel(width - margin - cancelRect.Width(), newClear.top, width - margin,
                          newClear.top + cancelRect.Height());
    // Leaves room for a button of Clear's width and two margins. With a width of 600, a margin of
    // 10 and buttons 80 wide, OK ends at 500 and Cancel runs from 510 to 590.
    const int okRight = width - 2 * margin - clearRect.Width();
    const CRect newOk(okRight - okRect.Width(), newClear.top, okRight, newClear.top + okRect.Height());
    // The button that moves away from the other goes first, so the two never overlap on the way.
    if (width > m_lastClient.Width()) {
        cancel->MoveWindow(&newCancel);
        ok->MoveWindow(&newOk);
    } else {
        ok->MoveWindow(&newOk);
        cancel->MoveWindow(&newCancel);
    }
    // Kept for the next call, which compares widths to choose the order of the two moves.
    m_lastClient = client;
    Invalidate();
}

void SmartImportSessionTagDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    // Size messages can arrive before OnInitDialog has attached the list, when there is nothing to
    // lay out.
    if (m_list.GetSafeHwnd() != nullptr)
        Layout();
}

void SmartImportSessionTagDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (info == nullptr)
        return;
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

BOOL SmartImportSessionTagDlg::OnEraseBkgnd(CDC* dc)
{
    // The list and the preview paint their own areas; leaving them out keeps them from flickering.
    if (dc != nullptr) {
        // The background may be erased before the list is attached or while there is no preview,
        // so each window is checked first.
        for (CWnd* child : {static_cast<CWnd*>(&m_list), static_cast<CWnd*>(m_preview)})
            if (child != nullptr && child->GetSafeHwnd() != nullptr) {
                const CRect rect = ChildRect(*this, child);
                dc->ExcludeClipRect(&rect);
            }
    }
    return OUIDialog::OnEraseBkgnd(dc);
}

BOOL SmartImportSessionTagDlg::PreTranslateMessage(MSG* msg)
{
    // Escape closes the dialog before the preview's keys can take it.
    const bool escape = msg != nullptr && msg->wParam == VK_ESCAPE;
    // The preview's accelerators get the first look at a key, and TRUE ends its handling. For
    // other keys aimed at the preview or its children, FALSE lets normal dispatch deliver them
    // without the dialog's own key handling in the base class.
    if (m_preview != nullptr && !escape && msg != nullptr && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
        if (m_preview->TranslateAccelerator(msg))
            return TRUE;
        // Keys for the preview stay with it rather than moving the dialog's focus.
        if (msg->hwnd == m_preview->GetSafeHwnd() || ::IsChild(m_preview->GetSafeHwnd(), msg->hwnd))
            return FALSE;
    }
    return OUIDialog::PreTranslateMessage(msg);
}

// Puts the window back where SavePlacement left it. A missing value, or one whose size differs
// from the structure, leaves the window as the template placed it; the size test also keeps the
// copy within the bytes read.
void SmartImportSessionTagDlg::RestorePlacement()
{
    OCRegistry* registry = PlacementRegistry();
    std::vector<BYTE> value;
    if (registry == nullptr || !registry->Get(nullptr, LoadResString(IDS_SMART_IMPORT_SESSION_DLG), value) ||
        value.size() != sizeof(WINDOWPLACEMENT))
        return;
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, value.data(), sizeof(placement));
    // SetWindowPlacement needs the structure's size in this field, so it is set here rather than
    // taken from the stored bytes.
    placement.length = sizeof(placement);
    ::SetWindowPlacement(m_hWnd, &placement);
}

void SmartImportSessionTagDlg::SavePlacement()
{
    WINDOWPLACEMENT placement;
    if (!::GetWindowPlacement(m_hWnd, &placement))
        return;
    // A window closed while minimised is stored as maximised, so the next run does not open it as
    // an icon.
    if (placement.showCmd == SW_SHOWMINIMIZED)
        placement.showCmd = SW_SHOWMAXIMIZED;
    if (OCRegistry* registry = PlacementRegistry())
        registry->Set(nullptr, LoadResString(IDS_SMART_IMPORT_SESSION_DLG), reinterpret_cast<const BYTE*>(&placement),
                      sizeof(placement));
}

void SmartImportSessionTagDlg::OnDestroy()
{
    // Comes first because the placement is read from the window, which still exists at this point.
    SavePlacement();
    PhotowellSwatch::End(m_preview);
    m_preview = nullptr;
    OUIDialog::OnDestroy();
}
