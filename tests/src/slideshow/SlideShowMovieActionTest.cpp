// The slideshow movie action as the execution queue runs it: the members prepared, the movie
// written on the worker under its progress dialog, then offered; an import adds the movie as one
// undoable item under an import session; a movie that cannot be written is reported instead.
#include "src/slideshow/SlideShowMovieAction.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/slideshow/MovieAlbum.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const bool qtHost = TestSupport::UseQtHost();

// Shows no progress window, and records what the output would ask the user instead of asking.
class RecordedMovieAction : public SlideShowMovieAction {
public:
    RecordedMovieAction(SlideShowItem* show, const CTypedPtrArray<CPtrArray, AlbumItem*>& members, const CString& path,
                        bool import)
        : SlideShowMovieAction(show, members, path, BurnSlideShowUI::ExportWmv, CSize(160, 120), 4), m_import(import)
    {
    }
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return QuietWorker(this); }
    void OfferMovie() override
    {
        ++offered;
        if (m_import)
            imported = ImportMovie();
    }
    void ReportMovieFailure() override { ++failures; }

    int offered = 0;
    int failures = 0;
    BOOL imported = FALSE;

private:
    bool m_import;
};

class SlideShowMovieActionTest : public MovieAlbum {
protected:
    SlideShowItem* Show()
    {
        return AddShow({AddStill("red.bmp", 64, 48, 0xFF0000), AddStill("green.bmp", 64, 48, 0x00FF00),
                        AddStill("blue.bmp", 64, 48, 0x0000FF)});
    }
};

TEST_F(SlideShowMovieActionTest, TheMovieIsWrittenOfferedAndImportedAsOneUndoableItem)
{
    SlideShowItem* show = Show();
    const int items = doc.GetItemCount();
    const int sessions = doc.GetImportSessionCount();
    Kernel::CPtr<RecordedMovieAction> action = new RecordedMovieAction(show, MembersOf(show), PathOf("show.wmv"), true);
    RunAction(action.GetPtr());
    EXPECT_TRUE(action->GetExportSucceeded());
    EXPECT_EQ(action->offered, 1);
    EXPECT_EQ(action->failures, 0);
    ASSERT_TRUE(fs::is_regular_file(folder / "show.wmv"));
    EXPECT_GT(fs::file_size(folder / "show.wmv"), 1000u);
    EXPECT_TRUE(action->imported);
    TestSupport::PumpMessagesUntil([&] { return doc.GetItemCount() == items + 1; });
    ASSERT_EQ(doc.GetItemCount(), items + 1) << "the movie joins the album";
    EXPECT_EQ(doc.GetImportSessionCount(), sessions + 1);
    const AlbumItem* movie = doc.GetItemData()[doc.GetItemCount() - 1];
    EXPECT_EQ(movie->GetStatus()->GetFileName(FALSE), PathOf("show.wmv"));
    // One undo step takes the import back, and only it.
    EXPECT_EQ(UndoCommand(*doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE)), 0u);
    TestSupport::PumpMessagesUntil([&] { return doc.GetItemCount() == items; });
    EXPECT_EQ(doc.GetItemCount(), items);
    EXPECT_TRUE(fs::is_regular_file(folder / "show.wmv")) << "undoing the import keeps the movie";
}

TEST_F(SlideShowMovieActionTest, AMovieThatCannotBeWrittenIsReportedAndNothingIsOffered)
{
    SlideShowItem* show = Show();
    fs::create_directories(folder / "taken.wmv" / "inside");
    int told = 0;
    SetMessageBoxAnswer([&](const CString&, const CString&, UINT) {
        ++told;
        return IDOK;
    });
    Kernel::CPtr<RecordedMovieAction> action = new RecordedMovieAction(show, MembersOf(show), PathOf("taken.wmv"), true);
    RunAction(action.GetPtr());
    EXPECT_FALSE(action->GetExportSucceeded());
    EXPECT_EQ(action->offered, 0);
    SetMessageBoxAnswer(nullptr);
    EXPECT_EQ(action->failures, 1);
    EXPECT_EQ(told, 1) << "the progress dialog tells why the export failed";
    EXPECT_TRUE(fs::is_directory(folder / "taken.wmv" / "inside"));
}

} // namespace
