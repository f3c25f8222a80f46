#pragma once
// RedEyeArea: one red-eye correction of a studio, a rectangle or a clicked point in the working
// bitmap's pixels, known by its GUID while the studio is open. RedEyeSort and RedEyeSearch keep
// a filter's areas ordered by that GUID and find one by it.
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "src/base/ArraySort.h"

class RedEyeArea {
public:
    static constexpr int kPoint = 0;
    static constexpr int kRect = 1;

    // A fresh identifier, an empty rectangle, the point (0, 0) and the rectangle kind.
    RedEyeArea();
    RedEyeArea(const RedEyeArea& other);
    RedEyeArea& operator=(const RedEyeArea& other);
    virtual ~RedEyeArea() = default;

    virtual void CopyFrom(const RedEyeArea& other);
    virtual BOOL IsEqual(const RedEyeArea& other) const;

    void SetRect(const CRect& rect);
    void SetPoint(const CPoint& point);
    void SetKind(int kind) { m_kind = kind; }
    const GUID& GetId() const { return m_id; }
    const CRect& GetRect() const { return m_rect; }
    const CPoint& GetPoint() const { return m_point; }
    int GetKind() const { return m_kind; }

private:
    GUID m_id;
    CRect m_rect;
    CPoint m_point;
    int m_kind = kRect;
};

class RedEyeSort : public ArraySort<RedEyeArea> {
public:
    BOOL IsLess(const RedEyeArea* a, const RedEyeArea* b) override { return a->GetId() < b->GetId(); }
    BOOL IsGreater(const RedEyeArea* a, const RedEyeArea* b) override { return a->GetId() > b->GetId(); }
};

class RedEyeSearch : public ArraySearch<RedEyeArea, GUID> {
public:
    // Keeps the key, then searches for it.
    BOOL Find(BOOL ascending, const RedEyeArea* data, const GUID& key, int count, int* index) override;

    BOOL IsLess(const RedEyeArea* element, const GUID&) override { return element->GetId() < m_key; }
    BOOL IsGreater(const RedEyeArea* element, const GUID&) override { return element->GetId() > m_key; }

private:
    GUID m_key{};
};
