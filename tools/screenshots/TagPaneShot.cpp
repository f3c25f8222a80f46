/*
 * Saves four pictures of the tag tools by changing the running application's document and search
 * tags and capturing what the windows make of them. The context menu and the dialogs hold up the
 * caller while they are open, so each capture is queued beforehand: a timer grabs the popup, and
 * scripted steps run inside DoModal. Once captured, the tags and imports added for a shot are
 * taken out of the document again. Report prints a line per picture and passes the outcome on.
 */
#include "tools/screenshots/TagPaneShot.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <cstdio>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "src/app/LumivaultApp.h"
#include "src/dialogs/SmartImportSessionTagDlg.h"
#include "src/dialogs/SmartOtherTagDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/ScriptedModal.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// The docking column's own tree, so the menu's items show the state its target gives them.
bool SaveContextMenu(LumivaultDoc& document, const std::filesystem::path& folder)
{
    const std::string path = (folder / "tagtree-context-menu.png").string();
    MainFrame* frame = MainFrame::GetMainFrame();
    AlbumItemTagCtrl* tree = frame != nullptr ? frame->GetDockFarm()->GetTagCtrl() : nullptr;
    if (tree == nullptr || tree->GetSafeHwnd() == nullptr)
        return Report(false, path);
    Kernel::CPtr<AlbumItemTag> family(new AlbumItemTag);
    family->Init(nullptr, u"Family", nullptr);
    Kernel::CPtr<AlbumItemTag> child(new AlbumItemTag);
    child->Init(family.GetPtr(), u"Cousins", nullptr);
    document.AddTopLevelTag(family.GetPtr());
    tree->Rebuild();
    AlbumItemTagCtrlItem* row = tree->FindNode(family.GetPtr());
    tree->Expand(row);
    tree->SelectRow(row);
    TestSupport::PumpMessages();
    bool saved = false;
    // The timer is armed before the menu is asked for, because the picture has to be taken while
    // the popup is open. Hiding the popup then closes the menu without choosing a command. If no
    // popup is active when the timer fires, saved stays false and the shot counts as failed.
    QTimer::singleShot(50, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            saved = popup->grab().save(QString::fromStdString(path), "PNG");
            popup->hide();
        }
    });
    // WM_CONTEXTMENU carries screen coordinates, hence the conversion of the row's centre from the
    // tree's client area.
    CRect rowRect = tree->GetClientRowRect(row);
    CPoint point = rowRect.CenterPoint();
    tree->ClientToScreen(&point);
    tree->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree->m_hWnd), MAKELPARAM(point.x, point.y));
    tree->SelectRow(nullptr);
    document.RemoveTopLevelTag(family.GetPtr());
    tree->Rebuild();
    return Report(saved, path);
}

class ShotSheet : public TestSupport::ScriptedModal<SmartOtherTagDlg, ShotSheet> {};

bool SaveMoreSearchOptions(const std::filesystem::path& folder)
{
    if (SmartDateTag* date = FindSmartDateTag()) {
        date->SetEnabled(Taken, TRUE);
        date->SetPeriod(Taken, PeriodWeeks, 2);
        date->SetEnabled(Added, TRUE);
        date->SetUseRange(Added, 1);
        date->SetRange(Added, DateRange(COleDateTime(2024, 5, 1, 0, 0, 0), COleDateTime(2024, 8, 31, 0, 0, 0)));
    }
    if (SmartFileTag* file = FindSmartFileTag()) {
        file->SetWidthRange(Range(1, 640, 0, 0, 1));
        file->SetFileSizeRange(Range(0, 0, 1, 2048 * 1024, 1));
    }
    const std::string datePath = (folder / "more-search-options-date.png").string();
    const std::string filePath = (folder / "more-search-options-properties.png").string();
    bool dateSaved = false, fileSaved = false;
    ShotSheet sheet;
    // The opening page is captured, then the page at index 1 is brought forward, then that one is
    // captured. Both flags start as false, so a step that does not run counts as a failure.
    sheet.steps = {
        [&](ShotSheet& s) { dateSaved = SaveWindowImage(s.m_hWnd, datePath.c_str()) != FALSE; },
        [](ShotSheet& s) { s.SetActivePage(1); },
        [&](ShotSheet& s) { fileSaved = SaveWindowImage(s.m_hWnd, filePath.c_str()) != FALSE; },
    };
    sheet.DoModal();
    // The plain & evaluates both sides, so each picture gets its printed line even when the other
    // one failed.
    return Report(dateSaved, datePath) & Report(fileSaved, filePath);
}

class ShotHistory : public TestSupport::ScriptedModal<SmartImportSessionTagDlg, ShotHistory> {
public:
    using ScriptedModal::ScriptedModal;
};

bool SaveFilterByHistory(LumivaultDoc& document, const std::filesystem::path& folder)
{
    const std::string path = (folder / "filter-by-history.png").string();
    // The album's photos as three imports a month apart, the middle one since thinned out.
    const int count = document.GetItemCount();
    std::vector<Kernel::CPtr<ImportSession>> sessions;
    const char16_t* sources[] = {u"/media/card/DCIM/100ACME", u"/home/shared/Scans", u"/media/phone/Camera"};
    for (int s = 0; s < 3; ++s) {
        ImportSessionInfo info;
        // For s = 0, 1, 2 this gives 10 March 09:15, 11 April 10:15 and 12 May 11:15 of 2024. The
        // filter set further down picks index 1, the April import.
        info.SetDate(COleDateTime(2024, 3 + s, 10 + s, 9 + s, 15, 0));
        info.SetSource(sources[s], ImportSourceCopied);
        CPtrArray added;
        // Deals the items out in turn: with 7 items the sessions get 0, 3, 6, then 1, 4, then 2,
        // 5. No position falls in two sessions, and an album of fewer than three items leaves the
        // later sessions empty.
        for (int i = s; i < count; i += 3)
            added.Add(document.GetItemAt(i));
        Kernel::CPtr<ImportSession> session(new ImportSession);
        session->SetResults(info, added, CPtrArray(), CPtrArray(), CPtrArray());
        document.AddImportSession(session.GetPtr());
        sessions.push_back(session);
    }
    SmartImportSessionTag* tag = FindSmartImportSessionTag();
    if (tag == nullptr)
        return Report(false, path);
    CArray<GUID> chosen;
    chosen.Add(sessions[1]->GetID());
    tag->SetSessionIds(chosen);
    bool saved = false;
    ShotHistory dialog(tag);
    dialog.steps = {
        [](ShotHistory& d) { d.MoveWindow(0, 0, 640, 480); },
        // The strips fill in as the thumbnail cache brings the pictures.
        [](ShotHistory&) { TestSupport::PumpMessagesUntil([] { return false; }, 2); },
        [](ShotHistory& d) { d.GetList().Invalidate(); },
        [&](ShotHistory& d) { saved = SaveWindowImage(d.m_hWnd, path.c_str()) != FALSE; },
    };
    dialog.DoModal();
    for (const auto& session : sessions)
        document.RemoveImportSession(session.GetPtr());
    return Report(saved, path);
}

} // namespace

bool SaveTagPaneShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    LumivaultDoc* document = app.GetDocument();
    if (document == nullptr)
        return Report(false, (folder / "tagtree-context-menu.png").string());
    bool saved = SaveContextMenu(*document, folder);
    // The call stands to the left of && so that it runs even after an earlier shot failed; the
    // other way round the first failure would end the series.
    saved = SaveMoreSearchOptions(folder) && saved;
    saved = SaveFilterByHistory(*document, folder) && saved;
    return saved;
}
