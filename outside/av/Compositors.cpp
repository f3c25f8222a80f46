/*
 * Creates, tweens and archives the parameters of the transitions. The kind number ties these
 * together: the writer stores it, and the reader hands it to Create to get the matching class
 * before reading that class's own value. Both archive operators have to keep the same order of
 * fields.
 */
#include "outside/av/Compositors.h"

#include "platform/core/Exceptions.h"

#include <cmath>
#include <memory>

namespace OrvelAV {

using namespace Compositors;

CParams* CCompositorParams::TweenParams(double factor, const CParams* other) const
{
    // The copy keeps this object's kind and belongs to the caller. Only two spins are tweened, 1
    // to 3 revolutions at 0.5 giving 2; otherwise the copy stays unchanged.
    auto* result = static_cast<CCompositorParams*>(Clone());
    const auto* toSpin = dynamic_cast<const CSpinParams*>(other);
    if (auto* spin = dynamic_cast<CSpinParams*>(result); spin && toSpin)
        spin->SetRevolutions(spin->GetRevolutions() + (toSpin->GetRevolutions() - spin->GetRevolutions()) * factor);
    return result;
}

CCompositorParams* CCompositorParams::Create(int kind)
{
    // These numbers are also stored in archives, so renumbering a kind would make existing data
    // load as another transition.
    switch (kind) {
    case CrossFade: return new CXFadeParams;
    case LinearWipe: return new CLinearWipeParams;
    case ClockWipe: return new CClockWipeParams;
    case Push: return new CPushParams;
    case Slide: return new CSlideParams;
    case ColourFade: return new CColourFadeParams;
    case CrossZoom: return new CCrossZoomParams;
    case Iris: return new CIrisParams;
    case Squeeze: return new CSqueezeParams;
    case Spiral: return new CSpiralParams;
    case Spin: return new CSpinParams;
    default: return nullptr;
    }
}

CArchive& operator<<(CArchive& ar, const CCompositorParams* params)
{
    ar << BYTE(params ? 1 : 0);
    if (!params)
        return ar;
    ar << static_cast<int>(params->GetKind());
    if (const auto* iris = dynamic_cast<const CIrisParams*>(params))
        ar << iris->GetShape();
    else if (const auto* spin = dynamic_cast<const CSpinParams*>(params))
        ar << spin->GetRevolutions();
    return ar;
}

CArchive& operator>>(CArchive& ar, CCompositorParams*& params)
{
    // Set first, so the caller holds null if reading throws; the half-read object is freed by its
    // unique_ptr.
    params = nullptr;
    if (!ReadParamsPresence(ar))
        return ar;
    int kind = 0;
    ar >> kind;
    std::unique_ptr<CCompositorParams> result(CCompositorParams::Create(kind));
    if (!result)
        AfxThrowArchiveException(CArchiveException::badClass);
    if (auto* iris = dynamic_cast<CIrisParams*>(result.get())) {
        int shape = 1;
        ar >> shape;
        iris->SetShape(shape);
    } else if (auto* spin = dynamic_cast<CSpinParams*>(result.get())) {
        double revolutions = 1.0;
        ar >> revolutions;
        // A NaN or infinity would carry through into the angle Join computes for a spin.
        if (!std::isfinite(revolutions))
            AfxThrowArchiveException(CArchiveException::badSchema);
        spin->SetRevolutions(revolutions);
    }
    params = result.release();
    return ar;
}

} // namespace OrvelAV
