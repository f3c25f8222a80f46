#pragma once
// What the Events pane's and the event dialogs' tests share: the Month view over an empty album
// in a window of its own, an event list of the test's, the installation's default events and
// the album's undo stack.
// Ahead of the view fixture, whose Qt headers define a macro named like the events' forever flag.
#include "src/frame/events/AlbumItemEventsDlg.h"
#include "src/frame/events/EditHolidayEventDlg.h"
#include "src/frame/events/EventDlg.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/CmdAlbumEvent.h"
#include "tests/src/views/SectionedModeFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/settings/DefaultLists.h"
#include "src/settings/CurrentUser.h"
#include "src/views/month/MonthMode.h"
#include "tests/src/tags/TestRecordHost.h"

namespace EventsTests {

inline COleDateTime Day(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

struct EventFacts {
    const char16_t* name;
    COleDateTime date;
    int kind = Yearly;
    BOOL repeat = FALSE;
    BOOL literal = TRUE;
    int duration = 1;
    BOOL endless = FALSE;
    BOOL user = TRUE;
};

class EventsPaneTest : public ViewTests::SectionedModeTest<MonthMode, ViewModeId::Month> {
protected:
    void SetUp() override
    {
        SectionedModeTest::SetUp();
        m_previousEvents = SetDocumentEvents(&m_events);
        m_document.GetUndoStack(FALSE)->RemoveAll();
        m_document.GetUndoStack(TRUE)->RemoveAll();
    }
    void TearDown() override
    {
        m_document.GetUndoStack(FALSE)->RemoveAll();
        m_document.GetUndoStack(TRUE)->RemoveAll();
        m_events.Clear();
        SetDocumentEvents(m_previousEvents);
        SectionedModeTest::TearDown();
    }

    AlbumEvent* AddEvent(const EventFacts& facts)
    {
        Kernel::CPtr<AlbumEvent> event(new AlbumEvent);
        event->Init(&m_events, facts.name, facts.date, facts.kind, facts.repeat, facts.literal, facts.duration,
                    facts.endless, facts.user ? 1 : 0);
        event->SetUser(facts.user);
        CPtrArray one;
        one.Add(event.GetPtr());
        m_events.AddEvents(one);
        return event.GetPtr();
    }
    std::vector<AlbumEvent*> Events() const
    {
        CPtrArray all;
        m_events.GetEvents(all);
        std::vector<AlbumEvent*> out;
        for (void* event : all)
            out.push_back(static_cast<AlbumEvent*>(event));
        return out;
    }
    std::vector<std::u16string> EventNames() const
    {
        std::vector<std::u16string> names;
        for (AlbumEvent* event : Events())
            names.emplace_back(event->GetName().GetString());
        return names;
    }
    // The undo texts of the album's undo stack, newest first.
    std::vector<std::u16string> UndoSteps()
    {
        std::vector<std::u16string> steps;
        CmdStack* undo = m_document.GetUndoStack(FALSE);
        CPtrArray commands;
        undo->GetCommands(commands, FALSE);
        for (void* command : commands)
            steps.emplace_back(static_cast<Cmd*>(command)->GetUndoText().GetString());
        return steps;
    }
    void Undo() { UndoCommand(*m_document.GetUndoStack(FALSE), *m_document.GetUndoStack(TRUE)); }

    AlbumEvents m_events;

private:
    AlbumEvents* m_previousEvents = nullptr;
};

} // namespace EventsTests
