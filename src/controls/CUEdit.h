#pragma once
// CUEdit: the destination-folder edit. Folders below the home folder show that prefix with every
// component shortened to "/..."; the owner always reads and sets the real path, and an edit
// inside the shortened part switches the field to the full path and replays the edit there.
#include "platform/uihost/controls/Controls.h"
#include "src/base/ProfilePathForms.h"

class CUEdit : public CEdit {
    DECLARE_DYNAMIC(CUEdit)
public:
    explicit CUEdit(const CString& profileFolder);

    void SetPath(const CString& path);
    const CString& GetPath() const { return m_realPath; }

protected:
    BOOL m_bTextSet = FALSE;
    CString m_realPath;
    CString m_displayText;
    ProfilePathForms m_forms;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;

    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnChange();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPath(BOOL force);
    void EditAbbreviated(const CString& text, bool stillAbbreviated);
    void Abbreviate(const CString& text);
    void RememberSelection();
};
