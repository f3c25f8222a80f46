// The Album view's pop-up menus in the real main frame: with nothing selected, each of their
// commands that acts on every displayed photo asks that action's own whole-album question before
// anything happens, as the same command from the menu bar or a key does, and No leaves the album
// as it was.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "outside/ui/MenuMgr.h"
#include "platform/uihost/menus/Menu.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItemParts.h"
#include "src/settings/LocalMachine.h"

#include <map>
#include <set>

namespace PhotowellCT {
namespace {

// The frame's side with the machine's settings, which the sending commands read.
class MachineSeam : public Seam {
public:
    LocalMachine* GetLocalMachine() override { return &machine; }
    LocalMachine machine;
};

class MenusTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        MainFrame::SetAppSeam(&m_machineSeam);
    }
    MachineSeam m_machineSeam;
};

// The command ids of a menu and of its submenus, separators left out.
void CollectCommands(CMenu* menu, std::set<UINT>& commands)
{
    for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
        if (CMenu* submenu = menu->GetSubMenu(static_cast<int>(i)))
            CollectCommands(submenu, commands);
        else if (const UINT id = menu->GetMenuItemID(static_cast<int>(i)); id != 0 && id != static_cast<UINT>(-1))
            commands.insert(id);
    }
}

TEST_F(MenusTest, EveryCommandOfTheViewsMenusOnAllDisplayedPhotosAsksItsOwnQuestionFirst)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    Broadcast(HintDocumentOpened);
    Select({});

    // Each whole-album command of the menus with the text of its question.
    const std::map<UINT, UINT> asking = {
        {ID_PHOTO_AUTO_FIX, 582},          {ID_PHOTO_ROTATE_LEFT, 549},      {ID_PHOTO_ROTATE_RIGHT, 549},
        {ID_PHOTO_FLIP_HORIZONTAL, 550},   {ID_PHOTO_FLIP_VERTICAL, 550},    {ID_PHOTO_DISC, 726},
        {ID_CREATE_SLIDESHOW, 553},        {ID_CREATE_FLASH_SLIDESHOW, 2058}, {ID_CREATE_CALENDAR, 796},
        {ID_CREATE_PHOTO_ALBUM, 817},      {ID_CREATE_GREETINGS_CARD, 797},  {ID_CREATE_POSTCARD, 798},
        {ID_FILE_PRINT, 547},              {ID_SEND_TO_EMAIL, 552},          {ID_SEND_TO_MOBILE, 823},
        {ID_UPLOAD_TO_SOCIAL_SITE, 5747},  {ID_UPLOAD_TO_PHOTO_SITE, 5746},  {ID_SCREENSAVER, 721},
        {ID_RATING_1, 236},                {ID_RATING_2, 236},               {ID_RATING_3, 236},
        {ID_RATING_4, 236},                {ID_RATING_5, 236},               {ID_RATING_CLEAR, 236},
        {ID_PHOTO_COPY_TO_FOLDER, 215},    {ID_PHOTO_MOVE_TO_FOLDER, 214},   {ID_PHOTO_OPEN, 583},
        {ID_EDIT_CUT, 584},                {ID_EDIT_COPY, 585},              {ID_EDIT_DELETE_FROM_ALBUM, 595},
        {ID_EDIT_DELETE, 595},
    };
    // The commands that never act on all displayed photos at once, or that this album cannot take
    // (the outside editor and the slideshow disc are not installed, YouTube takes videos alone).
    const std::set<UINT> others = {
        ID_FILE_ADD_FROM_DISK,       ID_FILE_ADD_FROM_OTHER_SOURCES, ID_PHOTO_STUDIO,
        ID_PHOTO_DEZAVIR_AROVUD,     ID_PHOTO_RADADODI,              ID_PHOTO_EDIT_IN_PIXELMERE,
        ID_PHOTO_REVERT_MANAGER,     ID_EDIT_SLIDESHOW,              ID_SLIDESHOW_VIEW_FULL_SCREEN,
        ID_CREATE_SLIDESHOW_VCD,     ID_EDIT_SLIDESHOW_VCD,          ID_CREATE_SLIDESHOW_MOVIE,
        ID_EDIT_FLASH_SLIDESHOW,     ID_VIEW_FLASH_SLIDESHOW,        ID_PUBLISH_FLASH_SLIDESHOW,
        ID_UPLOAD_TO_VIDEO_SITE,     ID_WALLPAPER,                   ID_SORT_PHOTO_TIME,
        ID_SORT_ALBUM_TIME,          ID_SORT_FILE_CREATION_TIME,     ID_SORT_FILE_MODIFIED_TIME,
        ID_SORT_RATING,              ID_SORT_ASCENDING,              ID_SORT_DESCENDING,
        ID_THUMBNAIL_SMALL,          ID_THUMBNAIL_MEDIUM,            ID_THUMBNAIL_LARGE,
        ID_THUMBNAIL_FULL_SIZE,      ID_VIEW_THUMBNAIL_DETAILS,      ID_EDIT_PASTE,
        ID_PHOTO_FIND_IN_TAGS,       ID_TAGS_PLACEHOLDER,            ID_PHOTO_TIME_ZONE,
    };
    std::set<UINT> commands;
    for (const char16_t* name : {u"Photowell", u"PhotowellItem"})
        CollectCommands(OUIMenuMgr::Instance()->GetDefaultMenu(name), commands);
    ASSERT_FALSE(commands.empty());
    for (UINT id : commands)
        EXPECT_TRUE(asking.count(id) == 1 || others.count(id) == 1) << "command " << id << " is in neither list";

    target->answer = FALSE;
    target->messageAnswer = IDNO;
    for (const auto& [id, textId] : asking) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(commands.count(id) == 1) << "not in the menus";
        EXPECT_TRUE(StateOf(id).enabled);
        target->asked.clear();
        Command(id);
        if (target->asked.size() != 1u) {
            ADD_FAILURE() << target->asked.size() << " questions";
            continue;
        }
        EXPECT_EQ(target->asked[0].caption, LoadResString(IDS_ALL_DISPLAYED_PHOTOS));
        EXPECT_EQ(target->asked[0].text, LoadResString(textId));
        EXPECT_TRUE(target->messages.empty()) << "No ends the command";
    }
    EXPECT_EQ(AlbumCount(), 3);
    EXPECT_EQ(Undo().GetCount(), 0) << "nothing was done";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Item(i)->GetRating() == nullptr || !Item(i)->GetRating()->HasRating()) << i;
}

} // namespace
} // namespace PhotowellCT
