// The folder picker returns the folder last selected in the browser, shows its title and
// pre-selects the folder given; a cancel gives FALSE whatever was selected.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/controls/BrowseForFolder.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestFolder.h"

namespace {

// Scripts the folder dialog's answers and checks both what the picker returns and what it asked
// the dialog for. DialogAnswers is built before Browse runs, supplies the prepared answers and
// records the requests, so a test sets it up, browses, and then reads the requests. Setting up
// g_qt puts the Qt host in place during static initialisation, ahead of the test bodies.
const bool g_qt = TestSupport::UseQtHost();

CString Path(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

TEST(BrowseForFolder, ReturnsTheFolderChosenAndFalseOnCancel)
{
    TestSupport::TestFolder folder;
    folder.Write("photos/x", "");
    const CString start = Path(folder.Path());
    const CString photos = Path(folder / "photos");
    struct Case {
        const char* what;
        bool preselect;
        std::optional<CString> answer; // none: cancel
        BOOL result;
        CString path;
    };
    const Case cases[] = {
        {"confirmed at once", true, start, TRUE, start},
        {"another folder chosen", true, photos, TRUE, photos},
        {"nothing pre-selected", false, photos, TRUE, photos},
        {"cancelled", true, std::nullopt, FALSE, CString()},
    };
    for (const Case& each : cases) {
        std::vector<CommonDialogAnswer> answers;
        // A cancel is an empty answer list: with nothing prepared, the dialog ends as if
        // dismissed.
        if (each.answer)
            answers.push_back(TestSupport::Chosen({*each.answer}));
        TestSupport::DialogAnswers dialogs(answers);
        BrowseForFolder picker(CString(u"Pick a folder"));
        // Both arms of the conditional need one pointer type, hence the cast; null means that no
        // folder is pre-selected.
        EXPECT_EQ(picker.Browse(nullptr, each.preselect ? static_cast<const char16_t*>(start) : nullptr), each.result)
            << each.what;
        // The path is compared after TRUE alone; what GetPath holds after a cancel is left open.
        if (each.result) {
            EXPECT_EQ(picker.GetPath(), each.path) << each.what;
        }
        // A fatal check, because requests[0] is read next.
        ASSERT_EQ(dialogs.requests.size(), 1u) << each.what;
        EXPECT_EQ(dialogs.requests[0].kind, CommonDialogRequest::BrowseFolder);
        EXPECT_EQ(dialogs.requests[0].title, CString(u"Pick a folder"));
        if (each.preselect) {
            EXPECT_EQ(dialogs.requests[0].folder, start) << each.what;
        }
    }
}

TEST(BrowseForFolder, CancelAfterClickingFoldersStillGivesFalse)
{
    TestSupport::TestFolder folder;
    folder.Write("photos/x", "");
    CommonDialogAnswer cancel;
    // Built by hand and not through Chosen, so the answer carries a clicked folder and still
    // counts as a cancel. A picker that judged by the paths alone would return TRUE here.
    cancel.paths = {Path(folder / "photos")};
    TestSupport::DialogAnswers dialogs({cancel});
    BrowseForFolder picker(CString(u"Pick a folder"));
    EXPECT_FALSE(picker.Browse(nullptr, Path(folder.Path())));
}

TEST(BrowseForFolder, TheCopyAndMoveCommandsTitleItFromTheirStrings)
{
    const struct {
        UINT id;
        const char16_t* title;
    } cases[] = {{IDS_SELECT_COPY_FOLDER, u"Select the folder where you want to copy these photos."},
                 {IDS_SELECT_MOVE_FOLDER, u"Select the folder where you want to move these photos."}};
    for (const auto& each : cases) {
        TestSupport::DialogAnswers dialogs({});
        MoveCopyBrowseForFolder picker(each.id);
        // No answer is prepared, so the result is FALSE, but the request is recorded with its
        // title all the same.
        EXPECT_FALSE(picker.Browse(nullptr, nullptr));
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].title, CString(each.title));
    }
}

} // namespace
