#pragma once
// CMesh_Patch: a cell of the mesh, four curves (0 top, 1 bottom, 2 left, 3 right) evaluated as a
// bilinearly blended Coons patch, u along the top and bottom, v along the sides; with its
// subdivision and the inversion of its mapping (which (u, v) lands on a point).
#include "src/drawengine/CMesh_Curve.h"

class CMesh_Node;

class CMesh_Patch {
public:
    CMesh_Patch() = default;
    virtual ~CMesh_Patch() = default;

    CMesh_Curve& GetCurve(int index) { return m_curves[index]; }
    const CMesh_Curve& GetCurve(int index) const { return m_curves[index]; }
    void SetCurve(int index, const CMesh_Curve& curve) { m_curves[index] = curve; }
    O2DDblPoint GetP00() const { return m_curves[0].GetFirst(); }
    O2DDblPoint GetP10() const { return m_curves[0].GetLast(); }
    O2DDblPoint GetP01() const { return m_curves[1].GetFirst(); }
    O2DDblPoint GetP11() const { return m_curves[1].GetLast(); }

    // The patch whose top-left corner is node, its top curve running in dir.
    bool FromNet(const CMesh_Node* node, int dir);

    O2DDblPoint Evaluate(double u, double v) const;
    O2DDblRect GetControlBounds() const;
    // Bit 0: top and bottom flat within tolerance; bit 1: left and right.
    int GetFlatnessFlags(double tolerance) const;
    // Constant u = t from the top curve to the bottom one (alongV), or constant v = t from the
    // left curve to the right one.
    CMesh_Curve GetIsoCurve(double t, bool alongV) const;
    // Top-left, top-right, bottom-left, bottom-right.
    void Subdivide(double u, double v, CMesh_Patch out[4]) const;
    bool FindParametersCoarse(const O2DDblPoint& point, double tolerance, double& u, double& v) const;
    // One Newton step of (u, v) towards point; false when the Jacobian is singular.
    bool NewtonStep(double& u, double& v, const O2DDblPoint& point) const;
    bool FindParameters(const O2DDblPoint& point, double tolerance, double& u, double& v) const;

private:
    // `visits`: patches the search may still look at; a folded patch puts the point in the box of
    // every child, so the search is bounded by its work as well as by its depth.
    bool CoarseAtDepth(const O2DDblPoint& point, double tolerance, double& u, double& v, int depth, int& visits) const;

    CMesh_Curve m_curves[4];
};
