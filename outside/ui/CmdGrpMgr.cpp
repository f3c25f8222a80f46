// Command groups: observer lists kept from both sides, so that whichever of a target, a
// broadcast or a group goes first, no pointer to it is left behind.
#include "outside/ui/CmdGrpMgr.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(OUICmdTarget, CCmdTarget)

namespace {

// Each thread has its own sender, set by ReflectOnCmdMsg for the length of one reflection.
thread_local CCmdTarget* t_reflectSender = nullptr;

// Removes the first match and keeps the order of the rest, which is the order in which commands
// are offered. One removal is enough, because the functions that add entries refuse duplicates.
template <typename T>
bool Erase(std::vector<T*>& list, const T* value)
{
    auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

template <typename T>
bool Contains(const std::vector<T*>& list, const T* value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// DelObserver also removes the broadcast from m_observed, so the list shrinks with each turn until
// the loop ends; iterators into it would not survive this.
OUICmdTarget::~OUICmdTarget()
{
    while (!m_observed.empty())
        m_observed.back()->DelObserver(this);
}

// Undoes three kinds of link: its observers, the groups it joined and, when it is itself a group,
// the broadcasts that joined it. Each call edits the lists on both sides.
OUIBroadcast::~OUIBroadcast()
{
    while (!m_observers.empty())
        DelObserver(m_observers.back());
    while (!m_groups.empty())
        LeaveGroup(m_groups.back());
    while (!m_members.empty())
        m_members.back()->LeaveGroup(this);
}

void OUIBroadcast::AddObserver(OUICmdTarget* target)
{
    // One entry per target keeps both lists matched, so that a single DelObserver ends the link.
    if (target == nullptr || HasObserver(target))
        return;
    m_observers.push_back(target);
    target->m_observed.push_back(this);
}

BOOL OUIBroadcast::DelObserver(OUICmdTarget* target)
{
    if (target == nullptr || !Erase(m_observers, target))
        return FALSE;
    Erase(target->m_observed, static_cast<const OUIBroadcast*>(this));
    return TRUE;
}

BOOL OUIBroadcast::HasObserver(const OUICmdTarget* target) const
{
    return Contains(m_observers, target) ? TRUE : FALSE;
}

void OUIBroadcast::JoinGroup(OUIBroadcast* group)
{
    // A broadcast in its own group would offer each command to its observers twice.
    if (group == nullptr || group == this || Contains(m_groups, group))
        return;
    m_groups.push_back(group);
    group->m_members.push_back(this);
}

void OUIBroadcast::LeaveGroup(OUIBroadcast* group)
{
    if (Erase(m_groups, group))
        Erase(group->m_members, static_cast<const OUIBroadcast*>(this));
}

BOOL OUIBroadcast::OfferToObservers(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A handler may delete targets, so walk a copy and skip those that left.
    const std::vector<OUICmdTarget*> observers = m_observers;
    // HasObserver only compares pointers, so a target deleted by an earlier handler is skipped
    // without being touched. Targets added during the walk are not in the copy and wait for the
    // next command.
    for (OUICmdTarget* target : observers)
        if (HasObserver(target) && target->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

// Goes one level deep: a group's own groups are not followed. With own observer A and a joined
// group holding B and C, the order is A, B, C, and C is not asked if B handles the command.
BOOL OUIBroadcast::ReflectOnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo,
                                   CCmdTarget* pSender)
{
    CCmdTarget* const saved = t_reflectSender;
    t_reflectSender = pSender;
    BOOL handled = OfferToObservers(nID, nCode, pExtra, pHandlerInfo);
    // Copied after the own observers ran, since they may change the memberships. The Contains test
    // then skips a group that was left or destroyed meanwhile.
    const std::vector<OUIBroadcast*> groups = m_groups;
    for (size_t i = 0; !handled && i < groups.size(); ++i)
        if (Contains(m_groups, groups[i]))
            handled = groups[i]->OfferToObservers(nID, nCode, pExtra, pHandlerInfo);
    // Puts back the previous value instead of clearing it, so that a reflection started inside a
    // handler does not lose the outer sender.
    t_reflectSender = saved;
    return handled;
}

CCmdTarget* OUIBroadcast::GetReflectSender()
{
    return t_reflectSender;
}

// Destroying the map destroys the groups, whose destructors unlink their observers and members;
// those objects are not owned and live on.
OUICmdGrpMgr::~OUICmdGrpMgr() = default;

OUIBroadcast* OUICmdGrpMgr::FindOrAddGroup(LPCTSTR groupName)
{
    if (groupName == nullptr)
        return nullptr;
    // Indexing inserts an empty pointer for a new name, which is filled below. Groups are separate
    // heap objects, so their addresses hold while the map grows.
    std::unique_ptr<OUIBroadcast>& group = m_groups[CString(groupName)];
    if (!group)
        group = std::make_unique<OUIBroadcast>();
    return group.get();
}

BOOL OUICmdGrpMgr::RegisterObserver(LPCTSTR groupName, OUICmdTarget* target, int)
{
    OUIBroadcast* group = FindOrAddGroup(groupName);
    if (group == nullptr || target == nullptr)
        return FALSE;
    group->AddObserver(target);
    return TRUE;
}

BOOL OUICmdGrpMgr::AddBroadcast(LPCTSTR groupName, OUIBroadcast* broadcast, int)
{
    OUIBroadcast* group = FindOrAddGroup(groupName);
    if (group == nullptr || broadcast == nullptr)
        return FALSE;
    broadcast->JoinGroup(group);
    return TRUE;
}

BOOL OUICmdGrpMgr::RemoveBroadcast(LPCTSTR groupName, OUIBroadcast* broadcast)
{
    // Uses GetGroup so that removing from an unknown name does not create a group.
    OUIBroadcast* group = GetGroup(groupName);
    if (group == nullptr || broadcast == nullptr || !Contains(broadcast->m_groups, group))
        return FALSE;
    broadcast->LeaveGroup(group);
    return TRUE;
}

OUIBroadcast* OUICmdGrpMgr::GetGroup(LPCTSTR groupName) const
{
    if (groupName == nullptr)
        return nullptr;
    auto found = m_groups.find(CString(groupName));
    return found != m_groups.end() ? found->second.get() : nullptr;
}
