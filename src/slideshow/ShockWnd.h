#pragma once
// ShockWnd: what the Flash player windows ask of a player: a child window that loads a movie
// by its address (the movie's path, "?flashvar1=" and its description file) and the few
// settings and transport calls they use. The program's one backend is ShockSlidePlayer.
#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

class ShockWnd : public CWnd {
public:
    ~ShockWnd() override = default;

    // The player's window over rect in parent; FALSE when it cannot be made.
    virtual BOOL CreateControl(const CRect& rect, CWnd* parent, UINT id) = 0;

    virtual void SetMovie(const CString& url) = 0;
    virtual void SetFrameNum(long frame) = 0;
    virtual void Play() = 0;
    virtual void Rewind() = 0;
    virtual long GetTotalFrames() = 0;
    virtual void StopPlay() = 0;
    virtual void SetSAlign(const CString& align) = 0;
    virtual void SetScale(const CString& scale) = 0;
    virtual void SetBGColor(const CString& colour) = 0;
    virtual void SetQuality2(const CString& quality) = 0;
};
