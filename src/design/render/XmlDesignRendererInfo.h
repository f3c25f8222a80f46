#pragma once
// XmlDesignRendererInfo: what one rendering pass of a design page draws: which part of the
// design (design units) onto how many device pixels, the transforms between the two, the
// quality choices and the event that cancels the pass.
#include "outside/2d/O2DLt.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

class XmlDesignRendererInfo {
public:
    // Never cancelled: no cancel event, empty rectangles, identity transforms.
    XmlDesignRendererInfo() = default;
    XmlDesignRendererInfo(const CSize& designSize, const CRect& deviceRect, const CRect& designRect, int resampleMode,
                          int photoQuality0, int photoQuality1, int unitsPerInch, int asyncPhotoLoading,
                          HANDLE cancelEvent);
    XmlDesignRendererInfo(const XmlDesignRendererInfo& other) = default;
    XmlDesignRendererInfo& operator=(const XmlDesignRendererInfo& other) = default;
    virtual ~XmlDesignRendererInfo() = default;
    virtual void Assign(const XmlDesignRendererInfo& other) { *this = other; }

    // True while the cancel event is signalled.
    bool IsCancelled() const;
    // Device pixels per pixel of a 96-dpi screen: the smaller of the x and y factors.
    static double ComputeEffectsScale(const O2DLtBase& designToDevice);

    void SetCropToContent(int crop) { m_cropToContent = crop; }

    int GetAsyncPhotoLoading() const { return m_asyncPhotoLoading; }
    int GetUnitsPerInch() const { return m_unitsPerInch; }
    const CRect& GetDeviceRect() const { return m_deviceRect; }
    const CRect& GetDesignRect() const { return m_designRect; }
    const O2DLtGeneral& GetDesignToDevice() const { return m_designToDevice; }
    const O2DLtGeneral& GetDeviceToDesign() const { return m_deviceToDesign; }
    HANDLE GetCancelEvent() const { return m_cancelEvent; }
    int GetResampleMode() const { return m_resampleMode; }
    int GetPhotoQuality0() const { return m_photoQuality0; }
    int GetPhotoQuality1() const { return m_photoQuality1; }
    double GetEffectsScale() const { return m_effectsScale; }
    int GetPartPad() const { return m_partPad; }
    int GetCropToContent() const { return m_cropToContent; }
    const CSize& GetDesignSize() const { return m_designSize; }

private:
    int m_asyncPhotoLoading = 1;
    int m_unitsPerInch = 0;
    CRect m_deviceRect;
    CRect m_designRect;
    O2DLtGeneral m_designToDevice;
    O2DLtGeneral m_deviceToDesign;
    HANDLE m_cancelEvent = nullptr;
    int m_resampleMode = 0;
    int m_photoQuality0 = 0;
    int m_photoQuality1 = 0;
    double m_effectsScale = 0.0;
    int m_partPad = 0;
    int m_cropToContent = 0;
    CSize m_designSize;
};
