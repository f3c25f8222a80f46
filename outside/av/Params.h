#pragma once
// CParams: a counted parameter object that envelopes carry and tween; CMotionParams, where a
// picture goes in the output frame.
#include "outside/2d/O2DLt.h"
#include "outside/av/Formats.h"
#include "outside/av/TPos.h"
#include "outside/kernel/RefCount.h"
#include "platform/archive/Archive.h"

namespace OrvelAV {

class CParams : public Kernel::CRefCount {
public:
    ~CParams() override = default;
    // Each returns a new object without references, or null.
    virtual CParams* Clone() const = 0;
    // An object factor of the way from this one to other (of the same class).
    virtual CParams* TweenParams(double factor, const CParams* other) const = 0;
    // Parameters that depend on the absolute time give the object for that time; these do not.
    virtual CParams* TweenAbsolute(const CTPos&) const { return nullptr; }
};

// What the motion parameters place: a picture of the timeline.
class CParamsTarget {};

class CMotionParams : public CParams {
public:
    CMotionParams() = default;

    // The picture's frame pixels go through planar to output pixels of format; origin is the
    // point of the picture that the transform is about, limit the largest coordinate it accepts.
    void SetComposed(const O2DLtGeneral& planar, double originX, double originY, const CDIBFormat& format, double limit);
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    double GetOriginX() const { return m_originX; }
    double GetOriginY() const { return m_originY; }
    const CDIBFormat& GetFormat() const { return m_format; }
    double GetLimit() const { return m_limit; }

    CParams* Clone() const override { return new CMotionParams(*this); }
    CParams* TweenParams(double factor, const CParams* other) const override;

private:
    O2DLtGeneral m_transform;
    double m_originX = 0.0;
    double m_originY = 0.0;
    CDIBFormat m_format;
    double m_limit = 1e300;
};

// Every parameter record begins with a presence byte: 0 for null, 1 for an object that follows.
// Reading it, anything else fails with the archive's bad-schema exception.
bool ReadParamsPresence(CArchive& ar);

// A presence byte, then the fields; null is written as absent.
CArchive& operator<<(CArchive& ar, const CMotionParams* params);
CArchive& operator>>(CArchive& ar, CMotionParams*& params);

} // namespace OrvelAV
