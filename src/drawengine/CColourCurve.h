#pragma once
// The curves of the colour-curve fills: a CColourCurve gives, for every whole percent position
// between two neighbouring stops, the share of the later stop's colour (a PPt each), with two
// Grabba handle pairs kept for editing. Each record starts with a version byte, unless the class
// tag that names it carries an older schema.
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CArchive;

class PPt : public CObject {
    DECLARE_SERIAL(PPt)
public:
    PPt() = default;
    PPt(int position, int weight) : m_position(position), m_weight(weight) {}

    // The version byte, position, weight.
    void Serialize(CArchive& ar) override;

    int GetPosition() const { return m_position; }
    int GetWeight() const { return m_weight; }

private:
    int m_position = 0;
    int m_weight = 0;
};

class Grabba : public CObject {
    DECLARE_SERIAL(Grabba)
public:
    Grabba() = default;

    void Serialize(CArchive& ar) override;

    BYTE GetFirst() const { return m_first; }
    BYTE GetSecond() const { return m_second; }
    void Set(BYTE first, BYTE second)
    {
        m_first = first;
        m_second = second;
    }

private:
    BYTE m_first = 25;
    BYTE m_second = 75;
};

class CColourCurve : public CObject {
    DECLARE_SERIAL(CColourCurve)
public:
    CColourCurve() = default;
    CColourCurve(const CColourCurve& other) : CObject() { CopyFrom(other); }
    CColourCurve& operator=(const CColourCurve& other)
    {
        CopyFrom(other);
        return *this;
    }

    // The version byte, the points as objects, then both handle pairs.
    void Serialize(CArchive& ar) override;

    void ResetCurve() { m_points.clear(); }
    void CopyFrom(const CColourCurve& other);
    // The first point's position; an empty curve raises the invalid-argument exception.
    int FirstPosition() const;
    // The weight of the point at position; a position the curve does not hold raises the
    // invalid-argument exception.
    int WeightAt(int position) const;
    int RemainderAt(int position) const { return 100 - WeightAt(position); }

    // Appended after the last point.
    void AddPoint(int position, int weight) { m_points.emplace_back(position, weight); }
    bool IsEmpty() const { return m_points.empty(); }
    int LastPosition() const;
    // Points at whole positions one after another, none outside 0..100.
    bool IsContinuous() const;
    Grabba& GetHandlesA() { return m_handlesA; }
    Grabba& GetHandlesB() { return m_handlesB; }

private:
    std::vector<PPt> m_points;
    Grabba m_handlesA;
    Grabba m_handlesB;
};
