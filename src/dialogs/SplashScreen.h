#pragma once
// SplashScreen: the borderless picture window on top of the others while the program starts,
// with the program's notice and the imaging credit lines over the picture. At most one exists;
// it deletes itself when its window goes, which its own timer does after two seconds at the latest.
#include "platform/ui/Wnd.h"
#include "src/imaging/LtUserMemBitmap.h"

class SplashScreen : public CWnd {
public:
    static constexpr UINT_PTR TimerId = 230;
    static constexpr UINT TimerMilliseconds = 2000;

    // Shows the splash with the picture resource, centred on the screen and painted at once;
    // nullptr, with no window, when the picture cannot be loaded.
    static SplashScreen* Show(UINT imageId, LPCTSTR imageType);
    // The splash while its window exists, else nullptr.
    static SplashScreen* GetInstance();
    // Destroys the splash window, if there is one; the object goes with it.
    static void CloseInstance();

    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    SplashScreen(UINT imageId, LPCTSTR imageType);
    ~SplashScreen() override;
    BOOL CreateSplashWindow();

    Kernel::CPtr<LtUserMemBitmap> picture;
    CString legalNotice;
    CRect noticeRect;
    CString attributionTexts[2];
    CRect attributionRects[2];
};
