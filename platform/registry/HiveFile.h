#pragma once
// The text form in which a registry hive is saved: a version line, then one "[key\path]" line
// per key followed by its values, each value with its type, strings escaped, binary as hex.
#include "platform/registry/RegistryTree.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Registry {

// A hive file that cannot be read: wrong header, bad line, or a limit broken.
class HiveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int HiveFileVersion = 1;
constexpr std::size_t MaxHiveFileSize = 64u << 20;

std::string WriteHive(const RegistryKey& root);
// Throws HiveFormatError for anything it cannot read; the result's root has an empty name.
std::shared_ptr<RegistryKey> ReadHive(std::string_view text);

} // namespace Registry
