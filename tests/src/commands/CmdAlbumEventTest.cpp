/*
 * Drives the add, delete and modify commands for album events through Do, Undo and Redo, and
 * compares three things: the order of the event list, the events' own fields and the hints the
 * document recorded. The fixture supplies the document and the event list the commands act on.
 * Commands and events are both reference counted, so the tests hold a reference to a command while
 * they use it, and the counts show who keeps an event alive once it has left the list.
 */
#include "resources/ResourceIds.h"
#include "src/tags/CmdAlbumEvent.h"

#include "src/document/CmdStack.h"
#include "tests/src/commands/CommandEventsFixture.h"

namespace {

class CmdAlbumEventTest : public CommandEventsTest {
protected:
    // Returns the events in list order, so a comparison covers position as well as membership.
    std::vector<AlbumEvent*> List() const
    {
        CPtrArray all;
        events.GetEvents(all);
        std::vector<AlbumEvent*> out;
        for (INT_PTR i = 0; i < all.GetSize(); ++i)
            out.push_back(static_cast<AlbumEvent*>(all[i]));
        return out;
    }
    // (id, step) of every hint seen, all carrying the event and addressed to the month and year views.
    std::vector<std::pair<int, int>> Steps(AlbumEvent* event) const
    {
        std::vector<std::pair<int, int>> out;
        for (const SeenHint& hint : doc.hints) {
            // The fields common to the hints are checked here, which leaves the id and step for
            // the caller to compare.
            EXPECT_EQ(hint.event, event);
            EXPECT_EQ(hint.receivers, 48);
            EXPECT_EQ(hint.modeMask, 12);
            out.emplace_back(hint.id, hint.step);
        }
        return out;
    }
    // The reference taken here is dropped once the event is listed, so the list is left as sole
    // owner. The returned pointer stays good only while the list, or a command, holds the event.
    AlbumEvent* MakeEvent(const CString& name)
    {
        auto* event = new AlbumEvent;
        event->AddRef();
        event->Init(&events, name, COleDateTime(2020, 3, 4, 0, 0, 0), Yearly, TRUE, TRUE, 1, FALSE, 1);
        CPtrArray one;
        one.Add(event);
        events.AddEvents(one);
        event->Release();
        return event;
    }
};

using StepList = std::vector<std::pair<int, int>>;

TEST_F(CmdAlbumEventTest, AddUndoRedoMovesTheEventInAndOutOfTheListWithTheirHints)
{
    AlbumEvent* other = MakeEvent(u"Other");
    // Three values are adjusted on the way in: the time of day is cut to midnight, a duration of 0
    // becomes 1, and the closing TRUE, which makes the yearly event of the modify test run for
    // ever, has no effect on a Daily one.
    auto* add = new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE, u"Birthday", COleDateTime(2021, 5, 6, 13, 14, 15),
                                     Daily, TRUE, FALSE, 0, TRUE);
    add->AddRef();
    AlbumEvent* event = add->GetEvent();
    EXPECT_EQ(List(), std::vector<AlbumEvent*>{other}) << "not in the list before Do";
    EXPECT_EQ(event->GetOwner(), &events);
    EXPECT_EQ(event->GetDate(), COleDateTime(2021, 5, 6, 0, 0, 0));
    EXPECT_EQ(event->GetDuration(), 1);
    EXPECT_FALSE(event->GetForever());

    add->Do();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(List(), (std::vector<AlbumEvent*>{other, event}));
    add->Undo();
    EXPECT_EQ(List(), std::vector<AlbumEvent*>{other});
    add->Redo();
    EXPECT_EQ(List(), (std::vector<AlbumEvent*>{other, event}));
    // 294 goes out when the event enters the list and 295 when it leaves. The step is 1 for Do and
    // 2 for Redo; Undo sends the opposite id with step 1.
    EXPECT_EQ(Steps(event), (StepList{{294, 1}, {295, 1}, {294, 2}}));
    add->Release();
    EXPECT_EQ(List().size(), 2u) << "the list keeps its own reference";
}

TEST_F(CmdAlbumEventTest, DeleteUndoPutsTheEventBackAtTheEnd)
{
    AlbumEvent* first = MakeEvent(u"First");
    AlbumEvent* second = MakeEvent(u"Second");
    auto* remove = new CmdAlbumEventDelete(IDS_DELETE_ALBUM_EVENT, TRUE, first);
    remove->AddRef();
    remove->Do();
    EXPECT_EQ(List(), std::vector<AlbumEvent*>{second});
    // The list has given its reference back, so this one is the command's. Without it Undo would
    // have no event to restore.
    EXPECT_EQ(first->GetRefCount(), 1) << "the command keeps the removed event alive";
    remove->Undo();
    // Undo appends, so the event does not regain its old place: first, second becomes second,
    // first.
    EXPECT_EQ(List(), (std::vector<AlbumEvent*>{second, first}));
    remove->Redo();
    EXPECT_EQ(List(), std::vector<AlbumEvent*>{second});
    EXPECT_EQ(Steps(first), (StepList{{295, 1}, {294, 1}, {295, 2}}));
    remove->Release();
}

TEST_F(CmdAlbumEventTest, DeletingAnEventNoLongerListedStillSendsTheHint)
{
    AlbumEvent* event = MakeEvent(u"Gone");
    // Keeps the event alive between its removal from the list and the moment the command takes
    // hold of it.
    event->AddRef();
    CPtrArray one;
    one.Add(event);
    events.RemoveEvents(one);
    auto* remove = new CmdAlbumEventDelete(IDS_DELETE_ALBUM_EVENT, TRUE, event);
    remove->AddRef();
    // With nothing left to remove, Do still goes through and tells the views.
    remove->Do();
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(Steps(event), (StepList{{295, 1}}));
    remove->Release();
    event->Release();
}

TEST_F(CmdAlbumEventTest, ModifyUndoRestoresTheDailyRuleWithForeverCleared)
{
    auto* event = new AlbumEvent;
    event->AddRef();
    event->Init(&events, u"Walk", COleDateTime(2019, 1, 2, 0, 0, 0), Daily, TRUE, TRUE, 3, FALSE, 1);
    // A duration of -4 is raised to 1 and the time of day is dropped, as when adding.
    auto* modify = new CmdAlbumEventModify(IDS_MODIFY_EVENT, TRUE, event, u"Anniversary",
                                           COleDateTime(2022, 7, 8, 9, 10, 11), Yearly, FALSE, FALSE, -4, TRUE);
    modify->AddRef();
    modify->Do();
    EXPECT_EQ(event->GetName(), CString(u"Anniversary"));
    EXPECT_EQ(event->GetFrequency(), Yearly);
    EXPECT_EQ(event->GetDate(), COleDateTime(2022, 7, 8, 0, 0, 0));
    EXPECT_EQ(event->GetDuration(), 1);
    EXPECT_TRUE(event->GetForever());
    EXPECT_EQ(event->GetOwner(), &events);

    modify->Undo();
    EXPECT_EQ(event->GetName(), CString(u"Walk"));
    EXPECT_EQ(event->GetFrequency(), Daily);
    EXPECT_EQ(event->GetDuration(), 3);
    // Do had set this to TRUE; Undo brings the Daily event back with it cleared.
    EXPECT_FALSE(event->GetForever());
    EXPECT_EQ(event->GetLocale(), 1);
    modify->Redo();
    EXPECT_EQ(event->GetFrequency(), Yearly);
    // A change has the same id in both directions, so the step alone tells them apart: 1 for Do, 3
    // for Undo and 2 for Redo.
    EXPECT_EQ(Steps(event), (StepList{{296, 1}, {296, 3}, {296, 2}}));
    modify->Release();
    event->Release();
}

TEST_F(CmdAlbumEventTest, CommandsWithoutAnEventOnlyMarkTheDocument)
{
    std::vector<Cmd*> commands{new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE, nullptr),
                               new CmdAlbumEventDelete(IDS_DELETE_ALBUM_EVENT, TRUE, nullptr),
                               new CmdAlbumEventModify(IDS_MODIFY_EVENT, TRUE, nullptr, u"x", COleDateTime(), 0,
                                                       FALSE, FALSE, 1, FALSE)};
    for (Cmd* command : commands) {
        // Cleared for each command, so the flag seen after Do was set by that command and not by
        // the one before it.
        doc.SetModifiedFlag(FALSE);
        command->AddRef();
        command->Do();
        EXPECT_TRUE(doc.IsModified());
        command->Undo();
        command->Redo();
        command->Release();
    }
    // Without an event there is nothing for the views to redraw, so no hint goes out in any
    // direction.
    EXPECT_TRUE(doc.hints.empty());
    EXPECT_TRUE(List().empty());
}

TEST_F(CmdAlbumEventTest, HolidaySessionUndoesAsOneStep)
{
    AlbumEvent* removed = MakeEvent(u"Old holiday");
    // Set up fully but not put in the list; entering it is left to the session.
    auto* added = new AlbumEvent;
    added->AddRef();
    added->Init(&events, u"New holiday", COleDateTime(2020, 12, 24, 0, 0, 0), Yearly, TRUE, TRUE, 1, FALSE, 1);
    auto* session = new CmdSession(IDS_EDIT_HOLIDAY_EVENTS);
    session->AddRef();
    session->Add(new CmdAlbumEventDelete(IDS_DELETE_ALBUM_EVENT, TRUE, removed), TRUE);
    session->Add(new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE, added), TRUE);
    // The add command holds its own reference by now, so the test can drop its own before the
    // session runs.
    added->Release();
    session->Do();
    EXPECT_EQ(List(), std::vector<AlbumEvent*>{added});
    // One call reverses both parts: the new holiday leaves the list and the old one, kept alive by
    // its delete command, returns.
    session->Undo();
    EXPECT_EQ(List(), std::vector<AlbumEvent*>{removed});
    EXPECT_FALSE(session->GetUndoText().IsEmpty());
    session->Release();
}

} // namespace
