#include "src/commandtargets/AlbumItemTagCtrlCT.h"

#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/dialogs/AlbumItemTagDlg.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"
#include "src/tags/TagHints.h"
#include "src/views/commands/CmdTreeCtrl.h"

IMPLEMENT_DYNAMIC(AlbumItemTagCtrlCT, BaseCT)

BEGIN_MESSAGE_MAP(AlbumItemTagCtrlCT, BaseCT)
ON_COMMAND(ID_TAG_ADD, OnAddTag)
ON_COMMAND(ID_TAG_DELETE, OnDeleteTag)
ON_UPDATE_COMMAND_UI(ID_TAG_DELETE, OnUpdateDeleteTag)
ON_COMMAND(ID_TAG_EXPAND, OnExpand)
ON_UPDATE_COMMAND_UI(ID_TAG_EXPAND, OnUpdateExpand)
ON_COMMAND(ID_TAG_COLLAPSE, OnCollapse)
ON_UPDATE_COMMAND_UI(ID_TAG_COLLAPSE, OnUpdateCollapse)
ON_COMMAND(ID_TAG_EXPAND_ALL, OnExpandAll)
ON_UPDATE_COMMAND_UI(ID_TAG_EXPAND_ALL, OnUpdateExpandAll)
ON_COMMAND(ID_TAG_COLLAPSE_ALL, OnCollapseAll)
ON_UPDATE_COMMAND_UI(ID_TAG_COLLAPSE_ALL, OnUpdateCollapseAll)
ON_COMMAND_RANGE(ID_TAG_SORT_ASCENDING, ID_TAG_SORT_CUSTOM, OnSort)
ON_UPDATE_COMMAND_UI_RANGE(ID_TAG_SORT_ASCENDING, ID_TAG_SORT_CUSTOM, OnUpdateSort)
END_MESSAGE_MAP()

namespace {

// What Collapse acts on: the row when it is open, else its parent when that is open.
AlbumItemTagCtrlItem* CollapseTarget(AlbumItemTagCtrlItem* row)
{
    if (row == nullptr)
        return nullptr;
    if (row->IsExpanded())
        return row;
    AlbumItemTagCtrlItem* parent = row->GetParent();
    return parent != nullptr && parent->IsExpanded() ? parent : nullptr;
}

// The tag and every tag below it, the tag first.
CPtrArray WithDescendants(AlbumItemTag* tag)
{
    CPtrArray tags;
    tag->GetDescendants(tags);
    tags.InsertAt(0, tag);
    return tags;
}

CPtrArray TagsOf(Hint* hint)
{
    CPtrArray tags;
    if (auto* tagHint = dynamic_cast<ItemTagHint*>(hint))
        tagHint->GetTags(tags);
    return tags;
}

} // namespace

AlbumItemTagCtrlCT::AlbumItemTagCtrlCT(AlbumItemTagCtrl* tree) : BaseCT(nullptr), m_tree(tree)
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

std::unique_ptr<AlbumItemTagCtrlTarget> AlbumItemTagCtrlCT::Make(AlbumItemTagCtrl& tree)
{
    return std::make_unique<AlbumItemTagCtrlCT>(&tree);
}

void AlbumItemTagCtrlCT::RunNewTagDialog(AlbumItemTag* parent)
{
    AlbumItemTagDlg dialog(parent, 0);
    dialog.DoModal();
}

AlbumItemTagCtrl* AlbumItemTagCtrlCT::GetDockTagCtrl() const
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? frame->GetDockFarm()->GetTagCtrl() : nullptr;
}

void AlbumItemTagCtrlCT::OnAddTag()
{
    AlbumItemTagCtrlItem* row = m_tree->GetSelectedNode();
    RunNewTagDialog(row != nullptr ? row->GetTag() : nullptr);
    if (m_tree->GetSafeHwnd() != nullptr)
        m_tree->SetFocus();
}

void AlbumItemTagCtrlCT::OnDeleteTag()
{
    AlbumItemTagCtrlItem* row = m_tree->GetSelectedNode();
    AlbumItemTag* tag = row != nullptr ? row->GetTag() : nullptr;
    if (tag == nullptr || g_pAlbumDoc == nullptr)
        return;
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_DELETE_TAG);
    AlbumItemTagCtrl::AddSearchReleaseForDelete(session.GetPtr(), tag);
    session->Add(new CmdItemTagDelete(IDS_DELETE_TAG, TRUE, tag), TRUE);
    if (GetDockTagCtrl() != nullptr)
        AlbumItemTagCtrl::AddDetachFromItems(session.GetPtr(), tag);
    ExecuteCommand(session.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

void AlbumItemTagCtrlCT::OnUpdateDeleteTag(CCmdUI* cmdUI)
{
    AlbumItemTagCtrlItem* row = m_tree->GetSelectedNode();
    AlbumItemTag* tag = row != nullptr ? row->GetTag() : nullptr;
    cmdUI->Enable(tag != nullptr && !tag->IsSmart() && !tag->IsUnassigned());
}

void AlbumItemTagCtrlCT::OnExpand()
{
    AlbumItemTagCtrlItem* row = m_tree->GetSelectedNode();
    if (row != nullptr && row->GetChildCount() > 0)
        m_tree->Expand(row);
}

void AlbumItemTagCtrlCT::OnUpdateExpand(CCmdUI* cmdUI)
{
    AlbumItemTagCtrlItem* row = m_tree->GetSelectedNode();
    cmdUI->Enable(row != nullptr && row->GetChildCount() > 0);
}

void AlbumItemTagCtrlCT::OnCollapse()
{
    if (AlbumItemTagCtrlItem* target = CollapseTarget(m_tree->GetSelectedNode()))
        m_tree->Collapse(target);
}

void AlbumItemTagCtrlCT::OnUpdateCollapse(CCmdUI* cmdUI)
{
    cmdUI->Enable(CollapseTarget(m_tree->GetSelectedNode()) != nullptr);
}

void AlbumItemTagCtrlCT::OnExpandAll()
{
    m_tree->ExpandAll();
}

void AlbumItemTagCtrlCT::OnUpdateExpandAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_tree->GetCollapsedCount() > 0);
}

void AlbumItemTagCtrlCT::OnCollapseAll()
{
    m_tree->CollapseAll();
}

void AlbumItemTagCtrlCT::OnUpdateCollapseAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_tree->GetExpandedCount() > 0);
}

void AlbumItemTagCtrlCT::OnSort(UINT id)
{
    // Not undoable: the order is a view of the tags, not a change to them.
    Kernel::CPtr<CmdAlbumItemTagSort> sort =
        new CmdAlbumItemTagSort(IDS_TAG_SORT, TRUE, static_cast<int>(id - ID_TAG_SORT_ASCENDING));
    sort->Do();
}

void AlbumItemTagCtrlCT::OnUpdateSort(CCmdUI* cmdUI)
{
    const int mode = static_cast<int>(cmdUI->m_nID - ID_TAG_SORT_ASCENDING);
    cmdUI->SetCheck(g_pAlbumDoc != nullptr && g_pAlbumDoc->GetTagSortOrder() == mode ? 1 : 0);
}

int AlbumItemTagCtrlCT::OnHint(Hint* hint)
{
    BaseCT::OnHint(hint);
    if (hint == nullptr)
        return 1;
    const int id = hint->GetHintId();
    const CPtrArray tags = TagsOf(hint);
    auto first = [&tags]() { return tags.IsEmpty() ? nullptr : static_cast<AlbumItemTag*>(tags[0]); };
    switch (id) {
    case HintDocumentCleared:
        if (CurrentUser* user = MainFrame::GetAppSeam().GetCurrentUser())
            user->SetExpandedTags(CArray<GUID, const GUID&>());
        m_tree->Rebuild();
        break;
    case HintDocumentOpened:
    case HintTagReParent: m_tree->Rebuild(); break;
    case HintPhotowellEnableTag:
        for (void* tag : tags)
            for (void* each : WithDescendants(static_cast<AlbumItemTag*>(tag)))
                m_tree->RefreshCheckState(static_cast<AlbumItemTag*>(each));
        break;
    case HintItemAdd:
    case HintItemDelete: RecountItemTags(hint); break;
    case HintTagSort: m_tree->SortItems(); break;
    case HintTagAdd:
        if (AlbumItemTag* tag = first()) {
            m_tree->AddTag(tag);
            // Undo and Redo bring a tag back quietly; only a new tag is shown to the user.
            if (hint->GetHintStep() == HintStepDo)
                ShowNewTag(tag);
        }
        break;
    case HintTagDelete:
        if (AlbumItemTag* tag = first())
            m_tree->RemoveTag(tag);
        break;
    case HintTagAttach:
    case HintTagDetach:
        for (void* tag : tags)
            m_tree->RefreshUsage(static_cast<AlbumItemTag*>(tag));
        break;
    case HintTagName:
        // Measuring under the open rename box would move the row the user is typing in.
        for (void* tag : tags) {
            if (m_tree->GetRenameEditor() != nullptr && m_tree->GetRenameEditor()->GetSafeHwnd() != nullptr)
                break;
            m_tree->RefreshName(static_cast<AlbumItemTag*>(tag));
        }
        m_tree->SortItems();
        break;
    case HintSysColorChange: m_tree->UpdateColours(); break;
    default: break;
    }
    RecountBuiltInTags(id);
    return 1;
}

void AlbumItemTagCtrlCT::RecountItemTags(Hint* hint)
{
    CPtrArray items;
    if (auto* itemHint = dynamic_cast<AlbumItemHint*>(hint))
        itemHint->GetItems(items);
    else if (auto* tagHint = dynamic_cast<ItemTagHint*>(hint))
        tagHint->GetItems(items);
    CPtrArray tags;
    for (void* entry : items) {
        CPtrArray own;
        static_cast<AlbumItem*>(entry)->GetTags(own);
        for (void* tag : own)
            if (tags.IsEmpty() || tags[tags.GetSize() - 1] != tag)
                tags.Add(tag);
    }
    for (void* tag : tags)
        for (void* each : WithDescendants(static_cast<AlbumItemTag*>(tag)))
            m_tree->RefreshUsage(static_cast<AlbumItemTag*>(each));
    if (g_pAlbumDoc == nullptr)
        return;
    CPtrArray builtIn;
    g_pAlbumDoc->GetBuiltInTags(builtIn);
    for (void* tag : builtIn)
        m_tree->RefreshUsage(static_cast<AlbumItemTag*>(tag));
}

void AlbumItemTagCtrlCT::ShowNewTag(AlbumItemTag* tag)
{
    AlbumItemTagCtrlItem* row = m_tree->FindNode(tag);
    if (row == nullptr)
        return;
    m_tree->ExpandPath(row);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_TAG_CTRL_SELECTION);
    session->Add(new CmdAlbumItemTagCtrlSelection(IDS_TAG_CTRL_SELECTION, FALSE, m_tree, row), TRUE);
    session->Add(new CmdAlbumItemTagCtrlEnsureVisible(IDS_TAG_CTRL_ENSURE_VISIBLE, FALSE, m_tree, row), TRUE);
    session->Do();
}

void AlbumItemTagCtrlCT::RecountBuiltInTags(int hintId)
{
    if (g_pAlbumDoc == nullptr)
        return;
    CPtrArray builtIn;
    g_pAlbumDoc->GetBuiltInTags(builtIn);
    for (void* entry : builtIn) {
        auto* tag = static_cast<AlbumItemTag*>(entry);
        if (tag != nullptr && tag->IsAffectedByHint(hintId))
            m_tree->RefreshUsage(tag);
    }
}
