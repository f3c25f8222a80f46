/*
 * Fills a user's settings from tables that pair a stored name with a member, so defaults, loading
 * and saving walk the same lists. Construction finds the folders, sets defaults that depend on
 * them, then reads the registry; destruction writes everything back. Passwords go through a secret
 * store, and docking layouts spend the run as temporary files. Dates, spans, floats and serialized
 * objects have paired read and write helpers that must agree on their format. The remaining
 * methods size thumbnails, shorten and expand paths under the profile folder, and hold state for
 * the run.
 */
#include "src/settings/CurrentUser.h"

#include "src/base/ProfilePathForms.h"
#include "src/settings/RegistryNames.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

#include "outside/ui/Monitors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/archive/PtrMapsSession.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFolders.h"
#include "platform/registry/SecretStore.h"

#include <cstring>
#include <vector>

namespace {

// The log names begin with a slash because LoadLogPaths appends them directly to a folder.
constexpr const char16_t* QuickDiscLogName = u"/QuickDiscLog.txt";
constexpr const char16_t* ArchiveLogName = u"/ArchiveLog.txt";
// These strings are the names under which values are already stored, the m_ prefix included.
// Changing one would make Load miss what earlier runs saved.
constexpr const char16_t* TimeSpanName = u"m_TimeZoneRelativeDate";
constexpr const char16_t* CDImportMaintainDirName = u"m_bCDImportMaintainDir";
constexpr const char16_t* FixedSizePrintsName = u"FixedSizePrints";
constexpr const char16_t* FixedSizePrintDimXName = u"FixedSizePrintDimX";
constexpr const char16_t* FixedSizePrintDimYName = u"FixedSizePrintDimY";
constexpr const char16_t* ColourName = u"RadaDodiDarkCircleRemovalColour";

// Ties a view mode to the registry value that holds its docking layout.
struct DockStateEntry {
    int viewModeId;
    const char16_t* valueName;
};
// LoadDockStates and SaveDockStates both walk this table, so a mode needs a row here to have its
// layout kept.
constexpr DockStateEntry DockStates[] = {
    {CurrentUser::ViewModePhotowellInfo, u"PhotowellInfoModeDockState"},
    {CurrentUser::ViewModeMonth, u"MonthModeDockState"},
    {CurrentUser::ViewModeYear, u"YearModeDockState"},
    {CurrentUser::ViewModeTimeline, u"TimelineModeDockState"},
};

// Suffixes added to a base name, one registry value for each part. The span
// m_TimeZoneRelativeDate, for example, is stored as m_TimeZoneRelativeDateD, H, M and S. The order
// must match the arrays in the date and span helpers.
constexpr const char16_t* DateParts[] = {u"Year", u"Month", u"Day", u"Hour", u"Min", u"Sec"};
constexpr const char16_t* SpanParts[] = {u"D", u"H", u"M", u"S"};

// Docking layouts are a few kilobytes; a stored block far larger is not one.
constexpr UINT MaxDockStateSize = 16u << 20;

// Returns an empty string on failure, which FindKnownFolders takes as a sign to keep its fallback.
CString ShellFolder(int csidl)
{
    // SHGetFolderPath requires a buffer of at least MAX_PATH characters.
    TCHAR path[MAX_PATH] = {};
    if (SHGetFolderPath(nullptr, csidl, nullptr, 0, path) != S_OK)
        return CString();
    return CString(path);
}

// Reads the parts in order, stopping at the first one missing; true only when all were read.
template <std::size_t N>
bool ReadParts(OCRegistry& registry, LPCTSTR key, LPCTSTR name, const char16_t* const (&parts)[N], int (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        // Parts read before a missing one are already in values by then, so callers pass a local
        // array and touch their result only on success.
        if (!registry.Get(key, CString(name) + parts[i], values[i]))
            return false;
    }
    return true;
}

// Both arrays share N, so a value array whose length differs from its suffix table does not
// compile.
template <std::size_t N>
void WriteParts(OCRegistry& registry, LPCTSTR key, LPCTSTR name, const char16_t* const (&parts)[N],
                const int (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        registry.Set(key, CString(name) + parts[i], values[i]);
}

// A new file name for one docking layout in the run's temporary folder.
CString NewDockStateFile()
{
    CString path;
    // An empty result tells the caller that there is no file to write or delete.
    if (!TempFolder::Instance().GetTempFileName(path, TempFileInfo(CurrentUser::DockStateFileExtension)))
        return CString();
    return path;
}

} // namespace

int DateKindFromSortOrder(int order)
{
    // Order 2 gives 2, while 0, 4 and negative orders give 0.
    return order >= 1 && order <= 3 ? order : 0;
}

// The empty u"" joined to the stringized name makes a UTF-16 literal. An entry AutoSave would thus
// become u"AutoSave" with a pointer to m_AutoSave, so renaming a list entry also renames its
// stored value.
#define LUMIVAULT_ENTRY(Name, Default) {u"" #Name, &CurrentUser::m_##Name, Default},
// Ints, bools and warnings share one table because all three are plain int members. The warning
// lists carry no default of their own, so the wrapper macro supplies 1, which means on.
const CurrentUser::IntValue CurrentUser::s_intValues[] = {
    LUMIVAULT_USER_INTS(LUMIVAULT_ENTRY) LUMIVAULT_USER_BOOLS(LUMIVAULT_ENTRY)
#define LUMIVAULT_WARNING_ENTRY(Name) LUMIVAULT_ENTRY(Name, 1)
        LUMIVAULT_USER_WARNINGS(LUMIVAULT_WARNING_ENTRY)
#undef LUMIVAULT_WARNING_ENTRY
};
// Atomic members have a different pointer-to-member type and need load and store, hence a table of
// their own.
const CurrentUser::SharedIntValue CurrentUser::s_sharedIntValues[] = {LUMIVAULT_USER_SHARED_INTS(LUMIVAULT_ENTRY)};
const CurrentUser::DateValue CurrentUser::s_dateValues[] = {LUMIVAULT_USER_DATES(LUMIVAULT_ENTRY)};
#undef LUMIVAULT_ENTRY
#define LUMIVAULT_ENTRY(Name, DefaultKind, DefaultText) {u"" #Name, &CurrentUser::m_##Name, DefaultKind, DefaultText},
const CurrentUser::StringValue CurrentUser::s_stringValues[] = {LUMIVAULT_USER_STRINGS(LUMIVAULT_ENTRY)};
#undef LUMIVAULT_ENTRY
#define LUMIVAULT_ENTRY(Name) {u"" #Name, &CurrentUser::m_##Name, Empty, nullptr},
// Kept apart from s_stringValues so that the string loop in Save cannot write a password to the
// registry.
const CurrentUser::StringValue CurrentUser::s_passwordValues[] = {LUMIVAULT_USER_PASSWORDS(LUMIVAULT_ENTRY)};
#undef LUMIVAULT_ENTRY

CurrentUser::CurrentUser()
    : RegistryType(OCAppRegistry::UserRoot), RegistryStrings(OCAppRegistry::UserRoot, false)
{
    // The folders must be known before SetDefaults, which copies them into string settings. Load
    // comes after the defaults so that stored values replace them and not the reverse.
    FindKnownFolders();
    SetDefaults();
    Load();
    LoadDockStates();
}

CurrentUser::~CurrentUser()
{
    // Saving must come first: it reads the layout files and the print list, which the lines below
    // delete.
    Save();
    m_fixedSizePrints.DeleteAll();
    for (const auto& [viewModeId, path] : m_dockStateFiles) {
        if (!path.IsEmpty())
            DeleteFile(path);
    }
    m_dockStateFiles.clear();
}

void CurrentUser::FindKnownFolders()
{
    m_documentsFolder = ShellFolder(CSIDL_PERSONAL);
    // Pictures and videos start as the documents folder and keep it when their own lookup returns
    // nothing.
    m_picturesFolder = m_documentsFolder;
    m_videosFolder = m_documentsFolder;
    if (CString pictures = ShellFolder(CSIDL_MYPICTURES); !pictures.IsEmpty())
        m_picturesFolder = pictures;
    if (CString videos = ShellFolder(CSIDL_MYVIDEO); !videos.IsEmpty())
        m_videosFolder = videos;
    if (CString appData = ShellFolder(CSIDL_APPDATA); !appData.IsEmpty()) {
        // CreateDirectory makes one level at a time, so each parent is created before the next
        // name is added. Its result is ignored because the folder usually exists already.
        for (const char16_t* part : {RegistryNames::Maker, RegistryNames::Product, RegistryNames::Version}) {
            appData += u"/";
            appData += part;
            CreateDirectory(appData, nullptr);
        }
        // Assigned only after a successful lookup; otherwise the member stays empty.
        m_AppDataFolder = appData;
    }
    // The profile folder is taken to be the parent of the documents folder: /home/user/Documents
    // gives /home/user. A path without a slash is used whole.
    const int lastSeparator = m_documentsFolder.ReverseFind(u'/');
    m_profileFolder = lastSeparator >= 0 ? m_documentsFolder.Left(lastSeparator) : m_documentsFolder;
    m_profileFolderLower = m_profileFolder;
    m_profileFolderLower.MakeLower();
    // Needs m_profileFolder, so it has to follow the lines that set it.
    BuildProfileAbbreviation();
}

void CurrentUser::BuildProfileAbbreviation()
{
    // Everything below derives from this one object, so the parts, the prefix and its lower-case
    // copy describe the same folder. Run this again whenever m_profileFolder changes.
    const ProfilePathForms forms(m_profileFolder);
    m_profileParts.Copy(forms.GetRealComponents());
    m_profileAbbreviatedParts.Copy(forms.GetDisplayComponents());
    m_ProfileAbbreviation = forms.GetDisplayPrefix();
    m_profileAbbreviationLower = m_ProfileAbbreviation;
    m_profileAbbreviationLower.MakeLower();
}

void CurrentUser::SetDefaults()
{
    // The clock is read once so the three date defaults agree. At 14:30 on 17 May, today is 17 May
    // at 00:00, monthStart is 1 May at 00:00 and now keeps the time.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    const COleDateTime monthStart(now.GetYear(), now.GetMonth(), 1, 0, 0, 0);
    for (const IntValue& value : s_intValues)
        this->*value.member = value.defaultValue;
    for (const SharedIntValue& value : s_sharedIntValues)
        (this->*value.member).store(value.defaultValue);
    // Placed after the integer loops because the four edges are themselves table values, whose
    // table defaults would otherwise overwrite the monitor's rectangle.
    SetSlideShowRect(CRect(OUIGetMonitorRect(OUIGetPrimaryMonitor(), FALSE)));
    for (const StringValue& value : s_stringValues) {
        CString& member = this->*value.member;
        // Only the Text kind uses defaultText; the folder kinds depend on FindKnownFolders having
        // run.
        switch (value.defaultKind) {
        case Empty: member.Empty(); break;
        case Documents: member = m_documentsFolder; break;
        case Pictures: member = m_picturesFolder; break;
        case Text: member = value.defaultText; break;
        case ImportCopyFolder:
            // This default creates its folder at every construction, even when Load then puts
            // another path in the member.
            member = m_picturesFolder + u"/" + RegistryNames::Maker + u"/";
            CreateDirectory(member, nullptr);
            break;
        }
    }
    for (const StringValue& value : s_passwordValues)
        (this->*value.member).Empty();
    // Any kind other than Today and MonthStart falls through to the current time.
    for (const DateValue& value : s_dateValues)
        this->*value.member = value.defaultKind == Today ? today : value.defaultKind == MonthStart ? monthStart : now;
    // These members are in none of the tables, so each needs its own line here and again in Load.
    // A new one of this sort has to be added by hand in each place.
    m_CDImportMaintainDir = TRUE;
    m_RadaDodiDarkCircleRemovalColour = 0xFFFFFF;
    m_TimeZoneRelativeDate = COleDateTimeSpan();
    m_FixedSizePrintDim = O2DDblSize(53.0, 71.0);
    m_OpenDocument = TRUE;
}

void CurrentUser::Load()
{
    // Without a registry the defaults stay in force and nothing below runs, the password and log
    // path steps included.
    OCRegistry* registry = GetRegistry();
    if (registry == nullptr)
        return;
    const LPCTSTR key = RegistryNames::Preferences;
    for (const IntValue& value : s_intValues)
        registry->Get(key, value.name, this->*value.member);
    for (const SharedIntValue& value : s_sharedIntValues) {
        // Get cannot write into an atomic, so the value goes through a local that starts as the
        // current setting.
        int number = (this->*value.member).load();
        if (registry->Get(key, value.name, number))
            (this->*value.member).store(number);
    }
    // A stored limit outside 0 to 100 is pulled to the nearer end: 250 becomes 100 and -5 becomes
    // 0.
    SetLargestContiguousDefragLimit(std::clamp(GetLargestContiguousDefragLimit(), 0, 100));
    // The stored rectangle only chooses a monitor: the nearest one still attached.
    const CRect stored = GetSlideShowRect();
    SetSlideShowRect(CRect(OUIGetMonitorRect(OUIMonitorFromRect(&stored, MONITOR_DEFAULTTONEAREST), FALSE)));
    registry->Get(key, ColourName, m_RadaDodiDarkCircleRemovalColour);
    registry->Get(key, CDImportMaintainDirName, m_CDImportMaintainDir);
    registry->Get(key, u"OpenDocument", m_OpenDocument);
    for (const StringValue& value : s_stringValues)
        registry->Get(key, value.name, this->*value.member);
    LoadPasswords(*registry);
    LoadLogPaths(*registry);
    for (const DateValue& value : s_dateValues)
        ReadDate(*registry, key, value.name, &(this->*value.member));
    ReadTimeSpan(*registry, key, TimeSpanName, &m_TimeZoneRelativeDate);
    float dimension = 0.0f;
    // Width and height are read separately, so if one is missing only that one keeps its default.
    if (ReadFloat(*registry, key, FixedSizePrintDimXName, &dimension))
        m_FixedSizePrintDim.cx = dimension;
    if (ReadFloat(*registry, key, FixedSizePrintDimYName, &dimension))
        m_FixedSizePrintDim.cy = dimension;
    // Read into a list of its own, so a damaged value leaves the current list whole.
    FixedSizePrintArray prints;
    if (ReadObject(*registry, key, FixedSizePrintsName, prints))
        m_fixedSizePrints.Swap(prints);
}

void CurrentUser::LoadLogPaths(OCRegistry& registry)
{
    // Both flags start at 0, so a value missing from the registry leaves its log off.
    int quickDisc = 0;
    int archive = 0;
    registry.Get(RegistryNames::Preferences, u"QuickDiscLogging", quickDisc);
    registry.Get(RegistryNames::Preferences, u"ArchiveLogging", archive);
    CString folder = m_documentsFolder;
    folder.Trim();
    RegistryStrings::DropTrailingBackslash(folder);
    // An empty path stands for a log that is switched off. The flags are read only here, so a
    // changed flag takes effect at the next Load.
    m_quickDiscLogPath = quickDisc != 0 ? folder + QuickDiscLogName : CString();
    m_archiveLogPath = archive != 0 ? folder + ArchiveLogName : CString();
}

void CurrentUser::Save()
{
    // Runs before the registry check below because it fetches and tests the registry for itself.
    SaveDockStates();
    OCRegistry* registry = GetRegistry();
    if (registry == nullptr)
        return;
    const LPCTSTR key = RegistryNames::Preferences;
    for (const IntValue& value : s_intValues)
        registry->Set(key, value.name, this->*value.member);
    for (const SharedIntValue& value : s_sharedIntValues)
        registry->Set(key, value.name, (this->*value.member).load());
    // From here on come the values outside the tables, under the same names Load uses.
    registry->Set(key, ColourName, m_RadaDodiDarkCircleRemovalColour);
    registry->Set(key, CDImportMaintainDirName, m_CDImportMaintainDir);
    for (const StringValue& value : s_stringValues)
        registry->Set(key, value.name, static_cast<LPCTSTR>(this->*value.member));
    // The passwords live in the secret store; an encoded one left by an older version is dropped.
    for (const StringValue& value : s_passwordValues)
        registry->Delete(key, value.name);
    for (const DateValue& value : s_dateValues)
        WriteDate(*registry, key, value.name, this->*value.member);
    WriteTimeSpan(*registry, key, TimeSpanName, m_TimeZoneRelativeDate);
    // The size is held in doubles but stored as floats, so digits beyond float precision do not
    // survive a restart. The default 53 by 71 is exact in either type.
    WriteFloat(*registry, key, FixedSizePrintDimXName, static_cast<float>(m_FixedSizePrintDim.cx));
    WriteFloat(*registry, key, FixedSizePrintDimYName, static_cast<float>(m_FixedSizePrintDim.cy));
    WriteObject(*registry, key, FixedSizePrintsName, m_fixedSizePrints);
}

void CurrentUser::LoadPasswords(OCRegistry& registry)
{
    // Each password is first moved out of the registry if one is still there, then read from the
    // store, so a migrated password is picked up in the same pass.
    SecretStore& store = GetSecretStore();
    for (const StringValue& value : s_passwordValues) {
        CString& password = this->*value.member;
        CString encoded;
        if (registry.Get(RegistryNames::Preferences, value.name, encoded)) {
            // An older version kept it in the hive: it moves into the store, and leaves the hive.
            const CString decoded = DecodePassword(encoded);
            // A value that decodes to nothing is not written, so it cannot replace a password
            // already in the store.
            if (!decoded.IsEmpty())
                store.Write(value.name, decoded);
            registry.Delete(RegistryNames::Preferences, value.name);
        }
        // Cleared first, so a password absent from the store does not leave an earlier one in
        // memory.
        password.Empty();
        store.Read(value.name, password);
    }
}

void CurrentUser::StorePasswords()
{
    for (const StringValue& value : s_passwordValues)
        GetSecretStore().Write(value.name, this->*value.member);
}

bool CurrentUser::ReadDate(OCRegistry& registry, LPCTSTR key, LPCTSTR name, COleDateTime* out)
{
    int parts[6] = {};
    if (!ReadParts(registry, key, name, DateParts, parts))
        return false;
    // The true returned below says only that all six parts were present; judging whether they form
    // a real date is left to SetDateTime.
    out->SetDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    return true;
}

void CurrentUser::WriteDate(OCRegistry& registry, LPCTSTR key, LPCTSTR name, const COleDateTime& date)
{
    // The order has to follow DateParts, because only the position links a number to its suffix.
    const int parts[6] = {date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                          date.GetSecond()};
    WriteParts(registry, key, name, DateParts, parts);
}

bool CurrentUser::ReadTimeSpan(OCRegistry& registry, LPCTSTR key, LPCTSTR name, COleDateTimeSpan* out)
{
    int parts[4] = {};
    if (!ReadParts(registry, key, name, SpanParts, parts))
        return false;
    out->SetDateTimeSpan(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

void CurrentUser::WriteTimeSpan(OCRegistry& registry, LPCTSTR key, LPCTSTR name, COleDateTimeSpan span)
{
    // GetDays gives whole days and the others the remainder below them, so a span of 26 hours is
    // stored as D 1, H 2, M 0 and S 0.
    const int parts[4] = {static_cast<int>(span.GetDays()), static_cast<int>(span.GetHours()),
                          static_cast<int>(span.GetMinutes()), static_cast<int>(span.GetSeconds())};
    WriteParts(registry, key, name, SpanParts, parts);
}

bool CurrentUser::ReadFloat(OCRegistry& registry, LPCTSTR key, LPCTSTR name, float* out)
{
    // The float's bit pattern is kept in an unsigned value: 53.0f is stored as 0x42540000.
    // ReadFloat and WriteFloat must both copy raw bits; a numeric conversion on either side would
    // change the value.
    unsigned int bits = 0;
    if (!registry.Get(key, name, bits))
        return false;
    // memcpy copies the bits without breaking the aliasing rules, as a pointer cast would.
    std::memcpy(out, &bits, sizeof bits);
    return true;
}

void CurrentUser::WriteFloat(OCRegistry& registry, LPCTSTR key, LPCTSTR name, float value)
{
    unsigned int bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    registry.Set(key, name, bits);
}

bool CurrentUser::ReadObject(OCRegistry& registry, LPCTSTR key, LPCTSTR name, CObject& object)
{
    // The stored block is a schema word followed by the object's own serialized data, as
    // WriteObject lays it out.
    CSharedFile file(0, 4096);
    if (!registry.Get(key, name, file))
        return false;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Persist::CPtrMapsSession session(ar);
        WORD schema = 0;
        ar >> schema;
        const CRuntimeClass* runtimeClass = object.GetRuntimeClass();
        // A class marked versionable accepts any schema and can adapt to it while reading. For
        // other classes the number must match exactly, since their data would be misread.
        if ((runtimeClass->m_wSchema & VERSIONABLE_SCHEMA) == 0 && runtimeClass->m_wSchema != schema)
            AfxThrowArchiveException(CArchiveException::badSchema);
        // Must precede Serialize, so that the object can ask the archive which schema it is
        // reading.
        ar.SetObjectSchema(schema);
        object.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        // The object may be partly filled by now, which is why Load passes a scratch list and
        // swaps it in only on success. An exception caught by pointer has to be released with
        // Delete.
        e->Delete();
        return false;
    }
    return true;
}

void CurrentUser::WriteObject(OCRegistry& registry, LPCTSTR key, LPCTSTR name, CObject& object)
{
    CSharedFile file(0, 512);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        Persist::CPtrMapsSession session(ar);
        // The cast to WORD drops the versionable flag, which sits in the high bits, and leaves the
        // plain number that ReadObject compares.
        ar << static_cast<WORD>(object.GetRuntimeClass()->m_wSchema);
        object.Serialize(ar);
        // Close flushes the archive's buffer into the file; without it the block stored below
        // could lack its end.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        // Leaving here skips the Set below, so the value stored earlier stays in the registry.
        return;
    }
    registry.Set(key, name, file);
}

void CurrentUser::LoadDockStates()
{
    OCRegistry* registry = GetRegistry();
    for (const DockStateEntry& entry : DockStates) {
        std::vector<BYTE> bytes;
        // Without a registry, or without a stored layout, bytes stays empty and the mode still
        // gets a file, only an empty one.
        if (registry != nullptr)
            registry->Get(RegistryNames::Settings, entry.valueName, bytes);
        const CString path = NewDockStateFile();
        if (!path.IsEmpty()) {
            try {
                CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
                // A block above the limit is ignored and leaves the file empty. The size test also
                // keeps the cast to UINT from losing digits.
                if (!bytes.empty() && bytes.size() <= MaxDockStateSize)
                    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
                file.Close();
            } catch (CException* e) {
                // A failed write is swallowed so that one layout cannot stop construction; the
                // path is still recorded below.
                e->Delete();
            }
        }
        // emplace keeps an entry already present, so this method is meant to run once per object,
        // as the constructor does.
        m_dockStateFiles.emplace(entry.viewModeId, path);
    }
}

void CurrentUser::SaveDockStates()
{
    OCRegistry* registry = GetRegistry();
    if (registry == nullptr)
        return;
    for (const DockStateEntry& entry : DockStates) {
        const auto found = m_dockStateFiles.find(entry.viewModeId);
        if (found == m_dockStateFiles.end())
            continue;
        std::vector<BYTE> bytes;
        CFile file;
        if (!found->second.IsEmpty() &&
            file.Open(found->second, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
            try {
                const ULONGLONG length = file.GetLength();
                // The length is checked before the buffer is sized, so a huge file cannot cause a
                // huge allocation.
                if (length <= MaxDockStateSize) {
                    bytes.resize(static_cast<std::size_t>(length));
                    // Read may return fewer bytes than asked for; the second resize trims the
                    // buffer to what arrived.
                    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
                }
            } catch (CException* e) {
                e->Delete();
                // Drops a partly read layout, so that a fragment is not taken for a whole one.
                bytes.clear();
            }
        }
        registry->Set(RegistryNames::Settings, entry.valueName, bytes);
    }
}

CString CurrentUser::GetDockStateFile(int viewModeId) const
{
    const auto found = m_dockStateFiles.find(viewModeId);
    return found != m_dockStateFiles.end() ? found->second : CString();
}

CSize CurrentUser::GetItemDim(int preset, int level) const
{
    static constexpr int Steps[] = {0, 50, 100};
    // Presets other than 0 to 2 and levels other than 1 and 2 fall back to the size held in the
    // settings.
    if (preset < 0 || preset > 2 || (level != 1 && level != 2))
        return CSize(m_PhotowellSwatchModeItemDimX, m_PhotowellSwatchModeItemDimY);
    // The steps are added to the level's smallest size: preset 1 at level 1 gives 30 + 50 = 80,
    // and preset 2 at level 2 gives 95 + 100 = 195.
    const CSize smallest = GetMinItemDim(level);
    return CSize(smallest.cx + Steps[preset], smallest.cy + Steps[preset]);
}

CSize CurrentUser::GetMinItemDim(int level)
{
    return level == 2 ? CSize(95, 95) : CSize(30, 30);
}

void CurrentUser::StoreItemOrder(const CArray<GUID, const GUID&>& itemsInLayoutOrder)
{
    m_itemOrder.Copy(itemsInLayoutOrder);
}

void CurrentUser::GetItemOrder(CArray<GUID, const GUID&>& out) const
{
    out.Copy(m_itemOrder);
}

void CurrentUser::StoreTagSearch(const CPtrArray& tags, const CArray<int>& states)
{
    // A separate flag lets a stored search with no tags be told apart from no search at all.
    m_tagSearchStored = TRUE;
    m_tagSearchTags.Copy(tags);
    m_tagSearchStates.Copy(states);
}

bool CurrentUser::GetStoredTagSearch(CPtrArray& tags, CArray<int>& states) const
{
    // Both outputs are emptied before the test, so a false result never leaves the caller with old
    // entries.
    tags.RemoveAll();
    states.RemoveAll();
    if (!m_tagSearchStored)
        return false;
    tags.Append(m_tagSearchTags);
    states.Append(m_tagSearchStates);
    return true;
}

void CurrentUser::ClearStoredTagSearch()
{
    m_tagSearchStored = FALSE;
    m_tagSearchTags.RemoveAll();
    m_tagSearchStates.RemoveAll();
}

void CurrentUser::GetFixedSizePrints(CPtrArray& out) const
{
    // Only the pointers are copied. They remain valid until SetFixedSizePrints replaces the prints
    // or this object is destroyed.
    out.SetSize(m_fixedSizePrints.GetSize());
    for (INT_PTR i = 0; i < m_fixedSizePrints.GetSize(); ++i)
        out[i] = m_fixedSizePrints.GetAt(i);
}

void CurrentUser::SetFixedSizePrints(const CObArray& list)
{
    // The old prints go first, so list must not contain pointers obtained from GetFixedSizePrints.
    m_fixedSizePrints.DeleteAll();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // Ownership of every entry passes to this object, so one of another class is deleted
        // rather than left behind; a null entry simply drops out. The list still holds the
        // pointers afterwards, and its owner must not delete them.
        if (FixedSizePrint* print = DYNAMIC_DOWNCAST(FixedSizePrint, list[i]))
            m_fixedSizePrints.Add(print);
        else
            delete list[i];
    }
}

void CurrentUser::AddFixedSizePrint(const FixedSizePrint& print)
{
    m_fixedSizePrints.Add(new FixedSizePrint(print));
}

// Paths compare exactly: Linux paths are case-sensitive.
void CurrentUser::AbbreviateProfilePath(CString& path) const
{
    // An empty profile folder would match every path, hence the first test.
    if (m_profileFolder.IsEmpty() || path.Left(m_profileFolder.GetLength()) != m_profileFolder)
        return;
    // With profile folder /home/user and an abbreviation /A, the path /home/user/x becomes /A/x,
    // and the step below turns it into A/x.
    path = m_ProfileAbbreviation + path.Mid(m_profileFolder.GetLength());
    if (!path.IsEmpty() && path[0] == u'/')
        path.Delete(0);
}

void CurrentUser::GetDisplayPath(CString& path) const
{
    const int length = m_profileFolder.GetLength();
    // The character after the prefix must be a slash or the end of the path. For /home/user, the
    // path /home/user2/x has a 2 there and is left unchanged.
    if (length == 0 || path.Left(length) != m_profileFolder || (path.GetLength() > length && path[length] != u'/'))
        return;
    AbbreviateProfilePath(path);
}

void CurrentUser::ExpandProfilePath(const CString& in, CString& out) const
{
    // Copied first, so a path without the abbreviation comes back as it was.
    out = in;
    if (m_ProfileAbbreviation.IsEmpty())
        return;
    // The abbreviation loses its leading separator when a path is shortened, so take it either way.
    CString abbreviation = m_ProfileAbbreviation;
    // The abbreviation is known to be non-empty here, so looking at its first character is valid.
    if (in.Left(abbreviation.GetLength()) != abbreviation && abbreviation[0] == u'/')
        abbreviation.Delete(0);
    // Continuing the example /A for /home/user, both /A/x and A/x expand to /home/user/x.
    if (in.Left(abbreviation.GetLength()) == abbreviation)
        out = m_profileFolder + in.Mid(abbreviation.GetLength());
}

bool CurrentUser::AreAllWarningsOn() const
{
// Expands to one test for each listed warning, returning at the first that is off. A warning added
// to the list is therefore covered here and in ResetAllWarnings without further changes.
#define LUMIVAULT_CHECK(Name)                                                                                  \
    if (m_##Name == 0)                                                                                           \
        return false;
    LUMIVAULT_USER_WARNINGS(LUMIVAULT_CHECK)
#undef LUMIVAULT_CHECK
    return m_runQuestionFlag != 0;
}

void CurrentUser::ResetAllWarnings()
{
#define LUMIVAULT_RESET(Name) m_##Name = TRUE;
    LUMIVAULT_USER_WARNINGS(LUMIVAULT_RESET)
#undef LUMIVAULT_RESET
    m_runQuestionFlag = TRUE;
}

CRect CurrentUser::GetSlideShowRect() const
{
    // The rectangle is kept as four separate ints so that the value tables can load and save it
    // like other numbers.
    return CRect(m_SlideShowRectL, m_SlideShowRectT, m_SlideShowRectR, m_SlideShowRectB);
}

void CurrentUser::SetSlideShowRect(const CRect& rect)
{
    m_SlideShowRectL = rect.left;
    m_SlideShowRectT = rect.top;
    m_SlideShowRectR = rect.right;
    m_SlideShowRectB = rect.bottom;
}
