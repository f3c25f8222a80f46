// Arbitrary bytes as the stored object of the per-user settings, the list of fixed print sizes:
// put in the user's hive as the value holds it and read as the settings' start reads it (into a
// list of its own), and what was read written back as the settings save it and read again to a
// list as long.
#include "ScratchFile.h"
#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/FixedSizePrint.h"
#include "src/settings/RegistryNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The stored list is a few hundred bytes; a value far larger is no list of ours.
constexpr std::size_t LargestInput = 1u << 16;
constexpr const char16_t* PrintsName = u"FixedSizePrints";

OCRegistry& User()
{
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratch::UseScratchHome();
    const std::filesystem::path folder = FuzzScratch::ScratchFolder();
    std::ofstream(folder / "machine.reg") << "LumivaultRegistry 1\n";
    Registry::Reload({folder / "user.reg", folder / "classes.reg", folder / "machine.reg", {}});
    if (!OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                                  u"Misc"))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > LargestInput)
        return 0;
    if (!User().Set(RegistryNames::Preferences, PrintsName, std::vector<BYTE>(data, data + size)))
        std::abort();
    FixedSizePrintArray prints;
    if (!CurrentUser::ReadObject(User(), RegistryNames::Preferences, PrintsName, prints))
        return 0;
    CurrentUser::WriteObject(User(), RegistryNames::Preferences, PrintsName, prints);
    FixedSizePrintArray again;
    if (!CurrentUser::ReadObject(User(), RegistryNames::Preferences, PrintsName, again) ||
        again.GetSize() != prints.GetSize())
        std::abort();
    return 0;
}
