/*
 * Loads the installation's machine-wide settings once, in the constructor, and then answers from
 * memory. Single values and folder paths come first, because later steps list those folders for
 * templates, filters, presets and music. Lists that live in registry keys are reached through a
 * short-lived chain of open keys and copied into objects of their own. LocalMachine owns the tags,
 * events, prints, categories and styles, and its destructor deletes them. The getters therefore
 * hand out borrowed pointers that are valid only as long as this object.
 */
#include "src/settings/LocalMachine.h"

#include "src/settings/RegistryNames.h"
#include "src/settings/SettingsText.h"

#include "outside/common/FileName.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WinReg.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Takes four strings in this order: title, description, category, keywords.
constexpr const char16_t* YouTubeEntryTemplate =
    u"<?xml version=\"1.0\"?>"
    u"<entry xmlns=\"http://www.w3.org/2005/Atom\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
    u"xmlns:yt=\"http://gdata.youtube.com/schemas/2007\">"
    u"<media:group>"
    u"<media:title type=\"plain\">%s</media:title>"
    u"<media:description type=\"plain\">%s</media:description>"
    u"<media:category scheme=\"http://gdata.youtube.com/schemas/2007/categories.cat\">%s</media:category>"
    u"<media:keywords>%s</media:keywords>"
    u"</media:group>"
    u"</entry>";

// The keys from HKEY_LOCAL_MACHINE down to one list of the program's machine key, opened one
// level at a time and all closed again.
class MachineKeyChain {
public:
    // Opens each level relative to the one before. If a level fails, the chain stays incomplete,
    // but the keys opened so far are still in m_keys for the destructor to close.
    explicit MachineKeyChain(LPCTSTR listKey)
    {
        const char16_t* const levels[] = {RegistryNames::Software, RegistryNames::Maker, RegistryNames::Product,
                                          RegistryNames::Version, listKey};
        HKEY parent = HKEY_LOCAL_MACHINE;
        for (const char16_t* level : levels) {
            // A null listKey ends the chain at the version key, which still counts as complete.
            if (level == nullptr)
                break;
            HKEY key = nullptr;
            if (RegOpenKeyW(parent, level, &key) != ERROR_SUCCESS)
                return;
            m_keys.push_back(key);
            parent = key;
        }
        m_complete = true;
    }
    // Closes from the innermost key outwards, so a parent outlives the keys opened through it.
    ~MachineKeyChain()
    {
        for (auto key = m_keys.rbegin(); key != m_keys.rend(); ++key)
            RegCloseKey(*key);
    }
    // A copy would close the same handles a second time.
    MachineKeyChain(const MachineKeyChain&) = delete;
    MachineKeyChain& operator=(const MachineKeyChain&) = delete;

    bool IsOpen() const { return m_complete; }
    // Call this and VersionKey only after IsOpen returns true. After a failed open the vector may
    // be empty or shorter than four keys.
    HKEY Last() const { return m_keys.back(); }
    // The "6.0" key.
    HKEY VersionKey() const { return m_keys[3]; }

private:
    std::vector<HKEY> m_keys;
    bool m_complete = false;
};

// The entries of a folder that match pattern, sorted by name so the result does not depend on
// the file system's order.
std::vector<CString> ListFolder(const CString& folder, LPCTSTR pattern, bool wantFiles)
{
    std::vector<CString> paths;
    // Needed before the test of the last character, which would index -1 in an empty string.
    if (folder.IsEmpty())
        return paths;
    CString search = folder;
    if (search[search.GetLength() - 1] != u'/')
        search += u"/";
    search += pattern;
    CFileFind find;
    BOOL more = find.FindFile(search);
    while (more) {
        // FindNextFile has to run before the entry can be queried, and its result says whether
        // another one follows. The last entry is thus handled in the pass where more turns false.
        more = find.FindNextFile();
        if (find.IsDots() || (wantFiles && find.IsDirectory()))
            continue;
        paths.push_back(find.GetFilePath());
    }
    std::sort(paths.begin(), paths.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return paths;
}

// "x/Snow.v2.xml" gives "Snow.v2". A name whose only dot comes first, such as ".xml", is kept
// whole, since stop is 0 there. A path without a slash works too, as -1 + 1 starts at the
// beginning.
CString FileTitle(const CString& path)
{
    CString name = path.Mid(path.ReverseFind(u'/') + 1);
    const int stop = name.ReverseFind(u'.');
    return stop > 0 ? name.Left(stop) : name;
}

// Copies a node and everything below it into tags, keeping the order of the tree. The node must
// have data; the tree constructor gives it to children but not to the top node, so callers start
// with the top node's children.
void AddTag(const RegistryStringValueTree& node, LocalMachineTag* parent,
            CTypedPtrArray<CPtrArray, LocalMachineTag*>& roots)
{
    const StringValue* value = node.GetData();
    auto* tag = new LocalMachineTag(value->m_name, value->m_icon);
    // The tag gets its owner before its children are built: the parent if there is one, otherwise
    // the list of roots.
    if (parent != nullptr)
        parent->AddChild(tag);
    else
        roots.Add(tag);
    for (int i = 0; i < node.GetChildCount(); ++i)
        AddTag(*node.GetChild(i), tag, roots);
}

// Appends a tag before its children, so a reader of the list meets a parent first. Ownership stays
// with the tree.
void CollectTag(LocalMachineTag* tag, CPtrArray& out)
{
    out.Add(tag);
    for (int i = 0; i < tag->GetChildCount(); ++i)
        CollectTag(tag->GetChild(i), out);
}

} // namespace

// The order of the steps matters. Defaults are assigned before ReadScalars reads into the same
// members, and ReadScalars runs before the steps that open the folders and files it names.
LocalMachine::LocalMachine()
    : RegistryType(OCAppRegistry::MachineRoot), RegistryStrings(OCAppRegistry::MachineRoot, false),
      RegistryInts(OCAppRegistry::MachineRoot, false), m_panoramaClassId(PanoramaClassId)
{
    m_DefaultFlashPreset = DefaultFlashPresetName;
    m_ScreenSaver = PathWithTrailingSeparator(GetProgramFolder()) + ScreenSaverProgram;
#define LUMIVAULT_DEFAULT(Name, ValueName, Default) m_##Name = Default;
    LUMIVAULT_UPLOAD_STRINGS(LUMIVAULT_DEFAULT)
#undef LUMIVAULT_DEFAULT
    ReadScalars();
    ReadDefaultTags();
    ReadDefaultEvents();
    ReadFixedSizePrints();
    ReadTemplateCategories();
    ReadExtensions();
    m_editorCommand = ReadClassCommand(EditorClassId);
    m_panoramaCommand = ReadClassCommand(m_panoramaClassId);
    // 1 only when a command is registered and the command text as a whole names an existing file.
    m_panoramaPresent = !m_panoramaCommand.IsEmpty() && OCFileName::Exists(m_panoramaCommand) ? 1 : 0;
    ReadWebLinks();
    ReadXmlFilterFiles();
    ReadCropAspects();
    ReadFlashPresets();
    ReadYouTubeCategories();
    LoadPaintingStyles();
}

// Deleting the root tags is enough for the whole tag tree, as each tag deletes its children. Flash
// presets are held through Kernel::CPtr and need no loop here.
LocalMachine::~LocalMachine()
{
    for (INT_PTR i = 0; i < m_defaultTagRoots.GetSize(); ++i)
        delete m_defaultTagRoots[i];
    for (INT_PTR i = 0; i < m_defaultEvents.GetSize(); ++i)
        delete m_defaultEvents[i];
    for (INT_PTR i = 0; i < m_fixedSizePrints.GetSize(); ++i)
        delete m_fixedSizePrints[i];
    for (INT_PTR i = 0; i < m_templateCategories.GetSize(); ++i)
        delete m_templateCategories[i];
    for (INT_PTR i = 0; i < m_paintingStyles.GetSize(); ++i)
        delete m_paintingStyles[i];
}

// Styles are optional: without a file name nothing is opened, and an exception while opening or
// reading is dropped so that construction goes on. Styles read before a failure stay in the list.
void LocalMachine::LoadPaintingStyles()
{
    if (m_DezavirArovudStyles.IsEmpty())
        return;
    try {
        CFile file(m_DezavirArovudStyles, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::load, 4096);
        ReadPaintingStyles(ar);
    } catch (CException* e) {
        e->Delete();
    }
}

int LocalMachine::ReadPaintingStyles(CArchive& ar)
{
    if (ar.IsStoring())
        return 0;
    int version = 0, count = 0;
    // The version is not used, but it must be read to reach the count behind it.
    ar >> version >> count;
    // The count is not trusted to size anything: styles are added as each is read whole.
    for (int i = 0; i < count; ++i) {
        // The unique_ptr frees a style whose Serialize throws; release passes a finished one to
        // the array, which the destructor empties.
        auto style = std::make_unique<CHertzmannStyle>();
        style->Serialize(ar);
        m_paintingStyles.Add(style.release());
    }
    return count;
}

// Translates the index into a style id and searches for that id, so the result does not depend on
// the order of the styles in the file. If ids repeat, the first one read wins.
CHertzmannStyle* LocalMachine::FindPaintingStyle(int index) const
{
    int id = 0;
    if (!StyleIdFromIndex(index, id))
        return nullptr;
    for (INT_PTR i = 0; i < m_paintingStyles.GetSize(); ++i) {
        if (m_paintingStyles[i] != nullptr && m_paintingStyles[i]->GetId() == id)
            return m_paintingStyles[i];
    }
    return nullptr;
}

CString LocalMachine::InstalledPath(const CString& value)
{
    const std::filesystem::path given(value.ToUtf8());
    // An empty value must stay empty. Joined to the hive folder it would name that folder itself,
    // and ListFolder would list it instead of returning nothing.
    if (value.IsEmpty() || given.is_absolute())
        return value;
    // With a hive folder of /opt/app/hive, "../Templates" becomes /opt/app/Templates.
    return CString::FromUtf8((Registry::MachineHiveFolder() / given).lexically_normal().string());
}

void LocalMachine::ReadScalars()
{
    if (OCRegistry* registry = RegistryStrings::GetRegistry()) {
        registry->Get(RegistryNames::Preferences, u"CalendarSundayStart", m_calendarSundayStart);
        registry->Get(RegistryNames::Preferences, u"IPPNonIntelOptimisedC", m_ippNonIntelOptimised);
        registry->Get(RegistryNames::Preferences, u"MaxImportCores", m_maxImportCores);
        registry->Get(u"Panorama", u"Send Timeout", m_panoramaSendTimeout);
    }
// Only strings under "Directories" are paths to resolve; the others are kept as read. Each listed
// string expands to both statements, so the key is compared once per entry.
#define LUMIVAULT_READ(Name, Key, ValueName, Drop)                                                               \
    GetString(Key, ValueName, Drop, &m_##Name);                                                                  \
    if (CString(Key) == u"Directories")                                                                          \
        m_##Name = InstalledPath(m_##Name);
    LUMIVAULT_MACHINE_STRINGS(LUMIVAULT_READ)
#undef LUMIVAULT_READ
#define LUMIVAULT_READ(Name, ValueName, Default) GetString(RegistryNames::Upload, ValueName, false, &m_##Name);
    LUMIVAULT_UPLOAD_STRINGS(LUMIVAULT_READ)
#undef LUMIVAULT_READ
#define LUMIVAULT_READ(Name, ValueName, Default) GetInt(RegistryNames::Upload, ValueName, &m_##Name);
    LUMIVAULT_UPLOAD_INTS(LUMIVAULT_READ)
#undef LUMIVAULT_READ
}

void LocalMachine::ReadDefaultTags()
{
    // Read into a local first, so that a number outside 0 to 2 leaves m_defaultTagOrder as it was.
    int order = 0;
    GetInt(RegistryNames::DefaultTags, RegistryNames::Sort, &order);
    if (order >= 0 && order <= 2)
        m_defaultTagOrder = order;
    MachineKeyChain chain(RegistryNames::DefaultTags);
    if (!chain.IsOpen())
        return;
    // The tree is only a stepping stone: the tags are built from its data, and it is gone when
    // this method returns.
    const RegistryStringValueTree tree(chain.Last());
    for (int i = 0; i < tree.GetChildCount(); ++i)
        AddTag(*tree.GetChild(i), nullptr, m_defaultTagRoots);
}

void LocalMachine::ReadDefaultEvents()
{
    // Declared before the two readers below and so destroyed after them, which keeps the keys open
    // while they are in use.
    MachineKeyChain chain(RegistryNames::DefaultEvents);
    if (!chain.IsOpen())
        return;
    // This tree supplies only the key names. The values are read through registry, which starts at
    // the version key and addresses an event by its name.
    const OCRegistryKeyTree keys(chain.Last());
    const OCRegistry registry(chain.VersionKey(), RegistryNames::DefaultEvents);
    for (int i = 0; i < keys.GetChildCount(); ++i) {
        const CString name = keys.GetChild(i)->GetName();
        // Every event starts from the same values, so a value one key lacks is not taken from another.
        int locale = 1;
        CString date;
        unsigned int repeat = 0;
        unsigned int duration = 0;
        unsigned int literal = 0;
        registry.Get(name, u"Locale", locale);
        registry.Get(name, u"Date", date);
        registry.Get(name, u"Repeat", repeat);
        registry.Get(name, u"Duration", duration);
        registry.Get(name, u"Literal", literal);
        auto* event = new DefaultRegistryEvent;
        event->Init(name, date, repeat, duration, literal, locale);
        m_defaultEvents.Add(event);
    }
}

// The value's name becomes the print's name and its text holds the size: "10,15" is width 10 and
// height 15. A value that cannot be read or has no comma is left out.
void LocalMachine::ReadFixedSizePrints()
{
    MachineKeyChain chain(RegistryNames::FixedSizePrints);
    OCRegistry* registry = RegistryStrings::GetRegistry();
    if (!chain.IsOpen() || registry == nullptr)
        return;
    CStringArray names;
    registry->GetValueNameList(RegistryNames::FixedSizePrints, names, OCRegistry::SortNone);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString text;
        if (!GetString(RegistryNames::FixedSizePrints, names[i], true, &text))
            continue;
        const int comma = text.Find(u',');
        if (comma < 0)
            continue;
        auto* print = new FixedSizePrint;
        print->SetName(names[i]);
        // The width is parsed from the full text, so LeadingNumber has to stop at the comma; the
        // height starts one character after it.
        print->SetSize(O2DDblSize(SettingsText::LeadingNumber(text), SettingsText::LeadingNumber(text.Mid(comma + 1))));
        print->SetUserDefined(FALSE);
        m_fixedSizePrints.Add(print);
    }
}

void LocalMachine::ReadTemplateCategories()
{
    for (const CString& path : ListFolder(m_PrintTemplatesDir, u"*.*", true)) {
        // A category that fails to load is deleted here, since only those in the array are freed
        // by the destructor.
        auto* category = new TemplateCategory;
        if (category->Load(path))
            m_templateCategories.Add(category);
        else
            delete category;
    }
    // The folder listing is in path order, so the categories are sorted again by their own names;
    // TRUE means ascending.
    TemplateCategoryNameSort sort;
    sort.Sort(TRUE, m_templateCategories.GetData(), static_cast<int>(m_templateCategories.GetSize()));
}

void LocalMachine::ReadExtensions()
{
    struct List {
        const char16_t* valueName;
        CStringArray* out;
    };
    const List lists[] = {{u"Image", &m_imageExtensions},
                          {u"Audio", &m_audioExtensions},
                          {u"Video", &m_videoExtensions},
                          {u"OCFF", &m_ocffExtensions}};
    for (const List& list : lists) {
        // Declared inside the loop so that one list's text cannot carry over into the next.
        CString text;
        GetString(RegistryNames::FileExts, list.valueName, true, &text);
        SettingsText::SplitExtensions(text, *list.out);
    }
}

// Returns an empty command when the CLSID key cannot be opened, which the constructor then treats
// as "not present".
CString LocalMachine::ReadClassCommand(const CString& classId) const
{
    HKEY classes = nullptr;
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, u"CLSID", &classes) != ERROR_SUCCESS)
        return CString();
    CString command;
    {
        // The inner block ends the life of this object before the key it was built on is closed.
        const OCRegistry registry(classes, classId);
        registry.Get(u"LocalServer32", u"", command);
    }
    RegCloseKey(classes);
    return command;
}

void LocalMachine::ReadWebLinks()
{
    OCRegistry* registry = RegistryStrings::GetRegistry();
    if (registry == nullptr)
        return;
    // Names, hints and addresses are parallel lists. The loop adds one hint and one address for
    // each name, even an empty one, so that an index means the same link in all three.
    registry->GetKeyList(RegistryNames::WebSites, m_webLinkNames, OCRegistry::SortNone);
    for (INT_PTR i = 0; i < m_webLinkNames.GetSize(); ++i) {
        // A key without a hint or an address gives an empty one, never the previous key's.
        CString hint;
        CString url;
        GetMachineString(RegistryNames::WebSites, m_webLinkNames[i], RegistryNames::Hint, true, &hint);
        GetMachineString(RegistryNames::WebSites, m_webLinkNames[i], RegistryNames::Url, true, &url);
        m_webLinkHints.Add(hint);
        m_webLinkUrls.Add(url);
    }
}

void LocalMachine::ReadXmlFilterFiles()
{
    for (const CString& path : ListFolder(m_XmlFiltersDir, u"*.*", true))
        m_xmlFilterFiles.Add(path);
}

void LocalMachine::ReadCropAspects()
{
    CString text;
    GetString(RegistryNames::FixPhoto, RegistryNames::CropAspects, true, &text);
    // Widths and heights are filled together; entry i of both lists forms one aspect.
    SettingsText::ParseCropAspects(text, m_cropAspectWidths, m_cropAspectHeights);
}

void LocalMachine::ReadFlashPresets()
{
    // The folders are set before the first preset is loaded.
    ShockPreset::SetFolders(m_FlashGalleriesDir, m_FlashMusicDir);
    // An empty folder value names no folder, so nothing is looked for.
    for (const CString& path : ListFolder(m_FlashGalleriesDir, u"*.xml", false)) {
        Kernel::CPtr<ShockPreset> preset(new ShockPreset);
        // The preset is looked up by title, so "Classic.xml" is loaded as "Classic". One that
        // fails to load is not added.
        if (preset->LoadFromFolder(m_FlashGalleriesDir, FileTitle(path)))
            m_flashPresets.Add(preset);
    }
    // Only the title is kept; code that opens the music must add the folder and ".mp3" again.
    for (const CString& path : ListFolder(m_FlashMusicDir, u"*.mp3", false))
        m_flashMusic.Add(FileTitle(path));
}

void LocalMachine::ReadYouTubeCategories()
{
    CString categories;
    CString labels;
    GetString(RegistryNames::Upload, u"YouTube Categories", false, &categories);
    GetString(RegistryNames::Upload, u"YouTube Category Labels", false, &labels);
    // Category and label share an index, which GetYouTubeCategory relies on.
    SettingsText::PairStarLists(categories, labels, m_youTubeCategories, m_youTubeCategoryLabels);
}

// An index outside the list gives an empty string, so callers need no range check.
CString LocalMachine::Entry(const CStringArray& list, int i)
{
    return i >= 0 && i < list.GetSize() ? list[i] : CString();
}

void LocalMachine::GetXmlFilterFiles(CStringArray& out) const
{
    out.RemoveAll();
    out.Append(m_xmlFilterFiles);
}

void LocalMachine::GetCropAspects(CArray<double, double>& widths, CArray<double, double>& heights) const
{
    widths.RemoveAll();
    heights.RemoveAll();
    widths.Append(m_cropAspectWidths);
    heights.Append(m_cropAspectHeights);
}

// Matches the label without regard to case. An unknown label falls back to the first category, and
// the result is empty only if there are no categories or the chosen one is empty.
CString LocalMachine::GetYouTubeCategory(const CString& label) const
{
    for (INT_PTR i = 0; i < m_youTubeCategoryLabels.GetSize(); ++i) {
        if (m_youTubeCategoryLabels[i].CompareNoCase(label) == 0)
            return m_youTubeCategories[i];
    }
    return m_youTubeCategories.IsEmpty() ? CString() : m_youTubeCategories[0];
}

LocalMachineTag* LocalMachine::GetDefaultTagRoot(int i) const
{
    return i >= 0 && i < GetDefaultTagRootCount() ? m_defaultTagRoots[i] : nullptr;
}

// Appends to out without clearing it, unlike the two pointer getters below, which replace its
// contents.
void LocalMachine::CollectDefaultTags(CPtrArray& out) const
{
    for (INT_PTR i = 0; i < m_defaultTagRoots.GetSize(); ++i)
        CollectTag(m_defaultTagRoots[i], out);
}

DefaultRegistryEvent* LocalMachine::GetDefaultEvent(int i) const
{
    return i >= 0 && i < GetDefaultEventCount() ? m_defaultEvents[i] : nullptr;
}

// Resizing first makes out exactly as long as the list, so older entries do not survive. The
// prints must not be deleted by the caller.
void LocalMachine::GetFixedSizePrints(CPtrArray& out) const
{
    out.SetSize(m_fixedSizePrints.GetSize());
    for (INT_PTR i = 0; i < m_fixedSizePrints.GetSize(); ++i)
        out[i] = m_fixedSizePrints[i];
}

void LocalMachine::GetTemplateCategories(CPtrArray& out) const
{
    out.SetSize(m_templateCategories.GetSize());
    for (INT_PTR i = 0; i < m_templateCategories.GetSize(); ++i)
        out[i] = m_templateCategories[i];
}

Kernel::CPtr<ShockPreset> LocalMachine::GetFlashPreset(int i) const
{
    return i >= 0 && i < GetFlashPresetCount() ? m_flashPresets[i] : Kernel::CPtr<ShockPreset>();
}

// Returns the first preset whose name matches, ignoring case, or an empty pointer, so the result
// must be tested before use.
Kernel::CPtr<ShockPreset> LocalMachine::FindFlashPreset(const CString& name) const
{
    for (INT_PTR i = 0; i < m_flashPresets.GetSize(); ++i) {
        if (m_flashPresets[i]->GetName().CompareNoCase(name) == 0)
            return m_flashPresets[i];
    }
    return Kernel::CPtr<ShockPreset>();
}
