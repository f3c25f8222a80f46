/*
 * Writes a per-machine hive as text, builds a LocalMachine after it and compares what its getters
 * return with the values expected. WriteMachineHive replaces the whole hive and restarts the
 * registry, so a loop over cases carries nothing over from the case before. Files and folders that
 * a hive refers to are made inside the fixture's test folder before the object that reads them is
 * built. Many out parameters are filled beforehand, which shows whether a getter appends to them
 * or replaces their content.
 */
#include "src/settings/LocalMachine.h"

#include "tests/src/settings/SettingsFixture.h"

#include <fstream>
#include <sstream>

namespace {

class LocalMachineTest : public SettingsFixture {
protected:
    // The path comes back without a trailing separator, so callers add their own. A folder that
    // already exists is accepted.
    std::string Folder(const std::string& name) const
    {
        std::filesystem::create_directories(m_folder / name);
        return (m_folder / name).string();
    }
    // Opening the stream creates the file or empties an existing one, so leaving out the text
    // gives a file of no bytes.
    void Touch(const std::string& path, const std::string& text = "") const { std::ofstream(path) << text; }

    static std::vector<std::u16string> Items(const CStringArray& list)
    {
        std::vector<std::u16string> items;
        for (const CString& item : list)
            items.push_back(item.Str());
        return items;
    }
    // CPtrArray holds untyped pointers, so the cast is right only for a list that
    // CollectDefaultTags has filled.
    static std::vector<std::u16string> TagNames(const CPtrArray& tags)
    {
        std::vector<std::u16string> names;
        for (void* tag : tags)
            names.push_back(static_cast<LocalMachineTag*>(tag)->GetName().Str());
        return names;
    }
};

TEST_F(LocalMachineTest, WithoutTheMachineKeyEveryValueKeepsItsDefault)
{
    LocalMachine machine;
    EXPECT_EQ(machine.GetMaxImportCores(), 10);
    EXPECT_EQ(machine.GetIppNonIntelOptimised(), 1);
    EXPECT_EQ(machine.GetCalendarSundayStart(), 0);
    EXPECT_EQ(machine.GetDefaultFlashPreset(), CString(u"Full Size Images With Control Bar"));
    EXPECT_EQ(machine.GetDefaultTagOrder(), 0);
    EXPECT_EQ(machine.GetPanoramaPresent(), 0);
    EXPECT_EQ(machine.GetPanoramaClassId(), CString(u"{45E01088-E097-4fdb-907C-7B19E0E0AE3D}"));
    EXPECT_EQ(machine.GetDefaultTagRootCount(), 0);
    EXPECT_EQ(machine.GetDefaultEventCount(), 0);
    EXPECT_EQ(machine.GetWebLinkCount(), 0);
    EXPECT_EQ(machine.GetXmlFilterFileCount(), 0);
    EXPECT_EQ(machine.GetFlashPresetCount(), 0);
    // An index outside the list gives a null pointer, here with a list that has no entries at all.
    EXPECT_EQ(machine.GetFlashPreset(-1), nullptr);
    EXPECT_TRUE(machine.GetYouTubeCategory(u"Film").IsEmpty());
    CStringArray extensions;
    machine.AppendImageExtensions(extensions);
    EXPECT_EQ(extensions.GetSize(), 0);
    CPtrArray prints;
    machine.GetFixedSizePrints(prints);
    EXPECT_EQ(prints.GetSize(), 0);
    EXPECT_EQ(machine.GetMaxYouTubeUploadAttempts(), 10);
    EXPECT_EQ(machine.GetFlickrMaxLoginTries(), 10);
    EXPECT_EQ(machine.GetFlickrUploadFieldName(), CString(u"\"photo\""));
    EXPECT_EQ(machine.GetFacebookCreateAuthTokenResponse(), CString(u"</auth_createToken_response"));
    EXPECT_EQ(machine.GetYouTubeUploadServlet(), CString(u"/feeds/api/users/%s/uploads"));
    EXPECT_TRUE(machine.GetYouTubeDeveloperKey().IsEmpty());
    EXPECT_TRUE(machine.GetFacebookApplicationSecret().IsEmpty());
    EXPECT_TRUE(machine.GetFlickrApplicationSecret().IsEmpty());
    EXPECT_TRUE(machine.GetFacebookServer().IsEmpty());
    EXPECT_TRUE(machine.GetHttpCaBundle().IsEmpty());
    EXPECT_EQ(machine.GetHttpConnectSeconds(), 30);
    EXPECT_EQ(machine.GetHttpLowSpeedBytes(), 1024);
    EXPECT_EQ(machine.GetHttpLowSpeedSeconds(), 60);
    const CString entry = machine.GetYouTubeUploadXmlFormat();
    int placeholders = 0;
    // The search resumes two characters on, the length of "%s", so no slot is counted twice and
    // the loop ends when Find returns -1.
    for (int at = entry.Find(u"%s"); at >= 0; at = entry.Find(u"%s", at + 2))
        ++placeholders;
    EXPECT_EQ(placeholders, 4);
    // The format must not contain a blank between one tag's end and the next tag's start.
    EXPECT_EQ(entry.Find(u"> <"), -1);
}

TEST_F(LocalMachineTest, MachineValuesReplaceTheDefaultsWithTheirOwnSeparatorRules)
{
    // MachineKey opens a key and the value lines after it belong to that key until the next one
    // opens. The raw strings bring their own line breaks, which keep one value to a line.
    WriteMachineHive(MachineKey("Preferences") + "\"MaxImportCores\"=dword:3\n\"CalendarSundayStart\"=dword:1\n" +
                     MachineKey("Directories") +
                     R"("Help File"=sz:"/usr/share/help/"
"DezavirArovudStyles"=sz:"/usr/share/styles/"
"Tag Icon"=sz:"/usr/share/icons//"
)" + MachineKey("Upload") +
                     R"("YouTube Ticket Servlet"=sz:"/login/"
"YouTube Developer Key"=sz:"per-machine-key"
"Flickr Max Upload Tries"=dword:4
"HTTP Low Speed Time"=dword:5
"HTTP CA Bundle"=sz:"/etc/ssl/own.pem"
)" + MachineKey("Defaults") + "\"Default Flash Preset\"=sz:\"Plain\"\n");
    LocalMachine machine;
    EXPECT_EQ(machine.GetMaxImportCores(), 3);
    EXPECT_EQ(machine.GetCalendarSundayStart(), 1);
    // Whether a trailing separator goes depends on the value. The help file loses it, the styles
    // path keeps it, and "/usr/share/icons//" loses just one and so still ends in a slash.
    EXPECT_EQ(machine.GetHelpFile(), CString(u"/usr/share/help"));
    EXPECT_EQ(machine.GetDezavirArovudStyles(), CString(u"/usr/share/styles/"));
    EXPECT_EQ(machine.GetTagIconDir(), CString(u"/usr/share/icons/"));
    // A servlet path keeps both its leading and its trailing slash.
    EXPECT_EQ(machine.GetYouTubeTicketServlet(), CString(u"/login/"));
    EXPECT_EQ(machine.GetYouTubeDeveloperKey(), CString(u"per-machine-key"));
    EXPECT_EQ(machine.GetFlickrMaxUploadTries(), 4);
    // Each limit has a value of its own: the 4 stored for upload tries leaves login tries at the
    // default of 10.
    EXPECT_EQ(machine.GetFlickrMaxLoginTries(), 10);
    EXPECT_EQ(machine.GetHttpLowSpeedSeconds(), 5);
    EXPECT_EQ(machine.GetHttpCaBundle(), CString(u"/etc/ssl/own.pem"));
    EXPECT_EQ(machine.GetDefaultFlashPreset(), CString(u"Plain"));
}

TEST_F(LocalMachineTest, ExtensionAndCropAspectTextsBecomeLists)
{
    WriteMachineHive(MachineKey("File Exts") + R"("Image"=sz:"jpg.tif"
"Video"=sz:".avi.mpg  "
"Audio"=sz:"mp3"
)" + MachineKey("FixPhoto") + "\"Crop Aspects\"=sz:\"4x3;16 x 9;square;3X2\"\n");
    LocalMachine machine;
    CStringArray list;
    list.Add(CString(u"kept"));
    machine.AppendImageExtensions(list);
    // An extension starts after a full stop, so "jpg.tif" gives just "tif". The entry already in
    // the list stays, because the Append methods add to what they are given.
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"kept", u"tif"}));
    list.RemoveAll();
    machine.AppendVideoExtensions(list);
    machine.AppendAudioExtensions(list);
    machine.AppendOcffExtensions(list);
    // The two video extensions are all that is added. The blanks after "mpg" are dropped, "mp3"
    // has no full stop and so gives nothing, and the fourth list has no value in this hive.
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"avi", u"mpg"}));
    CArray<double, double> widths;
    CArray<double, double> heights;
    // This width has no matching height. GetCropAspects must remove it, or the two arrays would no
    // longer run in parallel.
    widths.Add(99);
    machine.GetCropAspects(widths, heights);
    // "square" has no cross and "3X2" has a capital one, so two of the four pieces are left.
    ASSERT_EQ(widths.GetSize(), 2);
    ASSERT_EQ(heights.GetSize(), 2);
    EXPECT_EQ(widths[0], 4);
    EXPECT_EQ(heights[0], 3);
    EXPECT_EQ(widths[1], 16);
    EXPECT_EQ(heights[1], 9);
}

TEST_F(LocalMachineTest, WebLinksStayParallelAndAMissingPartIsEmpty)
{
    WriteMachineHive(MachineKey("WebSites\\Forum") + "\"HINT\"=sz:\"Talk to others\"\n\"URL\"=sz:\"https://forum.example/\"\n" +
                     MachineKey("WebSites\\Manual") + "\"URL\"=sz:\"https://manual.example\"\n");
    LocalMachine machine;
    ASSERT_EQ(machine.GetWebLinkCount(), 2);
    EXPECT_EQ(machine.GetWebLinkName(0), CString(u"Forum"));
    EXPECT_EQ(machine.GetWebLinkHint(0), CString(u"Talk to others"));
    // The link's address loses its trailing slash; the other address has none and comes back as
    // stored.
    EXPECT_EQ(machine.GetWebLinkUrl(0), CString(u"https://forum.example"));
    EXPECT_EQ(machine.GetWebLinkName(1), CString(u"Manual"));
    // A link without a hint still takes its place in the list of hints, so one index serves for
    // name, hint and address.
    EXPECT_TRUE(machine.GetWebLinkHint(1).IsEmpty());
    EXPECT_EQ(machine.GetWebLinkUrl(1), CString(u"https://manual.example"));
    // With two links, 2 is the first index past the end. Both it and -1 give empty texts.
    for (int index : {2, -1}) {
        EXPECT_TRUE(machine.GetWebLinkName(index).IsEmpty());
        EXPECT_TRUE(machine.GetWebLinkHint(index).IsEmpty());
        EXPECT_TRUE(machine.GetWebLinkUrl(index).IsEmpty());
    }
}

TEST_F(LocalMachineTest, TheDefaultTagTreeOrdersChildrenBySortThenByName)
{
    WriteMachineHive(MachineKey("Default Tags") + "\"Sort\"=dword:1\n" + MachineKey("Default Tags\\B") +
                     "\"Sort\"=dword:2\n" + MachineKey("Default Tags\\A") + MachineKey("Default Tags\\C") +
                     "\"Sort\"=dword:1\n\"Icon\"=sz:\"c.png\"\n" + MachineKey("Default Tags\\C\\Z") +
                     MachineKey("Default Tags\\C\\Y") + "\"Sort\"=sz:\"1\"\n" + MachineKey("Default Tags\\D") +
                     MachineKey("Default Tags\\E") + "\"Sort\"=dword:4294967295\n");
    LocalMachine machine;
    EXPECT_EQ(machine.GetDefaultTagOrder(), 1);
    CPtrArray tags;
    machine.CollectDefaultTags(tags);
    // Each tag is followed by its own children before the next root comes. E is first because
    // 4294967295 sorts as -1 when taken as a signed number, then C with 1 and B with 2. A and D
    // have no sort value, so they go last, in order of name.
    EXPECT_EQ(TagNames(tags), (std::vector<std::u16string>{u"E", u"C", u"Y", u"Z", u"B", u"A", u"D"}));
    // Only the roots are counted here; the collected list of seven also holds Y and Z, the
    // children of C.
    ASSERT_EQ(machine.GetDefaultTagRootCount(), 5);
    const LocalMachineTag* c = machine.GetDefaultTagRoot(1);
    EXPECT_EQ(c->GetIcon(), CString(u"c.png"));
    EXPECT_EQ(c->GetChildCount(), 2);
    EXPECT_TRUE(c->GetChild(0)->GetIcon().IsEmpty());
    EXPECT_EQ(machine.GetDefaultTagRoot(5), nullptr);
    EXPECT_EQ(machine.GetDefaultTagRoot(-1), nullptr);

    // Both values are out of range and both must give 2. Limiting a signed number would not do, as
    // it would turn 4294967295 into -1 and end at the low side.
    for (const char* sort : {"5", "4294967295"}) {
        WriteMachineHive(MachineKey("Default Tags") + "\"Sort\"=dword:" + sort + "\n");
        EXPECT_EQ(LocalMachine().GetDefaultTagOrder(), 2) << sort;
    }
}

TEST_F(LocalMachineTest, DefaultEventDatesComeInGroupsOfEightDigits)
{
    // The digits are day, month and year without separators: "2512200801012009" is 25 December
    // 2008 followed by 1 January 2009.
    WriteMachineHive(MachineKey("Default Events\\Christmas") +
                     R"("Date"=sz:"2512200801012009"
"Repeat"=dword:1
"Duration"=dword:4294967295
"Literal"=dword:1
"Locale"=dword:3
)" + MachineKey("Default Events\\Daily") +
                     "\"Date\"=sz:\"31022009\"\n\"Repeat\"=dword:3\n\"Duration\"=dword:2147483648\n" +
                     MachineKey("Default Events\\Monthly") + "\"Date\"=sz:\"01012010\"\n\"Repeat\"=dword:2\n\"Duration\"=dword:3\n" +
                     MachineKey("Default Events\\Odd") + "\"Date\"=sz:\"01012010\"\n\"Repeat\"=dword:4\n\"Locale\"=dword:9\n" +
                     MachineKey("Default Events\\Short") + "\"Date\"=sz:\"0101201\"\n\"Locale\"=dword:5\n" +
                     MachineKey("Default Events\\Unset"));
    LocalMachine machine;
    // The event with the seven-digit date is counted too, so the events after it keep their
    // positions.
    ASSERT_EQ(machine.GetDefaultEventCount(), 6);
    EXPECT_EQ(machine.GetDefaultEvent(6), nullptr);
    struct Expected {
        const char16_t* name;
        std::vector<COleDateTime> dates;
        int repeatKind;
        BOOL repeats;
        int duration;
        BOOL noEnd;
        int locale;
    };
    COleDateTime invalid;
    // February has no 31st day, so this date gets an invalid status. It stands for the stored
    // "31022009", which is kept as an invalid date and not left out.
    invalid.SetDateTime(2009, 2, 31, 0, 0, 0);
    // The rows follow the order of the events. Stored repeats 1, 2 and 3 become kinds 0, 1 and 2,
    // and the unknown 4 becomes kind 0 but still repeats. A duration of 4294967295 means no end
    // and reads as 0, while 2147483648 reads as 0 without that meaning. Locale 9 falls back to 1.
    // The event with seven date digits comes back blank: no name, no dates, and locale 1 in place
    // of its stored 5.
    const Expected expected[] = {
        {u"Christmas", {COleDateTime(2008, 12, 25, 0, 0, 0), COleDateTime(2009, 1, 1, 0, 0, 0)}, 0, TRUE, 0, TRUE, 3},
        {u"Daily", {invalid}, 2, TRUE, 0, FALSE, 1},
        {u"Monthly", {COleDateTime(2010, 1, 1, 0, 0, 0)}, 1, TRUE, 3, FALSE, 1},
        {u"Odd", {COleDateTime(2010, 1, 1, 0, 0, 0)}, 0, TRUE, 0, FALSE, 1},
        {u"", {}, 0, FALSE, 0, FALSE, 1},
        {u"Unset", {}, 0, FALSE, 0, FALSE, 1},
    };
    for (int i = 0; i < 6; ++i) {
        const DefaultRegistryEvent* event = machine.GetDefaultEvent(i);
        const Expected& want = expected[i];
        SCOPED_TRACE(CString(want.name).ToUtf8());
        EXPECT_EQ(event->GetName(), CString(want.name));
        CArray<COleDateTime, const COleDateTime&> dates;
        // GetDates must remove this date, or the count checked below would be one too high.
        dates.Add(COleDateTime(2000, 1, 1, 0, 0, 0));
        event->GetDates(dates);
        ASSERT_EQ(dates.GetSize(), static_cast<INT_PTR>(want.dates.size()));
        for (std::size_t d = 0; d < want.dates.size(); ++d) {
            EXPECT_EQ(dates[static_cast<INT_PTR>(d)].GetStatus(), want.dates[d].GetStatus());
            // An invalid date has no value worth comparing, so for those the status alone is
            // checked.
            if (want.dates[d].GetStatus() == COleDateTime::valid) {
                EXPECT_EQ(dates[static_cast<INT_PTR>(d)], want.dates[d]);
            }
        }
        // No row expects -1, so a GetRepeat that left either variable unset would fail the test.
        int kind = -1;
        BOOL repeats = -1;
        event->GetRepeat(kind, repeats);
        EXPECT_EQ(kind, want.repeatKind);
        EXPECT_EQ(repeats, want.repeats);
        EXPECT_EQ(event->GetDuration(), want.duration);
        EXPECT_EQ(event->GetNoEnd(), want.noEnd);
        EXPECT_EQ(event->GetLocale(), want.locale);
    }
    EXPECT_EQ(machine.GetDefaultEvent(0)->GetLiteral(), 1u);
    DefaultRegistryEventDate occurrence;
    occurrence.Set(machine.GetDefaultEvent(0), COleDateTime(2026, 12, 25, 0, 0, 0));
    // The occurrence refers to the very same event object, not to an equal copy.
    EXPECT_EQ(occurrence.GetEvent(), machine.GetDefaultEvent(0));
}

TEST_F(LocalMachineTest, FixedPrintSizesNeedACommaBetweenTheirNumbers)
{
    WriteMachineHive(MachineKey("Fixed Size Prints") + R"("Six by four"=sz:"6,4"
"Skipped"=sz:"6x4"
"Metric"=sz:" 101.6 , 152.4"
"Number"=dword:6
)");
    LocalMachine machine;
    CPtrArray prints;
    // The null entry has to be gone after the call; the casts below would otherwise pick it up as
    // the first print.
    prints.Add(nullptr);
    machine.GetFixedSizePrints(prints);
    // "6x4" has no comma and the last value is a number instead of a text, so both are passed
    // over.
    ASSERT_EQ(prints.GetSize(), 2);
    const auto* first = static_cast<FixedSizePrint*>(prints[0]);
    const auto* second = static_cast<FixedSizePrint*>(prints[1]);
    EXPECT_EQ(first->GetName(), CString(u"Six by four"));
    EXPECT_EQ(first->GetSize(), O2DDblSize(6, 4));
    EXPECT_FALSE(first->GetUserDefined());
    EXPECT_EQ(second->GetName(), CString(u"Metric"));
    // Blanks around either number are ignored. The comparison depends on the text being read to
    // the same doubles as these literals.
    EXPECT_EQ(second->GetSize(), O2DDblSize(101.6, 152.4));
}

TEST_F(LocalMachineTest, YouTubeCategoriesAndLabelsPairUp)
{
    struct Case {
        std::string categories;
        std::string labels;
        std::vector<std::u16string> pairs;
        const char16_t* lookup;
        const char16_t* found;
    };
    // The lookup ignores case and falls back to the first category when the name is unknown, so
    // "Comedy" gives "Film". In the third case the label list is too short for the first pair to
    // count, which leaves no category to fall back to and gives an empty text.
    const Case cases[] = {
        {"Film*Music", "Film and Animation*Music", {u"Film", u"Music"}, u"music", u"Music"},
        {"Film*Music", "Film and Animation*Music", {u"Film", u"Music"}, u"Comedy", u"Film"},
        {"Film*Music", "Film", {}, u"Film", u""},
        {"Film*", "Films*", {u"Film"}, u"FILMS", u"Film"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.categories + " / " + each.labels);
        WriteMachineHive(MachineKey("Upload") + "\"YouTube Categories\"=sz:\"" + each.categories +
                         "\"\n\"YouTube Category Labels\"=sz:\"" + each.labels + "\"\n");
        LocalMachine machine;
        EXPECT_EQ(Items(machine.GetYouTubeCategories()), each.pairs);
        // Labels are cut to the same number as the categories, so that one index fits both lists.
        EXPECT_EQ(machine.GetYouTubeCategoryLabels().GetSize(), static_cast<INT_PTR>(each.pairs.size()));
        EXPECT_EQ(machine.GetYouTubeCategory(each.lookup), CString(each.found));
    }
}

TEST_F(LocalMachineTest, FolderListsAreSortedByNameAndKeepOnlyWhatLoads)
{
    const std::string presets = Folder("presets");
    // This preset has all three files and loads. The one called Alone has just its .xml file and
    // must not be found.
    for (const char* ext : {".swf", ".xml", ".png"})
        Touch(presets + "/Full Size Images With Control Bar" + ext, "<preset/>");
    Touch(presets + "/Alone.xml");
    const std::string music = Folder("music");
    // The names are created out of order and one has another extension. The result has to be
    // sorted, without the text file and without the extensions.
    for (const char* name : {"b.mp3", "a.mp3", "notes.txt"})
        Touch(music + "/" + name);
    const std::string templates = Folder("templates");
    // The second line names the category. The list must be sorted by that name and not by file
    // name, since 1.txt holds Zeta and 2.txt holds Alpha.
    Touch(templates + "/1.txt", "40\nZeta\n1\nOne\n1\n0,0,1,1\n");
    Touch(templates + "/2.txt", "40\nAlpha\n0\n");
    // This file ends right after its name and is left out, while 2.txt, which has a zero in that
    // place, still gives a category.
    Touch(templates + "/3.txt", "40\nBroken\n");
    Folder("templates/sub");
    const std::string filters = Folder("filters");
    for (const char* name : {"c.xml", "a.xml", "b.xml"})
        Touch(filters + "/" + name);
    // A folder among the filter files must not turn up in the list.
    Folder("filters/sub");
    // The music folder is given with a trailing slash and the others without one; both forms have
    // to work.
    WriteMachineHive(MachineKey("Directories") + "\"Flash Galleries\"=sz:\"" + presets + "\"\n\"Flash Music\"=sz:\"" +
                     music + "/\"\n\"Print Templates Dir\"=sz:\"" + templates + "\"\n\"Xml Filters\"=sz:\"" +
                     filters + "\"\n");
    LocalMachine machine;
    ASSERT_EQ(machine.GetFlashPresetCount(), 1);
    const Kernel::CPtr<ShockPreset> preset = machine.FindFlashPreset(u"FULL SIZE IMAGES WITH CONTROL BAR");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->GetTemplate(), CString(u"<preset/>"));
    // Looking up by name and by index gives the same preset object.
    EXPECT_EQ(machine.GetFlashPreset(0), preset);
    EXPECT_EQ(machine.GetFlashPreset(1), nullptr);
    EXPECT_EQ(machine.FindFlashPreset(u"Alone"), nullptr);
    EXPECT_EQ(Items(machine.GetFlashMusic()), (std::vector<std::u16string>{u"a", u"b"}));
    CPtrArray categories;
    machine.GetTemplateCategories(categories);
    ASSERT_EQ(categories.GetSize(), 2);
    EXPECT_EQ(static_cast<TemplateCategory*>(categories[0])->GetName(), CString(u"Alpha"));
    EXPECT_EQ(static_cast<TemplateCategory*>(categories[1])->GetName(), CString(u"Zeta"));
    CStringArray files;
    files.Add(CString(u"stale"));
    machine.GetXmlFilterFiles(files);
    const CString folder = CString::FromUtf8(filters);
    // The entries are full paths with one slash between folder and file name, and the "stale"
    // entry is gone.
    EXPECT_EQ(Items(files), (std::vector<std::u16string>{(folder + u"/a.xml").Str(), (folder + u"/b.xml").Str(),
                                                          (folder + u"/c.xml").Str()}));
}

TEST_F(LocalMachineTest, ThePanoramaProgramCountsOnlyWhenItsCommandNamesAFile)
{
    const std::string program = (m_folder / "panorama").string();
    Touch(program);
    // The whole command is taken as a file name. The first case names an existing file, the second
    // has an argument after it and so names none, and the third names a file that isn't there.
    for (const std::string& command : {program, program + " /serve", std::string("/no/such/program")}) {
        SCOPED_TRACE(command);
        HKEY key = nullptr;
        // RegCreateKeyW opens the key if it already exists, so the second and third rounds
        // overwrite the value that the round before left.
        ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, u"CLSID\\{45E01088-E097-4fdb-907C-7B19E0E0AE3D}\\LocalServer32", &key),
                  ERROR_SUCCESS);
        const CString text = CString::FromUtf8(command);
        // The size is in bytes and includes the terminating null. "/no/such/program" has 16
        // characters, so (16 + 1) * 2 gives 34.
        RegSetValueExW(key, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                       static_cast<DWORD>((text.GetLength() + 1) * 2));
        RegCloseKey(key);
        LocalMachine machine;
        EXPECT_EQ(machine.GetPanoramaCommand(), text);
        // The command text is returned in every case; only the presence flag depends on the file.
        EXPECT_EQ(machine.GetPanoramaPresent(), command == program ? 1 : 0);
        EXPECT_TRUE(machine.GetEditorCommand().IsEmpty());
    }
}

TEST_F(LocalMachineTest, TheShippedMachineHiveGivesANewAlbumTagsAndHolidays)
{
    std::ifstream in(TestSupport::SourceDir() / "resources/registry/machine.reg");
    std::stringstream text;
    text << in.rdbuf();
    const std::string hive = text.str();
    ASSERT_FALSE(hive.empty());
    // WriteMachineHive puts its own header line first, so the file's first line is cut off here.
    // Without any line break, find returns npos, and adding 1 wraps to 0 and keeps the whole text.
    WriteMachineHive(hive.substr(hive.find('\n') + 1));
    LocalMachine machine;
    // The services' identities ship with the program; their hosts are the installation's.
    EXPECT_EQ(machine.GetFacebookApplicationKey().GetLength(), 32);
    EXPECT_EQ(machine.GetFacebookApplicationSecret().GetLength(), 32);
    EXPECT_EQ(machine.GetFlickrApplicationKey().GetLength(), 32);
    EXPECT_EQ(machine.GetFlickrApplicationSecret().GetLength(), 16);
    EXPECT_EQ(machine.GetYouTubeDeveloperKey().GetLength(), 98);
    EXPECT_FALSE(machine.GetYouTubeClientId().IsEmpty());
    EXPECT_TRUE(machine.GetFacebookServer().IsEmpty());
    EXPECT_TRUE(machine.GetFlickrServer().IsEmpty());
    EXPECT_TRUE(machine.GetYouTubeUploadServer().IsEmpty());
    CPtrArray tags;
    machine.CollectDefaultTags(tags);
    EXPECT_GE(machine.GetDefaultTagRootCount(), 3);
    // There are more tags than roots only if at least one root has children.
    EXPECT_GT(tags.GetSize(), machine.GetDefaultTagRootCount());
    ASSERT_GE(machine.GetDefaultEventCount(), 5);
    for (int i = 0; i < machine.GetDefaultEventCount(); ++i) {
        const DefaultRegistryEvent* event = machine.GetDefaultEvent(i);
        SCOPED_TRACE(event->GetName().ToUtf8());
        // An event whose date digits don't form whole groups comes back without a name, so this
        // check also catches a badly written date in the hive.
        EXPECT_FALSE(event->GetName().IsEmpty());
        CArray<COleDateTime, const COleDateTime&> dates;
        event->GetDates(dates);
        EXPECT_GE(dates.GetSize(), 1);
        for (const COleDateTime& date : dates)
            EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    }
    CStringArray images;
    machine.AppendImageExtensions(images);
    EXPECT_NE(std::find(images.begin(), images.end(), CString(u"jpg")), images.end());
    CPtrArray prints;
    machine.GetFixedSizePrints(prints);
    EXPECT_GE(prints.GetSize(), 3);
    CArray<double, double> widths;
    CArray<double, double> heights;
    machine.GetCropAspects(widths, heights);
    EXPECT_GE(widths.GetSize(), 3);
    // Pairing stops where the two lists stop matching, so equal counts alone prove little. The
    // minimum on the next line is what catches lists cut short.
    EXPECT_EQ(machine.GetYouTubeCategories().GetSize(), machine.GetYouTubeCategoryLabels().GetSize());
    EXPECT_GE(machine.GetYouTubeCategories().GetSize(), 3);
}

} // namespace
