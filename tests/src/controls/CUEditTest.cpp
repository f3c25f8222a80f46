// The folder edit shows folders below home shortened, hands back the real path, and an edit inside
// the shortened part switches to the full path with the edit at the matching place.
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/CUEdit.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Types into a folder edit in a real page window and compares the text on show with the path
// GetPath returns. A test sets the path, places the caret with Select, then sends a key through
// the host widget or replaces the selection directly. Queued messages are pumped before the result
// of an edit is read. Home is the fixed name /home/ann, so the results don't depend on who runs
// the tests.
const bool g_qt = TestSupport::UseQtHost();

const CString Home = u"/home/ann";

// Ends as soon as the queue is empty, because PeekMessage returns at once where GetMessage would
// wait.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The key goes to the Qt widget behind the window, so the host's own key translation is part of
// the test. sendEvent delivers at once; Pump then handles what the host has queued. A missing
// widget ends this helper alone, and the calling test runs on.
void SendKey(HWND hwnd, int key, const QString& text)
{
    QWidget* widget = GetHostWidget(hwnd);
    ASSERT_NE(widget, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
    Pump();
}

CString Text(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

class FolderEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Page",
                                  WS_POPUP | WS_VISIBLE, 100, 100, 400, 100, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 390, 30), &page, 10));
        edit.SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // The child goes first, since destroying the page would take the edit's window with it.
        edit.DestroyWindow();
        page.DestroyWindow();
        Pump();
    }

    // Places the caret (or a selection) the way a click would, so the control remembers it.
    void Select(int start, int end)
    {
        edit.SetSel(start, end);
        edit.SendMessage(WM_LBUTTONUP, 0, 0);
    }

    CWnd page;
    CUEdit edit{Home};
};

TEST_F(FolderEdit, ShowsPathsBelowHomeShortenedAndOthersUnchanged)
{
    const struct {
        const char16_t* path;
        const char16_t* shown;
    } cases[] = {{u"/home/ann/Pictures", u"/.../.../Pictures"}, {u"/media/card/DCIM", u"/media/card/DCIM"}};
    for (const auto& each : cases) {
        edit.SetPath(each.path);
        EXPECT_EQ(Text(edit), CString(each.shown));
        EXPECT_EQ(edit.GetPath(), CString(each.path));
    }
}

TEST_F(FolderEdit, TypingAfterThePrefixKeepsItShortened)
{
    edit.SetPath(u"/home/ann/Pictures");
    // The shown text is 4 + 4 + 9 = 17 characters long, so 17 is the caret position after its end.
    Select(17, 17);
    SendKey(edit.m_hWnd, Qt::Key_X, u"x"_qs);
    EXPECT_EQ(Text(edit), CString(u"/.../.../Picturesx"));
    EXPECT_EQ(edit.GetPath(), CString(u"/home/ann/Picturesx"));
}

TEST_F(FolderEdit, AnEditInsideTheShortenedPartSwitchesToTheFullPath)
{
    // Positions count in the shown "/.../.../Pictures", where 0 to 3 stand for "/home" and 4 to 7
    // for "/ann". Caret 6 is two characters into the second part, so in the real path it falls
    // after "/home/a".
    struct Case {
        int start;
        int end;
        int key;
        const char16_t* typed;
        const char16_t* path;
    };
    const Case cases[] = {
        {6, 6, Qt::Key_X, u"x", u"/home/axnn/Pictures"},  // inside "/ann": one to one
        {2, 2, Qt::Key_X, u"x", u"/hxome/ann/Pictures"},  // inside "/home": scaled to the real name
        {7, 7, Qt::Key_Backspace, u"\b", u"/home/an/Pictures"},
        {6, 6, Qt::Key_Delete, u"", u"/home/an/Pictures"},
        {5, 8, Qt::Key_X, u"x", u"/home/x/Pictures"},    // the selection covers the dots of "/ann"
    };
    for (const Case& each : cases) {
        // Shortens the text again, as the row before left the full path on show.
        edit.SetPath(u"/home/ann/Pictures");
        Select(each.start, each.end);
        SendKey(edit.m_hWnd, each.key, QString::fromUtf16(each.typed));
        EXPECT_EQ(Text(edit), CString(each.path)) << each.start << " " << CString(each.path).ToUtf8();
        EXPECT_EQ(edit.GetPath(), CString(each.path));
    }
}

TEST_F(FolderEdit, APastedPathBelowHomeIsShortened)
{
    edit.SetPath(u"");
    Select(0, 0);
    edit.ReplaceSel(u"/home/ann/Music");
    Pump();
    EXPECT_EQ(Text(edit), CString(u"/.../.../Music"));
    EXPECT_EQ(edit.GetPath(), CString(u"/home/ann/Music"));
}

} // namespace
