// Menus: the resource text form, the menu table's items and states, and pop-up menus whose
// items a frame's update handlers set before they show, with their commands' pictures.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/ui/DocView.h"
#include "platform/uihost/menus/Menu.h"
#include "platform/uihost/menus/MenuBar.h"
#include "platform/uihost/menus/MenuText.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/ImageTarget.h"
#include "tests/support/RunResourceCompiler.h"
#include "tests/support/TestFolder.h"

namespace {

// Runs while the program's globals are initialised, so the Qt host is asked for before gtest
// starts the first test. The value itself is not read here; the call is what matters.
const bool g_qt = TestSupport::UseQtHost();

// Later tests reach items by position, so their order is part of the fixture: inside Album, Open
// is 0, Grid 1, the separator 2 and Recent 3. The doubled backslashes leave escapes such as \t and
// \" in the text for the menu parser to decode.
const char kMenu[] = "# the album menu\n"
                     "POPUP \"&Album\"\n"
                     "    ITEM 100 \"&Open...\\tCtrl+O\"\n"
                     "    ITEM 101 \"&Grid\" CHECKED\n"
                     "    SEPARATOR\n"
                     "    POPUP \"&Recent\" \n"
                     "        ITEM 102 \"\\\"One\\\"\" GRAYED\n"
                     "    END\n"
                     "END\n"
                     "ITEM 103 \"&Help\" DEFAULT\n";

TEST(MenuText, ReadsNestedItemsWithOptions)
{
    const auto items = MenuText::Parse(kMenu);
    // Two items, although the text has a line starting with # as well: that line makes no item,
    // and Album's contents hang below it as children instead of being counted here.
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(items[0].kind, MenuText::Item::Popup);
    ASSERT_EQ(items[0].children.size(), 4u);
    // This is a real tab, while the parsed text held a backslash and a t; the comparison holds
    // only if the parser decoded the escape.
    EXPECT_EQ(items[0].children[0].text, "&Open...\tCtrl+O");
    EXPECT_TRUE(items[0].children[1].checked);
    EXPECT_EQ(items[0].children[2].kind, MenuText::Item::Separator);
    EXPECT_EQ(items[0].children[3].children[0].text, "\"One\"");
    EXPECT_TRUE(items[0].children[3].children[0].grayed);
    EXPECT_TRUE(items[1].isDefault);
    EXPECT_EQ(items[1].id, 103u);
}

TEST(MenuText, ItemsMayCarryTheNamesOfTheirCommands)
{
    const char text[] = "POPUP \"&File\"\n    ITEM ID_FILE_NEW 57600 \"&New\"\n    ITEM 57601 \"&Open\"\nEND\n";
    // The optional second argument collects one entry per ITEM, in the order of the text, with the
    // line it stood on. A pop-up has no id and adds no entry, so two items give two entries
    // although the text has three statements before END.
    std::vector<MenuText::NamedId> ids;
    const auto items = MenuText::Parse(text, &ids);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].children.size(), 2u);
    EXPECT_EQ(items[0].children[0].id, 57600u);
    EXPECT_EQ(items[0].children[0].text, "&New");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].id, 57600u);
    EXPECT_EQ(ids[0].name, "ID_FILE_NEW");
    EXPECT_EQ(ids[0].line, 2u);
    // An item with a bare number is listed too, with an empty name, so a caller has to expect
    // unnamed entries.
    EXPECT_EQ(ids[1].name, "");
    // The length leaves out the terminating null that sizeof counts. The loader has to take the
    // named form as well, and the name must not disturb the id that follows it.
    HMENU menu = LoadMenuIndirect(text, sizeof(text) - 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(menu, 0), 0), 57600u);
    DestroyMenu(menu);
}

TEST(MenuText, RefusesBadMenus)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"END\n", "line 1: END without POPUP"},
        {"POPUP \"a\"\n", "POPUP without END"},
        {"ITEM 0 \"a\"\n", "line 1: a command id from 1 to 65535 is expected"},
        {"ITEM 70000 \"a\"\n", "line 1: a command id from 1 to 65535 is expected"},
        {"ITEM 5 a\n", "line 1: a quoted text is expected"},
        {"ITEM 5 \"a\n", "line 1: the text has no closing quote"},
        {"ITEM 5 \"a\" BOLD\n", "line 1: unknown option BOLD"},
        {"ITEM 5 \"\\q\"\n", "line 1: unknown escape"},
        {"ITEM Id_x 5 \"a\"\n", "line 1: a name is a capital, then capitals, digits and underscores"},
        {"ITEM ID_X \"a\"\n", "line 1: a command id from 1 to 65535 is expected"},
        {"MENUITEM 5 \"a\"\n", "line 1: unknown statement MENUITEM"},
        {"POPUP \"1\"\nPOPUP \"2\"\nPOPUP \"3\"\nPOPUP \"4\"\nPOPUP \"5\"\nPOPUP \"6\"\nPOPUP \"7\"\nPOPUP \"8\"\nPOPUP \"9\"\n",
         "line 9: pop-ups nest too deeply"},
    };
    for (const Case& c : cases) {
        try {
            MenuText::Parse(c.text);
            // Reached only when Parse accepted the text, since a refusal jumps to the handler
            // below; without this line a menu wrongly accepted would pass in silence.
            ADD_FAILURE() << c.text;
        } catch (const MenuText::Error& error) {
            // Looks for the message as a part of the error, so a case such as the POPUP without
            // END may leave out the line number in front.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // The same text through the Win32-style call must come back as a null handle: the parser's
        // exception may not escape to callers that only know handles.
        EXPECT_EQ(LoadMenuIndirect(c.text, std::char_traits<char>::length(c.text)), nullptr);
    }
}

TEST(MenuText, TheResourceCompilerChecksMenusAndAccelerators)
{
    TestSupport::TestFolder folder;
    folder.Write("good.menu", kMenu);
    folder.Write("bad.menu", "POPUP \"a\"\n");
    folder.Write("bad.keys", "VK_F5 5\n");
    // A null message means the compiler must accept the file. The others name the manifest and its
    // line first, then the resource file and the line inside it.
    struct Case {
        const char* type;
        const char* file;
        const char* message;
    } cases[] = {{"MENU", "good.menu", nullptr},
                 {"MENU", "bad.menu", "resources.txt:1: bad.menu line 1: POPUP without END"},
                 {"ACCELERATORS", "bad.keys", "resources.txt:1: bad.keys line 1: a VK_ key needs VIRTKEY"}};
    for (const Case& c : cases) {
        // The manifest is written anew under the same name on each pass and holds a single
        // tab-separated line of type, id and file. That is why the expected errors all point to
        // resources.txt:1.
        const auto manifest = folder.Write("resources.txt", std::string(c.type) + "\t128\t" + c.file + "\n");
        const auto run = TestSupport::RunResourceCompiler(folder, "--manifest '" + manifest.string() + "'");
        EXPECT_EQ(run.ok, c.message == nullptr) << c.file;
        if (!run.ok) {
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
    }
}

// Loads a fresh menu for each test, so a test may check, insert or delete items without affecting
// the next one. The fixture owns the handle and destroys it after the test, which is why a test
// that lends the menu to a frame takes it back first.
class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu = LoadMenuIndirect(kMenu, sizeof(kMenu) - 1);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override { DestroyMenu(menu); }
    HMENU menu = nullptr;
};

TEST_F(Menus, ItemsAndStatesByCommandAndPosition)
{
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    // The sub-menu's handle belongs to the menu above it and is not destroyed separately.
    HMENU album = GetSubMenu(menu, 0);
    ASSERT_NE(album, nullptr);
    // A pop-up has no command id, and -1 says so; a separator gives 0 instead, so the two can be
    // told apart.
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(album, 2), 0u) << "separator";
    // A search by command starts at the menu given and goes down into its pop-ups, so Grid is
    // found from the top. By position only the menu's own items count.
    EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED)) << "found inside a pop-up";
    EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // For a pop-up the state carries the number of its items in the second byte: Album has four,
    // so 4 << 8 is 0x400, joined with the MF_POPUP flag.
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (4 << 8)));
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));

    // The call returns the state before the change, not after it. So greying reports enabled, and
    // the enabling that follows reports greyed and also puts the item back for the checks below.
    EXPECT_EQ(EnableMenuItem(menu, 100, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, 100, MF_BYCOMMAND | MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(album, 1, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    // An unknown command gives -1, which has every bit set; compare with it before testing single
    // flags.
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), static_cast<DWORD>(-1));

    CMenu* wrapper = CMenu::FromHandle(album);
    CString text;
    // The length counts the ampersand and the tab but no terminating null: 8 characters of
    // "&Open...", 1 tab and 6 of "Ctrl+O" make 15.
    EXPECT_EQ(wrapper->GetMenuString(0, text, MF_BYPOSITION), 15);
    EXPECT_EQ(text, CString(u"&Open...\tCtrl+O"));
    // Inserting at 1 pushes Grid to 2 and Recent to 4. Deleting the new item by its command moves
    // them back, which is why position 3 below is Recent again.
    EXPECT_TRUE(wrapper->InsertMenu(1, MF_BYPOSITION, 110, u"&Details"));
    EXPECT_EQ(wrapper->GetMenuItemID(1), 110u);
    EXPECT_TRUE(wrapper->DeleteMenu(110, MF_BYCOMMAND));
    EXPECT_TRUE(wrapper->DeleteMenu(3, MF_BYPOSITION)) << "the pop-up goes with its item";
    EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND), static_cast<UINT>(-1));
    // With MF_POPUP the id argument has to be a menu's handle, and a number that is no menu must
    // be refused instead of being stored.
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, 12345, u"not a menu"));
    // Drops the temporary wrapper that FromHandle made, so wrapper may not be used after this
    // line.
    CMenu::DeleteTempMap();
}

enum : UINT { IdOpen = 100, IdGrid = 101 };

// Its update handlers set the opposite of what the resource gives: Open is loaded enabled and gets
// disabled, Grid is loaded checked and gets unchecked. A menu shown in its loaded state therefore
// fails the tests.
class MenuFrame : public CFrameWnd {
public:
    int opened = 0;

protected:
    void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(0); }
    void OnGrid() { ++grids; }

public:
    // Counts the Grid commands that reach the frame as messages, as opposed to a choice that
    // TrackPopupMenu returns to its caller.
    int grids = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(IdOpen, OnUpdateOpen)
ON_UPDATE_COMMAND_UI(IdGrid, OnUpdateGrid)
ON_COMMAND(IdGrid, OnGrid)
END_MESSAGE_MAP()

TEST_F(Menus, PopupsShowTheStateTheUpdateHandlersSetAndReturnTheChoice)
{
    MenuFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr));
    HMENU album = GetSubMenu(menu, 0);
    std::vector<std::string> seen;
    // TrackPopupMenu does not return until the menu closes, so the test's actions are queued
    // beforehand with a zero timer and run inside the menu's own loop. The locals they capture by
    // reference are still alive then.
    bool posted = false;
    QTimer::singleShot(0, [&] {
        // The layer's messages keep running while the menu is up.
        posted = frame.PostMessage(WM_NULL) != FALSE;
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed assertion here leaves the timer's function only, not the test around it.
        ASSERT_NE(popup, nullptr);
        // The separator is left out of the list, yet it keeps its place among the actions: indexes
        // into actions() match menu positions.
        for (QAction* action : popup->actions())
            if (!action->isSeparator())
                seen.push_back(action->text().toStdString() + (action->isEnabled() ? " on" : " off") +
                               (action->isChecked() ? " checked" : ""));
        // Triggering makes the choice and hiding ends the loop; both are needed, in this order,
        // for the call below to return Grid's id.
        popup->actions()[1]->trigger();
        popup->hide();
    });
    const BOOL chosen = TrackPopupMenu(album, TPM_RETURNCMD, 10, 10, 0, frame.m_hWnd, nullptr);
    EXPECT_EQ(chosen, static_cast<BOOL>(IdGrid));
    EXPECT_TRUE(posted);
    // Open is off and Grid has lost its check mark, both by the update handlers. Recent stays on,
    // as a pop-up's own item is not a command.
    const std::vector<std::string> expected{"&Open...\tCtrl+O off", "&Grid on", "&Recent on"};
    EXPECT_EQ(seen, expected);
    // The handlers' results are written into the menu table itself, not just into the widget on
    // screen, so they can still be read after the menu has closed.
    EXPECT_EQ(GetMenuState(menu, IdOpen, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, IdGrid, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The frame object lives on the stack, so its window is destroyed before the object goes, and
    // the messages left over are delivered while both still belong to this test.
    frame.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST_F(Menus, APopupWorksWhileItsOwnerIsDisabled)
{
    MenuFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr));
    bool enabled = false;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        // Qt passes a widget's disabling on to its children, so a menu that hung below its owner
        // as a plain child would go grey here and could no longer be used.
        frame.EnableWindow(FALSE); // a modal loop starting meanwhile
        // Both levels are read, since an action can be enabled while the widget that shows it is
        // not, and the choice needs both.
        enabled = popup->isEnabled() && popup->actions()[1]->isEnabled();
        popup->actions()[1]->trigger();
        popup->hide();
    });
    EXPECT_EQ(TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD, 10, 10, 0, frame.m_hWnd, nullptr),
              static_cast<BOOL>(IdGrid));
    EXPECT_TRUE(enabled) << "the owner's disabling does not reach its menu";
    frame.DestroyWindow();
    TestSupport::PumpMessages();
}

// A strip of two 16 x 16 pictures as a 32-bit bitmap of premultiplied pixels, the second
// translucent, with the same strip at twice the size in other colours as its sharper picture.
struct PictureStrip {
    // The two pictures in the strip differ in colour, so a picture cut from the wrong half shows
    // up as a difference.
    QImage plain{32, 16, QImage::Format_ARGB32_Premultiplied};
    QImage sharp{64, 32, QImage::Format_ARGB32_Premultiplied};
    HBITMAP bitmap = nullptr;

    PictureStrip()
    {
        plain.fill(QColor(200, 40, 40));
        sharp.fill(QColor(40, 160, 60));
        // The second picture is half translucent with an opaque diagonal. The alpha of 128 shows a
        // blend or a format conversion gone wrong, and the diagonal shows a flipped or shifted
        // picture that a flat colour would hide.
        for (int y = 0; y < 16; ++y)
            for (int x = 16; x < 32; ++x)
                plain.setPixel(x, y, qPremultiply(qRgba(30, 60, 220, x == y + 16 ? 255 : 128)));
        // The diagonal again, now over 32 pixels, with its own colour and an alpha of 96, so this
        // picture cannot be mistaken for an enlarged copy of the plain one.
        for (int y = 0; y < 32; ++y)
            for (int x = 32; x < 64; ++x)
                sharp.setPixel(x, y, qPremultiply(qRgba(240, 200, 30, x == y + 32 ? 255 : 96)));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 32;
        // A negative height makes the rows run from the top down, so row y of the bitmap matches
        // scan line y of the image.
        info.bmiHeader.biHeight = -16;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
        if (bitmap == nullptr || bits == nullptr)
            return;
        // A row is 32 pixels of 4 bytes, 128 bytes in all; at 32 bits a pixel, bitmap rows need no
        // padding, so the row's offset is simply y times 128.
        for (int y = 0; y < 16; ++y)
            std::memcpy(static_cast<BYTE*>(bits) + y * 32 * 4, plain.constScanLine(y), 32 * 4);
        // Only the label of the copy's format changes and its pixels stay premultiplied. A
        // conversion would divide the colours by their alpha, and relabelling sharp itself would
        // upset the comparison made with it later.
        QImage kept = sharp;
        kept.reinterpretAsFormat(QImage::Format_ARGB32);
        GdiLayer::SetSharperPicture(bitmap, kept);
    }
    // The strip owns the bitmap, so it has to outlive each use of the picture source that hands
    // the bitmap out.
    ~PictureStrip() { DeleteObject(bitmap); }
};

TEST_F(Menus, AnItemShowsItsCommandsPictureAndItsSharperOneOnAScreenOfTwiceTheDensity)
{
    MenuFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr));
    PictureStrip strip;
    ASSERT_NE(strip.bitmap, nullptr);
    // Records the ids in the order they are asked for, which the test compares as a whole.
    std::vector<UINT> asked;
    // The source keeps references to this test's list and strip, so it may be called only while
    // they exist. A null bitmap means the command has no picture.
    SetMenuPictureSource([&](UINT command, RECT& picture) -> HBITMAP {
        asked.push_back(command);
        if (command != IdGrid)
            return nullptr;
        // Picks the second picture of the strip, x from 16 up to but not including 32. At twice
        // the density the same part starts at 32 and is 32 wide.
        picture = RECT{16, 0, 32, 16};
        return strip.bitmap;
    });
    QIcon open, grid;
    // Opens the Album pop-up once, copies the icons of its first two items and closes it. Each
    // call overwrites open and grid, so the second one below shows what is left without a source.
    auto showOnce = [&] {
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            open = popup->actions()[0]->icon();
            grid = popup->actions()[1]->icon();
            popup->hide();
        });
        TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD, 10, 10, 0, frame.m_hWnd, nullptr);
    };
    showOnce();
    // Three ids and no more: the separator and the Recent item itself have no command to ask
    // about, while 102 inside Recent is asked for although that pop-up never opens.
    EXPECT_EQ(asked, (std::vector<UINT>{IdOpen, IdGrid, 102})) << "every command, the sub-menu's too, and nothing else";
    EXPECT_TRUE(open.isNull());
    ASSERT_FALSE(grid.isNull());
    // Both requests are for 16 x 16 in layout units, and the ratio picks the pixels: 16 x 16 at
    // 1.0, but 32 x 32 at 2.0, which must come from the sharper strip.
    const QPixmap one = grid.pixmap(QSize(16, 16), 1.0), two = grid.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(one.devicePixelRatio(), 1.0);
    EXPECT_EQ(TestSupport::FirstDifference(one.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                           strip.plain.copy(16, 0, 16, 16)),
              "");
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(TestSupport::FirstDifference(two.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                           strip.sharp.copy(32, 0, 32, 32)),
              "");

    // Without a source the items show no pictures.
    SetMenuPictureSource(nullptr);
    showOnce();
    EXPECT_TRUE(grid.isNull());
    frame.DestroyWindow();
    TestSupport::PumpMessages();
}

// Records each WM_MENUSELECT its menus send it.
class HighlightFrame : public MenuFrame {
public:
    std::vector<std::pair<UINT, UINT>> selections; // item, flags
    // Holds, in step with selections, whether a menu handle came with the message; the closing one
    // comes without.
    std::vector<bool> withMenu;

protected:
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
    {
        selections.emplace_back(nItemID, nFlags);
        withMenu.push_back(hSysMenu != nullptr);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HighlightFrame, MenuFrame)
ON_WM_MENUSELECT()
END_MESSAGE_MAP()

TEST_F(Menus, HighlightingAnItemTellsTheOwnerAndClosingSaysSoToo)
{
    HighlightFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr));
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popup->setActiveAction(popup->actions()[1]); // Grid
        popup->setActiveAction(popup->actions()[3]); // the Recent pop-up, by its position
        popup->hide();
    });
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD, 10, 10, 0, frame.m_hWnd, nullptr);
    // A command item is reported by its id and a pop-up by its position, so Grid gives 101 and
    // Recent gives 3 with MF_POPUP. Closing sends item 0 with flags 0xFFFF and no menu, which lets
    // the owner clear what it showed.
    const std::vector<std::pair<UINT, UINT>> expected{{static_cast<UINT>(IdGrid), static_cast<UINT>(MF_HILITE)},
                                                      {3u, static_cast<UINT>(MF_HILITE | MF_POPUP)},
                                                      {0u, 0xFFFFu}};
    EXPECT_EQ(frame.selections, expected);
    EXPECT_EQ(frame.withMenu, (std::vector<bool>{true, true, false}));

    // Emptied so that anything recorded from here on comes from the second menu.
    frame.selections.clear();
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popup->setActiveAction(popup->actions()[1]);
        popup->hide();
    });
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, 0, frame.m_hWnd, nullptr);
    EXPECT_TRUE(frame.selections.empty()) << "a menu told not to notify stays silent";
    frame.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST_F(Menus, AFramesMenuShowsAsABarWhosePopupsSendCommands)
{
    MenuFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr));
    // The frame shows the menu but the fixture still destroys it, so the test takes it off the
    // frame again before it ends.
    ASSERT_TRUE(SetMenu(frame.m_hWnd, menu));
    EXPECT_EQ(GetMenu(frame.m_hWnd), menu);
    CMenuBar* bar = CMenuBar::ForFrame(frame.m_hWnd);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), AFX_IDW_MENUBAR);
    EXPECT_EQ(bar->GetItemCount(), 2);
    // The bar gets its place from the frame's layout, so this has to come before the rectangle is
    // read. It then lies at the top and takes the full 300 of the frame's width.
    RepositionFrameBars(&frame, nullptr);
    RECT rect;
    bar->GetWindowRect(&rect);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right - rect.left, 300);

    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popup->actions()[1]->trigger(); // Grid
        popup->hide();
    });
    // Opens Album and returns once it has closed. No choice is returned here: the command goes to
    // the frame, and the messages are pumped before the count is read in case it is still queued.
    bar->OpenItem(0);
    TestSupport::PumpMessages();
    EXPECT_EQ(frame.grids, 1);
    EXPECT_TRUE(SetMenu(frame.m_hWnd, nullptr));
    EXPECT_EQ(GetDlgItem(frame.m_hWnd, AFX_IDW_MENUBAR), nullptr) << "the bar goes with the menu";
    frame.DestroyWindow();
    TestSupport::PumpMessages();
}

// Every kind of item a frame's pop-up holds, for the state the frame gives it before it shows.
enum : UINT {
    IdHandled = 300,     // a command handler only
    IdNobody = 301,      // no handler anywhere
    IdUpdateOff = 302,   // handled, but its update handler disables it
    IdUpdateOn = 303,    // no command handler; its update handler enables it
    IdCheckOnly = 304,   // no command handler; its update handler only checks it
    IdInSubMenu = 305,   // no handler, inside a nested pop-up
    IdOwner = 306,       // handled by a pane that owns the pop-up, not by the frame
    IdSystem = 0xF060,   // the window menu's range, no handler
};

// Positions count the separator, which makes More item 6, an index the tests below use. Command
// 300 stands both at the top and inside More, so the nested pop-up has one item with a handler and
// one without.
const char kCommandMenu[] = "POPUP \"&Tools\"\n"
                            "    ITEM 300 \"&Handled\"\n"
                            "    ITEM 301 \"&Nobody\"\n"
                            "    ITEM 302 \"Update &off\"\n"
                            "    ITEM 303 \"Update o&n\"\n"
                            "    ITEM 304 \"&Check only\"\n"
                            "    SEPARATOR\n"
                            "    POPUP \"&More\"\n"
                            "        ITEM 305 \"&Inside\"\n"
                            "        ITEM 300 \"Handled &inside\"\n"
                            "    END\n"
                            "    ITEM 306 \"&Owner's\"\n"
                            "    ITEM 61536 \"&Close\"\n"
                            "END\n";

class CommandFrame : public CFrameWnd {
public:
    // The pop-ups the frame was told about, with their index in the menu above them.
    std::vector<std::pair<HMENU, UINT>> announced;

protected:
    // Does nothing, since its entry in the message map is what counts: it makes the command a
    // handled one. IdUpdateOff uses it too, so its greying can only come from its update handler.
    void OnHandled() {}
    void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateOn(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    void OnCheckOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
    {
        // Noted before the base class runs, because the base call goes on to set the items'
        // states.
        announced.emplace_back(pPopupMenu->GetSafeHmenu(), nIndex);
        CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandFrame, CFrameWnd)
ON_COMMAND(IdHandled, OnHandled)
ON_COMMAND(IdUpdateOff, OnHandled)
ON_UPDATE_COMMAND_UI(IdUpdateOff, OnUpdateOff)
ON_UPDATE_COMMAND_UI(IdUpdateOn, OnUpdateOn)
ON_UPDATE_COMMAND_UI(IdCheckOnly, OnCheckOnly)
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

class FrameMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu = LoadMenuIndirect(kCommandMenu, sizeof(kCommandMenu) - 1);
        ASSERT_NE(menu, nullptr);
        tools = GetSubMenu(menu, 0);
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                   nullptr, nullptr));
    }
    void TearDown() override
    {
        // The window goes first, while the menu it was told about still exists; the temporary
        // wrappers go last, when nothing delivered by the pump can need them.
        frame.DestroyWindow();
        DestroyMenu(menu);
        TestSupport::PumpMessages();
        CMenu::DeleteTempMap();
    }
    // True for an id that is missing as well, as the state is then -1 with every bit set; use it
    // with ids the menu holds.
    bool Grayed(UINT id) const { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    bool Checked(UINT id) const { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

    HMENU menu = nullptr;
    HMENU tools = nullptr;
    CommandFrame frame;
};

TEST_F(FrameMenus, AnItemWithoutAHandlerIsGreyedAndUpdateHandlersDecideForTheRest)
{
    // Everything starts enabled, as the resource gives it.
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tools), MAKELPARAM(0, FALSE));
    // An enabling by an update handler counts in place of a command handler, so IdUpdateOn stays
    // on. Setting a check mark does not: IdCheckOnly ends up checked and greyed. The window menu's
    // id stays enabled though nothing handles it.
    const struct {
        UINT id;
        bool grayed;
        bool checked;
    } cases[] = {
        {IdHandled, false, false}, {IdNobody, true, false},   {IdUpdateOff, true, false},
        {IdUpdateOn, false, false}, {IdCheckOnly, true, true}, {IdSystem, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Grayed(c.id), c.grayed);
        EXPECT_EQ(Checked(c.id), c.checked);
    }
    EXPECT_EQ(GetMenuState(tools, 6, MF_BYPOSITION) & MF_GRAYED, 0u) << "a pop-up's own item is left alone";
    EXPECT_FALSE(Grayed(IdInSubMenu)) << "a nested pop-up's items wait until it opens";

    // Without automatic enabling only the update handlers change anything.
    EnableMenuItem(menu, IdNobody, MF_BYCOMMAND | MF_ENABLED);
    // IdNobody was enabled again just above, so it would turn grey here if automatic enabling
    // still worked.
    frame.m_bAutoMenuEnable = FALSE;
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tools), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(Grayed(IdNobody));
    EXPECT_TRUE(Grayed(IdUpdateOff));

    // The window menu is the system's.
    frame.m_bAutoMenuEnable = TRUE;
    // The high word now marks the pop-up as the window menu. Automatic enabling is back on, so
    // only that mark keeps IdNobody from being greyed.
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tools), MAKELPARAM(0, TRUE));
    EXPECT_FALSE(Grayed(IdNobody));
}

// A pane inside the frame that owns a pop-up: it handles one command and disables another the
// frame would enable.
class OwnerPane : public CWnd {
protected:
    void OnOwner() {}
    // The opposite of what the frame's handler does for the same command, so the item's state
    // tells which of the two decided.
    void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerPane, CWnd)
ON_COMMAND(IdOwner, OnOwner)
ON_UPDATE_COMMAND_UI(IdUpdateOn, OnUpdateOff)
END_MESSAGE_MAP()

TEST_F(FrameMenus, APopupOwnedByAPaneIsUpdatedThroughThePaneThenItsFrameAndGreysNothingUnhandled)
{
    OwnerPane pane;
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame.m_hWnd,
                              nullptr));
    // Closes the menu without a choice; the states set before it showed are what the test reads.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->hide();
    });
    TrackPopupMenu(tools, TPM_RETURNCMD, 10, 10, 0, pane.m_hWnd, nullptr);
    const struct {
        UINT id;
        bool grayed;
        bool checked;
    } cases[] = {
        {IdHandled, false, false},  // the frame's command
        {IdNobody, false, false},   // nobody handles it, and only a frame owner greys that
        {IdUpdateOff, true, false}, // the frame's update handler
        {IdUpdateOn, true, false},  // the pane's update handler comes before the frame's
        {IdCheckOnly, false, true}, // the frame's update handler checks it
        {IdOwner, false, false},    // the pane's command
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Grayed(c.id), c.grayed);
        EXPECT_EQ(Checked(c.id), c.checked);
    }
    EXPECT_TRUE(frame.announced.empty()) << "the pane, not the frame, is told";
    // Destroyed here since the pane is a local object and its parent frame lives on until
    // TearDown.
    pane.DestroyWindow();
}

TEST_F(FrameMenus, ANestedPopupIsAnnouncedAndUpdatedAsItOpens)
{
    HMENU more = GetSubMenu(tools, 6);
    ASSERT_NE(more, nullptr);
    std::vector<std::string> before, after;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QMenu* sub = popup->actions()[6]->menu();
        ASSERT_NE(sub, nullptr);
        // Read before the sub-menu opens: both items are still as loaded, although the pop-up
        // above them has been updated already.
        for (QAction* action : sub->actions())
            before.push_back(action->text().toStdString() + (action->isEnabled() ? " on" : " off"));
        // Qt emits this signal just before a menu shows, so sending it by hand runs the same steps
        // as opening the sub-menu, without a second window on screen.
        emit sub->aboutToShow();
        for (QAction* action : sub->actions())
            after.push_back(action->text().toStdString() + (action->isEnabled() ? " on" : " off"));
        popup->hide();
    });
    TrackPopupMenu(tools, TPM_RETURNCMD, 10, 10, 0, frame.m_hWnd, nullptr);
    EXPECT_EQ(before, (std::vector<std::string>{"&Inside on", "Handled &inside on"}));
    EXPECT_EQ(after, (std::vector<std::string>{"&Inside off", "Handled &inside on"}));
    // Each pop-up is announced once, in the order of opening: Tools with index 0, then More with
    // its position 6 in Tools.
    EXPECT_EQ(frame.announced, (std::vector<std::pair<HMENU, UINT>>{{tools, 0}, {more, 6}}));
}

} // namespace
