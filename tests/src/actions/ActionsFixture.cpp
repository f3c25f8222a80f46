/*
 * Sets up the album that the action tests share, writes and reads its files, and drives a command
 * to its end on the test's own thread. A command's worker runs elsewhere, so Finish waits for that
 * thread and then delivers the poll tick by hand. The hints which the document records meanwhile
 * can be counted afterwards.
 */
#include "tests/src/actions/ActionsFixture.h"

#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/settings/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

void ActionHintDoc::OnHint(UINT, Hint* hint)
{
    if (hint->GetHintId() != HintItemLock)
        hints.push_back(hint->GetHintId());
}

ActionsTest::ActionsTest()
{
    app.AttachCurrentThread();
    g_pAlbumDoc = &doc;
}

ActionsTest::~ActionsTest()
{
    // Runs before the members are destroyed, so the stacks let go of their commands while the
    // document and its global pointer are still there.
    app.m_pMainWnd = nullptr;
    Undo().RemoveAll();
    Redo().RemoveAll();
    g_pAlbumDoc = nullptr;
}

AlbumItem* ActionsTest::AddItem(const std::string& name, const std::string& bytes)
{
    auto* item = new AlbumItem;
    // A fatal assertion can't be used in a function that returns a value, so a failure is only
    // reported and the item is still appended.
    EXPECT_EQ(item->SetFile(PathOf(folder.Write(name, bytes))), AlbumItem::SetFileDone) << name;
    CPtrArray added;
    added.Add(item);
    doc.AppendItems(added);
    return item;
}

std::string ActionsTest::Read(const CString& path)
{
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ActionsTest::Finish(CmdAlbumItemCreateTempItem* command)
{
    // A tick may take the command off its stack, and this reference keeps it alive for the next
    // IsRunning call.
    command->AddRef();
    // The bound of 100 ticks lets Finish return with the command still running, as happens while
    // the main window is disabled.
    for (int tick = 0; tick < 100 && command->IsRunning(); ++tick) {
        if (CmdAlbumItemCreateTempItemThread* worker = command->GetWorker())
            if (worker->m_hThread)
                WaitForSingleObject(worker->m_hThread, INFINITE);
        command->OnTimer(TempItemTimerKey);
    }
    command->Release();
}

void ActionsTest::DisableMainWindow()
{
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr));
    app.m_pMainWnd = &main;
    main.EnableWindow(FALSE);
}

int ActionsTest::CountHints(int id) const
{
    return static_cast<int>(std::count(doc.hints.begin(), doc.hints.end(), id));
}

std::vector<std::string> ActionsTest::FolderNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting lets tests compare with a literal list.
    // It goes by character code: "a.jpg" comes before "a_BAK_.JPG".
    std::sort(names.begin(), names.end());
    return names;
}

int ActionsTest::TempFileCount()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TempFolder::Instance().GetFolder().ToUtf8())) {
        (void)entry;
        ++count;
    }
    return count;
}
