// The Revert History Manager: the kept copies it loads into its swatch, the buttons that follow
// the first selected copy, the status reports its timer shows, the refreshed thumbnails, and how
// closing ends its commands.
#include <gtest/gtest.h>

#include "platform/core/FileSystem.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/ListControls.h"
#include "resources/ResourceIds.h"
#include "src/base/StatusInfo.h"
#include "src/dialogs/RevertHistoryDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/CmdRevertHistoryItemAdd.h"
#include "src/import/CmdRevertHistoryThumbnailStatusRefresh.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/RevertHistoryRefreshRun.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <string>
#include <vector>

namespace {

// This initialiser runs during static initialisation, so the host is chosen before any fixture or
// window exists.
const bool g_qt = TestSupport::UseQtHost();

// Each test gets a new fixture, so files, document and application state never carry over from one
// test to the next.
class RevertHistoryDlgTest : public ::testing::Test {
protected:
    RevertHistoryDlgTest() { app.AttachCurrentThread(); }

    // Every picture is 10 pixels high, so the width is what tells one copy from another once it
    // has loaded.
    CString Photo(const std::string& name, int width)
    {
        return ItemFixtures::PathOf(folder.Write(name, ItemFixtures::Jpeg(width, 10, 0, "")));
    }
    RevertHistory History(const std::vector<CString>& paths)
    {
        // Paths go in by vector order, which lets a test compare the swatch directly with the
        // vector it passed in.
        RevertHistory history;
        for (const CString& path : paths)
            history.AddPath(path, FALSE);
        return history;
    }
    // Lets the add command's loader finish and deliver its items, as the add's timer would: the
    // first add, or the latest one.
    static void FinishLoading(RevertHistoryDlg& dialog, bool latest = false)
    {
        // A fatal assertion here leaves only this helper, not the calling test, which then carries
        // on with whatever was delivered.
        ASSERT_FALSE(dialog.GetCommands().empty());
        CmdRevertHistoryItemAdd* add = nullptr;
        // Without `latest` the first match is kept because `add` is no longer null; with it each
        // later match overwrites the one before. For the commands add, refresh, add, that gives
        // the first or the third.
        for (const Kernel::CPtr<Cmd>& command : dialog.GetCommands())
            if (auto* found = dynamic_cast<CmdRevertHistoryItemAdd*>(command.GetPtr()); found != nullptr && (latest || add == nullptr))
                add = found;
        ASSERT_NE(add, nullptr);
        // The loader thread must have ended before the timer call, or only part of the items might
        // be ready to deliver. The wait has no time limit. With no loader there is nothing to wait
        // for.
        if (CmdItemAddLoader* loader = add->GetLoader())
            WaitForSingleObject(loader->m_hThread, INFINITE);
        add->OnTimer(ItemAddTimerKey);
    }
    // Looks only at the newest command, and gives null when there are fewer than two or the newest
    // is of another type.
    static CmdRevertHistoryThumbnailStatusRefresh* Refresh(RevertHistoryDlg& dialog)
    {
        return dialog.GetCommands().size() < 2
                   ? nullptr
                   : dynamic_cast<CmdRevertHistoryThumbnailStatusRefresh*>(dialog.GetCommands().back().GetPtr());
    }
    // Call this only while the window exists, because the swatch is null after `DestroyWindow`. A
    // swatch without a mode gives an empty list.
    static std::vector<CString> ShownPaths(RevertHistoryDlg& dialog)
    {
        std::vector<CString> paths;
        PhotowellMode* mode = dialog.GetSwatch()->GetPhotowellMode();
        for (int i = 0; mode != nullptr && i < mode->GetItemCount(); ++i)
            paths.push_back(mode->GetItem(i)->GetAlbumItem()->GetStatus()->GetFileName());
        return paths;
    }
    // The result is always in the order revert, delete, repair, and the expected triples in the
    // tests rely on it.
    static std::vector<bool> Buttons(RevertHistoryDlg& dialog)
    {
        std::vector<bool> enabled;
        for (int id : {IDC_REVERT, IDC_DELETE_REVERT, IDC_REPAIR})
            enabled.push_back(dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE);
        return enabled;
    }

    // Members are destroyed in reverse order: the document first, then the folder, then the
    // application. A dialog local to a test body is gone before any of them.
    CWinApp app;
    TestSupport::TestFolder folder;
    LumivaultDoc doc;
};

TEST_F(RevertHistoryDlgTest, TheKeptCopiesShowInTheirOrderWithTheFirstSelectedAndTheButtonsFollowing)
{
    // Neither the names nor the widths (30, 20, 24) are in sorted order, so a swatch that sorted
    // its items would fail the comparison below.
    const std::vector<CString> kept = {Photo("beach 3_BAK_.jpg", 30), Photo("beach_BAK_.jpg", 20),
                                       Photo("beach 2_BAK_.jpg", 24)};
    RevertHistoryDlg dialog(History(kept));
    ASSERT_TRUE(dialog.Create(RevertHistoryDlg::IDD));
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, CString(u"Revert History Manager"));
    ASSERT_NE(dialog.GetSwatch(), nullptr);
    // The loader may already have finished by now, but its items arrive only through the add
    // command's timer call, so this check does not depend on thread timing.
    EXPECT_EQ(Buttons(dialog), (std::vector<bool>{false, false, false})) << "nothing is selected before the copies come";
    EXPECT_EQ(doc.GetItemCount(), 0);

    FinishLoading(dialog);
    EXPECT_EQ(ShownPaths(dialog), kept) << "in the history's order, never sorted";
    EXPECT_EQ(doc.GetItemCount(), 0) << "the copies never join the album";
    PhotowellMode* mode = dialog.GetSwatch()->GetPhotowellMode();
    ASSERT_EQ(mode->GetSelection().GetCount(), 1);
    EXPECT_EQ(mode->GetSelection().GetAt(0), mode->GetItem(0));
    EXPECT_EQ(dialog.GetModel().GetSelection(), 0);
    EXPECT_EQ(Buttons(dialog), (std::vector<bool>{true, true, false}));

    // A selection made in the swatch moves the model's, through the swatch's hint; a copy whose
    // file went since it was loaded can be repaired but not reverted to.
    ASSERT_TRUE(DeleteFile(kept[2]));
    // Nothing has been deleted from the swatch, so cell and record numbers agree. Cell 2 is the
    // copy whose file was just removed, hence {false, true, true}; cell 1 still has its file, so
    // revert is on and repair off.
    struct Case {
        int cell; // -1 selects nothing
        int record;
        std::vector<bool> buttons;
    } cases[] = {{2, 2, {false, true, true}}, {1, 1, {true, true, false}}, {-1, -1, {false, false, false}}};
    for (const Case& c : cases) {
        // For -1 the list stays empty and the item passed below is null, which clears the
        // selection.
        PhotowellModeItemList chosen;
        if (c.cell >= 0)
            chosen.Add(mode->GetItem(c.cell));
        RunSelectionSession(mode, chosen, c.cell >= 0 ? mode->GetItem(c.cell) : nullptr, nullptr, FALSE);
        EXPECT_EQ(dialog.GetModel().GetSelection(), c.record) << c.cell;
        EXPECT_EQ(Buttons(dialog), c.buttons) << c.cell;
    }
    dialog.DestroyWindow();
}

// The dialog with the user's file choice of Repair played by the test.
class ScriptedRevertHistoryDlg : public RevertHistoryDlg {
public:
    using RevertHistoryDlg::RevertHistoryDlg;
    // Set this before pressing Repair; left empty, it plays a user who cancels.
    CString found;
    CString askedFor;

protected:
    // Stands in for the file prompt, so Repair runs without anyone at the screen. The return value
    // tells the caller whether a file was chosen.
    BOOL ChooseRepairFile(const CString& oldPath, CString& path) override
    {
        askedFor = oldPath;
        path = found;
        return !found.IsEmpty();
    }
};

// `SendMessage` returns after the handler has run, so results can be checked at once. The command
// goes straight to the dialog, so it is delivered even when the button itself is disabled.
void Press(CWnd& dialog, int button)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

// Delete takes the selected original out of the swatch; Repair points an original whose file
// has gone at the file the user found, which then shows in its place; Revert chooses the
// selected one and ends the dialog as OK does.
TEST_F(RevertHistoryDlgTest, TheButtonsDeleteRepairAndChooseTheSelectedOriginal)
{
    const std::vector<CString> kept = {Photo("a_BAK_.jpg", 20), Photo("b_BAK_.jpg", 22), Photo("c_BAK_.jpg", 24)};
    ScriptedRevertHistoryDlg dialog(History(kept));
    ASSERT_TRUE(dialog.Create(RevertHistoryDlg::IDD));
    FinishLoading(dialog);
    PhotowellMode* mode = dialog.GetSwatch()->GetPhotowellMode();

    // Loading left cell 0 selected, so this removes the first copy and the other two move up.
    Press(dialog, IDC_DELETE_REVERT);
    EXPECT_EQ(ShownPaths(dialog), (std::vector<CString>{kept[1], kept[2]}));
    ASSERT_EQ(dialog.GetModel().GetDeleted().size(), 1u);
    EXPECT_EQ(dialog.GetModel().GetDeleted()[0]->GetPath(), kept[0]);
    EXPECT_EQ(dialog.GetModel().GetSelection(), 0) << "the next original is selected";

    ASSERT_TRUE(DeleteFile(kept[2]));
    PhotowellModeItemList last;
    // The third copy now sits in cell 1, since the first has left the swatch.
    last.Add(mode->GetItem(1));
    RunSelectionSession(mode, last, mode->GetItem(1), nullptr, FALSE);
    // The button is disabled for a copy without a file, but the command still reaches the dialog,
    // so this tests the refusal behind the button.
    Press(dialog, IDC_REVERT);
    EXPECT_FALSE(dialog.GetModel().GetRevertTarget()) << "an original that has gone cannot be reverted to";
    dialog.found = Photo("found_BAK_.jpg", 30);
    Press(dialog, IDC_REPAIR);
    EXPECT_EQ(dialog.askedFor, kept[2]);
    EXPECT_EQ(dialog.GetModel().GetRepaired(),
              (std::vector<RevertHistoryDlgModel::PathChange>{{kept[2], dialog.found}}));
    // Repair loads the found file through a second add command; the first has already delivered
    // its items, so the latest is the one to finish.
    FinishLoading(dialog, true);
    EXPECT_EQ(ShownPaths(dialog), (std::vector<CString>{kept[1], dialog.found}));

    PhotowellModeItemList first;
    first.Add(mode->GetItem(0));
    RunSelectionSession(mode, first, mode->GetItem(0), nullptr, FALSE);
    Press(dialog, IDC_REVERT);
    ASSERT_TRUE(dialog.GetModel().GetRevertTarget());
    EXPECT_EQ(dialog.GetModel().GetRevertTarget()->GetPath(), kept[1]);
    // Revert ends the dialog, so the window may already be gone. The model can still be read above
    // because the dialog object outlives its window.
    if (::IsWindow(dialog.m_hWnd))
        dialog.DestroyWindow();
}

TEST_F(RevertHistoryDlgTest, ProgressArrivesThroughTheQueueAndTheRefreshBringsTheThumbnails)
{
    const std::vector<CString> kept = {Photo("a_BAK_.jpg", 20), Photo("b_BAK_.jpg", 26)};
    RevertHistoryDlg dialog(History(kept));
    ASSERT_TRUE(dialog.Create(RevertHistoryDlg::IDD));
    FinishLoading(dialog);
    ASSERT_GT(dialog.GetQueuedStatusCount(), 0) << "the loader's reports wait for the timer";

    // The refresh command is there only once the add has delivered its items, so this lookup has
    // to follow `FinishLoading`.
    CmdRevertHistoryThumbnailStatusRefresh* refresh = Refresh(dialog);
    ASSERT_NE(refresh, nullptr) << "the delivered copies are refreshed";
    PhotowellMode* mode = dialog.GetSwatch()->GetPhotowellMode();
    ASSERT_EQ(mode->GetItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const AlbumItemPosterFrame* frame = mode->GetItem(i)->GetAlbumItem()->GetPosterFrame();
        // A missing poster frame counts as having no thumbnail.
        EXPECT_TRUE(frame == nullptr || !frame->GetHeldThumbnail()) << "no thumbnail before the refresh: " << i;
    }
    RunRefreshToEnd(*refresh);
    // These are the widths the files were written with, so a match shows that each item took its
    // size from its own file.
    const int widths[] = {20, 26};
    for (int i = 0; i < 2; ++i) {
        AlbumItem* item = mode->GetItem(i)->GetAlbumItem();
        ASSERT_TRUE(item->GetPosterFrame()) << i;
        EXPECT_TRUE(item->GetPosterFrame()->GetHeldThumbnail()) << i;
        EXPECT_EQ(item->GetStatus()->GetPixelSize().cx, widths[i]) << i;
    }

    // A report from another thread is queued, and the timer shows the last range and position.
    dialog.PostStatus(StatusInfo(nullptr, 1, 0, 7, 5));
    // Earlier reports may still be waiting too, so the test asks for more than zero rather than
    // exactly one.
    const int queued = dialog.GetQueuedStatusCount();
    EXPECT_GT(queued, 0);
    // One timer message empties the whole queue, and the bar ends at 5, the position in the report
    // posted last.
    dialog.SendMessage(WM_TIMER, RevertHistoryDlgModel::kStatusTimerId, 0);
    EXPECT_EQ(dialog.GetQueuedStatusCount(), 0);
    EXPECT_EQ(dialog.GetDlgItem(IDC_REVERT_PROGRESS)->SendMessage(PBM_GETPOS, 0, 0), 5);
    dialog.DestroyWindow();
}

TEST_F(RevertHistoryDlgTest, ClosingEndsTheCommandsAndTheSwatchAndTakesNoFurtherReports)
{
    std::vector<CString> kept;
    for (int i = 0; i < 12; ++i)
        kept.push_back(Photo("p" + std::to_string(i) + "_BAK_.jpg", 20 + i));
    // Closed while the loader still runs, and closed while the refresh runs.
    for (const bool loaded : {false, true}) {
        // The dialog is local to the loop body, so the second pass starts with a new one over the
        // same files.
        RevertHistoryDlg dialog(History(kept));
        ASSERT_TRUE(dialog.Create(RevertHistoryDlg::IDD));
        if (loaded)
            FinishLoading(dialog);
        // Before delivery there is only the add command; delivery brings the refresh as the
        // second. The count is 1 even if the loader thread has already finished.
        EXPECT_EQ(dialog.GetCommands().size(), loaded ? 2u : 1u);
        dialog.DestroyWindow();
        EXPECT_TRUE(dialog.GetCommands().empty()) << loaded;
        EXPECT_EQ(dialog.GetSwatch(), nullptr) << loaded;
        // The dialog object is still alive here, so a late report can reach it; it must be
        // dropped, not queued.
        dialog.PostStatus(StatusInfo(nullptr, 1, 0, 3, 1));
        EXPECT_EQ(dialog.GetQueuedStatusCount(), 0) << loaded;
    }
    EXPECT_EQ(doc.GetItemCount(), 0);
}

} // namespace
