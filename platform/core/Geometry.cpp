/*
 * Implements the free rectangle functions that CRect's members forward to, and CRect's edge
 * normalization. The functions that write a rectangle return FALSE for a null destination, while
 * the tests treat a null rectangle as empty, equal to nothing and containing no point.
 * Intersection and union judge emptiness through IsRectEmpty, so an inverted input counts as empty
 * too.
 */
#include "platform/core/Geometry.h"

#include <algorithm>
#include <utility>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT destination, const RECT* source)
{
    if (!destination || !source)
        return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    // Compares edges, not areas: two empty rectangles with different edges are unequal, and so are
    // two nulls.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left = WrapAdd(rect->left, dx);
    rect->right = WrapAdd(rect->right, dx);
    rect->top = WrapAdd(rect->top, dy);
    rect->bottom = WrapAdd(rect->bottom, dy);
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left = WrapSub(rect->left, dx);
    rect->right = WrapAdd(rect->right, dx);
    rect->top = WrapSub(rect->top, dy);
    rect->bottom = WrapAdd(rect->bottom, dy);
    return TRUE;
}

BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b)
{
    if (!destination)
        return FALSE;
    if (!a || !b) {
        SetRectEmpty(destination);
        return FALSE;
    }
    // Built in a local first, so destination may be a or b, as CRect's &= needs. Rectangles that
    // only touch, such as x ranges 0 to 10 and 10 to 20, give left = right = 10, which is empty.
    const RECT overlap{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                       std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&overlap)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = overlap;
    return TRUE;
}

BOOL UnionRect(LPRECT destination, const RECT* a, const RECT* b)
{
    if (!destination)
        return FALSE;
    const bool aEmpty = IsRectEmpty(a);
    const bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(destination);
        return FALSE;
    }
    // A null input has already counted as empty, so only the non-empty rectangle is dereferenced
    // here.
    if (aEmpty || bEmpty) {
        *destination = aEmpty ? *b : *a;
        return TRUE;
    }
    *destination = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                        std::max(a->bottom, b->bottom)};
    return TRUE;
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
