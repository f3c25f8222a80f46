#pragma once
// CCompositorParams: what joins two pictures during a transition, one class a transition kind
// (namespace OrvelAV::Compositors). Each is drawn by the compositor as a function of the
// transition's progress from 0 to 1.
#include "outside/av/Params.h"

namespace OrvelAV {

// What the compositor parameters drive: the operation that joins two pictures.
class CCompositorOp {};

class CCompositorParams : public CParams {
public:
    // The kinds, numbered as the slideshow's transition types.
    enum Kind {
        CrossFade = 1, LinearWipe, ClockWipe, Push, Slide, ColourFade, CrossZoom, Iris, Squeeze, Spiral, Spin
    };
    explicit CCompositorParams(Kind kind) : m_kind(kind) {}
    Kind GetKind() const { return m_kind; }
    CParams* TweenParams(double factor, const CParams* other) const override;

    // A new object of the kind with its defaults; null for a number that names none.
    static CCompositorParams* Create(int kind);

private:
    Kind m_kind;
};

namespace Compositors {

template <CCompositorParams::Kind K>
class CSimpleParams : public CCompositorParams {
public:
    CSimpleParams() : CCompositorParams(K) {}
    CParams* Clone() const override { return new CSimpleParams(*this); }
};

using CXFadeParams = CSimpleParams<CCompositorParams::CrossFade>;
using CLinearWipeParams = CSimpleParams<CCompositorParams::LinearWipe>;
using CClockWipeParams = CSimpleParams<CCompositorParams::ClockWipe>;
using CPushParams = CSimpleParams<CCompositorParams::Push>;
using CSlideParams = CSimpleParams<CCompositorParams::Slide>;
using CColourFadeParams = CSimpleParams<CCompositorParams::ColourFade>;
using CCrossZoomParams = CSimpleParams<CCompositorParams::CrossZoom>;
using CSqueezeParams = CSimpleParams<CCompositorParams::Squeeze>;
using CSpiralParams = CSimpleParams<CCompositorParams::Spiral>;

// The iris's shape: 1 a circle, the only one drawn.
class CIrisParams : public CCompositorParams {
public:
    CIrisParams() : CCompositorParams(Iris) {}
    void SetShape(int shape) { m_shape = shape; }
    int GetShape() const { return m_shape; }
    CParams* Clone() const override { return new CIrisParams(*this); }

private:
    int m_shape = 1;
};

class CSpinParams : public CCompositorParams {
public:
    CSpinParams() : CCompositorParams(Spin) {}
    void SetRevolutions(double revolutions) { m_revolutions = revolutions; }
    double GetRevolutions() const { return m_revolutions; }
    CParams* Clone() const override { return new CSpinParams(*this); }

private:
    double m_revolutions = 1.0;
};

} // namespace Compositors

// A presence byte, the kind, then the kind's own values (the iris's shape, the spin's
// revolutions); a kind that names no class fails the load with the bad-class exception.
CArchive& operator<<(CArchive& ar, const CCompositorParams* params);
CArchive& operator>>(CArchive& ar, CCompositorParams*& params);

} // namespace OrvelAV
