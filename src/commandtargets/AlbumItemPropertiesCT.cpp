#include "src/commandtargets/AlbumItemPropertiesCT.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/AlbumItemTagListBox.h"
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemMetaDataPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPhotoPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPropertiesBar.h"
#include "src/dialogs/properties/AlbumItemPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"
#include "src/tags/TagHints.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/photowell/PhotowellMode.h"

IMPLEMENT_DYNAMIC(AlbumItemPropertiesCT, BaseCT)

BEGIN_MESSAGE_MAP(AlbumItemPropertiesCT, BaseCT)
ON_COMMAND_RANGE(ID_PROPERTIES_GENERAL_PAGE, ID_PROPERTIES_METADATA_PAGE, OnSelectPage)
ON_UPDATE_COMMAND_UI_RANGE(ID_PROPERTIES_GENERAL_PAGE, ID_PROPERTIES_METADATA_PAGE, OnUpdateSelectPage)
ON_COMMAND(ID_PROPERTIES_ASSIGN_TAG, OnAssignTag)
ON_UPDATE_COMMAND_UI(ID_PROPERTIES_ASSIGN_TAG, OnUpdateAssignTag)
ON_COMMAND(ID_PROPERTIES_DELETE_TAG, OnDeleteTag)
ON_UPDATE_COMMAND_UI(ID_PROPERTIES_DELETE_TAG, OnUpdateDeleteTag)
ON_COMMAND(ID_PROPERTIES_ADD_TAG, OnAddTag)
END_MESSAGE_MAP()

namespace {

// The six hints of item file paths refreshed or set in bulk, which have no names of their own.
constexpr int HintItemPathsFirst = 322;

int PageOfCommand(UINT id)
{
    return static_cast<int>(id - ID_PROPERTIES_GENERAL_PAGE) + 1;
}

CPtrArray ItemsOf(Hint* hint)
{
    CPtrArray items;
    if (auto* itemHint = dynamic_cast<AlbumItemHint*>(hint))
        itemHint->GetItems(items);
    else if (auto* tagHint = dynamic_cast<ItemTagHint*>(hint))
        tagHint->GetItems(items);
    return items;
}

CPtrArray SelectedItems()
{
    CPtrArray items;
    GetPropertiesAlbumItems(items);
    return items;
}

BOOL SelectionIsEmpty()
{
    PhotowellMode* mode = GetActivePhotowellMode();
    return mode == nullptr || mode->GetSelection().GetCount() == 0 ? TRUE : FALSE;
}

// Whether a page's lock hint asks for its picture again: it never got one, or the item it
// works on has just been write-locked under a running read.
BOOL LockConcernsPage(const CPtrArray& hintItems, const GUID& shown, BOOL composing)
{
    if (shown == GUID_NULL)
        return TRUE;
    for (INT_PTR i = 0; i < hintItems.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(hintItems[i]);
        if (item->GetID() == shown)
            return (item->GetLockFlags() & AlbumItem::WriteLock) != 0 && composing ? TRUE : FALSE;
    }
    return FALSE;
}

} // namespace

AlbumItemPropertiesCT::AlbumItemPropertiesCT() : BaseCT(GetAlbumView())
{
    if (MainFrame* frame = MainFrame::GetMainFrame()) {
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_GENERAL_PROPERTIES_CMD_GROUP), this, 1);
    }
}

AlbumItemPropertiesCT::~AlbumItemPropertiesCT() = default;

std::unique_ptr<OUICmdTarget> AlbumItemPropertiesCT::Make()
{
    return std::make_unique<AlbumItemPropertiesCT>();
}

AlbumItemPropertiesDlg* AlbumItemPropertiesCT::Dialog() const
{
    return GetPropertiesDialog();
}

AlbumItemGeneralPropertiesDlg* AlbumItemPropertiesCT::GeneralPage() const
{
    AlbumItemPropertiesDlg* dialog = Dialog();
    return dialog != nullptr ? dialog->FindPageOf<AlbumItemGeneralPropertiesDlg>() : nullptr;
}

AlbumItemPhotoPropertiesDlg* AlbumItemPropertiesCT::PhotoPage() const
{
    AlbumItemPropertiesDlg* dialog = Dialog();
    return dialog != nullptr ? dialog->FindPageOf<AlbumItemPhotoPropertiesDlg>() : nullptr;
}

AlbumItemMetaDataPropertiesDlg* AlbumItemPropertiesCT::MetaDataPage() const
{
    AlbumItemPropertiesDlg* dialog = Dialog();
    return dialog != nullptr ? dialog->FindPageOf<AlbumItemMetaDataPropertiesDlg>() : nullptr;
}

void AlbumItemPropertiesCT::OnSelectPage(UINT nID)
{
    if (AlbumItemPropertiesDlg* dialog = Dialog())
        dialog->SelectPage(PageOfCommand(nID));
}

void AlbumItemPropertiesCT::OnUpdateSelectPage(CCmdUI* pCmdUI)
{
    if (AlbumItemPropertiesDlg* dialog = Dialog())
        pCmdUI->SetCheck(dialog->GetCurrentPageId() == PageOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

void AlbumItemPropertiesCT::GetAssignableTags(CPtrArray& tags)
{
    tags.RemoveAll();
    if (g_pAlbumDoc == nullptr)
        return;
    g_pAlbumDoc->GetTopLevelTags(tags);
    for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i) {
        const auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        if (tag->IsSmart() || tag->IsUnassigned())
            tags.RemoveAt(i);
    }
}

UINT AlbumItemPropertiesCT::TrackTagMenu(CMenu* menu, CPoint point, CWnd* owner)
{
    return static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, owner));
}

void AlbumItemPropertiesCT::OnAssignTag()
{
    CPtrArray tags;
    GetAssignableTags(tags);
    m_tagMenuMap.clear();
    CMenu* menu = nullptr;
    UINT nextId = TagMenuCommandFirst;
    if (!BuildTagMenu(&menu, tags, nextId, TRUE, GetTagMenuCommandCount(), TRUE, m_tagMenuMap) || menu == nullptr)
        return;
    AlbumItemGeneralPropertiesDlg* page = GeneralPage();
    ThemeBtnBarWnd* buttons = page != nullptr ? page->GetTagButtonBar() : nullptr;
    if (buttons == nullptr || buttons->GetSafeHwnd() == nullptr)
        return;
    const CPtrArray items = SelectedItems();
    if (items.IsEmpty())
        return;
    CRect place;
    buttons->GetWindowRect(&place);
    const UINT chosen = TrackTagMenu(menu, CPoint(place.left, place.bottom), page);
    if (chosen != 0)
        RunTagMenuCommand(chosen, items, m_tagMenuMap);
    m_tagMenuMap.clear();
}

void AlbumItemPropertiesCT::OnUpdateAssignTag(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!SelectionIsEmpty());
}

void AlbumItemPropertiesCT::OnDeleteTag()
{
    AlbumItemGeneralPropertiesDlg* page = GeneralPage();
    ThemeBtnBarWnd* buttons = page != nullptr ? page->GetTagButtonBar() : nullptr;
    if (buttons == nullptr || buttons->GetSafeHwnd() == nullptr || g_pAlbumDoc == nullptr)
        return;
    const CPtrArray items = SelectedItems();
    if (items.IsEmpty())
        return;
    CPtrArray tags;
    if (AlbumItemTagListBox* list = page->GetTagList())
        list->GetSelectedTags(tags);
    if (tags.IsEmpty())
        return;
    // Undone as a detach, so the undo text says so.
    Kernel::CPtr<CmdItemTagDetach> command(new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, items, tags, TRUE));
    ExecuteCommand(command.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

void AlbumItemPropertiesCT::OnUpdateDeleteTag(CCmdUI* pCmdUI)
{
    AlbumItemGeneralPropertiesDlg* page = GeneralPage();
    if (page == nullptr)
        return;
    AlbumItemTagListBox* list = page->GetTagList();
    pCmdUI->Enable(list != nullptr && list->GetSafeHwnd() != nullptr && list->GetSelCount() > 0);
}

void AlbumItemPropertiesCT::OnAddTag()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    AlbumItemTagCtrl* tree = frame != nullptr ? frame->GetDockFarm()->GetTagCtrl() : nullptr;
    if (tree == nullptr || tree->GetSafeHwnd() == nullptr)
        return;
    if (CWnd* parent = tree->GetParent())
        parent->SendMessage(WM_COMMAND, ID_TAG_ADD, 0);
}

void AlbumItemPropertiesCT::UpdateAll(const CPtrArray& selection)
{
    if (AlbumItemGeneralPropertiesDlg* general = GeneralPage()) {
        general->UpdateFileFields(selection);
        general->UpdateComment(selection);
        general->UpdateTags(selection);
        general->UpdateTitle(selection);
        general->UpdateAuthors(selection);
        general->UpdateCopyright(selection);
        general->UpdateSubject(selection);
    }
    if (AlbumItemPhotoPropertiesDlg* photo = PhotoPage()) {
        photo->UpdatePhotoFields(selection);
        photo->UpdateHistogram(selection);
    }
    if (AlbumItemMetaDataPropertiesDlg* metadata = MetaDataPage())
        metadata->UpdateMetaData(selection);
}

int AlbumItemPropertiesCT::OnHint(Hint* hint)
{
    if (hint == nullptr || Dialog() == nullptr)
        return 1;
    AlbumItemGeneralPropertiesDlg* general = GeneralPage();
    AlbumItemPhotoPropertiesDlg* photo = PhotoPage();
    AlbumItemMetaDataPropertiesDlg* metadata = MetaDataPage();
    const CPtrArray hintItems = ItemsOf(hint);
    const auto anySelected = [&hintItems] { return PropertiesConcernsSelection(hintItems, TRUE); };
    switch (hint->GetHintId()) {
    case HintDocumentCleared:
    case HintDocumentCreated:
    case HintDocumentOpened:
    case HintPhotowellSelectionSet:
    case HintPropertiesBar:
        UpdateAll(SelectedItems());
        break;
    case HintItemNotes:
    case HintItemTitle:
    case HintItemSubject:
    case HintItemAuthors:
    case HintItemCopyright: {
        // An open edit makes these itself; the page follows once it ends.
        if (general == nullptr || general->IsEditing() || !anySelected())
            break;
        const CPtrArray selection = SelectedItems();
        switch (hint->GetHintId()) {
        case HintItemNotes: general->UpdateComment(selection); break;
        case HintItemTitle: general->UpdateTitle(selection); break;
        case HintItemSubject: general->UpdateSubject(selection); break;
        case HintItemAuthors: general->UpdateAuthors(selection); break;
        default: general->UpdateCopyright(selection); break;
        }
        break;
    }
    case HintMetaDataSync:
        if (auto* guids = dynamic_cast<GuidPayload*>(hint); guids != nullptr && g_pAlbumDoc != nullptr && metadata) {
            CPtrArray written;
            g_pAlbumDoc->FindItemsByGuid(guids->GetGuids(), written);
            if (PropertiesConcernsSelection(written, FALSE))
                metadata->UpdateMetaData(written);
        }
        break;
    case HintItemDelete:
        if (AlbumItemPropertiesBar* bar = GetPropertiesBar())
            bar->RefreshCurrentPage();
        break;
    case HintItemRefreshStatus:
    case HintItemRevert:
    case HintItemPathsFirst:
    case HintItemPathsFirst + 1:
    case HintItemPathsFirst + 2:
    case HintItemPathsFirst + 3:
    case HintItemPathsFirst + 4:
    case HintItemPathsFirst + 5:
    case HintItemRefreshPath:
    case HintItemSetPath:
        if (anySelected()) {
            const CPtrArray selection = SelectedItems();
            if (general != nullptr)
                general->UpdateFileFields(selection);
            if (photo != nullptr) {
                photo->UpdatePhotoFields(selection);
                photo->UpdateHistogram(selection);
            }
            if (metadata != nullptr)
                metadata->UpdateMetaData(selection);
        }
        break;
    case HintItemLock:
        if (anySelected()) {
            const CPtrArray selection = SelectedItems();
            if (photo != nullptr && LockConcernsPage(hintItems, photo->GetShownItemId(), photo->IsComposing()))
                photo->UpdateHistogram(selection);
            if (metadata != nullptr &&
                LockConcernsPage(hintItems, metadata->GetShownItemId(), metadata->IsComposing()))
                metadata->UpdateMetaData(selection);
        }
        break;
    case HintItemTransform:
    case HintItemRotate:
    case HintItemFlip:
        if (photo != nullptr && anySelected())
            photo->UpdatePhotoFields(SelectedItems());
        break;
    case HintTagAdd:
    case HintTagDelete:
    case HintTagName:
        if (general != nullptr)
            general->UpdateTags(SelectedItems());
        break;
    case HintTagAttach:
    case HintTagDetach:
        if (general != nullptr && anySelected())
            general->UpdateTags(SelectedItems());
        break;
    default:
        break;
    }
    return 1;
}
