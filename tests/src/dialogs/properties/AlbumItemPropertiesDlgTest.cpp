// The "Photo Information" bar in the main frame: its dialog, pages and page buttons.
#include "tests/src/dialogs/properties/PropertiesBarFixture.h"

#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"

namespace PropertiesTests {

TEST_F(PropertiesBarTest, TheFrameMakesTheBarHiddenWithTheGeneralPageCurrent)
{
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->GetDlgCtrlID(), static_cast<int>(MainFrame::PropertiesBarId));
    EXPECT_FALSE(IsPropertiesBarVisible());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->GetCurrentPageId(), AlbumItemGeneralPropertiesDlg::PageId);
    ASSERT_NE(Dialog()->GetButtonBar(), nullptr);
    EXPECT_EQ(Dialog()->GetButtonBar()->GetButtonCount(), 3);
    ShowBar(TRUE);
    EXPECT_TRUE(IsPropertiesBarVisible());
}

} // namespace PropertiesTests
