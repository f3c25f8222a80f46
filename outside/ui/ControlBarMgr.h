#pragma once
// OUIControlBarMgr: keeps a frame's bar layout (which bars show, where they dock or float) in
// the registry, together with what each manager of bars keeps of its own bars (a tool-bar
// manager's buttons, say) under the common sub-key.
#include <initializer_list>
#include <vector>

#include "platform/core/CString.h"
#include "platform/registry/WinReg.h"
#include "platform/ui/DocView.h"

class OUIControlBarMgr;

// The managers whose bars are saved and restored together.
class OUIControlBarMgrList : public std::vector<OUIControlBarMgr*> {
public:
    OUIControlBarMgrList() = default;
    OUIControlBarMgrList(std::initializer_list<OUIControlBarMgr*> managers) : std::vector<OUIControlBarMgr*>(managers) {}
    void AddTail(OUIControlBarMgr* manager) { push_back(manager); }
};

// With this flag, SaveState and LoadState also keep the frame's bar layout.
#define OUI_CBM_FRAMELAYOUT 0x0001

class OUIControlBarMgr {
public:
    OUIControlBarMgr() = default;
    virtual ~OUIControlBarMgr() = default;

    // The sub-key, below each state's own key, where managers keep their bars.
    static void SetRegSubKey(LPCTSTR lpszSubKey);
    static CString GetRegSubKey();

    // Stores under HKEY_CURRENT_USER\Software\<regKey>\<section>; FALSE when nothing could be written.
    static BOOL SaveState(LPCTSTR lpszRegKey, LPCTSTR lpszSection, CFrameWnd* pFrame,
                          const OUIControlBarMgrList& managers, int flags);
    // Puts back what SaveState stored; 0 when nothing was restored (no state, or none of its bars exist).
    static BOOL LoadState(LPCTSTR lpszRegKey, LPCTSTR lpszSection, CFrameWnd* pFrame,
                          const OUIControlBarMgrList& managers, int flags);

protected:
    // A manager's own bars, under the key given (opened for writing, or for reading); the
    // default keeps nothing. LoadBars gives whether it restored anything.
    virtual BOOL SaveBars(HKEY key);
    virtual BOOL LoadBars(HKEY key);
};
