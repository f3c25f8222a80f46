#pragma once
// CLayerEffects: the effects drawn under a layer's content from its alpha: drop shadows, outer
// glows and outlines, in the colour and opacity each gives, sized in pixels of a 96-dpi screen
// times the effects' scale. A run goes open (the source layer), pre-process (the effect masks),
// draw (effects, then the content, over the target) and close.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/BaseBitmap.h"
#include "platform/core/Geometry.h"

#include <vector>

struct CLayerEffect {
    enum Kind : int { DropShadow = 1, OuterGlow = 2, Outline = 3 };
    Kind kind = DropShadow;
    COLORREF colour = 0;
    int opacity = 255;
    // The blur radius of shadows and glows, the width of outlines.
    double size = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

class CLayerEffects {
public:
    CLayerEffects() = default;
    CLayerEffects(const CLayerEffects& other) { *this = other; }
    CLayerEffects& operator=(const CLayerEffects& other);

    void Add(const CLayerEffect& effect) { m_effects.push_back(effect); }
    void RemoveAll() { m_effects.clear(); }
    int GetCount() const { return static_cast<int>(m_effects.size()); }
    const CLayerEffect& Get(int index) const { return m_effects[static_cast<std::size_t>(index)]; }
    bool IsEmpty() const { return m_effects.empty(); }

    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale > 0 ? scale : 0; }
    void MultiplyScale(double factor) { SetScale(m_scale * factor); }

    // What the effects paint around content (in the same units as it, at the scale); empty when
    // there are none or none reaches anything.
    CRect GetVisibleArea(const CRect& content) const;

    // The layer the effects are made from: 32 bits with alpha. The source must live until Close.
    BOOL Open(const Kernel::CBaseBitmap* source);
    // Builds every effect's mask from the source's alpha.
    BOOL PreProcess();
    // Composites the effects and then the source "over" the 32-bit target of the source's size,
    // at the opacity (255 full); only the normal blend (0) exists.
    BOOL Draw(Kernel::CBaseBitmap& target, BYTE opacity, int blendMode = 0);
    void Close();

private:
    struct Mask {
        const CLayerEffect* effect = nullptr;
        std::vector<BYTE> alpha;
    };
    int Reach(const CLayerEffect& effect) const;
    // Drawn from the back: shadows, then glows, then outlines.
    static int DrawOrder(CLayerEffect::Kind kind);

    std::vector<CLayerEffect> m_effects;
    double m_scale = 1.0;
    const Kernel::CBaseBitmap* m_source = nullptr;
    std::vector<Mask> m_masks;
};
