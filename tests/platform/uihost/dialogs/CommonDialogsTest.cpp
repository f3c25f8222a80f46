// The common dialogs answered through the hook: what each asks, how a file dialog checks and
// returns the choice, the folder browser's callback, colour, font and print set-up, and that
// without a hook they cancel instead of waiting on a display nobody sees.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ShellFolders.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestFolder.h"

namespace {

// Runs the common dialogs without a user and checks both directions: the request a dialog sends
// out and the state it holds once the answer is in. Prepared answers are handed out in order, one
// for each request, and a request that finds none left counts as cancelled. Message boxes raised
// on the way are answered and recorded by a helper that must live as long as the dialog runs. One
// test instead shows a Qt file dialog and measures its columns.
const bool g_qt = TestSupport::UseQtHost();

// The bytes of the path are taken as UTF-8.
CString Path(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

using Answers = TestSupport::DialogAnswers;
using TestSupport::Chosen;

// Records the message boxes and answers them.
class Boxes {
public:
    // The handler keeps a pointer to this object, so the object must stay in place until its
    // destructor takes the handler away.
    explicit Boxes(int answer)
    {
        SetMessageBoxAnswer([this, answer](const CString& text, const CString&, UINT) {
            texts.push_back(text.ToUtf8());
            return answer;
        });
    }
    // Without this, a later message box would call a handler that points to a destroyed object.
    ~Boxes() { SetMessageBoxAnswer(nullptr); }
    std::vector<std::string> texts;
};

// No answers are installed here, so each DoModal has to return by itself; a dialog that waited for
// input would hang the test run.
TEST(CommonDialogs, WithoutAHookOnTheOffscreenPlatformEveryDialogCancels)
{
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    CFileDialog save(FALSE);
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    CColorDialog colour(RGB(1, 2, 3));
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
    // A cancelled dialog keeps the colour it was given.
    EXPECT_EQ(colour.GetColor(), RGB(1, 2, 3));
    CFontDialog font;
    EXPECT_EQ(font.DoModal(), IDCANCEL);
    CPrintDialog print(TRUE);
    EXPECT_EQ(print.DoModal(), IDCANCEL);
    BROWSEINFO info;
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    // Zero marks a plain cancel. A failure also returns IDCANCEL, and only this code tells the two
    // apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST(FileDialog, AsksWithTheFiltersTitleAndFolderAndAddsTheDefaultExtension)
{
    TestSupport::TestFolder folder;
    Answers answers({Chosen({u"Holiday"}, 1)});
    CFileDialog dialog(FALSE, u"lmv", u"My Album.lmv", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"Lumivault Files (*.lmv)|*.lmv|All Files (*.*)|*.*||");
    // The structure stores a bare pointer to the text, so the string needs a name and must outlive
    // DoModal.
    const CString initialFolder = Path(folder.Path());
    dialog.m_ofn.lpstrInitialDir = initialFolder;
    dialog.m_ofn.lpstrTitle = u"Save Album";
    dialog.m_ofn.nFilterIndex = 2;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Fatal on a mismatch, because the next line indexes the vector.
    ASSERT_EQ(answers.requests.size(), 1u);
    const CommonDialogRequest& asked = answers.requests[0];
    EXPECT_EQ(asked.kind, CommonDialogRequest::FileSave);
    EXPECT_EQ(asked.title, CString(u"Save Album"));
    EXPECT_EQ(asked.folder, initialFolder);
    EXPECT_EQ(asked.fileName, CString(u"My Album.lmv"));
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].first, CString(u"Lumivault Files (*.lmv)"));
    EXPECT_EQ(asked.filters[1].second, CString(u"*.*"));
    // nFilterIndex counts from 1 and the request from 0, so the 2 set above is asked as 1.
    EXPECT_EQ(asked.filterIndex, 1);
    // The answer was the bare name "Holiday": the folder asked for is put in front and the default
    // extension is added behind.
    EXPECT_EQ(dialog.GetPathName(), initialFolder + u"/Holiday.lmv");
    EXPECT_EQ(dialog.GetFileName(), CString(u"Holiday.lmv"));
    EXPECT_EQ(dialog.GetFileExt(), CString(u"lmv"));
    EXPECT_EQ(dialog.GetFileTitle(), CString(u"Holiday"));
    EXPECT_EQ(dialog.GetFolderPath(), initialFolder);
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
    // The offsets index into the full path: the first points at the start of the file name, the
    // second just past its dot.
    EXPECT_EQ(dialog.m_ofn.lpstrFile[dialog.m_ofn.nFileOffset], u'H');
    EXPECT_EQ(dialog.m_ofn.lpstrFile[dialog.m_ofn.nFileExtension], u'l');
}

TEST(FileDialog, WithNoFolderThatExistsItStartsInThePicturesFolderElseHome)
{
    // The user's folders name a pictures folder of the test's own.
    TestSupport::TestFolder folder;
    const std::filesystem::path pictures = folder.Path() / "My Pictures";
    // XDG_CONFIG_HOME must be set, since a null result cannot be turned into a path, and its
    // folder must exist for the file to be created.
    const std::filesystem::path userDirs = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
    {
        // The inner block closes the stream, so the line is on disk before a dialog looks up the
        // folder.
        std::ofstream out(userDirs);
        out << "XDG_PICTURES_DIR=\"" << pictures.string() << "\"\n";
    }
    const CString home = CString::FromUtf8(ShellFolders::HomeFolder());
    // No folder given and a folder that does not exist must lead to the same place: the pictures
    // folder if it is there, otherwise home.
    const struct {
        bool picturesExist;
        LPCTSTR given;
        CString expected;
    } cases[] = {
        {true, nullptr, Path(pictures)},
        {true, u"/no/such/folder", Path(pictures)},
        {false, nullptr, home},
        {false, u"/no/such/folder", home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picturesExist);
        if (c.picturesExist)
            std::filesystem::create_directories(pictures);
        else
            std::filesystem::remove_all(pictures);
        // The starting folder is part of the request, so a cancelled answer is enough to see it.
        Answers answers({CommonDialogAnswer{}}); // cancelled
        CFileDialog dialog(TRUE);
        dialog.m_ofn.lpstrInitialDir = c.given;
        dialog.DoModal();
        ASSERT_EQ(answers.requests.size(), 1u);
        EXPECT_EQ(answers.requests[0].folder, c.expected);
    }
    // Later tests would otherwise still be pointed at this test's pictures folder.
    std::filesystem::remove(userDirs);
}

// There is one prepared answer. Yes accepts it after a single request; No brings the dialog back,
// and that second request finds no answer left and ends as a cancel.
TEST(FileDialog, ReplacingAFileAsksFirstAndNoOffersTheDialogAgain)
{
    TestSupport::TestFolder folder;
    const CString existing = Path(folder.Write("album.lmv", "x"));
    const struct {
        int reply;
        size_t asked;
        INT_PTR result;
    } cases[] = {{IDYES, 1, IDOK}, {IDNO, 2, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Created anew for each case, so the count of boxes below belongs to that case alone.
        Boxes boxes(c.reply);
        Answers answers({Chosen({existing})});
        CFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(answers.requests.size(), c.asked);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], existing.ToUtf8() + " already exists.\nDo you want to replace it?");
        if (c.asked == 2) { // offered again on the refused name
            // Only the name is offered again, without its folder.
            EXPECT_EQ(answers.requests[1].fileName, CString(u"album.lmv"));
        }
    }
    // Without the flag nothing is asked.
    Boxes boxes(IDNO);
    // Any box would be answered No here, so an IDOK result also shows that the question never came
    // up.
    Answers answers({Chosen({existing})});
    CFileDialog quiet(FALSE, nullptr, nullptr, 0);
    EXPECT_EQ(quiet.DoModal(), IDOK);
    EXPECT_TRUE(boxes.texts.empty());
}

// The three answers are used up in turn. The missing file raises a box and a new request, the
// folder becomes the current one without a box, and the bare name is then looked up inside it,
// which gives sub/photo.jpg.
TEST(FileDialog, AFileThatMustExistIsCheckedAndAFolderIsOpenedInstead)
{
    TestSupport::TestFolder folder;
    const CString photo = Path(folder.Write("sub/photo.jpg", "x"));
    const CString sub = Path(folder / "sub");
    Boxes boxes(IDOK);
    Answers answers({Chosen({Path(folder / "missing.jpg")}), Chosen({sub}), Chosen({u"photo.jpg"})});
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
    const CString start = Path(folder.Path());
    dialog.m_ofn.lpstrInitialDir = start;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), photo);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("File not found."), std::string::npos);
    ASSERT_EQ(answers.requests.size(), 3u);
    // The third request carries the effect of the second answer: the chosen folder is now the
    // place to look, and the name is empty.
    EXPECT_EQ(answers.requests[2].folder, sub);
    EXPECT_EQ(answers.requests[2].fileName, CString());
}

TEST(FileDialog, AHookThatKeepsGivingARefusedAnswerEndsAsACancel)
{
    Boxes boxes(IDOK);
    // Every answer names a file that does not exist. A dialog that repeated without limit would
    // use up all 100, so a smaller number of requests shows that it gave up on its own.
    std::vector<CommonDialogAnswer> list(100, Chosen({u"/nowhere/at/all.jpg"}));
    Answers answers(list);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_LT(answers.requests.size(), 100u);
}

TEST(FileDialog, SeveralFilesComeBackInTheFolderAndNamesForm)
{
    TestSupport::TestFolder folder;
    const CString a = Path(folder.Write("a.jpg", "x")), b = Path(folder.Write("b.jpg", "x"));
    Answers answers({Chosen({a, b})});
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const CString base = Path(folder.Path());
    EXPECT_EQ(dialog.GetPathName(), base);
    // The explicit length is needed because the literal holds nulls: one before each name, five
    // characters in each name and two nulls at the end, so 1 + 5 + 1 + 5 + 2 = 14. Without it the
    // string would stop at the first null and be empty.
    const std::u16string expected = base.GetString() + std::u16string(u"\0a.jpg\0b.jpg\0\0", 14);
    // Compared by length for the same reason. The first null also explains why GetPathName gives
    // just the folder.
    EXPECT_EQ(std::u16string(dialog.m_ofn.lpstrFile, expected.size()), expected);
    std::vector<CString> listed;
    // Each step joins the folder and the next name into a full path and moves the position, which
    // turns null after the last one.
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
        listed.push_back(dialog.GetNextPathName(pos));
    EXPECT_EQ(listed, (std::vector<CString>{a, b}));

    // Without the flag only the first is taken.
    Answers single({Chosen({a, b})});
    CFileDialog one(TRUE);
    ASSERT_EQ(one.DoModal(), IDOK);
    EXPECT_EQ(one.GetPathName(), a);
}

TEST(FileDialog, AChoiceLongerThanTheCallersBufferFailsWithTheBufferError)
{
    // The path has 27 characters and the buffer room for 8, its terminator included.
    char16_t buffer[8] = {};
    Answers answers({Chosen({u"/tmp/a-rather-long-name.jpg"})});
    CFileDialog dialog(FALSE, nullptr, nullptr, 0);
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = 8;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // The last place was null at the start and must still be null, so the refused path was not
    // copied over the terminator.
    EXPECT_EQ(buffer[7], 0);
}

// What a folder picker's callback hears, as the program's own picker uses it.
struct BrowseRecord {
    // Not owned: the text must outlive the browse call. Null leaves the dialog's own selection
    // alone.
    const char16_t* initial = nullptr;
    // Messages in the order they arrive; the path stays empty for those that carry no folder.
    std::vector<std::pair<UINT, CString>> heard;
};

// The data argument is the lParam of the BROWSEINFO, here the address of the record.
int RecordBrowse(HWND hwnd, UINT message, LPARAM lParam, LPARAM data)
{
    auto* record = reinterpret_cast<BrowseRecord*>(data);
    CString path;
    if (message == BFFM_SELCHANGED) {
        char16_t buffer[MAX_PATH];
        if (SHGetPathFromIDList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), buffer))
            path = buffer;
    }
    // Recorded before the selection is set, because setting it calls this function again with
    // BFFM_SELCHANGED. In the other order the nested message would be listed ahead of
    // BFFM_INITIALIZED.
    record->heard.emplace_back(message, path);
    // TRUE in wParam says that lParam is a path in text form, not an item list.
    if (message == BFFM_INITIALIZED && record->initial != nullptr)
        ::SendMessage(hwnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(record->initial));
    return 0;
}

// Qt's own widths ("128.88 GB", "10/29/81 02:02PM") are narrower than the headings; once the
// folder is listed every column is as wide as its heading asks, the names no narrower either.
TEST(FileDialog, OnceTheFolderIsListedEachDetailColumnIsWideEnoughForItsHeading)
{
    TestSupport::TestFolder folder;
    std::ofstream(folder / "harbour at dawn, the long exposure.jpg") << "sample";
    QFileDialog dialog(nullptr, QStringLiteral("Open"), QString::fromStdString(folder.Path().string()));
    // A native dialog would not have the child widgets looked up below.
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(view, nullptr);
    bool listed = false;
    // The model's signal reaches this thread only when events are processed, so connecting here,
    // before the first wait, cannot miss it.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&listed] { listed = true; });
    CommonDialogHost::FitDetailColumns(dialog);
    dialog.resize(640, 400);
    dialog.show();
    // The model lists the folder on a thread of its own; the wait ends when it says so.
    QElapsedTimer waited;
    waited.start();
    // The limit of 20 seconds turns a listing that never finishes into a failed assertion instead
    // of a hang.
    while (!listed && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(listed);
    // One more turn lets work queued by the listing run before the widths are read.
    QCoreApplication::processEvents();
    const QHeaderView* header = view->header();
    ASSERT_GE(header->count(), 4);
    for (int column = 0; column < header->count(); ++column) {
        // A hidden section reports a width of 0 and would fail the comparison for no good reason.
        if (!header->isSectionHidden(column)) {
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                << model->headerData(column, Qt::Horizontal).toString().toStdString();
        }
    }
}

// The callback sets the folder as soon as the dialog is ready, and the answer confirms that same
// folder, so the selection is reported once and not again on the way out.
TEST(FolderBrowse, ThePreselectedFolderIsReportedAndConfirmedAtOnce)
{
    TestSupport::TestFolder folder;
    const CString start = Path(folder.Path());
    CommonDialogAnswer confirm;
    confirm.ok = TRUE;
    confirm.paths = {start};
    Answers answers({confirm});
    BrowseRecord record;
    record.initial = start;
    char16_t name[MAX_PATH] = {};
    BROWSEINFO info;
    info.pszDisplayName = name;
    info.lpszTitle = u"Select destination folder:";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = RecordBrowse;
    info.lParam = reinterpret_cast<LPARAM>(&record);
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    ASSERT_NE(chosen, nullptr);
    char16_t path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(chosen, path));
    EXPECT_EQ(CString(path), start);
    // The display name is the last part of the path only, unlike the item list, which gives the
    // whole path.
    EXPECT_EQ(CString(name), Path(folder.Path().filename()));
    // The returned item list belongs to the caller.
    ILFree(chosen);
    EXPECT_EQ(record.heard, (std::vector<std::pair<UINT, CString>>{{BFFM_INITIALIZED, CString()}, {BFFM_SELCHANGED, start}}));
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(answers.requests[0].kind, CommonDialogRequest::BrowseFolder);
    EXPECT_EQ(answers.requests[0].title, CString(u"Select destination folder:"));
    EXPECT_EQ(answers.requests[0].folder, start);
}

TEST(FolderBrowse, AMissingInitialFolderKeepsTheDefaultAndCancelGivesNothing)
{
    TestSupport::TestFolder folder;
    Answers answers({}); // cancels
    BrowseRecord record;
    const CString missing = Path(folder / "gone");
    record.initial = missing;
    BROWSEINFO info;
    info.lpfn = RecordBrowse;
    info.lParam = reinterpret_cast<LPARAM>(&record);
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    // The refused folder adds no message of its own: the two heard are the start and the report of
    // the default selection.
    ASSERT_EQ(record.heard.size(), 2u);
    EXPECT_NE(record.heard[1].second, missing); // the default selection, not the missing folder
    EXPECT_FALSE(record.heard[1].second.IsEmpty());
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(answers.requests[0].folder, record.heard[1].second);
}

TEST(FolderBrowse, AnotherFolderChosenIsReportedBeforeItIsReturned)
{
    TestSupport::TestFolder folder;
    // Writing a file inside it is what creates the photos folder.
    folder.Write("photos/x", "");
    CommonDialogAnswer choose;
    choose.ok = TRUE;
    choose.paths = {Path(folder / "photos")};
    Answers answers({choose});
    BrowseRecord record;
    const CString start = Path(folder.Path());
    record.initial = start;
    BROWSEINFO info;
    info.lpfn = RecordBrowse;
    info.lParam = reinterpret_cast<LPARAM>(&record);
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    ASSERT_NE(chosen, nullptr);
    ILFree(chosen);
    // Start, preselected folder, then the folder from the answer. The last report comes because
    // the answer differs from the current selection.
    ASSERT_EQ(record.heard.size(), 3u);
    EXPECT_EQ(record.heard[2], (std::pair<UINT, CString>{BFFM_SELCHANGED, Path(folder / "photos")}));
    // An empty path yields no item list, and a null list yields no path; both are reported through
    // the return value.
    EXPECT_EQ(ILCreateFromPath(u""), nullptr);
    char16_t path[MAX_PATH];
    EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
}

// One queue serves all three dialogs, so they must run in the order colour, font, print, and the
// request index follows the same order.
TEST(ColourFontAndPrint, TheAnswersReachTheDialogsAndTheirRequestsCarryTheStartingValues)
{
    CommonDialogAnswer colour;
    colour.ok = TRUE;
    colour.colour = RGB(10, 20, 30);
    CommonDialogAnswer font;
    font.ok = TRUE;
    // A negative height measures the characters themselves in pixels, not the whole line cell.
    font.font.lfHeight = -16;
    font.font.lfWeight = 700;
    font.font.lfItalic = 1;
    // The count covers 15 letters and the terminating null.
    std::copy_n(u"Liberation Sans", 16, font.font.lfFaceName);
    font.colour = RGB(200, 0, 0);
    CommonDialogAnswer print;
    print.ok = TRUE;
    print.printerName = u"Office";
    print.orientation = DMORIENT_LANDSCAPE;
    print.paperSize = DMPAPER_LETTER;
    print.copies = 3;
    Answers answers({colour, font, print});

    CColorDialog colourDialog(RGB(1, 2, 3));
    ASSERT_EQ(colourDialog.DoModal(), IDOK);
    EXPECT_EQ(colourDialog.GetColor(), RGB(10, 20, 30));
    // The request shows the colour the dialog was built with, not the answered one.
    EXPECT_EQ(answers.requests[0].colour, RGB(1, 2, 3));

    LOGFONT initial{};
    initial.lfHeight = -12;
    std::copy_n(u"Arial", 6, initial.lfFaceName);
    CFontDialog fontDialog(&initial);
    ASSERT_EQ(fontDialog.DoModal(), IDOK);
    EXPECT_EQ(answers.requests[1].font.lfHeight, -12);
    EXPECT_EQ(CString(answers.requests[1].font.lfFaceName), CString(u"Arial"));
    EXPECT_EQ(fontDialog.GetFaceName(), CString(u"Liberation Sans"));
    // The size is given in tenths of a point, hence 120.
    EXPECT_EQ(fontDialog.GetSize(), 120); // 16 pixels at 96 dpi are 12 points
    EXPECT_TRUE(fontDialog.IsBold());
    EXPECT_TRUE(fontDialog.IsItalic());
    EXPECT_FALSE(fontDialog.IsUnderline());
    EXPECT_EQ(fontDialog.GetColor(), RGB(200, 0, 0));

    CPrintDialog printDialog(TRUE);
    ASSERT_EQ(printDialog.DoModal(), IDOK);
    EXPECT_EQ(answers.requests[2].kind, CommonDialogRequest::PrintSetup);
    // TRUE in the constructor asks for the set-up form of the dialog, which shows in the flags.
    EXPECT_NE(answers.requests[2].flags & PD_PRINTSETUP, 0u);
    EXPECT_EQ(printDialog.GetDeviceName(), CString(u"Office"));
    EXPECT_EQ(printDialog.GetCopies(), 3);
    // The device mode is filled from the same answer, so the printer name there must agree with
    // GetDeviceName.
    EXPECT_EQ(printDialog.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(printDialog.GetDevMode()->dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(CString(printDialog.GetDevMode()->dmDeviceName), CString(u"Office"));
}

// The printer chosen in one call has to survive in the application object, since each call opens a
// new request.
TEST(ColourFontAndPrint, TheApplicationsPrintSetUpStartsFromThePrinterChosenLastTime)
{
    CWinApp app(u"PrintSetUp");
    CommonDialogAnswer office;
    office.ok = TRUE;
    office.printerName = u"Office";
    // The second set-up is cancelled: the third still starts from the first choice.
    Answers answers({office, CommonDialogAnswer{}, CommonDialogAnswer{}});
    app.OnFilePrintSetup();
    app.OnFilePrintSetup();
    app.OnFilePrintSetup();
    ASSERT_EQ(answers.requests.size(), 3u);
    EXPECT_EQ(answers.requests[0].kind, CommonDialogRequest::PrintSetup);
    EXPECT_EQ(answers.requests[1].printerName, CString(u"Office"));
    // The cancelled answer before this one named no printer, so finding "Office" here shows that a
    // cancel does not overwrite the stored choice.
    EXPECT_EQ(answers.requests[2].printerName, CString(u"Office"));
}

} // namespace
