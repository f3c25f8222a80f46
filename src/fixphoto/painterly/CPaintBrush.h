#pragma once
// CPaintBrush: the painterly engine's brush, a disc of one colour (solid, for the stroke ids)
// or of the colour varied by a fixed noise walk (textured, for the visible repaint). It draws
// its random numbers from the render's own sequence, so a render repeats from its seed.
#include "src/drawengine/VevARBrush.h"

#include "platform/core/Random.h"

#include <array>
#include <vector>

class VevARBrushTip;

// A fixed permutation of 0..255 that the textured disc walks: index = table[index].
extern const std::array<BYTE, 256> PainterlyNoiseTable;

class CPaintBrush : public VevARBrush {
public:
    CPaintBrush(VevARBrushTip* tip, LvRandomSequence& random);

    // The dab the stroke places, and the same dab by its own name.
    void Dab(WinPaintContext* context, int x, int y) override;
    void DabAt(WinPaintContext* context, int x, int y) { Dab(context, x, y); }
    void Stamp(WinPaintContext* context, double x, double y) override;

    virtual void SetNoise(double amplitude);
    // The disc's diameter.
    virtual void SetSize(int size);
    // A new start of the noise walk.
    virtual void Reseed();
    void SetTextured(BOOL textured) { m_textured = textured ? TRUE : FALSE; }
    void SetSpacing(double spacing) { SetSpacingOverride(spacing); }

    int GetSeed() const { return m_seed; }
    int GetWidth() const { return m_width; }

private:
    template <class Paint>
    void ForEachDiscPixel(BYTE* bits, int stride, const CRect& box, int x, int y, Paint&& paint) const;
    void PaintSolid(BYTE* bits, int stride, const CRect& box, int x, int y) const;
    void PaintTextured(BYTE* bits, int stride, const CRect& box, int x, int y);
    // Makes the walk at least count long: the noise added to the n-th pixel of a disc, the
    // same for every disc until the seed or the amplitude changes.
    void ExtendWalk(std::size_t count);

    LvRandomSequence& m_random;
    double m_noise = 30.0;
    int m_width = 0;
    int m_height = 0;
    int m_seed = 0;
    BOOL m_textured = FALSE;
    std::vector<int> m_walk;
    int m_walkIndex = 0;
};
