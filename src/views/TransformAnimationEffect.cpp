/*
 * Turns a picture by changing a single angle over time while the other parts of its start
 * transform stay fixed. SetTransforms stores both decompositions and restarts the clock, Step
 * moves m_currentRotate from the start angle towards the end angle, and ComposeTransform builds
 * the matrix from it. Of the end transform Step uses just the rotate angle; the rest is kept for
 * GetTransforms.
 */
#include "src/views/TransformAnimationEffect.h"

#include <cmath>
#include <cstdlib>

namespace {

// Scales from two decompositions of the same picture differ only by rounding noise.
bool SameScale(const O2DLtScale& a, const O2DLtScale& b)
{
    return std::abs(a.GetRx() - b.GetRx()) < 1e-6 && std::abs(a.GetRy() - b.GetRy()) < 1e-6;
}

} // namespace

void TransformAnimationEffect::GetTransforms(O2DLtTranslate& startTranslate, O2DLtScale& startScale,
                                             O2DLtRotate& startRotate, O2DLtRotate& startSecondRotate,
                                             O2DLtScale& startSecondScale, O2DLtTranslate& endTranslate,
                                             O2DLtScale& endScale, O2DLtRotate& endRotate,
                                             O2DLtRotate& endSecondRotate, O2DLtScale& endSecondScale) const
{
    startTranslate = m_start.translate;
    startScale = m_start.scale;
    startRotate = m_start.rotate;
    startSecondRotate = m_start.secondRotate;
    startSecondScale = m_start.secondScale;
    endTranslate = m_end.translate;
    endScale = m_end.scale;
    endRotate = m_end.rotate;
    endSecondRotate = m_end.secondRotate;
    endSecondScale = m_end.secondScale;
}

BOOL TransformAnimationEffect::SetTransforms(const O2DLtTranslate& startTranslate, const O2DLtScale& startScale,
                                             const O2DLtRotate& startRotate, const O2DLtRotate& startSecondRotate,
                                             const O2DLtScale& startSecondScale, const O2DLtTranslate& endTranslate,
                                             const O2DLtScale& endScale, const O2DLtRotate& endRotate,
                                             const O2DLtRotate& endSecondRotate, const O2DLtScale& endSecondScale)
{
    // Runs before the check, so a refused pair still restarts the clock, with the earlier
    // transforms left in place.
    Reset();
    if (!SameScale(startScale, endScale))
        return FALSE;
    m_start = PolarTransform{startTranslate, startScale, startRotate, startSecondRotate, startSecondScale};
    m_end = PolarTransform{endTranslate, endScale, endRotate, endSecondRotate, endSecondScale};
    // Reset above took the angle from the previous start, so the new one has to be set here.
    m_currentRotate = startRotate;
    return TRUE;
}

void TransformAnimationEffect::ComposeTransform(AnimationEffectOwner*, O2DLtGeneral& transform)
{
    transform.PolarCompose(m_start.translate, m_start.scale, m_currentRotate, m_start.secondRotate,
                           m_start.secondScale);
}

void TransformAnimationEffect::Reset()
{
    m_startTime = GetTime();
    m_lastTick = 0;
    m_currentRotate = m_start.rotate;
}

void TransformAnimationEffect::Step()
{
    const DWORD elapsed = NextFrame(m_lastTick, m_startTime);
    double t = static_cast<double>(elapsed) / m_duration;
    const bool done = t > 1.0;
    if (done)
        t = 1.0;
    const int from = m_start.rotate.GetAngle();
    int to = m_end.rotate.GetAngle();
    const int difference = to - from;
    // Angles count 36000 to a full turn. From 0 to 27000 the direct way is 27000 and the other way
    // 9000, so the target becomes -9000; from 27000 to 0 it becomes 36000. A half turn of 18000 is
    // a tie and keeps its direction.
    if (36000 - std::abs(difference) < std::abs(difference))
        to = difference < 0 ? from - std::abs(difference) + 36000 : from + std::abs(difference) - 36000;
    // From 0 towards -9000, a quarter of the duration gives -2250, so the angle can be negative.
    const int angle = from + static_cast<int>(std::lround((to - from) * t));
    if (done)
        m_state = StateFinished;
    else
        m_currentRotate.SetAngle(angle);
}
