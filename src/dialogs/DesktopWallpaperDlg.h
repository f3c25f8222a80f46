#pragma once
// DesktopWallpaperDlg: "Desktop Wallpaper", how the chosen photo covers the desktop, kept in the
// user's settings after OK.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class CurrentUser;

class DesktopWallpaperDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_DESKTOP_WALLPAPER;

    explicit DesktopWallpaperDlg(CurrentUser& user, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // 0 "Actual size", 1 "Tiled", 2 "Stretched", 3 "Stretch proportional".
    int GetLayout() const { return m_layout; }

private:
    CurrentUser& m_user;
    int m_layout = 0;
};
