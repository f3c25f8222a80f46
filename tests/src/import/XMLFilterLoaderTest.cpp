// The plug-in filters: which libraries are loaded, the order they are asked in, what comes back.
#include "src/import/XMLFilterLoader.h"

#include "tests/platform/core/SystemTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using SystemTest::ReadAll;
using SystemTest::ScopedEnvironment;

// Test libraries are copied into a private plug-in folder and given to a loader by path. They
// write a line to the file named in LUMIVAULT_FILTER_LOG for each call, so the log shows which
// library was asked, in what order, and whether any ran at all.
class XMLFilterLoaderTest : public ::testing::Test {
protected:
    XMLFilterLoaderTest()
    {
        fs::create_directory(plugins);
        // Set explicitly because a new folder's permissions depend on the process's umask, and a
        // library in a folder that others may write to is refused.
        fs::permissions(plugins, fs::perms::owner_all);
    }

    // The library copied into the plug-in folder with the given permissions.
    CString Install(const char* built, const std::string& name, fs::perms perms = fs::perms::owner_all)
    {
        const fs::path target = plugins / name;
        fs::copy_file(built, target, fs::copy_options::overwrite_existing);
        // Copying a file carries its permissions along, so the wanted ones are set afterwards.
        fs::permissions(target, perms);
        return SystemTest::P(target);
    }

    static CStringArray List(std::initializer_list<CString> paths)
    {
        CStringArray out;
        for (const CString& path : paths)
            out.Add(path);
        return out;
    }

    // The folder is declared first because the initialisers of plugins, log and logVariable below
    // build on it.
    TestSupport::TestFolder folder;
    fs::path plugins = folder / "plugins";
    fs::path log = folder / "calls.log";
    ScopedEnvironment logVariable{"LUMIVAULT_FILTER_LOG", log.string()};
};

TEST_F(XMLFilterLoaderTest, TheLibraryOfTheExtensionIsTriedFirstWhateverTheOrder)
{
    const CString other = Install(TEST_FILTER_OTHER, "a-other.so");
    const CString foo = Install(TEST_FILTER_FOO, "b-foo.so");
    // The library for .foo is listed second on purpose, so that list order alone would pick the
    // wrong one.
    XMLFilterLoader loader(List({other, foo}));

    CString xml, resultFolder;
    ASSERT_TRUE(loader.Convert(u"/photos/catalogue.foo", xml, resultFolder));
    // Both libraries are asked about the extension, in list order, before any export starts. The
    // export then goes to foo, although other comes first in the list.
    EXPECT_EQ(ReadAll(log), "other SupportedExtension .foo\n"
                            "foo SupportedExtension .foo\n"
                            "foo XMLExport /photos/catalogue.foo\n");
    ASSERT_FALSE(resultFolder.IsEmpty());
    // The folder's path ends with its separator, so a file name can be appended directly.
    EXPECT_EQ(xml, resultFolder + u"foo.xml") << "written into the folder handed to the call";
    EXPECT_TRUE(fs::exists(xml.ToUtf8()));

    // Removed so that the next comparison sees only the lines of the second call.
    fs::remove(log);
    CString secondFolder;
    ASSERT_TRUE(loader.Convert(u"/photos/catalogue.bar", xml, secondFolder));
    // Foo names only .foo as its extension, so for .bar the list order decides and other does the
    // export.
    EXPECT_EQ(ReadAll(log), "other SupportedExtension .bar\n"
                            "foo SupportedExtension .bar\n"
                            "other XMLExport /photos/catalogue.bar\n");
    EXPECT_NE(secondFolder, resultFolder) << "each call has a fresh folder";
    EXPECT_EQ(xml, secondFolder + u"other.xml");
}

TEST_F(XMLFilterLoaderTest, OnlyFilesNoOneElseMayWriteAreLoaded)
{
    const CString text = SystemTest::P(folder.Write("plugins/readme.txt", "not a library"));
    // The permissions are made acceptable so that only the contents can be the reason for refusing
    // this file.
    fs::permissions(text.ToUtf8(), fs::perms::owner_all);
    // This and the next are copies of a library that loads in the other tests, each with a single
    // permission too many.
    const CString groupWritable =
        Install(TEST_FILTER_FOO, "group.so", fs::perms::owner_all | fs::perms::group_write);
    const CString othersWritable =
        Install(TEST_FILTER_FOO, "others.so", fs::perms::owner_all | fs::perms::others_write);
    fs::create_directory(folder / "open");
    const fs::path openCopy = folder / "open" / "foo.so";
    fs::copy_file(TEST_FILTER_FOO, openCopy);
    // The file itself is private here; what rules it out is the folder around it, which the next
    // line opens to everyone.
    fs::permissions(openCopy, fs::perms::owner_all);
    fs::permissions(folder / "open", fs::perms::owner_all | fs::perms::others_all);
    fs::create_directory(plugins / "folder.so");
    const CString subFolder = SystemTest::P(plugins / "folder.so");
    const CString link = SystemTest::P(plugins / "link.so");
    // The link lies in the private folder but leads to the copy in the open one, so looking only
    // at the link's own place would let it through.
    fs::create_symlink(openCopy, link.ToUtf8());

    for (const CString& library : {text, groupWritable, othersWritable, SystemTest::P(openCopy), subFolder, link,
                                   SystemTest::P(plugins / "missing.so")}) {
        // One loader for each path, so that every file is judged alone.
        XMLFilterLoader loader(List({library}));
        // The texts start as "kept" so that a call that writes nothing can be told from one that
        // writes an empty text.
        CString name = u"kept", pattern = u"kept", xml = u"kept", resultFolder;
        loader.GetFilter(0, name, pattern);
        EXPECT_EQ(name, CString(u"kept")) << library.ToUtf8();
        EXPECT_EQ(pattern, CString(u"kept")) << library.ToUtf8();
        EXPECT_EQ(loader.SupportsExtension(library, u".foo"), 0) << library.ToUtf8();
        EXPECT_FALSE(loader.Convert(u"/photos/catalogue.foo", xml, resultFolder)) << library.ToUtf8();
    }
    EXPECT_FALSE(fs::exists(log)) << "no plug-in code ran";
}

TEST_F(XMLFilterLoaderTest, TextsEndInsideTheirBuffers)
{
    XMLFilterLoader loader(List({Install(TEST_FILTER_OTHER, "other.so"), Install(TEST_FILTER_FOO, "foo.so")}));
    CString name, pattern;
    loader.GetFilter(1, name, pattern);
    // The library's name is longer than the buffer has room for or just fills it; what comes back
    // is one character short of FilterTextSize, which leaves the last place for the terminator.
    EXPECT_EQ(name, CString(std::u16string(XMLFilterLoader::FilterTextSize - 1, u'N')));
    EXPECT_EQ(pattern, CString(u".foo"));
    loader.GetFilter(0, name, pattern);
    EXPECT_EQ(pattern, CString()) << "a library of no extension: the dialog shows \"*\"";
    CString outside = u"kept", unchanged = u"kept";
    // Two libraries make 0 and 1 the valid positions. One past the end and a negative one must
    // both leave the texts as they were.
    loader.GetFilter(2, outside, unchanged);
    loader.GetFilter(-1, outside, unchanged);
    EXPECT_EQ(outside, CString(u"kept"));
}

TEST_F(XMLFilterLoaderTest, AResultOutsideTheFolderComesBackAsNamed)
{
    // The test does not create this file, as only the path that comes back is compared.
    const fs::path elsewhere = folder / "user file.xml";
    ScopedEnvironment result("LUMIVAULT_FILTER_RESULT", elsewhere.string());
    XMLFilterLoader loader(List({Install(TEST_FILTER_FOO, "foo.so")}));
    CString xml, resultFolder;
    ASSERT_TRUE(loader.Convert(u"/photos/catalogue.foo", xml, resultFolder));
    EXPECT_EQ(xml, SystemTest::P(elsewhere));
    // The returned path must not begin with the folder made for the call, which confirms that the
    // name was passed on and not moved under it.
    EXPECT_FALSE(xml.Left(resultFolder.GetLength()) == resultFolder);
}

} // namespace
