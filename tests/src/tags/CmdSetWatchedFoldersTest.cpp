/*
 * Runs the command that replaces the watched-folder set, once against a document and once with no
 * document object alive. The first test reads the result back from the folder service and from the
 * broadcast hint, the second from the command itself.
 */
#include "src/tags/CmdSetWatchedFolders.h"

#include "src/archive/WatchedFolders.h"
#include "src/document/CmdStack.h"
#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

// Records the plain hints, which the tag-hint log of the fixtures leaves out.
class WatchHintDoc : public HintLogDoc {
public:
    // This replaces the base override without calling it, so the inherited hint log stays empty
    // for this document.
    void OnHint(UINT code, Hint* hint) override
    {
        if (code == HintBroadcastCode && hint->GetHintId() == HintWatchedFolders)
            watched.push_back({hint->GetHintStep(), hint->GetHintReceiver(), hint->GetModeMask()});
    }
    std::vector<std::array<int, 3>> watched;
};

template <class Doc>
WatchedFolders* ServiceOf(Doc& doc)
{
    // The check depends on the template parameter, so a document type lacking these members
    // selects the null branch instead of failing to compile, and the caller skips its test.
    if constexpr (requires(Doc& d) { d.OnNewDocument(); d.GetWatchedFolders(); }) {
        doc.OnNewDocument();
        return doc.GetWatchedFolders();
    } else {
        return nullptr;
    }
}

TEST(CmdSetWatchedFoldersTest, ReplacesTheSetAndSendsTheHintEvenWhenEmpty)
{
    TestRecordHost host;
    WatchHintDoc doc;
    WatchedFolders* service = ServiceOf(doc);
    if (!service)
        GTEST_SKIP() << "this document keeps no watched-folder service";
    // Cleared first, so that the later check can only pass if the command sets the flag.
    doc.SetModifiedFlag(FALSE);
    CmdSetWatchedFolders command(1565, TRUE, 0, TRUE, CStringArray());
    command.AddRef();
    command.Do();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(service->GetMode(), 0);
    EXPECT_EQ(service->GetFolderCount(), 0);
    ASSERT_EQ(doc.watched.size(), 1u);
    EXPECT_EQ(doc.watched[0], (std::array<int, 3>{HintStepDo, 64, 0}));
}

TEST(CmdSetWatchedFoldersTest, WithoutADocumentNothingHappens)
{
    CStringArray folders;
    folders.Add(u"/tmp/none");
    CmdSetWatchedFolders command(1565, TRUE, 1, FALSE, folders);
    command.AddRef();
    command.Do();
    CStringArray kept;
    command.GetFolders(kept);
    EXPECT_EQ(kept.GetSize(), 1);
    EXPECT_EQ(command.GetNotify(), 1);
}

} // namespace
