/*
 * Holds where a picture goes in the output frame, blends two such placements and moves them
 * through an archive. Tweening starts from a copy of one object and mixes in the other's transform
 * and origin. The archive operators share a fixed field order behind a presence byte, so the
 * writer and the reader have to change together.
 */
#include "outside/av/Params.h"

#include "platform/core/Exceptions.h"

#include <cmath>
#include <memory>

namespace OrvelAV {

namespace {

// Linear, with no clamp: Mix(10, 20, 0.25) is 12.5, and a factor above 1 runs past to.
double Mix(double from, double to, double factor) { return from + (to - from) * factor; }

} // namespace

void CMotionParams::SetComposed(const O2DLtGeneral& planar, double originX, double originY, const CDIBFormat& format,
                                double limit)
{
    m_transform = planar;
    m_originX = originX;
    m_originY = originY;
    m_format = format;
    m_limit = limit;
}

// Format and limit stay those of this object; a null other, or one of another class, gives a plain
// copy.
CParams* CMotionParams::TweenParams(double factor, const CParams* other) const
{
    const auto* to = dynamic_cast<const CMotionParams*>(other);
    auto* result = new CMotionParams(*this);
    if (!to)
        return result;
    const O2DLtGeneral& a = m_transform;
    const O2DLtGeneral& b = to->m_transform;
    // The six coefficients are blended one by one, not as angle and scale: one going from 1 to -1
    // is 0 at factor 0.5.
    result->m_transform =
        O2DLtGeneral(Mix(a.GetM11(), b.GetM11(), factor), Mix(a.GetM12(), b.GetM12(), factor),
                     Mix(a.GetM13(), b.GetM13(), factor), Mix(a.GetM21(), b.GetM21(), factor),
                     Mix(a.GetM22(), b.GetM22(), factor), Mix(a.GetM23(), b.GetM23(), factor));
    result->m_originX = Mix(m_originX, to->m_originX, factor);
    result->m_originY = Mix(m_originY, to->m_originY, factor);
    return result;
}

bool ReadParamsPresence(CArchive& ar)
{
    BYTE present = 0;
    ar >> present;
    if (present > 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    return present == 1;
}

CArchive& operator<<(CArchive& ar, const CMotionParams* params)
{
    // The cast keeps this to the one byte that ReadParamsPresence extracts; a plain int would
    // shift the fields after it.
    ar << BYTE(params ? 1 : 0);
    if (!params)
        return ar;
    const O2DLtGeneral& m = params->GetTransform();
    ar << m.GetM11() << m.GetM12() << m.GetM13() << m.GetM21() << m.GetM22() << m.GetM23();
    ar << params->GetOriginX() << params->GetOriginY();
    const CDIBFormat& format = params->GetFormat();
    ar << format.GetWidth() << format.GetHeight() << format.GetPixelAspect() << format.GetPixelFormat();
    return ar << params->GetLimit();
}

CArchive& operator>>(CArchive& ar, CMotionParams*& params)
{
    // Cleared first, so that an exception in a later read leaves null.
    params = nullptr;
    if (!ReadParamsPresence(ar))
        return ar;
    double m[6] = {};
    for (double& value : m)
        ar >> value;
    double originX = 0, originY = 0, aspect = 1, limit = 0;
    int width = 0, height = 0, pixelFormat = 0;
    ar >> originX >> originY >> width >> height >> aspect >> pixelFormat >> limit;
    auto result = std::make_unique<CMotionParams>();
    result->SetComposed(O2DLtGeneral(m[0], m[1], m[2], m[3], m[4], m[5]), originX, originY,
                        CDIBFormat(width, height, aspect, pixelFormat), limit);
    params = result.release();
    return ar;
}

} // namespace OrvelAV
