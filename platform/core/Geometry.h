/*
 * Defines plain point, size and rectangle structs with free functions over them, and the classes
 * CSize, CPoint and CRect, which derive from those structs and add operations but no data.
 * Offsets, sizes and inflation go through WrapAdd and WrapSub. Compound operators work in place,
 * and the matching binary ones apply them to a copy. Many CRect members share a name with the free
 * function they forward to and hide it inside the class, so those calls need the leading ::.
 */
#pragma once
// Points, sizes and rectangles in device units. Rectangles exclude their right and
// bottom edges, so a rectangle's width is right - left.
#include "platform/core/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
// Nothing forces left <= right or top <= bottom; an inverted rectangle can be stored and counts as
// empty until it is normalized.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
constexpr bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}
constexpr bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Coordinates wrap instead of overflowing, so hostile values give wrong numbers, never
// undefined behaviour.
constexpr LONG WrapAdd(LONG a, LONG b)
{
    // Unsigned arithmetic wraps by definition and the cast back keeps the bits: 2147483647 + 1
    // gives -2147483648.
    return static_cast<LONG>(static_cast<DWORD>(a) + static_cast<DWORD>(b));
}
constexpr LONG WrapSub(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<DWORD>(a) - static_cast<DWORD>(b));
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
// With left 0 and right 10, x = 0 and x = 9 are inside and x = 10 is not, so rectangles sharing an
// edge never both claim a point.
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves both edges of each axis outward, so the width grows by twice dx: 10 to 20 with dx 2
// becomes 8 to 22. Negative amounts shrink the rectangle and can invert it.
BOOL InflateRect(LPRECT rect, int dx, int dy);
// The overlap of a and b; FALSE and an all-zero rectangle when they do not overlap.
BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b);
// The smallest rectangle holding both, ignoring empty ones; FALSE (all zero) when both are empty.
BOOL UnionRect(LPRECT destination, const RECT* a, const RECT* b);

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr CSize(SIZE size) : SIZE(size) {}
    constexpr CSize(POINT point) : SIZE{point.x, point.y} {}

    CSize& operator+=(SIZE size)
    {
        cx = WrapAdd(cx, size.cx);
        cy = WrapAdd(cy, size.cy);
        return *this;
    }
    CSize& operator-=(SIZE size)
    {
        cx = WrapSub(cx, size.cx);
        cy = WrapSub(cy, size.cy);
        return *this;
    }
    CSize operator+(SIZE size) const { return CSize(*this) += size; }
    CSize operator-(SIZE size) const { return CSize(*this) -= size; }
    CSize operator-() const { return CSize(WrapSub(0, cx), WrapSub(0, cy)); }
};

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x, int y) : POINT{x, y} {}
    constexpr CPoint(POINT point) : POINT(point) {}
    constexpr CPoint(SIZE size) : POINT{size.cx, size.cy} {}

    void Offset(int dx, int dy)
    {
        x = WrapAdd(x, dx);
        y = WrapAdd(y, dy);
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int newX, int newY)
    {
        x = newX;
        y = newY;
    }
    CPoint& operator+=(SIZE size) { Offset(size); return *this; }
    // Subtracts by adding the wrapped negation. This gives the same bits as a direct subtraction,
    // even for the lowest LONG, whose negation is itself.
    CPoint& operator-=(SIZE size) { Offset(WrapSub(0, size.cx), WrapSub(0, size.cy)); return *this; }
    CPoint& operator+=(POINT point) { Offset(point); return *this; }
    CPoint& operator-=(POINT point) { Offset(WrapSub(0, point.x), WrapSub(0, point.y)); return *this; }
    CPoint operator+(SIZE size) const { return CPoint(*this) += size; }
    CPoint operator-(SIZE size) const { return CPoint(*this) -= size; }
    CPoint operator+(POINT point) const { return CPoint(*this) += point; }
    // The distance between two points is a size.
    CSize operator-(POINT point) const { return CSize(WrapSub(x, point.x), WrapSub(y, point.y)); }
    CPoint operator-() const { return CPoint(WrapSub(0, x), WrapSub(0, y)); }
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    // A null pointer gives the all-zero rectangle.
    CRect(const RECT* rect) : RECT(rect ? *rect : RECT{0, 0, 0, 0}) {}
    // Top left (10, 20) with size (30, 40) gives right 40 and bottom 60, both just outside the
    // area.
    constexpr CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, WrapAdd(topLeft.x, size.cx), WrapAdd(topLeft.y, size.cy)}
    {
    }
    // The corners are stored as given; call NormalizeRect if they may be in the wrong order.
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Lets a CRect be passed without & where a rectangle pointer is wanted. The pointer refers to
    // this object and is valid only as long as it lives.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Negative for an inverted rectangle, and wrapped when the edges lie further apart than an int
    // can hold.
    int Width() const { return WrapSub(right, left); }
    int Height() const { return WrapSub(bottom, top); }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const
    {
        // The sum is taken in 64 bits because left + right may not fit a LONG. Division truncates
        // toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
        return CPoint(static_cast<int>((static_cast<long long>(left) + right) / 2),
                      static_cast<int>((static_cast<long long>(top) + bottom) / 2));
    }

    // Empty: no area (width or height not positive). Null: all four edges zero.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than being empty: edges 5, 5, 5, 5 are empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(const RECT* other) const { return ::EqualRect(this, other); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    // A null source leaves this rectangle unchanged, and the FALSE that reports it is dropped.
    void CopyRect(const RECT* source) { ::CopyRect(this, source); }

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Shifts both vertical edges by the distance from left to x, which keeps the width: 10 to 30
    // moved to 5 becomes 5 to 25.
    void MoveToX(int x) { OffsetRect(WrapSub(x, left), 0); }
    void MoveToY(int y) { OffsetRect(0, WrapSub(y, top)); }
    void MoveToXY(int x, int y) { OffsetRect(WrapSub(x, left), WrapSub(y, top)); }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The RECT holds four separate margins here, not an area. It is read without a null test, so
    // the pointer must be valid.
    void InflateRect(const RECT* edges) { InflateRect(edges->left, edges->top, edges->right, edges->bottom); }
    // Positive amounts push each edge outward: 1, 2, 3, 4 applied to 10, 10, 20, 20 gives 9, 8,
    // 23, 24.
    void InflateRect(int l, int t, int r, int b)
    {
        left = WrapSub(left, l);
        top = WrapSub(top, t);
        right = WrapAdd(right, r);
        bottom = WrapAdd(bottom, b);
    }
    void DeflateRect(int dx, int dy) { InflateRect(WrapSub(0, dx), WrapSub(0, dy)); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(const RECT* edges) { DeflateRect(edges->left, edges->top, edges->right, edges->bottom); }
    void DeflateRect(int l, int t, int r, int b)
    {
        InflateRect(WrapSub(0, l), WrapSub(0, t), WrapSub(0, r), WrapSub(0, b));
    }
    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect();

    BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }

    CRect& operator=(const RECT& rect)
    {
        RECT::operator=(rect);
        return *this;
    }
    CRect& operator+=(POINT point) { OffsetRect(point); return *this; }
    CRect& operator+=(SIZE size) { OffsetRect(size); return *this; }
    // A rectangle pointer means margins, so this grows the edges, whereas adding a point or a size
    // moves the rectangle.
    CRect& operator+=(const RECT* edges) { InflateRect(edges); return *this; }
    CRect& operator-=(POINT point) { OffsetRect(WrapSub(0, point.x), WrapSub(0, point.y)); return *this; }
    CRect& operator-=(SIZE size) { OffsetRect(WrapSub(0, size.cx), WrapSub(0, size.cy)); return *this; }
    CRect& operator-=(const RECT* edges) { DeflateRect(edges); return *this; }
    // This rectangle is both operand and destination; without an overlap it ends up all zero.
    CRect& operator&=(const RECT& other) { IntersectRect(this, &other); return *this; }
    // Empty operands are ignored, so a default CRect is a valid start for accumulating bounds.
    CRect& operator|=(const RECT& other) { UnionRect(this, &other); return *this; }
    CRect operator+(POINT point) const { return CRect(*this) += point; }
    CRect operator+(SIZE size) const { return CRect(*this) += size; }
    CRect operator+(const RECT* edges) const { return CRect(*this) += edges; }
    CRect operator-(POINT point) const { return CRect(*this) -= point; }
    CRect operator-(SIZE size) const { return CRect(*this) -= size; }
    CRect operator-(const RECT* edges) const { return CRect(*this) -= edges; }
    CRect operator&(const RECT& other) const { return CRect(*this) &= other; }
    CRect operator|(const RECT& other) const { return CRect(*this) |= other; }
};
