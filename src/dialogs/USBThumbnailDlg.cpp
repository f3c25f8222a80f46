/*
 * Shows the given files as thumbnails with tick boxes and returns the names of the ticked ones.
 * OnInitDialog creates the swatch and starts the loading command; ReceiveItems then fills the
 * swatch, ticks everything and starts a status refresh. Progress goes through a queue that the
 * timer shows in the bar. m_files serves twice: it holds the input until the window is destroyed,
 * when OnDestroy replaces it with the ticked names that GetChecked returns.
 */
#include "src/dialogs/USBThumbnailDlg.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/Cmd.h"
#include "src/import/CmdUSBItemThumbnailAdd.h"
#include "src/import/CmdUSBItemThumbnailStatusRefresh.h"
#include "src/import/ImportSessionInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/LumivaultView.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSwatchMode.h"
#include "src/views/swatch/USBThumbnailMode.h"

BEGIN_MESSAGE_MAP(USBThumbnailDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_CHECK_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_CHECK_NONE, OnDeselectAll)
ON_BN_CLICKED(IDC_GET_PHOTOS, OnGetPhotos)
END_MESSAGE_MAP()

namespace {

// The swatch leaves this strip free at the right for the buttons, so it has to hold a button's
// width plus the right margin.
constexpr int ButtonColumnWidth = 120;
constexpr int ButtonRightMargin = 20;
constexpr int ButtonTop = 10;
constexpr int ButtonGap = 5;

} // namespace

USBThumbnailDlg::USBThumbnailDlg(CWnd* parent) : OUIDialog(IDD, parent) {}

USBThumbnailDlg::~USBThumbnailDlg()
{
    // OnDestroy normally ends the swatch and clears the pointer. This frees one that is still held
    // but has no window.
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() == nullptr)
        delete m_swatch;
}

int USBThumbnailDlg::SetFiles(const CStringArray& paths)
{
    // A copy is taken, so the caller may change or reuse its array while the dialog runs.
    m_files.Copy(paths);
    return static_cast<int>(m_files.GetSize());
}

int USBThumbnailDlg::GetChecked(CStringArray& paths) const
{
    // Gives the ticked names only once OnDestroy has run; until then these are the files passed to
    // SetFiles.
    paths.Copy(m_files);
    return static_cast<int>(paths.GetSize());
}

USBThumbnailMode* USBThumbnailDlg::GetMode() const
{
    // The result is null without a swatch or a view, and also while the view is in a mode of
    // another type, so callers have to test it.
    LumivaultView* view = m_swatch != nullptr ? m_swatch->GetView() : nullptr;
    return view != nullptr ? dynamic_cast<USBThumbnailMode*>(view->GetMode()) : nullptr;
}

BOOL USBThumbnailDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_USB_THUMBNAIL_DLG));
    // There is nothing to tick or fetch yet; ReceiveItems enables the buttons when the items
    // arrive.
    for (int id : {IDC_GET_PHOTOS, IDC_CHECK_ALL, IDC_CHECK_NONE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);
    CRect area(0, 0, 0, 0);
    if (CWnd* placeholder = GetDlgItem(IDC_SWATCH_PLACEHOLDER)) {
        // The placeholder's rectangle comes in screen coordinates, while a child window is placed
        // in client ones.
        placeholder->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    m_swatch = new USBThumbnailSwatch;
    // The object is deleted here only if no window was created. One that failed with a window is
    // kept, and OnDestroy ends it.
    if (!m_swatch->CreateSwatch(this, area) && m_swatch->GetSafeHwnd() == nullptr) {
        delete m_swatch;
        m_swatch = nullptr;
    }
    m_progressBar.CreateEx(0, u"msctls_progress32", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, ProgressBarHeight), this,
                           static_cast<UINT>(-1));
    // A WM_SIZE sent while the placement was restored would have come before the swatch and the
    // bar existed, so they are placed now.
    Layout();
    // The queue opens before the command that is given this dialog starts, so it is ready for the
    // first status.
    m_statusQueue.Open(this);
    m_addCommand = new CmdUSBItemThumbnailAdd(this, IDS_ALBUM_ITEMS, FALSE, m_files, FALSE, CString(), FALSE,
                                              ImportSessionInfo());
    m_addCommand->Do();
    return TRUE;
}

void USBThumbnailDlg::Layout()
{
    if (m_hWnd == nullptr)
        return;
    // In a client area of 600 by 400 the swatch is 480 wide, and a button 90 wide stands at 600 -
    // 90 - 20 = 490. With a height of 24 the button tops are 10, 39, 68 and 97.
    CRect client;
    GetClientRect(&client);
    if (m_progressBar.GetSafeHwnd() != nullptr)
        m_progressBar.MoveWindow(0, client.bottom - ProgressBarHeight, client.right, ProgressBarHeight);
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr)
        m_swatch->MoveWindow(0, 0, client.right - ButtonColumnWidth, client.bottom - ProgressBarHeight);
    CWnd* buttons[] = {GetDlgItem(IDC_GET_PHOTOS), GetDlgItem(IDC_CHECK_ALL), GetDlgItem(IDC_CHECK_NONE),
                       GetDlgItem(IDCANCEL)};
    // If one button is missing, none is moved.
    for (CWnd* button : buttons)
        if (button == nullptr)
            return;
    CRect size;
    // The first button's size is used for all four, so they line up.
    buttons[0]->GetWindowRect(&size);
    int top = ButtonTop;
    for (CWnd* button : buttons) {
        button->MoveWindow(client.right - size.Width() - ButtonRightMargin, top, size.Width(), size.Height());
        top += size.Height() + ButtonGap;
    }
}

void USBThumbnailDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    Layout();
}

BOOL USBThumbnailDlg::OnEraseBkgnd(CDC* dc)
{
    // The swatch and the bar paint themselves whole; erasing under them would only flicker.
    for (CWnd* child : {static_cast<CWnd*>(m_swatch), &m_progressBar})
        if (child != nullptr && child->GetSafeHwnd() != nullptr) {
            CRect place;
            child->GetWindowRect(&place);
            ScreenToClient(&place);
            dc->ExcludeClipRect(&place);
        }
    return OUIDialog::OnEraseBkgnd(dc);
}

BOOL USBThumbnailDlg::PreTranslateMessage(MSG* msg)
{
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr) {
        // The swatch gets the first chance at a message, ahead of the dialog's own handling.
        if (m_swatch->PreTranslateMessage(msg))
            return TRUE;
        // Keys for the swatch or its view go to the view, not to the dialog's navigation.
        LumivaultView* view = m_swatch->GetView();
        const BOOL forSwatch = msg->hwnd == m_swatch->GetSafeHwnd() ||
                               (view != nullptr && msg->hwnd == view->GetSafeHwnd());
        // Returning FALSE lets the key be dispatched to its window. The base class's dialog
        // handling would otherwise take keys such as Tab, Enter and the arrows.
        if (forSwatch && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
            return FALSE;
    }
    return OUIDialog::PreTranslateMessage(msg);
}

void USBThumbnailDlg::ReceiveItems(const CPtrArray& items)
{
    // Items that arrive without a swatch are dropped, and the buttons stay disabled.
    if (m_swatch == nullptr)
        return;
    AlbumItemArray shown;
    // The array holds untyped pointers, so the sender must put nothing but AlbumItem pointers in
    // it.
    for (void* item : items)
        shown.Add(static_cast<AlbumItem*>(item));
    // The mode's cells are read only after this call, since they stand for the items set here.
    m_swatch->SetSwatchItems(shown);
    USBThumbnailMode* mode = GetMode();
    if (mode != nullptr && mode->GetItemCount() > 0) {
        USBThumbnailModeItemArray all;
        for (int i = 0; i < mode->GetItemCount(); ++i)
            all.Add(static_cast<USBThumbnailModeItem*>(mode->GetItem(i)));
        // The focus on the first cell and the ticks on all cells run together as one session.
        Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SELECTION);
        session->Add(new CmdPhotowellModeItemSelectionFocus(mode, IDS_SELECTION_FOCUS, FALSE, mode->GetItem(0)), TRUE);
        session->Add(new CmdUSBThumbnailModeCheckSelectionSet(mode, IDS_THUMBNAIL_CHECK_SELECTION, FALSE, all), TRUE);
        session->Do();
    }
    if (mode != nullptr) {
        // The command is kept in a member so that OnDestroy can release its worker if the dialog
        // closes early.
        m_refreshCommand = new CmdUSBItemThumbnailStatusRefresh(this, IDS_ALBUM_ITEMS, FALSE, items);
        m_refreshCommand->Do();
    }
    // Comes after the session, because the button's state depends on the ticks it has just set.
    UpdateGetPhotos();
    for (int id : {IDC_CHECK_ALL, IDC_CHECK_NONE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(TRUE);
}

void USBThumbnailDlg::PostStatus(const StatusInfo& status)
{
    // Nothing is drawn here; the status waits in the queue until OnTimer shows it.
    m_statusQueue.Post(status);
}

void USBThumbnailDlg::OnTimer(UINT_PTR id)
{
    if (id == m_statusQueue.GetTimerId())
        m_statusQueue.ShowIn(&m_progressBar);
    else
        OUIDialog::OnTimer(id);
}

void USBThumbnailDlg::UpdateGetPhotos()
{
    USBThumbnailMode* mode = GetMode();
    // Without a mode, or with no ticks, the photos cannot be fetched.
    const BOOL any = mode != nullptr && mode->GetCheckSelection()->GetCount() > 0 ? TRUE : FALSE;
    if (CWnd* button = GetDlgItem(IDC_GET_PHOTOS))
        button->EnableWindow(any);
}

void USBThumbnailDlg::SetChecksAndSelection(BOOL all)
{
    USBThumbnailMode* mode = GetMode();
    if (mode == nullptr)
        return;
    // When all is FALSE both lists stay empty, and setting an empty selection is what clears the
    // ticks and the cells.
    PhotowellModeItemList cells;
    USBThumbnailModeItemArray checks;
    if (all)
        for (int i = 0; i < mode->GetItemCount(); ++i) {
            cells.Add(mode->GetItem(i));
            checks.Add(static_cast<USBThumbnailModeItem*>(mode->GetItem(i)));
        }
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_THUMBNAIL_CHECK_SELECTION);
    Cmd* check = new CmdUSBThumbnailModeCheckSelectionSet(mode, IDS_THUMBNAIL_CHECK_SELECTION, FALSE, checks);
    Cmd* select = new CmdPhotowellModeSelectionSet(mode, IDS_SELECTION, cells, FALSE, FALSE);
    // Ticks before selecting, and unselects before unticking, as a click does.
    session->Add(all ? check : select, TRUE);
    session->Add(all ? select : check, TRUE);
    session->Do();
}

void USBThumbnailDlg::OnSelectAll()
{
    SetChecksAndSelection(TRUE);
}

void USBThumbnailDlg::OnDeselectAll()
{
    SetChecksAndSelection(FALSE);
}

void USBThumbnailDlg::OnGetPhotos()
{
    // The ticks are not read here. The window is destroyed before DoModal returns, and OnDestroy
    // collects them then.
    EndDialog(IDOK);
}

void USBThumbnailDlg::OnDestroy()
{
    // The placement has to be read while the window still exists.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_USB_THUMBNAIL_DLG));
    m_statusQueue.Close();
    // The loader and the worker end before their commands go, so none reports here afterwards.
    for (Kernel::CPtr<Cmd>* command : {&m_addCommand, &m_refreshCommand})
        if (*command) {
            (*command)->ReleaseWorker();
            *command = nullptr;
        }
    if (m_swatch != nullptr) {
        // The input list is emptied and refilled from the ticks. This must precede ending the
        // swatch, because GetMode reaches the ticks through its view. A ticked cell without an
        // album item or a status adds no name.
        m_files.RemoveAll();
        if (USBThumbnailMode* mode = GetMode()) {
            Selection<USBThumbnailModeItem>* checks = mode->GetCheckSelection();
            for (int i = 0; i < checks->GetCount(); ++i)
                if (const AlbumItem* item = checks->GetAt(i)->GetAlbumItem())
                    if (const AlbumItemStatus* status = item->GetStatus())
                        m_files.Add(status->GetFileName(FALSE));
        }
        PhotowellSwatch::End(m_swatch);
        // Cleared so that neither the destructor nor a late ReceiveItems uses the ended swatch.
        m_swatch = nullptr;
    }
    OUIDialog::OnDestroy();
}

BOOL RunUSBThumbnailDialog(const CStringArray& files, CStringArray& ticked)
{
    USBThumbnailDlg dialog;
    dialog.SetFiles(files);
    const INT_PTR result = dialog.DoModal();
    // The output is emptied on cancel too, so the caller never sees stale names. The same array
    // may be passed for both parameters, as SetFiles has already copied the input.
    ticked.RemoveAll();
    if (result != IDOK)
        return FALSE;
    dialog.GetChecked(ticked);
    return TRUE;
}
