#pragma once
// The studio panel's upper two panes: the help pane and the tool properties, which shows the
// settings pane of the current step. Both stay empty until the settings panes exist; the panel
// relies only on the operations here.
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

protected:
    BOOL OnInitDialog() override;

    FixPhotoDlg* m_owner;
    UINT m_templateId;
};

class FixPhotoHelpDlg : public FixPhotoStudioPane {
public:
    explicit FixPhotoHelpDlg(FixPhotoDlg* owner) : FixPhotoStudioPane(owner, IDD_FIX_PHOTO_HELP) {}
    virtual void ShowPane(FixPhotoFilterType::Type type) { (void)type; }
};

class FixPhotoToolPropertiesDlg : public FixPhotoStudioPane {
public:
    FixPhotoToolPropertiesDlg(FixPhotoDlg* owner, UINT templateId) : FixPhotoStudioPane(owner, templateId) {}
    virtual void ShowPane(FixPhotoFilterType::Type type) { (void)type; }
    virtual void UpdateFromFilter() {}
    virtual void OnToolChanged() {}
};
