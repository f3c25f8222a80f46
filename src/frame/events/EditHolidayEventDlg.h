#pragma once
// EditHolidayEventDlg: "Holiday Events", which of the installation's default dates (holidays
// and the like) the album carries. It lists every default that falls in the current year, at
// its first date this year, checked when the album has a holiday event of that name (ignoring
// case). OK removes the holidays of unchecked rows and adds those of newly checked ones, in one
// undoable step; holidays whose default is not listed this year are left alone.
#include <vector>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "resources/ResourceIds.h"
#include "src/base/ArraySort.h"
#include "src/settings/DefaultLists.h"

class AlbumEvent;
class Cmd;

class DefaultRegistryEventDateSort : public ArraySort<DefaultRegistryEventDate*> {
public:
    BOOL IsLess(DefaultRegistryEventDate* const* a, DefaultRegistryEventDate* const* b) override;
    BOOL IsGreater(DefaultRegistryEventDate* const* a, DefaultRegistryEventDate* const* b) override;
};

class EditHolidayEventDlg : public OUIDialog, public OUIBroadcast {
public:
    static constexpr UINT IDD = IDD_EDIT_HOLIDAY_EVENTS;
    static constexpr int NameColumnWidth = 150;
    static constexpr int DateColumnWidth = 100;

    explicit EditHolidayEventDlg(CWnd* parent = nullptr);

    // Runs the dialog; after OK the album's holidays follow the check boxes as one undo step,
    // and only when something changed.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The first day of the year on which one of the default's dates falls; FALSE when none does.
    static BOOL FindDateInYear(DefaultRegistryEvent* defaultEvent, int year, COleDateTime& found);
    // The session that makes the album's holidays those chosen; null when nothing changes.
    // Only holidays named like a listed default can go.
    static Cmd* BuildChanges(const std::vector<DefaultRegistryEvent*>& listed,
                             const std::vector<DefaultRegistryEvent*>& chosen);

    CListCtrl& GetList() { return m_list; }
    const std::vector<DefaultRegistryEvent*>& GetChosen() const { return m_chosen; }
    const std::vector<DefaultRegistryEvent*>& GetListed() const { return m_listed; }

protected:
    void ResetHolidays();
    void CollectChecked();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_list;
    std::vector<DefaultRegistryEvent*> m_chosen; // not owned: the application's defaults
    std::vector<DefaultRegistryEvent*> m_listed; // the rows' defaults, in row order
};
