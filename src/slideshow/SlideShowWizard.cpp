#include "src/slideshow/SlideShowWizard.h"

#include "outside/ui/Monitors.h"
#include "outside/ui/MouseWheel.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/base/NewGuid.h"
#include "src/commands/CmdProjectItemUpdate.h"
#include "src/commands/ProjectItemTags.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/ASyncExecute.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowDisplay.h"
#include "src/slideshow/SlideShowItemsDlg.h"
#include "src/slideshow/WizardThumbnailPage.h"
#include "src/views/LumivaultView.h"
#include "src/views/swatch/PhotowellSwatch.h"

IMPLEMENT_DYNAMIC(SlideShowWizard, CPropertySheet)

namespace {

SlideShowWizard::PickerRunner g_pickerRunner = nullptr;

CurrentUser* User()
{
    if (g_pAlbumDoc != nullptr)
        return g_pAlbumDoc->GetUser();
    return MainFrame::GetAppSeam().GetCurrentUser();
}

CRect ChildRect(CWnd& parent, HWND child)
{
    CRect rect;
    if (child == nullptr)
        return rect;
    ::GetWindowRect(child, &rect);
    parent.ScreenToClient(&rect);
    return rect;
}

void RunUndoable(Cmd* command)
{
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

void WarnNoSlides() { AfxMessageBox(IDS_SLIDESHOW_NEEDS_A_SLIDE, MB_OK | MB_ICONWARNING); }

} // namespace

void SlideShowWizard::SetPickerRunner(PickerRunner runner) { g_pickerRunner = runner; }

BEGIN_MESSAGE_MAP(SlideShowWizard, CPropertySheet)
ON_COMMAND(ViewSlideShowId, OnViewSlideShow)
ON_COMMAND(AddPhotosId, OnAddPhotos)
ON_COMMAND(HelpId, OnHelp)
ON_COMMAND(ID_WIZNEXT, OnWizardNext)
ON_COMMAND(ID_WIZBACK, OnWizardBack)
END_MESSAGE_MAP()

SlideShowWizard::SlideShowWizard(const CString& title, const ItemArray& slides, const ItemArray& displayedEligible,
                                 const ItemArray& allEligible)
    : CPropertySheet(title)
{
    SetWizardMode();
    m_slides.Append(slides);
    m_displayedEligible.Append(displayedEligible);
    m_allEligible.Append(allEligible);
    TakeLocks();
}

SlideShowWizard::SlideShowWizard(const CString& title, SlideShowItem* item, const ItemArray& displayedEligible,
                                 const ItemArray& allEligible)
    : CPropertySheet(title), m_editedItem(item)
{
    SetWizardMode();
    if (m_editedItem != nullptr) {
        m_editedItem->AddRef();
        CPtrArray members;
        m_editedItem->GetMemberItems(members, FALSE);
        m_slides.Append(members);
    }
    m_displayedEligible.Append(displayedEligible);
    m_allEligible.Append(allEligible);
    TakeLocks();
}

SlideShowWizard::~SlideShowWizard()
{
    for (CmdItemLock*& lock : m_locks)
        ReleaseItemLock(lock);
    m_thumbnailPage.reset();
    m_setupPage.reset();
    if (m_editedItem != nullptr)
        m_editedItem->Release();
}

void SlideShowWizard::TakeLocks()
{
    m_locks[0] = LockItemsForRead(m_displayedEligible.Items());
    m_locks[1] = LockItemsForRead(m_displayedEligible.Items());
    m_locks[2] = LockItemsForRead(m_allEligible.Items());
}

SlideShowSetupValues SlideShowWizard::InitialValues() const
{
    SlideShowSetupValues values;
    if (const CurrentUser* user = User())
        values.ReadDefaults(*user);
    const auto* show = m_editedItem != nullptr ? dynamic_cast<const SlideShow*>(m_editedItem->GetSlideShow()) : nullptr;
    if (show != nullptr)
        values.ReadSlideShow(*show);
    return values;
}

void SlideShowWizard::AddWizardPages()
{
    ItemArray slides;
    for (INT_PTR i = 0; i < m_slides.GetSize(); ++i)
        slides.Add(m_slides[i]);
    m_thumbnailPage = std::make_unique<WizardThumbnailPage>(slides);
    m_setupPage = std::make_unique<SlideShowSetupPage>(m_editedItem, InitialValues());
    AddPage(m_thumbnailPage.get());
    AddPage(m_setupPage.get());
}

INT_PTR SlideShowWizard::DoModal()
{
    AddWizardPages();
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == ID_WIZFINISH)
        CarryOutFinish();
    RemovePage(m_setupPage.get());
    RemovePage(m_thumbnailPage.get());
    m_setupPage.reset();
    m_thumbnailPage.reset();
    return result;
}

BOOL SlideShowWizard::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    SetProgramIcon(*this);
    CreateButtons();
    TakePreviewRect();
    return result;
}

void SlideShowWizard::CreateButtons()
{
    const HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    const HWND back = ::GetDlgItem(m_hWnd, ID_WIZBACK);
    const HWND next = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
    const WPARAM font = next != nullptr ? static_cast<WPARAM>(::SendMessage(next, WM_GETFONT, 0, 0)) : 0;
    CRect client;
    GetClientRect(&client);
    const CRect cancelRect = ChildRect(*this, cancel);
    // The Cancel button's place mirrored to the left edge, a little wider.
    CRect view(client.Width() - cancelRect.right, cancelRect.top, client.Width() - cancelRect.left + 20,
               cancelRect.bottom);
    const CRect add(view.right + 5, view.top, view.right + 5 + cancelRect.Width(), view.bottom);
    const CRect backRect = ChildRect(*this, back);
    const CRect help(backRect.left - 10 - backRect.Width(), backRect.top, backRect.left - 10, backRect.bottom);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const struct {
        CWnd& button;
        UINT textId;
        const CRect& place;
        UINT id;
    } buttons[] = {{m_viewButton, IDS_VIEW_SLIDESHOW_BUTTON, view, ViewSlideShowId},
                   {m_addPhotosButton, IDS_WIZARD_ADD_PHOTOS, add, AddPhotosId},
                   {m_helpButton, IDS_WIZARD_HELP, help, HelpId}};
    for (const auto& entry : buttons)
        if (entry.button.Create(u"Button", LoadResString(entry.textId), style, entry.place, this, entry.id) && font != 0)
            entry.button.SendMessage(WM_SETFONT, font, TRUE);
}

void SlideShowWizard::TakePreviewRect()
{
    m_previewRect = CRect(OUIGetMonitorRect(OUIMonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), FALSE));
}

void SlideShowWizard::CancelPendingDisplays()
{
    ASyncExecute* queue = MainFrame::GetAppSeam().GetAsyncQueue();
    if (queue == nullptr)
        return;
    CArray<int> ids;
    ids.Add(DisplayActionId);
    queue->CancelActions(ids);
}

LRESULT SlideShowWizard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_EXITSIZEMOVE:
        TakePreviewRect();
        break;
    case WM_DESTROY:
        CancelPendingDisplays();
        break;
    case WM_MOUSEWHEEL: {
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        OUIMouseWheel::Instance();
        return OUIMouseWheel::HandleMessage(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point, this);
    }
    default:
        break;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

BOOL SlideShowWizard::PreTranslateMessage(MSG* pMsg)
{
    auto* page = GetPageCount() > 0 ? dynamic_cast<WizardThumbnailPage*>(GetPage(0)) : nullptr;
    PhotowellSwatch* swatch = page != nullptr ? page->GetSwatch() : nullptr;
    if (swatch == nullptr || swatch->m_hWnd == nullptr)
        return CPropertySheet::PreTranslateMessage(pMsg);
    if (swatch->TranslateAccelerator(pMsg))
        return TRUE;
    // Keys for the swatch stay with it, so that Tab and the arrows do not move between the
    // sheet's controls.
    const LumivaultView* view = swatch->GetView();
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        (pMsg->hwnd == swatch->m_hWnd || (view != nullptr && pMsg->hwnd == view->m_hWnd)))
        return FALSE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}

void SlideShowWizard::ReadSlidesFromSwatch()
{
    if (m_thumbnailPage == nullptr || m_thumbnailPage->GetSwatch() == nullptr)
        return;
    ItemArray shown;
    m_thumbnailPage->GetShownItems(shown);
    m_slides.Assign(shown);
}

BOOL SlideShowWizard::ReadPages()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (page != nullptr && page->m_hWnd != nullptr && !page->UpdateData(TRUE))
            return FALSE;
    }
    return TRUE;
}

void SlideShowWizard::OnWizardNext()
{
    CancelPendingDisplays();
    if (GetActiveIndex() == GetPageCount() - 1) {
        if (ReadPages())
            EndDialog(ID_WIZFINISH);
        return;
    }
    ReadSlidesFromSwatch();
    PressButton(PSBTN_NEXT);
}

void SlideShowWizard::OnWizardBack()
{
    CancelPendingDisplays();
    PressButton(PSBTN_BACK);
}

void SlideShowWizard::OnViewSlideShow()
{
    CancelPendingDisplays();
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* page = GetPage(i); page != nullptr && page->m_hWnd != nullptr)
            page->UpdateData(TRUE);
    ItemArray shown;
    if (m_thumbnailPage != nullptr)
        m_thumbnailPage->GetShownItems(shown);
    if (m_setupPage != nullptr)
        ViewSlideShow(shown, m_setupPage->GetValues());
}

void SlideShowWizard::OnAddPhotos()
{
    CancelPendingDisplays();
    PhotowellSwatch* swatch = m_thumbnailPage != nullptr ? m_thumbnailPage->GetSwatch() : nullptr;
    ItemArray shown;
    if (m_thumbnailPage != nullptr)
        m_thumbnailPage->GetShownItems(shown);
    ItemArray displayed, all;
    for (INT_PTR i = 0; i < m_displayedEligible.GetSize(); ++i)
        displayed.Add(m_displayedEligible[i]);
    for (INT_PTR i = 0; i < m_allEligible.GetSize(); ++i)
        all.Add(m_allEligible[i]);
    SlideShowItemsDlg picker;
    if (!picker.SetItemLists(shown, displayed, all))
        return;
    const INT_PTR answer = g_pickerRunner != nullptr ? g_pickerRunner(picker) : picker.DoModal();
    if (answer != IDOK)
        return;
    // The swatch shows the photos at once; the album's history is not touched.
    ItemArray added;
    picker.AddPickedItemsToSwatch(shown, swatch, added);
}

void SlideShowWizard::OnHelp()
{
    const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine();
    ShowHelpTopicText((machine != nullptr ? machine->GetHelpFile() : CString()) + HelpTopic);
}

void SlideShowWizard::ViewSlideShow(const ItemArray& slides, const SlideShowSetupValues& values)
{
    CancelPendingDisplays();
    Kernel::CPtr<SlideShow> settings(NewSlideShow(values, nullptr));
    SlideShowDisplayRequest request;
    request.items.Copy(slides);
    request.monitor = m_previewRect;
    request.settings = settings.GetPtr();
    QueueSlideShowDisplay(request);
}

void SlideShowWizard::CarryOutFinish()
{
    if (m_setupPage == nullptr)
        return;
    const SlideShowSetupValues& values = m_setupPage->GetValues();
    if (CurrentUser* user = User()) {
        if (m_editedItem != nullptr) {
            user->SetSlideshowUpdateItemOnFinish(values.updateProject);
            user->SetSlideshowViewOnFinish(values.viewSlideShow);
        } else {
            values.StoreDefaults(*user);
        }
    }
    if (m_editedItem != nullptr && values.updateProject)
        UpdateSlideShowItem(values);
    else if (m_editedItem == nullptr && values.createProject)
        CreateSlideShowItem(values);
    if (values.viewSlideShow) {
        ItemArray slides;
        for (INT_PTR i = 0; i < m_slides.GetSize(); ++i)
            slides.Add(m_slides[i]);
        ViewSlideShow(slides, values);
    }
}

SlideShow* SlideShowWizard::NewSlideShow(const SlideShowSetupValues& values, const SlideShow* previous)
{
    auto* show = new SlideShow;
    show->Set(values.name, CStringArray(), values.stretchToFit, values.slideDuration, values.transitionType,
              values.transitionDuration, values.playSlideAudio, values.backgroundAudio, values.backgroundAudioFile,
              values.pauseOnStart, values.repeat,
              previous != nullptr ? previous->GetPosterFramePosition() : OrvelAV::CTPos(),
              previous != nullptr ? previous->GetChapterProgress() : 0);
    return show;
}

BOOL SlideShowWizard::EqualsEditedItem(const SlideShowSetupValues& values) const
{
    const auto* show = dynamic_cast<const SlideShow*>(m_editedItem->GetSlideShow());
    if (show == nullptr || m_editedItem->GetMemberCount(FALSE) != m_slides.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_slides.GetSize(); ++i)
        if (m_editedItem->GetMemberItem(static_cast<int>(i)) != m_slides[i])
            return FALSE;
    return show->GetTitle() == values.name && show->GetStretchToFit() == values.stretchToFit &&
                   show->GetSlideDuration() == values.slideDuration &&
                   show->GetTransitionType() == values.transitionType &&
                   show->GetTransitionDuration() == values.transitionDuration &&
                   show->GetPlaySlideAudio() == values.playSlideAudio &&
                   show->GetBackgroundAudio() == values.backgroundAudio &&
                   show->GetBackgroundAudioFile() == values.backgroundAudioFile &&
                   show->GetPauseOnStart() == values.pauseOnStart && show->GetRepeat() == values.repeat
               ? TRUE
               : FALSE;
}

void SlideShowWizard::UpdateSlideShowItem(const SlideShowSetupValues& values)
{
    if (m_editedItem == nullptr || EqualsEditedItem(values))
        return;
    if (m_slides.GetSize() == 0) {
        WarnNoSlides();
        return;
    }
    const auto* old = dynamic_cast<const SlideShow*>(m_editedItem->GetSlideShow());
    Kernel::CPtr<SlideShow> show(NewSlideShow(values, old));
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_SLIDESHOW_ITEM_PROPERTIES));
    Kernel::CPtr<Cmd> update(
        new CmdSlideShowItemUpdate(IDS_SLIDESHOW_ITEM_PROPERTIES, TRUE, m_editedItem, m_slides.Items(), show.GetPtr()));
    session->Add(update, TRUE);
    AddMemberTagsToUpdatedProject(*session, m_editedItem, m_editedItem->GetTakenOverTags(), m_slides.Items());
    RunUndoable(session);
}

void SlideShowWizard::CreateSlideShowItem(const SlideShowSetupValues& values)
{
    if (m_slides.GetSize() == 0) {
        WarnNoSlides();
        return;
    }
    if (g_pAlbumDoc == nullptr)
        return;
    Kernel::CPtr<SlideShow> show(NewSlideShow(values, nullptr));
    Kernel::CPtr<SlideShowItem> item(new SlideShowItem);
    item->SetID(NewGuid());
    item->SetTitle(values.name);
    item->SetAlbumPosition(g_pAlbumDoc->NextItemId());
    if (!item->SetContents(show.GetPtr(), m_slides.Items()))
        return;
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_ALBUM_ITEMS));
    AddMemberTagsToNewProject(*session, item.GetPtr(), item->GetTakenOverTags(), m_slides.Items());
    CPtrArray list;
    list.Add(item.GetPtr());
    Kernel::CPtr<Cmd> add(new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, list, TRUE));
    session->Add(add, TRUE);
    RunUndoable(session);
}
