#pragma once
// A headless album for the add tests: an application object on this thread, the hints the album
// receives, the reports it would show, and adds whose loaders show no progress window.
#include "platform/ui/WinApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/OwnUserHive.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class HintRecordingDoc : public LumivaultDoc {
public:
    void OnHint(UINT code, Hint* hint) override;
    std::vector<int> addOptions; // the show-new-items flag of each add hint
    int addedItemCount = 0;
};

// A loader without a progress window; it may be held at its first file until released.
class QuietLoader : public CmdItemAddLoader {
public:
    QuietLoader(CmdItemAdd* owner, HANDLE hold, int coreLimit) : CmdItemAddLoader(owner), m_hold(hold)
    {
        if (coreLimit > 0)
            m_coreLimit = coreLimit;
    }
    ProgressThreadBar* CreateBar() override { return nullptr; }
    AlbumItem* LoadFile(int index) override
    {
        if (m_hold)
            WaitForSingleObject(m_hold, INFINITE);
        return CmdItemAddLoader::LoadFile(index);
    }

private:
    HANDLE m_hold;
};

class QuietAdd : public CmdItemAdd {
public:
    using CmdItemAdd::CmdItemAdd;
    CmdItemAddLoader* CreateLoader() override { return new QuietLoader(this, hold, coreLimit); }
    HANDLE hold = nullptr;
    int coreLimit = 0;
};

struct SeenReport {
    int items = 0;
    int failed = 0;
    std::vector<CString> failedPaths;
    std::vector<DuplicateItemAdd> duplicates;
};

class ItemAddTest : public ::testing::Test {
public:
    static std::vector<SeenReport> reports;

protected:
    ItemAddTest();
    ~ItemAddTest() override;

    CString Write(const std::string& name, const std::string& bytes) const;
    CString Jpeg(const std::string& name, int width, int height) const
    {
        return Write(name, ItemFixtures::Jpeg(width, height, 0, ""));
    }
    // A new add of the paths (empty filter, sub-folders included); the test holds one reference.
    QuietAdd* MakeAdd(const CStringArray& paths, const CString& filter = CString(), BOOL includeSubFolders = TRUE,
                      BOOL allowBackups = FALSE);
    // Pushes and runs the add as every document command runs.
    void Execute(Cmd* command);
    // Waits for the loader thread and runs the completion tick.
    static void Finish(CmdItemAdd* add);
    std::vector<CString> AlbumPaths() const;
    CmdStack& Undo() { return *doc.GetUndoStack(FALSE); }
    CmdStack& Redo() { return *doc.GetUndoStack(TRUE); }

    CWinApp app;
    TestSupport::TestFolder folder;
    // Before the document, whose user saves its settings as it goes.
    TestSupport::OwnUserHive hive;
    HintRecordingDoc doc;
    std::vector<QuietAdd*> held;
};
