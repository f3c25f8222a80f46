#include "platform/registry/Registry.h"

#include "platform/registry/HiveStorage.h"
#include "platform/registry/WinReg.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <unordered_map>

namespace Registry {
namespace {

// Rights that change a key; a read-only hive refuses every handle that asks for one of them.
constexpr REGSAM WriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x00010000u /*DELETE*/
                               | 0x00040000u /*WRITE_DAC*/ | 0x00080000u /*WRITE_OWNER*/;

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// The XDG base folder from its variable when that holds an absolute path, else home/fallback.
std::filesystem::path XdgFolder(const char* variable, const char* fallback)
{
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    return HomeFolder() / fallback;
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

struct Hive {
    Hive() = default;
    Hive(std::filesystem::path hiveFile, std::filesystem::path overlay, bool canWrite)
        : file(std::move(hiveFile)), overrideFile(std::move(overlay)), writable(canWrite)
    {
    }

    std::filesystem::path file;
    std::filesystem::path overrideFile; // read-only hives only
    bool writable = false;
    bool loaded = false;
    bool modified = false;
    bool saveBlocked = false;
    std::shared_ptr<RegistryKey> root;
};

struct OpenKey {
    Hive* hive = nullptr;
    std::shared_ptr<RegistryKey> key;
    REGSAM access = 0;
    std::size_t depth = 0;
    bool top = false; // opened straight below a root key
};

// Splits a backslash path into its key names; empty names (doubled or end backslashes) drop out.
std::vector<std::u16string_view> SplitPath(LPCWSTR path)
{
    std::vector<std::u16string_view> names;
    if (!path)
        return names;
    std::u16string_view rest(path);
    while (!rest.empty()) {
        const std::size_t cut = std::min(rest.find(u'\\'), rest.size());
        if (cut > 0)
            names.push_back(rest.substr(0, cut));
        rest.remove_prefix(std::min(cut + 1, rest.size()));
    }
    return names;
}

std::u16string_view NameOf(LPCWSTR name)
{
    return name ? std::u16string_view(name) : std::u16string_view();
}

// Where RegDeleteKeyW, RegDeleteTreeW and SHDeleteKeyW differ.
enum class DeleteMode { KeyWithoutSubkeys, KeyAndTree, ContentsOnly };

// The one store of the process; every call takes its one lock.
class Store {
public:
    std::filesystem::path MachineFile()
    {
        std::lock_guard lock(m_mutex);
        Configure();
        return m_machine.file;
    }

    void UseFiles(const HiveFiles& files)
    {
        std::lock_guard lock(m_mutex);
        m_handles.clear();
        ApplyFiles(files);
    }

    LONG Open(HKEY parent, LPCWSTR subKey, REGSAM access, bool create, PHKEY result, LPDWORD disposition)
    {
        if (!result)
            return ERROR_INVALID_PARAMETER;
        std::lock_guard lock(m_mutex);
        auto from = Resolve(parent);
        if (!from)
            return ERROR_INVALID_HANDLE;
        if (from->key->deleted)
            return ERROR_KEY_DELETED;
        Hive& hive = *from->hive;
        if (access & MAXIMUM_ALLOWED)
            access = hive.writable ? KEY_ALL_ACCESS : KEY_READ;
        if (!hive.writable && (access & WriteRights))
            return ERROR_ACCESS_DENIED;

        const auto names = SplitPath(subKey);
        if (from->depth + names.size() > MaxKeyDepth)
            return ERROR_INVALID_PARAMETER;
        std::shared_ptr<RegistryKey> key = from->key;
        bool created = false;
        for (const auto name : names) {
            if (name.size() > MaxKeyNameLength)
                return ERROR_INVALID_PARAMETER;
            auto next = key->FindSubkey(name);
            if (!next) {
                if (!create)
                    return ERROR_FILE_NOT_FOUND;
                if (!(from->access & KEY_CREATE_SUB_KEY))
                    return ERROR_ACCESS_DENIED;
                next = key->CreateSubkey(name);
                created = true;
                hive.modified = true;
            }
            key = std::move(next);
        }
        const auto id = ++m_lastHandle;
        m_handles[id] = OpenKey{&hive, std::move(key), access, from->depth + names.size(), IsRoot(parent)};
        *result = reinterpret_cast<HKEY>(id);
        if (disposition)
            *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    }

    LONG Close(HKEY handle)
    {
        std::lock_guard lock(m_mutex);
        if (IsRoot(handle))
            return ERROR_SUCCESS;
        const auto found = m_handles.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == m_handles.end())
            return ERROR_INVALID_HANDLE;
        const OpenKey closed = std::move(found->second);
        m_handles.erase(found);
        if (closed.top)
            Save(*closed.hive);
        return ERROR_SUCCESS;
    }

    LONG Query(HKEY handle, std::u16string_view name, RegistryValue& out)
    {
        std::lock_guard lock(m_mutex);
        const auto open = ResolveLive(handle);
        if (!open.key)
            return open.error;
        const RegistryValue* value = open.key->FindValue(name);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        out = *value;
        return ERROR_SUCCESS;
    }

    LONG Set(HKEY handle, std::u16string_view name, DWORD type, const BYTE* data, DWORD size)
    {
        if (name.size() > MaxValueNameLength || (!data && size > 0))
            return ERROR_INVALID_PARAMETER;
        std::lock_guard lock(m_mutex);
        const auto open = ResolveWritable(handle, KEY_SET_VALUE);
        if (!open.key)
            return open.error;
        open.key->SetValue(name, type, std::vector<BYTE>(data, data + size));
        open.hive->modified = true;
        return ERROR_SUCCESS;
    }

    LONG DeleteValue(HKEY handle, std::u16string_view name)
    {
        std::lock_guard lock(m_mutex);
        const auto open = ResolveWritable(handle, KEY_SET_VALUE);
        if (!open.key)
            return open.error;
        if (!open.key->DeleteValue(name))
            return ERROR_FILE_NOT_FOUND;
        open.hive->modified = true;
        return ERROR_SUCCESS;
    }

    LONG DeleteKey(HKEY handle, LPCWSTR subKey, DeleteMode mode)
    {
        std::lock_guard lock(m_mutex);
        const auto open = ResolveWritable(handle, 0);
        if (!open.key)
            return open.error;
        const auto names = SplitPath(subKey);
        if (names.empty()) {
            if (mode != DeleteMode::ContentsOnly)
                return ERROR_INVALID_PARAMETER;
            open.key->Clear();
            open.hive->modified = true;
            return ERROR_SUCCESS;
        }
        std::shared_ptr<RegistryKey> parent = open.key;
        for (std::size_t i = 0; i + 1 < names.size() && parent; ++i)
            parent = parent->FindSubkey(names[i]);
        const auto target = parent ? parent->FindSubkey(names.back()) : nullptr;
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        if (mode == DeleteMode::KeyWithoutSubkeys && !target->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        if (mode == DeleteMode::ContentsOnly)
            target->Clear();
        else
            parent->RemoveSubkey(names.back());
        open.hive->modified = true;
        return ERROR_SUCCESS;
    }

    LONG EnumKey(HKEY handle, DWORD index, std::u16string& name)
    {
        std::lock_guard lock(m_mutex);
        const auto open = ResolveLive(handle);
        if (!open.key)
            return open.error;
        if (index >= open.key->subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        name = std::next(open.key->subkeys.begin(), index)->second->name;
        return ERROR_SUCCESS;
    }

    LONG EnumValue(HKEY handle, DWORD index, RegistryValue& out)
    {
        std::lock_guard lock(m_mutex);
        const auto open = ResolveLive(handle);
        if (!open.key)
            return open.error;
        if (index >= open.key->values.size())
            return ERROR_NO_MORE_ITEMS;
        out = open.key->values[index];
        return ERROR_SUCCESS;
    }

    struct KeyInfo {
        DWORD subkeys = 0, maxSubkeyName = 0, values = 0, maxValueName = 0, maxValueData = 0;
    };

    LONG Info(HKEY handle, KeyInfo& info)
    {
        std::lock_guard lock(m_mutex);
        const auto open = ResolveLive(handle);
        if (!open.key)
            return open.error;
        info.subkeys = static_cast<DWORD>(open.key->subkeys.size());
        for (const auto& [name, subkey] : open.key->subkeys)
            info.maxSubkeyName = std::max(info.maxSubkeyName, static_cast<DWORD>(name.size()));
        info.values = static_cast<DWORD>(open.key->values.size());
        for (const auto& value : open.key->values) {
            info.maxValueName = std::max(info.maxValueName, static_cast<DWORD>(value.name.size()));
            info.maxValueData = std::max(info.maxValueData, static_cast<DWORD>(value.data.size()));
        }
        return ERROR_SUCCESS;
    }

    LONG FlushKey(HKEY handle)
    {
        std::lock_guard lock(m_mutex);
        const auto open = Resolve(handle);
        if (!open)
            return ERROR_INVALID_HANDLE;
        return Save(*open->hive) ? ERROR_SUCCESS : ERROR_CANTWRITE;
    }

    bool FlushAll()
    {
        std::lock_guard lock(m_mutex);
        const bool user = Save(m_user);
        const bool classes = Save(m_classes);
        return user && classes;
    }

private:
    static bool IsRoot(HKEY handle)
    {
        return handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE || handle == HKEY_CLASSES_ROOT;
    }

    void Configure()
    {
        if (!m_configured)
            ApplyFiles(DefaultHiveFiles());
    }

    void ApplyFiles(const HiveFiles& files)
    {
        m_user = Hive{files.user, {}, true};
        m_classes = Hive{files.classes, {}, true};
        m_machine = Hive{files.machine, files.machineOverride, false};
        m_configured = true;
    }

    Hive& Loaded(Hive& hive)
    {
        if (hive.loaded)
            return hive;
        LoadedHive loaded = LoadHiveFile(hive.file, hive.writable);
        if (!hive.writable && !hive.overrideFile.empty())
            MergeInto(*loaded.root, *LoadHiveFile(hive.overrideFile, false).root);
        hive.root = std::move(loaded.root);
        hive.saveBlocked = loaded.saveBlocked;
        hive.loaded = true;
        hive.modified = false;
        return hive;
    }

    std::optional<OpenKey> Resolve(HKEY handle)
    {
        Configure();
        Hive* hive = handle == HKEY_CURRENT_USER    ? &m_user
                     : handle == HKEY_CLASSES_ROOT  ? &m_classes
                     : handle == HKEY_LOCAL_MACHINE ? &m_machine
                                                    : nullptr;
        if (hive) {
            Loaded(*hive);
            return OpenKey{hive, hive->root, hive->writable ? KEY_ALL_ACCESS : KEY_READ, 0, true};
        }
        const auto found = m_handles.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == m_handles.end())
            return std::nullopt;
        return found->second;
    }

    // An open key that still exists, or the error to give instead (key left null).
    struct Checked {
        Hive* hive = nullptr;
        std::shared_ptr<RegistryKey> key;
        LONG error = ERROR_SUCCESS;
    };

    Checked ResolveLive(HKEY handle)
    {
        const auto open = Resolve(handle);
        if (!open)
            return {nullptr, nullptr, ERROR_INVALID_HANDLE};
        if (open->key->deleted)
            return {nullptr, nullptr, ERROR_KEY_DELETED};
        return {open->hive, open->key, ERROR_SUCCESS};
    }

    Checked ResolveWritable(HKEY handle, REGSAM needed)
    {
        const auto open = Resolve(handle);
        if (!open)
            return {nullptr, nullptr, ERROR_INVALID_HANDLE};
        if (open->key->deleted)
            return {nullptr, nullptr, ERROR_KEY_DELETED};
        if (!open->hive->writable || (open->access & needed) != needed)
            return {nullptr, nullptr, ERROR_ACCESS_DENIED};
        return {open->hive, open->key, ERROR_SUCCESS};
    }

    bool Save(Hive& hive)
    {
        if (!hive.loaded || !hive.modified || !hive.writable)
            return true;
        if (hive.saveBlocked || !SaveHiveFile(hive.file, *hive.root))
            return false;
        hive.modified = false;
        return true;
    }

    std::mutex m_mutex;
    bool m_configured = false;
    Hive m_user, m_classes, m_machine;
    std::unordered_map<std::uintptr_t, OpenKey> m_handles;
    std::uintptr_t m_lastHandle = 0x1000;
};

Store& TheStore()
{
    static Store store;
    return store;
}

// Hands out a value's bytes as Win32 does: size only for a null buffer, ERROR_MORE_DATA when short.
LONG CopyOut(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (type)
        *type = value.type;
    if (!dataSize)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const auto size = static_cast<DWORD>(value.data.size());
    if (data && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data && size > 0)
        std::memcpy(data, value.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of capacity characters, terminating zero included.
LONG CopyName(const std::u16string& name, LPWSTR buffer, LPDWORD capacity)
{
    if (!buffer || !capacity)
        return ERROR_INVALID_PARAMETER;
    if (name.size() >= *capacity)
        return ERROR_MORE_DATA;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = u'\0';
    *capacity = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

} // namespace

HiveFiles DefaultHiveFiles()
{
    const auto settings = XdgFolder("XDG_CONFIG_HOME", ".config") / "Orvel";
    HiveFiles files{settings / "user.reg", settings / "classes.reg", {}, {}};
    if (const char* machine = std::getenv("LUMIVAULT_MACHINE_HIVE"); machine && *machine) {
        files.machine = machine;
    } else {
        files.machine = ProgramFolder() / ".." / "share" / "lumivault" / "machine.reg";
        files.machineOverride = "/etc/xdg/Orvel/machine.reg";
    }
    return files;
}

void Reload(const HiveFiles& files)
{
    TheStore().UseFiles(files);
}

bool Flush()
{
    return TheStore().FlushAll();
}

std::filesystem::path MachineHiveFolder()
{
    return TheStore().MachineFile().parent_path();
}

} // namespace Registry

using Registry::TheStore;

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    return TheStore().Open(key, subKey, access, false, result, nullptr);
}

LONG RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    if (result && (!subKey || !*subKey)) {
        *result = key;
        return ERROR_SUCCESS;
    }
    return TheStore().Open(key, subKey, MAXIMUM_ALLOWED, false, result, nullptr);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, const void*, PHKEY result,
                     LPDWORD disposition)
{
    return TheStore().Open(key, subKey, access, true, result, disposition);
}

LONG RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    return TheStore().Open(key, subKey, MAXIMUM_ALLOWED, true, result, nullptr);
}

LONG RegCloseKey(HKEY key)
{
    return TheStore().Close(key);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    Registry::RegistryValue value;
    const LONG error = TheStore().Query(key, Registry::NameOf(valueName), value);
    return error == ERROR_SUCCESS ? Registry::CopyOut(value, type, data, dataSize) : error;
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    return TheStore().Set(key, Registry::NameOf(valueName), type, data, dataSize);
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    return TheStore().DeleteValue(key, Registry::NameOf(valueName));
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    return TheStore().DeleteKey(key, subKey, Registry::DeleteMode::KeyWithoutSubkeys);
}

LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey)
{
    const bool contentsOnly = Registry::SplitPath(subKey).empty();
    return TheStore().DeleteKey(key, subKey,
                                contentsOnly ? Registry::DeleteMode::ContentsOnly : Registry::DeleteMode::KeyAndTree);
}

LONG SHDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    return TheStore().DeleteKey(key, subKey, Registry::DeleteMode::KeyAndTree);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR keyClass,
                   LPDWORD classLength, void*)
{
    std::u16string found;
    const LONG error = TheStore().EnumKey(key, index, found);
    if (error != ERROR_SUCCESS)
        return error;
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = u'\0';
    if (classLength)
        *classLength = 0;
    return Registry::CopyName(found, name, nameLength);
}

LONG RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameLength)
{
    return RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataSize)
{
    Registry::RegistryValue value;
    const LONG error = TheStore().EnumValue(key, index, value);
    if (error != ERROR_SUCCESS)
        return error;
    const LONG nameError = Registry::CopyName(value.name, name, nameLength);
    if (nameError != ERROR_SUCCESS)
        return nameError;
    return Registry::CopyOut(value, type, data, dataSize);
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLength, LPDWORD, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptorSize, void*)
{
    Registry::Store::KeyInfo info;
    const LONG error = TheStore().Info(key, info);
    if (error != ERROR_SUCCESS)
        return error;
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = u'\0';
    for (LPDWORD zero : {classLength, maxClassLength, securityDescriptorSize}) {
        if (zero)
            *zero = 0;
    }
    const std::pair<LPDWORD, DWORD> answers[] = {{subKeys, info.subkeys},
                                                 {maxSubKeyLength, info.maxSubkeyName},
                                                 {values, info.values},
                                                 {maxValueNameLength, info.maxValueName},
                                                 {maxValueLength, info.maxValueData}};
    for (const auto& [out, answer] : answers) {
        if (out)
            *out = answer;
    }
    return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key)
{
    return TheStore().FlushKey(key);
}
