#pragma once
// FixPhotoHelpDlg: the studio panel's top pane, the How-To pages of the studio.
#include "src/fixphoto/studio/FixPhotoStudioPanes.h"

#include <memory>

class HowToCtrl;

class FixPhotoHelpDlg : public FixPhotoStudioPane {
public:
    explicit FixPhotoHelpDlg(FixPhotoDlg* owner);
    ~FixPhotoHelpDlg() override;

    // The studio calls these beside the tool properties'; the How-To pages do not follow the step.
    virtual void ShowPane(FixPhotoFilterType::Type type) { (void)type; }
    void UpdateEnabled() override {}

    HowToCtrl* GetHowTo() const { return m_howTo.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutHowTo();

    std::unique_ptr<HowToCtrl> m_howTo;
};
