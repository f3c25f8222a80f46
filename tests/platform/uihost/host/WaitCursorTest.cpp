// The wait cursor: shown while the object lives, nested waits keep it, and the cursor of before
// the outermost wait comes back.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/uihost/host/WaitCursor.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

TEST(WaitCursorTest, NestedWaitsEndWithTheOutermost)
{
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    ::SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(::GetCursor(), wait);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            CWaitCursor inner;
            ::SetCursor(arrow);
            inner.Restore();
            EXPECT_EQ(::GetCursor(), wait);
        }
        EXPECT_EQ(::GetCursor(), wait) << "the outer wait still runs";
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(::GetCursor(), arrow);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
