// The painterly styles of DezavirArovudFilter: the stored style's settings copied, the effect
// values written into the first copy, the chain of engines and the painted part laid back in.
#include "src/fixphoto/filters/DezavirArovudFilter.h"

#include "outside/2d/O2DLt.h"
#include "src/document/LumivaultDoc.h"
#include "src/drawengine/LockedLTB.h"
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"
#include "src/fixphoto/painterly/CHertzmannEngine.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/TransformBlit.h"
#include "src/settings/CHertzmannSettings.h"
#include "src/settings/LocalMachine.h"

#include <cmath>
#include <vector>

namespace {

using SettingsCopies = std::vector<Kernel::CPtr<CHertzmannSettings>>;

// The presets of the style, in order, as copies of their own; the stored style stays as it is.
SettingsCopies CopySettings(const CHertzmannStyle& style)
{
    // Presets that come back null are skipped, so the list can be shorter than GetCount and its
    // front is the first preset that exists. RenderPainterly tests for an empty list before it
    // uses the front.
    SettingsCopies copies;
    for (int i = 0; i < style.GetCount(); ++i) {
        if (const CHertzmannSettings* preset = style.GetPreset(i))
            copies.push_back(preset->Clone());
    }
    return copies;
}

} // namespace

// Reads the radius back from the settings and overwrites it with the scaled one. It therefore has
// to run after the effect's radius has been written, and once per pass, since a second call would
// scale the scaled value again.
void DezavirArovudFilter::ScalePassRadius(CHertzmannSettings& settings, int pass, const O2DLtBase& viewTransform)
{
    settings.SetPassBrushRadius(ScaledLength(settings.GetPassBrushRadius(pass), 2.0, viewTransform), pass);
}

// Writes the effect's values into one settings object by painting style index, the index
// TypeToStyle gives for m_type. The cases note which passes received a radius in pixels, and those
// are scaled to the view afterwards. When an exception ends it early, the values written so far
// stay in the settings, so the caller has to pass a copy it can throw away.
BOOL DezavirArovudFilter::ConfigurePainterlySettings(CHertzmannSettings* settings, BOOL scaleToView,
                                                      const O2DLtBase* viewTransform) const
{
    int style = 0;
    if (settings == nullptr || !DezavirArovudFilterType::TypeToStyle(m_type, style))
        return FALSE;
    std::vector<int> scaledPasses;
    // A style file whose settings lack a pass or a filter the effect sets renders nothing.
    try {
        switch (style) {
        case 0:
            // The first pass paints with a brush one larger than the second: a size of 5 gives
            // radii 6 and 5.
            settings->SetPassBrushRadius(m_expressionistBrushSize + 1, 0);
            settings->SetPassBrushRadius(m_expressionistBrushSize, 1);
            settings->SetPassColourJitter(m_expressionistColourJitter, 0);
            scaledPasses = {0, 1};
            break;
        case 2:
            settings->GetFilter(-1).SetAmount(m_impressionistColourStrength);
            settings->SetPassBrushRadius(m_impressionistScale, 0);
            scaledPasses = {0};
            break;
        case 3:
            settings->GetFilter(1).SetAmount(m_swirlistColourStrength);
            settings->SetPassBrushRadius(m_swirlistBrushSize, 0);
            scaledPasses = {0};
            break;
        case 4:
            // Turns accuracy, where more is finer, into a threshold that runs the other way: 100
            // gives 0, 80 gives 51 and 0 gives 255. The rounding comes before the cast, which
            // would otherwise cut the fraction off.
            settings->SetPassThreshold(static_cast<int>(std::nearbyint((100 - m_oilAccuracy) * 2.55)), 0);
            // The three passes go from coarse to fine in the ratio 4:2:1, so a brush size of 3
            // gives radii 12, 6 and 3.
            settings->SetPassBrushRadius(4 * m_oilBrushSize, 0);
            settings->SetPassBrushRadius(2 * m_oilBrushSize, 1);
            settings->SetPassBrushRadius(m_oilBrushSize, 2);
            scaledPasses = {0, 1, 2};
            break;
        case 7:
            // This style sets no brush radius, so scaledPasses stays empty and the view transform
            // changes nothing here.
            settings->GetFilter(-1).SetAmount(m_pencilContrast);
            settings->GetFilter(-1).SetEnabled(m_pencilLeaveGaps != 0);
            settings->SetReliefStrength(m_pencilEdgeStrength);
            break;
        case 8:
            settings->SetPassColourJitter(m_pointillistColourJitter, 0);
            settings->SetPassBrushRadius(m_pointillistDotSize + 2, 0);
            settings->SetPassBrushRadius(m_pointillistDotSize, 1);
            scaledPasses = {0, 1};
            break;
        // More detail gives a smaller grid factor: 0 gives 10, 75 gives 2.5 and 100 gives 0. It is
        // not a radius and is not scaled to the view.
        case 10: settings->SetPassGridFactor((100 - m_waterColour1Detail) / 10.0, 0); break;
        default: return FALSE;
        }
        // Scaling waits until the switch is done because ScalePassRadius reads the radii the cases
        // have just stored.
        if (scaleToView && viewTransform != nullptr) {
            for (int pass : scaledPasses)
                ScalePassRadius(*settings, pass, *viewTransform);
        }
    } catch (CException* e) {
        // The exception is caught by pointer, so it has to be released here through its own
        // Delete.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Runs the painting from the source to *run.result. The cheap checks come first: a style index, a
// stored style and settings that accept the effect's values, and a failure in any of them returns
// before a bitmap is prepared. The result is TRUE exactly when *run.result holds a bitmap at the
// end.
BOOL DezavirArovudFilter::RenderPainterly(const EffectRun& run)
{
    CRect full(0, 0, run.source->GetWidth(), run.source->GetHeight());
    CRect work = WorkRect(full, run.area);
    FixPhotoDlgProgress progress(run.owner, run.cancelEvent);
    progress.SetProgressDesiredRange(0, 100);
    int style = 0;
    if (!DezavirArovudFilterType::TypeToStyle(m_type, style))
        return FALSE;
    const LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    const CHertzmannStyle* stored = machine != nullptr ? machine->GetPaintingStyle(style) : nullptr;
    if (stored == nullptr)
        return FALSE;
    const SettingsCopies copies = CopySettings(*stored);
    // The effect's values go into the first copy alone; further presets of the style run with
    // their stored values.
    if (copies.empty() || !ConfigurePainterlySettings(copies.front().GetPtr(), run.scaleToView, run.viewTransform))
        return FALSE;
    // With nothing to paint, the outcome depends on whether the caller's result already holds a
    // bitmap, which is left as it is.
    if (work.IsRectEmpty())
        return *run.result ? TRUE : FALSE;

    Kernel::CPtr<LtUserMemBitmap> prepared =
        PrepareEffectBitmap(run.source, run.scaleToView, run.viewTransform, full, work);
    // The engine paints 32-bit pictures only; the photo's own depth comes back after the composite.
    const int depth = prepared ? prepared->GetBitsPerPixel() : 0;
    if (!prepared || work.IsRectEmpty() || !prepared->ChangeBitsPerPixel(32, 0))
        return FALSE;
    // The handle is the bitmap's own; while attached the bitmap holds no pixels.
    LtBitmapHandle* handle = prepared->GetHandle();
    const Kernel::CPtr<LockedLTB> locked(new LockedLTB);
    // From here to DetachHandle the pixels belong to the locked bitmap. No return may be put
    // between the two calls, or prepared would not get its pixels back for the composite.
    locked->AttachHandle(*handle);
    locked->SetClipRect(work);
    Kernel::CPtr<Kernel::CBaseBitmap> current(locked.GetPtr());
    // Each further settings paints over the painting of the one before.
    for (const Kernel::CPtr<CHertzmannSettings>& settings : copies) {
        CHertzmannEngine engine;
        engine.SetSettings(settings.GetPtr());
        engine.SetProgress(&progress);
        // The new painting replaces the input of the next engine. A null painting ends the chain,
        // and the composite below is then skipped.
        current = engine.Render(current.GetPtr());
        if (!current)
            break;
    }
    // This has to come before CompositePainterlyResult, which copies the pixels of prepared. The
    // list of copies is not empty, so the loop has run and current no longer refers to the locked
    // input.
    locked->DetachHandle(*handle);
    if (current) {
        // The engine's steps are an estimate; a finished painting shows the progress complete.
        progress.SetProgressRange(1);
        progress.StepProgress();
        Kernel::CPtr<LtUserMemBitmap> composite = CompositePainterlyResult(prepared, work, current);
        // A photo of 24 bits, for example, was painted at 32 and returns to 24 here. If that
        // conversion fails the composite is dropped, so a bitmap of the wrong depth is not handed
        // on.
        if (composite && depth != 32 && !composite->ChangeBitsPerPixel(depth, 0))
            composite = nullptr;
        *run.result = composite;
    }
    *run.result = FinishEffectBitmap(*run.result, run.source);
    return *run.result ? TRUE : FALSE;
}

// Builds the result on a copy of the prepared bitmap, so pixels outside the painted part stay as
// prepared. It returns null without a prepared bitmap or when the copy fails, and the unpainted
// copy when there is no usable painting.
Kernel::CPtr<LtUserMemBitmap> DezavirArovudFilter::CompositePainterlyResult(
    const Kernel::CPtr<LtUserMemBitmap>& prepared, const CRect& work,
    const Kernel::CPtr<Kernel::CBaseBitmap>& rendered) const
{
    if (!prepared)
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> out(new LtUserMemBitmap);
    if (!out->CopyFrom(prepared.GetPtr(), FALSE))
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> painted(new LtUserMemBitmap);
    if (!rendered || !painted->CreateFromBaseBitmap(rendered.GetPtr(), TRUE))
        return out;
    // Position comes from the work area but size from the painting: a 300 by 200 painting for an
    // area starting at (100, 50) lands on (100, 50, 400, 250).
    const CRect dest(work.left, work.top, work.left + painted->GetWidth(), work.top + painted->GetHeight());
    const CRect src(0, 0, painted->GetWidth(), painted->GetHeight());
    if (m_type == FixPhotoFilterType::TypePencil) {
        // The drawing's gaps show paper, not the photo.
        FillRect32(out.GetPtr(), &dest, 0xFFFFFFFF);
        TransformComposite32(out.GetPtr(), dest, painted.GetPtr(), O2DLtGeneral(dest, src), TransformBlitParams());
    } else {
        CopyBitmapRect(out.GetPtr(), dest, painted.GetPtr(), src);
    }
    return out;
}
