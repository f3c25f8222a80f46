// The "Photo Information" bar in the main frame: its dialog, pages and page buttons.
#include "tests/src/dialogs/properties/PropertiesBarFixture.h"

#include "src/controls/ThemeBtn.h"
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
    // Docked, the bar is as wide as its dialog and the dialog fills it.
    CRect bar, dialog;
    Bar()->GetClientRect(&bar);
    Dialog()->GetWindowRect(&dialog);
    EXPECT_GT(bar.Width(), 200);
    EXPECT_GT(bar.Height(), 300);
    EXPECT_GE(dialog.Width(), bar.Width() - 8);
}

TEST_F(PropertiesBarTest, TheSelectionIsTheDateViewsInItsDisplayOrder)
{
    const CPtrArray items = AddItems({CopyPhoto("Bush-dog.jpg", "a.jpg"), CopyPhoto("dsc_09827.jpg", "b.jpg")});
    ASSERT_NE(GetActivePhotowellMode(), nullptr);
    EXPECT_EQ(GetActivePhotowellMode()->GetItemCount(), 2);
    CPtrArray reversed;
    reversed.Add(items[1]);
    reversed.Add(items[0]);
    Select(reversed);
    CPtrArray selected;
    GetPropertiesAlbumItems(selected);
    ASSERT_EQ(selected.GetSize(), 2);
    // Whatever order the selection was made in, the pages list the items as the view shows them.
    PhotowellMode* mode = GetActivePhotowellMode();
    EXPECT_EQ(selected[0], mode->GetItem(0)->GetAlbumItem());
    EXPECT_EQ(selected[1], mode->GetItem(1)->GetAlbumItem());
    EXPECT_EQ(GetPropertiesFocusItem(), mode->GetItem(0));
    // Only a visible bar concerns itself with the selection.
    CPtrArray second;
    second.Add(items[1]);
    EXPECT_FALSE(PropertiesConcernsSelection(second, TRUE));
    ShowBar(TRUE);
    EXPECT_TRUE(PropertiesConcernsSelection(second, TRUE));
    EXPECT_EQ(PropertiesConcernsSelection(second, FALSE), mode->GetItem(0)->GetAlbumItem() == items[1]);
}

} // namespace PropertiesTests

namespace PropertiesTests {

TEST_F(PropertiesBarTest, ThePageButtonsKeepTheirPlacesInTheRowAndNeverRunIntoEachOther)
{
    ShowBar(TRUE);
    ThemeBtnBarWnd* buttons = Dialog()->GetButtonBar();
    auto rowAt = [&](int width) {
        Dialog()->MoveWindow(0, 0, width, 400);
        CRect row;
        buttons->GetClientRect(&row);
        std::vector<double> places;
        for (int i = 0; i < buttons->GetButtonCount(); ++i)
            places.push_back(static_cast<double>(buttons->GetButtonAt(i)->GetCentre().x) / row.Width());
        return places;
    };
    // Wide rows keep each button at the same share of the row.
    const std::vector<double> wide = rowAt(700), wider = rowAt(1000);
    ASSERT_EQ(wide.size(), 3u);
    for (size_t i = 0; i < wide.size(); ++i)
        EXPECT_NEAR(wide[i], wider[i], 0.01) << i;
    // A narrow row keeps them apart.
    rowAt(150);
    for (int i = 1; i < buttons->GetButtonCount(); ++i) {
        ThemeBtn* left = buttons->GetButtonAt(i - 1);
        ThemeBtn* right = buttons->GetButtonAt(i);
        EXPECT_GE(right->GetCentre().x - left->GetCentre().x,
                  (left->GetBitmapSize().cx + right->GetBitmapSize().cx) / 2) << i;
    }
}

} // namespace PropertiesTests
