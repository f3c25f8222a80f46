// The command line with the standard switches, the profile over the registry store and the
// recent-file list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uihost/host/Application.h"

namespace {

// Checks how a command line is turned into a start command, and how settings and recent files are
// kept in the profile. Parse builds an argument array as main would get it, hands it over and
// returns what a temporary application object made of it. The profile tests get a new application
// object each, bound to a registry key of their own. Values go through that object's typed read
// and write calls, and the recent-file list is stored through the same profile.
CCommandLineInfo Parse(std::vector<std::string> arguments)
{
    // Stands for the program's own name, which comes first in an argument array and is not parsed.
    // It is inserted before the pointers are taken, because inserting moves the strings.
    arguments.insert(arguments.begin(), "lumivault");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    AfxSetCommandLine(static_cast<int>(argv.size()), argv.data());
    CWinApp app(u"Lumivault");
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return info;
}

TEST(CommandLine, StandardSwitchesAndTheFileName)
{
    // The table holds the finer rules: switches start with a dash or a slash and ignore case, yet
    // a full path starting with a slash is still a file name. Only one dash is stripped, so
    // "--help" is kept as "-help". An unknown switch does not keep the file after it from being
    // opened.
    struct Case {
        std::vector<std::string> arguments;
        int command;
        const char16_t* fileName;
        BOOL splash;
        const char16_t* unknownFlag;
    } cases[] = {
        {{}, CCommandLineInfo::FileNew, u"", TRUE, u""},
        {{"/home/me/Album.lva"}, CCommandLineInfo::FileOpen, u"/home/me/Album.lva", TRUE, u""},
        {{"-p", "a.lva"}, CCommandLineInfo::FilePrint, u"a.lva", TRUE, u""},
        {{"/P", "a.lva"}, CCommandLineInfo::FilePrint, u"a.lva", TRUE, u""},
        {{"/dde"}, CCommandLineInfo::FileDDE, u"", FALSE, u""},
        {{"-Embedding"}, CCommandLineInfo::FileNew, u"", FALSE, u""},
        {{"/Register"}, CCommandLineInfo::AppRegister, u"", TRUE, u""},
        {{"/unregserver"}, CCommandLineInfo::AppUnregister, u"", TRUE, u""},
        {{"/import", "b.lva"}, CCommandLineInfo::FileOpen, u"b.lva", TRUE, u"import"},
        // A switch nobody knows is kept, the first of several, for the program to refuse.
        {{"--help"}, CCommandLineInfo::FileNew, u"", TRUE, u"-help"},
        {{"/?", "-x", "a.lva"}, CCommandLineInfo::FileOpen, u"a.lva", TRUE, u"?"},
    };
    for (const Case& c : cases) {
        const CCommandLineInfo info = Parse(c.arguments);
        const std::string first = c.arguments.empty() ? "" : c.arguments.front();
        EXPECT_EQ(info.m_nShellCommand, c.command) << first;
        EXPECT_EQ(info.m_strFileName, CString(c.fileName)) << first;
        EXPECT_EQ(info.m_bShowSplash, c.splash) << first;
        EXPECT_EQ(info.m_strUnknownFlag, CString(c.unknownFlag)) << first;
    }
    // After the switch the four arguments are taken by position: file, printer, driver and port.
    const CCommandLineInfo printTo = Parse({"/pt", "a.lva", "Printer", "Driver", "Port"});
    EXPECT_EQ(printTo.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(printTo.m_strPrinterName, CString(u"Printer"));
    EXPECT_EQ(printTo.m_strDriverName, CString(u"Driver"));
    EXPECT_EQ(printTo.m_strPortName, CString(u"Port"));
}

class Profile : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<CWinApp>(u"Lumivault");
        app->m_strProfileName = u"6.0";
        app->SetRegistryKey(u"Orvel\\ProfileTest");
    }
    std::unique_ptr<CWinApp> app;
};

TEST_F(Profile, ValuesKeepTheirTypes)
{
    // Needs Count to be absent at the start; the removal of the whole section at the end of the
    // test sees to that for the next run.
    EXPECT_EQ(app->GetProfileInt(u"Settings", u"Count", 7), 7u);
    EXPECT_TRUE(app->WriteProfileInt(u"Settings", u"Count", -3));
    // The value is returned unsigned, so the cast is needed to get -3 back.
    EXPECT_EQ(static_cast<int>(app->GetProfileInt(u"Settings", u"Count", 7)), -3);
    EXPECT_TRUE(app->WriteProfileString(u"Settings", u"Name", u"Holiday"));
    EXPECT_EQ(app->GetProfileString(u"Settings", u"Name"), CString(u"Holiday"));
    EXPECT_EQ(app->GetProfileInt(u"Settings", u"Name", 5), 5u) << "a string does not read as a number";
    EXPECT_EQ(app->GetProfileString(u"Settings", u"Count", u"none"), CString(u"none"));

    BYTE placement[44] = {44};
    // With 44 in the first byte and 9 in the last, the checks at both ends would show a block that
    // was cut short or shifted.
    placement[43] = 9;
    EXPECT_TRUE(app->WriteProfileBinary(u"Settings", u"MainFrame", placement, sizeof(placement)));
    LPBYTE data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app->GetProfileBinary(u"Settings", u"MainFrame", &data, &bytes));
    // The call allocates the buffer and the caller has to free it. Taking ownership here also
    // keeps it from being lost when data is reused below.
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(bytes, 44u);
    EXPECT_EQ(data[0], 44);
    EXPECT_EQ(data[43], 9);
    EXPECT_FALSE(app->GetProfileBinary(u"Settings", u"Missing", &data, &bytes));
    EXPECT_EQ(data, nullptr);

    // A null value removes the entry, and a null entry name on the next write removes the whole
    // section.
    EXPECT_TRUE(app->WriteProfileString(u"Settings", u"Name", nullptr));
    EXPECT_EQ(app->GetProfileString(u"Settings", u"Name", u"gone"), CString(u"gone"));
    EXPECT_TRUE(app->WriteProfileString(u"Settings", nullptr, nullptr));
    EXPECT_EQ(app->GetProfileInt(u"Settings", u"Count", 1), 1u) << "the section went";
}

TEST_F(Profile, NothingIsStoredWithoutARegistryKey)
{
    CWinApp* other = app.get();
    // Without a key there is nowhere to store: writing fails and reading gives the caller's
    // default, here 2.
    other->m_strRegistryKey.Empty();
    EXPECT_FALSE(other->WriteProfileInt(u"Settings", u"Count", 1));
    EXPECT_EQ(other->GetProfileInt(u"Settings", u"Count", 2), 2u);
}

TEST_F(Profile, RecentFilesKeepFourNewestFirstAndSurviveAReload)
{
    app->LoadStdProfileSettings(4);
    ASSERT_TRUE(app->m_pRecentFileList);
    for (const char16_t* path : {u"/a.lva", u"/b.lva", u"/c.lva", u"/d.lva", u"/e.lva", u"/c.lva", u"/C.lva", u""})
        app->AddToRecentFileList(path);
    // After e the list is e, d, c, b. Adding c again moves it to the front: c, e, d, b. C.lva
    // differs in case, so it counts as another file and pushes b out. The empty path is ignored.
    const std::vector<CString> expected{u"/C.lva", u"/c.lva", u"/e.lva", u"/d.lva"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*app->m_pRecentFileList)[i], expected[static_cast<size_t>(i)]) << i;
    // An index past the four entries gives an empty string.
    EXPECT_EQ((*app->m_pRecentFileList)[4], CString());
    EXPECT_EQ(app->GetProfileString(u"Recent File List", u"File1"), CString(u"/C.lva"));

    // The reload below reads the list from the profile, so c can only come first there if the
    // removal was stored as well. Three files remain, which leaves the fourth entry empty.
    app->m_pRecentFileList->Remove(0);
    app->LoadStdProfileSettings(4);
    EXPECT_EQ((*app->m_pRecentFileList)[0], CString(u"/c.lva"));
    EXPECT_EQ((*app->m_pRecentFileList)[3], CString());
}

} // namespace
