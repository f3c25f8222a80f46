// OUIBrowseForFolder: the initial selection, the root, and cancel, answered through the dialog hook.
#include <gtest/gtest.h>

#include "outside/ui/BrowseForFolder.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "tests/support/TestFolder.h"

namespace {

CString Path(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// Confirms the folder the picker shows, or the one given, or cancels.
class FolderAnswer {
public:
    explicit FolderAnswer(std::optional<CString> folder, bool ok = true)
    {
        SetCommonDialogAnswer([this, folder, ok](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
            shown = request.folder;
            title = request.title;
            CommonDialogAnswer answer;
            answer.ok = ok ? TRUE : FALSE;
            answer.paths = {folder.value_or(request.folder)};
            return answer;
        });
    }
    ~FolderAnswer() { SetCommonDialogAnswer(nullptr); }
    CString shown;
    CString title;
};

TEST(OUIBrowseForFolder, OpensOnTheInitialSelectionAndStaysWithinTheRoot)
{
    TestSupport::TestFolder folder;
    folder.Write("album/2024/x", "");
    folder.Write("elsewhere/x", "");
    const CString root = Path(folder / "album"), year = Path(folder / "album/2024");
    {
        FolderAnswer answer(std::nullopt);
        OUIBrowseForFolder picker(nullptr, root, u"Choose a folder");
        picker.SetInitialSelection(year);
        ASSERT_TRUE(picker.SelectFolder());
        EXPECT_EQ(answer.shown, year);
        EXPECT_EQ(answer.title, CString(u"Choose a folder"));
        EXPECT_EQ(picker.GetSelectedFolder(), year);
    }
    {
        // Outside the root: the initial selection gives way to the root, and a choice there is refused.
        FolderAnswer answer(Path(folder / "elsewhere"));
        OUIBrowseForFolder picker(nullptr, root, u"");
        picker.SetInitialSelection(Path(folder / "elsewhere"));
        EXPECT_FALSE(picker.SelectFolder());
        EXPECT_EQ(answer.shown, root);
    }
    {
        FolderAnswer answer(std::nullopt, false);
        OUIBrowseForFolder picker(nullptr, nullptr, u"");
        picker.SetInitialSelection(year);
        EXPECT_FALSE(picker.SelectFolder());
        EXPECT_TRUE(picker.GetSelectedFolder().IsEmpty());
    }
}

} // namespace
