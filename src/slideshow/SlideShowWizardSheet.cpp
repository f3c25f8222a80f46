/*
 * Holds the working state of a slideshow wizard and passes the slides between the sheet, page one
 * and the photo picker. The constructors fill the counted lists and lock the candidates; page one
 * then gets its own copy of the slides. From there the user's changes live in the swatch, so
 * GetCurrentSlides asks the page rather than m_slides. Add Photos starts from that current list
 * and puts the picked items back into the swatch, without running a command.
 */
#include "src/slideshow/SlideShowWizardSheet.h"

#include "outside/ui/MouseWheel.h"
#include "platform/ui/Resources.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ChildRect.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/WizardThumbnailPage.h"
#include "src/views/LumivaultView.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/SelectItemDlg.h"

#include "resources/ResourceIds.h"

IMPLEMENT_DYNAMIC(SlideShowWizardSheet, CPropertySheet)

namespace {

// One runner serves all sheets in the process and stays set until SetPickerRunner replaces it;
// null brings the dialog back.
SlideShowWizardSheet::PickerRunner g_pickerRunner = nullptr;

// The result holds bare pointers in the list's order, so the counted list must keep its references
// while the array is in use.
SlideShowWizardSheet::ItemArray Typed(const CountedList<AlbumItem>& list)
{
    SlideShowWizardSheet::ItemArray items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.Add(list[i]);
    return items;
}

} // namespace

void SlideShowWizardSheet::SetPickerRunner(PickerRunner runner) { g_pickerRunner = runner; }

SlideShowWizardSheet::SlideShowWizardSheet(const CString& title, const ItemArray& slides,
                                           const ItemArray& displayedEligible, const ItemArray& allEligible)
    : CPropertySheet(title)
{
    SetWizardMode();
    m_slides.Append(slides);
    m_displayedEligible.Append(displayedEligible);
    m_allEligible.Append(allEligible);
    // The lists have to be filled before this call, because the locks are taken on their contents.
    TakeLocks();
}

SlideShowWizardSheet::SlideShowWizardSheet(const CString& title, Collection* project,
                                           const ItemArray& displayedEligible, const ItemArray& allEligible)
    : CPropertySheet(title), m_project(project)
{
    SetWizardMode();
    // The reference keeps the project alive until the destructor releases it. A null project
    // leaves the slides empty.
    if (m_project != nullptr) {
        m_project->AddRef();
        CPtrArray members;
        m_project->GetMemberItems(members, FALSE);
        m_slides.Append(members);
    }
    m_displayedEligible.Append(displayedEligible);
    m_allEligible.Append(allEligible);
    TakeLocks();
}

SlideShowWizardSheet::~SlideShowWizardSheet()
{
    // The locks go first, while the counted lists still hold their items; those lists are
    // destroyed after this body has run.
    for (CmdItemLock*& lock : m_locks)
        ReleaseItemLock(lock);
    m_thumbnailPage.reset();
    if (m_project != nullptr)
        m_project->Release();
}

void SlideShowWizardSheet::TakeLocks()
{
    m_locks[0] = LockItemsForRead(m_displayedEligible.Items());
    m_locks[1] = LockItemsForRead(m_displayedEligible.Items());
    m_locks[2] = LockItemsForRead(m_allEligible.Items());
}

SlideShowWizardSheet::ItemArray SlideShowWizardSheet::DisplayedEligible() const { return Typed(m_displayedEligible); }

SlideShowWizardSheet::ItemArray SlideShowWizardSheet::AllEligible() const { return Typed(m_allEligible); }

CurrentUser* SlideShowWizardSheet::User()
{
    // An open album's user takes precedence over the application's current user.
    if (g_pAlbumDoc != nullptr)
        return g_pAlbumDoc->GetUser();
    return MainFrame::GetAppSeam().GetCurrentUser();
}

void SlideShowWizardSheet::RunUndoable(Cmd* command)
{
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

void SlideShowWizardSheet::MakeThumbnailPage(UINT captionId)
{
    m_thumbnailPage = std::make_unique<WizardThumbnailPage>(Typed(m_slides), captionId);
    // The sheet is given a plain pointer while m_thumbnailPage keeps ownership, so the page must
    // stay alive as long as it is in the sheet.
    AddPage(m_thumbnailPage.get());
}

void SlideShowWizardSheet::ReleaseThumbnailPage()
{
    // Removing the page before destroying it keeps the sheet from holding a pointer to a deleted
    // page.
    RemovePage(m_thumbnailPage.get());
    m_thumbnailPage.reset();
}

void SlideShowWizardSheet::GetCurrentSlides(ItemArray& slides)
{
    slides.RemoveAll();
    if (m_thumbnailPage != nullptr)
        m_thumbnailPage->GetShownItems(slides);
    else
        slides.Copy(Typed(m_slides));
}

void SlideShowWizardSheet::CreateButtons(AddedButton view, AddedButton add, AddedButton help)
{
    CWnd* next = GetDlgItem(ID_WIZNEXT);
    const WPARAM font = next != nullptr ? static_cast<WPARAM>(next->SendMessage(WM_GETFONT, 0, 0)) : 0;
    CRect client;
    GetClientRect(&client);
    const CRect cancel = ChildRect(*this, GetDlgItem(IDCANCEL));
    // Mirrors Cancel's right margin to the left edge and adds 20 to its width. With a client width
    // of 600 and Cancel at 515 to 590, View Slideshow spans 10 to 105 and Add Photos 110 to 185.
    // With Back at 350 to 425, Help spans 265 to 340.
    const CRect viewPlace(client.Width() - cancel.right, cancel.top, client.Width() - cancel.left + 20, cancel.bottom);
    const CRect addPlace(viewPlace.right + 5, viewPlace.top, viewPlace.right + 5 + cancel.Width(), viewPlace.bottom);
    const CRect back = ChildRect(*this, GetDlgItem(ID_WIZBACK));
    const CRect helpPlace(back.left - 10 - back.Width(), back.top, back.left - 10, back.bottom);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const struct {
        CWnd& button;
        AddedButton added;
        const CRect& place;
    } buttons[] = {{m_viewButton, view, viewPlace}, {m_addPhotosButton, add, addPlace}, {m_helpButton, help, helpPlace}};
    for (const auto& entry : buttons)
        if (entry.button.Create(u"Button", LoadResString(entry.added.textId), style, entry.place, this, entry.added.id) &&
            font != 0)
            entry.button.SendMessage(WM_SETFONT, font, TRUE);
}

BOOL SlideShowWizardSheet::AddPickedPhotos(SelectItemDlg& picker)
{
    ItemArray current;
    GetCurrentSlides(current);
    // Passing what the swatch shows now, not m_slides, takes account of slides removed or added
    // since the wizard opened.
    if (!picker.SetItemLists(current, DisplayedEligible(), AllEligible()))
        return FALSE;
    const INT_PTR answer = g_pickerRunner != nullptr ? g_pickerRunner(picker) : picker.DoModal();
    if (answer != IDOK)
        return FALSE;
    // The swatch shows the photos at once; the album's history is not touched.
    ItemArray added;
    picker.AddPickedItemsToSwatch(current, m_thumbnailPage != nullptr ? m_thumbnailPage->GetSwatch() : nullptr, added);
    // OK alone is not enough for TRUE: at least one item must have been reported as added.
    return added.GetSize() > 0 ? TRUE : FALSE;
}

void SlideShowWizardSheet::ShowHelp(const char16_t* topic) const
{
    const LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine();
    ShowHelpTopicText((machine != nullptr ? machine->GetHelpFile() : CString()) + topic);
}

LRESULT SlideShowWizardSheet::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: a screen position left of the primary monitor, such as
    // 0xFFF6, must become -10 and not 65526. The wheel distance below needs the same, since
    // turning backwards gives a negative value.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    OUIMouseWheel::Instance();
    return OUIMouseWheel::HandleMessage(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point, this);
}

BOOL SlideShowWizardSheet::PreTranslateMessage(MSG* pMsg)
{
    PhotowellSwatch* swatch = m_thumbnailPage != nullptr ? m_thumbnailPage->GetSwatch() : nullptr;
    if (swatch == nullptr || swatch->m_hWnd == nullptr)
        return CPropertySheet::PreTranslateMessage(pMsg);
    // The swatch's accelerators are tried before the sheet's own key handling, which could
    // otherwise consume the same keys.
    if (swatch->TranslateAccelerator(pMsg))
        return TRUE;
    // Keys for the swatch stay with it, so that Tab and the arrows do not move between the
    // sheet's controls.
    const LumivaultView* view = swatch->GetView();
    // FALSE here means the message is not consumed: it skips the sheet's dialog handling but is
    // still dispatched to the swatch or its view.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        (pMsg->hwnd == swatch->m_hWnd || (view != nullptr && pMsg->hwnd == view->m_hWnd)))
        return FALSE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}
