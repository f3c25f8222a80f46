#pragma once
// FixPhotoCropDlg: the crop pane. Its list sets the crop frame's aspect (free, the photo's own,
// or one of the installation's print sizes) and offers a new frame of that aspect; Crop cuts
// the photo to the frame and Reset brings back the photo as the studio opened it.
#include "platform/core/Collections.h"
#include "platform/uihost/controls/ListBox.h"
#include "src/fixphoto/panes/FixPhotoFilterDialog.h"

class FixPhotoCropDlg : public FixPhotoFilterDialog {
public:
    explicit FixPhotoCropDlg(FixPhotoDlg* owner) : FixPhotoFilterDialog(owner, IDD_FIX_PHOTO_CROP) {}

    void UpdateFromFilter() override;
    void UpdateEnabled() override;
    void OnToolChanged() override {}

    // The list entry that stands for the crop tool's aspect: 0 free, 1 the photo's own ratio,
    // 2 and on the print sizes; 0 for a ratio no print size has.
    int GetMatchingEntry() const;
    const CArray<double, double>& GetRatios() const { return m_ratios; }
    CComboBox& GetRatioList() { return m_ratioList; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnRatioChange();
    void OnCrop();
    void OnReset();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_ratioList;
    CArray<double, double> m_ratios;
};
