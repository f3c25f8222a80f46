#pragma once
// FixPhotoToolPropertiesDlg: the studio panel's area under the help pane. It makes one settings
// pane for each step of the studio's filter, keeps them by step and shows the current step's.
#include "src/fixphoto/panes/FixPhotoFilterDialog.h"

#include <map>
#include <memory>

class FixPhotoToolPropertiesDlg : public FixPhotoStudioPane {
public:
    FixPhotoToolPropertiesDlg(FixPhotoDlg* owner, UINT templateId) : FixPhotoStudioPane(owner, templateId) {}
    ~FixPhotoToolPropertiesDlg() override;

    // Shows the step's pane and hides the others; the pane already shown stays as it is.
    virtual void ShowPane(FixPhotoFilterType::Type type);
    virtual void UpdateFromFilter();
    void UpdateEnabled() override;
    virtual void OnToolChanged();
    void LayoutPanes();

    FixPhotoFilterDialog* GetPane(FixPhotoFilterType::Type type) const;
    FixPhotoFilterDialog* GetCurrentPane() const { return m_current; }
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    std::map<FixPhotoFilterType::Type, std::unique_ptr<FixPhotoFilterDialog>> m_panes;
    FixPhotoFilterDialog* m_current = nullptr;
};
