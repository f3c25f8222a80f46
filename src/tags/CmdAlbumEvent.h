#pragma once
// The undoable edits of the album's event list: adding, deleting and changing one event.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "src/document/Cmd.h"

class AlbumEvent;
class AlbumEvents;

inline constexpr UINT IDS_ADD_ALBUM_EVENT = 124;
inline constexpr UINT IDS_DELETE_ALBUM_EVENT = 146;
inline constexpr UINT IDS_MODIFY_EVENT = 152;
inline constexpr UINT IDS_EDIT_HOLIDAY_EVENTS = 555;

// The registered event list, else the open album's (through its record host); null without one.
AlbumEvents* GetDocumentEvents();
// The previous list is returned; pass null to unregister.
AlbumEvents* SetDocumentEvents(AlbumEvents* events);

// The values an event is initialised with, as one record.
struct AlbumEventValues {
    CString name;
    COleDateTime date;
    int frequency = 0;
    BOOL repeat = FALSE;
    BOOL literal = FALSE;
    int duration = 0;
    BOOL forever = FALSE;
};

class CmdAlbumEventAdd : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumEventAdd)

public:
    // Makes a new event owned by the document's list; it joins the list on Do.
    CmdAlbumEventAdd(UINT undoTextId, BOOL modifiesDocument, const CString& name, const COleDateTime& date,
                     int frequency, BOOL repeat, BOOL literal, int duration, BOOL forever);
    CmdAlbumEventAdd(UINT undoTextId, BOOL modifiesDocument, AlbumEvent* event);
    ~CmdAlbumEventAdd() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

    AlbumEvent* GetEvent() const { return m_event; }

private:
    Kernel::CPtr<AlbumEvent> m_event;
};

class CmdAlbumEventDelete : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumEventDelete)

public:
    CmdAlbumEventDelete(UINT undoTextId, BOOL modifiesDocument, AlbumEvent* event);
    ~CmdAlbumEventDelete() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    Kernel::CPtr<AlbumEvent> m_event;
};

class CmdAlbumEventModify : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumEventModify)

public:
    CmdAlbumEventModify(UINT undoTextId, BOOL modifiesDocument, AlbumEvent* event, const CString& name,
                        const COleDateTime& date, int frequency, BOOL repeat, BOOL literal, int duration,
                        BOOL forever);
    ~CmdAlbumEventModify() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply(const AlbumEventValues& values, int step);

    Kernel::CPtr<AlbumEvent> m_event;
    AlbumEventValues m_new;
    AlbumEventValues m_old;
};
