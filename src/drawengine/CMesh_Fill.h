#pragma once
// CMesh_Fill: the mesh of a gradient-mesh fill. Its junctions carry colours, and it renders
// itself into a 32-bit bitmap as Coons patches shaded by bilinear or bicubic interpolation of
// those colours, scanned as small quadrilaterals whose samples neighbouring patches share.
#include "outside/2d/O2DDblRect.h"
#include "outside/2d/O2DMatrix3x3.h"
#include "platform/core/Geometry.h"
#include "src/drawengine/CMesh.h"
#include "src/drawengine/CRefColour.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace Kernel {
class CBaseBitmap;
}
class CMesh_Curve;
class CPolyScan_Polygon;

class CMesh_Fill : public CMesh {
    DECLARE_SERIAL(CMesh_Fill)
public:
    enum Interpolation { kBilinear = 0, kBicubic = 1, kBicubicCorners = 2 };
    enum EdgeMode { kEdgeNearest = 0, kEdgeLinear = 1, kEdgeQuadratic = 2, kEdgeMirror = 3, kEdgeZero = 4, kEdgeAverage = 5 };

    CMesh_Fill() = default;
    CMesh_Fill(const CMesh_Fill& other);
    ~CMesh_Fill() override;

    // The mesh, then the fill's own part: bounds, quality, shading and each junction's colour.
    // A record that does not read whole leaves the fill as it was.
    void Serialize(CArchive& ar) override;
    void Copy(const CMesh& other) override;
    void Reset() override;
    CMesh_Fill* Clone() const override;
    void OnNodeRemoving(CMesh_Node* node) override;

    // Draws into target with the unit square mapped onto rect; flag is handed to the device
    // matrix hook.
    void Render(Kernel::CBaseBitmap& target, const CRect& rect, int flag);
    // Nothing is drawn when the unit square is under a pixel on either axis or the matrix is
    // singular.
    void RenderWithMatrix(Kernel::CBaseBitmap& target, const O2DMatrix3x3& matrix);

    virtual int GetTargetMode(int mode) const { return mode; }
    virtual double GetMaxSegment() const;
    virtual double GetSampleSpacing() const { return 0.0; }
    virtual double GetCurveLength(const CMesh_Node* junction, const CMesh_Node* next) const;
    virtual int GetChannelCount() const { return 3; }
    virtual double GetChannelValue(const CMesh_Node* junction, int channel) const;
    virtual CPolyScan_Polygon* CreateScanner(Kernel::CBaseBitmap& target) const;
    virtual void PreparePatch(CMesh_Node* /*junction*/, int /*dir*/, const O2DMatrix3x3& /*matrix*/) {}
    virtual bool GetDeviceMatrix(O2DMatrix3x3& matrix, const CRect& rect, int flag) const;
    // Same net, same junction colours, same shading settings.
    virtual bool IsEqual(const CMesh_Fill& other) const;

    int GetInterpolation() const { return m_interpolation; }
    void SetInterpolation(int interpolation) { m_interpolation = interpolation; }
    int GetEdgeMode() const { return m_edgeMode; }
    void SetEdgeMode(int mode) { m_edgeMode = mode; }
    int GetQuality() const { return m_quality; }
    void SetQuality(int quality) { m_quality = quality; }
    // The pixel tolerance of curve subdivision for a quality; above 10 counts as 10, below 0 as 0.
    static int FlatnessForQuality(int quality);
    // A negative value gives the shading's own choice: none for bilinear, 4 pixels for bicubic.
    void SetMaxSegment(double pixels) { m_maxSegmentSetting = pixels; }
    const CRect& GetBounds() const { return m_bounds; }
    void SetBounds(const CRect& bounds) { m_bounds = bounds; }
    // The junction's colour through the colour table: red in bits 0-7, green 8-15, blue 16-23;
    // junctions without one are black.
    COLORREF GetNodeColour(const CMesh_Node* junction) const;
    void SetNodeColour(const CMesh_Node* junction, COLORREF colour);
    // The junction's own colour, named or referring to the colour table; null for none.
    const CRefColour* GetNodeRefColour(const CMesh_Node* junction) const;
    void SetNodeRefColour(const CMesh_Node* junction, const CRefColour& colour);
    // Every junction colour in turn; false as soon as the visitor is.
    bool ForEachNodeColour(const std::function<bool(CRefColour&)>& visitor);
    // How many quadrilaterals the last render scanned.
    long long GetScannedCount() const { return m_scanned; }

private:
    struct Samples;
    void CopyColoursFrom(const CMesh_Fill& other);
    void SerializeFillPart(CArchive& ar);
    void SampleCurve(const CMesh_Curve& curve, double a, double b, std::vector<double>& splits, bool& visible, int depth) const;
    void BuildSamples(const std::vector<std::vector<CMesh_Node*>>& grid, bool columns, const O2DMatrix3x3& matrix,
                      std::vector<std::vector<double>>& lists, std::vector<bool>& visible) const;
    void RenderPatches(Kernel::CBaseBitmap& target, const O2DMatrix3x3& matrix);

    int m_interpolation = kBilinear;
    int m_edgeMode = kEdgeNearest;
    int m_quality = 10;
    int m_flatness = 1;
    double m_scale = 1.0;
    double m_maxSegment = 0.0;
    double m_maxSegmentSetting = -1.0;
    double m_sampleSpacing = 0.0;
    O2DDblRect m_viewBounds;
    CRect m_bounds;
    std::unordered_map<const CMesh_Node*, CRefColour> m_colours;
    long long m_scanned = 0;
};
