/*
 * Photographs three event dialogs filled with made-up data. The dialogs get their data partly
 * through program-wide registrations: SaveEventDialogs installs a local event list with
 * SetDocumentEvents, and DefaultsHost installs itself as the album record host. Both keep what was
 * registered before and put it back, since the objects live on the stack. Each dialog has a block
 * of its own and is destroyed before the next one is made.
 */
#include "tools/screenshots/EventsShot.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "outside/kernel/RefCount.h"
#include "platform/uihost/host/QtHost.h"
#include "src/frame/events/AlbumItemEventsDlg.h"
#include "src/frame/events/EditHolidayEventDlg.h"
#include "src/frame/events/EventDlg.h"
#include "src/settings/DefaultLists.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/tags/CmdAlbumEvent.h"

namespace {

bool Save(CWnd& window, const std::filesystem::path& folder, const char* name)
{
    // A window that is still hidden is shown without activation, then painted at once by
    // UpdateWindow so that the picture has content.
    if (!window.IsWindowVisible())
        window.ShowWindow(SW_SHOWNOACTIVATE);
    window.UpdateWindow();
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(window.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// Serves the holiday dialog its default dates; the shot has no album of its own.
class DefaultsHost : public AlbumRecordHost {
public:
    // Registers itself on construction and restores the previous host on destruction, so it must
    // be declared before the dialog that reads from it, which is then destroyed first.
    DefaultsHost() : m_previous(SetAlbumRecordHost(this)) {}
    ~DefaultsHost() override { SetAlbumRecordHost(m_previous); }
    int GetTagSortOrder() override { return 0; }
    void GetTopLevelTags(CPtrArray&) override {}
    void GetAllTags(CPtrArray&) override {}
    void AddTopLevelTag(AlbumItemTag*) override {}
    void RemoveTopLevelTag(AlbumItemTag*) override {}
    void SetLoadModified(BOOL) override {}
    CString GetTagIconFolder() override { return CString(); }
    // Hands out bare pointers; the host keeps ownership, so they are good only while it lives.
    void GetDefaultEvents(CPtrArray& out) override
    {
        for (const auto& event : m_defaults)
            out.Add(event.get());
    }
    // Dates are written day, month, year without separators: 31102000 is 31 October 2000.
    void Add(const char16_t* name, const char16_t* dates, int locale)
    {
        m_defaults.push_back(std::make_unique<DefaultRegistryEvent>());
        m_defaults.back()->Init(name, dates, 1, DefaultRegistryEvent::NoEndDuration, 1, locale);
    }

private:
    // Held by pointer so that the addresses given out stay the same when the vector grows.
    std::vector<std::unique_ptr<DefaultRegistryEvent>> m_defaults;
    AlbumRecordHost* m_previous;
};

void AddEvent(AlbumEvents& events, const char16_t* name, const COleDateTime& date, int kind, BOOL repeat,
              int count, BOOL user)
{
    Kernel::CPtr<AlbumEvent> event(new AlbumEvent);
    event->Init(&events, name, date, kind, repeat, TRUE, count, FALSE, user ? 1 : 0);
    event->SetUser(user);
    CPtrArray one;
    one.Add(event.GetPtr());
    events.AddEvents(one);
}

} // namespace

int SaveEventDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    AlbumEvents events;
    AlbumEvents* previous = SetDocumentEvents(&events);
    // The one-off events use the current year, and the date range shown below uses it too, so they
    // fall inside it in whatever year this runs.
    const int year = COleDateTime::GetCurrentTime().GetYear();
    AddEvent(events, u"New Year's Day", COleDateTime(2000, 1, 1, 0, 0, 0), 0, TRUE, 1, FALSE);
    AddEvent(events, u"Valentine's Day", COleDateTime(2000, 2, 14, 0, 0, 0), 0, TRUE, 1, FALSE);
    AddEvent(events, u"Grandmother's ninetieth birthday party at the lake", COleDateTime(year, 2, 7, 0, 0, 0), 0,
             FALSE, 1, TRUE);
    AddEvent(events, u"Piano lesson", COleDateTime(year, 2, 3, 0, 0, 0), 2, TRUE, 6, TRUE);
    AddEvent(events, u"book club", COleDateTime(year, 2, 10, 0, 0, 0), 1, TRUE, 12, TRUE);
    AddEvent(events, u"Anniversary", COleDateTime(year, 2, 10, 0, 0, 0), 0, TRUE, 50, TRUE);

    {
        // The dialog is a child filling this plain popup, and the popup is what gets photographed.
        CWnd pane;
        pane.CreateEx(0, AfxRegisterWndClass(0), u"Events", WS_POPUP | WS_BORDER, 0, 0, 240, 220, nullptr, nullptr);
        OUICmdGrpMgr groups;
        AlbumItemEventsDlg dialog(&groups);
        dialog.Create(AlbumItemEventsDlg::IDD, &pane);
        CRect client;
        pane.GetClientRect(&client);
        dialog.MoveWindow(&client);
        dialog.ShowWindow(SW_SHOW);
        // The end is the last second of the 28th, so events at any time on that day fall inside
        // the range.
        dialog.SetDateRange(COleDateTime(year, 2, 1, 0, 0, 0), COleDateTime(year, 2, 28, 23, 59, 59));
        // The 10th carries two events, the book club and the anniversary.
        dialog.SelectDate(COleDateTime(year, 2, 10, 0, 0, 0));
        failures += Save(pane, folder, "events-pane.png") ? 0 : 1;
        // The child goes before its parent.
        dialog.DestroyWindow();
        pane.DestroyWindow();
    }
    {
        EventDlg dialog;
        AlbumEventValues values;
        values.name = u"Book club";
        values.date = COleDateTime(2009, 2, 10, 0, 0, 0);
        values.frequency = Monthly;
        values.repeat = TRUE;
        values.literal = FALSE;
        values.duration = 12;
        dialog.SetValues(values);
        dialog.Create(EventDlg::IDD);
        failures += Save(dialog, folder, "event-dialog.png") ? 0 : 1;
        dialog.DestroyWindow();
    }
    {
        DefaultsHost host;
        host.Add(u"New Year's Day", u"01012000", 1);
        host.Add(u"Valentine's Day", u"14022000", 1);
        host.Add(u"Midsummer", u"24062000", 0);
        host.Add(u"Halloween", u"31102000", 0);
        host.Add(u"Christmas Day", u"25122000", 1);
        EditHolidayEventDlg dialog;
        dialog.Create(EditHolidayEventDlg::IDD);
        failures += Save(dialog, folder, "holiday-events.png") ? 0 : 1;
        dialog.DestroyWindow();
    }
    events.Clear();
    // The local list is about to be destroyed, so the earlier one must be registered again before
    // returning.
    SetDocumentEvents(previous);
    return failures;
}
