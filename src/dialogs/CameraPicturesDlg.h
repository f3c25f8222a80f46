#pragma once
// CameraPicturesDlg: the pictures on a camera as a list with a box to tick for each (all ticked
// at first), with "Select &All" and "&Deselect All". OK gives the ticked pictures in the
// camera's order; Cancel chooses nothing.
#include <vector>

#include "outside/ui/Dialog.h"
#include "platform/acquire/Cameras.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "resources/ResourceIds.h"

class CameraPicturesDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_CAMERA_PICTURES;

    explicit CameraPicturesDlg(const std::vector<CameraPicture>& pictures, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // After OK: the indexes of the ticked pictures, in order.
    const std::vector<int>& GetChosen() const { return m_chosen; }
    CListCtrl& GetList() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectAll();
    void OnDeselectAll();
    void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void CheckAll(BOOL check);
    void UpdateOK();

    const std::vector<CameraPicture>& m_pictures;
    std::vector<int> m_chosen;
    CListCtrl m_list;
};

// Runs the dialog; TRUE for OK with the chosen indexes.
BOOL ChooseCameraPictures(const std::vector<CameraPicture>& pictures, std::vector<int>& chosen);
