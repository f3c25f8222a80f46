/*
 * Decides whether an item's picture measurements and file size lie in five optional ranges, and
 * stores those ranges. A range without bounds accepts any value, so Matches can test the picture
 * ranges together without asking which are in use. File size is the exception, as it has to be
 * fetched from the file.
 */
#include "src/tags/SmartFileTag.h"

#include "outside/common/SerializeSchema.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/ItemFiles.h"

IMPLEMENT_SERIAL(SmartFileTag, SmartTag, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT RangeSchema = 2;
constexpr UINT FileTagSchema = 1;

} // namespace

Range::Range(int hasLower, int lower, int hasUpper, int upper, int inclusive)
    : m_hasLower(hasLower), m_lower(lower), m_hasUpper(hasUpper), m_upper(upper), m_inclusive(inclusive)
{
}

void Range::Copy(const Range& other)
{
    m_hasLower = other.m_hasLower;
    m_lower = other.m_lower;
    m_hasUpper = other.m_hasUpper;
    m_upper = other.m_upper;
    m_inclusive = other.m_inclusive;
}

void Range::Serialize(CArchive& ar)
{
    const UINT schema = OCFF::SerializeSchema(ar, RangeSchema);
    if (ar.IsStoring()) {
        ar << m_hasLower << m_lower << m_hasUpper << m_upper << m_inclusive;
        return;
    }
    // Records of schema 1 end after the upper bound. They get inclusive bounds, and reading a flag
    // for them would consume the next range's data.
    ar >> m_hasLower >> m_lower >> m_hasUpper >> m_upper;
    m_inclusive = 1;
    if (schema >= 2)
        ar >> m_inclusive;
}

// With bounds 10 and 20, the inclusive form accepts 10 and 20, while the exclusive one accepts 11
// to 19.
BOOL Range::Contains(int value) const
{
    if (m_hasLower && (m_inclusive ? value < m_lower : value <= m_lower))
        return FALSE;
    if (m_hasUpper && (m_inclusive ? value > m_upper : value >= m_upper))
        return FALSE;
    return TRUE;
}

void SmartFileTag::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, FileTagSchema);
    SerializeTag(ar);
    // This order is the record layout, for storing and loading alike.
    for (Range* range : {&m_width, &m_height, &m_bitDepth, &m_resolution, &m_fileSize})
        range->Serialize(ar);
}

BOOL SmartFileTag::Matches(AlbumItem* item)
{
    if (IsEmpty())
        return TRUE;
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status)
        return FALSE;
    BOOL sizeFits = TRUE;
    // The file is queried just when a size bound is set, sparing the lookup otherwise. If the
    // query fails, the item is rejected.
    if (m_fileSize.HasBound()) {
        DWORD size = 0;
        sizeFits = GetFileTimeInfo(status->GetFileName(FALSE), nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, &size, nullptr) &&
                   m_fileSize.Contains(static_cast<int>(size));
    }
    const BOOL boundsPicture =
        m_width.HasBound() || m_height.HasBound() || m_bitDepth.HasBound() || m_resolution.HasBound();
    // Audio is judged by file size alone, and any bound on a picture property rules it out, even
    // one its values would meet.
    if (status->GetKind() == AlbumItemKind::Audio)
        return !boundsPicture && sizeFits;
    return m_width.Contains(status->GetPixelSize().cx) && m_height.Contains(status->GetPixelSize().cy) &&
           m_bitDepth.Contains(status->GetBitDepth()) && m_resolution.Contains(status->GetXResolution()) &&
           sizeFits;
}

BOOL SmartFileTag::IsAffectedByHint(int hintId)
{
    return IsHintInList(hintId, {HintItemRefreshStatus, HintItemRevert, 322, 323, 324, 325, 326, 327, HintItemTransform,
                                 HintItemRotate, HintItemFlip, HintItemRefreshPath, HintItemMoveFile, HintFileTag});
}

BOOL SmartFileTag::IsEmpty()
{
    return m_width.HasBound() || m_height.HasBound() || m_bitDepth.HasBound() || m_resolution.HasBound() ||
                   m_fileSize.HasBound()
               ? FALSE
               : TRUE;
}

SmartFileTag* FindSmartFileTag()
{
    return FindSmartTagOfClass<SmartFileTag>();
}
