#pragma once
// ShockRenderWnd: the child window that plays one Flash slideshow folder. It owns its player
// (made afresh for every movie it accepts, and whenever it has none on a resize) and the movie
// record; a file that does not begin as a Flash movie is refused and the old movie stays.
#include "src/slideshow/FlashSlideShowFolder.h"
#include "src/slideshow/ShockWnd.h"

class ShockRenderWnd : public CWnd {
public:
    ShockRenderWnd();
    ~ShockRenderWnd() override;

    // A child window over rect in parent.
    BOOL Create(CWnd* parent, const CRect& rect);
    using CWnd::Create;
    BOOL SetShockObject(const Kernel::CPtr<ShockObject>& movie);
    // "#rrggbb" for the player that exists now; nothing before one exists.
    void SetBackgroundColour(COLORREF colour);
    // Empty without a movie.
    CString GetMovieUrl() const;
    void Play();
    void StopPlay();
    void CreatePlayer(BOOL recreate);
    void DestroyPlayer();

    ShockWnd* GetPlayer() const { return m_player; }
    const Kernel::CPtr<ShockObject>& GetShockObject() const { return m_movie; }
    // The format of the background colour text: each part in two places, blank-padded.
    static CString ColourText(COLORREF colour);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpMovie();

    ShockWnd* m_player = nullptr;
    Kernel::CPtr<ShockObject> m_movie;
};
