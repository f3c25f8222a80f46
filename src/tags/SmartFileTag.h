/*
 * Declares an optional-bound integer range and a tag made of five of them. The tag's setters copy
 * whole ranges in and its getters lend references to its own members, so a reference from a getter
 * shows later changes and must not outlive the tag. A new tag has no bounds and is therefore
 * empty.
 */
#pragma once
// SmartFileTag: keeps the items whose pixel size, bit depth, resolution and file size lie in
// the tag's ranges.
#include "src/tags/SmartTag.h"

// A range of signed 32-bit values with optional lower and upper bounds.
class Range : public CObject {
public:
    Range() = default;
    Range(int hasLower, int lower, int hasUpper, int upper, int inclusive);

    virtual void Copy(const Range& other);
    void Serialize(CArchive& ar) override;

    BOOL Contains(int value) const;
    // Looks at the flags, not the values, so a lower bound of 0 still counts as a bound.
    BOOL HasBound() const { return m_hasLower || m_hasUpper; }

    int HasLowerBound() const { return m_hasLower; }
    int GetLowerBound() const { return m_lower; }
    int HasUpperBound() const { return m_hasUpper; }
    int GetUpperBound() const { return m_upper; }
    int IsInclusive() const { return m_inclusive; }

    // Compares stored fields, not the accepted values: two ranges without bounds differ if their
    // unused limits differ.
    friend bool operator==(const Range& a, const Range& b)
    {
        return a.m_hasLower == b.m_hasLower && a.m_lower == b.m_lower && a.m_hasUpper == b.m_hasUpper &&
               a.m_upper == b.m_upper && a.m_inclusive == b.m_inclusive;
    }

private:
    // Kept apart from the value, so that no integer has to be reserved to mean "no bound".
    int m_hasLower = 0;
    int m_lower = 0;
    int m_hasUpper = 0;
    int m_upper = 0;
    // One flag governs both ends; a range cannot include one and exclude the other.
    int m_inclusive = 1;
};

class SmartFileTag : public SmartTag {
    DECLARE_SERIAL(SmartFileTag)

public:
    SmartFileTag() = default;

    void Serialize(CArchive& ar) override;
    BOOL Matches(AlbumItem* item) override;
    BOOL IsAffectedByHint(int hintId) override;
    BOOL IsEmpty() override;

    void SetWidthRange(const Range& range) { m_width.Copy(range); }
    void SetHeightRange(const Range& range) { m_height.Copy(range); }
    void SetBitDepthRange(const Range& range) { m_bitDepth.Copy(range); }
    void SetResolutionRange(const Range& range) { m_resolution.Copy(range); }
    void SetFileSizeRange(const Range& range) { m_fileSize.Copy(range); }
    const Range& GetWidthRange() const { return m_width; }
    const Range& GetHeightRange() const { return m_height; }
    const Range& GetBitDepthRange() const { return m_bitDepth; }
    const Range& GetResolutionRange() const { return m_resolution; }
    const Range& GetFileSizeRange() const { return m_fileSize; }

private:
    Range m_width;
    Range m_height;
    Range m_bitDepth;
    Range m_resolution;
    Range m_fileSize;
};

SmartFileTag* FindSmartFileTag();
