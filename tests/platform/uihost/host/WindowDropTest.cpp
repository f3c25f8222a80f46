// Drags over the Qt host's windows reach the layer's drop targets: the window's own target, or
// the nearest one among the windows it lies in, with points in that window's client space.
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ole/DataSource.h"
#include "platform/ole/DropTarget.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ole/MimeData.h"
#include "platform/ui/Wnd.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Qt drag events are sent straight to host widgets, and a recording drop target shows what reached
// it and in which coordinates. The fixture registers the target on the parent window alone, so
// events for the child have to find their way up. Each helper builds one event, sends it
// synchronously and returns whether it was accepted, while the target's list keeps the order of
// the calls. Dropped files travel from Qt's URLs through a CF_HDROP block back to a list of names.
const bool g_qt = TestSupport::UseQtHost();

// Takes file lists with the effect it is given and writes down what it heard.
class FileTarget : public COleDropTarget {
public:
    // Given for data that holds files; other data gets DROPEFFECT_NONE whatever this says.
    DROPEFFECT answer = DROPEFFECT_COPY;
    std::vector<std::string> calls;
    CStringArray dropped;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint point) override { return Answer("enter", data, point); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint point) override { return Answer("over", data, point); }
    // The block from GetGlobalData is this method's to free, so the names are read out of it
    // first.
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override
    {
        calls.push_back("drop " + std::to_string(point.x) + "," + std::to_string(point.y));
        HGLOBAL block = data->GetGlobalData(CF_HDROP);
        dropped = ReadDropFilesBlock(block);
        GlobalFree(block);
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }

private:
    // The call is written down before the data is looked at, so refused steps appear in the list
    // as well.
    DROPEFFECT Answer(const char* step, COleDataObject* data, CPoint point)
    {
        calls.push_back(std::string(step) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
        return data->IsDataAvailable(CF_HDROP) ? answer : DROPEFFECT_NONE;
    }
};

class WindowDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 100, 50, 200, 150, nullptr, nullptr));
        ASSERT_TRUE(child.CreateEx(0, nullptr, u"child", WS_CHILD | WS_VISIBLE, 20, 30, 100, 80, parent.m_hWnd, nullptr));
        ASSERT_TRUE(target.Register(&parent));
        // The second path has 8 + 300 = 308 characters, more than the 260 of MAX_PATH, so a fixed
        // path buffer on the way would cut it.
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/photos/a.jpg")),
                       QUrl::fromLocalFile(QString(300, QChar(u'n')).prepend(QStringLiteral("/photos/")))});
        TestSupport::PumpMessages();
    }
    void TearDown() override
    {
        // Revoked while the window still exists. One test has revoked the target already, so a
        // second call has to be harmless.
        target.Revoke();
        parent.DestroyWindow();
        TestSupport::PumpMessages();
    }
    // Acceptance and drop action are separate answers: an event can be accepted and still carry
    // Qt::IgnoreAction. Both can be read as soon as sendEvent returns.
    static bool Enter(QWidget* widget, QPoint at, const QMimeData& data, Qt::DropAction* action = nullptr)
    {
        QDragEnterEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        if (action)
            *action = event.dropAction();
        return event.isAccepted();
    }
    static bool Move(QWidget* widget, QPoint at, const QMimeData& data)
    {
        QDragMoveEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
    static bool Drop(QWidget* widget, QPoint at, const QMimeData& data)
    {
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }

    CWnd parent;
    CWnd child;
    FileTarget target;
    QMimeData files;
};

// The child lies at 20,30 in its parent, so its point 5,6 is heard as 25,36, and 9,10 as 29,40.
TEST_F(WindowDrop, AChildWithoutATargetIsAnsweredByItsParentInTheParentsCoordinates)
{
    QWidget* widget = GetHostWidget(child.m_hWnd);
    ASSERT_NE(widget, nullptr);
    Qt::DropAction action = Qt::IgnoreAction;
    EXPECT_TRUE(Enter(widget, QPoint(5, 6), files, &action));
    EXPECT_EQ(action, Qt::CopyAction);
    EXPECT_TRUE(Move(widget, QPoint(7, 8), files));
    EXPECT_TRUE(Drop(widget, QPoint(9, 10), files));
    // The drop asks once more before it takes the data.
    const std::vector<std::string> expected{"enter 25,36", "over 27,38", "over 29,40", "drop 29,40"};
    EXPECT_EQ(target.calls, expected);
    ASSERT_EQ(target.dropped.GetSize(), 2);
    EXPECT_EQ(target.dropped[0], CString(u"/photos/a.jpg"));
    EXPECT_EQ(target.dropped[1].GetLength(), 308) << "long names arrive whole";
}

// Qt sends no move events to a widget that refused the enter, so the enter is accepted even with
// no effect, and the refusal shows in the action and in the later events.
TEST_F(WindowDrop, RefusedDataIsIgnoredAndNeverDropped)
{
    QWidget* widget = GetHostWidget(parent.m_hWnd);
    QMimeData text;
    text.setText(QStringLiteral("not files"));
    // Starts as a copy so that the ignore checked below must come from the event.
    Qt::DropAction action = Qt::CopyAction;
    EXPECT_TRUE(Enter(widget, QPoint(1, 1), text, &action)) << "the moves are still asked about";
    EXPECT_EQ(action, Qt::IgnoreAction);
    EXPECT_FALSE(Move(widget, QPoint(2, 2), text));
    EXPECT_FALSE(Drop(widget, QPoint(2, 2), text));
    EXPECT_EQ(target.calls.back(), "leave") << "a refused drop ends as a leave";
    EXPECT_TRUE(target.dropped.IsEmpty());

    // A second drag on the same window, this time with files, leaves without a drop and must not
    // be touched by the refused one.
    target.calls.clear();
    EXPECT_TRUE(Enter(widget, QPoint(1, 1), files));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(widget, &leave);
    const std::vector<std::string> expected{"enter 1,1", "leave"};
    EXPECT_EQ(target.calls, expected);
}

// With the target gone neither the child nor its parent can answer, so the enter itself is refused
// and Qt need not ask again.
TEST_F(WindowDrop, AWindowWithNoTargetAnywhereTakesNoDrag)
{
    target.Revoke();
    EXPECT_FALSE(Enter(GetHostWidget(child.m_hWnd), QPoint(5, 6), files));
    EXPECT_TRUE(target.calls.empty());
}

// Qt takes a single action where an effect may hold several bits; with copy and move both set,
// move wins.
TEST(DropActions, OneEffectBecomesOneAction)
{
    EXPECT_EQ(ToDropAction(DROPEFFECT_NONE), Qt::IgnoreAction);
    EXPECT_EQ(ToDropAction(DROPEFFECT_COPY), Qt::CopyAction);
    EXPECT_EQ(ToDropAction(DROPEFFECT_COPY | DROPEFFECT_MOVE), Qt::MoveAction);
    EXPECT_EQ(ToDropAction(DROPEFFECT_LINK), Qt::LinkAction);
}

} // namespace
