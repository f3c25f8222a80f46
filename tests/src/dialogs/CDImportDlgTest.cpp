// CD Import: the destinations of copies (kept and flattened folders, labels, numbered names,
// parts that would lead out of the folder), the overwrite answers, copies that never lose an old
// file, the dialog's two forms and their control states, the label message, the settings it keeps
// on OK only, and both imports ending in one add.
#include <gtest/gtest.h>

#include "platform/core/FileSystem.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/CDImportDlg.h"
#include "src/import/CDImport.h"
#include "src/import/ImportDestinations.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/support/ScriptedModal.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The call is what counts: it asks for the host during start-up, before a test opens a dialog.
const bool g_qt = TestSupport::UseQtHost();

class ScriptedCDImport : public TestSupport::ScriptedModal<CDImportDlg, ScriptedCDImport> {
public:
    using ScriptedModal::ScriptedModal;
    bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Checked(int id) { return GetDlgItem(id)->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Imitates a click on a control. Unlike a posted command, this one is handled before Click
    // returns, so a step can check the new state of the controls on its next line.
    void Click(int id)
    {
        // A message sent by hand does not tick the box, so the check is turned over first and the
        // handler reads the new value.
        if (id == IDC_CD_COPY || id == IDC_CD_RENAME)
            GetDlgItem(id)->SendMessage(BM_SETCHECK, Checked(id) ? BST_UNCHECKED : BST_CHECKED, 0);
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd()));
    }
    void Type(int id, const CString& text) { GetDlgItem(id)->SetWindowText(text); }
};

// Sets up a pretend disc at media/cd and a destination folder p, both below the test folder. The
// destructor removes the answers and the copy failure a test has set, because they live outside
// the test object.
class CDImportDlgTest : public ItemAddTest {
protected:
    CDImportDlgTest()
    {
        disc = folder / "media" / "cd";
        target = folder / "p";
        // Only the destination is made. The disc folder appears when a test writes a file to it;
        // tests that work on paths alone never need it.
        std::filesystem::create_directories(target);
    }
    ~CDImportDlgTest() override
    {
        // The answers capture local variables of a test, so they must not outlast it.
        SetOverwriteQuestion(nullptr);
        SetMessageBoxAnswer(nullptr);
        SetCopyFailureForTests(CString());
    }
    CString OnDisc(const std::string& name, const std::string& bytes = "photo")
    {
        return Write("media/cd/" + name, bytes);
    }
    CString P(const std::filesystem::path& path) const { return ItemFixtures::PathOf(path); }
    // A file that cannot be opened reads as an empty string; binary mode keeps the comparison
    // exact to the byte.
    static std::string Read(const CString& path)
    {
        std::ifstream in(FileSystem::NativePath(path), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The name is filled in even when rename is off, so that a destination which ignores the
    // setting would show up as "Photo".
    CDImportOptions Options(const CString& label, BOOL keep, BOOL rename = FALSE)
    {
        CDImportOptions options;
        options.folder = P(target);
        options.label = label;
        options.name = u"Photo";
        options.keepFolders = keep;
        options.rename = rename;
        return options;
    }
    // Walks the subfolders too but lists only regular files, sorted, so a temporary file left
    // anywhere below the folder would be seen while empty folders are passed by.
    std::vector<std::string> LeftInTarget() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(target))
            if (entry.is_regular_file())
                names.push_back(std::filesystem::relative(entry.path(), target).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path disc, target;
};

TEST_F(CDImportDlgTest, DestinationsKeepOrFlattenTheDiscsFoldersAndNeverLeaveTheFolder)
{
    struct Case {
        const char16_t* label;
        BOOL keep;
        const char* source; // below the disc root; a leading "!" puts it outside the disc
        const char* expected; // below the folder; empty for no destination
    } cases[] = {
        {u"Trip", TRUE, "DCIM/100ABC/IMG_1.JPG", "Trip/DCIM/100ABC/IMG_1.JPG"},
        {u"Trip", FALSE, "DCIM/100ABC/IMG_1.JPG", "Trip/IMG_1.JPG"},
        {u"", TRUE, "IMG_2.JPG", "IMG_2.JPG"},
        {u"Trip", TRUE, "IMG_2.JPG", "Trip/IMG_2.JPG"},
        {u"..", TRUE, "IMG_3.JPG", ""},
        {u"a/b", TRUE, "IMG_3.JPG", ""},
        {u"Trip", TRUE, "!elsewhere/IMG_4.JPG", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // New targets for each case, so that a destination handed out earlier cannot affect the
        // next.
        CDImportTargets targets(Options(c.label, c.keep));
        const bool outside = c.source[0] == '!';
        // The "!" is skipped when the path is put together: "!elsewhere/IMG_4.JPG" becomes
        // elsewhere/IMG_4.JPG beside the disc folder, not below it.
        const std::filesystem::path source = (outside ? folder.Path() : disc) / (c.source + (outside ? 1 : 0));
        const CString made = targets.Add(P(source), P(disc));
        // A refused destination is an empty string. The labels ".." and "a/b" get one because a
        // label may name a single folder only.
        EXPECT_EQ(made, *c.expected ? P(target / c.expected) : CString());
    }
}

TEST_F(CDImportDlgTest, NumberedNamesCountTheFoldersTheDestinationHolds)
{
    std::filesystem::create_directories(target / "one");
    std::filesystem::create_directories(target / "two");
    CDImportTargets flat(Options(u"", FALSE, TRUE));
    // The number is the file's place in the import plus the subfolders the destination holds: 0 +
    // 2 gives 2 for the first file and 1 + 2 gives 3 for the second. The extension stays that of
    // the source.
    EXPECT_EQ(flat.Add(P(disc / "DCIM" / "IMG_1.JPG"), P(disc)), P(target / "Photo[2].JPG"));
    EXPECT_EQ(flat.Add(P(disc / "DCIM" / "IMG_2.png"), P(disc)), P(target / "Photo[3].png"));

    // Starts again from two subfolders, so that the count below does not depend on the first half.
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target / "one");
    std::filesystem::create_directories(target / "two");
    // Making p/DCIM for the first file gives three sub-folders for the second: 1 + 3.
    CDImportTargets kept(Options(u"", TRUE, TRUE));
    EXPECT_EQ(kept.Add(P(disc / "DCIM" / "IMG_1.JPG"), P(disc)), P(target / "DCIM" / "Photo[2].JPG"));
    EXPECT_EQ(kept.Add(P(disc / "DCIM" / "IMG_2.JPG"), P(disc)), P(target / "DCIM" / "Photo[4].JPG"));
    // Zeros fill the number up to three digits: 10 becomes 010, while 104 is already long enough.
    EXPECT_EQ(NumberedFileName(u"Photo", 10, 3), CString(u"Photo[010]"));
    EXPECT_EQ(NumberedFileName(u"Photo", 104, 3), CString(u"Photo[104]"));
}

TEST_F(CDImportDlgTest, TheOverwriteAnswersCopyAndSkipAsChosen)
{
    // Where an answer holds for the rest, the list is shorter than the four files: with No and
    // then Yes to all, file 0 is skipped, file 1 is written, and files 2 and 3 follow without a
    // question, so 2 are asked.
    struct Case {
        std::vector<int> answers;
        std::vector<bool> written; // for four existing destinations
        int asked;
    } cases[] = {
        {{IDYES, IDNO, IDYES, IDCANCEL}, {true, false, true, false}, 4},
        {{IDNO, IDC_YES_TO_ALL}, {false, true, true, true}, 2},
        {{IDYES, IDC_NO_TO_ALL}, {true, false, false, false}, 2},
    };
    for (const Case& c : cases) {
        size_t asked = 0;
        SetOverwriteQuestion([&](const CString&) { return asked < c.answers.size() ? c.answers[asked++] : IDNO; });
        // One object for each case, as it remembers a "to all" answer from one file to the next.
        OverwriteAnswers answers;
        for (size_t i = 0; i < c.written.size(); ++i) {
            const CString existing = Write("p/old" + std::to_string(i) + ".jpg", "old");
            EXPECT_EQ(answers.MayWrite(existing) != FALSE, c.written[i]) << i;
        }
        EXPECT_EQ(asked, static_cast<size_t>(c.asked));
        // Holds even after No to all: that answer concerns existing files only.
        EXPECT_TRUE(answers.MayWrite(P(target / "new.jpg"))) << "a new file is never asked about";
    }
}

TEST_F(CDImportDlgTest, AFailedCopyAfterYesLeavesTheOldFileByteForByte)
{
    const CString first = OnDisc("IMG_1.JPG", "new one");
    const CString second = OnDisc("IMG_2.JPG", "new two");
    const CString oldFirst = Write("p/IMG_1.JPG", "old one");
    SetOverwriteQuestion([](const CString&) { return IDYES; });
    // The failure strikes the second file, when the first has already been dealt with. The old
    // IMG_1.JPG can survive this only if nothing is replaced before every copy has succeeded.
    SetCopyFailureForTests(u"IMG_2.JPG");
    CStringArray files;
    files.Add(first);
    files.Add(second);
    CDImportOptions options = Options(u"", FALSE);
    EXPECT_FALSE(ImportDiscCopies(files, options));
    EXPECT_EQ(Read(oldFirst), "old one");
    EXPECT_EQ(LeftInTarget(), (std::vector<std::string>{"IMG_1.JPG"})) << "no temporaries are left";
    EXPECT_EQ(Undo().GetCount(), 0) << "nothing is added";

    SetCopyFailureForTests(CString());
    // The same call without the failure, to show that the Yes does take effect in the end.
    EXPECT_TRUE(ImportDiscCopies(files, options));
    EXPECT_EQ(Read(oldFirst), "new one") << "replaced once the copy is whole";
    EXPECT_EQ(LeftInTarget(), (std::vector<std::string>{"IMG_1.JPG", "IMG_2.JPG"}));
}

TEST_F(CDImportDlgTest, TheFileListFormAsksForALabelAndAddsTheDiscWhereItLies)
{
    // A real picture, because it becomes an album item at the end of the test.
    const CString photo = Write("media/cd/DCIM/IMG_1.JPG", ItemFixtures::Jpeg(20, 10, 0, ""));
    CStringArray files;
    files.Add(photo);
    CString message;
    SetMessageBoxAnswer([&](const CString& text, const CString& caption, UINT) {
        // Text and caption are joined so that one comparison covers both.
        message = text + u"|" + caption;
        return IDOK;
    });
    ScriptedCDImport dialog(files);
    bool shown = false;
    dialog.steps = {
        [&](ScriptedCDImport& d) {
            // Defaults: copy off, keep folders on, rename off, the label editable and empty.
            EXPECT_FALSE(d.Checked(IDC_CD_COPY));
            EXPECT_TRUE(d.Checked(IDC_CD_MAINTAIN_DIRECTORIES));
            EXPECT_FALSE(d.Checked(IDC_CD_RENAME));
            EXPECT_TRUE(d.Enabled(IDC_CD_COPY));
            EXPECT_TRUE(d.Enabled(IDC_CD_LABEL));
            for (int id : {IDC_CD_MAINTAIN_DIRECTORIES, IDC_CD_NAME, IDC_CD_FOLDER, IDC_CD_BROWSE, IDC_CD_RENAME})
                EXPECT_FALSE(d.Enabled(id)) << id;
            // The label is still empty, so OK brings up the message and the dialog must stay; the
            // window handle tells whether it did.
            d.Click(IDOK);
            shown = d.GetSafeHwnd() != nullptr;
        },
        [&](ScriptedCDImport& d) {
            d.Click(IDC_CD_COPY);
            // A copy and a disc label exclude each other in this form: turning copy on locks the
            // label and opens the folder.
            EXPECT_FALSE(d.Enabled(IDC_CD_LABEL));
            EXPECT_TRUE(d.Enabled(IDC_CD_FOLDER));
            EXPECT_FALSE(d.Enabled(IDC_CD_NAME)) << "the name waits for rename";
            d.Click(IDC_CD_RENAME);
            EXPECT_TRUE(d.Enabled(IDC_CD_NAME));
            d.Click(IDC_CD_RENAME);
            // Copy is turned off again, which gives the label back and makes this an import that
            // leaves the files on the disc.
            d.Click(IDC_CD_COPY);
            d.Type(IDC_CD_LABEL, u"Trip");
            d.Click(IDOK);
        },
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(shown) << "the dialog stayed open";
    EXPECT_EQ(message, CString(u"Please enter a valid CD label|CD Import"));
    EXPECT_EQ(doc.GetUser()->GetCDImportLabel(), CString(u"Trip"));

    auto* add = Undo().GetCount() > 0 ? dynamic_cast<CmdItemAdd*>(Undo().Top()) : nullptr;
    ASSERT_NE(add, nullptr);
    // The add is carried through to its end here; the album is read only after that.
    Finish(add);
    EXPECT_EQ(AlbumPaths(), (std::vector<CString>{photo})) << "added where it lies";
    ASSERT_GT(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetItemAt(0)->GetStatus()->GetCDLabel(), CString(u"Trip"));
    ASSERT_GT(doc.GetImportSessionCount(), 0);
    // The newest session is the last one in the list.
    const ImportSession* session = doc.GetImportSessionAt(doc.GetImportSessionCount() - 1);
    EXPECT_EQ(session->GetInfo().GetSource(), CString(u"Trip"));
    EXPECT_EQ(session->GetInfo().GetSourceKind(), ImportSourceDiscInPlace);
}

TEST_F(CDImportDlgTest, TheOptionsOnlyFormCopiesNothingAndKeepsTheCopySettingAsItWas)
{
    CurrentUser& user = *doc.GetUser();
    // The stored value is the opposite of what the box will show, so a dialog that wrote the box
    // back to the settings would be noticed.
    user.SetCDImportCopyToHardDrive(FALSE);
    ScriptedCDImport dialog;
    dialog.steps = {[&](ScriptedCDImport& d) {
        EXPECT_TRUE(d.Checked(IDC_CD_COPY));
        EXPECT_FALSE(d.Enabled(IDC_CD_COPY));
        d.Click(IDC_CD_RENAME);
        d.Type(IDC_CD_NAME, u"Holiday");
        // With no files to import, an empty label does not stop OK.
        d.Type(IDC_CD_LABEL, u"");
        d.Click(IDOK);
    }};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(user.GetUSBTwainCDImportName(), CString(u"Holiday"));
    EXPECT_TRUE(user.GetCDImportRename());
    EXPECT_FALSE(user.GetCDImportCopyToHardDrive());
    // This form only stores options, so nothing reaches the undo list.
    EXPECT_EQ(Undo().GetCount(), 0);

    // Cancel keeps every setting.
    ScriptedCDImport cancelled;
    cancelled.steps = {[](ScriptedCDImport& d) {
        d.Type(IDC_CD_NAME, u"Other");
        d.Click(IDCANCEL);
    }};
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(user.GetUSBTwainCDImportName(), CString(u"Holiday"));
}

TEST_F(CDImportDlgTest, ACopyImportAddsTheCopiesAsOneAddFromTheFolder)
{
    const CString photo = Write("media/cd/DCIM/100ABC/IMG_1.JPG", ItemFixtures::Jpeg(20, 10, 0, ""));
    CStringArray files;
    files.Add(photo);
    // Folders are not kept, so DCIM/100ABC is dropped and the photo goes to p/Trip/IMG_1.JPG.
    CDImportOptions options = Options(u"Trip", FALSE);
    ASSERT_TRUE(ImportDiscCopies(files, options));
    auto* add = Undo().GetCount() > 0 ? dynamic_cast<CmdItemAdd*>(Undo().Top()) : nullptr;
    ASSERT_NE(add, nullptr);
    Finish(add);
    EXPECT_EQ(AlbumPaths(), (std::vector<CString>{P(target / "Trip" / "IMG_1.JPG")}));
    const ImportSession* session = doc.GetImportSessionAt(doc.GetImportSessionCount() - 1);
    // The source of a copied import is the chosen folder itself, without the label's subfolder; an
    // import in place has the label as its source.
    EXPECT_EQ(session->GetInfo().GetSource(), P(target));
    EXPECT_EQ(session->GetInfo().GetSourceKind(), ImportSourceCopied);
}

} // namespace
