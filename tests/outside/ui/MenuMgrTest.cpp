// The menu manager: named sub-menus of a menu resource, fresh for each use and freed at idle.
#include <gtest/gtest.h>

#include <cstring>

#include "outside/ui/MenuMgr.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"

namespace {

// The order of the two popups matters: "_FRAME_" is at position 0 and "_VIEW_" at position 1, and
// the test registers its names with those positions.
const char kContextMenus[] = "POPUP \"_FRAME_\"\n"
                             "    ITEM 100 \"&Toolbar\"\n"
                             "END\n"
                             "POPUP \"_VIEW_\"\n"
                             "    ITEM 200 \"<placeholder>\"\n"
                             "    ITEM 201 \"&Refresh\"\n"
                             "END\n";

// The size is one less than the array's, so the terminating null of the literal is not handed over
// as menu text.
const ResourceData kData[] = {
    {u"MENU", 446, reinterpret_cast<const unsigned char*>(kContextMenus), sizeof(kContextMenus) - 1}};
const ResourceTable kTable = {0, nullptr, 1, kData, 0, nullptr, 0, 0};

TEST(MenuMgr, NamedMenusAreFreshCopiesFreedAtIdle)
{
    HINSTANCE module = RegisterResourceTable(&kTable);
    ResourceHandleScope scope(module);
    OUIMenuMgr* manager = OUIMenuMgr::Instance();
    manager->RegisterDefaultMenu(u"Frame", 446, 0);
    manager->RegisterDefaultMenu(u"View", 446, 1);
    // Position 5 lies past the two popups. Registering it is accepted, and only the later lookup
    // answers null.
    manager->RegisterDefaultMenu(u"Missing", 446, 5);

    CMenu* view = manager->GetDefaultMenu(u"View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMenuItemCount(), 2u);
    EXPECT_EQ(view->GetMenuItemID(1), 201u);
    view->DeleteMenu(0, MF_BYPOSITION); // a user's change stays with this copy
    CMenu* again = manager->GetDefaultMenu(u"View");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetMenuItemCount(), 2u);
    EXPECT_EQ(manager->GetDefaultMenu(u"Frame")->GetMenuItemID(0), 100u);
    EXPECT_EQ(manager->GetDefaultMenu(u"Missing"), nullptr);
    EXPECT_EQ(manager->GetDefaultMenu(u"Unknown"), nullptr);

    CMenu* allocated = manager->AllocateMenu();
    ASSERT_TRUE(allocated->CreatePopupMenu());
    // The handle is copied out first, because the idle call frees the CMenu that holds it.
    HMENU handle = allocated->m_hMenu;
    // Four are View twice, Frame once and the one from AllocateMenu; the two failed lookups add
    // nothing.
    EXPECT_EQ(manager->GetAllocatedCount(), 4u);
    // After this call view, again and allocated must not be used, since the menus they point to
    // are gone.
    EXPECT_FALSE(manager->OnIdle(1));
    EXPECT_EQ(manager->GetAllocatedCount(), 0u);
    EXPECT_FALSE(IsMenu(handle));
}

} // namespace
