/*
 * Takes an add through its whole life without a message loop: MakeAdd builds it, Execute runs it
 * on the document's stacks, and Finish waits for the loader and calls the timer handler directly.
 * Reports go to a static list that is emptied before and after each test.
 */
#include "tests/src/import/ItemAddFixture.h"

#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/import/AlbumItemAddHint.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

// Static because the report runner is a free function that knows no fixture object.
std::vector<SeenReport> ItemAddTest::reports;

void HintRecordingDoc::OnHint(UINT, Hint* hint)
{
    // Any other hint, or a null one, gives null here and is ignored.
    if (auto* added = dynamic_cast<AlbumItemAddHint*>(hint)) {
        addOptions.push_back(added->GetAddOption());
        addedItemCount += static_cast<int>(added->Items().GetSize());
    }
}

namespace {

void RecordReport(const ImportSessionInfo&, const CPtrArray& items, const CPtrArray& failed,
                  const DuplicateItemAddArray& duplicates)
{
    SeenReport report;
    report.items = static_cast<int>(items.GetSize());
    report.failed = static_cast<int>(failed.GetSize());
    // The paths are kept as text, so a test can read them after the failed items are gone.
    for (void* item : failed)
        report.failedPaths.push_back(static_cast<AlbumItem*>(item)->GetStatus()->GetFileName(FALSE));
    for (const DuplicateItemAdd& record : duplicates)
        report.duplicates.push_back(record);
    ItemAddTest::reports.push_back(report);
}

} // namespace

// The report is recorded so tests see when it would show; the tag dialog keeps its defaults.
ItemAddTest::ItemAddTest()
{
    app.AttachCurrentThread();
    reports.clear();
    SetImportReportRunner(RecordReport);
}

ItemAddTest::~ItemAddTest()
{
    // The body of a destructor runs before the members are destroyed, so adds and stacks are let
    // go while the document and the application still exist.
    for (QuietAdd* add : held)
        add->Release();
    Undo().RemoveAll();
    Redo().RemoveAll();
    SetImportReportRunner(nullptr);
    reports.clear();
}

CString ItemAddTest::Write(const std::string& name, const std::string& bytes) const
{
    return ItemFixtures::PathOf(folder.Write(name, bytes));
}

QuietAdd* ItemAddTest::MakeAdd(const CStringArray& paths, const CString& filter, BOOL includeSubFolders,
                               BOOL allowBackups)
{
    ImportSessionInfo info;
    info.SetSource(ItemFixtures::PathOf(folder.Path()), ImportSourceCopied);
    auto* add = new QuietAdd(IDS_ALBUM_ITEMS, TRUE, paths, includeSubFolders, filter, FALSE, allowBackups, FALSE, info);
    // This reference is released by the fixture's destructor, not by the test. Changes to hold or
    // coreLimit must come before the loader is created, as CreateLoader passes on their values.
    add->AddRef();
    held.push_back(add);
    return add;
}

void ItemAddTest::Execute(Cmd* command)
{
    ExecuteCommand(command, Undo(), Redo());
}

void ItemAddTest::Finish(CmdItemAdd* add)
{
    // Without a loader or thread only the tick runs. The wait has no limit, so a loader held back
    // by an event must be released first.
    if (CmdItemAddLoader* loader = add->GetLoader())
        if (loader->m_hThread)
            WaitForSingleObject(loader->m_hThread, INFINITE);
    add->OnTimer(ItemAddTimerKey);
}

std::vector<CString> ItemAddTest::AlbumPaths() const
{
    std::vector<CString> paths;
    for (int i = 0; i < doc.GetItemCount(); ++i)
        paths.push_back(doc.GetItemAt(i)->GetStatus()->GetFileName(FALSE));
    return paths;
}
