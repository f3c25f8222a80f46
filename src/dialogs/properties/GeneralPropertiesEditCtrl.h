#pragma once
// GeneralPropertiesEditCtrl: the editor laid over a text field of the general properties page.
// A pause in typing applies the text to the selection; Enter, Escape and a click elsewhere end
// the edit, each keeping what was typed.
#include "src/controls/AutoDeleteEditCtrl.h"

class AlbumItemGeneralPropertiesDlg;

class GeneralPropertiesEditCtrl : public AutoDeleteEditCtrl {
public:
    GeneralPropertiesEditCtrl(AlbumItemGeneralPropertiesDlg* page, BOOL multiLine)
        : m_page(page), m_multiLine(multiLine)
    {
    }

    BOOL IsMultiLine() const { return m_multiLine; }

    void OnTypingPause() override;
    void OnEndEdit() override;

protected:
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    AlbumItemGeneralPropertiesDlg* m_page;
    BOOL m_multiLine;
};
