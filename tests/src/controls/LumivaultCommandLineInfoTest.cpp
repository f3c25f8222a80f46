// The program's command line: the flag "import" beside the framework's switches and file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "src/controls/LumivaultCommandLineInfo.h"

namespace {

void Parse(std::vector<std::string> arguments, LumivaultCommandLineInfo& info)
{
    // The first argument is the program's name and is not parsed as a switch or file, so the
    // test's own arguments have to follow it.
    arguments.insert(arguments.begin(), "lumivault");
    // These pointers lead into the strings of the vector, so they are collected after the insert
    // above, which may move the strings. The vector is a local copy and lives until parsing is
    // done.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    AfxSetCommandLine(static_cast<int>(argv.size()), argv.data());
    CWinApp app(u"Lumivault");
    app.ParseCommandLine(info);
}

TEST(LumivaultCommandLineInfo, ImportFlagInAnyCaseAfterSlashOrDash)
{
    struct Case {
        std::vector<std::string> arguments;
        BOOL importFlag;
        int shellCommand;
        const char16_t* fileName;
        const char16_t* unknownFlag;
    };
    // The import flag is independent of the shell command: it leaves FileNew in place, and a file
    // name or /unregister beside it still has its usual effect. The whole word must match, so
    // "/imports" is kept as an unknown flag.
    const Case cases[] = {
        {{}, FALSE, CCommandLineInfo::FileNew, u"", u""},
        {{"/import"}, TRUE, CCommandLineInfo::FileNew, u"", u""},
        {{"-IMPORT"}, TRUE, CCommandLineInfo::FileNew, u"", u""},
        {{"/Import"}, TRUE, CCommandLineInfo::FileNew, u"", u""},
        {{"-iMpOrT"}, TRUE, CCommandLineInfo::FileNew, u"", u""},
        // Without the slash or dash it is an album to open.
        {{"import"}, FALSE, CCommandLineInfo::FileOpen, u"import", u""},
        {{"/imports"}, FALSE, CCommandLineInfo::FileNew, u"", u"imports"},
        {{"/import", "album.lmv"}, TRUE, CCommandLineInfo::FileOpen, u"album.lmv", u""},
        {{"album.lmv", "-import"}, TRUE, CCommandLineInfo::FileOpen, u"album.lmv", u""},
        {{"/import", "/unregister"}, TRUE, CCommandLineInfo::AppUnregister, u"", u""},
        {{"/register"}, FALSE, CCommandLineInfo::AppRegister, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        LumivaultCommandLineInfo info;
        Parse(c.arguments, info);
        EXPECT_EQ(info.importFlag, c.importFlag);
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
        EXPECT_EQ(info.m_strFileName, CString(c.fileName));
        EXPECT_EQ(info.m_strUnknownFlag, CString(c.unknownFlag));
    }
}

TEST(LumivaultCommandLineInfo, StandardSwitchesStillReachTheFramework)
{
    LumivaultCommandLineInfo info;
    Parse({"-import", "-embedding"}, info);
    EXPECT_TRUE(info.importFlag);
    // The framework's own handling of -embedding sets the embedded mark and turns the splash
    // screen off, so both values show that the switch was passed on.
    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bShowSplash);

    LumivaultCommandLineInfo wide;
    // Calls the wide-character form directly. The second argument says whether the word came with
    // a slash or dash; with FALSE the same word becomes the file name.
    wide.ParseParam(static_cast<LPCTSTR>(u"IMPORT"), TRUE, TRUE);
    EXPECT_TRUE(wide.importFlag);
    LumivaultCommandLineInfo asFile;
    asFile.ParseParam(static_cast<LPCTSTR>(u"IMPORT"), FALSE, TRUE);
    EXPECT_FALSE(asFile.importFlag);
    EXPECT_EQ(asFile.m_strFileName, CString(u"IMPORT"));
}

} // namespace
