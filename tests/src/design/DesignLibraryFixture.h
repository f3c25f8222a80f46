#pragma once
// The design library as a test finds it: the one the build ships beside its hive, or a copy of the
// shipped library and hive in a folder of the test's own that the test may change first.
#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class DesignLibraryFixture : public ::testing::Test {
protected:
    ~DesignLibraryFixture() override { Registry::Reload(Registry::DefaultHiveFiles()); }

    static std::filesystem::path SourceRoot() { return TestSupport::FixturePhotos().parent_path().parent_path().parent_path(); }
    static std::string ShippedHive()
    {
        std::ifstream in(SourceRoot() / "resources/registry/machine.reg");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The registry of the build: its shipped hive, which finds the shipped library.
    void UseShippedBuild()
    {
        Registry::HiveFiles files = Registry::DefaultHiveFiles();
        files.user = m_folder / "Orvel/user.reg";
        files.classes = m_folder / "Orvel/classes.reg";
        files.machineOverride.clear();
        Registry::Reload(files);
    }

    // A copy of the library in the test's folder and the hive beside it, after edit has run on
    // both (the folder and the hive's text).
    void UseCopy(const std::function<void(const std::filesystem::path& library, std::string& hive)>& edit = {})
    {
        std::filesystem::copy(SourceRoot() / "resources/design", m_folder / "design",
                              std::filesystem::copy_options::recursive);
        std::string hive = ShippedHive();
        if (edit)
            edit(m_folder / "design", hive);
        m_folder.Write("machine.reg", hive);
        Registry::Reload({m_folder / "Orvel/user.reg", m_folder / "Orvel/classes.reg", m_folder / "machine.reg", {}});
    }

    // Every occurrence; at least one must be there.
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        ASSERT_NE(text.find(from), std::string::npos) << from;
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    TestSupport::TestFolder m_folder;
};
