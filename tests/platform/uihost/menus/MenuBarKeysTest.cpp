// The menu bar from the keyboard, through the screen's key events and the layer's message path:
// Alt with a mnemonic opens that menu, letters pick items in it, Alt or F10 alone select the bar,
// the arrows move along it and Esc leaves it.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/DocView.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/menus/Menu.h"
#include "platform/uihost/menus/MenuBar.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

enum : UINT { IdNew = 200, IdExit = 201, IdGrid = 202, IdHelp = 203 };

const char kMenu[] = "POPUP \"&File\"\n"
                     "    ITEM 200 \"&New\\tCtrl+N\"\n"
                     "    ITEM 201 \"E&xit\"\n"
                     "END\n"
                     "POPUP \"&View\"\n"
                     "    ITEM 202 \"&Grid\"\n"
                     "END\n"
                     "ITEM 203 \"&Help\"\n";

class KeyFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommandId(UINT nID)
    {
        commands.push_back(nID);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyFrame, CFrameWnd)
ON_COMMAND_EX_RANGE(IdNew, IdHelp, OnCommandId)
END_MESSAGE_MAP()

// What the open pop-up shows: its items, and the one selected.
struct PopupSeen {
    std::vector<std::string> items;
    std::string selected;
};

PopupSeen Look(QMenu* popup)
{
    PopupSeen seen;
    for (QAction* action : popup->actions())
        seen.items.push_back(action->text().toStdString());
    if (popup->activeAction() != nullptr)
        seen.selected = popup->activeAction()->text().toStdString();
    return seen;
}

QMenu* OpenPopup()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Runs the step once the condition holds, looking again each time Qt has run its events (the
// layer's loops get to the pop-up or the bar in their own time); gives up after many looks.
void When(std::function<bool()> ready, std::function<void()> step, int looks = 1000)
{
    QTimer::singleShot(0, [ready, step, looks] {
        if (ready())
            step();
        else if (looks > 0)
            When(ready, step, looks - 1);
        else
            ADD_FAILURE() << "the menu never got there";
    });
}

void WhenPopupOpen(std::function<void(QMenu*)> step)
{
    When([] { return OpenPopup() != nullptr; }, [step] { step(OpenPopup()); });
}

class MenuBarKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200,
                                   nullptr, nullptr));
        menu = LoadMenuIndirect(kMenu, sizeof(kMenu) - 1);
        ASSERT_TRUE(SetMenu(frame.m_hWnd, menu));
        bar = CMenuBar::ForFrame(frame.m_hWnd);
        ASSERT_NE(bar, nullptr);
        RepositionFrameBars(&frame, nullptr);
        widget = GetHostWidget(frame.m_hWnd);
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override
    {
        SetMenu(frame.m_hWnd, nullptr);
        DestroyMenu(menu);
        frame.DestroyWindow();
        TestSupport::PumpMessages();
    }

    // A key as the screen reports it, to the widget that has the keyboard.
    static void Key(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = QString())
    {
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(target, &event);
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        Key(widget, QEvent::KeyPress, key, modifiers, text);
        Key(widget, QEvent::KeyRelease, key, modifiers & ~Qt::AltModifier, text);
    }

    KeyFrame frame;
    HMENU menu = nullptr;
    CMenuBar* bar = nullptr;
    QWidget* widget = nullptr;
};

TEST_F(MenuBarKeys, AltWithAMnemonicOpensThatMenuWithItsFirstItemSelected)
{
    EXPECT_EQ(bar->FindMnemonic('f'), 0);
    EXPECT_EQ(bar->FindMnemonic('V'), 1);
    EXPECT_EQ(bar->FindMnemonic('q'), -1);
    PopupSeen seen;
    int selected = -2;
    When([] { return OpenPopup() != nullptr && OpenPopup()->activeAction() != nullptr; }, [&] {
        seen = Look(OpenPopup());
        selected = bar->GetSelectedItem();
        OpenPopup()->hide();
    });
    Key(widget, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    Press(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
    Key(widget, QEvent::KeyRelease, Qt::Key_Alt);
    TestSupport::PumpMessages();
    EXPECT_EQ(seen.items, (std::vector<std::string>{"&New\tCtrl+N", "E&xit"}));
    EXPECT_EQ(seen.selected, "&New\tCtrl+N");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(bar->GetSelectedItem(), -1) << "the bar lets go once the menu closes";
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBarKeys, ALetterInTheOpenMenuPicksItsItem)
{
    WhenPopupOpen([](QMenu* popup) { Key(popup, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); });
    Key(widget, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    Press(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
    TestSupport::PumpMessages();
    EXPECT_EQ(frame.commands, std::vector<UINT>{IdExit});
    EXPECT_EQ(OpenPopup(), nullptr);
}

TEST_F(MenuBarKeys, AltAloneSelectsTheBarWhoseArrowsMoveAndOpenAndEnterChooses)
{
    PopupSeen seen;
    WhenPopupOpen([&](QMenu* popup) {
        seen = Look(popup);
        // Right at the top of an open menu goes on to the next item: a command, only selected.
        Key(popup, QEvent::KeyPress, Qt::Key_Right);
        When([this] { return OpenPopup() == nullptr && bar->GetSelectedItem() == 2; }, [this] {
            EXPECT_TRUE(frame.commands.empty());
            Press(Qt::Key_Return);
        });
    });
    Key(widget, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    Key(widget, QEvent::KeyRelease, Qt::Key_Alt);
    Press(Qt::Key_Right); // View
    Press(Qt::Key_Down);  // opens it
    TestSupport::PumpMessages();
    EXPECT_EQ(seen.items, std::vector<std::string>{"&Grid"});
    EXPECT_EQ(frame.commands, std::vector<UINT>{IdHelp});
    EXPECT_EQ(bar->GetSelectedItem(), -1);
}

TEST_F(MenuBarKeys, F10SelectsTheBarAndEscLeavesIt)
{
    int selected = -2;
    When([this] { return bar->GetSelectedItem() >= 0; }, [&] {
        selected = bar->GetSelectedItem();
        Press(Qt::Key_Escape);
    });
    Press(Qt::Key_F10);
    TestSupport::PumpMessages();
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(bar->GetSelectedItem(), -1);
    EXPECT_TRUE(frame.commands.empty());

    // Alt held with another key is a chord, not Alt alone, and no item carries Q.
    int chordSelected = -2;
    QTimer::singleShot(0, [&] {
        chordSelected = bar->GetSelectedItem();
        if (chordSelected >= 0)
            Press(Qt::Key_Escape);
    });
    Key(widget, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    Press(Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
    Key(widget, QEvent::KeyRelease, Qt::Key_Alt);
    TestSupport::PumpMessages();
    QCoreApplication::processEvents(); // the check runs here when no menu loop ran
    EXPECT_EQ(chordSelected, -1);
    EXPECT_EQ(OpenPopup(), nullptr);
}

} // namespace
