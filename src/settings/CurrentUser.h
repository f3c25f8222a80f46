/*
 * Builds most of its interface from macro lists: each LUMIVAULT_USER_ list is expanded once into
 * accessors and once into members, and again in the source file into table rows. Adding an entry
 * to a list therefore gives a setting its storage, accessors, default and registry traffic
 * together. Setters change memory only, and the registry sees the result when Save runs. Members
 * declared by hand lower down are either saved by explicit code or last only for the run.
 */
#pragma once
// CurrentUser: the per-user settings, read from the registry once at construction and written back
// once at destruction, with the members other parts of the program keep here for the run.
#include "src/settings/CurrentUserValues.h"
#include "src/settings/FixedSizePrint.h"
#include "src/settings/RegistryWrappers.h"

#include "outside/2d/O2DDblSize.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/OleDateTime.h"

#include <atomic>
#include <map>

// Chooses which date of an item a sort order shows and compares: 1, 2 and 3 stay, others give 0.
int DateKindFromSortOrder(int order);

// One object owns the print list and the temporary layout files for its whole life. The shared
// ints are atomic; the other members have no locking here, so callers using them from several
// threads must arrange their own.
class CurrentUser : public RegistryStrings {
public:
    // View modes that keep a docking layout.
    enum ViewModeId { ViewModeYear = 4, ViewModeMonth = 8, ViewModeTimeline = 16, ViewModePhotowellInfo = 64 };

    // Written in hexadecimal, these limits are round multiples of 2^20: 0xA00000 is 10 times,
    // 0x3200000 is 50 times and 0x2800000 is 40 times that number.
    static constexpr ULONGLONG CompressedCacheMinimumSize = 0xA00000;
    static constexpr ULONGLONG CompressedCachePreferredSize = 0x3200000;
    static constexpr ULONGLONG CompressedCacheGrowSize = 0xA00000;
    static constexpr ULONGLONG DiskSpaceKeptFree = 0xA00000;
    static constexpr DWORD MemoryBitmapCacheBudget = 0x2800000;
    // Given to each temporary layout file when NewDockStateFile asks for a name.
    static constexpr const char16_t* DockStateFileExtension = u".ar";

    // Sets every default, then loads the stored values and the docking layouts.
    CurrentUser();
    // Saves, then deletes the fixed print sizes and the docking layout files.
    ~CurrentUser() override;
    // A copy would delete the same prints and layout files a second time and write the settings
    // twice, so copying is ruled out.
    CurrentUser(const CurrentUser&) = delete;
    CurrentUser& operator=(const CurrentUser&) = delete;

    // The destructor calls this, and a virtual call made there runs this class's version. A
    // derived class that overrides it must save its own data in its own destructor.
    virtual void Save();
    // Also called from the constructor, where an override in a derived class is not reached yet.
    // It reads over the current values, so defaults have to be set beforehand.
    virtual void Load();
    // The passwords go to the secret store, never to the hive: each as it is now, an empty one
    // removed. The caller does this once a login with them succeeded.
    void StorePasswords();

    // Compound stored forms; each read sets *out only when the whole stored form was read.
    void LoadPasswords(OCRegistry& registry);
    // Returns false when any of the six parts is missing.
    static bool ReadDate(OCRegistry& registry, LPCTSTR key, LPCTSTR name, COleDateTime* out);
    static void WriteDate(OCRegistry& registry, LPCTSTR key, LPCTSTR name, const COleDateTime& date);
    // Works like ReadDate, with four parts: days, hours, minutes and seconds.
    static bool ReadTimeSpan(OCRegistry& registry, LPCTSTR key, LPCTSTR name, COleDateTimeSpan* out);
    static void WriteTimeSpan(OCRegistry& registry, LPCTSTR key, LPCTSTR name, COleDateTimeSpan span);
    // Expects the bit pattern written by WriteFloat, not a number converted to an integer.
    static bool ReadFloat(OCRegistry& registry, LPCTSTR key, LPCTSTR name, float* out);
    static void WriteFloat(OCRegistry& registry, LPCTSTR key, LPCTSTR name, float value);
    // Unlike the other reads, a false result may leave object partly filled, so pass a scratch
    // object and keep it only on true.
    static bool ReadObject(OCRegistry& registry, LPCTSTR key, LPCTSTR name, CObject& object);
    // Reports no failure to the caller; if serializing throws, the stored value is left as it was.
    static void WriteObject(OCRegistry& registry, LPCTSTR key, LPCTSTR name, CObject& object);

    // Writes each stored layout to a new temporary file, whose path GetDockStateFile then hands
    // out.
    void LoadDockStates();
    // Reads the layout files back into the registry, so it has to run while they still exist.
    void SaveDockStates();
    // Empty for a mode without a docking layout.
    CString GetDockStateFile(int viewModeId) const;

    // A preset outside 0 to 2, or a level other than 1 or 2, gives the photowell swatch size from
    // the settings instead of an error.
    CSize GetItemDim(int preset, int level) const;
    // The size the thumbnail-size commands set: preset 0 small, 1 medium, 2 large.
    CSize GetPresetItemDim(int preset, int level) const { return GetItemDim(preset, level); }
    // The base to which GetItemDim adds its preset step: 95 by 95 for level 2 and 30 by 30 for any
    // other level.
    static CSize GetMinItemDim(int level);

    // The GUIDs of the photowell selection, in layout order.
    void StoreItemOrder(const CArray<GUID, const GUID&>& itemsInLayoutOrder);
    // Replaces the contents of out.
    void GetItemOrder(CArray<GUID, const GUID&>& out) const;

    // The search holds the open album's tags: the album calls ClearStoredTagSearch when it closes.
    void StoreTagSearch(const CPtrArray& tags, const CArray<int>& states);
    // Returns false, with both lists emptied, when no search is stored. The tags are borrowed
    // pointers that the caller must not delete.
    bool GetStoredTagSearch(CPtrArray& tags, CArray<int>& states) const;
    void ClearStoredTagSearch();

    // The pointers stay owned by this object.
    void GetFixedSizePrints(CPtrArray& out) const;
    // Deletes the prints held so far and takes over those of list.
    void SetFixedSizePrints(const CObArray& list);
    // Stores a copy of its own, so the caller keeps print.
    void AddFixedSizePrint(const FixedSizePrint& print);

    // Matches on leading characters alone; use GetDisplayPath where a neighbouring folder might
    // share the prefix.
    void AbbreviateProfilePath(CString& path) const;
    // The path as the dialogs show it: the profile part shortened, but only for a path inside the
    // profile folder itself (a folder whose name merely starts the same is left alone).
    void GetDisplayPath(CString& path) const;
    // Reverses the shortening and accepts the abbreviation with or without its leading slash. A
    // path without it is copied unchanged.
    void ExpandProfilePath(const CString& in, CString& out) const;

    // True only when every listed warning and the run question flag are on.
    bool AreAllWarningsOn() const;
    void ResetAllWarnings();

    // Stored values.
#define LUMIVAULT_ACCESSORS(Name, Default)                                                                     \
    int Get##Name() const { return m_##Name; }                                                                   \
    void Set##Name(int value) { m_##Name = value; }
    // Accessors are generated per list, since the types differ. The shared ints use relaxed
    // atomics: each value is read and written whole, but nothing is promised about the order in
    // which other threads see different settings change.
    LUMIVAULT_USER_INTS(LUMIVAULT_ACCESSORS)
#undef LUMIVAULT_ACCESSORS
#define LUMIVAULT_ACCESSORS(Name, Default)                                                                     \
    int Get##Name() const { return m_##Name.load(std::memory_order_relaxed); }                                   \
    void Set##Name(int value) { m_##Name.store(value, std::memory_order_relaxed); }
    LUMIVAULT_USER_SHARED_INTS(LUMIVAULT_ACCESSORS)
#undef LUMIVAULT_ACCESSORS
#define LUMIVAULT_ACCESSORS(Name, Default)                                                                     \
    BOOL Get##Name() const { return m_##Name; }                                                                  \
    void Set##Name(BOOL value) { m_##Name = value; }
    LUMIVAULT_USER_BOOLS(LUMIVAULT_ACCESSORS)
#undef LUMIVAULT_ACCESSORS
#define LUMIVAULT_ACCESSORS(Name)                                                                              \
    BOOL Get##Name() const { return m_##Name; }                                                                  \
    void Set##Name(BOOL value) { m_##Name = value; }
    LUMIVAULT_USER_WARNINGS(LUMIVAULT_ACCESSORS)
#undef LUMIVAULT_ACCESSORS
#define LUMIVAULT_ACCESSORS(Name, DefaultKind, DefaultText)                                                    \
    const CString& Get##Name() const { return m_##Name; }                                                        \
    void Set##Name(const CString& value) { m_##Name = value; }
    LUMIVAULT_USER_STRINGS(LUMIVAULT_ACCESSORS)
#undef LUMIVAULT_ACCESSORS
#define LUMIVAULT_ACCESSORS(Name)                                                                              \
    const CString& Get##Name() const { return m_##Name; }                                                        \
    void Set##Name(const CString& value) { m_##Name = value; }
    LUMIVAULT_USER_PASSWORDS(LUMIVAULT_ACCESSORS)
#undef LUMIVAULT_ACCESSORS
#define LUMIVAULT_ACCESSORS(Name, DefaultKind)                                                                 \
    const COleDateTime& Get##Name() const { return m_##Name; }                                                   \
    void Set##Name(const COleDateTime& value) { m_##Name = value; }
    LUMIVAULT_USER_DATES(LUMIVAULT_ACCESSORS)
#undef LUMIVAULT_ACCESSORS

    unsigned int GetRadaDodiDarkCircleRemovalColour() const { return m_RadaDodiDarkCircleRemovalColour; }
    void SetRadaDodiDarkCircleRemovalColour(unsigned int colour) { m_RadaDodiDarkCircleRemovalColour = colour; }
    BOOL GetCDImportMaintainDir() const { return m_CDImportMaintainDir; }
    void SetCDImportMaintainDir(BOOL value) { m_CDImportMaintainDir = value; }
    const COleDateTimeSpan& GetTimeZoneRelativeDate() const { return m_TimeZoneRelativeDate; }
    void SetTimeZoneRelativeDate(const COleDateTimeSpan& span) { m_TimeZoneRelativeDate = span; }
    const O2DDblSize& GetFixedSizePrintDim() const { return m_FixedSizePrintDim; }
    void SetFixedSizePrintDim(const O2DDblSize& size) { m_FixedSizePrintDim = size; }
    BOOL GetOpenDocument() const { return m_OpenDocument; }
    // Assembled from four stored edges on each call. After Load it is the full rectangle of an
    // attached monitor, not the one that was stored.
    CRect GetSlideShowRect() const;
    void SetSlideShowRect(const CRect& rect);

    // Run-time members.
    const CString& GetDocumentsFolder() const { return m_documentsFolder; }
    // Holds the documents folder when the system names no pictures folder; the videos folder below
    // follows the same rule.
    const CString& GetPicturesFolder() const { return m_picturesFolder; }
    const CString& GetVideosFolder() const { return m_videosFolder; }
    // Empty when the system lookup failed, so check it before building a path on it.
    const CString& GetAppDataFolder() const { return m_AppDataFolder; }
    const CString& GetProfileFolder() const { return m_profileFolder; }
    const CString& GetProfileAbbreviation() const { return m_ProfileAbbreviation; }
    // Empty while this log is switched off, and the same holds for the archive log path.
    const CString& GetQuickDiscLogPath() const { return m_quickDiscLogPath; }
    const CString& GetArchiveLogPath() const { return m_archiveLogPath; }

    const GUID& GetTopLeftItem() const { return m_topLeftItem; }
    const CSize& GetTopLeftOffset() const { return m_topLeftOffset; }
    // Item and offset are set together because the offset has meaning only for that item.
    void SetTopLeftItem(const GUID& item, const CSize& offset) { m_topLeftItem = item; m_topLeftOffset = offset; }
    void GetPhotowellState(CSize& size, int& value) const { size = m_photowellStateSize; value = m_photowellStateValue; }
    void SetPhotowellState(const CSize& size, int value) { m_photowellStateSize = size; m_photowellStateValue = value; }
    void GetRevertHistoryState(CSize& size, int& value) const
    {
        size = m_revertHistoryStateSize;
        value = m_revertHistoryStateValue;
    }
    void SetRevertHistoryState(const CSize& size, int value)
    {
        m_revertHistoryStateSize = size;
        m_revertHistoryStateValue = value;
    }
    BOOL GetRevertHistoryModeMaximised() const { return m_revertHistoryModeMaximised; }
    void SetRevertHistoryModeMaximised(BOOL value) { m_revertHistoryModeMaximised = value; }
    const CSize& GetRevertHistoryItemDim() const { return m_revertHistoryItemDim; }
    void SetRevertHistoryItemDim(const CSize& size) { m_revertHistoryItemDim = size; }
    BOOL GetAddDroppedFiles() const { return m_addDroppedFiles; }
    void SetAddDroppedFiles(BOOL value) { m_addDroppedFiles = value; }
    // Hands out a copy, so changing out does not affect the stored tags; SetExpandedTags has to be
    // called to keep a change.
    void GetExpandedTags(CArray<GUID, const GUID&>& out) const { out.Copy(m_expandedTags); }
    void SetExpandedTags(const CArray<GUID, const GUID&>& tags) { m_expandedTags.Copy(tags); }
    const GUID& GetSelectedTag() const { return m_selectedTag; }
    void SetSelectedTag(const GUID& tag) { m_selectedTag = tag; }
    int GetContextBarMode() const { return m_contextBarMode; }
    void SetContextBarMode(int mode) { m_contextBarMode = mode; }
    // Counts as one of the warnings in AreAllWarningsOn and ResetAllWarnings, though it is not
    // stored.
    BOOL GetRunQuestionFlag() const { return m_runQuestionFlag; }
    void SetRunQuestionFlag(BOOL value) { m_runQuestionFlag = value; }

    // The levels here are fixed rather than stored. Where a 95 by 95 size goes with level 2, it
    // equals what GetMinItemDim gives for that level, so the two should change together.
    int GetUsbThumbnailModeLevel() const { return 2; }
    CSize GetUsbThumbnailModeItemDim() const { return CSize(95, 95); }
    int GetItemPickerSwatchLevel() const { return 2; }
    CSize GetItemPickerSwatchItemDim() const { return CSize(95, 95); }
    int GetPhotowellSwatchLevel() const { return 1; }
    int GetRevertHistoryModeLevel() const { return 2; }

    int GetHoverPreviewDelaySeconds() const { return m_HoverPreviewDelay; }
    // The periodic save of the album ("AutoSave" every "AutoSaveInterval" minutes).
    BOOL GetDocumentTimer() const { return m_AutoSave; }
    // Only records the choice; no timer is started or stopped here.
    void SetDocumentTimer(BOOL on) { m_AutoSave = on; }
    int GetDocumentTimerMinutes() const { return m_AutoSaveInterval; }
    // Takes any number of minutes as given, without a range check.
    void SetDocumentTimerMinutes(int minutes) { m_AutoSaveInterval = minutes; }

private:
    // Tells SetDefaults where a string's default comes from. Folder kinds are resolved at run time
    // because the paths differ per user, and ImportCopyFolder also creates its folder.
    enum StringDefault { Empty, Documents, Pictures, ImportCopyFolder, Text };
    // Resolved against the clock when SetDefaults runs, since a date fixed in a table would soon
    // be out of date.
    enum DateDefault { Today, MonthStart, Now };
    // One table row. The member pointer is applied to this object, which lets a single loop set,
    // load or save many members.
    struct IntValue {
        const char16_t* name;
        int CurrentUser::*member;
        int defaultValue;
    };
    struct SharedIntValue {
        const char16_t* name;
        std::atomic<int> CurrentUser::*member;
        int defaultValue;
    };
    // Also used for the passwords, whose rows always carry the Empty kind and no text.
    struct StringValue {
        const char16_t* name;
        CString CurrentUser::*member;
        StringDefault defaultKind;
        const char16_t* defaultText;
    };
    struct DateValue {
        const char16_t* name;
        COleDateTime CurrentUser::*member;
        DateDefault defaultKind;
    };
    // Declared without bounds, so only code that sees the definitions in the source file can loop
    // over the tables.
    static const IntValue s_intValues[];
    static const SharedIntValue s_sharedIntValues[];
    static const StringValue s_stringValues[];
    static const StringValue s_passwordValues[];
    static const DateValue s_dateValues[];

    // Needs the folder members, so FindKnownFolders has to run first. It overwrites stored
    // settings in memory but leaves run-time members alone.
    void SetDefaults();
    void FindKnownFolders();
    void BuildProfileAbbreviation();
    // Turns the two logging flags into paths, using the documents folder found earlier.
    void LoadLogPaths(OCRegistry& registry);

// The variadic parameter lets one macro serve lists whose entries carry different numbers of
// arguments; everything after the name is ignored here. The zero is only a placeholder until
// SetDefaults runs.
#define LUMIVAULT_MEMBER(Name, ...) int m_##Name = 0;
    // Bools and warnings are declared as int, like these, so that one member pointer type fits
    // them all.
    LUMIVAULT_USER_INTS(LUMIVAULT_MEMBER)
    LUMIVAULT_USER_BOOLS(LUMIVAULT_MEMBER)
    LUMIVAULT_USER_WARNINGS(LUMIVAULT_MEMBER)
#undef LUMIVAULT_MEMBER
#define LUMIVAULT_MEMBER(Name, ...) std::atomic<int> m_##Name{0};
    LUMIVAULT_USER_SHARED_INTS(LUMIVAULT_MEMBER)
#undef LUMIVAULT_MEMBER
#define LUMIVAULT_MEMBER(Name, ...) CString m_##Name;
    LUMIVAULT_USER_STRINGS(LUMIVAULT_MEMBER)
    LUMIVAULT_USER_PASSWORDS(LUMIVAULT_MEMBER)
#undef LUMIVAULT_MEMBER
#define LUMIVAULT_MEMBER(Name, ...) COleDateTime m_##Name;
    LUMIVAULT_USER_DATES(LUMIVAULT_MEMBER)
#undef LUMIVAULT_MEMBER

    BOOL m_CDImportMaintainDir = TRUE;
    // Unsigned, so it does not fit the int table and is loaded and saved by separate lines.
    unsigned int m_RadaDodiDarkCircleRemovalColour = 0xFFFFFF;
    COleDateTimeSpan m_TimeZoneRelativeDate;
    // Kept in doubles but stored as two floats, one per side.
    O2DDblSize m_FixedSizePrintDim;
    // Read by Load when present, with no setter here and no line in Save.
    BOOL m_OpenDocument = TRUE;
    // Owns its prints through raw pointers, so the destructor calls DeleteAll explicitly.
    FixedSizePrintArray m_fixedSizePrints;

    // Base of the other folder members: pictures and videos fall back to it, and the profile
    // folder is its parent.
    CString m_documentsFolder;
    CString m_picturesFolder;
    CString m_videosFolder;
    CString m_AppDataFolder;
    CString m_profileFolder;
    CString m_profileFolderLower;
    // What replaces m_profileFolder at the start of a shortened path; when empty,
    // ExpandProfilePath leaves paths as they are.
    CString m_ProfileAbbreviation;
    CString m_profileAbbreviationLower;
    CStringArray m_profileParts;
    CStringArray m_profileAbbreviatedParts;
    CString m_quickDiscLogPath;
    CString m_archiveLogPath;

    // From here on the members hold state for the run only. Save does not write the values down to
    // the map, so they start again from these initial values next time.
    GUID m_topLeftItem = GUID_NULL;
    CSize m_topLeftOffset{0, 0};
    CArray<GUID, const GUID&> m_itemOrder;
    CSize m_photowellStateSize{0, 0};
    int m_photowellStateValue = 0;
    CSize m_revertHistoryStateSize{0, 0};
    int m_revertHistoryStateValue = 0;
    BOOL m_revertHistoryModeMaximised = FALSE;
    CSize m_revertHistoryItemDim{135, 135};
    BOOL m_addDroppedFiles = TRUE;
    BOOL m_tagSearchStored = FALSE;
    // Pointers to tags owned elsewhere. They are never deleted here and must be cleared before the
    // tags themselves go away.
    CPtrArray m_tagSearchTags;
    CArray<int> m_tagSearchStates;
    CArray<GUID, const GUID&> m_expandedTags;
    GUID m_selectedTag = GUID_NULL;
    int m_contextBarMode = 0;
    // On at every start, because a change to it is not written to the registry.
    BOOL m_runQuestionFlag = TRUE;

    // Maps a view mode id to its temporary layout file. The path is empty when no file name could
    // be obtained, and the destructor deletes the files.
    std::map<int, CString> m_dockStateFiles;
};
