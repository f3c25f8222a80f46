/*
 * Checks that registering a file type writes a MIME package and a desktop entry under
 * XDG_DATA_HOME and then refreshes the matching caches. The fixture points that variable and PATH
 * at folders of its own and swaps the tool runner for a recorder, so the tests judge the files on
 * disk together with the recorded command lines. Environment and runner are process-wide state,
 * which TearDown has to put back. The last two tests go through COleTemplateServer and
 * COleObjectFactory, which sit on top of the same registration.
 */
#include "platform/ole/OleServer.h"
#include "platform/ole/ShellRegistration.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, the same as an empty file, so tests that care
// about existence ask fs::exists.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tells a replaced file from one left alone: a new file renamed over the old one has another
// inode. Rewriting in place would keep the number. Zero stands for a file that can't be examined.
ino_t InodeOf(const fs::path& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

void WriteExecutable(const fs::path& path, const std::string& script)
{
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it becomes executable.
    std::ofstream(path) << script;
    fs::permissions(path, fs::perms::owner_all);
}

// A type that Register accepts; tests spoil or change single fields of a copy. The values also
// match what the server derives from SampleTemplate, since the template test compares the two
// desktop entries.
ShellFileType AlbumType()
{
    ShellFileType type;
    type.typeId = u"Orvel.Lumivault";
    type.typeName = u"Lumivault Catalog";
    type.extension = u".lmv";
    type.mimeType = u"application/x-lumivault";
    type.appName = u"Lumivault";
    type.program = u"/usr/bin/lumivault";
    return type;
}

// A data home and a tool folder of the test's own, with the two cache tools present and every
// run of them recorded instead of started.
class ShellRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables are saved before the setenv calls below replace them.
        m_savedData = Saved("XDG_DATA_HOME");
        m_savedPath = Saved("PATH");
        fs::create_directories(m_folder / "data");
        // PATH will hold this folder alone, so the real cache tools of the machine can't be found
        // and removing a stub makes a tool truly missing.
        fs::create_directories(m_folder / "tools");
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        setenv("PATH", (m_folder / "tools").c_str(), 1);
        InstallTool("update-mime-database");
        InstallTool("update-desktop-database");
        // Returning 0 reports success for a tool that didn't run. The lambda holds this, so it
        // must be taken out before the fixture dies.
        ShellRegistration::SetToolRunner([this](const std::vector<std::string>& argv) {
            m_runs.push_back(argv);
            return 0;
        });
    }

    void TearDown() override
    {
        ShellRegistration::SetToolRunner({});
        Restore("XDG_DATA_HOME", m_savedData);
        Restore("PATH", m_savedPath);
    }

    void InstallTool(const std::string& name) { WriteExecutable(m_folder / "tools" / name, "#!/bin/sh\nexit 0\n"); }

    fs::path Data() const { return m_folder / "data"; }
    fs::path Tool(const std::string& name) const { return m_folder / "tools" / name; }

    // The flag keeps an unset variable apart from one set to an empty string. The value is copied
    // because a later setenv may invalidate the pointer from getenv.
    static std::pair<bool, std::string> Saved(const char* name)
    {
        const char* value = std::getenv(name);
        return {value != nullptr, value ? value : ""};
    }
    static void Restore(const char* name, const std::pair<bool, std::string>& saved)
    {
        if (saved.first)
            setenv(name, saved.second.c_str(), 1);
        else
            unsetenv(name);
    }

    TestSupport::TestFolder m_folder;
    // One entry per run, in order: the tool's full path first, then its arguments.
    std::vector<std::vector<std::string>> m_runs;

private:
    std::pair<bool, std::string> m_savedData;
    std::pair<bool, std::string> m_savedPath;
};

TEST_F(ShellRegistrationTest, RegisterWritesTheMimePackageAndDesktopEntryUnderTheDataHome)
{
    const ShellFileType type = AlbumType();
    ASSERT_TRUE(ShellRegistration::Register(type));

    const fs::path package = Data() / "mime/packages/Orvel.Lumivault.xml";
    const fs::path entry = Data() / "applications/Orvel.Lumivault.desktop";
    EXPECT_EQ(ShellRegistration::MimePackagePath(type), package);
    EXPECT_EQ(ShellRegistration::DesktopEntryPath(type), entry);
    const std::string xml = ReadAll(package);
    EXPECT_NE(xml.find("<mime-type type=\"application/x-lumivault\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<glob pattern=\"*.lmv\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<comment>Lumivault Catalog</comment>"), std::string::npos) << xml;
    const std::string desktop = ReadAll(entry);
    // rfind with position 0 can match at the start alone, so this checks that the group header
    // opens the file.
    EXPECT_EQ(desktop.rfind("[Desktop Entry]\n", 0), 0u) << desktop;
    // The line breaks on both sides make these searches match whole lines, not part of a longer
    // key or value.
    EXPECT_NE(desktop.find("\nName=Lumivault\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nExec=\"/usr/bin/lumivault\" %f\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nMimeType=application/x-lumivault;\n"), std::string::npos) << desktop;

    // The comparison covers order too: the MIME cache first, then the desktop cache, with one
    // folder for each.
    const std::vector<std::vector<std::string>> expected{
        {Tool("update-mime-database").string(), (Data() / "mime").string()},
        {Tool("update-desktop-database").string(), (Data() / "applications").string()},
    };
    EXPECT_EQ(m_runs, expected);
}

TEST_F(ShellRegistrationTest, UpToDateFilesAreLeftAloneAndStaleOnesRewritten)
{
    const ShellFileType type = AlbumType();
    ASSERT_TRUE(ShellRegistration::Register(type));
    const fs::path package = ShellRegistration::MimePackagePath(type);
    const fs::path entry = ShellRegistration::DesktopEntryPath(type);
    const ino_t packageInode = InodeOf(package);
    const ino_t entryInode = InodeOf(entry);
    // Drops the two runs of the first registration, so that what follows counts from zero.
    m_runs.clear();

    ASSERT_TRUE(ShellRegistration::Register(type));
    EXPECT_EQ(InodeOf(package), packageInode) << "an up-to-date package is not written again";
    EXPECT_EQ(InodeOf(entry), entryInode);
    EXPECT_TRUE(m_runs.empty()) << "nothing changed, so no cache is refreshed";

    // Makes the entry stale by content while the package stays current; the next Register must
    // repair one and leave the other's inode as it was.
    std::ofstream(entry) << "[Desktop Entry]\nExec=/somewhere/else %f\n";
    ASSERT_TRUE(ShellRegistration::Register(type));
    EXPECT_EQ(ReadAll(entry), ShellRegistration::DesktopEntryText(type));
    EXPECT_EQ(InodeOf(package), packageInode);
    ASSERT_EQ(m_runs.size(), 1u) << "only the changed file's cache is refreshed";
    EXPECT_EQ(m_runs[0][0], Tool("update-desktop-database").string());
}

TEST_F(ShellRegistrationTest, UnregisterRemovesBothFilesAndIsQuietWhenNothingIsThere)
{
    const ShellFileType type = AlbumType();
    ASSERT_TRUE(ShellRegistration::Register(type));
    m_runs.clear();

    ASSERT_TRUE(ShellRegistration::Unregister(type));
    EXPECT_FALSE(fs::exists(ShellRegistration::MimePackagePath(type)));
    EXPECT_FALSE(fs::exists(ShellRegistration::DesktopEntryPath(type)));
    // Removing a file makes its cache stale just as writing does, hence one run per tool.
    EXPECT_EQ(m_runs.size(), 2u);

    m_runs.clear();
    EXPECT_TRUE(ShellRegistration::Unregister(type));
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(ShellRegistrationTest, MissingToolsAreNotRun)
{
    // The caches are optional: without the tools the files are still written and Register still
    // succeeds.
    fs::remove(Tool("update-mime-database"));
    fs::remove(Tool("update-desktop-database"));
    ASSERT_TRUE(ShellRegistration::Register(AlbumType()));
    EXPECT_TRUE(fs::exists(ShellRegistration::DesktopEntryPath(AlbumType())));
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(ShellRegistrationTest, ToolsRunDirectlyWithTheirFolderAsTheOneArgument)
{
    // An empty function removes the recorder, so the stub in the tool folder is really started.
    ShellRegistration::SetToolRunner({});
    const fs::path log = m_folder / "arguments";
    // The shell's printf repeats its format for each argument, so one call with one argument logs
    // "1|", the folder and another "|". A second argument would change the 1, and a second run
    // would append more text.
    WriteExecutable(Tool("update-mime-database"),
                    "#!/bin/sh\nprintf '%s|' \"$#\" \"$1\" >> '" + log.string() + "'\n");
    ASSERT_TRUE(ShellRegistration::Register(AlbumType()));
    EXPECT_EQ(ReadAll(log), "1|" + (Data() / "mime").string() + "|");
}

TEST_F(ShellRegistrationTest, TypesThatCannotBeDescribedSafelyWriteNothing)
{
    // Captureless lambdas convert to this plain function pointer; what names the case in a failure
    // message.
    struct Case {
        const char* what;
        void (*spoil)(ShellFileType&);
    };
    const Case cases[] = {
        {"type id with a folder in it", [](ShellFileType& t) { t.typeId = u"../Orvel.Lumivault"; }},
        {"empty type id", [](ShellFileType& t) { t.typeId = u""; }},
        {"extension without its dot", [](ShellFileType& t) { t.extension = u"lmv"; }},
        {"extension with a wildcard", [](ShellFileType& t) { t.extension = u".l*v"; }},
        {"MIME type without a subtype", [](ShellFileType& t) { t.mimeType = u"application/"; }},
        {"MIME type with a quote", [](ShellFileType& t) { t.mimeType = u"application/x\"y"; }},
        {"name with a line break", [](ShellFileType& t) { t.appName = u"Lumivault\nExec=/bin/evil"; }},
        {"relative program", [](ShellFileType& t) { t.program = u"bin/lumivault"; }},
        {"program with a line break", [](ShellFileType& t) { t.program = u"/usr/bin/lumi\nvault"; }},
    };
    for (const Case& c : cases) {
        // A fresh valid type for each case, so the spoiled field is the one reason for the
        // refusal.
        ShellFileType type = AlbumType();
        c.spoil(type);
        EXPECT_FALSE(ShellRegistration::Register(type)) << c.what;
    }
    // SetUp creates just the data folder, so even an empty applications folder would show that a
    // refused type had left something behind.
    EXPECT_FALSE(fs::exists(Data() / "applications")) << "no entry was written for any of them";
    EXPECT_FALSE(fs::exists(Data() / "mime/packages/Orvel.Lumivault.xml"));
}

TEST_F(ShellRegistrationTest, TextsAreEscapedForTheirFiles)
{
    ShellFileType type = AlbumType();
    type.typeName = u"Albums <& \"more\">";
    type.program = u"/opt/my dir/a\"b$c%d\\e";
    const std::string desktop = ShellRegistration::DesktopEntryText(type);
    // Two layers of escaping add up. Quoting puts a backslash before the quote, the dollar and the
    // backslash; the entry's own string escaping then doubles each backslash. So a quote gets two
    // backslashes before it and a single backslash becomes four. The percent sign is doubled, as a
    // single one starts a field code such as %f.
    EXPECT_NE(desktop.find("\nExec=\"/opt/my dir/a\\\\\"b\\\\$c%%d\\\\\\\\e\" %f\n"), std::string::npos) << desktop;
    const std::string xml = ShellRegistration::MimePackageText(type);
    EXPECT_NE(xml.find("<comment>Albums &lt;&amp; &quot;more&quot;&gt;</comment>"), std::string::npos) << xml;
}

TEST_F(ShellRegistrationTest, CanWriteAsksTheNearestExistingFolderAndCreatesNothing)
{
    // The applications and mime folders don't exist yet, so the answer has to come from the data
    // folder above them.
    EXPECT_TRUE(ShellRegistration::CanWrite(AlbumType()));
    EXPECT_FALSE(fs::exists(Data() / "applications")) << "the probe has no side effects";

    // A data home that is a file can hold nothing.
    std::ofstream(m_folder / "plain-file") << "x";
    // Takes effect at once, as the data home is looked up again on later calls. TearDown still
    // restores the value saved in SetUp.
    setenv("XDG_DATA_HOME", (m_folder / "plain-file").c_str(), 1);
    EXPECT_FALSE(ShellRegistration::CanWrite(AlbumType()));
    EXPECT_FALSE(ShellRegistration::Register(AlbumType()));
}

// The strings of a document template, indexed as the template's string resource.
struct SampleTemplate {
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    CString GetDocString(DocStringIndex index) const
    {
        // The order must follow DocStringIndex, as the index is used unchecked: regFileTypeId is 5
        // and picks "Orvel.Lumivault".
        const char16_t* parts[] = {u"Lumivault",         u"My Album", u"Lumivault", u"Lumivault Files (*.lmv)",
                                   u".lmv", u"Orvel.Lumivault", u"Lumivault Catalog"};
        return parts[index];
    }
};

TEST_F(ShellRegistrationTest, TemplateServerRegistersAndRemovesItsTemplatesFileType)
{
    const GUID clsid = {0xAC1BCB50, 0x43B9, 0x4686, {0xA5, 0xE5, 0xD0, 0x85, 0x53, 0x20, 0x53, 0xE7}};
    const SampleTemplate sample;
    COleTemplateServer server;
    server.SetProgramPath(u"/usr/bin/lumivault");
    server.ConnectTemplate(clsid, &sample, TRUE);
    // None of the template's strings is a MIME type, so the server has to derive this one.
    EXPECT_EQ(server.GetFileType().mimeType, CString(u"application/x-lumivault"));
    EXPECT_EQ(server.GetFileType().typeId, CString(u"Orvel.Lumivault"));
    EXPECT_TRUE(server.CanUpdateRegistry());

    // The last argument chooses the direction: TRUE registers, FALSE removes.
    ASSERT_TRUE(server.UpdateRegistry(OAT_INPLACE_SERVER, nullptr, nullptr, TRUE));
    EXPECT_EQ(ReadAll(Data() / "applications/Orvel.Lumivault.desktop"), ShellRegistration::DesktopEntryText(AlbumType()));
    ASSERT_TRUE(server.UpdateRegistry(OAT_INPLACE_SERVER, nullptr, nullptr, FALSE));
    EXPECT_FALSE(fs::exists(Data() / "applications/Orvel.Lumivault.desktop"));
    EXPECT_FALSE(fs::exists(Data() / "mime/packages/Orvel.Lumivault.xml"));
}

TEST(OleObjectFactory, RegisterAllServesEveryFactoryWithAClassId)
{
    const GUID clsid = {0xAC1BCB50, 0x43B9, 0x4686, {0xA5, 0xE5, 0xD0, 0x85, 0x53, 0x20, 0x53, 0xE7}};
    COleTemplateServer connected;
    connected.ConnectFileType(clsid, AlbumType(), FALSE);
    EXPECT_FALSE(connected.IsRegistered());
    // Takes no factory argument: the server above is found through state shared by the whole
    // process, so factories left alive elsewhere would count too.
    EXPECT_TRUE(COleObjectFactory::RegisterAll());
    EXPECT_TRUE(connected.IsRegistered());

    COleTemplateServer unconnected;
    EXPECT_FALSE(COleObjectFactory::RegisterAll()) << "a factory without a class id cannot serve";
    // Clears the registration left by the calls above before the two servers go out of scope.
    COleObjectFactory::RevokeAll();
    EXPECT_FALSE(connected.IsRegistered());
}

} // namespace
