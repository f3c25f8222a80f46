#pragma once
// A registry and home folder of the test's own: empty per-user hives, a per-machine hive the test
// writes, and the user's folders inside the test folder.
#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WinReg.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* home = std::getenv("HOME"))
            m_oldHome = home;
        setenv("HOME", m_folder.Path().c_str(), 1);
        std::filesystem::create_directories(m_folder / "Documents");
        std::filesystem::create_directories(m_folder / "Pictures");
        WriteMachineHive("");
    }
    void TearDown() override
    {
        Registry::Reload(Registry::DefaultHiveFiles());
        setenv("HOME", m_oldHome.c_str(), 1);
    }

    // Replaces the per-machine hive by the header and the given lines, and starts the registry again.
    void WriteMachineHive(const std::string& lines)
    {
        m_folder.Write("machine.reg", "LumivaultRegistry 1\n" + lines);
        m_files = {m_folder / "Orvel/user.reg", m_folder / "Orvel/classes.reg", m_folder / "machine.reg", {}};
        Restart();
    }

    // Saves what was written, drops the trees in memory and starts as the program does.
    void Restart()
    {
        Registry::Flush();
        Registry::Reload(m_files);
        ASSERT_TRUE(OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common",
                                                            u"Lumivault", u"6.0", u"Misc"));
    }

    static OCRegistry& User() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot); }

    CString Home() const { return CString::FromUtf8(m_folder.Path().string()); }

    TestSupport::TestFolder m_folder;
    Registry::HiveFiles m_files;
    std::string m_oldHome;
};

// The line of a machine hive file that opens a key below the program's machine key.
inline std::string MachineKey(const std::string& path)
{
    return "[Software\\Orvel\\Lumivault\\6.0" + (path.empty() ? std::string() : "\\" + path) + "]\n";
}
