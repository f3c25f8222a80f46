/*
 * Gives each new red-eye area a fresh identifier, which copies share, so a copy can be matched to
 * its original. An area is marked by a rectangle or a point, whichever was set last.
 */
#include "src/fixphoto/filters/RedEyeArea.h"

#include "src/base/NewGuid.h"

RedEyeArea::RedEyeArea() : m_id(NewGuid()) {}

RedEyeArea::RedEyeArea(const RedEyeArea& other) : m_id(other.m_id)
{
    CopyFrom(other);
}

RedEyeArea& RedEyeArea::operator=(const RedEyeArea& other)
{
    CopyFrom(other);
    return *this;
}

void RedEyeArea::CopyFrom(const RedEyeArea& other)
{
    m_id = other.m_id;
    m_rect = other.m_rect;
    m_point = other.m_point;
    m_kind = other.m_kind;
}

BOOL RedEyeArea::IsEqual(const RedEyeArea& other) const
{
    return m_id == other.m_id && m_rect == other.m_rect && m_point == other.m_point && m_kind == other.m_kind;
}

void RedEyeArea::SetRect(const CRect& rect)
{
    // m_point keeps its earlier value, and IsEqual still compares it: equal rectangles with
    // different old points are unequal.
    m_rect = rect;
    m_kind = kRect;
}

void RedEyeArea::SetPoint(const CPoint& point)
{
    m_point = point;
    m_kind = kPoint;
}

BOOL RedEyeSearch::Find(BOOL ascending, const RedEyeArea* data, const GUID& key, int count, int* index)
{
    m_key = key;
    return ArraySearch<RedEyeArea, GUID>::Find(ascending, data, key, count, index);
}
