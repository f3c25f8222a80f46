#pragma once
// DynamicLayout: the reference positions of a row of controls, each with a mode, that answers
// where each control goes when the width available to the row changes. The owner moves them.
#include <vector>

#include "platform/core/Geometry.h"

class DynamicLayout {
public:
    enum Mode { LayoutFixed = 0, LayoutKeepRightDistance = 1, LayoutProportional = 2 };

    virtual ~DynamicLayout() = default;

    // The positions as laid out for referenceWidth, one mode for each; called once.
    void Init(int referenceWidth, const std::vector<CPoint>& points, const std::vector<int>& modes);
    // FALSE, leaving *out alone, for a width of 0, an empty reference width or an index past
    // the points. The y coordinate never changes.
    BOOL GetPosition(int index, int newWidth, CPoint* out) const;

private:
    int referenceWidth = 0;
    std::vector<CPoint> points;
    std::vector<double> ratios;
    std::vector<int> modes;
};
