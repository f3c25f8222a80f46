#pragma once
// SmartRatingTag: keeps the items whose rating compares with the tag's value as chosen, or
// the items never rated.
#include "src/tags/SmartTag.h"

enum RatingComparison { AtLeast = 0, AtMost = 1, Exactly = 2, Unrated = 3 };

class SmartRatingTag : public SmartTag {
    DECLARE_SERIAL(SmartRatingTag)

public:
    SmartRatingTag() = default;

    void Serialize(CArchive& ar) override;
    BOOL Matches(AlbumItem* item) override;
    BOOL IsAffectedByHint(int hintId) override;
    void EditSettings(Cmd*& command, BOOL& accepted) override { RunSettingsDialog(command, accepted); }
    BOOL IsEmpty() override { return FALSE; }

    void SetComparison(int comparison) { m_comparison = comparison; }
    int GetComparison() const { return m_comparison; }
    void SetRating(int rating) { m_rating = rating; }
    int GetRating() const { return m_rating; }

private:
    int m_comparison = AtLeast;
    int m_rating = 3;
};

SmartRatingTag* FindSmartRatingTag();
