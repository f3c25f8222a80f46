#pragma once
// Affine transforms of the plane. Every transform has six coefficients that map (x, y) to
// (M11 x + M12 y + M13, M21 x + M22 y + M23); the kinds differ in which of them they allow.
#include "platform/core/Geometry.h"

class O2DLtBase {
public:
    virtual ~O2DLtBase() = default;

    virtual double GetM11() const = 0;
    virtual double GetM12() const = 0;
    virtual double GetM13() const = 0;
    virtual double GetM21() const = 0;
    virtual double GetM22() const = 0;
    virtual double GetM23() const = 0;

    // True when the transform only scales (mirrors included) and moves: M12 and M21 are 0.
    virtual bool IsScaleOrTranslate() const { return GetM12() == 0.0 && GetM21() == 0.0; }
    // True when it rotates or shears: M12 or M21 is not 0.
    virtual bool IsRotateOrShear() const { return !IsScaleOrTranslate(); }

    void ApplyTo(double& x, double& y) const;
    // A length (a size, a radius) as the transform maps it: scaled by the square root of the
    // area factor, so a uniform scale maps it by its factor, whatever the turn.
    double ApplyTo(double length) const;
    // Whether every coefficient differs from the other's by at most the tolerance.
    bool IsAlmostEqual(const O2DLtBase& other, double tolerance) const;
    // The bounding rectangle of the four mapped corners, each coordinate rounded to the
    // nearest integer (halves up) and kept within the range of LONG; always normalised.
    CRect ApplyTo(const CRect& rect) const;
};

class O2DLtTranslate;
class O2DLtScale;
class O2DLtRotate;

// Any affine transform; the identity by default.
class O2DLtGeneral : public O2DLtBase {
public:
    O2DLtGeneral() = default;
    O2DLtGeneral(double m11, double m12, double m13, double m21, double m22, double m23);
    O2DLtGeneral(const O2DLtBase& other);
    // Scales and moves the first rectangle onto the second; an empty first gives the identity.
    O2DLtGeneral(const CRect& from, const CRect& to);
    O2DLtGeneral(const O2DLtGeneral& other) = default;
    O2DLtGeneral& operator=(const O2DLtGeneral& other) = default;

    double GetM11() const override { return m_m11; }
    double GetM12() const override { return m_m12; }
    double GetM13() const override { return m_m13; }
    double GetM21() const override { return m_m21; }
    double GetM22() const override { return m_m22; }
    double GetM23() const override { return m_m23; }

    // Appends a transform: the result applies this one first, then next.
    O2DLtGeneral& operator+=(const O2DLtBase& next);
    bool operator==(const O2DLtGeneral& other) const;
    bool operator!=(const O2DLtGeneral& other) const { return !(*this == other); }

    // The transform that undoes this one; a singular transform has none, and gives the identity.
    O2DLtGeneral GetInverse() const;
    // The scale and the turn (hundredths of a degree, 0 to 35999) of its polar decomposition.
    O2DLtScale GetScale() const;
    int GetRotation() const;
    void SetToIdentity() { *this = O2DLtGeneral(); }

    // Splits the transform into parts that PolarCompose puts back together: applied in the
    // order second scale, second rotation, scale, rotation, translation. A mirror shows as a
    // negative scale factor, never in the rotations; turns come out between 0 and 35999, and the
    // second scale is always 1.
    void PolarDecompose(O2DLtTranslate& translate, O2DLtScale& scale, O2DLtRotate& rotate,
                        O2DLtRotate& secondRotate, O2DLtScale& secondScale) const;
    void PolarCompose(const O2DLtTranslate& translate, const O2DLtScale& scale, const O2DLtRotate& rotate,
                      const O2DLtRotate& secondRotate, const O2DLtScale& secondScale);

private:
    double m_m11 = 1.0, m_m12 = 0.0, m_m13 = 0.0;
    double m_m21 = 0.0, m_m22 = 1.0, m_m23 = 0.0;
};

// The left operand applied first, then the right one.
O2DLtGeneral operator+(const O2DLtBase& first, const O2DLtBase& second);

// Scaling about the origin by rx horizontally and ry vertically; negative factors mirror.
class O2DLtScale : public O2DLtBase {
public:
    O2DLtScale() = default;
    explicit O2DLtScale(double factor) : m_rx(factor), m_ry(factor) {}
    O2DLtScale(double rx, double ry) : m_rx(rx), m_ry(ry) {}

    double GetRx() const { return m_rx; }
    double GetRy() const { return m_ry; }
    double GetM11() const override { return m_rx; }
    double GetM12() const override { return 0.0; }
    double GetM13() const override { return 0.0; }
    double GetM21() const override { return 0.0; }
    double GetM22() const override { return m_ry; }
    double GetM23() const override { return 0.0; }

private:
    double m_rx = 1.0;
    double m_ry = 1.0;
};

// A move by (dx, dy).
class O2DLtTranslate : public O2DLtBase {
public:
    O2DLtTranslate() = default;
    O2DLtTranslate(double dx, double dy) : m_dx(dx), m_dy(dy) {}

    double GetDx() const { return m_dx; }
    double GetDy() const { return m_dy; }
    double GetM11() const override { return 1.0; }
    double GetM12() const override { return 0.0; }
    double GetM13() const override { return m_dx; }
    double GetM21() const override { return 0.0; }
    double GetM22() const override { return 1.0; }
    double GetM23() const override { return m_dy; }

private:
    double m_dx = 0.0;
    double m_dy = 0.0;
};

// A turn about the origin by an angle in hundredths of a degree (36000 is a full turn); with y
// pointing down the screen, a positive angle turns clockwise. Quarter turns are exact.
class O2DLtRotate : public O2DLtBase {
public:
    O2DLtRotate() = default;
    explicit O2DLtRotate(int angle) : m_angle(angle) {}

    int GetAngle() const { return m_angle; }
    void SetAngle(int angle) { m_angle = angle; }
    double GetM11() const override { return Cos(); }
    double GetM12() const override { return -Sin(); }
    double GetM13() const override { return 0.0; }
    double GetM21() const override { return Sin(); }
    double GetM22() const override { return Cos(); }
    double GetM23() const override { return 0.0; }

private:
    double Cos() const;
    double Sin() const;

    int m_angle = 0;
};
