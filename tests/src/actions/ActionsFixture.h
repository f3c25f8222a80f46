#pragma once
// A headless album for the temporary-item, preparation and action tests: an application object
// on this thread, the hints the album receives, items made from files in the test's own folder,
// and the way the execution queue drives a running command (wait for the worker, tick).
#include "platform/ui/WinApp.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class AlbumItem;

class ActionHintDoc : public LumivaultDoc {
public:
    void OnHint(UINT code, Hint* hint) override;
    std::vector<int> hints; // the ids, leaving out the item-lock hints
};

// Shows no progress window; otherwise the worker it stands for.
template <class Thread>
class QuietThread : public Thread {
public:
    using Thread::Thread;
    ProgressThreadBar* CreateBar() override { return nullptr; }
};

// A quiet worker that may be held before each item until the event is set.
template <class Thread>
class HeldThread : public QuietThread<Thread> {
public:
    HeldThread(CmdAlbumItemCreateTempItem* owner, HANDLE hold) : QuietThread<Thread>(owner), m_hold(hold) {}
    void ProcessItem(int index) override
    {
        if (m_hold)
            WaitForSingleObject(m_hold, INFINITE);
        QuietThread<Thread>::ProcessItem(index);
    }

private:
    HANDLE m_hold;
};

class ActionsTest : public ::testing::Test {
protected:
    ActionsTest();
    ~ActionsTest() override;

    // A new album item made from the file, which is written first (the album holds the reference).
    AlbumItem* AddItem(const std::string& name, const std::string& bytes);
    static CString PathOf(const std::filesystem::path& path) { return CString::FromUtf8(path.string()); }
    static std::string Read(const CString& path);
    static std::string Read(const std::filesystem::path& path) { return Read(PathOf(path)); }
    // Pushes and runs the command as every document command runs.
    void Execute(Cmd* command) { ExecuteCommand(command, Undo(), Redo()); }
    // Waits for the worker's thread and gives the command its poll tick, until it stops running.
    static void Finish(CmdAlbumItemCreateTempItem* command);
    CmdStack& Undo() { return *doc.GetUndoStack(FALSE); }
    CmdStack& Redo() { return *doc.GetUndoStack(TRUE); }
    int CountHints(int id) const;
    std::vector<std::string> FolderNames() const;
    // The files in the run's temporary folder.
    static int TempFileCount();

    // The application's main window, disabled as while a modal dialog is open.
    void DisableMainWindow();
    void EnableMainWindow() { main.EnableWindow(TRUE); }

    CWinApp app;
    CWnd main;
    TestSupport::TestFolder folder;
    ActionHintDoc doc;
};
