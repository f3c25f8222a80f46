#pragma once
// FixPhotoStudioPane: the base of the studio panel's child dialogs (the help pane, the tool
// properties and every settings pane): it knows its studio, and Escape in it cancels the studio.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/fixphoto/filters/FixPhotoFilterType.h"

class FixPhotoDlg;

class FixPhotoStudioPane : public OUIDialog {
public:
    FixPhotoStudioPane(FixPhotoDlg* owner, UINT templateId) : OUIDialog(templateId, nullptr), m_owner(owner), m_templateId(templateId) {}

    BOOL CreatePane(CWnd* parent) { return Create(m_templateId, parent); }
    virtual void UpdateEnabled() {}
    // The pane's height from its template, which the panel keeps.
    int GetPaneHeight() const;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    FixPhotoDlg* GetOwner() const { return m_owner; }

protected:
    BOOL OnInitDialog() override;

    FixPhotoDlg* m_owner;
    UINT m_templateId;
};
