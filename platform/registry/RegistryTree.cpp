/*
 * Keeps one hive's keys and values in memory and finds, changes, deletes, merges and compares
 * them. Values sit in a vector searched from the front, which keeps their order, while subkeys sit
 * in a map sorted by CompareNames, so both match names with the same folding. Keys are held by
 * shared pointers: a key taken out of its parent lives on while someone else holds it, and its
 * deleted flag tells that holder. Nothing here takes a lock.
 */
#include "platform/registry/RegistryTree.h"

#include <algorithm>

namespace Registry {
namespace {

// Only a to z are folded; "é" and "É" stay two different names.
char16_t Fold(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

int CompareNames(std::u16string_view a, std::u16string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t x = Fold(a[i]);
        const char16_t y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // The common part is equal, so the shorter name sorts first: "Run" before "RunOnce".
    return a.size() < b.size() ? -1 : 1;
}

bool SameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && CompareNames(a, b) == 0;
}

// The pointer leads into the values vector, so adding or deleting a value can invalidate it.
const RegistryValue* RegistryKey::FindValue(std::u16string_view valueName) const
{
    for (const auto& value : values) {
        if (SameName(value.name, valueName))
            return &value;
    }
    return nullptr;
}

void RegistryKey::SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data)
{
    for (auto& value : values) {
        if (SameName(value.name, valueName)) {
            value.type = type;
            value.data = std::move(data);
            return;
        }
    }
    values.push_back({std::u16string(valueName), type, std::move(data)});
}

bool RegistryKey::DeleteValue(std::u16string_view valueName)
{
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&](const RegistryValue& value) { return SameName(value.name, valueName); });
    if (found == values.end())
        return false;
    values.erase(found);
    return true;
}

std::shared_ptr<RegistryKey> RegistryKey::FindSubkey(std::u16string_view keyName) const
{
    const auto found = subkeys.find(keyName);
    return found == subkeys.end() ? nullptr : found->second;
}

std::shared_ptr<RegistryKey> RegistryKey::CreateSubkey(std::u16string_view keyName)
{
    if (auto existing = FindSubkey(keyName))
        return existing;
    auto key = std::make_shared<RegistryKey>(std::u16string(keyName));
    // The map's key and the name field start as the same text; lookups use the map's key.
    subkeys.emplace(key->name, key);
    return key;
}

bool RegistryKey::RemoveSubkey(std::u16string_view keyName)
{
    const auto found = subkeys.find(keyName);
    if (found == subkeys.end())
        return false;
    // Marking comes first, since the erase ends the iterator and may free the key.
    MarkDeleted(*found->second);
    subkeys.erase(found);
    return true;
}

void RegistryKey::Clear()
{
    values.clear();
    for (auto& [name, subkey] : subkeys)
        MarkDeleted(*subkey);
    subkeys.clear();
}

void MarkDeleted(RegistryKey& key)
{
    key.deleted = true;
    for (auto& [name, subkey] : key.subkeys)
        MarkDeleted(*subkey);
}

// Keys and values found only in target stay, and a subkey present in both keeps target's spelling.
void MergeInto(RegistryKey& target, const RegistryKey& source)
{
    for (const auto& value : source.values)
        target.SetValue(value.name, value.type, value.data);
    for (const auto& [name, subkey] : source.subkeys)
        MergeInto(*target.CreateSubkey(name), *subkey);
}

bool SameTree(const RegistryKey& a, const RegistryKey& b)
{
    // The counts must match before std::equal, which gets no end for the second map and would read
    // past it.
    if (a.name != b.name || a.values != b.values || a.subkeys.size() != b.subkeys.size())
        return false;
    return std::equal(a.subkeys.begin(), a.subkeys.end(), b.subkeys.begin(),
                      [](const auto& x, const auto& y) { return SameTree(*x.second, *y.second); });
}

} // namespace Registry
