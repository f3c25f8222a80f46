/*
 * Finds strings, binary resources and version values in read-only tables, either the program's own
 * or one exported by a shared library. A module handle is the address of an entry in a
 * mutex-guarded list, and lookups first turn the handle into its table through that list. Two
 * process-wide handles, one for resources and one for localisation, choose where text is looked
 * up, and null in either stands for the program. Results mostly point straight into the tables, so
 * a library must stay loaded while they are in use.
 */
#include "platform/ui/Resources.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Unicode.h"
#include "platform/ui/ResourceTable.h"

extern "C" const ResourceTable lumivault_program_resources;

namespace {

// Sanity limits for tables that come from a library.
constexpr std::uint32_t kMaxEntries = 1u << 20;

// A null library marks a table that is not ours to unload; FreeResourceLibrary refuses such
// modules.
struct ResourceModule {
    const ResourceTable* table = nullptr;
    void* library = nullptr;
};

std::mutex g_modulesMutex;
std::vector<std::unique_ptr<ResourceModule>>& Modules()
{
    // Allocated once and never deleted, so lookups made while other static objects are being
    // destroyed still find the list.
    static auto* modules = new std::vector<std::unique_ptr<ResourceModule>>;
    return *modules;
}

HINSTANCE AddModule(const ResourceTable* table, void* library)
{
    auto module = std::make_unique<ResourceModule>();
    module->table = table;
    module->library = library;
    std::lock_guard lock(g_modulesMutex);
    Modules().push_back(std::move(module));
    // The handle stays valid as the vector grows, because only the unique_ptr moves and not the
    // module it owns.
    return reinterpret_cast<HINSTANCE>(Modules().back().get());
}

HINSTANCE ProgramModule()
{
    static HINSTANCE module = AddModule(&lumivault_program_resources, nullptr);
    return module;
}

std::atomic<HINSTANCE> g_resourceHandle{nullptr};
std::atomic<HINSTANCE> g_locHandle{nullptr};

// Compares the handle with known addresses and never dereferences it, so a stale or foreign value
// gives null. The lock covers only the search, so the caller must keep the module loaded while it
// uses the table.
const ResourceTable* TableOf(HINSTANCE module)
{
    // Must come before the lock: the first call of ProgramModule adds the module, which takes the
    // same non-recursive mutex.
    if (module == nullptr)
        module = ProgramModule();
    std::lock_guard lock(g_modulesMutex);
    for (const auto& known : Modules())
        if (reinterpret_cast<HINSTANCE>(known.get()) == module)
            return known->table;
    return nullptr;
}

int CompareType(const char16_t* a, const char16_t* b)
{
    return std::u16string_view(a).compare(b);
}

// Tables are searched by halving, so they must be sorted and their counts sane.
bool IsValidTable(const ResourceTable* table)
{
    if (table == nullptr || table->stringCount > kMaxEntries || table->dataCount > kMaxEntries ||
        table->versionCount > kMaxEntries || (table->stringCount != 0 && table->strings == nullptr) ||
        (table->dataCount != 0 && table->data == nullptr) || (table->versionCount != 0 && table->version == nullptr))
        return false;
    // Ids must rise strictly, so a duplicate is refused as well: 10, 20, 20 fails at the third
    // entry.
    for (std::uint32_t i = 0; i < table->stringCount; ++i)
        if (table->strings[i].text == nullptr || (i > 0 && table->strings[i - 1].id >= table->strings[i].id))
            return false;
    for (std::uint32_t i = 0; i < table->dataCount; ++i) {
        const ResourceData& d = table->data[i];
        if (d.type == nullptr || (d.size != 0 && d.data == nullptr))
            return false;
        if (i > 0) {
            const ResourceData& p = table->data[i - 1];
            // Ids need to rise only within one type; a new type may start again from a low id.
            const int order = CompareType(p.type, d.type);
            if (order > 0 || (order == 0 && p.id >= d.id))
                return false;
        }
    }
    for (std::uint32_t i = 0; i < table->versionCount; ++i)
        if (table->version[i].name == nullptr || table->version[i].value == nullptr)
            return false;
    return true;
}

const ResourceString* FindString(HINSTANCE module, UINT id)
{
    const ResourceTable* table = TableOf(module);
    if (table == nullptr || table->stringCount == 0)
        return nullptr;
    const ResourceString* end = table->strings + table->stringCount;
    const ResourceString* found =
        std::lower_bound(table->strings, end, id, [](const ResourceString& s, UINT key) { return s.id < key; });
    // lower_bound gives the first id not below the key, so a match must still be checked: with ids
    // 10, 20, 30, a search for 25 stops at 30 and yields null.
    return found != end && found->id == id ? found : nullptr;
}

bool ValidLibraryName(std::u16string_view name)
{
    // No slash is accepted, so the name cannot lead out of the program's folders.
    return !name.empty() && name.size() <= 64 && name.front() != u'.' &&
           std::all_of(name.begin(), name.end(), [](char16_t c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                      c == u'-' || c == u'.';
           });
}

std::vector<std::filesystem::path> ProgramFolders()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const auto folder = program.parent_path();
    // A program at /opt/x/bin/app gives /opt/x/bin, /opt/x/lib and /opt/x/lib/lumivault, searched
    // in that order.
    return {folder, folder.parent_path() / "lib", folder.parent_path() / "lib" / "lumivault"};
}

// The CString loader: the resource handle's module, then the program's own.
bool LoadForCString(UINT id, CString& out)
{
    return LoadResourceString(AfxGetResourceHandle(), id, out) ||
           LoadResourceString(AfxGetInstanceHandle(), id, out);
}

// The comma expression installs the loader during static initialisation; the stored value is just
// true.
const bool g_loaderInstalled = (SetStringResourceLoader(&LoadForCString), true);

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    (void)g_loaderInstalled;
    return ProgramModule();
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE handle = g_resourceHandle.load();
    return handle != nullptr ? handle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    g_resourceHandle = module;
}

namespace {

std::recursive_mutex& ScopeLock()
{
    // Recursive so that scopes can nest on one thread.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

HINSTANCE EnterScope()
{
    // The lock is taken before the handle is read, so the saved value cannot be the temporary one
    // of another thread's scope.
    ScopeLock().lock();
    return g_resourceHandle.load();
}

} // namespace

ResourceHandleScope::ResourceHandleScope() : ResourceHandleScope(GetLocResourceHandle())
{
}

ResourceHandleScope::ResourceHandleScope(HINSTANCE module) : m_previous(EnterScope())
{
    AfxSetResourceHandle(module);
}

ResourceHandleScope::~ResourceHandleScope()
{
    // Restore first, then unlock; the other order would let a waiting scope save this scope's
    // handle as its previous one. Unlocking also requires that a scope end on the thread that
    // began it.
    AfxSetResourceHandle(m_previous);
    ScopeLock().unlock();
}

HINSTANCE RegisterResourceTable(const ResourceTable* table)
{
    return IsValidTable(table) ? AddModule(table, nullptr) : nullptr;
}

// The name "de" looks for libde.so. A file that does not load or has no valid table is passed
// over, and the next folder is tried. Each success adds a new module, even for a library already
// loaded, and needs its own FreeResourceLibrary.
HINSTANCE LoadResourceLibrary(LPCTSTR name)
{
    if (name == nullptr || !ValidLibraryName(name))
        return nullptr;
    const std::string file = "lib" + Unicode::Utf16ToUtf8(name) + ".so";
    for (const auto& folder : ProgramFolders()) {
        const auto path = folder / file;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL
        // keeps the library's symbols out of the lookup for libraries loaded later.
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            continue;
        auto function = reinterpret_cast<ResourceTableFunction>(::dlsym(library, LUMIVAULT_RESOURCE_TABLE_FUNCTION));
        const ResourceTable* table = function != nullptr ? function() : nullptr;
        if (IsValidTable(table))
            return AddModule(table, library);
        ::dlclose(library);
    }
    return nullptr;
}

BOOL FreeResourceLibrary(HINSTANCE module)
{
    std::unique_ptr<ResourceModule> freed;
    {
        std::lock_guard lock(g_modulesMutex);
        auto& modules = Modules();
        auto found = std::find_if(modules.begin(), modules.end(), [&](const auto& m) {
            return reinterpret_cast<HINSTANCE>(m.get()) == module && m->library != nullptr;
        });
        if (found == modules.end())
            return FALSE;
        freed = std::move(*found);
        modules.erase(found);
    }
    // The entry has left the list but stays allocated until return, so no new module can get the
    // same address while the handles are compared. Unloading comes last.
    HINSTANCE self = reinterpret_cast<HINSTANCE>(freed.get());
    HINSTANCE expected = self;
    g_resourceHandle.compare_exchange_strong(expected, nullptr);
    // A failed exchange overwrites expected with the current handle, so it is set again.
    expected = self;
    g_locHandle.compare_exchange_strong(expected, nullptr);
    ::dlclose(freed->library);
    return TRUE;
}

int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int maxCount)
{
    const ResourceString* found = FindString(module, id);
    if (buffer == nullptr || found == nullptr)
        return 0;
    // With a size of 0 the buffer receives a pointer to the text instead of characters, so it must
    // have room for a pointer.
    if (maxCount == 0) {
        *reinterpret_cast<LPCTSTR*>(buffer) = found->text;
        return static_cast<int>(found->length);
    }
    if (maxCount < 0)
        return 0;
    // One place is kept for the terminator: 10 units into a buffer of 5 copies 4 and returns 4.
    const int count = std::min<int>(static_cast<int>(found->length), maxCount - 1);
    std::copy_n(found->text, count, buffer);
    buffer[count] = 0;
    return count;
}

BOOL LoadResourceString(HINSTANCE module, UINT id, CString& text)
{
    const ResourceString* found = FindString(module, id);
    if (found == nullptr)
        return FALSE;
    text = CString(found->text, static_cast<int>(found->length));
    return TRUE;
}

HINSTANCE GetLocResourceHandle()
{
    HINSTANCE handle = g_locHandle.load();
    return handle != nullptr ? handle : AfxGetInstanceHandle();
}

void SetLocResourceHandle(HINSTANCE module)
{
    g_locHandle = module;
}

CString LoadResString(UINT id, BOOL noFallback)
{
    CString text;
    // A failed load leaves text empty, which is what the caller gets when noFallback is set.
    if (LoadResourceString(GetLocResourceHandle(), id, text) || noFallback)
        return text;
    if (LoadResourceString(AfxGetResourceHandle(), id, text) || LoadResourceString(AfxGetInstanceHandle(), id, text))
        return text;
    return CString();
}

// Only numeric names are found. The returned handle is the address of the table's record, which
// LoadResource and SizeofResource read without needing the module.
HRSRC FindResource(HINSTANCE module, LPCTSTR name, LPCTSTR type)
{
    const ResourceTable* table = TableOf(module);
    if (table == nullptr || name == nullptr || type == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name));
    // Numbered types are stored by their names.
    std::u16string typeName;
    if (IS_INTRESOURCE(type)) {
        switch (reinterpret_cast<ULONG_PTR>(type)) {
        case 2: typeName = u"BITMAP"; break;
        case 10: typeName = u"RCDATA"; break;
        default: return nullptr;
        }
    } else {
        typeName = type;
    }
    for (std::uint32_t i = 0; i < table->dataCount; ++i)
        if (table->data[i].id == id && typeName == table->data[i].type)
            return reinterpret_cast<HRSRC>(const_cast<ResourceData*>(&table->data[i]));
    return nullptr;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource)
{
    if (resource == nullptr)
        return nullptr;
    // No copy is made, so there is nothing to free, and the bytes must not be written despite the
    // cast.
    return const_cast<unsigned char*>(reinterpret_cast<const ResourceData*>(resource)->data);
}

LPVOID LockResource(HGLOBAL data)
{
    return data;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource)
{
    return resource != nullptr ? static_cast<DWORD>(reinterpret_cast<const ResourceData*>(resource)->size) : 0;
}

LPCTSTR GetResourceVersionValue(HINSTANCE module, LPCTSTR name)
{
    const ResourceTable* table = TableOf(module);
    if (table == nullptr || name == nullptr)
        return nullptr;
    for (std::uint32_t i = 0; i < table->versionCount; ++i)
        if (std::u16string_view(table->version[i].name) == name)
            return table->version[i].value;
    return nullptr;
}

BOOL GetResourceFileVersion(HINSTANCE module, DWORD* versionMS, DWORD* versionLS)
{
    const ResourceTable* table = TableOf(module);
    if (table == nullptr)
        return FALSE;
    if (versionMS != nullptr)
        *versionMS = table->fileVersionMS;
    if (versionLS != nullptr)
        *versionLS = table->fileVersionLS;
    return TRUE;
}
