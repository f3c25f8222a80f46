/*
 * Stores, loads and looks up a curve held as consecutive points. Each Serialize begins with
 * SerializeRecordVersion, which keeps the class tag's schema set for nested records, so the handle
 * pairs, written without a tag, are read in the same form as the curve around them.
 */
#include "src/drawengine/CColourCurve.h"

#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"

#include <memory>

// VERSIONABLE_SCHEMA lets the archive pass an older schema on to Serialize instead of refusing the
// class tag itself.
IMPLEMENT_SERIAL(PPt, CObject, 10 | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(Grabba, CObject, 10 | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CColourCurve, CObject, 10 | VERSIONABLE_SCHEMA)

namespace {

constexpr BYTE kRecordVersion = 10;
constexpr UINT kNoSchema = static_cast<UINT>(-1);

// Storing writes the version byte. Loading reads one when the class tag gave schema 10 or none,
// and takes schemas 0 to 2 as the older form without it; the schema stays set for the records
// read inside this one.
void SerializeRecordVersion(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kRecordVersion;
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    if (schema == kRecordVersion || schema == kNoSchema) {
        BYTE version = 0;
        ar >> version;
        if (version != kRecordVersion)
            AfxThrowArchiveException(CArchiveException::badSchema);
    } else if (schema > 2) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    // As in MFC, GetObjectSchema resets the schema when read, so it is put back for the records
    // that follow.
    ar.SetObjectSchema(schema);
}

} // namespace

void PPt::Serialize(CArchive& ar)
{
    SerializeRecordVersion(ar);
    if (ar.IsStoring())
        ar << m_position << m_weight;
    else
        ar >> m_position >> m_weight;
}

void Grabba::Serialize(CArchive& ar)
{
    SerializeRecordVersion(ar);
    if (ar.IsStoring())
        ar << m_first << m_second;
    else
        ar >> m_first >> m_second;
}

void CColourCurve::Serialize(CArchive& ar)
{
    SerializeRecordVersion(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_points.size()));
        for (const PPt& point : m_points)
            ar.WriteObject(&point);
        m_handlesA.Serialize(ar);
        m_handlesB.Serialize(ar);
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    std::vector<PPt> points;
    const DWORD_PTR count = ar.ReadCount();
    // An object's tag takes at least two bytes, so the count is held against the data before the
    // loop starts.
    ar.RequireBytes(count, 2);
    for (DWORD_PTR i = 0; i < count; ++i) {
        std::unique_ptr<CObject> point(ar.ReadOwnedObject(RUNTIME_CLASS(PPt)));
        if (!point)
            AfxThrowArchiveException(CArchiveException::badClass);
        points.push_back(static_cast<const PPt&>(*point));
    }
    Grabba a, b;
    // Reading the points changes the archive's schema. Without this a curve of schema 2 would look
    // for a version byte in handle pairs that have none.
    ar.SetObjectSchema(schema);
    a.Serialize(ar);
    b.Serialize(ar);
    // Members change once everything is read, so an exception above leaves the old curve whole.
    m_points.swap(points);
    m_handlesA = a;
    m_handlesB = b;
}

void CColourCurve::CopyFrom(const CColourCurve& other)
{
    if (&other == this)
        return;
    m_points = other.m_points;
    m_handlesA.Set(other.m_handlesA.GetFirst(), other.m_handlesA.GetSecond());
    m_handlesB.Set(other.m_handlesB.GetFirst(), other.m_handlesB.GetSecond());
}

int CColourCurve::FirstPosition() const
{
    if (m_points.empty())
        AfxThrowInvalidArgException();
    return m_points.front().GetPosition();
}

int CColourCurve::LastPosition() const
{
    if (m_points.empty())
        AfxThrowInvalidArgException();
    return m_points.back().GetPosition();
}

int CColourCurve::WeightAt(int position) const
{
    // Found by offset, not by search, so positions must rise by one: with a first position of 10,
    // position 13 is index 3. The wide type keeps the subtraction from overflowing.
    const long long index = (long long)position - FirstPosition();
    if (index < 0 || index >= (long long)m_points.size())
        AfxThrowInvalidArgException();
    return m_points[std::size_t(index)].GetWeight();
}

bool CColourCurve::IsContinuous() const
{
    if (m_points.empty())
        return false;
    // 5, 6, 7 passes; 5, 6, 8 fails at 8, as does a repeated or falling position.
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const int position = m_points[i].GetPosition();
        if (position < 0 || position > 100 || (i > 0 && position != m_points[i - 1].GetPosition() + 1))
            return false;
    }
    return true;
}
