#pragma once
// The Flash setup page's gallery of installed styles: FlashSlideShowGallery, the swatch, and
// FlashSlideShowGalleryItem, one cell, which draws its style's preview picture fitted on the
// button face, framed in the selection blue while selected. The cells share one drawing buffer,
// made with the first cell and dropped with the last.
#include "outside/kernel/RefCount.h"
#include "outside/ui/SwatchWnd.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/settings/ShockPreset.h"

class FlashSlideShowGallery : public OUISwatchWnd {
public:
    static constexpr UINT ControlId = 219;
    static constexpr CSize CellSize{85, 80};
    static constexpr CSize CellGap{2, 2};
    // The look the setup page makes its gallery with.
    static tagCreateAppearance Appearance();
};

class FlashSlideShowGalleryItem : public OUISwatchCell {
public:
    // RGB(49, 106, 197) at alpha 0x66, as 0xAABBGGRR.
    static constexpr DWORD SelectionColour = 0x66C56A31;
    static constexpr int SelectionWidth = 4;

    explicit FlashSlideShowGalleryItem(const Kernel::CPtr<ShockPreset>& preset);
    ~FlashSlideShowGalleryItem() override;
    FlashSlideShowGalleryItem(const FlashSlideShowGalleryItem&) = delete;
    FlashSlideShowGalleryItem& operator=(const FlashSlideShowGalleryItem&) = delete;

    void Draw(CDC* dc, const CRect& rect) override;
    // The style's name; no text without a style.
    BOOL StatusHint(CString& text) override;
    BOOL GetToolTipText(CString& text) override { return StatusHint(text); }

    const Kernel::CPtr<ShockPreset>& GetPreset() const { return m_preset; }
    // The style's ".png" at its full size, loaded on first use; empty while it cannot be read, and
    // tried again on the next call.
    Kernel::CPtr<LtUserMemBitmap> GetThumbnail();
    // The buffer the cells draw in; empty while no cell exists.
    static LtUserMemBitmap* GetSharedBuffer();

private:
    // At least as large as the cell, made afresh when it is smaller.
    static LtUserMemBitmap* BufferFor(CSize cell);

    Kernel::CPtr<ShockPreset> m_preset;
    Kernel::CPtr<LtUserMemBitmap> m_thumbnail;
};
