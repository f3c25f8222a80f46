#pragma once
// UiGdi::AlbumTool: what an album window does with the pointer and the keys. The select tool
// selects cells by click (Ctrl adds or removes one, Shift spans from the current one) and by the
// arrow, Home and End keys, keeps the cell under the pointer for the hover frame and tells the
// window's parent of every selection the user makes. UiGdi::PhotowellHitTest says what of a cell
// lies under a point.
#include <memory>

#include "platform/gdi/GdiTypes.h"

namespace UiGdi {

class AlbumSelectTool;
class AlbumWnd;
class PhotowellMode;

class PhotowellHitTest {
public:
    // What a point is over.
    enum HitType { HitNothing = 0, HitItem = 1, HitItemFrame = 2 };

    explicit PhotowellHitTest(AlbumWnd* wnd) : m_wnd(wnd) {}
    virtual ~PhotowellHitTest() = default;

    void Init(int flags, AlbumSelectTool* tool);
    // The item under a client point and what of it: its contents (1), the frame around them (2),
    // or nothing (0, index -1).
    virtual int HitTestClientPoint(const CPoint& client, int& index);
    AlbumWnd* GetWnd() const { return m_wnd; }
    int GetFlags() const { return m_flags; }

private:
    AlbumWnd* m_wnd;
    AlbumSelectTool* m_tool = nullptr;
    int m_flags = 0;
};

class AlbumTool {
public:
    AlbumTool(AlbumWnd* wnd, PhotowellMode* mode) : m_wnd(wnd), m_mode(mode) {}
    virtual ~AlbumTool() = default;
    AlbumTool(const AlbumTool&) = delete;
    AlbumTool& operator=(const AlbumTool&) = delete;

    virtual void OnLButtonDown(UINT flags, const CPoint& point);
    virtual void OnLButtonUp(UINT flags, const CPoint& point);
    virtual void OnLButtonDblClk(UINT flags, const CPoint& point);
    virtual void OnMouseMove(UINT flags, const CPoint& point);
    // TRUE when the key was used.
    virtual BOOL OnKeyDown(UINT key, UINT flags);

    AlbumWnd* GetWnd() const { return m_wnd; }
    PhotowellMode* GetMode() const { return m_mode; }

private:
    AlbumWnd* m_wnd;
    PhotowellMode* m_mode;
};

class AlbumSelectTool : public AlbumTool {
public:
    AlbumSelectTool(AlbumWnd* wnd, PhotowellMode* mode) : AlbumTool(wnd, mode) {}
    ~AlbumSelectTool() override;

    // Keeps the flags for the hit test and makes it.
    void Init(int flags);
    // Makes the tool's hit test; a user of the window may make its own kind.
    virtual void CreateHitTest();
    void SetHitTest(PhotowellHitTest* hitTest) { m_hitTest.reset(hitTest); }
    PhotowellHitTest* GetHitTest() const { return m_hitTest.get(); }
    int GetFlags() const { return m_flags; }

    // Hit-tests again where the current message says the pointer is, so a cell the pointer
    // left loses its hover frame.
    void HitTest();
    void HitTest(const CPoint& client);
    // The cell under the pointer at the last hit test, or -1.
    int GetHitItem() const { return m_hitItem; }

    void OnLButtonDown(UINT flags, const CPoint& point) override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    BOOL OnKeyDown(UINT key, UINT flags) override;

private:
    void SetHitItem(int index);
    // Selects index alone, or adds it, or toggles it, then makes it current, shows it and tells
    // the parent.
    void SelectByUser(int index, bool toggle, bool span);

    std::unique_ptr<PhotowellHitTest> m_hitTest;
    int m_flags = 0;
    int m_hitItem = -1;
};

} // namespace UiGdi
