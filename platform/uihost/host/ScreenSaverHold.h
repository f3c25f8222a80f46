#pragma once
// The desktop's screen saver held off while a show plays full screen: the freedesktop
// screen-saver inhibit call on the session bus, given back when the hold ends, whichever way
// it ends. Without a session bus nothing is held.
#include "platform/core/CString.h"

class ScreenSaverInhibitor {
public:
    virtual ~ScreenSaverInhibitor() = default;
    // A cookie for UnInhibit; 0 when nothing was held.
    virtual unsigned Inhibit(const CString& application, const CString& reason) = 0;
    virtual void UnInhibit(unsigned cookie) = 0;
};

// Another inhibitor in place of the session bus's (a test's recording one); null puts the bus back.
void SetScreenSaverInhibitor(ScreenSaverInhibitor* inhibitor);

class ScreenSaverHold {
public:
    explicit ScreenSaverHold(const CString& reason);
    ~ScreenSaverHold();
    ScreenSaverHold(const ScreenSaverHold&) = delete;
    ScreenSaverHold& operator=(const ScreenSaverHold&) = delete;

    bool IsHeld() const { return m_cookie != 0; }

private:
    unsigned m_cookie = 0;
};
