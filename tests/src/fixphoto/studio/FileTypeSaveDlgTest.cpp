// The studio's Save As dialog answered in place of the user: the photo's type preselected, the
// chosen type's extension in the path whatever was typed, the replace question, the folder it
// opens in; and the free name it suggests.
#include <gtest/gtest.h>

#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/fixphoto/studio/FileTypeSaveDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

#include <vector>

namespace {

// Drives the Save As dialog without a user and checks the path, type and questions that come out.
// The fixture installs a scripted answer that records each request the dialog makes, so a test
// sets its answers first, calls DoModal, then reads both the dialog and the recorded requests. The
// number of recorded requests also selects the next answer, which is why they are cleared before a
// new script is used in the same test. The suggested names are checked apart from the dialog,
// against a folder holding a few files.
const bool g_qt = TestSupport::UseQtHost();

// Positions in the request's filter list count from 0, while FilterIndexOf counts from 1: ".tif"
// is 4 there and 3 here.
constexpr int kBmp = 0, kJpg = 1, kPng = 2, kTif = 3;

class FileTypeSaveDlgTest : public ::testing::Test {
protected:
    // The installed answer holds this fixture's pointer, so it must be removed before the members
    // it writes to are destroyed.
    ~FileTypeSaveDlgTest() override
    {
        SetCommonDialogAnswer(nullptr);
        SetMessageBoxAnswer(nullptr);
    }
    // Each showing of the dialog answers with the next name and filter; past the end, Cancel.
    void Answer(std::vector<std::pair<CString, int>> answers)
    {
        // The answers are copied into the function because the parameter is gone by the time the
        // dialog is shown.
        SetCommonDialogAnswer([this, answers](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
            // Recorded before the answer is picked, so the first showing sees a size of 1 and
            // takes answer 0.
            requests.push_back(request);
            CommonDialogAnswer answer;
            if (requests.size() > answers.size())
                return answer;
            answer.ok = TRUE;
            answer.paths.push_back(answers[requests.size() - 1].first);
            answer.filterIndex = answers[requests.size() - 1].second;
            return answer;
        });
    }
    CString Folder() const { return CString::FromUtf8(folder.Path().string()); }

    CWinApp app;
    TestSupport::TestFolder folder;
    std::vector<CommonDialogRequest> requests;
};

TEST_F(FileTypeSaveDlgTest, ThePhotosExtensionChoosesItsTypeIgnoringCaseAndAnyOtherChoosesJpg)
{
    // Extensions outside the four types, and an empty one, fall back to 2, the JPG filter.
    const struct {
        const char16_t* extension;
        int filterIndex;
    } cases[] = {{u".bmp", 1}, {u".jpg", 2}, {u".JPEG", 2}, {u".png", 3}, {u".tif", 4},
                 {u".tiff", 4}, {u".gif", 2}, {u".dib", 2}, {u"", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(FileTypeSaveDlg::FilterIndexOf(c.extension), c.filterIndex) << CString(c.extension).ToUtf8();

    // The dialog offers the four types in order, with the photo's chosen.
    Answer({});
    // With no answers scripted, the first showing is already past the end and cancels.
    FileTypeSaveDlg dialog(nullptr, Folder(), u"photo_0", u".tiff");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, CommonDialogRequest::FileSave);
    EXPECT_EQ(requests[0].filterIndex, kTif);
    EXPECT_EQ(requests[0].fileName, CString(u"photo_0"));
    ASSERT_EQ(requests[0].filters.size(), 4u);
    EXPECT_EQ(requests[0].filters[kBmp].second, CString(u"*.bmp"));
    EXPECT_EQ(requests[0].filters[kJpg].second, CString(u"*.jpg;*.jpeg;*.jpe;*.jif"));
    EXPECT_EQ(requests[0].filters[kPng].second, CString(u"*.png"));
    EXPECT_EQ(requests[0].filters[kTif].first, CString(u"Tagged Image File (TIF) (*.tif;*.tiff)"));
}

TEST_F(FileTypeSaveDlgTest, TheChosenTypeGivesThePathItsExtensionWhateverWasTyped)
{
    // Only the last extension is replaced, so "a.b.jpg" saved as BMP becomes "a.b.bmp". Even
    // ".tiff", which belongs to the chosen type, is turned into ".tif".
    const struct {
        const char16_t* typed;
        int filter;
        const char16_t* expected;
        BOOL isJpg;
    } cases[] = {{u"x.png", kJpg, u"x.jpg", TRUE}, {u"x", kPng, u"x.png", FALSE},
                 {u"holiday.tiff", kTif, u"holiday.tif", FALSE}, {u"a.b.jpg", kBmp, u"a.b.bmp", FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        // Without this the second case would record request 2 against a single answer and be
        // cancelled.
        requests.clear();
        Answer({{c.typed, c.filter}});
        FileTypeSaveDlg dialog(nullptr, Folder(), u"photo_0", u".jpg");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_NE(dialog.GetFileType(), nullptr);
        EXPECT_EQ(dialog.GetFileType()->GetTypeNumber() == 1, c.isJpg);
        CString path;
        EXPECT_TRUE(dialog.GetChosenPath(path));
        EXPECT_EQ(path, Folder() + u"/" + c.expected);
    }
}

TEST_F(FileTypeSaveDlgTest, AnExistingFileIsReplacedOnlyAfterYesAndNoOffersTheNameAgain)
{
    folder.Write("x.jpg", "old");
    std::vector<CString> questions;
    int answer = IDNO;
    // The reply is captured by reference, so assigning it later changes what the same function
    // returns.
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT type) {
        questions.push_back(text);
        EXPECT_EQ(type & MB_YESNO, static_cast<UINT>(MB_YESNO));
        return answer;
    });
    // The typed ".png" does not count: the replace question names the ".jpg" the type gives.
    Answer({{u"x.png", kJpg}, {u"x.png", kJpg}});
    {
        FileTypeSaveDlg dialog(nullptr, Folder(), u"photo_0", u".jpg");
        answer = IDNO;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // Both scripted names are refused with No, and the third showing runs out of answers and
    // cancels: two questions, three requests.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], Folder() + u"/x.jpg already exists.\nDo you want to replace it?");
    // After No the dialog came back with the name still in it.
    ASSERT_EQ(requests.size(), 3u);
    // The name comes back as it was typed, not as the "x.jpg" the question named.
    EXPECT_EQ(requests[1].fileName, CString(u"x.png"));
    EXPECT_EQ(requests[1].folder, Folder());

    requests.clear();
    questions.clear();
    Answer({{u"x.png", kJpg}});
    answer = IDYES;
    FileTypeSaveDlg dialog(nullptr, Folder(), u"photo_0", u".jpg");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(questions.size(), 1u);
    // A new name asks nothing.
    questions.clear();
    requests.clear();
    // No "new.png" exists in the folder, so there is nothing to replace.
    Answer({{u"new.png", kPng}});
    FileTypeSaveDlg fresh(nullptr, Folder(), u"photo_0", u".jpg");
    EXPECT_EQ(fresh.DoModal(), IDOK);
    EXPECT_TRUE(questions.empty());
}

TEST_F(FileTypeSaveDlgTest, TheFolderOpensWithoutItsTrailingSlashAndBlanks)
{
    Answer({});
    // The slash is followed by a blank, so it is the last character only once the blanks are gone.
    FileTypeSaveDlg dialog(nullptr, u"  " + Folder() + u"/ ", u"photo_0", u".jpg");
    EXPECT_EQ(dialog.GetInitialFolder(), Folder());
    dialog.DoModal();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].folder, Folder());
    FileTypeSaveDlg none(nullptr, u"", u"photo_0", u".jpg");
    EXPECT_TRUE(none.GetInitialFolder().IsEmpty());
    // An empty folder is passed on as a null pointer rather than as an empty string.
    EXPECT_EQ(none.m_ofn.lpstrInitialDir, nullptr);
}

TEST(SuggestSaveAsName, CountsOnFromANumberedNameAndSkipsNamesTheFolderHasWithAnyExtension)
{
    TestSupport::TestFolder folder;
    folder.Write("holiday_0.png", "x");
    // A file without any extension takes its name too, so "trip" moves on to "trip_1".
    folder.Write("trip_0", "x");
    // Would match "a*b_0" if the star were read as a wildcard; the expected "a*b_0" shows that it
    // is compared literally.
    folder.Write("axxb_0.jpg", "x");
    // The name ends at the first dot, so this file takes "IMG_43" and "IMG_0042" has to go on to
    // "IMG_44".
    folder.Write("IMG_43.tar.gz", "x");
    const CString where = CString::FromUtf8(folder.Path().string());
    // Digits after the last underscore are counted on without their leading zeros: "IMG_0041"
    // gives 42. Where the ending is empty, not all digits, or too large even for 64 bits, as with
    // the twenty nines, the whole name is kept and "_0" is added.
    const struct {
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {{u"IMG_0041", u"IMG_42"},   {u"IMG_0042", u"IMG_44"},  {u"holiday", u"holiday_1"},
                 {u"my_photo", u"my_photo_0"}, {u"trip", u"trip_1"},  {u"a_", u"a__0"},
                 {u"x_12a", u"x_12a_0"},       {u"a*b", u"a*b_0"},     {u"big_99999999999999999999", u"big_99999999999999999999_0"}};
    for (const auto& c : cases)
        EXPECT_EQ(FixPhotoMainBitmapWnd::SuggestSaveAsName(where, c.name), CString(c.expected)) << CString(c.name).ToUtf8();
}

} // namespace
