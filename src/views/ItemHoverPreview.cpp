#include "src/views/ItemHoverPreview.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/LumivaultDoc.h"
#include "platform/core/FileSystem.h"
#include "src/controls/SlideShowPlayerSeam.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/items/FileType.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(ItemHoverPreview, AnimWnd)

BEGIN_MESSAGE_MAP(ItemHoverPreview, AnimWnd)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_MESSAGE(0x8457, OnPaneQuery)
END_MESSAGE_MAP()

namespace {

constexpr DWORD PlayableKinds =
    AlbumItemKind::Audio | AlbumItemKind::Video | AlbumItemKind::SlideShow | AlbumItemKind::FlashSlideShow;

bool IsAnimatedPicture(const AlbumItemStatus* status)
{
    const int code = status->GetFileInfoCode();
    return (status->GetKind() & AlbumItemKind::Video) && status->GetFrameCount() > 1 &&
           (code == FileInfoCode::Gif || code == FileInfoCode::EditorProject);
}

bool IsButtonMessage(UINT message)
{
    return message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
}

} // namespace

ItemHoverPreview::ItemHoverPreview() = default;

ItemHoverPreview::~ItemHoverPreview()
{
    // The subclass has cleared its target by now; Hide must not ask it.
    m_handlingInput = false;
    AnimWnd::Stop();
    AnimWnd::Close();
    ClosePlayer();
    m_retiredPlayer.reset();
    if (GetSafeHwnd())
        DestroyWindow();
    UnlockItems();
}

BOOL ItemHoverPreview::IsEnabled()
{
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    return user != nullptr && user->GetHoverPreview() ? TRUE : FALSE;
}

UINT ItemHoverPreview::GetDelay()
{
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    // The preferences accept 1 to 32767 seconds; a hand-edited value outside is brought inside.
    const int seconds = user != nullptr ? std::clamp(user->GetHoverPreviewDelaySeconds(), 1, 32767) : 2;
    return static_cast<UINT>(seconds) * 1000;
}

bool ItemHoverPreview::HasPlayableKind(const AlbumItemStatus* status)
{
    return status != nullptr && (status->GetKind() & PlayableKinds) != 0;
}

bool ItemHoverPreview::NeedsSlideShowPlayer(const AlbumItem* item)
{
    const AlbumItemStatus* status = item->GetStatus();
    const DWORD kind = status != nullptr ? status->GetKind() : 0;
    if (kind & (AlbumItemKind::SlideShow | AlbumItemKind::FlashSlideShow))
        return true;
    // Turned videos and QuickTime movies play through the slideshow player too.
    return (kind & AlbumItemKind::Video) && !IsAnimatedPicture(status) &&
           (item->GetDisplayTransform() != O2DLtGeneral() || status->GetFileInfoCode() == FileInfoCode::Mov);
}

bool ItemHoverPreview::CannotPlay(const AlbumItem* item)
{
    return NeedsSlideShowPlayer(item) && SlideShowPlayerSeam::Get() == nullptr;
}

int ItemHoverPreview::PrepareSlideFile(const AlbumItem* member, const O2DLtGeneral& transform, CString& file,
                                       O2DLtGeneral& playerTransform, CStringArray& temporary)
{
    file.Empty();
    playerTransform = transform;
    const AlbumItemStatus* status = member != nullptr ? member->GetStatus() : nullptr;
    SlideShowPlayerSeam* seam = SlideShowPlayerSeam::Get();
    if (status == nullptr || seam == nullptr)
        return 0;
    const int code = status->GetFileInfoCode();
    int typeNumber = -1;
    if (FileType* type = FileType::CreateForFile(code)) {
        typeNumber = type->GetTypeNumber();
        type->Release();
    }
    if (seam->CanUseFileDirectly(code, typeNumber)) {
        file = status->GetFileName();
        return 1;
    }
    // The copy is drawn as the album shows the member, so the player must not turn it again.
    playerTransform = O2DLtGeneral();
    if (code == FileInfoCode::CameraRaw) {
        CString placeholder;
        if (AnimWnd::WritePlaceholderImage(placeholder).IsEmpty())
            return 0;
        temporary.Add(placeholder);
        file = placeholder;
        return 1;
    }
    ImageLoader loader;
    loader.SetFileName(status->GetFileName()).SetUseFile(TRUE);
    LtUserMemBitmapArray pictures;
    if (!loader.Load(pictures) || pictures.GetSize() == 0)
        return 0;
    if (transform != O2DLtGeneral() && !ApplyTransformToBitmaps(pictures, transform, 0))
        return 0;
    CString path;
    if (!TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".png")) || path.IsEmpty())
        return 0;
    if (!pictures[0]->SaveFile(path.ToUtf8().c_str(), FILE_PNG, 32, 0, 0)) {
        DeleteFile(path);
        return 0;
    }
    temporary.Add(path);
    file = path;
    return 1;
}

BOOL ItemHoverPreview::ShowThroughPlayer(AlbumItem* item)
{
    SlideShowPlayerSeam* seam = SlideShowPlayerSeam::Get();
    if (seam == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    if (dynamic_cast<FlashSlideShowItem*>(item) != nullptr) {
        m_player = seam->PlayFlash(this, client, item, m_temporaryFolder);
        return m_player != nullptr;
    }
    CStringArray files;
    std::vector<O2DLtGeneral> transforms;
    const CObject* settings = nullptr;
    if (auto* show = dynamic_cast<SlideShowItem*>(item)) {
        settings = show->GetSlideShow();
        const int count = show->GetMemberCount(FALSE);
        for (int i = 0; i < count; ++i) {
            const AlbumItem* member = show->GetMemberItem(i);
            CString file;
            O2DLtGeneral transform;
            // A member that cannot be read is left out.
            if (member != nullptr &&
                PrepareSlideFile(member, member->GetDisplayTransform(), file, transform, m_temporaryFiles)) {
                files.Add(file);
                transforms.push_back(transform);
            }
        }
    } else {
        files.Add(item->GetStatus()->GetFileName());
        transforms.push_back(item->GetDisplayTransform());
    }
    if (files.GetSize() == 0)
        return FALSE;
    m_player = seam->Play(this, client, settings, files, transforms, 1);
    return m_player != nullptr;
}

void ItemHoverPreview::ClosePlayer()
{
    if (m_player) {
        if (m_handlingInput) {
            // Its window is on the call stack: it goes with the next close.
            m_player->ShowWindow(SW_HIDE);
            m_retiredPlayer = std::move(m_player);
        } else {
            m_retiredPlayer.reset();
            m_player.reset();
        }
    }
    for (INT_PTR i = 0; i < m_temporaryFiles.GetSize(); ++i)
        DeleteFile(m_temporaryFiles[i]);
    m_temporaryFiles.RemoveAll();
    if (!m_temporaryFolder.IsEmpty())
        TempFolder::DeleteFolder(m_temporaryFolder);
    m_temporaryFolder.Empty();
}

bool ItemHoverPreview::IsFileUnavailable(const AlbumItemStatus* status)
{
    // Sound and video have no decoder behind the status, so for them only a missing file counts;
    // animated pictures are decoded and must be available.
    if (status == nullptr || status->IsMissing())
        return true;
    return IsAnimatedPicture(status) && !status->IsAvailable();
}

int ItemHoverPreview::NoMouseButtonDown()
{
    for (int button : {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON})
        if (GetKeyState(button) & 0x8000)
            return 0;
    return 1;
}

int ItemHoverPreview::LockItems()
{
    UnlockItems();
    AlbumItem* item = CurrentAlbumItem();
    if (item == nullptr || (item->GetLockFlags() & AlbumItem::WriteLock))
        return 0;
    CPtrArray items;
    items.Add(item);
    m_lock = LockItemsForRead(items);
    return m_lock != nullptr ? 1 : 0;
}

void ItemHoverPreview::UnlockItems()
{
    // Giving the locks back tells the views, which may close the preview again meanwhile.
    ReleaseItemLock(m_lock);
}

int ItemHoverPreview::BeginShow(CWnd* view, bool sameTarget)
{
    if (!IsEnabled()) {
        // The setting may have gone off while a preview played.
        if (m_view != nullptr)
            Hide();
        return 0;
    }
    if (view == m_view && sameTarget)
        return 1;
    Hide();
    m_view = view;
    return -1;
}

int ItemHoverPreview::Arm(const CRect& picture)
{
    if (!LockItems())
        return 0;
    // Taking the locks tells the views, and a view may close the preview while it is told.
    if (m_view == nullptr || CurrentAlbumItem() == nullptr) {
        Hide();
        return 0;
    }
    m_rect = picture;
    m_view->ClientToScreen(&m_rect);
    CRect viewRect;
    m_view->GetWindowRect(&viewRect);
    m_rect.IntersectRect(&m_rect, &viewRect);
    if (!Create(AfxRegisterWndClass(0), u"HoverPreview", WS_CHILD, picture, m_view, WindowId)) {
        Hide();
        return 0;
    }
    m_showTimer = SetTimer(ShowTimer, GetDelay(), nullptr);
    return 1;
}

void ItemHoverPreview::Hide()
{
    AnimWnd::Stop();
    if (!m_handlingInput)
        AnimWnd::Close();
    ClosePlayer();
    m_frames.RemoveAll();
    ClearTarget();
    m_view = nullptr;
    m_frameIndex = 0;
    if (GetSafeHwnd()) {
        if (m_frameTimer)
            KillTimer(m_frameTimer);
        if (m_showTimer)
            KillTimer(m_showTimer);
        DestroyWindow();
    }
    m_frameTimer = 0;
    m_showTimer = 0;
    m_backBuffer = nullptr;
    m_rect.SetRectEmpty();
    UnlockItems();
}

BOOL ItemHoverPreview::Play()
{
    BOOL result = TRUE;
    if (GetFrameCount() == 0 && !m_player)
        result = AnimWnd::Play();
    Invalidate(TRUE);
    return result;
}

void ItemHoverPreview::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == ShowTimer) {
        CWaitCursor wait;
        KillTimer(ShowTimer);
        m_showTimer = 0;
        ShowContent();
    } else if (nIDEvent == FrameTimer) {
        if (GetFrameCount() > 0)
            m_frameIndex = (m_frameIndex + 1) % GetFrameCount();
        Invalidate(TRUE);
    }
}

void ItemHoverPreview::ShowContent()
{
    AlbumItem* item = CurrentAlbumItem();
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    if (m_view == nullptr || status == nullptr) {
        Hide();
        return;
    }
    const DWORD kind = status->GetKind();
    POINT cursor{};
    GetCursorPos(&cursor);
    // Sound goes on wherever the pointer goes until the tool closes it.
    if ((!m_rect.PtInRect(cursor) && !(kind & AlbumItemKind::Audio)) || kind == AlbumItemKind::Photo) {
        Hide();
        return;
    }
    if (IsAnimatedPicture(status)) {
        if (!LoadFrames(item)) {
            Hide();
            return;
        }
    } else if (NeedsSlideShowPlayer(item)) {
        if (!ShowThroughPlayer(item)) {
            Hide();
            return;
        }
    } else if (AnimWnd::Open(status->GetFileName(), TRUE)) {
        SetMessageDrain(this);
    } else if (!(kind & AlbumItemKind::Video) || !ShowPlaceholder()) {
        Hide();
        return;
    }
    if (GetFrameCount() > 0)
        m_frameTimer = SetTimer(FrameTimer, FramePeriod, nullptr);
    if (kind & (AlbumItemKind::Video | AlbumItemKind::SlideShow | AlbumItemKind::FlashSlideShow))
        ShowWindow(SW_SHOWNA);
    Play();
}

BOOL ItemHoverPreview::LoadFrames(AlbumItem* item)
{
    ImageLoader loader;
    loader.SetFileName(item->GetStatus()->GetFileName())
        .SetUseFile(TRUE)
        .SetKeepAlpha(TRUE)
        .SetScaleToMaxDim(TRUE)
        .SetTargetSize(CSize(MaxFrameSide, MaxFrameSide));
    m_frames.RemoveAll();
    if (!loader.Load(m_frames) || m_frames.GetSize() == 0)
        return FALSE;
    if (item->GetDisplayTransform() != O2DLtGeneral() &&
        !ApplyTransformToBitmaps(m_frames, item->GetDisplayTransform(), 0))
        return FALSE;
    return MakeBackBuffer();
}

BOOL ItemHoverPreview::ShowPlaceholder()
{
    m_frames.RemoveAll();
    if (const Kernel::CPtr<LtUserMemBitmap> placeholder = LoadPlaceholderImage())
        m_frames.Add(placeholder);
    return m_frames.GetSize() > 0 && MakeBackBuffer();
}

BOOL ItemHoverPreview::MakeBackBuffer()
{
    CRect client;
    GetClientRect(&client);
    m_backBuffer = new LtUserMemBitmap;
    if (client.IsRectEmpty() || !m_backBuffer->Create(client.Size(), 32, Kernel::kColourOrderBGR, 1)) {
        m_backBuffer = nullptr;
        return FALSE;
    }
    SetAlpha32(m_backBuffer.GetPtr(), nullptr, 0xff);
    return TRUE;
}

BOOL ItemHoverPreview::OnEraseBkgnd(CDC*)
{
    if (m_backBuffer)
        FillRect32(m_backBuffer.GetPtr(), nullptr, 0xff000000 | GetSysColor(static_cast<int>(GetEraseColour())));
    return TRUE;
}

void ItemHoverPreview::OnPaint()
{
    CPaintDC dc(this);
    if (m_frameIndex < 0 || m_frameIndex >= GetFrameCount() || !m_backBuffer)
        return;
    CRect client;
    GetClientRect(&client);
    LtUserMemBitmap* frame = GetFrame(m_frameIndex);
    if (client.IsRectEmpty() || frame->GetWidth() <= 0 || frame->GetHeight() <= 0)
        return;
    const CRect frameRect(0, 0, frame->GetWidth(), frame->GetHeight());
    // From the window's pixels to the frame's.
    const O2DLtGeneral toFrame(static_cast<double>(frameRect.Width()) / client.Width(), 0, 0, 0,
                               static_cast<double>(frameRect.Height()) / client.Height(), 0);
    if (frame->GetBitsPerPixel() == 32)
        TransformBlend32(m_backBuffer.GetPtr(), client, frame, toFrame, ShrinkFilterOptions());
    else
        TransformCopy24To32(m_backBuffer.GetPtr(), client, frame, toFrame, ShrinkFilterOptions());
    m_backBuffer->Paint(dc.m_hDC, &client, &client, SRCCOPY);
}

void ItemHoverPreview::ForwardToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    if (parent != nullptr) {
        if (message != WM_MOUSEWHEEL) {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            MapWindowPoints(parent, &point, 1);
            lParam = MAKELPARAM(point.x, point.y);
        }
        parent->SendMessage(message, wParam, lParam);
    }
    Hide();
}

LRESULT ItemHoverPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsButtonMessage(message) && message != WM_MOUSEWHEEL && message != WM_MOUSEMOVE)
        return AnimWnd::WindowProc(message, wParam, lParam);
    const bool nested = m_handlingInput;
    m_handlingInput = true;
    LRESULT result = 0;
    if (message == WM_MOUSEMOVE) {
        result = AnimWnd::WindowProc(message, wParam, lParam);
        SetCursor(nullptr);
    } else {
        // A click on the preview is a click on the thumbnail under it.
        result = message == WM_MOUSEWHEEL ? 0 : AnimWnd::WindowProc(message, wParam, lParam);
        ForwardToParent(message, wParam, lParam);
    }
    m_handlingInput = nested;
    return result;
}
