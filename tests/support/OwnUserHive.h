#pragma once
// The user's settings of one test kept apart: while it lives the per-user hives are empty files
// of its own, so what an earlier test's documents saved there (a name, a last source) cannot
// change what this one sees, and what this one saves is gone afterwards. The program's registry
// roots, when set up, are set up again over each hive, as their open key belongs to the hive.
#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestFolder.h"

namespace TestSupport {

class OwnUserHive {
public:
    OwnUserHive()
    {
        Registry::Flush();
        Registry::HiveFiles files = Registry::DefaultHiveFiles();
        files.user = m_folder / "user.reg";
        files.classes = m_folder / "classes.reg";
        Use(files);
    }
    ~OwnUserHive() { Use(Registry::DefaultHiveFiles()); }
    OwnUserHive(const OwnUserHive&) = delete;
    OwnUserHive& operator=(const OwnUserHive&) = delete;

private:
    static void Use(const Registry::HiveFiles& files)
    {
        const bool rooted = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot) != nullptr;
        Registry::Reload(files);
        if (rooted)
            OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                                   u"6.0", u"Misc");
    }

    TestFolder m_folder;
};

} // namespace TestSupport
