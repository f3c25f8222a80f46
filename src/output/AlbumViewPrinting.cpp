/*
 * Runs a print job for the album view, from a list of items or from a saved print project. Run
 * hangs a PrintInfo on the view, shows the property sheet if asked, prints through the view's
 * OnFilePrint, and may then save the job as a print project through an undoable command. During
 * OnFilePrint the framework calls the four On functions, which find the job again through the
 * view. The job must therefore stay on the view until the printing is over, and its presence also
 * marks that a print is under way.
 */
#include "src/output/AlbumViewPrinting.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/printing/ViewPrinting.h"
#include "resources/ResourceIds.h"
#include "src/base/NewGuid.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/commands/CmdProjectItemUpdate.h"
#include "src/commands/ProjectItemTags.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/output/PrintDlgLayouts.h"
#include "src/output/PrintDlgPages.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintPropSheet.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/FixedSizePrint.h"
#include "src/views/LumivaultView.h"

#include <algorithm>

namespace {

// Null means the real dialog is shown; a function set here answers in its place.
AlbumViewPrinting::SheetRunner g_sheetRunner = nullptr;

// The static cast relies on the view holding a PrintInfo, as set by Run. Outside a run the pointer
// is null and stays null through the cast.
PrintInfo* JobOf(const LumivaultView& view) { return static_cast<PrintInfo*>(view.GetPrintInfo()); }

CPtrArray ToPtrArray(const ViewPrintItems& items)
{
    CPtrArray out;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        out.Add(items[i]);
    return out;
}

// Without an open album the command is dropped without being run.
void RunUndoable(Cmd* command)
{
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

void WarnEmptyProject()
{
    AfxMessageBox(IDS_PRINT_PROJECT_NEEDS_A_PHOTO, MB_OK | MB_ICONWARNING);
}

} // namespace

void AlbumViewPrinting::Install()
{
    // The static object lasts until the program ends, so the registered pointer stays valid, and a
    // second call registers the same object again.
    static AlbumViewPrinting printing;
    SetViewPrinting(&printing);
}

void AlbumViewPrinting::SetSheetRunner(SheetRunner runner) { g_sheetRunner = runner; }

void AlbumViewPrinting::PrintItems(LumivaultView& view, BOOL showSheet, const ViewPrintItems& items,
                                   const ViewPrintItems& shown, const ViewPrintItems& all)
{
    Run(view, showSheet, nullptr, items, shown, all);
}

void AlbumViewPrinting::PrintProject(LumivaultView& view, BOOL showSheet, AlbumItem* project, const ViewPrintItems& shown,
                                     const ViewPrintItems& all)
{
    // Run casts the project's print info statically and reads it at once, so a project of another
    // type or without a PrintInfo is turned away here. A null project fails the first cast.
    auto* printProject = dynamic_cast<PrintJobItem*>(project);
    if (printProject == nullptr || dynamic_cast<PrintInfo*>(printProject->GetPrintInfo()) == nullptr)
        return;
    Run(view, showSheet, printProject, ViewPrintItems(), shown, all);
}

void AlbumViewPrinting::Run(LumivaultView& view, BOOL showSheet, PrintJobItem* project, const ViewPrintItems& items,
                            const ViewPrintItems& shown, const ViewPrintItems& all)
{
    // One print operation at a time: a second request while the first runs is ignored.
    if (view.GetPrintInfo() != nullptr)
        return;
    Kernel::CPtr<PrintInfo> job(new PrintInfo);
    // Set before anything is shown or printed, so that a nested request is stopped by the test
    // above. From here to the end there must be no early return, or the view would keep the job
    // and ignore later print requests.
    view.SetPrintInfo(job);
    ViewPrintItems members;
    if (project != nullptr) {
        // The sheet works on a copy. The project's own settings stay unchanged, and
        // UpdatePrintProject can still compare against them.
        job->CopyFrom(static_cast<PrintInfo*>(project->GetPrintInfo()), TRUE);
        CPtrArray projectMembers;
        project->GetMemberItems(projectMembers, FALSE);
        for (INT_PTR i = 0; i < projectMembers.GetSize(); ++i)
            members.Add(static_cast<AlbumItem*>(projectMembers[i]));
        job->SetItems(members, TRUE);
    } else {
        job->ResetToDefaults();
        job->SetItems(items, TRUE);
        members.Copy(items);
    }
    // The items stay as they are while the dialog and the printout read them.
    CPtrArray firstLocked = ToPtrArray(members);
    if (project != nullptr)
        firstLocked.Add(project);
    // Three separate locks, for the printed, the shown and all items. An entry may be null, which
    // the loop at the end skips.
    CmdItemLock* locks[] = {LockItemsForRead(firstLocked), LockItemsForRead(ToPtrArray(shown)),
                            LockItemsForRead(ToPtrArray(all))};
    // Without the sheet these defaults hold: the job is printed at once and no project is saved.
    BOOL finishProject = FALSE;
    BOOL sendToPrinter = TRUE;
    bool accepted = true;
    if (showSheet) {
        PrintPropSheet sheet(project, job, members, shown, all);
        PrintDlgGeneral general(job, IDD_PRINT_GENERAL, IDS_GENERAL, TRUE);
        PrintDlgLayout layout(job);
        PrintDlgItems itemsPage(job);
        const INT_PTR answer =
            g_sheetRunner != nullptr ? g_sheetRunner(sheet, general, layout) : sheet.DoModalWithPages(&general, &layout, &itemsPage);
        accepted = answer == IDOK;
        if (accepted) {
            // The sheet may leave the job in preview mode, so that is switched off before the
            // printout.
            job->SetPreviewing(FALSE);
            RememberSettings(general, layout, *job);
            // An existing project follows the update choice, a plain list of items the create
            // choice.
            finishProject = project != nullptr ? general.m_updatePrintProject : general.m_createPrintProject;
            sendToPrinter = general.m_sendToPrinter;
        }
    }
    // Printing and saving are independent choices: with printing switched off, the project alone
    // can be saved.
    if (accepted) {
        if (sendToPrinter)
            view.OnFilePrint();
        if (finishProject) {
            if (project != nullptr)
                UpdatePrintProject(project, job);
            else
                CreatePrintProject(job);
        }
    }
    for (CmdItemLock* lock : locks)
        if (lock != nullptr) {
            lock->Undo();
            lock->Release();
        }
    // Comes last, since the print callbacks look the job up through the view; afterwards a new
    // request is accepted.
    view.SetPrintInfo(nullptr);
}

void AlbumViewPrinting::RememberSettings(const PrintDlgGeneral& general, const PrintDlgLayout& layout, const PrintInfo& job)
{
    // With no album or no user the settings are simply not kept.
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user == nullptr)
        return;
    user->SetRenderedPrintImageDPIX(general.m_resolution);
    user->SetRenderedPrintImageDPIY(general.m_resolution);
    user->SetSendPrintJob(general.m_sendToPrinter);
    user->SetPrintFinishCreateJob(general.m_createPrintProject);
    user->SetPrintFinishUpdateJob(general.m_updatePrintProject);
    user->SetPrintStyle(job.GetLayoutKind());
    int rows = 0, columns = 0;
    job.GetRowsColumns(rows, columns);
    user->SetContactSheetPrintRows(rows);
    user->SetContactSheetPrintCols(columns);
    user->SetContactSheetPrintDate(job.GetShowDate());
    user->SetContactSheetPrintTitle(job.GetShowTitle());
    user->SetContactSheetPrintShadow(job.GetDropShadow());
    user->SetPrintAutoRotate(job.GetAutoRotate());
    user->SetPrintScaleUp(job.GetScaleUp());
    // The sizes are read once the page has no window, and an empty list is passed over so that it
    // does not wipe the sizes stored earlier.
    if (const PrintDlgFixedSizeLayout* fixed = layout.GetFixedSizeLayout(); fixed != nullptr && fixed->m_hWnd == nullptr &&
                                                                             fixed->GetSizes().GetSize() > 0) {
        CObArray sizes;
        // Each size is copied, so the user settings never share the page's own objects.
        for (INT_PTR i = 0; i < fixed->GetSizes().GetSize(); ++i)
            sizes.Add(new FixedSizePrint(*fixed->GetSizes()[i]));
        user->SetFixedSizePrints(sizes);
    }
    user->SetFixedSizePrintDim(job.GetFixedSize());
    user->SetTemplatePrintCategory(job.GetTemplateCategory());
    user->SetTemplatePrintCategoryItem(job.GetTemplateIndex());
}

void AlbumViewPrinting::CreatePrintProject(PrintInfo* job)
{
    if (job == nullptr || g_pAlbumDoc == nullptr)
        return;
    CPtrArray items;
    job->GetItems(items);
    if (items.GetSize() == 0) {
        WarnEmptyProject();
        return;
    }
    auto* project = new PrintJobItem;
    project->SetID(NewGuid());
    project->SetAlbumPosition(g_pAlbumDoc->NextItemId());
    project->SetMemberItems(items);
    // The project gets its own copy of the settings, because the job belongs to the current run.
    Kernel::CPtr<PrintInfo> kept(new PrintInfo);
    kept->CopyFrom(job, FALSE);
    project->SetPrintInfo(kept);
    CPtrArray list;
    list.Add(project);
    // The session groups the tag changes and the new item into one command, so they are undone
    // together. The tags go in before the command that adds the project, the reverse of the order
    // in UpdatePrintProject.
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_ALBUM_ITEMS));
    AddMemberTagsToNewProject(*session, project, project->GetRecordedTags(), items);
    Kernel::CPtr<Cmd> add(new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, list, TRUE));
    session->Add(add, TRUE);
    RunUndoable(session);
}

void AlbumViewPrinting::UpdatePrintProject(PrintJobItem* project, PrintInfo* job)
{
    if (project == nullptr || job == nullptr)
        return;
    const auto* old = dynamic_cast<const PrintInfo*>(project->GetPrintInfo());
    CPtrArray items, members;
    job->GetItems(items);
    project->GetMemberItems(members, FALSE);
    // Order counts as well as content: A, B against B, A is a change. Different sizes set changed
    // at once, so the loop never reads past the shorter list.
    bool changed = items.GetSize() != members.GetSize();
    for (INT_PTR i = 0; i < items.GetSize() && !changed; ++i)
        changed = items[i] != members[i];
    if (!changed && old != nullptr) {
        int rows = 0, columns = 0, oldRows = 0, oldColumns = 0;
        job->GetRowsColumns(rows, columns);
        old->GetRowsColumns(oldRows, oldColumns);
        // Reached with equal items only. A setting missing from this comparison would be lost when
        // it is the sole thing changed, so a new one has to be added here.
        changed = job->GetAutoRotate() != old->GetAutoRotate() || job->GetScaleUp() != old->GetScaleUp() ||
                  job->GetTemplateCategory() != old->GetTemplateCategory() ||
                  job->GetTemplateIndex() != old->GetTemplateIndex() || rows != oldRows || columns != oldColumns ||
                  job->GetShowDate() != old->GetShowDate() || job->GetDropShadow() != old->GetDropShadow() ||
                  job->GetShowTitle() != old->GetShowTitle() || !(job->GetFixedSize() == old->GetFixedSize()) ||
                  job->GetLayoutKind() != old->GetLayoutKind();
    } else if (old == nullptr) {
        changed = true;
    }
    // Returning here keeps an unchanged project from leaving an empty step to undo.
    if (!changed)
        return;
    // A project is never emptied: the user is warned and the old members stay.
    if (items.GetSize() == 0) {
        WarnEmptyProject();
        return;
    }
    Kernel::CPtr<PrintInfo> kept(new PrintInfo);
    kept->CopyFrom(job, FALSE);
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_SLIDESHOW_ITEM_PROPERTIES));
    Kernel::CPtr<Cmd> update(new CmdPrintJobItemUpdate(IDS_UPDATE_PRINT_JOB, TRUE, project, items, kept));
    session->Add(update, TRUE);
    AddMemberTagsToUpdatedProject(*session, project, project->GetRecordedTags(), items);
    RunUndoable(session);
}

BOOL AlbumViewPrinting::OnPreparePrinting(LumivaultView& view, CPrintInfo* info)
{
    PrintInfo* job = JobOf(view);
    if (job == nullptr || info == nullptr)
        return FALSE;
    // Later steps of the framework carry the same info object, so the job travels with it.
    info->m_lpUserData = job;
    // The job leaves a preview's page range as it finds it; a preview shows every page.
    if (info->m_bPreview) {
        // The range starts as 1 to 1 in case the job sets nothing, and is raised to at least 1
        // before the cast to WORD: 0 to 3 becomes 1 to 3.
        int range[2] = {1, 1};
        job->GetPageRange(range);
        info->m_pPD->m_pd.nFromPage = static_cast<WORD>(std::max(1, range[0]));
        info->m_pPD->m_pd.nToPage = static_cast<WORD>(std::max(1, range[1]));
    }
    job->OnPreparePrinting(info);
    // A device context is created only when none is there yet, so one already chosen is kept.
    if (info->m_pPD->m_pd.hDC == nullptr)
        info->m_pPD->m_pd.hDC = job->CreatePrinterDC();
    // Guarantees at least one page: a minimum of 1 with a maximum of 0 becomes 1 to 1.
    if (info->GetMaxPage() < info->GetMinPage())
        info->SetMaxPage(info->GetMinPage());
    // The range to print becomes the full span from minimum to maximum, so this has to follow the
    // correction above.
    info->m_pPD->m_pd.nFromPage = static_cast<WORD>(info->GetMinPage());
    info->m_pPD->m_pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    info->m_nNumPreviewPages = 1;
    // Called last, when the device context and page range are final.
    job->PreparePages(info);
    // Without a device context the result is FALSE, which makes the framework give up the print.
    return info->m_pPD->m_pd.hDC != nullptr ? TRUE : FALSE;
}

void AlbumViewPrinting::OnBeginPrinting(LumivaultView& view, CDC* dc, CPrintInfo* info)
{
    if (PrintInfo* job = JobOf(view))
        job->OnBeginPrinting(dc, info);
}

void AlbumViewPrinting::OnPrint(LumivaultView& view, CDC* dc, CPrintInfo* info)
{
    PrintInfo* job = JobOf(view);
    // A page the job cannot print ends the document.
    if (job == nullptr || !job->OnPrint(dc, info))
        info->m_bContinuePrinting = FALSE;
}

void AlbumViewPrinting::OnEndPrinting(LumivaultView& view, CDC* dc, CPrintInfo* info)
{
    // The job is just told that printing ended; Run takes it off the view later.
    if (PrintInfo* job = JobOf(view))
        job->OnEndPrinting(dc, info);
}
