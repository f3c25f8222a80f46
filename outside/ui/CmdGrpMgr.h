#pragma once
// Command groups: windows (broadcasts) hand their commands to the observers of the named groups
// they joined before ordinary routing, so that command targets which are not windows receive
// every menu, tool-bar and accelerator command of the group through their message maps.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

class OUIBroadcast;

// OUICmdTarget: the base of every command target that observes broadcasts.
class OUICmdTarget : public CCmdTarget {
    DECLARE_DYNAMIC(OUICmdTarget)
public:
    OUICmdTarget() = default;
    // Leaves every broadcast it still observes.
    ~OUICmdTarget() override;
    OUICmdTarget(const OUICmdTarget&) = delete;
    OUICmdTarget& operator=(const OUICmdTarget&) = delete;

private:
    friend class OUIBroadcast;
    std::vector<OUIBroadcast*> m_observed;
};

// OUIBroadcast: offers commands to its observers, then to the observers of each group it joined.
class OUIBroadcast {
public:
    OUIBroadcast() = default;
    virtual ~OUIBroadcast();
    OUIBroadcast(const OUIBroadcast&) = delete;
    OUIBroadcast& operator=(const OUIBroadcast&) = delete;

    // Appends the target once; a second registration changes nothing.
    void AddObserver(OUICmdTarget* target);
    // FALSE when the target did not observe this broadcast.
    BOOL DelObserver(OUICmdTarget* target);
    BOOL HasObserver(const OUICmdTarget* target) const;
    const std::vector<OUICmdTarget*>& GetObservers() const { return m_observers; }

    // Offers the command (or its update) to the observers in registration order, own observers
    // first; TRUE as soon as one handled it. Observers that leave meanwhile are skipped.
    BOOL ReflectOnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo, CCmdTarget* pSender);
    // The sender of the reflection running now on this thread, else nullptr.
    static CCmdTarget* GetReflectSender();

private:
    friend class OUICmdGrpMgr;
    void JoinGroup(OUIBroadcast* group);
    void LeaveGroup(OUIBroadcast* group);
    BOOL OfferToObservers(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    std::vector<OUICmdTarget*> m_observers;
    std::vector<OUIBroadcast*> m_groups;  // the groups whose observers this broadcast reaches
    std::vector<OUIBroadcast*> m_members; // for a group: the broadcasts that joined it
};

// OUICmdGrpMgr: the named command groups of a frame.
class OUICmdGrpMgr {
public:
    OUICmdGrpMgr() = default;
    ~OUICmdGrpMgr();
    OUICmdGrpMgr(const OUICmdGrpMgr&) = delete;
    OUICmdGrpMgr& operator=(const OUICmdGrpMgr&) = delete;

    // The target gets every command and command update of the group (made on first use).
    BOOL RegisterObserver(LPCTSTR groupName, OUICmdTarget* target, int flags);
    // The broadcast's commands go to the group's observers (made on first use).
    BOOL AddBroadcast(LPCTSTR groupName, OUIBroadcast* broadcast, int flags);
    BOOL RemoveBroadcast(LPCTSTR groupName, OUIBroadcast* broadcast);
    // The group, or nullptr when no group has that name.
    OUIBroadcast* GetGroup(LPCTSTR groupName) const;

private:
    OUIBroadcast* FindOrAddGroup(LPCTSTR groupName);
    std::map<CString, std::unique_ptr<OUIBroadcast>> m_groups;
};
