#pragma once
// CHertzmannEngine: paints a photo over again in curved brush strokes, pass after pass of a
// CHertzmannSettings chain: each pass blurs a reference copy, seeds strokes where the painting
// so far differs most from it, traces each along the photo's edges and paints it as its id;
// at the end every pixel takes its stroke's colour and the strokes left visible are painted
// again with a textured brush. With region mode set, each colour class of the photo is
// painted on its own. One engine renders once, on the thread that calls Render.
#include "src/drawengine/CMemoryBitmap.h"

#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/Random.h"

#include <memory>
#include <vector>

class CEffectFilterProgress;
class CHertzmannSettings;
class CPaintBrush;
class WinPaintContext;

class CHertzmannEngine {
public:
    // The seed of a render whose caller gives none.
    static constexpr unsigned kDefaultSeed = 1;
    static constexpr double kUncoveredError = 410000000.0;
    static constexpr int kCullEvery = 40000;

    struct CStroke {
        DWORD colour = 0; // red in bits 0-7, alpha in the top byte; a grey value for 8-bit sources
        std::vector<CPoint> points;
        int size = 0;
        int visibleCount = 0;
        int pass = 0;
    };

    CHertzmannEngine();
    virtual ~CHertzmannEngine();
    CHertzmannEngine(const CHertzmannEngine&) = delete;
    CHertzmannEngine& operator=(const CHertzmannEngine&) = delete;

    // Neither is owned; both must outlive Render.
    void SetSettings(const CHertzmannSettings* settings) { m_settings = settings; }
    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    void SetSeed(unsigned seed) { m_seed = seed; }

    // The painting of the source's clip rectangle (all of it when the clip is empty): 8-bit for
    // an 8-bit source, 32-bit for a 32-bit one; null when cancelled, for another depth, or when
    // a buffer cannot be made.
    Kernel::CPtr<Kernel::CBaseBitmap> Render(Kernel::CBaseBitmap* source);

    // The steps of a render, public for the tests that check each.
    Kernel::CPtr<Kernel::CBaseBitmap> RenderWhole(Kernel::CBaseBitmap* source);
    Kernel::CPtr<Kernel::CBaseBitmap> RenderRegions(Kernel::CBaseBitmap* source);
    // False when the progress sink cancelled the pass.
    bool PaintPass(int pass);
    CStroke* TraceStroke(CPoint seed, DWORD colour, int size, int pass);
    // The reference's gradient direction at a pixel, in radians, worked out once a pass; fresh
    // and flat tell whether this call worked it out and found no gradient.
    double GradientAngle(int x, int y, bool* fresh = nullptr, bool* flat = nullptr);
    static int ColourDistance(const Kernel::CBaseBitmap& bitmap, CPoint point, DWORD colour);
    // The colour of the stroke whose id the canvas holds there, -1 for none.
    long long CanvasColourAt(CPoint point) const;
    void CullHiddenStrokes();
    void CompositeStrokes();
    static void ApplyRelief(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& result, int strength);
    static Kernel::CPtr<Kernel::CBaseBitmap> ToGrey8(const Kernel::CBaseBitmap& bitmap);

    // Region mode's steps: labels of similar colour (0 none yet), the filter that smooths
    // them, and the making, bleeding and pasting of one class's bitmap.
    Kernel::CPtr<CMemoryBitmap> SegmentColours(const Kernel::CBaseBitmap& source, int& classCount) const;
    static void ModeFilterLabels(Kernel::CBaseBitmap& labels);
    static bool FindNextRegion(const Kernel::CBaseBitmap& labels, CPoint& position, int& label);
    // The class's pixels from the row down into the tile, the rest the empty marker; its
    // bounding box, empty when none.
    CRect ExtractRegion(const Kernel::CBaseBitmap& source, const Kernel::CBaseBitmap& labels, int label, int row,
                        Kernel::CBaseBitmap& tile) const;
    static void BleedIntoEmpty(Kernel::CBaseBitmap& bitmap);
    static void PasteRegion(const Kernel::CBaseBitmap& rendered, const CRect& region, int label,
                            Kernel::CBaseBitmap& labels, Kernel::CBaseBitmap& result, int sourcePixelSize);

    const std::vector<std::unique_ptr<CStroke>>& GetStrokes() const { return m_strokes; }
    const CRect& GetWorkingRect() const { return m_working; }
    Kernel::CBaseBitmap* GetCanvas() const { return m_canvas.GetPtr(); }
    Kernel::CBaseBitmap* GetReference() const { return m_reference.GetPtr(); }

private:
    // A bitmap of that size and depth, every byte 0; null when it cannot be made.
    static Kernel::CPtr<CMemoryBitmap> NewBitmap(int width, int height, int bitsPerPixel);
    // The pixel at (x, y) of a working rectangle of a bitmap, whatever its row order.
    static const BYTE* WorkingPixel(const Kernel::CBaseBitmap& bitmap, const CRect& working, int x, int y);
    // The squared distance of a pixel of that many bytes from a colour.
    static int PixelDistance(const BYTE* pixel, int bytes, DWORD colour);
    static CRect WorkingRectOf(const Kernel::CBaseBitmap& source);
    static DWORD StrokeIdColour(std::size_t index);
    void PrepareReference(int pass);
    bool FindSeeds(int pass);
    bool PaintStrokes(int pass, std::size_t first);
    void PaintStroke(WinPaintContext& context, const CStroke& stroke, bool fromFirst);
    void CountVisible();
    double VisibleThreshold(const CStroke& stroke) const;
    bool StepProgress(int& count, long long every);
    double PassAngle() const { return m_passAngle; }

    std::vector<std::unique_ptr<CStroke>> m_strokes;
    const CHertzmannSettings* m_settings = nullptr;
    CEffectFilterProgress* m_progress = nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> m_source;
    Kernel::CPtr<CMemoryBitmap> m_reference;
    Kernel::CPtr<CMemoryBitmap> m_angleCache;
    Kernel::CPtr<CMemoryBitmap> m_canvas;
    CRect m_working;
    std::size_t m_strokesBeforePass = 0;
    double m_passAngle = 0.0;
    int m_sourcePixelSize = 4;
    unsigned m_seed = kDefaultSeed;
    LvRandomSequence m_random;
};
