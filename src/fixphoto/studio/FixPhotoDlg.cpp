/*
 * Runs the photo studio as a modal dialog: it locks one album item, loads its photo asynchronously
 * and shows it through a studio panel and a main view. The dialog holds the state both share, such
 * as the filter, transform, crop and bitmaps, and passes changes on to whichever of the two exist.
 * The photo may be announced before the views are built, so two flags carry that news over to the
 * end of the dialog's setup. OK waits for the composition to finish before closing, while Cancel
 * may first offer to save, which leads back into OK.
 */
#include "src/fixphoto/studio/FixPhotoDlg.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "src/base/NotifyWnd.h"
#include "src/base/StatusInfo.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/document/CmdItemLock.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/BitmapWnd.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/commands/FixPhotoCmdStack.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoStudio.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

#include <cmath>

namespace {

// Returns the dialog's DoModal result, which OnCancel compares with IDOK; the state of the tick
// box comes back through dontAskAgain whatever the answer was.
INT_PTR AskSaveQuestion(FixPhotoDlg& dlg, BOOL& dontAskAgain)
{
    CString caption;
    dlg.GetWindowText(caption);
    AskAgainDlg question(&dlg, caption, LoadResString(IDS_SAVE_PHOTO_CHANGES), TRUE);
    const INT_PTR answer = question.DoModal();
    dontAskAgain = question.dontAskAgain;
    return answer;
}

void ShowNotice(FixPhotoDlg& dlg, const CString& text)
{
    CString caption;
    dlg.GetWindowText(caption);
    ::MessageBox(dlg.m_hWnd, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// Both runners are shared by every studio dialog in the process. Setting a null runner brings the
// default back, so the pointers can be called without a test.
FixPhotoDlg::QuestionRunner g_questionRunner = AskSaveQuestion;
FixPhotoDlg::NoticeRunner g_noticeRunner = ShowNotice;

// Null when there is no open document or it has no user, so each caller needs its own fallback.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(FixPhotoDlg, CDialog)
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_ENTERSIZEMOVE()
ON_WM_EXITSIZEMOVE()
ON_WM_DESTROY()
ON_MESSAGE(WM_ASYNCIMAGELOADED, OnAsyncImageLoaded)
END_MESSAGE_MAP()

void FixPhotoDlg::SetQuestionRunner(QuestionRunner runner)
{
    g_questionRunner = runner != nullptr ? runner : AskSaveQuestion;
}

void FixPhotoDlg::SetNoticeRunner(NoticeRunner runner)
{
    g_noticeRunner = runner != nullptr ? runner : ShowNotice;
}

// If no item is passed, the lock is refused or the lock holds anything but one item, m_item stays
// null. The constructor does not report this; OnInitDialog turns it into the failed state.
FixPhotoDlg::FixPhotoDlg(AlbumItem* item)
    : CDialog(IDD, nullptr),
      m_undoStack(std::make_unique<FixPhotoCmdStack>(this, FALSE)),
      m_redoStack(std::make_unique<FixPhotoCmdStack>(this, TRUE))
{
    if (g_pAlbumDoc != nullptr) {
        if (LocalMachine* machine = g_pAlbumDoc->GetMachine())
            m_howToPage = machine->GetFixPhotoHowToHome();
    }
    if (item == nullptr)
        return;
    CPtrArray items;
    items.Add(item);
    m_itemLock = LockItemsForRead(items);
    if (m_itemLock == nullptr)
        return;
    // The lock outlives this constructor, so it is held by reference until the destructor calls
    // Undo and then Release.
    m_itemLock->AddRef();
    items.RemoveAll();
    // The item is taken from the lock rather than from the argument, so the studio works on what
    // was actually locked.
    m_itemLock->GetLockedItems(items);
    if (items.GetSize() == 1) {
        m_item = static_cast<AlbumItem*>(items[0]);
        m_item->AddRef();
    }
}

FixPhotoDlg::~FixPhotoDlg()
{
    // Pictures and loader go first, then the item while its lock is still held, then the lock
    // itself. The panes are destroyed before the command stacks, and all of them before the
    // dialog's base part, whose pointer they were given.
    m_loadedBitmap = nullptr;
    m_imageLoader.reset();
    m_openedBitmap = nullptr;
    m_workingBitmap = nullptr;
    if (m_item != nullptr)
        m_item->Release();
    if (m_itemLock != nullptr) {
        m_itemLock->Undo();
        m_itemLock->Release();
    }
    m_studio.reset();
    m_mainView.reset();
    m_undoStack.reset();
    m_redoStack.reset();
}

INT_PTR FixPhotoDlg::DoModal()
{
    const INT_PTR result = CDialog::DoModal();
    // The main view still exists here, because it is freed in the destructor and not when the
    // window closes; SaveSettings reads the type from it.
    if (result == IDOK)
        SaveSettings();
    return result;
}

CmdStack* FixPhotoDlg::GetCmdStack(BOOL redo) const
{
    return redo ? m_redoStack.get() : m_undoStack.get();
}

CString FixPhotoDlg::GetPhotoFileName() const
{
    if (m_item == nullptr || m_item->GetStatus() == nullptr)
        return CString();
    return m_item->GetStatus()->GetFileName(FALSE);
}

void FixPhotoDlg::SetCurrentType(FixPhotoFilterType::Type type)
{
    if (type == m_currentType)
        return;
    // Stored before the panes are told, so a pane that calls back with the same type stops at the
    // test above instead of looping.
    m_currentType = type;
    if (m_studio)
        m_studio->SetCurrentType(type);
    if (m_mainView)
        m_mainView->SetCurrentType(type);
}

void FixPhotoDlg::BroadcastHint(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint)
{
    if (m_studio)
        m_studio->OnBroadcast(sender, code, hint);
    if (m_mainView)
        m_mainView->OnBroadcast(sender, code, hint);
}

void FixPhotoDlg::SetTitle()
{
    SetWindowText(LoadResString(IDS_ZUDIVODA_STUDIO));
}

void FixPhotoDlg::CreateStudio()
{
    m_studio = std::make_unique<FixPhotoStudio>(this);
    m_studio->CreatePanes();
}

void FixPhotoDlg::CreateMainView()
{
    m_mainView = std::make_unique<FixPhotoMainBitmapWnd>(this);
}

// Sets a starting crop inset by 5 percent on each side. For a bitmap rectangle of (0, 0, 1000,
// 600), dx is 50 and dy is 30, which gives (50, 30, 950, 570). It runs during setup and again when
// the photo arrives, since the after view's rectangle depends on the bitmap.
void FixPhotoDlg::InitCrop()
{
    if (!m_filter || !m_mainView || m_mainView->GetAfterWnd() == nullptr)
        return;
    const CRect bitmap = m_mainView->GetAfterWnd()->GetBitmapRect();
    const float factor = 0.05f;
    const int dx = static_cast<int>(std::lround(factor * bitmap.Width()));
    const int dy = static_cast<int>(std::lround(factor * bitmap.Height()));
    m_filter->SetCrop(CRect(bitmap.left + dx, bitmap.top + dy, bitmap.right - dx, bitmap.bottom - dy));
    // Both commands go into one session and are run together, the fixed crop setting ahead of the
    // filter that carries the new rectangle.
    auto* session = new CmdSession(IDS_FIX_PHOTO);
    session->Add(new CmdFixPhotoSetFixedCrop(this, IDS_CROP_ASPECT, FALSE, 1, 1.0), TRUE);
    session->Add(new CmdFixPhotoFilter(this, IDS_FIX_PHOTO, FALSE, m_filter, FixPhotoFilterType::TypeCrop), TRUE);
    RunFixPhotoCmd(session);
}

void FixPhotoDlg::SetSourceBitmap(const LtUserMemBitmapPtr& bitmap)
{
    m_loadedBitmap = bitmap;
    // Shared, not copied: nothing writes into the photo as it arrived (every change makes a new
    // picture), and a copy of 24 MP would add a third to the studio's opening.
    m_openedBitmap = bitmap;
}

// TRUE means the dialog may close. With no loaded photo, no main view or a neutral filter there is
// nothing to compose, and m_resultBitmap is left as it was. Otherwise the call blocks in its own
// message loop until the main view is done, and succeeds only if a result bitmap is there.
BOOL FixPhotoDlg::FinishCompose()
{
    if (!m_loaded || !m_filter || m_filter->IsNeutral() || !m_mainView)
        return TRUE;
    // The loop below keeps dispatching messages, so the disabled window keeps mouse and keyboard
    // input from starting a second OK or an edit halfway through.
    EnableWindow(FALSE);
    m_mainView->SetComposeOptions(FALSE, FALSE);
    // A composition already under way is waited for rather than requested again.
    if (!m_mainView->IsComposing())
        m_mainView->RequestCompose();
    m_mainView->HurryCompose();
    MSG msg;
    while (m_mainView->IsComposing() && !m_mainView->HasComposeFailed()) {
        // GetMessage returns 0 for WM_QUIT. This loop has then swallowed the message, so it is
        // posted again for the outer loops to end as well.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::DispatchMessage(&msg);
    }
    EnableWindow(TRUE);
    // Still composing at this point means the loop ended on a failure or on WM_QUIT, so there is
    // no finished picture to take.
    if (m_mainView->IsComposing())
        return FALSE;
    if (m_mainView->GetAfterWnd() != nullptr)
        m_resultBitmap = m_mainView->GetAfterWnd()->GetBitmap();
    return m_resultBitmap ? TRUE : FALSE;
}

void FixPhotoDlg::CreateFilter()
{
    m_filter = new FixPhotoFilter;
}

void FixPhotoDlg::RestoreLastType()
{
    const CurrentUser* user = User();
    SetCurrentType(static_cast<FixPhotoFilterType::Type>(user != nullptr ? user->GetInitialFixPhotoFilterType()
                                                                         : FixPhotoFilterType::TypeAuto));
}

void FixPhotoDlg::SaveSettings()
{
    if (CurrentUser* user = User(); user != nullptr && m_mainView)
        user->SetInitialFixPhotoFilterType(m_mainView->GetCurrentType());
}

// Keeps a clone, so later changes to the caller's filter do not reach the studio's. A null filter
// clears m_filter, which InitCrop, FinishCompose and PreTranslateMessage all test for.
void FixPhotoDlg::SetFilter(const Kernel::CPtr<FixPhotoFilter>& filter, BOOL recompose)
{
    m_filter = filter ? filter->Clone() : Kernel::CPtr<FixPhotoFilter>();
    if (recompose && m_mainView)
        m_mainView->RequestCompose();
}

void FixPhotoDlg::SetTransform(const O2DLtGeneral& transform)
{
    m_transform = transform;
    if (m_mainView)
        m_mainView->SetTransform(transform);
    if (m_studio)
        m_studio->SetTransform(transform);
}

// Besides storing the rectangle, this takes the after view's present picture as the result.
void FixPhotoDlg::SetCrop(const CRect& rect)
{
    m_crop = rect;
    if (m_mainView && m_mainView->GetAfterWnd() != nullptr)
        m_resultBitmap = m_mainView->GetAfterWnd()->GetBitmap();
}

void FixPhotoDlg::SetWorkingBitmap(const LtUserMemBitmapPtr& bitmap)
{
    // Nothing writes into the main view's source in place, so the working picture shares it.
    m_workingBitmap = bitmap;
}

// Called with 0 when the user starts moving or sizing the window and with 4 when that ends. A view
// that already has the value is skipped to spare a repaint, and one without a window takes the
// value but is not invalidated.
void FixPhotoDlg::SetViewsDrawMode(int maxFilterSize)
{
    if (!m_mainView)
        return;
    for (BitmapWnd* view : {static_cast<BitmapWnd*>(m_mainView->GetAfterWnd()),
                            static_cast<BitmapWnd*>(m_mainView->GetBeforeWnd())}) {
        if (view != nullptr && view->GetMaxFilterSize() != maxFilterSize) {
            view->SetMaxFilterSize(maxFilterSize);
            if (view->GetSafeHwnd() != nullptr)
                view->Invalidate(FALSE);
        }
    }
    if (m_studio)
        m_studio->SetNavigatorDrawMode(maxFilterSize);
}

void FixPhotoDlg::ShowProgress(const StatusInfo& status)
{
    if (m_mainView)
        m_mainView->ShowProgress(status);
}

void FixPhotoDlg::UpdateEnabled()
{
    if (m_studio)
        m_studio->UpdateEnabled();
    if (m_mainView)
        m_mainView->UpdateEnabled();
}

// Converts the placeholder control's screen rectangle to client coordinates, as needed for
// creating a child at that spot. An id that is not in the dialog gives an empty rectangle.
CRect FixPhotoDlg::PlaceholderRect(UINT id) const
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* placeholder = GetDlgItem(static_cast<int>(id))) {
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

BOOL FixPhotoDlg::OnInitDialog()
{
    BOOL result = FALSE;
    {
        ResourceHandleScope scope;
        result = CDialog::OnInitDialog();
    }
    // The photo is what the user waits for: it is decoded while the panes and views are built.
    LoadPhoto();
    SetProgramIcon(*this);
    SetTitle();
    // Without a stored placement the window opens maximized. The resulting WM_SIZE can reach
    // LayoutChildren before either pane exists, which is why that method tests both.
    if (!RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_FIX_PHOTO_DLG)))
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // These two calls make the objects; their windows follow in CreateEx below, once the transform
    // and the filter are set.
    CreateStudio();
    CreateMainView();
    if (m_item != nullptr)
        m_transform = m_item->GetDisplayTransform();
    CreateFilter();

    m_mainView->CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         PlaceholderRect(IDC_FIX_PHOTO_MAIN_PLACE), this, MainViewId);
    m_mainView->SetTransform(m_transform);
    m_mainView->SetBitmap(m_loadedBitmap);
    InitCropRects();
    m_studio->CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE,
                       PlaceholderRect(IDC_FIX_PHOTO_STUDIO_PLACE), this, StudioId);
    m_studio->SetTransform(m_transform);
    m_studio->SetBitmap(m_loadedBitmap);

    LayoutChildren();
    // Needs both panes to exist, because SetCurrentType passes the type on once and does nothing
    // when it is called again with the same one.
    RestoreLastType();
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoomToFit(this, IDS_ZOOM_TO_FIT, FALSE));
    InitCrop();
    UpdateEnabled();
    // Set only after all the setup above, since from here on OnAsyncImageLoaded hands the photo
    // straight to the panes.
    m_viewsCreated = TRUE;
    if (m_item == nullptr)
        OnPhotoFailed();
    else if (m_photoAnnounced)
        // The announcement came while the views were not there to show the photo.
        PostMessage(WM_ASYNCIMAGELOADED, 0, 0);
    return result;
}

// Does nothing when a picture was already supplied or there is no item. The result is announced to
// m_hWnd, so the window must exist before this is called.
void FixPhotoDlg::LoadPhoto()
{
    if (m_openedBitmap || m_item == nullptr)
        return;
    ImageLoader loader;
    // A damaged photo is not worked on: the studio says it could not be opened.
    loader.SetFileName(GetPhotoFileName()).SetUseFile(TRUE).SetWholeOnly(TRUE);
    m_imageLoader = std::make_unique<AsyncImageLoader>();
    // Not in the background: the studio can do nothing until the photo is there.
    m_imageLoader->Start(m_hWnd, FALSE, 0, THREAD_PRIORITY_NORMAL);
    m_imageLoader->AddRequest(1, loader, O2DLtGeneral(), &m_loadRect);
}

LRESULT FixPhotoDlg::OnAsyncImageLoaded(WPARAM, LPARAM)
{
    // The loader is dropped once its result is taken, so a further announcement, such as the one
    // OnInitDialog posts, ends here.
    if (!m_imageLoader)
        return 0;
    // Until the views exist the result stays with the loader, and OnInitDialog announces it again.
    if (!m_viewsCreated) {
        m_photoAnnounced = TRUE;
        return 0;
    }
    AsyncImageLoaderItems done, failed;
    m_imageLoader->TakeResults(done, failed);
    LtUserMemBitmapArray bitmaps;
    if (!done.empty())
        done.front()->GetBitmaps(bitmaps);
    // Neither a result nor a failure yet: the loader is kept for a later announcement.
    if (done.empty() && failed.empty())
        return 0;
    m_imageLoader.reset();
    // A request that finished without a usable first bitmap counts as a failure too.
    if (bitmaps.GetSize() > 0 && bitmaps[0])
        OnPhotoArrived(bitmaps[0]);
    else
        OnPhotoFailed();
    return 0;
}

// The order matters: the main view must have the bitmap before InitCropRects and InitCrop, as both
// read the after view's bitmap rectangle. Setting m_loaded is what lets FinishCompose compose and
// OnCancel ask about changes.
void FixPhotoDlg::OnPhotoArrived(const LtUserMemBitmapPtr& bitmap)
{
    m_loaded = TRUE;
    SetSourceBitmap(bitmap);
    m_mainView->SetBitmap(bitmap);
    InitCropRects();
    InitCrop();
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoomToFit(this, IDS_ZOOM_TO_FIT, FALSE));
    UpdateEnabled();
    m_mainView->OnPhotoLoaded();
    // The photo is shown before the panel's navigator takes it: the navigator's picture of the
    // whole photo, painted with it, would hold back the user's first sight of it.
    if (FixPhotoBitmapWnd* after = m_mainView->GetAfterWnd(); after != nullptr && after->GetSafeHwnd() != nullptr)
        after->UpdateWindow();
    m_studio->SetBitmap(bitmap);
    m_studio->OnPhotoLoaded();
}

void FixPhotoDlg::OnPhotoFailed()
{
    // Without this the views would say "Loading..." for good.
    m_loadFailed = TRUE;
    UpdateEnabled();
    if (m_mainView)
        m_mainView->Invalidate(TRUE);
}

// The current and the full crop both start as the whole bitmap rectangle; InitCrop then gives the
// inset crop to the filter.
void FixPhotoDlg::InitCropRects()
{
    if (m_mainView && m_mainView->GetAfterWnd() != nullptr) {
        m_crop = m_mainView->GetAfterWnd()->GetBitmapRect();
        m_fullCrop = m_crop;
    }
}

void FixPhotoDlg::OnOK()
{
    if (!FinishCompose()) {
        // A failed composition must not pass for a saved photo: the studio stays open.
        g_noticeRunner(*this, LoadResString(IDS_FIX_PHOTO_COMPOSE_FAILED));
        return;
    }
    CDialog::OnOK();
}

// The question comes up only for a loaded, modified photo whose user has the warning switched on.
// Any answer other than IDOK goes on to close the dialog.
void FixPhotoDlg::OnCancel()
{
    CurrentUser* user = User();
    if (m_modified && m_loaded && user != nullptr && user->GetModifiedStudioWarning()) {
        BOOL dontAskAgain = FALSE;
        const INT_PTR answer = g_questionRunner(*this, dontAskAgain);
        // Stored whatever the answer, so ticking the box counts even when the user chooses not to
        // save.
        user->SetModifiedStudioWarning(!dontAskAgain);
        if (answer == IDOK) {
            // Saving takes the same path as the OK button. If the composition fails there, the
            // return below leaves the studio open instead of cancelling it.
            SendMessage(WM_COMMAND, IDOK, 0);
            return;
        }
    }
    CDialog::OnCancel();
}

BOOL FixPhotoDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_KEYUP)
        return CDialog::PreTranslateMessage(pMsg);
    // The base call may deliver the key to a control that alters the filter, so a clone from
    // before is needed for the comparison; a second pointer to the same filter would always look
    // unchanged.
    const Kernel::CPtr<FixPhotoFilter> before = m_filter ? m_filter->Clone() : Kernel::CPtr<FixPhotoFilter>();
    const BOOL result = CDialog::PreTranslateMessage(pMsg);
    // Keys that changed no adjustment scroll and zoom the picture instead.
    const BOOL unchanged = !before || !m_filter || before->IsEqual(m_filter);
    // A key already addressed to the after view is not forwarded, or that view would handle it
    // twice.
    if (unchanged && m_mainView && m_mainView->GetAfterWnd() != nullptr &&
        m_mainView->GetAfterWnd()->GetSafeHwnd() != nullptr && pMsg->hwnd != m_mainView->GetAfterWnd()->m_hWnd)
        m_mainView->GetAfterWnd()->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return result;
}

// The main view keeps its top left corner and stretches to the right and bottom edges: at (300,
// 10) in a client area of 1000 by 700 it becomes 700 by 690. The studio panel keeps its width and
// changes only in height.
void FixPhotoDlg::LayoutChildren()
{
    CRect client;
    GetClientRect(&client);
    if (m_mainView && m_mainView->GetSafeHwnd() != nullptr) {
        CRect rect;
        m_mainView->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_mainView->MoveWindow(rect.left, rect.top, client.right - rect.left, client.bottom - rect.top, TRUE);
    }
    if (m_studio && m_studio->GetSafeHwnd() != nullptr) {
        CRect rect;
        m_studio->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_studio->MoveWindow(rect.left, rect.top, rect.Width(), client.bottom - rect.top, TRUE);
    }
}

void FixPhotoDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

void FixPhotoDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    LayoutChildren();
}

BOOL FixPhotoDlg::OnEraseBkgnd(CDC* dc)
{
    // The panes cover these areas themselves, so leaving them out of the erase avoids flicker
    // while the window is resized.
    for (CWnd* child : {static_cast<CWnd*>(m_studio.get()), static_cast<CWnd*>(m_mainView.get())}) {
        if (child != nullptr && child->GetSafeHwnd() != nullptr) {
            CRect rect;
            child->GetWindowRect(&rect);
            ScreenToClient(&rect);
            dc->ExcludeClipRect(&rect);
        }
    }
    return CDialog::OnEraseBkgnd(dc);
}

void FixPhotoDlg::OnEnterSizeMove()
{
    SetViewsDrawMode(0);
}

void FixPhotoDlg::OnExitSizeMove()
{
    SetViewsDrawMode(4);
}

void FixPhotoDlg::OnDestroy()
{
    // Saved while the window handle is still valid, under the same name that OnInitDialog restores
    // from.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_FIX_PHOTO_DLG));
    CDialog::OnDestroy();
}
