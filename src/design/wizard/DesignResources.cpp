/*
 * Loads what the design wizard draws on from the registry and the installed folders: resource
 * locations, object directories, template key trees, default template names and the bitmap caches
 * with their render engine. LoadResources reads the registry and builds the caches;
 * LoadDirectories then reads the objects themselves from the folder names and XML resource found
 * there, so it has to run second. ReadDefaultTemplates stands apart and fills the names that
 * GetDefaultTemplate hands out. All registry paths hang below KeyPath in HKEY_LOCAL_MACHINE.
 */
#include "src/design/wizard/DesignResources.h"

#include "outside/av/RenderEngine.h"
#include "outside/burn/BurnUI.h"
#include "outside/burn/Registry.h"
#include "outside/common/AppRegistry.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/design/model/XmlDesignObjectLoader.h"
#include "src/design/wizard/DesignKind.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/RegistryNames.h"

namespace {

// Indexed by Directory, so the order must follow that enum. Each string serves both as the
// registry value name and as the name reported when a directory fails to load.
constexpr const char16_t* kDirectoryValues[DesignResources::DirectoryCount] = {
    u"Images",      u"Effects",     u"Effect Themes", u"Layouts",   u"Multi Layouts",
    u"Templates",   u"Backgrounds", u"Colours",       u"Opacities", u"Calendars"};

// Where a shipped folder lies: relative names are the installation's, below the hive's folder.
CString ResourcePath(const BurnUI::Registry& key, const CString& valueName)
{
    return LocalMachine::InstalledPath(BurnUI::TrimTrailingSlash(key.Get(valueName, CString())));
}

CString SubKey(const CString& name)
{
    return DesignResources::KeyPath() + u"\\" + name;
}

} // namespace

DesignResources::DesignResources()
{
    // The limits and the engine must be in place before CreateCaches, which gives every cache the
    // engine and its own limit.
    for (int cache = 0; cache < CacheCount; ++cache)
        m_limits[static_cast<std::size_t>(cache)] = DefaultLimits[cache];
    m_engine = Kernel::CPtr<OrvelAV::CRenderEngine>(new OrvelAV::CRenderEngine(false, true));
    m_engine->Init(false);
}

DesignResources::~DesignResources()
{
    // The caches were handed the engine, so they are destroyed before it is told to exit.
    for (auto& directory : m_directories)
        directory.reset();
    m_templateKeyTrees.clear();
    for (auto& cache : m_caches)
        cache.reset();
    if (m_engine)
        m_engine->Exit(0xFFFFFFFF);
}

CString DesignResources::KeyPath()
{
    CString product;
    if (OCAppRegistry* registry = OCAppRegistry::Instance())
        product = registry->GetRegistryName(2);
    // Used when there is no application registry or it returns an empty name, so the path never
    // starts with a bare backslash.
    if (product.IsEmpty())
        product = CString(RegistryNames::Software) + u"\\" + RegistryNames::Maker + u"\\" + RegistryNames::Product +
                  u"\\" + RegistryNames::Version;
    return product + u"\\XmlDesign";
}

CString DesignResources::DirectoryValueName(Directory directory)
{
    // A value outside the enum's range gives an empty string instead of reading past the table.
    return directory >= 0 && directory < DirectoryCount ? CString(kDirectoryValues[directory]) : CString();
}

CString DesignResources::TemplateKeyName(int kind)
{
    // An unknown kind gives an empty name. Kind 2048, for instance, gives "Templates\Photocards",
    // which SubKey then places below KeyPath.
    switch (kind) {
    case DesignKindCalendar: return u"Templates\\Calendars";
    case DesignKindPhotoAlbum: return u"Templates\\Photo Albums";
    case DesignKindGreetingCard: return u"Templates\\Photocards";
    case DesignKindPostcard: return u"Templates\\Postcards";
    default: return CString();
    }
}

bool DesignResources::LoadResources()
{
    // The symbols come before the caches because CreateCaches passes the background and item
    // resources on to them. The result is always true; missing folders only show up in
    // LoadDirectories.
    ReadResourceSymbols();
    ReadDirectories();
    BuildTemplateKeyTrees();
    CreateCaches();
    return true;
}

void DesignResources::ReadResourceSymbols()
{
    const BurnUI::Registry key(HKEY_LOCAL_MACHINE, SubKey(u"Resource Symbols"));
    m_xmlResource.SetResourceLoc(ResourcePath(key, u"Xml Path"), key.Get(u"Xml Symbol", CString()));
    m_backgroundResource.SetResourceLoc(ResourcePath(key, u"Background Path"), key.Get(u"Background Symbol", CString()));
    m_itemResource.SetResourceLoc(ResourcePath(key, u"Item Path"), key.Get(u"Item Symbol", CString()));
}

void DesignResources::ReadDirectories()
{
    const BurnUI::Registry key(HKEY_LOCAL_MACHINE, SubKey(u"Directories"));
    for (int directory = 0; directory < DirectoryCount; ++directory) {
        const CString name = kDirectoryValues[directory];
        // Each directory takes two neighbouring slots, the plain value and its " AXML" companion.
        // Layouts, at position 3, uses slots 6 and 7. A missing value is stored as an empty
        // string.
        m_directoryNames[static_cast<std::size_t>(directory * 2)] = key.Get(name, CString());
        m_directoryNames[static_cast<std::size_t>(directory * 2 + 1)] = key.Get(name + u" AXML", CString());
    }
}

void DesignResources::BuildTemplateKeyTrees()
{
    const CString baseFolder = LocalMachine::InstalledPath(u".");
    // Cleared first because emplace keeps an existing entry, so a second load would otherwise go
    // on using the old trees. A kind whose key does not open gets no entry, and GetTemplateKeyTree
    // returns null for it.
    m_templateKeyTrees.clear();
    for (int kind : DesignKinds)
        if (auto tree = RegistryKeyTree::Open(HKEY_LOCAL_MACHINE, SubKey(TemplateKeyName(kind)), baseFolder))
            m_templateKeyTrees.emplace(kind, std::move(tree));
}

std::unique_ptr<RegistryKeyTree> DesignResources::OpenCategoryKeyTree(const CString& keyName)
{
    // Without this test an empty name would address the design key itself. The caller owns the
    // tree returned, which is opened anew on each call and not kept here.
    if (keyName.IsEmpty())
        return nullptr;
    return RegistryKeyTree::Open(HKEY_LOCAL_MACHINE, SubKey(keyName), LocalMachine::InstalledPath(u"."));
}

void DesignResources::CreateCaches()
{
    for (auto& cache : m_caches) {
        cache = std::make_unique<XmlDesignSyncBitmapCache>();
        cache->SetRenderEngine(m_engine);
    }
    // Mask mode is switched on before Create, and for this cache alone. Masks and item images
    // share one resource but sit in separate caches.
    m_caches[MaskCache]->SetMaskMode(true);
    m_caches[PhotoCache]->Create(m_limits[PhotoCache], XmlResource(), 24);
    m_caches[BackgroundCache]->Create(m_limits[BackgroundCache], m_backgroundResource, 24);
    m_caches[ItemImageCache]->Create(m_limits[ItemImageCache], m_itemResource, 32);
    m_caches[MaskCache]->Create(m_limits[MaskCache], m_itemResource, 8);
}

bool DesignResources::LoadDirectories()
{
    m_failedDirectory.Empty();
    m_defaultPhoto = Kernel::CPtr<LtUserMemBitmap>(new LtUserMemBitmap);
    // A default photo that does not load is dropped to null and does not make the function fail.
    if (m_defaultPhoto->LoadResourceImage(GetLocResourceHandle(), IDB_DESIGN_DEFAULT_PHOTO, u"PNG", 24) != 1)
        m_defaultPhoto = nullptr;
    XmlDesignObjectLoader loader;
    // Every directory is read even if an earlier one fails, so the others remain usable after a
    // false result.
    for (int directory = 0; directory < DirectoryCount; ++directory)
        m_directories[static_cast<std::size_t>(directory)] =
            BurnUI::ReadXmlObjectDir(m_directoryNames[static_cast<std::size_t>(directory * 2)],
                                     m_directoryNames[static_cast<std::size_t>(directory * 2 + 1)], m_xmlResource, loader);
    // The folders of sub-folders first, then the two that hold their objects themselves.
    for (Directory directory : {Images, Effects, EffectThemes, Layouts, MultiLayouts, Templates, Backgrounds, Calendars,
                                Colours, Opacities}) {
        const XmlObjectDir* read = m_directories[static_cast<std::size_t>(directory)].get();
        const bool objectsOnly = directory == Colours || directory == Opacities;
        // A directory that was read but is empty counts as failed. Colours and Opacities need at
        // least one object, the others at least one child folder.
        const bool complete = read != nullptr && (objectsOnly ? read->GetNumObjects() > 0 : read->GetNumChildren() > 0);
        // Only the first failure in the loop's order is kept. If Colours and Calendars are both
        // incomplete, Calendars is named, since it is checked earlier.
        if (!complete && m_failedDirectory.IsEmpty())
            m_failedDirectory = kDirectoryValues[directory];
    }
    return m_failedDirectory.IsEmpty();
}

bool DesignResources::ReadDefaultTemplates()
{
    const BurnUI::Registry key(HKEY_LOCAL_MACHINE, SubKey(u"Defaults"));
    // A missing value leaves an empty name and the result is still true, so GetDefaultTemplate can
    // return an empty string even for a known kind.
    m_calendarTemplate = key.Get(u"Calendar Template", CString());
    m_postcardTemplate = key.Get(u"Postcard Template", CString());
    m_photocardTemplate = key.Get(u"Photocard Template", CString());
    m_photoAlbumTemplate = key.Get(u"Photo Album Template", CString());
    return true;
}

RegistryKeyTree* DesignResources::GetTemplateKeyTree(int kind) const
{
    const auto found = m_templateKeyTrees.find(kind);
    // The map keeps ownership, so the pointer is good only until the trees are rebuilt or this
    // object is destroyed.
    return found != m_templateKeyTrees.end() ? found->second.get() : nullptr;
}

CString DesignResources::GetDefaultTemplate(int kind) const
{
    switch (kind) {
    case DesignKindCalendar: return m_calendarTemplate;
    case DesignKindPhotoAlbum: return m_photoAlbumTemplate;
    case DesignKindGreetingCard: return m_photocardTemplate;
    case DesignKindPostcard: return m_postcardTemplate;
    default: return CString();
    }
}
