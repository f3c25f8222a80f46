/*
 * Repairs round spots by giving them the fine detail of a patch elsewhere in the same bitmap while
 * keeping their own blurred colour. Apply goes through the spots in order on the one bitmap, so a
 * later spot sees the repairs before it. A spot without a source is searched for first and, once
 * healed, remembers the centre of the patch found, so the next Apply goes straight to healing.
 * Both routes end in Heal, which does the blurring and mixing.
 */
#include "src/drawengine/CBlemishRemovalFilter.h"

#include "outside/kernel/ClipScope.h"
#include "outside/kernel/Colour.h"
#include "outside/kernel/PixelMath.h"
#include "outside/raster/GaussianBlurParams.h"
#include "outside/raster/ProgressSplit.h"
#include "src/drawengine/CBruteForcePatchFinder.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/VevARRoundBrushTip.h"

#include <algorithm>

namespace {

// A memory copy of the block of the bitmap, blurred by a Gaussian whose reach is the radius
// (its standard deviation half of it); null when it cannot be made.
Kernel::CPtr<CMemoryBitmap> BlurredBlock(const Kernel::CBaseBitmap& bitmap, const CRect& block, int radius)
{
    Kernel::CPtr<CMemoryBitmap> copy = new CMemoryBitmap;
    // The same colour order keeps the channels in line with the bitmap's, and the top-left origin
    // makes Row(j) the block's j-th row from the top. The blur sees the block alone, so pixels
    // around it have no influence.
    if (!copy->Create(block.Width(), block.Height(), 32, bitmap.GetColourOrder(), Kernel::kOriginTopLeft))
        return nullptr;
    copy->BitBlt(0, 0, block.Width(), block.Height(), &bitmap, block.left, block.top);
    CGaussianBlurFilter blur(radius / 2.0);
    if (blur.Do(copy.GetPtr()) != kFilterDone)
        return nullptr;
    return copy;
}

int Luminance(const BYTE* pixel) { return Kernel::GetLuminance(pixel[2], pixel[1], pixel[0]); }

} // namespace

bool CBlemishRemovalFilter::GetSpot(int i, BlemishSpot& spot) const
{
    if (i < 0 || i >= int(m_spots.size()))
        return false;
    spot = m_spots[i];
    return true;
}

bool CBlemishRemovalFilter::SetSpot(int i, const BlemishSpot& spot)
{
    if (i < 0 || i >= int(m_spots.size()))
        return false;
    m_spots[i] = spot;
    return true;
}

int CBlemishRemovalFilter::Apply(FilterParamBlock& block)
{
    if (m_spots.empty())
        return kApplyDone;
    // The healing reads four bytes a pixel, and no distance is defined for other depths.
    if (const int check = CheckBlock(block, {32}); check != kApplyProceed)
        return check;
    Kernel::CBaseBitmap* bitmap = block.destination;
    const Kernel::ClipScope clip(*bitmap, block.destinationRect);
    // Lets Heal ask this block about an abort. It is the caller's object, so the pointer is
    // cleared before returning.
    m_block = &block;
    for (BlemishSpot& spot : m_spots) {
        // The spot is a reference into m_spots, so a source found here lasts beyond this call. A
        // search or healing that does not finish leaves -1, and the next Apply searches again.
        if (spot.sourceX != -1) {
            HealFromSource(*bitmap, spot);
        } else if (FindAndHeal(*bitmap, spot) == kApplyDone) {
            const CPoint centre = m_lastFound.CenterPoint();
            spot.sourceX = centre.x;
            spot.sourceY = centre.y;
        }
    }
    m_block = nullptr;
    return kApplyDone;
}

int CBlemishRemovalFilter::FindAndHeal(Kernel::CBaseBitmap& bitmap, BlemishSpot& spot)
{
    const CRect target = SpotSquare(spot.x, spot.y, spot.radius);
    CRect inside;
    const CRect bounds(0, 0, bitmap.Width(), bitmap.Height());
    // A spot may hang over the edge; the finder gets only the part inside, and a spot wholly
    // outside cannot be used.
    if (!inside.IntersectRect(&target, &bounds))
        return kApplyUnusable;
    const ProgressSplit split(GetProgress(), 2);
    split.Stage(0);
    CBruteForcePatchFinder finder(GetProgress(), m_sampleStep, m_searchStride);
    ++m_searches;
    m_lastFound = finder.FindPatch(bitmap, inside);
    if (m_lastFound.IsRectEmpty())
        return kApplyUnusable;
    split.Stage(1);
    CRect source = m_lastFound;
    source.OffsetRect(inside.left - target.left, inside.top - target.top);
    source.right = source.left + target.Width();
    source.bottom = source.top + target.Height();
    return Heal(bitmap, source, target);
}

int CBlemishRemovalFilter::HealFromSource(Kernel::CBaseBitmap& bitmap, const BlemishSpot& spot)
{
    return Heal(bitmap, SpotSquare(spot.sourceX, spot.sourceY, spot.radius), SpotSquare(spot.x, spot.y, spot.radius));
}

int CBlemishRemovalFilter::Heal(Kernel::CBaseBitmap& bitmap, const CRect& source, const CRect& target)
{
    if (source.Width() != target.Width() || source.Height() != target.Height())
        return kApplyUnusable;
    // The block both squares have inside the bitmap, in the squares' own coordinates.
    const CRect bounds(0, 0, bitmap.Width(), bitmap.Height());
    // A square at left -10 and 40 wide has columns 10 to 40 inside the bitmap. If the source lies
    // wholly inside, common is that same range, and the blocks start at column 0 and at
    // source.left + 10, so matching pixels stay paired.
    CRect sourceIn, targetIn, common;
    sourceIn.IntersectRect(&source, &bounds);
    targetIn.IntersectRect(&target, &bounds);
    sourceIn.OffsetRect(-source.left, -source.top);
    targetIn.OffsetRect(-target.left, -target.top);
    if (!common.IntersectRect(&sourceIn, &targetIn))
        return kApplyDone;
    CRect fromBlock = common, toBlock = common;
    fromBlock.OffsetRect(source.left, source.top);
    toBlock.OffsetRect(target.left, target.top);

    const ProgressSplit split(GetProgress(), 3);
    const int radius = target.Width() / 3;
    split.Stage(0);
    // Both blurred copies must be made before the loop writes its first pixel, or they would take
    // in healed pixels.
    const Kernel::CPtr<CMemoryBitmap> blurredTarget = BlurredBlock(bitmap, toBlock, radius);
    split.Stage(1);
    const Kernel::CPtr<CMemoryBitmap> blurredSource = BlurredBlock(bitmap, fromBlock, radius);
    if (!blurredTarget || !blurredSource)
        return kApplyUnusable;
    Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(target.Width(), m_maskHardness, 25);
    const Kernel::CBaseBitmap* mask = tip->GetTipMask();
    if (!mask)
        return kApplyUnusable;
    // The source pixels come from a copy of the source block, so blocks that overlap read what
    // was there before; copying only the block serves any kernel bitmap, and a large photo is
    // not duplicated for one spot.
    Kernel::CPtr<CMemoryBitmap> original = new CMemoryBitmap;
    if (!original->Create(fromBlock.Width(), fromBlock.Height(), 32, bitmap.GetColourOrder(), Kernel::kOriginTopLeft))
        return kApplyUnusable;
    original->BitBlt(0, 0, fromBlock.Width(), fromBlock.Height(), &bitmap, fromBlock.left, fromBlock.top);

    split.Stage(2);
    StartProgress(common.Height());
    for (int j = 0; j < common.Height(); ++j) {
        BYTE* t = bitmap.Row(toBlock.top + j) + std::ptrdiff_t(toBlock.left) * 4;
        const BYTE* s = original->Row(j);
        const BYTE* bt = blurredTarget->Row(j);
        const BYTE* bs = blurredSource->Row(j);
        // The mask covers the whole square, so it is indexed by the square's coordinates; a spot
        // cut off by the edge still gets the matching part of the round tip. Places beyond the
        // mask weigh nothing.
        const int maskRow = common.top + j;
        const BYTE* m = maskRow < mask->Height() ? mask->Row(maskRow) : nullptr;
        for (int i = 0; i < common.Width(); ++i, t += 4, s += 4, bt += 4, bs += 4) {
            const int maskColumn = common.left + i;
            const int weight = m && maskColumn < mask->Width() ? m[maskColumn] : 0;
            const int y = Div255(weight * s[3]);
            // Nothing of the source reaches an opaque pixel outside the mask.
            if (y == 0 && t[3] == 255)
                continue;
            // What the source pixel has above or below its own blur is its detail, and it is added
            // to the target's blurred brightness: 180 + 120 - 110 gives 190. The colour starts
            // from the target's blur and only its luminosity is moved to that value.
            const int luminance = std::clamp(Luminance(bt) + Luminance(s) - Luminance(bs), 0, 255);
            int red = bt[2], green = bt[1], blue = bt[0];
            Kernel::AdjustLuminosity(red, green, blue, luminance);
            const int c[3] = {blue, green, red};
            // Over an opaque pixel this is a plain mix by y: with y 128, c 200 and t 100 it gives
            // 150. The weights y and 255 - y keep the sum within 255 cubed, which fits an int.
            // Alpha is not written.
            for (int k = 0; k < 3; ++k)
                t[k] = BYTE(Div255Squared(255 * y * c[k] + t[3] * (255 - y) * t[k]));
        }
        StepProgress();
        // m_block is set only while Apply runs; a healing started otherwise asks the filter's own
        // abort state. Rows already healed stay healed.
        if (m_block ? AbortRequested(*m_block) : IsAborting())
            return kApplyAborted;
    }
    return kApplyDone;
}
