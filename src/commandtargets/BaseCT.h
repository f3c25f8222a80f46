#pragma once
// BaseCT: the base of every command target. A target gets the commands of the command groups it
// joins through its message map, and the album's hints through the main frame's list of targets,
// which it joins when it is made and leaves when it goes.
#include "outside/ui/CmdGrpMgr.h"
#include "src/document/HintReceiver.h"

class BaseCT : public OUICmdTarget, public HintReceiver {
    DECLARE_DYNAMIC(BaseCT)
public:
    // The window or view the target works for, or null; not owned.
    explicit BaseCT(CWnd* window);
    ~BaseCT() override;

    // HintBroadcastCode hands the hint to OnHint; every other code means nothing here.
    void OnBroadcast(UINT code, Hint* hint) override;
    // The target's hint handler: 1 when the hint was taken. A subclass calls its base's first and
    // stops when that gave 0.
    virtual int OnHint(Hint* hint);

    CWnd* GetWindow() const { return m_pWindow; }

protected:
    // The named menu dropped down under the main tool bar's button of the command, which shows
    // pressed while the menu is open; nothing without that button.
    static void TrackToolBarMenu(UINT commandId, LPCTSTR menuName);

    CWnd* m_pWindow;
};
