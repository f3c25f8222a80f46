/*
 * Sets up the transforms of a rendering pass and answers whether it has been cancelled.
 */
#include "src/design/render/XmlDesignRendererInfo.h"

#include "platform/core/Sync.h"

#include <algorithm>
#include <cmath>

XmlDesignRendererInfo::XmlDesignRendererInfo(const CSize& designSize, const CRect& deviceRect, const CRect& designRect,
                                             int resampleMode, int photoQuality0, int photoQuality1, int unitsPerInch,
                                             int asyncPhotoLoading, HANDLE cancelEvent)
    : m_asyncPhotoLoading(asyncPhotoLoading), m_unitsPerInch(unitsPerInch), m_deviceRect(deviceRect),
      m_designRect(designRect), m_designToDevice(designRect, deviceRect), m_cancelEvent(cancelEvent),
      m_resampleMode(resampleMode), m_photoQuality0(photoQuality0), m_photoQuality1(photoQuality1), m_partPad(1),
      m_cropToContent(1), m_designSize(designSize)
{
    // The inverse and the effects scale both derive from m_designToDevice, so they are worked out
    // once it is set.
    m_deviceToDesign = m_designToDevice.GetInverse();
    m_effectsScale = ComputeEffectsScale(m_designToDevice);
}

bool XmlDesignRendererInfo::IsCancelled() const
{
    // A zero timeout polls without blocking. A successful wait resets an auto-reset event, so the
    // event has to be a manual-reset one for repeated polls to agree.
    return m_cancelEvent != nullptr && ::WaitForSingleObject(m_cancelEvent, 0) == WAIT_OBJECT_0;
}

double XmlDesignRendererInfo::ComputeEffectsScale(const O2DLtBase& designToDevice)
{
    // In doubles: whole pixels would make a 10000-unit square 13 pixels at 96 dpi, 3 % off.
    const double screen = 10000.0 * 96.0 / 72000.0;
    double x0 = 0, y0 = 0, x1 = 10000, y1 = 10000;
    designToDevice.ApplyTo(x0, y0);
    designToDevice.ApplyTo(x1, y1);
    // Subtracting the mapped points removes any offset, and abs allows for mirroring. At 375 units
    // a pixel, 10000 units span 26.67 pixels against 13.33 on screen, a scale of 2.
    return std::min(std::abs(x1 - x0) / screen, std::abs(y1 - y0) / screen);
}
