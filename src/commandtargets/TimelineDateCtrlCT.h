#pragma once
// TimelineDateCtrlCT: the date navigator's command target: the expand and collapse commands of
// its context menu, and the album's item hints that change which dates it lists. The navigator
// makes it through its factory and deletes it.
#include "src/commandtargets/BaseCT.h"

class CCmdUI;
class TimelineDateCtrl;

class TimelineDateCtrlCT : public BaseCT {
    DECLARE_DYNAMIC(TimelineDateCtrlCT)
public:
    // The navigator may be null: every command then does nothing and every update disables.
    explicit TimelineDateCtrlCT(TimelineDateCtrl* navigator);

    // The factory the navigator makes its target with.
    static OUICmdTarget* Make(TimelineDateCtrl* navigator);

    int OnHint(Hint* hint) override;

protected:
    void OnExpand();
    void OnUpdateExpand(CCmdUI* cmdUI);
    void OnCollapse();
    void OnUpdateCollapse(CCmdUI* cmdUI);
    void OnExpandAll();
    void OnUpdateExpandAll(CCmdUI* cmdUI);
    void OnCollapseAll();
    void OnUpdateCollapseAll(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

    TimelineDateCtrl* m_navigator;
};
