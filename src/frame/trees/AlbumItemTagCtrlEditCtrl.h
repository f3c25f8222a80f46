#pragma once
// AlbumItemTagCtrlEditCtrl: the editor laid over a tag's name in the tag tree. Every pause in
// typing applies the name as it stands; Enter, Escape and a click elsewhere end the edit, each
// keeping what was typed.
#include "src/controls/AutoDeleteEditCtrl.h"

class AlbumItemTagCtrl;

class AlbumItemTagCtrlEditCtrl : public AutoDeleteEditCtrl {
public:
    explicit AlbumItemTagCtrlEditCtrl(AlbumItemTagCtrl* control) : m_control(control) {}

    void OnTypingPause() override;
    void OnEndEdit() override;

protected:
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    AlbumItemTagCtrl* m_control;
};
