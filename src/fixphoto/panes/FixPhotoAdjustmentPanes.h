#pragma once
// The fix photo studio's settings panes but the crop pane: the five value panes (brightness and
// contrast, darken and lighten, colour cast, saturation, sharpen), which differ only in their
// tables, and the auto fix, straighten and red-eye panes with their buttons.
#include "src/fixphoto/panes/FixPhotoValuePane.h"

class FixPhotoBrightnessContrastDlg : public FixPhotoValuePane {
public:
    explicit FixPhotoBrightnessContrastDlg(FixPhotoDlg* owner);
};

class FixPhotoDarkenLightenDlg : public FixPhotoValuePane {
public:
    explicit FixPhotoDarkenLightenDlg(FixPhotoDlg* owner);
};

class FixPhotoColourCastDlg : public FixPhotoValuePane {
public:
    explicit FixPhotoColourCastDlg(FixPhotoDlg* owner);
};

class FixPhotoColourSaturationDlg : public FixPhotoValuePane {
public:
    explicit FixPhotoColourSaturationDlg(FixPhotoDlg* owner);
};

class FixPhotoSharpenDlg : public FixPhotoValuePane {
public:
    explicit FixPhotoSharpenDlg(FixPhotoDlg* owner);
};

// The automatic fix switched on and off; every click is its own undo step.
class FixPhotoAutoDlg : public FixPhotoFilterDialog {
public:
    explicit FixPhotoAutoDlg(FixPhotoDlg* owner) : FixPhotoFilterDialog(owner, IDD_FIX_PHOTO_AUTO) {}

    void UpdateFromFilter() override;
    void UpdateEnabled() override;
    void OnToolChanged() override {}
    void SetDefaultFocus() override { SetFocus(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnEnable();
    DECLARE_MESSAGE_MAP()

private:
    int m_enabled = FALSE;
};

// Quarter turns and flips of the photo as it is shown.
class FixPhotoStraightenDlg : public FixPhotoFilterDialog {
public:
    explicit FixPhotoStraightenDlg(FixPhotoDlg* owner) : FixPhotoFilterDialog(owner, IDD_FIX_PHOTO_STRAIGHTEN) {}

    void UpdateEnabled() override;
    void OnToolChanged() override {}

protected:
    void OnRotateLeft();
    void OnRotateRight();
    void OnFlipHorizontal();
    void OnFlipVertical();
    DECLARE_MESSAGE_MAP()
};

// Reset takes every red-eye area away as one undo step; Auto Hide is the view's own setting.
class FixPhotoRedEyeDlg : public FixPhotoFilterDialog {
public:
    explicit FixPhotoRedEyeDlg(FixPhotoDlg* owner) : FixPhotoFilterDialog(owner, IDD_FIX_PHOTO_RED_EYE) {}

    void UpdateEnabled() override;
    void OnToolChanged() override {}
    BOOL GetAutoHide() const { return m_autoHide; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnReset();
    void OnAutoHide();
    DECLARE_MESSAGE_MAP()

private:
    int m_autoHide = TRUE;
};

// Gives the keyboard focus to the studio's after view, where the tools work.
void FocusAfterView(FixPhotoDlg* owner);
// Enables the pane's controls of these ids while the studio has its photo.
void EnableControls(CWnd& pane, BOOL enabled, std::initializer_list<UINT> ids);
