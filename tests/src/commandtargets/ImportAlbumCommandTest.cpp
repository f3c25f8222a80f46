// The album import: the open dialog's entries, which photos of a catalogue come in and as which
// steps, the tags-only fallback, the files that are deleted afterwards and the failures.
#include "src/commandtargets/ImportAlbumCommand.h"

#include "outside/common/FileDialog.h"
#include "platform/core/Drives.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/import/CmdInsertXmlDoc.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFolder.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/platform/core/SystemTestSupport.h"
#include "tests/src/import/ItemAddFixture.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using SystemTest::ScopedEnvironment;

// The insert as the program runs it, with only its loader exchanged.
class QuietInsert : public CmdInsertXmlDoc {
public:
    using CmdInsertXmlDoc::CmdInsertXmlDoc;
    CmdItemAddLoader* CreateLoader() override { return new QuietLoader(this, nullptr, 0); }
};

// The import with adds that show no progress window.
class QuietImport : public ImportAlbumCommand {
public:
    using ImportAlbumCommand::ImportAlbumCommand;

protected:
    // The import calls this for each part of the catalogue it brings in, so exchanging the insert
    // here reaches all of them.
    CmdInsertXmlDoc* MakeInsert(const XmlLumivaultDoc& part, const ImportSessionInfo& info) override
    {
        return new QuietInsert(IDS_INSERT_XML_DOCUMENT, TRUE, part, info);
    }
};

// One message box as it was shown. The type carries button and icon bits together, so tests mask
// it with MB_ICONMASK before comparing.
struct Message {
    CString text;
    UINT type;
};

class ImportAlbumCommandTest : public ItemAddTest {
protected:
    ImportAlbumCommandTest()
    {
        // The resolved path is used throughout, so that the mount points written below match the
        // photos' paths even if the temporary folder is reached through a link.
        root = fs::canonical(folder.Path());
        for (const char* name : {"disk", "disc", "card", "sys/devices/mmc0/mmcblk0/mmcblk0p1", "block", "plugins"})
            fs::create_directories(root / name);
        // The plug-in folder is left with rights for its owner alone.
        fs::permissions(root / "plugins", fs::perms::owner_all);
        // Copies the sysfs layout, where a link named after the device number leads to the device.
        // The card's 179:1 from the mount table thus leads to a path below mmc0.
        fs::create_directory_symlink(root / "sys/devices/mmc0/mmcblk0/mmcblk0p1", root / "block/179:1");
        // The root mount on sda1 covers everything without a mount of its own, "disk" included.
        // "disc" and "card" lie below it but have their own, longer mount points.
        std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                          << "2 1 11:0 / " << (root / "disc").string() << " ro - iso9660 /dev/sr0 ro\n"
                                          << "3 1 179:1 / " << (root / "card").string()
                                          << " rw - vfat /dev/mmcblk0p1 rw\n";
        Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
        // The answer is given at once, so no box blocks the test, and each one is kept for
        // checking.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT type) {
            messages.push_back({text, type});
            return IDOK;
        });
    }
    ~ImportAlbumCommandTest() override
    {
        // The answer refers to this fixture, so it is taken out while the members are still alive.
        SetMessageBoxAnswer(nullptr);
        SetCommonDialogAnswer(nullptr);
        Drives::SetSources("", "");
    }

    // Each photo of its own size, so none is a duplicate of another.
    CString Photo(const std::string& name) { return Jpeg(name, 20 + 2 * photoCount++, 10); }
    // Writes a catalogue file and loads it back, so that tests start from a parsed document as the
    // import does. The photo entries follow the tag hierarchy.
    XmlLumivaultDoc Catalogue(const std::string& name, const std::string& photos, const std::string& tags = "")
    {
        XmlLumivaultDoc catalogue;
        EXPECT_TRUE(catalogue.Load(
            Write(name, "<PhotoAlbum><TagHierarchy>" + tags + "</TagHierarchy>" + photos + "</PhotoAlbum>")));
        return catalogue;
    }
    // The path goes into a single-quoted attribute without escaping, so test names must not
    // contain an apostrophe, an ampersand or an opening angle bracket.
    static std::string Entry(const CString& path, int rating = 0)
    {
        return "<Photo Path='" + path.ToUtf8() + "' Rating='" + std::to_string(rating) + "'/>";
    }
    CString Plugin(const char* built, const std::string& name)
    {
        const fs::path target = root / "plugins" / name;
        // copy_file throws if the target exists, so each name can be used once per test.
        fs::copy_file(built, target);
        fs::permissions(target, fs::perms::owner_all);
        return SystemTest::P(target);
    }

    // The inserts of the import's undo step, in their order.
    std::vector<CmdInsertXmlDoc*> StepInserts()
    {
        std::vector<CmdInsertXmlDoc*> inserts;
        // Unless there is exactly one undo step, the list is empty, and the size checks in the
        // tests fail instead of reading a wrong step.
        if (Undo().GetCount() != 1)
            return inserts;
        auto* session = dynamic_cast<CmdSession*>(Undo().Top());
        if (!session)
            return inserts;
        CPtrArray commands;
        session->GetCommands(commands, FALSE);
        // The array holds untyped pointers, so each is first taken as a Cmd. A command of another
        // kind becomes a null entry and is not dropped, which keeps the positions true.
        for (void* command : commands)
            inserts.push_back(dynamic_cast<CmdInsertXmlDoc*>(static_cast<Cmd*>(command)));
        return inserts;
    }
    void FinishAll()
    {
        for (CmdInsertXmlDoc* insert : StepInserts())
            Finish(insert);
    }

    fs::path root;
    std::vector<Message> messages;
    // Gives widths of 20, 22, 24 and so on, at a constant height of 10.
    int photoCount = 0;
};

TEST_F(ImportAlbumCommandTest, DiskAndDiscPhotosBecomeOneStepOfTwoAddsTheDiskFirst)
{
    const CString onDisk = Photo("disk/a.jpg");
    const CString onDisc = Photo("disc/b.jpg");
    const CString onCard = Photo("card/c.jpg");
    const CString gone = ItemFixtures::PathOf(root / "disk/gone.jpg");
    // The disc photo is listed first and the disk photo last, so the order of the inserts below
    // cannot simply come from the catalogue. The photo on the card and the missing file are to be
    // left out.
    XmlLumivaultDoc catalogue =
        Catalogue("disk/catalogue.xml", Entry(onDisc, 2) + Entry(onCard) + Entry(gone) + Entry(onDisk, 5));

    QuietImport import{CStringArray()};
    import.ImportCatalogue(catalogue, ItemFixtures::PathOf(root / "disk/catalogue.xml"));
    // Leaving out two of the four entries is no reason for a message as long as some photo comes
    // in.
    EXPECT_TRUE(messages.empty());
    const std::vector<CmdInsertXmlDoc*> inserts = StepInserts();
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(Undo().Top()->GetUndoText(), CString(u"Insert Xml document"));
    struct Expected {
        CString path;
        CString source;
        int kind;
    };
    // The disk part has the folder as its source and the disc part a name for the disc. The two
    // kinds differ, which is why one import needs two inserts.
    const Expected expected[] = {{onDisk, ItemFixtures::PathOf(root / "disk"), ImportSourceCopied},
                                 {onDisc, CString(u"CD Unknown"), ImportSourceDiscInPlace}};
    for (std::size_t i = 0; i < inserts.size(); ++i) {
        ASSERT_NE(inserts[i], nullptr);
        const XmlLumivaultDoc& part = inserts[i]->GetCatalogue();
        ASSERT_EQ(part.GetItemCount(), 1) << i;
        EXPECT_EQ(part.GetItem(0)->GetPath(), expected[i].path);
        EXPECT_EQ(inserts[i]->GetInfo().GetSource(), expected[i].source);
        EXPECT_EQ(inserts[i]->GetInfo().GetSourceKind(), expected[i].kind);
    }

    // The photos are in the album only once the loading of both inserts has run to its end.
    FinishAll();
    EXPECT_EQ(AlbumPaths(), (std::vector<CString>{onDisk, onDisc}));
    EXPECT_EQ(Undo().GetCount(), 1) << "one step";
    // A single undo takes back both inserts and leaves the album empty.
    EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(ImportAlbumCommandTest, WithoutReachablePhotosOnlyTheTagsComeIn)
{
    const CString onCard = Photo("card/c.jpg");
    // "Rome" lies inside "Trips", so the number of top-level tags grows by one and not by two.
    const std::string tags = "<Tag Name='Trips' Id='1'><Tag Name='Rome' Id='2'/></Tag>";
    XmlLumivaultDoc catalogue = Catalogue("catalogue.xml", Entry(onCard, 3), tags);
    const int tagsBefore = doc.GetTopLevelTagCount();

    QuietImport import{CStringArray()};
    import.ImportCatalogue(catalogue, CString());
    import.ImportCatalogue(catalogue, CString());
    // The same catalogue was imported twice. The first run brings in the tags; the second finds
    // them there already and gets the other message.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, CString(u"Imported only tags."));
    EXPECT_EQ(messages[1].text, CString(u"Could not find anything photos or tags to import.")) << "nothing new";
    for (const Message& message : messages)
        EXPECT_EQ(message.type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(doc.GetTopLevelTagCount(), tagsBefore + 1);
    EXPECT_EQ(doc.GetItemCount(), 0);
    // Tags that come in alone leave no undo step behind.
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(ImportAlbumCommandTest, UnreadableFilesAreReportedAndChangeNothing)
{
    const CString foo = Plugin(TEST_FILTER_FOO, "foo.so");
    CStringArray libraries;
    libraries.Add(foo);
    // The folder "none" is never created, so the file the plug-in is told to name cannot exist.
    ScopedEnvironment badResult("LUMIVAULT_FILTER_RESULT", (root / "disk/none/out.xml").string());
    struct Case {
        const char* what;
        CString file;
        const CStringArray* plugins;
    };
    // The cases point to their plug-in lists, so this empty one and the list above must outlive
    // the table.
    const CStringArray none;
    const Case cases[] = {
        {"no plug-in", Write("photos.cat", "foreign"), &none},
        {"damaged XML", Write("broken.xml", "<PhotoAlbum><Photo"), &none},
        {"damaged album", Write("album.lmv", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest"), &none},
        {"the plug-in names a file that is not there", Write("photos.foo", "x"), &libraries},
    };
    for (const Case& c : cases) {
        // Each case expects exactly one message, so those of the case before are dropped.
        messages.clear();
        QuietImport import(*c.plugins);
        EXPECT_FALSE(import.Import(c.file)) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, CString(u"Could not import file.")) << c.what;
        EXPECT_EQ(messages[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR)) << c.what;
    }
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(ImportAlbumCommandTest, OnlyTheProgramsOwnCatalogueFilesAreDeleted)
{
    CStringArray libraries;
    libraries.Add(Plugin(TEST_FILTER_FOO, "foo.so"));
    // The variable names the file in which the plug-in logs its calls, for as long as the scoped
    // object lives.
    const fs::path log = root / "calls.log";
    ScopedEnvironment logVariable("LUMIVAULT_FILTER_LOG", log.string());
    const CString input = Write("disk/photos.foo", "x");
    {
        QuietImport import(libraries);
        ASSERT_TRUE(import.Import(input));
        const std::vector<CmdInsertXmlDoc*> inserts = StepInserts();
        ASSERT_EQ(inserts.size(), 1u);
        // The photo listed in the plug-in's catalogue is the input file itself.
        EXPECT_EQ(inserts[0]->GetCatalogue().GetItem(0)->GetPath(), input) << "the plug-in's catalogue";
        FinishAll();
        // StepInserts works only with a single undo step, so the first import's step is removed
        // before the second import.
        Undo().RemoveAll();
    }
    const fs::path userFile = root / "disk/user catalogue.xml";
    {
        // The variable holds for this block only and sends the plug-in's result to a place the
        // user owns.
        ScopedEnvironment result("LUMIVAULT_FILTER_RESULT", userFile.string());
        QuietImport import(libraries);
        ASSERT_TRUE(import.Import(input));
        FinishAll();
        EXPECT_TRUE(fs::exists(userFile)) << "a result outside the folder handed to the plug-in stays";
    }
    // The first import had its catalogue written below the program's temporary folder. The whole
    // tree is searched, as its sub-folder is not known here.
    const fs::path scratch = fs::path(TempFolder::Instance().GetFolder().ToUtf8());
    for (const auto& entry : fs::recursive_directory_iterator(scratch))
        EXPECT_NE(entry.path().extension(), ".xml") << entry.path() << " was left behind";
}

TEST_F(ImportAlbumCommandTest, AnAlbumIsWrittenByTheProgramAndNeverReachesThePlugIns)
{
    CStringArray libraries;
    libraries.Add(Plugin(TEST_FILTER_FOO, "foo.so"));
    libraries.Add(Plugin(TEST_FILTER_OTHER, "other.so"));
    const fs::path log = root / "calls.log";
    ScopedEnvironment logVariable("LUMIVAULT_FILTER_LOG", log.string());
    const CString photo = Photo("disk/kept.jpg");
    CStringArray paths;
    paths.Add(photo);
    // The album file is made by the program itself: a photo is added and loaded to its end before
    // the document is saved.
    QuietAdd* add = MakeAdd(paths);
    Execute(add);
    Finish(add);
    ASSERT_EQ(doc.GetItemCount(), 1);
    const CString album = ItemFixtures::PathOf(root / "disk/other.lmv");
    ASSERT_TRUE(doc.DoSave(album, TRUE));
    // The add is undone and both stacks are cleared, so the document is empty again and a photo
    // found later can only have come from the file.
    ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
    Undo().RemoveAll();
    Redo().RemoveAll();
    ASSERT_EQ(doc.GetItemCount(), 0);

    QuietImport import(libraries);
    ASSERT_TRUE(import.Import(album));
    FinishAll();
    EXPECT_EQ(AlbumPaths(), (std::vector<CString>{photo}));
    // Both plug-ins were on offer and would have written to the log when called, so the absence of
    // the file shows that neither was.
    EXPECT_FALSE(fs::exists(log)) << "no plug-in was asked";
    EXPECT_TRUE(messages.empty());
}

TEST_F(ImportAlbumCommandTest, TheDialogOffersAlbumsEachPlugInAndAllFilesAndRemembersTheChoice)
{
    CStringArray libraries;
    libraries.Add(Plugin(TEST_FILTER_FOO, "foo.so"));
    // This file is handed over among the plug-ins although it is none. It still gets an entry in
    // the dialog, with a bare * as its name and pattern.
    libraries.Add(SystemTest::P(folder.Write("plugins/readme.txt", "not a library")));
    fs::permissions(root / "plugins/readme.txt", fs::perms::owner_read | fs::perms::owner_write);
    const CString catalogue = Write("disk/catalogue.xml", "<PhotoAlbum/>");
    CommonDialogRequest seen;
    SetCommonDialogAnswer([&](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
        // The request is copied, so that it can be checked after Run has returned.
        seen = request;
        CommonDialogAnswer answer;
        answer.ok = TRUE;
        answer.paths = {catalogue};
        // Counted from zero, 3 is the last of the four entries, the one for all files.
        answer.filterIndex = 3;
        return answer;
    });
    // The user's setting counts from 1 and the dialog from 0: the stored 2 opens the dialog at
    // index 1, and the chosen index 3 is stored as 4.
    doc.GetUser()->SetImportAlbumFilter(2);
    doc.GetUser()->SetImportAlbumDir(ItemFixtures::PathOf(root));

    QuietImport import(libraries);
    import.Run();
    EXPECT_EQ(seen.title, CString(u"Import Album"));
    // One entry for albums, one for each of the two files in the list, and one for all files.
    ASSERT_EQ(seen.filters.size(), 4u);
    EXPECT_EQ(seen.filters[0], std::make_pair(CString(u"Lumivault Files (*.lmv)"), CString(u"*.lmv")));
    EXPECT_EQ(seen.filters[1].second, CString(u"*.foo"));
    EXPECT_EQ(seen.filters[2], std::make_pair(CString(u"*"), CString(u"*"))) << "a file that is no library";
    EXPECT_EQ(seen.filters[3], std::make_pair(CString(u"All Files (*.*)"), CString(u"*.*")));
    EXPECT_EQ(seen.filterIndex, 1);
    EXPECT_EQ(seen.folder, ItemFixtures::PathOf(root));
    EXPECT_EQ(doc.GetUser()->GetImportAlbumFilter(), 4);
    // The folder of the chosen file is remembered, not the one the dialog was opened in.
    EXPECT_EQ(doc.GetUser()->GetImportAlbumDir(), ItemFixtures::PathOf(root / "disk"));
    EXPECT_EQ(StepInserts().size(), 1u) << "the plug-in's catalogue came in";
    FinishAll();
}

} // namespace
