/*
 * Makes adding, deleting and changing album events undoable. Adding and deleting move one event in
 * or out of the current list, and each undoes itself by running the other command. Changing an
 * event leaves the list alone and rewrites the event's values from copies of the old and new ones.
 * Each step that has an event ends with a hint to the views.
 */
#include "src/tags/CmdAlbumEvent.h"

#include "src/document/Hint.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/tags/TagHints.h"

IMPLEMENT_DYNAMIC(CmdAlbumEventAdd, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdAlbumEventDelete, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdAlbumEventModify, CmdAlbumDocument)

namespace {

AlbumEvents* g_documentEvents = nullptr;

// The month and year views (receivers 16 and 32) in the Year and Month modes redraw.
constexpr int EventHintReceivers = 48;
constexpr int EventHintModes = 12;
constexpr int LocaleUserEvent = 1;

void SendEventHint(int id, int step, AlbumEvent* event)
{
    AlbumEventHint hint(id, step, EventHintReceivers, EventHintModes);
    hint.Set(event);
    BroadcastToAlbum(hint);
}

void ChangeList(AlbumEvent* event, bool add)
{
    // The list is looked up at each run and not kept in the command, so the edit goes to the list
    // that is current at that moment. Without a list nothing changes, but the callers still send
    // their hint.
    AlbumEvents* events = GetDocumentEvents();
    if (!events)
        return;
    CPtrArray one;
    one.Add(event);
    add ? events->AddEvents(one) : events->RemoveEvents(one);
}

// An undo is the opposite command's Do, so the list and the hint match that edit exactly.
template <class Opposite>
void RunOpposite(UINT undoTextId, BOOL modifiesDocument, AlbumEvent* event)
{
    // The opposite command is temporary and is released on return. Since its Do runs, the views
    // get the opposite hint with HintStepDo: undoing an add arrives as a delete being done, not as
    // an add with HintStepUndo.
    Kernel::CPtr<Opposite> opposite(new Opposite(undoTextId, modifiesDocument, event));
    opposite->Do();
}

} // namespace

AlbumEvents* GetDocumentEvents()
{
    // A list set through SetDocumentEvents takes precedence over the host's. Setting null hands
    // the choice back to the host.
    if (g_documentEvents)
        return g_documentEvents;
    AlbumRecordHost* host = GetAlbumRecordHost();
    return host ? host->GetAlbumEvents() : nullptr;
}

AlbumEvents* SetDocumentEvents(AlbumEvents* events)
{
    // The previous list is returned so that a caller can put it back afterwards.
    AlbumEvents* previous = g_documentEvents;
    g_documentEvents = events;
    return previous;
}

CmdAlbumEventAdd::CmdAlbumEventAdd(UINT undoTextId, BOOL modifiesDocument, const CString& name,
                                   const COleDateTime& date, int frequency, BOOL repeat, BOOL literal,
                                   int duration, BOOL forever)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_event(new AlbumEvent)
{
    // This only fills in the new event; it joins the list when Do runs.
    m_event->Init(GetDocumentEvents(), name, date, frequency, repeat, literal, duration, forever, LocaleUserEvent);
}

// Wraps an event that already exists. Undoing a delete comes through here, so the same event
// object returns to the list, not a copy. A null event is accepted, and the command then changes
// nothing in the list.
CmdAlbumEventAdd::CmdAlbumEventAdd(UINT undoTextId, BOOL modifiesDocument, AlbumEvent* event)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_event(event)
{
}

CmdAlbumEventAdd::~CmdAlbumEventAdd() = default;

void CmdAlbumEventAdd::Do()
{
    CmdAlbumDocument::Do();
    if (!m_event)
        return;
    ChangeList(m_event, true);
    SendEventHint(HintAlbumEventAdd, HintStepDo, m_event);
}

void CmdAlbumEventAdd::Undo()
{
    CmdAlbumDocument::Undo();
    if (m_event)
        RunOpposite<CmdAlbumEventDelete>(IDS_DELETE_ALBUM_EVENT, GetModifiesDocument(), m_event);
}

void CmdAlbumEventAdd::Redo()
{
    CmdAlbumDocument::Redo();
    if (!m_event)
        return;
    ChangeList(m_event, true);
    SendEventHint(HintAlbumEventAdd, HintStepRedo, m_event);
}

CmdAlbumEventDelete::CmdAlbumEventDelete(UINT undoTextId, BOOL modifiesDocument, AlbumEvent* event)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_event(event)
{
}

CmdAlbumEventDelete::~CmdAlbumEventDelete() = default;

void CmdAlbumEventDelete::Do()
{
    CmdAlbumDocument::Do();
    if (!m_event)
        return;
    ChangeList(m_event, false);
    SendEventHint(HintAlbumEventDelete, HintStepDo, m_event);
}

void CmdAlbumEventDelete::Undo()
{
    CmdAlbumDocument::Undo();
    if (m_event)
        RunOpposite<CmdAlbumEventAdd>(IDS_DELETE_ALBUM_EVENT, GetModifiesDocument(), m_event);
}

void CmdAlbumEventDelete::Redo()
{
    CmdAlbumDocument::Redo();
    if (!m_event)
        return;
    ChangeList(m_event, false);
    SendEventHint(HintAlbumEventDelete, HintStepRedo, m_event);
}

// The old values are copied now, so the command has to be built before the event changes. Both
// brace lists follow the field order of AlbumEventValues; swapping two neighbours of one type,
// such as repeat and literal, would still compile.
CmdAlbumEventModify::CmdAlbumEventModify(UINT undoTextId, BOOL modifiesDocument, AlbumEvent* event,
                                         const CString& name, const COleDateTime& date, int frequency,
                                         BOOL repeat, BOOL literal, int duration, BOOL forever)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_event(event),
      m_new{name, date, frequency, repeat, literal, duration, forever}
{
    // Stays in force only when there is no event; otherwise the assignment below replaces it with
    // the event's own date.
    m_old.date.SetStatus(COleDateTime::invalid);
    if (event)
        m_old = {event->GetName(),     event->GetDate(),     event->GetFrequency(), event->GetRepeat(),
                 event->GetLiteral(),  event->GetDuration(), event->GetForever()};
}

CmdAlbumEventModify::~CmdAlbumEventModify() = default;

void CmdAlbumEventModify::Apply(const AlbumEventValues& values, int step)
{
    if (!m_event)
        return;
    // The event is rewritten in place, so pointers to it stay valid, and it is given its present
    // owner again. After a rename from A to B, Undo comes here with A and Redo with B.
    m_event->Init(m_event->GetOwner(), values.name, values.date, values.frequency, values.repeat, values.literal,
                  values.duration, values.forever, LocaleUserEvent);
    SendEventHint(HintAlbumEventModify, step, m_event);
}

void CmdAlbumEventModify::Do()
{
    CmdAlbumDocument::Do();
    Apply(m_new, HintStepDo);
}

void CmdAlbumEventModify::Undo()
{
    CmdAlbumDocument::Undo();
    Apply(m_old, HintStepUndo);
}

void CmdAlbumEventModify::Redo()
{
    CmdAlbumDocument::Redo();
    Apply(m_new, HintStepRedo);
}
