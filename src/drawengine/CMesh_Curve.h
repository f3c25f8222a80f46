#pragma once
// CMesh_Curve: a curve of the mesh between two junctions, a straight segment (2 points) or a cubic
// Bezier (4 points); the general routines take any count from 2 to 8. It evaluates, splits,
// bounds and hit-tests itself, and is read from and written back to the net.
#include "outside/2d/O2DDblPoint.h"
#include "outside/2d/O2DDblRect.h"

class CMesh_Net;
class CMesh_Node;

class CMesh_Curve {
public:
    static constexpr int kMaxPoints = 8;

    CMesh_Curve() = default;
    CMesh_Curve(const CMesh_Curve& other);
    CMesh_Curve& operator=(const CMesh_Curve& other);
    virtual ~CMesh_Curve() = default;

    static CMesh_Curve Straight(const O2DDblPoint& p0, const O2DDblPoint& p1);
    static CMesh_Curve Cubic(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2, const O2DDblPoint& p3);

    // -1 while invalid (fresh or failed to read), else the number of points.
    int GetCount() const { return m_count; }
    bool IsValid() const { return m_count >= 2; }
    bool IsStraight() const { return m_count == 2; }
    bool IsCubic() const { return m_count == 4; }
    void Invalidate() { m_count = -1; }
    // Counts outside 2 to 8 make the curve invalid.
    void SetPoints(const O2DDblPoint* points, int count);
    const O2DDblPoint& GetPoint(int index) const { return m_points[index]; }
    void SetPoint(int index, const O2DDblPoint& point) { m_points[index] = point; }
    const O2DDblPoint& GetFirst() const { return m_points[0]; }
    const O2DDblPoint& GetLast() const { return m_points[m_count > 0 ? m_count - 1 : 0]; }

    void RaiseToCubic();
    void MakeStraight();
    O2DDblPoint Evaluate(double t) const;
    // The point and its first and second derivatives; a derivative the count does not give is 0.
    O2DDblPoint EvaluateWithDerivatives(double t, O2DDblPoint* first, O2DDblPoint* second) const;
    // Both halves keep the count; at 0.5 a cubic halves with the exact weights 1/2, 1/4, 1/8, 3/8.
    void Split(double t, CMesh_Curve& left, CMesh_Curve& right) const;
    // The box of the control points, grown from a minimum of 2 and a maximum of -1 on both axes.
    O2DDblRect GetControlBounds() const;
    double GetFlatness() const;
    bool IsFlat(double tolerance) const { return GetFlatness() <= tolerance; }
    O2DDblRect GetBounds(double tolerance) const;
    // Newton's method on B'(t).(B(t) - point), t kept within [0, 1]; t is written back on success.
    bool FindClosestParameter(const O2DDblPoint& point, double& t, double tolerance, int maxIterations) const;
    bool HitTest(const O2DDblPoint& point, double tolerance, double& t) const;
    bool HitTestRefined(const O2DDblPoint& point, double tolerance, double& t) const;

    // The curve leaving node in dir: false, the curve invalid, when the chain is not a straight
    // segment or a cubic ending at a junction.
    bool FromNet(const CMesh_Node* node, int dir);
    // Moves the nodes of the curve leaving node in dir to this curve's points, creating or
    // removing the two control points when the kind changes.
    void WriteToNet(CMesh_Net& net, CMesh_Node* node, int dir) const;

private:
    O2DDblRect BoundsAtDepth(double tolerance, int depth) const;
    bool HitTestAtDepth(const O2DDblPoint& point, double tolerance, double& t, int depth) const;

    O2DDblPoint m_points[kMaxPoints];
    int m_count = -1;
};

// Normalised union of two rectangles of the mesh's geometry.
O2DDblRect MeshUnionRect(const O2DDblRect& a, const O2DDblRect& b);
