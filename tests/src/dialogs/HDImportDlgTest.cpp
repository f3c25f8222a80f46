// The hard-disk import dialog and its choosers: the filters and their patterns, the panel's
// buttons following the view's selection, the import a press of "Get All &Photos" makes, the
// routing by drive kind, the walks that never loop, the preview's delay, and the choosers that
// import nothing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/import/FolderImport.h"
#include "src/import/ImportSession.h"
#include "src/import/MediaFileFilter.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/support/DialogAnswers.h"

namespace {

// Initialised with the file's other namespace-scope objects, so the Qt host is chosen before a
// test body opens a dialog.
const bool g_qt = TestSupport::UseQtHost();

using TestSupport::Chosen;
using TestSupport::DialogAnswers;

std::vector<CString> Sorted(const CStringArray& array)
{
    // Copied into a vector because the sort must leave the caller's array in its own order.
    // Sorting both sides of a comparison makes the tests independent of the order in which a
    // folder is listed.
    std::vector<CString> list(array.begin(), array.end());
    std::sort(list.begin(), list.end(), [](const CString& x, const CString& y) { return x.Compare(y) < 0; });
    return list;
}

// Taken by value, so a braced list such as {a, b, c} can be passed directly and a caller's vector
// stays unsorted.
std::vector<CString> Sorted(std::vector<CString> list)
{
    std::sort(list.begin(), list.end(), [](const CString& x, const CString& y) { return x.Compare(y) < 0; });
    return list;
}

// The ";"-separated parts of a pattern.
std::vector<CString> Parts(const CString& pattern)
{
    std::vector<CString> parts;
    int start = 0;
    // The `<=` lets a pattern that ends in ";" yield a last empty part, while the IsEmpty test
    // makes an empty pattern yield no parts. For "a;b" the starts are 0, 2 and then 4, which is
    // past the length of 3 and ends the loop.
    while (start <= pattern.GetLength() && !pattern.IsEmpty()) {
        int end = pattern.Find(u';', start);
        if (end < 0)
            end = pattern.GetLength();
        parts.push_back(pattern.Mid(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool HasPart(const CString& pattern, const char16_t* part)
{
    // Compares whole parts instead of searching for a substring, so "*.jpe" is not found in a
    // pattern that only holds "*.jpeg".
    const std::vector<CString> parts = Parts(pattern);
    return std::find(parts.begin(), parts.end(), CString(part)) != parts.end();
}

CString WindowText(CWnd* window)
{
    // A null window gives an empty text, so a missing control shows up as a failed comparison and
    // not as a crash inside the dialog's callback.
    CString text;
    if (window != nullptr)
        window->GetWindowText(text);
    return text;
}

// The dialog with its state and its import steps open to the test.
class Probe : public HDImportDlg {
public:
    using HDImportDlg::HDImportDlg;
    using HDImportDlg::m_previewTimer;
    // Runs the import step on the given paths without opening the dialog. It fills the same
    // members that StartImport reads.
    void Import(std::vector<CString> paths, BOOL includeSubFolders)
    {
        // Emptied first, so one Probe can run several imports in a row without carrying over the
        // paths of the previous one.
        m_chosenPaths.RemoveAll();
        for (const CString& path : paths)
            m_chosenPaths.Add(path);
        m_includeSubFolders = includeSubFolders;
        StartImport();
    }
};

// Qt's view in the dialog's window, once its model has read the folder (on a thread of its own).
QAbstractItemView* LoadedView(const CommonDialogRequest& request, int entries)
{
    // The request carries the panel's template window, and the file dialog is its parent. Each
    // lookup below passes a null on, so a missing piece ends in a null result.
    QWidget* window = GetHostWidget(::GetParent(request.templateWindow));
    auto* controls = window != nullptr ? window->findChild<QFileDialog*>() : nullptr;
    auto* view = controls != nullptr ? controls->findChild<QAbstractItemView*>(QStringLiteral("listView")) : nullptr;
    // Each round handles pending events for up to 10 ms and then sleeps 10 ms, so the wait gives
    // up after 500 rounds, at least five seconds. Events must be processed here because the model
    // adds its rows on this thread, even though the reading happens on another.
    for (int round = 0; view != nullptr && round < 500 && view->model()->rowCount(view->rootIndex()) < entries; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    // Checked again because the loop also ends when its rounds run out. Callers must test for null
    // before using the view.
    return view != nullptr && view->model()->rowCount(view->rootIndex()) >= entries ? view : nullptr;
}

// Selects exactly the entries of those names, as clicks with Ctrl held do.
void Select(QAbstractItemView& view, const std::vector<QString>& names)
{
    // Earlier selections are dropped first, so an empty list of names leaves nothing selected.
    // Names that match no row are passed over silently, which is why callers wait for the rows
    // with LoadedView.
    view.clearSelection();
    const QModelIndex root = view.rootIndex();
    for (int row = 0; row < view.model()->rowCount(root); ++row) {
        // Rows are looked up under the root index, the folder being shown, because the file system
        // model also holds the folders above it.
        const QModelIndex index = view.model()->index(row, 0, root);
        if (std::find(names.begin(), names.end(), index.data().toString()) != names.end())
            view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void PressGetPhotos(const CommonDialogRequest& request)
{
    // Sends what a click on the button sends, with the control id and notification code in one
    // parameter and the button's handle in the other. SendMessage returns only after the panel has
    // handled it.
    HWND panel = request.templateWindow;
    ::SendMessage(panel, WM_COMMAND, MAKEWPARAM(IDC_GET_PHOTOS, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(panel, IDC_GET_PHOTOS)));
}

class HDImportDlgTest : public ItemAddTest {
protected:
    // Sets up the tree the tests share: a.jpg and b.jpg at the top and c.jpg in "sub". The top
    // level therefore has three entries, the count the tests wait for in the view.
    HDImportDlgTest()
    {
        a = Jpeg("a.jpg", 10, 10);
        b = Jpeg("b.jpg", 12, 10);
        std::filesystem::create_directory(folder / "sub");
        c = Jpeg("sub/c.jpg", 8, 8);
        base = ItemFixtures::PathOf(folder.Path());
    }
    // The drive dialogs are set globally, so they are reset after each test, including one that a
    // failed ASSERT left early.
    ~HDImportDlgTest() override { SetFolderImportDialogs(nullptr, nullptr); }
    CurrentUser& User() { return *doc.GetUser(); }
    // Null when the undo list is empty or its top is some other command, so callers check the
    // result before reading the add's information.
    CmdItemAdd* TopAdd() { return Undo().GetCount() > 0 ? dynamic_cast<CmdItemAdd*>(Undo().Top()) : nullptr; }

    CString a, b, c, base;
};

} // namespace

TEST(MediaFileFilter, TheFilterTakesItsPatternsInOrderAndAnIndexChoosesOne)
{
    CString common, image, audio, video, raw;
    // The call returns the whole filter and also fills the five strings with their patterns. The
    // arguments run image, audio, video, raw, while the filter text lists RAW before audio and
    // video.
    const CString filter = BuildMediaFileFilter(common, image, audio, video, raw, MediaExtensionsOpen);
    EXPECT_EQ(filter, u"Common Media Files|" + common + u"|All Image Files|" + image + u"|All RAW Files|" + raw +
                          u"|All Audio Files|" + audio + u"|All Video Files|" + video + u"|All Files (*.*)|*.*||");
    EXPECT_EQ(BuildMediaFileDialogFilter(), filter);
    for (const CString* pattern : {&common, &image, &audio, &video, &raw})
        EXPECT_FALSE(pattern->IsEmpty());
    EXPECT_TRUE(HasPart(common, u"*.jpg") && HasPart(common, u"*.mp3"));
    EXPECT_TRUE(HasPart(image, u"*.jpg") && !HasPart(image, u"*.mp3"));

    // Filled in the same argument order, so index 1 is the image pattern and index 4 the raw one.
    CString readable[5];
    BuildMediaFileFilter(readable[0], readable[1], readable[2], readable[3], readable[4], MediaExtensionsReadable);
    EXPECT_EQ(readable[0], common) << "the common pattern is always the main extensions";
    EXPECT_TRUE(HasPart(readable[1], u"*.jpe")) << "the add accepts every readable extension";
    EXPECT_FALSE(HasPart(image, u"*.jpe")) << "the dialog lists the open extensions";

    struct Case {
        int index;
        CString expected;
    };
    // The index counts from 1 in the order of the filter text, so 3 is RAW although raw is the
    // last argument. Index 6, "All Files", gives the four kinds joined without the common pattern,
    // and an index outside 1 to 6 gives an empty one.
    const Case cases[] = {
        {1, common}, {2, image}, {3, raw}, {4, audio}, {5, video},
        {6, image + u";" + raw + u";" + audio + u";" + video},
        {0, CString()}, {7, CString()}, {-1, CString()},
    };
    for (const Case& test : cases)
        EXPECT_EQ(SelectFilterPattern(test.index, common, image, audio, video, raw), test.expected) << test.index;
    // The folder search of a new album takes the same patterns.
    for (int kind = 0; kind <= 5; ++kind) {
        // The kind counts from 0 and the filter index from 1, so kind 0 matches the common pattern
        // and kind 5 the joined one. The comparison uses the readable extensions, not the shorter
        // open list.
        EXPECT_EQ(MediaKindPattern(kind), SelectFilterPattern(kind + 1, readable[0], readable[1], readable[2],
                                                              readable[3], readable[4]))
            << kind;
    }
}

TEST_F(HDImportDlgTest, GetAllPhotosImportsTheOpenFolderAsOneUndoableAddWithItsSession)
{
    // Filter 2 is the image filter. Sub-folders start switched off so that the TRUE expected at
    // the end shows the import changed the setting.
    User().SetImportFilter(2);
    User().SetImportSubDirs(FALSE);
    Write("notes.txt", "text");
    // The trailing slash is deliberate input: the import source and the remembered folder are both
    // expected without it.
    HDImportDlg dialog(base + u"/", TRUE);
    CString caption, buttonText;
    BOOL getEnabled = FALSE, subEnabled = FALSE;
    // The callback runs while the dialog is open, the only time its controls exist. It copies what
    // it sees into locals, which are checked after DoModal returns.
    DialogAnswers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
        caption = WindowText(CWnd::FromHandle(::GetParent(request.templateWindow)));
        buttonText = WindowText(dialog.GetDlgItem(IDC_GET_PHOTOS));
        getEnabled = dialog.GetDlgItem(IDC_GET_PHOTOS)->IsWindowEnabled();
        subEnabled = dialog.GetDlgItem(IDC_SUB_DIRECTORIES)->IsWindowEnabled();
        PressGetPhotos(request);
    });
    // The prepared answer is a default one, which ends as IDCANCEL in the selection test where
    // nothing is pressed. IDOK here therefore comes from the button press.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, CString(u"Add Photos"));
    EXPECT_EQ(buttonText, CString(u"Get All &Photos"));
    EXPECT_TRUE(getEnabled);
    EXPECT_TRUE(subEnabled) << "the folder lists a sub-folder";
    CStringArray chosen;
    // With nothing selected, the choice is the folder's direct entries: two photos, the text file
    // and "sub". The file filter has not been applied yet, so notes.txt is still among them and
    // only drops out of the album below.
    EXPECT_EQ(dialog.GetSelectedPaths(chosen), 4);
    EXPECT_EQ(Sorted(chosen), Sorted({a, b, base + u"/notes.txt", base + u"/sub"}));

    ASSERT_EQ(Undo().GetCount(), 1);
    CmdItemAdd* add = TopAdd();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetInfo().GetSource(), base);
    EXPECT_EQ(add->GetInfo().GetSourceKind(), static_cast<int>(ImportSourceCopied));
    // The add has to be finished before the album is read, since its items are what AlbumPaths
    // lists.
    Finish(add);
    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({a, b, c})) << "image filter, sub-folders included";
    EXPECT_EQ(doc.GetImportSessionCount(), 1);
    EXPECT_EQ(User().GetImportDir(), base);
    EXPECT_EQ(User().GetImportSubDirs(), TRUE);
    EXPECT_EQ(User().GetImportFilter(), 2);
    // The import is one command, so a single undo must take out its three photos together.
    EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(HDImportDlgTest, TheButtonsFollowTheViewsSelection)
{
    struct Case {
        std::vector<QString> selected;
        int chosen;
        BOOL getEnabled;
        BOOL subEnabled;
        const char16_t* text;
    };
    // The cases run in this order on the same view. The last one clears the selection of three and
    // again expects three paths, this time a.jpg, b.jpg and "sub" taken from the whole folder;
    // only the button text tells the two apart. The sub-folder box is enabled only where "sub" is
    // among the chosen paths.
    const Case cases[] = {
        {{QStringLiteral("a.jpg")}, 1, TRUE, FALSE, u"Get &Photos"},
        {{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("sub")}, 3, TRUE, TRUE, u"Get &Photos"},
        {{}, 3, TRUE, TRUE, u"Get All &Photos"},
    };
    HDImportDlg dialog(base, FALSE);
    // Mismatches are collected with the size of their selection, so one wrong case does not hide
    // the others.
    std::vector<std::string> failures;
    bool loaded = false;
    DialogAnswers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
        QAbstractItemView* view = LoadedView(request, 3);
        loaded = view != nullptr;
        if (!loaded)
            return;
        for (const Case& test : cases) {
            Select(*view, test.selected);
            CStringArray chosen;
            const std::string label = std::to_string(test.selected.size()) + " selected: ";
            if (dialog.GetSelectedPaths(chosen) != test.chosen)
                failures.push_back(label + "chosen " + std::to_string(chosen.GetSize()));
            if (dialog.GetDlgItem(IDC_GET_PHOTOS)->IsWindowEnabled() != test.getEnabled)
                failures.push_back(label + "Get Photos enabled");
            if (dialog.GetDlgItem(IDC_SUB_DIRECTORIES)->IsWindowEnabled() != test.subEnabled)
                failures.push_back(label + "Sub Directories enabled");
            if (WindowText(dialog.GetDlgItem(IDC_GET_PHOTOS)) != CString(test.text))
                failures.push_back(label + "text " + WindowText(dialog.GetDlgItem(IDC_GET_PHOTOS)).ToUtf8());
        }
        // A folder with nothing in it offers nothing to get.
        QWidget* window = GetHostWidget(::GetParent(request.templateWindow));
        // Created only after the cases have run, because a fourth entry in the folder would change
        // the count of three they expect.
        std::filesystem::create_directory(folder / "empty");
        window->findChild<QFileDialog*>()->setDirectory(QString::fromStdString((folder / "empty").string()));
        Select(*view, {});
        if (dialog.GetDlgItem(IDC_GET_PHOTOS)->IsWindowEnabled())
            failures.push_back("empty folder: Get Photos enabled");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    EXPECT_EQ(Undo().GetCount(), 0) << "a cancel imports nothing";
}

// Photos chosen in the view whose names together are longer than the dialog's name buffer are
// still imported, every one of them, rather than dropped as if the dialog had been cancelled.
TEST_F(HDImportDlgTest, AChoiceLongerThanTheNameBufferIsImportedWhole)
{
    User().SetImportSubDirs(FALSE);
    std::filesystem::create_directory(folder / "long");
    std::vector<QString> names;
    std::vector<CString> paths;
    // 120 names of about 200 characters, some 24,000 characters with their folder; photos of
    // different sizes, so that none is refused as another's duplicate.
    for (int i = 0; i < 120; ++i) {
        // Each name is 190 letters, four digits and ".jpg", 198 characters in all. The numbers
        // start at 1000 so that the length stays the same throughout.
        const std::string name = std::string(190, 'n') + std::to_string(1000 + i) + ".jpg";
        names.push_back(QString::fromStdString(name));
        // The width runs through 8 to 19 and the height grows by one every twelve photos, so each
        // pair is unique: photo 0 is 8 x 8, photo 12 is 8 x 9 and photo 13 is 9 x 9.
        paths.push_back(Jpeg("long/" + name, 8 + i % 12, 8 + i / 12));
    }
    HDImportDlg dialog(base + u"/long", FALSE);
    bool loaded = false;
    DialogAnswers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
        // All 120 rows must be there before the selection is made, or names not yet listed would
        // be left out of it.
        QAbstractItemView* view = LoadedView(request, static_cast<int>(names.size()));
        loaded = view != nullptr;
        if (!loaded)
            return;
        Select(*view, names);
        PressGetPhotos(request);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(loaded);
    CStringArray chosen;
    // Read after the dialog has closed, so the full list has to outlive the window and its name
    // buffer.
    EXPECT_EQ(dialog.GetSelectedPaths(chosen), static_cast<int>(paths.size()));
    ASSERT_EQ(Undo().GetCount(), 1);
    Finish(TopAdd());
    const std::vector<CString> added = AlbumPaths();
    EXPECT_EQ(added.size(), paths.size());
    EXPECT_TRUE(Sorted(added) == Sorted(paths));
}

namespace {

// What the drive dialogs were asked.
struct DriveRunners {
    // Static because the hooks are plain functions with no object to write to. The lists outlast a
    // test, so each test clears the ones it reads.
    static inline std::vector<std::vector<CString>> cd;
    static inline std::vector<std::vector<CString>> removable; // mount point, folder, then the files
    static void Removable(const CString& mountPoint, const CString& commonFolder, const CStringArray& files,
                          const CString&)
    {
        // One flat list per call: two leading entries, then the files in sorted order. Readers
        // that want only the files skip the first two.
        std::vector<CString> call{mountPoint, commonFolder};
        const std::vector<CString> sorted = Sorted(files);
        call.insert(call.end(), sorted.begin(), sorted.end());
        removable.push_back(call);
    }
    static void CD(const CStringArray& files) { cd.push_back(Sorted(files)); }
};

} // namespace

TEST_F(HDImportDlgTest, TheFirstPathsDriveRoutesTheImport)
{
    // Symbolic links are resolved first, so the mount points written to the table are the real
    // paths of the folders.
    const std::filesystem::path root = std::filesystem::canonical(folder.Path());
    for (const char* name : {"disc/sub", "usb/DCIM/100", "sys/devices/pci0/usb1/sdb/sdb1", "block"})
        std::filesystem::create_directories(root / name);
    // The link is named after the device number, as Linux does in its sysfs block list. The number
    // 8:17 in the mount table thus leads to a device folder below "usb1", which marks the vfat
    // drive as a USB one.
    std::filesystem::create_directory_symlink(root / "sys/devices/pci0/usb1/sdb/sdb1", root / "block/8:17");
    for (const char* name : {"disc/x.jpg", "disc/sub/y.jpg", "usb/DCIM/100/p.jpg", "usb/DCIM/q.jpg"})
        std::ofstream(root / name) << "x";
    {
        // The inner scope closes the stream, so the table is complete on disk before the drive
        // lookup reads it.
        std::ofstream table(root / "mountinfo");
        // Rows in the layout of Linux's mountinfo: the system disk at "/", a vfat drive on "usb"
        // and an iso9660 disc on "disc". Paths outside the last two, such as the fixture's photos,
        // fall to the first row.
        table << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
              << "3 1 8:17 / " << (root / "usb").string() << " rw - vfat /dev/sdb1 rw\n"
              << "4 1 11:0 / " << (root / "disc").string() << " ro - iso9660 /dev/sr0 ro\n";
    }
    Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
    DriveRunners::cd.clear();
    DriveRunners::removable.clear();
    SetFolderImportDialogs(DriveRunners::Removable, DriveRunners::CD);
    auto path = [&](const char* name) { return ItemFixtures::PathOf(root / name); };

    Probe dialog(base, FALSE);
    // Without sub-folders a chosen folder adds nothing, so only x.jpg reaches the disc dialog. The
    // next call puts the folder first and walks it, which adds y.jpg.
    dialog.Import({path("disc/x.jpg"), path("disc/sub")}, FALSE);
    dialog.Import({path("disc/sub"), path("disc/x.jpg")}, TRUE);
    EXPECT_EQ(DriveRunners::cd, (std::vector<std::vector<CString>>{{path("disc/x.jpg")},
                                                                   {path("disc/sub/y.jpg"), path("disc/x.jpg")}}));
    dialog.Import({path("usb/DCIM")}, FALSE);
    EXPECT_TRUE(DriveRunners::removable.empty()) << "only folders, and no sub-folders";
    dialog.Import({path("usb/DCIM")}, TRUE);
    // The mount point and the common folder are handed over with a trailing slash, while the
    // setting checked next keeps the mount point without one.
    EXPECT_EQ(DriveRunners::removable,
              (std::vector<std::vector<CString>>{{path("usb") + u"/", path("usb/DCIM/"), path("usb/DCIM/100/p.jpg"),
                                                  path("usb/DCIM/q.jpg")}}));
    EXPECT_EQ(User().GetUSBTwainImportSource(), path("usb"));
    EXPECT_EQ(Undo().GetCount(), 0) << "neither drive makes an add";

    dialog.Import({a, b}, FALSE);
    // This test's drive tables are dropped before the first ASSERT, which would return from the
    // test and leave them in place for the next one.
    Drives::SetSources("", "");
    ASSERT_EQ(Undo().GetCount(), 1);
    CmdItemAdd* add = TopAdd();
    ASSERT_NE(add, nullptr);
    Finish(add);
    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({a, b}));
    // One folder alone is the import's source.
    dialog.Import({base + u"/sub"}, TRUE);
    // The folder import adds a second command on top of the first, so the album ends up with the
    // photos of both.
    ASSERT_EQ(Undo().GetCount(), 2);
    add = TopAdd();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetInfo().GetSource(), base + u"/sub");
    Finish(add);
    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({a, b, c}));
}

TEST_F(HDImportDlgTest, WalksDoNotFollowLinkedFoldersAndSearchAFolderOnce)
{
    // A card whose folder links back to its parent, and a second name of the whole tree.
    std::filesystem::create_directory_symlink(folder.Path(), folder / "sub" / "loop");
    const std::filesystem::path secondName =
        folder.Path().parent_path() / (folder.Path().filename().string() + "-again");
    std::filesystem::create_directory_symlink(folder.Path(), secondName);
    // The second name lies beside the test folder, not in it, so it needs removing on its own. The
    // destructor does that even when an ASSERT ends the test early.
    struct RemoveLink {
        std::filesystem::path link;
        ~RemoveLink() { std::filesystem::remove(link); }
    } removeLink{secondName};
    const CString again = base + u"-again";
    // A link to a folder outside the card, with a photo in it, is not followed either.
    TestSupport::TestFolder outside;
    outside.Write("private.jpg", ItemFixtures::Jpeg(6, 6, 0, ""));
    std::filesystem::create_directory_symlink(outside.Path(), folder / "sub" / "elsewhere");
    CStringArray files;
    // Results are appended to the array, so the missing file in the next call must leave the three
    // photos as they were. Following "loop" would go round without end, and following "elsewhere"
    // would add private.jpg.
    HDImportDlg::CollectPathFiles(base, files, TRUE);
    HDImportDlg::CollectPathFiles(base + u"/missing.jpg", files, TRUE);
    EXPECT_EQ(Sorted(files), Sorted({a, b, c}));
    files.RemoveAll();
    // With sub-folders off, a folder adds none of its files, not even those directly in it. A path
    // to a file adds that file regardless.
    HDImportDlg::CollectPathFiles(base, files, FALSE);
    HDImportDlg::CollectPathFiles(a, files, FALSE);
    EXPECT_EQ(Sorted(files), Sorted({a}));

    // The tables that make the folder a card live outside it.
    TestSupport::TestFolder tables;
    const std::filesystem::path root = std::filesystem::canonical(folder.Path());
    const std::filesystem::path system = std::filesystem::canonical(tables.Path());
    for (const char* name : {"sys/devices/pci0/usb1/sdb/sdb1", "block"})
        std::filesystem::create_directories(system / name);
    std::filesystem::create_directory_symlink(system / "sys/devices/pci0/usb1/sdb/sdb1", system / "block/8:17");
    {
        std::ofstream table(system / "mountinfo");
        table << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
              << "3 1 8:17 / " << root.string() << " rw - vfat /dev/sdb1 rw\n";
    }
    Drives::SetSources((system / "mountinfo").string(), (system / "block").string());
    DriveRunners::removable.clear();
    SetFolderImportDialogs(DriveRunners::Removable, DriveRunners::CD);
    Probe dialog(base, TRUE);
    // The three paths overlap: "sub" lies inside the base folder, and the second name leads to the
    // same tree. Without a record of visited folders c.jpg would turn up three times and a.jpg
    // twice.
    dialog.Import({base + u"/sub", base, again}, TRUE);
    Drives::SetSources("", "");
    ASSERT_EQ(DriveRunners::removable.size(), 1u);
    const std::vector<CString> call = DriveRunners::removable.front();
    // Skips the mount point and the common folder at the head of the recorded call.
    const std::vector<CString> expandedFiles(call.begin() + 2, call.end());
    EXPECT_EQ(expandedFiles, Sorted({a, b, c})) << "each folder once, however it is reached";
}

namespace {

// A preview that writes down what it was asked to show.
struct RecordingPreview : HDImportPreview {
    // Shared by all instances, because the dialog gets its preview from the factory and the test
    // never holds that object itself.
    static inline std::vector<CString> shown;
    BOOL Show(CWnd*, const CString& path, const CRect&) override
    {
        shown.push_back(path);
        return TRUE;
    }
    CWnd* GetWindow() const override { return nullptr; }
    CRect GetPreviewRect(const CRect& frame) const override { return frame; }
};

std::unique_ptr<HDImportPreview> MakeRecordingPreview()
{
    return std::make_unique<RecordingPreview>();
}

} // namespace

TEST_F(HDImportDlgTest, ThePreviewFollowsTheChoiceOnceADelayAfterTheFirstChange)
{
    RecordingPreview::shown.clear();
    SetHDImportPreviewFactory(MakeRecordingPreview);
    Probe dialog(base, FALSE);
    std::vector<size_t> shownCounts;
    bool pending = false, cleared = false;
    DialogAnswers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
        QAbstractItemView* view = LoadedView(request, 3);
        if (view == nullptr)
            return;
        // Already 1 here, since opening the dialog shows a preview before anything is selected.
        shownCounts.push_back(RecordingPreview::shown.size());
        for (const char* name : {"a.jpg", "b.jpg", "a.jpg"})
            Select(*view, {QString::fromLatin1(name)});
        shownCounts.push_back(RecordingPreview::shown.size());
        // Selecting has only started the timer, so the count must not have moved. The timer
        // message is then sent directly, which spares the test the real delay.
        pending = dialog.m_previewTimer != 0;
        ::SendMessage(request.templateWindow, WM_TIMER, HDImportPreviewTimer, 0);
        // The handler must reset the id, so the timer counts as no longer pending and a later
        // change can start a new delay.
        cleared = dialog.m_previewTimer == 0;
        shownCounts.push_back(RecordingPreview::shown.size());
    });
    dialog.DoModal();
    // The factory is global and is reset before the checks, so a failing ASSERT cannot leave the
    // recording preview to later tests.
    SetHDImportPreviewFactory(nullptr);
    EXPECT_EQ(shownCounts, (std::vector<size_t>{1, 1, 2})) << "once on opening, then once when the timer fires";
    EXPECT_TRUE(pending);
    EXPECT_TRUE(cleared);
    ASSERT_EQ(RecordingPreview::shown.size(), 2u);
    EXPECT_EQ(RecordingPreview::shown.back(), a) << "the file chosen when the delay ran out";
}

TEST_F(HDImportDlgTest, TheChoosersImportNothing)
{
    // Starting values that differ from what the soundtrack chooser is expected to store, so filter
    // 2 and the base folder can only come from the dialog. "/nowhere" serves as a marker for a
    // folder that was not remembered.
    User().SetImportFilter(1);
    User().SetImportSubDirs(TRUE);
    User().SetImportDir(u"/nowhere");
    {
        // The soundtrack chooser hides the import controls and still remembers its options.
        HDAudioDlg audio;
        bool hidden = false;
        CString firstFilter;
        DialogAnswers answers({Chosen({a}, 1)}, [&](const CommonDialogRequest& request) {
            hidden = !audio.GetDlgItem(IDC_GET_PHOTOS)->IsWindowVisible() &&
                     !audio.GetDlgItem(IDC_SUB_DIRECTORIES)->IsWindowVisible();
            firstFilter = request.filters.empty() ? CString() : request.filters.front().first;
        });
        ASSERT_EQ(audio.DoModal(), IDOK);
        EXPECT_TRUE(hidden);
        EXPECT_EQ(firstFilter, CString(u"MP3 Files"));
        CStringArray chosen;
        ASSERT_EQ(audio.GetSelectedPaths(chosen), 1);
        EXPECT_EQ(chosen[0], a);
        EXPECT_EQ(User().GetImportDir(), base);
        EXPECT_EQ(User().GetImportFilter(), 2);
    }
    {
        TagImportDlg tag;
        std::vector<CString> names;
        DWORD flags = 0;
        // Two files are answered although the dialog does not allow a multiple selection, to show
        // that the chooser itself keeps only one.
        DialogAnswers answers({Chosen({a, b})}, [&](const CommonDialogRequest& request) {
            for (const auto& [name, patterns] : request.filters)
                names.push_back(name);
            flags = request.flags;
            EXPECT_FALSE(HasPart(request.filters.front().second, u"*.mp3")) << "no audio";
        });
        ASSERT_EQ(tag.DoModal(), IDOK);
        EXPECT_EQ(names, (std::vector<CString>{u"Common Media Files", u"All Image Files", u"All RAW Files",
                                               u"All Video Files", u"All Files (*.*)"}));
        EXPECT_EQ(flags & OFN_ALLOWMULTISELECT, 0u);
        CStringArray chosen;
        EXPECT_EQ(tag.GetSelectedPaths(chosen), 1) << "one file at most";
    }
    {
        // Set again because the earlier choosers may have replaced the marker.
        User().SetImportDir(u"/nowhere");
        // The file to repair is passed with a trailing space, and the answer is a photo from
        // another folder, so neither path can be mistaken for the other.
        UserRepairDlg repair(c + u" ", TRUE);
        DialogAnswers answers({Chosen({b})});
        ASSERT_EQ(repair.DoModal(), IDOK);
        CStringArray chosen;
        ASSERT_EQ(repair.GetSelectedPaths(chosen), 1);
        EXPECT_EQ(chosen[0], b);
        EXPECT_EQ(User().GetImportDir(), CString(u"/nowhere")) << "the repair chooser remembers nothing";
    }
    // Checked once at the end, so an add made by any of the three choosers would show here.
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(doc.GetItemCount(), 0);
}
