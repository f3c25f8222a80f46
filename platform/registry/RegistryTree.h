#pragma once
// The in-memory form of a registry hive: keys with case-insensitive names that keep their case,
// holding typed values as the raw bytes the Win32 calls hand out.
#include "platform/core/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u
#define REG_QWORD_LITTLE_ENDIAN 11u

namespace Registry {

// Registry names compare as the registry does: ASCII letters without regard to case.
int CompareNames(std::u16string_view a, std::u16string_view b);
bool SameName(std::u16string_view a, std::u16string_view b);

struct NameLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return CompareNames(a, b) < 0; }
};

// The limits the registry itself keeps; hive files that break them are damaged.
constexpr std::size_t MaxKeyNameLength = 255;
constexpr std::size_t MaxValueNameLength = 16383;
constexpr std::size_t MaxKeyDepth = 512;

struct RegistryValue {
    std::u16string name; // empty for the key's default value
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool operator==(const RegistryValue&) const = default;
};

class RegistryKey {
public:
    explicit RegistryKey(std::u16string keyName = {}) : name(std::move(keyName)) {}

    std::u16string name;
    std::vector<RegistryValue> values; // in the order they were first set
    std::map<std::u16string, std::shared_ptr<RegistryKey>, NameLess> subkeys;
    bool deleted = false; // set when the key leaves the tree while a handle still holds it

    const RegistryValue* FindValue(std::u16string_view valueName) const;
    // Sets or replaces a value; a replaced value keeps its place and the case of its first name.
    void SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data);
    bool DeleteValue(std::u16string_view valueName);

    std::shared_ptr<RegistryKey> FindSubkey(std::u16string_view keyName) const;
    // The existing subkey of that name, or a new one.
    std::shared_ptr<RegistryKey> CreateSubkey(std::u16string_view keyName);
    // Takes the subkey out of the tree and marks it and everything below it as deleted.
    bool RemoveSubkey(std::u16string_view keyName);
    // Removes every value and subkey.
    void Clear();
};

// Marks a detached subtree as deleted, so open handles on it stop working.
void MarkDeleted(RegistryKey& key);

// Copies every key and value of source into target, replacing values of the same name.
void MergeInto(RegistryKey& target, const RegistryKey& source);

// True when both trees hold the same keys (names with their case) and values in the same order.
bool SameTree(const RegistryKey& a, const RegistryKey& b);

} // namespace Registry
