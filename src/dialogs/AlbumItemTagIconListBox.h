#pragma once
// AlbumItemTagIconListBox: the gallery of "Choose Icon", a swatch of the icons of the album's
// tag-icon cache, one 18 x 18 cell each; AlbumItemTagIconListBoxItem is one cell.
#include "outside/ui/SwatchWnd.h"
#include "src/tags/AlbumItemTagIcon.h"

class AlbumItemTagIconListBox : public OUISwatchWnd {
public:
    static constexpr int CellSide = 18;

    // Over the place given, in the parent's client coordinates.
    BOOL Create(CWnd* parent, const CRect& rect, UINT id);
    COLORREF GetBackBufferColour() const override;
    // The icon of the cell, or null.
    Kernel::CPtr<AlbumItemTagIcon> GetIcon(int index) const;

protected:
    DECLARE_MESSAGE_MAP()
};

class AlbumItemTagIconListBoxItem : public OUISwatchCell {
public:
    static constexpr int FrameWidth = 2;

    explicit AlbumItemTagIconListBoxItem(Kernel::CPtr<AlbumItemTagIcon> icon);
    ~AlbumItemTagIconListBoxItem() override;
    AlbumItemTagIconListBoxItem(const AlbumItemTagIconListBoxItem&) = delete;
    AlbumItemTagIconListBoxItem& operator=(const AlbumItemTagIconListBoxItem&) = delete;

    void Draw(CDC* dc, const CRect& rect) override;
    BOOL GetToolTipText(CString& text) override;
    const Kernel::CPtr<AlbumItemTagIcon>& GetIcon() const { return m_icon; }

    // The buffer the cells share, while any cell lives; for the tests.
    static LtUserMemBitmap* GetSharedBuffer();

private:
    Kernel::CPtr<AlbumItemTagIcon> m_icon;
};
