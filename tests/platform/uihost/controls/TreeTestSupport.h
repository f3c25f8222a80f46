#pragma once
// What the tree view tests look at: the drag image overlay on screen and the items' points.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

#include "platform/uihost/controls/TreeCtrl.h"

namespace TestSupport {

// A dialog holding one tree view, control kTreeId.
constexpr int kTreeId = 300;
inline const char kTreeDialog[] = "DIALOG 0 0 200 160 \"Tree\"\n"
                                  "CONTROL 300 SysTreeView32 \"\" 7 7 150 140 TVS_HASBUTTONS TVS_LINESATROOT WS_TABSTOP\n"
                                  "END\n";

// The drag image overlay, when one is on screen.
inline std::optional<QRect> ShownDragImage()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("LumivaultDragImage") && widget->isVisible())
            return widget->geometry();
    return std::nullopt;
}

// The middle of an item's label.
inline POINT LabelCentre(const CTreeCtrl& tree, HTREEITEM item)
{
    RECT r{};
    EXPECT_TRUE(tree.GetItemRect(item, &r, TRUE));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace TestSupport
