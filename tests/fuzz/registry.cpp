// Registry hive files: any input is read or refused with HiveFormatError, and whatever was read
// writes back to text that reads as the same tree.
#include "platform/registry/HiveFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::shared_ptr<Registry::RegistryKey> tree;
    try {
        tree = Registry::ReadHive(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Registry::HiveFormatError&) {
        return 0;
    }
    if (!Registry::SameTree(*Registry::ReadHive(Registry::WriteHive(*tree)), *tree))
        std::abort();
    return 0;
}
