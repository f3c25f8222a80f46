/*
 * Checks how the user's preferences are loaded from the registry, corrected and saved again. A
 * test usually writes raw values with User(), constructs a CurrentUser, which loads them, and
 * compares its getters. The object saves when it is destroyed, so the inner braces are part of the
 * tests: what was set can be looked up in the store, or loaded by a second object, only after the
 * block has closed. Passwords go to a secret store instead of the registry, and dock layouts pass
 * through temporary files.
 */
#include "src/settings/CurrentUser.h"

#include "tests/src/settings/SettingsFixture.h"
#include "tests/support/MemorySecretStore.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace {

constexpr const char16_t* Preferences = u"Preferences";

// Adds an in-memory secret store and helpers that go round CurrentUser to the raw stored values
// and files. GoogleTest builds a new fixture object for each test, so no secrets carry over from
// one to the next.
class CurrentUserTest : public SettingsFixture {
protected:
    // A fixture member outlives the CurrentUser objects local to the test bodies, which may still
    // need it while they are being destroyed.
    MemorySecretStore secrets;
    // The types of the values below a key of the user root, by name.
    static std::map<std::u16string, DWORD> StoredTypes(LPCTSTR subkey)
    {
        // A key that cannot be opened gives an empty map, so a wrong subkey shows up as missing
        // values in the caller's checks.
        std::map<std::u16string, DWORD> types;
        HKEY key = nullptr;
        if (RegOpenKeyW(HKEY_CURRENT_USER, CString(u"Software\\Orvel\\Lumivault\\6.0\\") + subkey, &key) !=
            ERROR_SUCCESS)
            return types;
        // Walks the values by index until the call reports anything but success. The length is
        // both input and output, so it is set back to 256 in each turn; otherwise a short name
        // would leave too little room for the next. The data arguments are null because only the
        // type is wanted.
        for (DWORD index = 0;; ++index) {
            char16_t name[256] = {};
            DWORD length = 256;
            DWORD type = 0;
            if (RegEnumValueW(key, index, name, &length, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            types[name] = type;
        }
        RegCloseKey(key);
        return types;
    }

    // Stores a date the way the preferences keep it, as one number per part: MonthModeDate becomes
    // MonthModeDateYear, MonthModeDateMonth and so on. At most six parts may be given, in the
    // order of the names. leaveOut is the whole name of a part to skip, for a date with a gap.
    static void SetDate(LPCTSTR name, std::initializer_list<int> parts, LPCTSTR leaveOut = nullptr)
    {
        const char16_t* names[] = {u"Year", u"Month", u"Day", u"Hour", u"Min", u"Sec"};
        int i = 0;
        for (int part : parts) {
            if (leaveOut == nullptr || std::u16string_view(leaveOut) != names[i]) {
                ASSERT_TRUE(User().Set(Preferences, CString(name) + names[i], part));
            }
            // Advances for a skipped part too, so the parts after it keep their own names.
            ++i;
        }
    }

    // Reads in binary mode and by length, so zero bytes in a dock layout survive. A file that
    // cannot be opened gives an empty string, the same as an empty file.
    static std::string FileText(const CString& path)
    {
        std::ifstream in(path.ToUtf8(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CurrentUserTest, AnEmptyStoreGivesEveryDefaultAndTheSaveWritesEveryValueWithItsType)
{
    {
        // Nothing is stored yet, so every getter shows its default; closing the block then writes
        // the values counted below.
        CurrentUser user;
        struct Case {
            const char* name;
            long long value;
            long long expected;
        };
        // The names serve only as labels in failure messages. Some are the stored value's name
        // where the getter's differs, as with AutoSave and GetDocumentTimer.
        const Case cases[] = {
            {"LastAppMode", user.GetLastAppMode(), 64},
            {"PhotowellModeLoD", user.GetPhotowellModeLoD(), 2},
            {"PhotowellModeItemDimX", user.GetPhotowellModeItemDimX(), 135},
            {"TimelineDateModeItemDimY", user.GetTimelineDateModeItemDimY(), 95},
            {"NewCompressedBitmapCacheMaxDimX", user.GetNewCompressedBitmapCacheMaxDimX(), 80},
            {"LowResCacheJPGSaveQuality", user.GetLowResCacheJPGSaveQuality(), 80},
            {"ContiguousDefragLimitCheck", user.GetContiguousDefragLimitCheck(), 1},
            {"LargestContiguousDefragLimit", user.GetLargestContiguousDefragLimit(), 40},
            {"JPGSaveQuality", user.GetJPGSaveQuality(), 90},
            {"SlideShowExportWidth", user.GetSlideShowExportWidth(), 352},
            {"SlideShowUploadHeight", user.GetSlideShowUploadHeight(), 360},
            {"EmailSize", user.GetEmailSize(), 600},
            {"SendToMobileSize", user.GetSendToMobileSize(), 120},
            {"RenderedPrintImageDPIY", user.GetRenderedPrintImageDPIY(), 300},
            {"ContactSheetPrintRows", user.GetContactSheetPrintRows(), 4},
            {"ContactSheetPrintCols", user.GetContactSheetPrintCols(), 3},
            {"FlickrSize", user.GetFlickrSize(), 800},
            {"AutoArchiveInterval", user.GetAutoArchiveInterval(), 10},
            {"InitialRadaDodiFilterType", user.GetInitialRadaDodiFilterType(), 20},
            {"RadaDodiDarkCircleRemovalColour", user.GetRadaDodiDarkCircleRemovalColour(), 0xFFFFFF},
            {"DezavirArovudSwirlistColourStrength", user.GetDezavirArovudSwirlistColourStrength(), 150},
            {"DezavirArovudWaterColour1Detail", user.GetDezavirArovudWaterColour1Detail(), 70},
            {"PhotowellModeAscending", user.GetPhotowellModeAscending(), 1},
            {"PhotowellModeANDSearch", user.GetPhotowellModeANDSearch(), 0},
            {"m_bCDImportMaintainDir", user.GetCDImportMaintainDir(), 1},
            {"TimeZoneRelativeAdd", user.GetTimeZoneRelativeAdd(), 1},
            {"OpenDocument", user.GetOpenDocument(), 1},
            {"CmdRunningWarning", user.GetCmdRunningWarning(), 1},
            {"AutoSave", user.GetDocumentTimer(), 1},
            {"AutoSaveInterval", user.GetDocumentTimerMinutes(), 5},
            {"HoverPreview", user.GetHoverPreview(), 1},
            {"HoverPreviewDelay", user.GetHoverPreviewDelaySeconds(), 2},
        };
        for (const Case& each : cases)
            EXPECT_EQ(each.value, each.expected) << each.name;
        const CString documents = Home() + u"/Documents";
        const CString pictures = Home() + u"/Pictures";
        EXPECT_EQ(user.GetOpenDir(), documents);
        EXPECT_EQ(user.GetRepairBrowsePath(), documents);
        EXPECT_EQ(user.GetImportDir(), pictures);
        // The path ends in a slash, and the folder must already exist on disk when the preferences
        // are loaded, as the next line checks.
        EXPECT_EQ(user.GetUSBTwainCDImportPath(), pictures + u"/Orvel/");
        EXPECT_TRUE(std::filesystem::is_directory(m_folder / "Pictures/Orvel"));
        EXPECT_EQ(user.GetSlideShowName(), CString(u"My Slideshow"));
        EXPECT_EQ(user.GetYouTubeDescription(), CString(u"Uploaded using Orvel Lumivault"));
        EXPECT_TRUE(user.GetDocument().IsEmpty());
        EXPECT_TRUE(user.GetYouTubePassword().IsEmpty());
        EXPECT_EQ(user.GetFixedSizePrintDim(), O2DDblSize(53.0, 71.0));
        // Two defaults depend on today: on the 17th, month mode starts on the 17th and the
        // calendar on the 1st, both at midnight.
        const COleDateTime now = COleDateTime::GetCurrentTime();
        EXPECT_EQ(user.GetMonthModeDate(), COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0));
        EXPECT_EQ(user.GetCalendarDate(), COleDateTime(now.GetYear(), now.GetMonth(), 1, 0, 0, 0));
        EXPECT_EQ(double(user.GetTimeZoneRelativeDate()), 0.0);
        EXPECT_TRUE(user.GetArchiveLogPath().IsEmpty());
        EXPECT_TRUE(user.GetImportCameraPorts().IsEmpty());
        EXPECT_TRUE(user.AreAllWarningsOn());
    }
    std::map<DWORD, int> counts;
    const auto types = StoredTypes(Preferences);
    for (const auto& [name, type] : types)
        ++counts[type];
    // A preference that is added, removed or given another type changes these counts and has to be
    // reflected here. 219 + 27 + 1 = 247, so the total below also rules out values of a further
    // type.
    EXPECT_EQ(counts[REG_DWORD], 219);
    EXPECT_EQ(counts[REG_SZ], 27);
    EXPECT_EQ(counts[REG_BINARY], 1);
    EXPECT_EQ(types.size(), 247u);
    // An empty list of ports is still written, as a string.
    EXPECT_EQ(types.at(u"ImportCameraPorts"), static_cast<DWORD>(REG_SZ));
    for (const char16_t* kept : {u"AutoSave", u"AutoSaveInterval", u"HoverPreview", u"HoverPreviewDelay"})
        EXPECT_EQ(types.at(kept), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(types.at(u"FixedSizePrints"), static_cast<DWORD>(REG_BINARY));
    for (const char16_t* password : {u"PixManiaPassword", u"YouTubePassword", u"ShutterflyPassword"})
        EXPECT_EQ(types.count(password), 0u);
    // One part stands for the whole: dates and spans are stored as a separate number for each
    // part.
    EXPECT_EQ(types.at(u"CalendarDateSec"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(types.at(u"m_TimeZoneRelativeDateD"), static_cast<DWORD>(REG_DWORD));
    // These are read at load but must not appear through a save, or a default would look like the
    // user's own choice.
    for (const char16_t* readOnly : {u"OpenDocument", u"QuickDiscLogging", u"ArchiveLogging"})
        EXPECT_EQ(types.count(readOnly), 0u);
    EXPECT_EQ(StoredTypes(u"Settings").size(), 4u);
}

TEST_F(CurrentUserTest, TheDefragLimitIsClampedAndEnumerationsAreTakenAsStored)
{
    struct Case {
        int stored;
        int limit;
    };
    // The limit is held to 0 to 100, so 250 becomes 100 and -5 becomes 0, with both ends allowed.
    // The application mode is given the same numbers and must come back unchanged, even -5.
    for (const Case& each : {Case{250, 100}, Case{-5, 0}, Case{100, 100}, Case{0, 0}, Case{55, 55}}) {
        ASSERT_TRUE(User().Set(Preferences, u"LargestContiguousDefragLimit", each.stored));
        ASSERT_TRUE(User().Set(Preferences, u"LastAppMode", each.stored));
        CurrentUser user;
        EXPECT_EQ(user.GetLargestContiguousDefragLimit(), each.limit) << each.stored;
        EXPECT_EQ(user.GetLastAppMode(), each.stored);
    }
}

// Without a display there is one monitor, 1280 x 1024 at the origin.
TEST_F(CurrentUserTest, TheSlideShowRectangleIsTheWholeMonitorNearestTheStoredOne)
{
    const CRect monitor(0, 0, 1280, 1024);
    {
        CurrentUser user;
        EXPECT_EQ(user.GetSlideShowRect(), monitor) << "the primary monitor by default";
    }
    struct Case {
        const char* name;
        CRect stored;
    };
    // The stored rectangle only chooses the monitor; its size is dropped, so even the 300 x 200
    // one inside gives the full 1280 x 1024. The second begins at x = 1280, exactly where the
    // monitor ends, so it does not overlap and the nearest monitor has to be found.
    const Case cases[] = {
        {"inside", CRect(100, 100, 400, 300)},
        {"on a monitor no longer attached", CRect(1280, 0, 2560, 1024)},
        {"far away", CRect(-5000, -4000, -4800, -3900)},
        {"empty", CRect(0, 0, 0, 0)},
    };
    for (const Case& each : cases) {
        const char16_t* names[] = {u"SlideShowRectL", u"SlideShowRectT", u"SlideShowRectR", u"SlideShowRectB"};
        const int values[] = {each.stored.left, each.stored.top, each.stored.right, each.stored.bottom};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(User().Set(Preferences, names[i], values[i]));
        }
        CurrentUser user;
        EXPECT_EQ(user.GetSlideShowRect(), monitor) << each.name;
    }
}

TEST_F(CurrentUserTest, LoggingSwitchesSetTheLogPathsAndAreNeverWrittenBack)
{
    struct Case {
        int quickDisc; // -1: missing
        int archive;
        bool quickDiscLog;
        bool archiveLog;
    };
    const Case cases[] = {{-1, 1, false, true}, {1, -1, true, false}, {1, 1, true, true}, {0, 0, false, false}};
    for (const Case& each : cases) {
        // Gives each case its own number in the trace: -9, 9, 11 and 0.
        SCOPED_TRACE(each.quickDisc * 10 + each.archive);
        User().Set(Preferences, u"QuickDiscLogging", each.quickDisc);
        User().Set(Preferences, u"ArchiveLogging", each.archive);
        // Text replaces the -1 just written, so reading a number fails as it would for a missing
        // value, and the log must stay off.
        if (each.quickDisc < 0)
            User().Set(Preferences, u"QuickDiscLogging", u"not a number");
        if (each.archive < 0)
            User().Set(Preferences, u"ArchiveLogging", u"not a number");
        CurrentUser user;
        EXPECT_EQ(user.GetQuickDiscLogPath(),
                  each.quickDiscLog ? Home() + u"/Documents/QuickDiscLog.txt" : CString());
        EXPECT_EQ(user.GetArchiveLogPath(), each.archiveLog ? Home() + u"/Documents/ArchiveLog.txt" : CString());
    }
    // Clears what the loop left, so that the two switches set next are the only preferences stored
    // before the load.
    RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Orvel\\Lumivault\\6.0\\Preferences");
    ASSERT_TRUE(User().Set(Preferences, u"ArchiveLogging", 1));
    ASSERT_TRUE(User().Set(Preferences, u"OpenDocument", 0));
    {
        CurrentUser user;
        EXPECT_FALSE(user.GetOpenDocument());
    }
    // Starts at a number that neither check expects, so a read that leaves it alone cannot pass
    // for a stored 1.
    int value = 7;
    EXPECT_TRUE(User().Get(Preferences, u"ArchiveLogging", value));
    EXPECT_EQ(value, 1) << "the stored switch stays as the user set it";
    // The stored 0 differs from the default of 1, so a save that wrote the default back would show
    // here.
    EXPECT_TRUE(User().Get(Preferences, u"OpenDocument", value));
    EXPECT_EQ(value, 0);
}

TEST_F(CurrentUserTest, DatesNeedAllSixPartsAndAnImpossibleDateReadsAsInvalid)
{
    // Without its day the whole date falls back to today; the five parts that are there are not
    // mixed with the default.
    SetDate(u"MonthModeDate", {2010, 6, 15, 10, 20, 30}, u"Day");
    // All six parts are present, so the date is built and 30 February is then marked invalid; it
    // is not replaced by the default.
    SetDate(u"CalendarDate", {2009, 2, 30, 0, 0, 0});
    SetDate(u"AutoArchiveTime", {2008, 12, 25, 18, 5, 9});
    // Days, hours and minutes without seconds, so the span counts as incomplete and stays at zero.
    ASSERT_TRUE(User().Set(Preferences, u"m_TimeZoneRelativeDateD", 2));
    ASSERT_TRUE(User().Set(Preferences, u"m_TimeZoneRelativeDateH", 3));
    ASSERT_TRUE(User().Set(Preferences, u"m_TimeZoneRelativeDateM", 4));
    const COleDateTime now = COleDateTime::GetCurrentTime();
    {
        CurrentUser user;
        EXPECT_EQ(user.GetMonthModeDate(), COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0));
        EXPECT_EQ(user.GetCalendarDate().GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(user.GetAutoArchiveTime(), COleDateTime(2008, 12, 25, 18, 5, 9));
        EXPECT_EQ(double(user.GetTimeZoneRelativeDate()), 0.0) << "a span without seconds keeps its default";
        user.SetMonthModeDateRangeFrom(COleDateTime(2011, 3, 4, 5, 6, 7));
        user.SetMonthModeDateRangeTo(COleDateTime(2011, 4, 30, 23, 59, 58));
        user.SetTimeZoneRelativeDate(COleDateTimeSpan(1, 2, 3, 4));
    }
    Restart();
    CurrentUser user;
    EXPECT_EQ(user.GetMonthModeDateRangeFrom(), COleDateTime(2011, 3, 4, 5, 6, 7));
    EXPECT_EQ(user.GetMonthModeDateRangeTo(), COleDateTime(2011, 4, 30, 23, 59, 58));
    // Each getter gives one component, not the running total: the hours are 2, not 26.
    EXPECT_EQ(user.GetTimeZoneRelativeDate().GetDays(), 1);
    EXPECT_EQ(user.GetTimeZoneRelativeDate().GetHours(), 2);
    EXPECT_EQ(user.GetTimeZoneRelativeDate().GetMinutes(), 3);
    EXPECT_EQ(user.GetTimeZoneRelativeDate().GetSeconds(), 4);
}

TEST_F(CurrentUserTest, FloatsAreStoredAsSinglePrecisionBits)
{
    {
        CurrentUser user;
        user.SetFixedSizePrintDim(O2DDblSize(53.0, 0.1));
    }
    unsigned int bits = 0;
    ASSERT_TRUE(User().Get(Preferences, u"FixedSizePrintDimX", bits));
    // 53 is 1.65625 * 2^5: the exponent is stored as 5 + 127 = 132 and the fraction .65625 follows
    // it, which gives these bits.
    EXPECT_EQ(bits, 0x42540000u);
    CurrentUser user;
    EXPECT_EQ(user.GetFixedSizePrintDim().cx, 53.0);
    // 53 is exact in single precision, but 0.1 is not. It comes back as the widened float, about
    // 0.1000000015, and the last check makes sure that the precision really was lost on the way.
    EXPECT_EQ(user.GetFixedSizePrintDim().cy, static_cast<double>(0.1f));
    EXPECT_NE(user.GetFixedSizePrintDim().cy, 0.1);
}

// Passwords never reach the hive: they are kept in the secret store once stored, and the encoded
// ones an older version left in the hive move there at the next load and leave the hive.
TEST_F(CurrentUserTest, PasswordsLiveInTheSecretStoreAndOldEncodedOnesMoveThere)
{
    {
        // The passwords are set but StorePasswords is not called, so the save at the end of the
        // block must leave them out of both places.
        CurrentUser user;
        user.SetPixManiaPassword(u"hunter2hunter2");
        user.SetYouTubePassword(u"p\u00e4ss");
    }
    CString stored;
    for (const char16_t* name : {u"PixManiaPassword", u"YouTubePassword", u"ShutterflyPassword"})
        EXPECT_FALSE(User().Get(Preferences, name, stored)) << CString(name);
    EXPECT_TRUE(secrets.secrets.empty()); // set, but no login stored them
    {
        CurrentUser user;
        EXPECT_TRUE(user.GetYouTubePassword().IsEmpty());
        user.SetYouTubePassword(u"p\u00e4ss");
        user.StorePasswords();
    }
    // Comparing the whole map also shows that the two empty passwords made no entries.
    EXPECT_EQ(secrets.secrets, (std::map<CString, CString>{{u"YouTubePassword", u"p\u00e4ss"}}));
    EXPECT_EQ(CurrentUser().GetYouTubePassword(), CString(u"p\u00e4ss"));

    // Empties the store so that whatever it holds afterwards can only have come from the hive.
    secrets.secrets.clear();
    // Gives the test the encoder with which the old values were written. RegistryType is a virtual
    // base, so this most derived struct has to initialise it itself.
    struct Encoder : RegistryStrings {
        Encoder() : RegistryType(OCAppRegistry::UserRoot), RegistryStrings(OCAppRegistry::UserRoot, false) {}
    } encoder;
    const struct {
        const char16_t* name;
        const char16_t* password;
    } old[] = {{u"PixManiaPassword", u"hunter2hunter2"}, {u"YouTubePassword", u"tube\u00e9"}, {u"ShutterflyPassword", u"fly"}};
    for (const auto& each : old)
        ASSERT_TRUE(User().Set(Preferences, each.name, static_cast<LPCTSTR>(encoder.EncodePassword(each.password))));
    {
        // Loading decodes the three old values; the loop after the block checks that each is now
        // in the secret store and gone from the hive.
        CurrentUser user;
        EXPECT_EQ(user.GetPixManiaPassword(), CString(u"hunter2hunter2"));
        EXPECT_EQ(user.GetYouTubePassword(), CString(u"tube\u00e9"));
        EXPECT_EQ(user.GetShutterflyPassword(), CString(u"fly"));
    }
    for (const auto& each : old) {
        EXPECT_EQ(secrets.secrets[each.name], CString(each.password)) << CString(each.name);
        EXPECT_FALSE(User().Get(Preferences, each.name, stored)) << CString(each.name);
    }
    // Writes the hive out before its file is searched, so the text shows the state after the move.
    // The names are looked for because a value left behind would be in encoded form.
    ASSERT_TRUE(Registry::Flush());
    std::ifstream hive(m_folder / "Orvel/user.reg");
    const std::string text((std::istreambuf_iterator<char>(hive)), std::istreambuf_iterator<char>());
    for (const char* name : {"PixManiaPassword", "YouTubePassword", "ShutterflyPassword"})
        EXPECT_EQ(text.find(name), std::string::npos) << name;
}

TEST_F(CurrentUserTest, DockStatesTravelThroughTemporaryFiles)
{
    CString monthFile;
    {
        CurrentUser user;
        // Each of these modes gets an existing but empty file, since no layout has been stored
        // yet. Mode 2 has no dock state and gets an empty path.
        for (int mode : {4, 8, 16, 64}) {
            const CString path = user.GetDockStateFile(mode);
            ASSERT_FALSE(path.IsEmpty()) << mode;
            EXPECT_EQ(path.Right(3), CString(u".ar"));
            EXPECT_TRUE(std::filesystem::exists(path.ToUtf8()));
            EXPECT_EQ(std::filesystem::file_size(path.ToUtf8()), 0u);
        }
        EXPECT_TRUE(user.GetDockStateFile(2).IsEmpty());
        monthFile = user.GetDockStateFile(8);
        // The length is given because the text has a zero inside: 4 + 1 + 6 = 11 bytes. The
        // temporary stream closes at the end of the statement, so the bytes are in the file before
        // the user object is destroyed and collects them.
        std::ofstream(monthFile.ToUtf8(), std::ios::binary) << std::string("dock\0layout", 11);
    }
    // The end of the object moves the file's content into the registry and removes the file.
    EXPECT_FALSE(std::filesystem::exists(monthFile.ToUtf8()));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(User().Get(u"Settings", u"MonthModeDockState", bytes));
    EXPECT_EQ(bytes.size(), 11u);
    Restart();
    CurrentUser user;
    // The layout comes back through a new temporary file, zero byte included, while a mode whose
    // file was left empty stays empty.
    EXPECT_EQ(FileText(user.GetDockStateFile(8)), std::string("dock\0layout", 11));
    EXPECT_EQ(FileText(user.GetDockStateFile(4)), std::string());
}

TEST_F(CurrentUserTest, ItemSizesComeFromTheLevelAndPresetTable)
{
    CurrentUser user;
    // The user's own size is not square and matches no entry of the table, so a wrong fallback or
    // swapped axes would show.
    user.SetPhotowellSwatchModeItemDimX(111);
    user.SetPhotowellSwatchModeItemDimY(99);
    struct Case {
        int preset;
        int level;
        CSize size;
    };
    // Level 1 starts at 30 and level 2 at 95, and each preset step adds 50: preset 2 at level 2 is
    // 95 + 2 * 50 = 195. A preset outside 0 to 2, or level 0, gives the user's own size.
    const Case cases[] = {{0, 1, {30, 30}},   {1, 1, {80, 80}},   {2, 1, {130, 130}}, {0, 2, {95, 95}},
                          {1, 2, {145, 145}}, {2, 2, {195, 195}}, {3, 1, {111, 99}},  {1, 0, {111, 99}},
                          {-1, 2, {111, 99}}};
    for (const Case& each : cases) {
        EXPECT_EQ(user.GetItemDim(each.preset, each.level), each.size) << each.preset << "," << each.level;
        EXPECT_EQ(user.GetPresetItemDim(each.preset, each.level), each.size);
    }
    EXPECT_EQ(CurrentUser::GetMinItemDim(0), CSize(30, 30));
    EXPECT_EQ(CurrentUser::GetMinItemDim(2), CSize(95, 95));
    EXPECT_EQ(DateKindFromSortOrder(3), 3);
    // A sort order of 3 passes through as it is, but 4 falls back to 0.
    EXPECT_EQ(DateKindFromSortOrder(4), 0);
}

TEST_F(CurrentUserTest, ProfilePathsAreAbbreviatedOnlyWhenTheyBeginWithTheProfileFolder)
{
    CurrentUser user;
    ASSERT_EQ(user.GetProfileFolder(), Home());
    const CString inside = Home() + u"/Pictures/Summer/beach.jpg";
    CString shortened = inside;
    user.AbbreviateProfilePath(shortened);
    // The profile folder must be gone and the rest of the path kept, so that expanding can restore
    // exactly the same path.
    EXPECT_EQ(shortened.Find(Home()), -1);
    EXPECT_NE(shortened.Find(u"/Pictures/Summer/beach.jpg"), -1);
    CString expanded;
    user.ExpandProfilePath(shortened, expanded);
    EXPECT_EQ(expanded, inside);
    // The first path contains the profile folder, though not at its start, so a search and replace
    // would spoil it. Expanding must also leave a path alone that was never shortened.
    for (const CString& outside : {CString(u"/srv/copy") + Home() + u"/x.jpg", CString(u"/elsewhere/x.jpg")}) {
        CString path = outside;
        user.AbbreviateProfilePath(path);
        EXPECT_EQ(path, outside);
        user.ExpandProfilePath(outside, expanded);
        EXPECT_EQ(expanded, outside);
    }
}

TEST_F(CurrentUserTest, TheDisplayFormShortensOnlyPathsInsideTheHomeFolderComparedExactly)
{
    CurrentUser user;
    const struct {
        CString path;
        bool shortened;
    } cases[] = {
        {Home() + u"/Pictures/card", true},
        {Home(), true},
        {Home() + u"extra/Pictures", false},
        {Home().MakeUpper() + u"/Pictures", Home() == Home().MakeUpper()},
        {CString(u"/media/card/DCIM"), false},
    };
    for (const auto& c : cases) {
        CString path = c.path;
        user.GetDisplayPath(path);
        CString abbreviated = c.path;
        user.AbbreviateProfilePath(abbreviated);
        EXPECT_EQ(path, c.shortened ? abbreviated : c.path) << c.path.ToUtf8();
        // The comparison above would also hold if neither function did anything; this one demands
        // a real change for paths inside the home folder.
        EXPECT_EQ(path != c.path, c.shortened) << c.path.ToUtf8();
    }
}

TEST_F(CurrentUserTest, SilencedQuestionsStayOffUntilAllAreReset)
{
    {
        CurrentUser user;
        user.SetFullAlbumPrintWarning(FALSE);
        EXPECT_FALSE(user.AreAllWarningsOn());
    }
    CurrentUser user;
    EXPECT_FALSE(user.GetFullAlbumPrintWarning());
    // One question was silenced in an earlier session and this one just now; a single reset must
    // bring back both.
    user.SetRunQuestionFlag(FALSE);
    user.ResetAllWarnings();
    EXPECT_TRUE(user.AreAllWarningsOn());
    EXPECT_TRUE(user.GetFullAlbumPrintWarning());
    EXPECT_TRUE(user.GetRunQuestionFlag());
}

TEST_F(CurrentUserTest, FixedPrintSizesRoundTripAndADamagedValueIsIgnored)
{
    {
        CurrentUser user;
        FixedSizePrint print;
        print.SetName(u"Passport");
        print.SetSize(O2DDblSize(35, 45));
        print.SetUserDefined(TRUE);
        user.AddFixedSizePrint(print);
        // The same object is changed and added again, so AddFixedSizePrint has to keep a copy;
        // otherwise both entries would read Square.
        print.SetName(u"Square");
        print.SetSize(O2DDblSize(100.5, 100.5));
        user.AddFixedSizePrint(print);
    }
    std::vector<BYTE> stored;
    ASSERT_TRUE(User().Get(Preferences, u"FixedSizePrints", stored));
    ASSERT_GE(stored.size(), 2u);
    // Puts the first two bytes together as a little-endian word.
    EXPECT_EQ(stored[0] | (stored[1] << 8), 0) << "the list's class schema word comes first";
    {
        CurrentUser user;
        CPtrArray prints;
        user.GetFixedSizePrints(prints);
        ASSERT_EQ(prints.GetSize(), 2);
        const auto* first = static_cast<FixedSizePrint*>(prints[0]);
        const auto* second = static_cast<FixedSizePrint*>(prints[1]);
        EXPECT_EQ(first->GetName(), CString(u"Passport"));
        EXPECT_EQ(first->GetSize(), O2DDblSize(35, 45));
        EXPECT_TRUE(first->GetUserDefined());
        EXPECT_EQ(second->GetSize(), O2DDblSize(100.5, 100.5));
    }
    // The fifth entry is the good value without its last three bytes. Its first print may still be
    // complete, yet a list that breaks off must give no prints at all.
    const std::vector<std::vector<BYTE>> damaged = {
        {},
        {1, 0},
        {0, 0, 0xFF, 0xFF},
        {0, 0, 5, 0, 0xFF, 0xFF, 1, 0, 3, 0, 'B', 'a', 'd'},
        std::vector<BYTE>(stored.begin(), stored.end() - 3),
        {9, 0, 0, 0},
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(User().Set(Preferences, u"FixedSizePrints", bytes));
        // The damaged value must neither throw out of the constructor nor leave a partial list.
        // The object saves at the end of each turn, so every turn writes its own bytes before
        // loading.
        CurrentUser user;
        CPtrArray prints;
        user.GetFixedSizePrints(prints);
        EXPECT_EQ(prints.GetSize(), 0);
    }
}

TEST_F(CurrentUserTest, StartingTwiceKeepsAChangedValue)
{
    {
        CurrentUser user;
        // Each value set here differs from its default, such as 71 against 90 and 12 minutes
        // against 5, so falling back to a default cannot pass.
        user.SetJPGSaveQuality(71);
        user.SetDocument(Home() + u"/Documents/Holidays.lmv");
        user.SetPhotowellModeMaximised(TRUE);
        user.SetDocumentTimer(FALSE);
        user.SetDocumentTimerMinutes(12);
        user.SetHoverPreview(FALSE);
        user.SetHoverPreviewDelay(7);
    }
    // The first object has already saved by now. After the flush and the restart, the second one
    // must get its values from the store.
    ASSERT_TRUE(Registry::Flush());
    Restart();
    CurrentUser user;
    EXPECT_EQ(user.GetJPGSaveQuality(), 71);
    EXPECT_EQ(user.GetDocument(), Home() + u"/Documents/Holidays.lmv");
    EXPECT_TRUE(user.GetPhotowellModeMaximised());
    EXPECT_FALSE(user.GetDocumentTimer()) << "autosave";
    EXPECT_EQ(user.GetDocumentTimerMinutes(), 12);
    EXPECT_FALSE(user.GetHoverPreview());
    EXPECT_EQ(user.GetHoverPreviewDelaySeconds(), 7);
}

} // namespace
