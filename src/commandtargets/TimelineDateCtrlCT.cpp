/*
 * Connects the date navigator to the expand and collapse commands and to the album's hints.
 * Commands act on the selected entry or on the whole tree, and an update handler beside each one
 * sets whether it is enabled. Hints go through OnHint, which collects the items concerned and
 * picks the smallest matching change: add, remove, update, recolour or a full rebuild.
 */
#include "src/commandtargets/TimelineDateCtrlCT.h"

#include "platform/core/Collections.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/document/Hint.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/items/ItemHints.h"

IMPLEMENT_DYNAMIC(TimelineDateCtrlCT, BaseCT)

BEGIN_MESSAGE_MAP(TimelineDateCtrlCT, BaseCT)
ON_COMMAND(ID_DATE_EXPAND, OnExpand)
ON_UPDATE_COMMAND_UI(ID_DATE_EXPAND, OnUpdateExpand)
ON_COMMAND(ID_DATE_COLLAPSE, OnCollapse)
ON_UPDATE_COMMAND_UI(ID_DATE_COLLAPSE, OnUpdateCollapse)
ON_COMMAND(ID_DATE_EXPAND_ALL, OnExpandAll)
ON_UPDATE_COMMAND_UI(ID_DATE_EXPAND_ALL, OnUpdateExpandAll)
ON_COMMAND(ID_DATE_COLLAPSE_ALL, OnCollapseAll)
ON_UPDATE_COMMAND_UI(ID_DATE_COLLAPSE_ALL, OnUpdateCollapseAll)
END_MESSAGE_MAP()

namespace {

// What Collapse acts on: the entry when it is open, else its parent when that is open.
TimelineDateCtrlItem* CollapseTarget(TimelineDateCtrlItem* entry)
{
    // Shared by OnCollapse and OnUpdateCollapse, so the command is enabled exactly when it has
    // something to close. For example, a closed day selected under an open month gives the month,
    // while an open month gives itself. A closed entry without an open parent gives null.
    if (entry == nullptr)
        return nullptr;
    if (entry->IsExpanded())
        return entry;
    TimelineDateCtrlItem* parent = entry->GetParent();
    return parent != nullptr && parent->IsExpanded() ? parent : nullptr;
}

} // namespace

TimelineDateCtrlCT::TimelineDateCtrlCT(TimelineDateCtrl* navigator) : BaseCT(navigator), m_navigator(navigator)
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

OUICmdTarget* TimelineDateCtrlCT::Make(TimelineDateCtrl* navigator)
{
    return new TimelineDateCtrlCT(navigator);
}

void TimelineDateCtrlCT::OnExpand()
{
    TimelineDateCtrlItem* entry = m_navigator != nullptr ? m_navigator->GetSelectedItem() : nullptr;
    // An entry without children has nothing to open; OnUpdateExpand makes the same test, so the
    // two must change together.
    if (entry != nullptr && entry->GetChildCount() > 0)
        m_navigator->Expand(entry);
}

void TimelineDateCtrlCT::OnUpdateExpand(CCmdUI* cmdUI)
{
    TimelineDateCtrlItem* entry = m_navigator != nullptr ? m_navigator->GetSelectedItem() : nullptr;
    cmdUI->Enable(entry != nullptr && entry->GetChildCount() > 0);
}

void TimelineDateCtrlCT::OnCollapse()
{
    // A non-null target implies a non-null navigator, because a null one passes a null entry to
    // CollapseTarget.
    if (TimelineDateCtrlItem* target = CollapseTarget(m_navigator != nullptr ? m_navigator->GetSelectedItem() : nullptr))
        m_navigator->Collapse(target);
}

void TimelineDateCtrlCT::OnUpdateCollapse(CCmdUI* cmdUI)
{
    cmdUI->Enable(CollapseTarget(m_navigator != nullptr ? m_navigator->GetSelectedItem() : nullptr) != nullptr);
}

void TimelineDateCtrlCT::OnExpandAll()
{
    if (m_navigator != nullptr && m_navigator->GetSelectedItem() != nullptr)
        m_navigator->ExpandAll();
}

void TimelineDateCtrlCT::OnUpdateExpandAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_navigator != nullptr && m_navigator->CountCollapsed() > 0);
}

void TimelineDateCtrlCT::OnCollapseAll()
{
    if (m_navigator != nullptr && m_navigator->GetSelectedItem() != nullptr)
        m_navigator->CollapseAll();
}

void TimelineDateCtrlCT::OnUpdateCollapseAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_navigator != nullptr && m_navigator->CountExpanded() > 0);
}

int TimelineDateCtrlCT::OnHint(Hint* hint)
{
    // The base class sees the hint first; its result is not used, and this handler returns 1 on
    // every path.
    BaseCT::OnHint(hint);
    if (m_navigator == nullptr || hint == nullptr)
        return 1;
    // Stays empty when the hint is not an AlbumItemHint, so the calls below may receive an empty
    // list.
    CPtrArray items;
    if (const auto* itemHint = dynamic_cast<const AlbumItemHint*>(hint))
        itemHint->GetItems(items);
    const int id = hint->GetHintId();
    // 322 to 327: the other changes to items, which may also move them to other dates.
    if (id >= 322 && id <= 327) {
        // These ids are finished here and do not reach the switch: 322 and 327 both update the
        // items, while 328 goes on to the cases below.
        m_navigator->UpdateItems(items);
        return 1;
    }
    switch (id) {
    case HintDocumentCleared:
    // The whole set of items has changed with the document, so the tree is built anew instead of
    // being patched item by item.
    case HintDocumentOpened: m_navigator->Rebuild(); break;
    case HintItemAdd: m_navigator->AddItems(items); break;
    case HintItemDelete: m_navigator->RemoveItems(items); break;
    case HintItemRefreshStatus:
    case HintItemDates:
    case HintItemRevert:
    case HintItemRefreshPath:
    // Updated rather than added or removed: the items stay in the album, but the date they are
    // listed under may differ.
    case HintItemMoveFile: m_navigator->UpdateItems(items); break;
    case HintSysColorChange: m_navigator->RecalcColours(); break;
    default: break;
    }
    return 1;
}
