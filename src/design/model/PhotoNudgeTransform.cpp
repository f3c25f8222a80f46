/*
 * Stores a pan and zoom in two archive forms that cannot be read as one another. A single object
 * goes through Serialize, which puts a schema number before the two transforms. Arrays go through
 * SerializeElements, which uses the fixed-size block with no schema of its own.
 */
#include "src/design/model/PhotoNudgeTransform.h"

#include "outside/2d/O2DLtArchive.h"
#include "outside/common/SerializeSchema.h"

namespace {

constexpr UINT kSchema = 1;

// A type word with its filler.
void WriteTypeWord(CArchive& ar)
{
    ar << DWORD(0) << DWORD(0);
}

void SkipTypeWord(CArchive& ar)
{
    // Both values are read only to advance the archive by 8 bytes; whatever they hold is accepted.
    DWORD ignored = 0;
    ar >> ignored >> ignored;
}

} // namespace

IMPLEMENT_SERIAL(PhotoNudgeTransform, CObject, VERSIONABLE_SCHEMA | kSchema)

PhotoNudgeTransform::PhotoNudgeTransform(const O2DLtTranslate& translate, const O2DLtScale& scale)
    : m_translate(translate), m_scale(scale)
{
}

void PhotoNudgeTransform::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    if (ar.IsStoring())
        ar << m_translate << m_scale;
    else
        ar >> m_translate >> m_scale;
}

void PhotoNudgeTransform::Dump(CString& text) const
{
    text.AppendFormat(u"PhotoNudgeTransform (%g, %g) x (%g, %g)\n", m_translate.GetDx(), m_translate.GetDy(),
                      m_scale.GetRx(), m_scale.GetRy());
}

PhotoNudgeTransform& PhotoNudgeTransform::operator=(const PhotoNudgeTransform& other)
{
    m_translate = other.m_translate;
    m_scale = other.m_scale;
    return *this;
}

bool PhotoNudgeTransform::operator==(const PhotoNudgeTransform& other) const
{
    // Exact comparison without a tolerance: nudges that differ by a rounding error are unequal.
    return m_translate.GetDx() == other.m_translate.GetDx() && m_translate.GetDy() == other.m_translate.GetDy()
           && m_scale.GetRx() == other.m_scale.GetRx() && m_scale.GetRy() == other.m_scale.GetRy();
}

void PhotoNudgeTransform::WriteBlock(CArchive& ar) const
{
    // Three type words of 8 bytes and four doubles of 8 make 24 + 32 = 56, which must stay equal
    // to BlockSize.
    WriteTypeWord(ar);
    WriteTypeWord(ar);
    ar << m_translate;
    WriteTypeWord(ar);
    ar << m_scale;
}

void PhotoNudgeTransform::ReadBlock(CArchive& ar)
{
    SkipTypeWord(ar);
    SkipTypeWord(ar);
    ar >> m_translate;
    SkipTypeWord(ar);
    ar >> m_scale;
}

template <>
void SerializeElements<PhotoNudgeTransform>(CArchive& ar, PhotoNudgeTransform* pElements, INT_PTR nCount)
{
    // Announces the whole demand before the first element is read: 3 nudges need 3 * 56 = 168
    // bytes.
    if (!ar.IsStoring())
        ar.RequireBytes(static_cast<ULONGLONG>(nCount), PhotoNudgeTransform::BlockSize);
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            pElements[i].WriteBlock(ar);
        else
            pElements[i].ReadBlock(ar);
    }
}
