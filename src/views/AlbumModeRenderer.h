#pragma once
// AlbumModeRenderer: the base of the objects that paint a mode into the view's back buffer.
class AlbumViewMode;
class CDC;
class CWnd;

class AlbumModeRenderer {
public:
    // Neither the view nor the mode is owned.
    AlbumModeRenderer(CWnd* view, AlbumViewMode* mode) : m_view(view), m_mode(mode) {}
    virtual ~AlbumModeRenderer() = default;
    AlbumModeRenderer(const AlbumModeRenderer&) = delete;
    AlbumModeRenderer& operator=(const AlbumModeRenderer&) = delete;

    virtual void Draw(CDC* dc) { (void)dc; }

    CWnd* GetView() const { return m_view; }
    AlbumViewMode* GetMode() const { return m_mode; }

protected:
    CWnd* m_view;
    AlbumViewMode* m_mode;
};
