/*
 * Compares an item's rating with the tag's value, or picks out unrated items. Loading clamps the
 * stored value, while the comparison code is taken as read.
 */
#include "src/tags/SmartRatingTag.h"

#include "outside/common/SerializeSchema.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"

IMPLEMENT_SERIAL(SmartRatingTag, SmartTag, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT RatingTagSchema = 1;

} // namespace

void SmartRatingTag::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, RatingTagSchema);
    SerializeTag(ar);
    if (ar.IsStoring()) {
        ar << m_comparison << m_rating;
        return;
    }
    ar >> m_comparison >> m_rating;
    m_rating = AlbumItemRating::Clamp(m_rating);
}

BOOL SmartRatingTag::Matches(AlbumItem* item)
{
    const AlbumItemRating* rating = item ? item->GetRating() : nullptr;
    if (!rating)
        return FALSE;
    // Settled before the comparisons, so an unrated item is not taken for a low one: "at most 2"
    // leaves it out.
    if (!rating->HasRating())
        return m_comparison == Unrated ? TRUE : FALSE;
    switch (m_comparison) {
    case Exactly:
        return rating->GetValue() == m_rating ? TRUE : FALSE;
    case AtMost:
        return rating->GetValue() <= m_rating ? TRUE : FALSE;
    case AtLeast:
        return rating->GetValue() >= m_rating ? TRUE : FALSE;
    // Reached by rated items when the choice is Unrated, and by any unknown comparison code.
    default:
        return FALSE;
    }
}

BOOL SmartRatingTag::IsAffectedByHint(int hintId)
{
    return IsHintInList(hintId, {HintItemRating, HintRatingTag});
}

SmartRatingTag* FindSmartRatingTag()
{
    return FindSmartTagOfClass<SmartRatingTag>();
}
