/*
 * Builds a folder tree of XML files and reads it through BurnUI into a directory object, whose
 * objects come from the files and whose children come from the sub folders. XmlResource supplies
 * the base path, and the loader passed in decides which elements become objects. The second test
 * covers the path helpers that this lookup builds on, without touching the disk.
 */
#include "outside/burn/BurnUI.h"
#include "outside/burn/XmlEffect.h"
#include "outside/burn/XmlObjectCollection.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// XmlObjectCollection is not added here although the files below use it, because the base loader
// already knows that class.
class EffectLoader : public XmlObjectLoader {
public:
    EffectLoader() { AddClass(RUNTIME_CLASS(XmlEffect)); }
};

TEST(XmlObjectDirTest, ReadsAFolderOfXmlFilesAndItsSubFolders)
{
    TestSupport::TestFolder folder;
    folder.Write("Library/Effects/b.xml", "<XmlObjectCollection><XmlEffect Name=\"Glow\"/><XmlEffect/></XmlObjectCollection>");
    folder.Write("Library/Effects/a.XML", "<XmlEffect Name=\"Shadow\"/>");
    // The outer collection only wraps the file's content and its members join the folder's list.
    // Sunny is itself a member, so it stays whole as one object.
    folder.Write("Library/Effects/theme.xml",
                 "<XmlObjectCollection><XmlObjectCollection Name=\"Sunny\"><XmlEffect Name=\"Glow\"/></XmlObjectCollection>"
                 "</XmlObjectCollection>");
    // A file that does not parse adds nothing and does not make the read of the folder fail.
    folder.Write("Library/Effects/broken.xml", "<XmlEffect");
    folder.Write("Library/Effects/notes.txt", "<XmlEffect Name=\"NotRead\"/>");
    folder.Write("Library/Effects/Soft/c.xml", "<XmlEffect Name=\"Blur\"/>");
    folder.Write("Library/Effects/Soft/Softer/d.xml", "<XmlEffect Name=\"Haze\"/>");
    std::filesystem::create_symlink(folder / "Library/Effects/Soft", folder / "Library/Effects/Linked");

    XmlResource resource;
    resource.SetResourceLoc(CString::FromUtf8((folder / "Library").string()), u"Library");
    EffectLoader loader;
    // The slash after Effects does not become part of the directory's name. No Effects.axml exists
    // in the folder, and the read succeeds without it.
    const auto directory = BurnUI::ReadXmlObjectDir(u"Effects/", u"Effects.axml", resource, loader);
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->GetName().ToUtf8(), "Effects");
    // Files by name: a.XML, b.xml (two effects, the second named by its file), theme.xml.
    ASSERT_EQ(directory->GetNumObjects(), 4);
    EXPECT_EQ(directory->GetObjectFromIndex(0)->GetName().ToUtf8(), "Shadow");
    EXPECT_EQ(directory->GetObjectFromIndex(2)->GetName().ToUtf8(), "b");
    EXPECT_NE(DYNAMIC_DOWNCAST(XmlObjectCollection, directory->GetObjectFromName(u"Sunny")), nullptr);
    // Soft is the only child: Linked leads to the same folder, but a symbolic link is not
    // followed.
    ASSERT_EQ(directory->GetNumChildren(), 1);
    EXPECT_EQ(directory->GetChild(0)->GetName().ToUtf8(), "Soft");
    EXPECT_EQ(directory->GetChild(0)->GetNumChildren(), 1);
    EXPECT_EQ(directory->GetObjectFromName(u"Haze")->GetName().ToUtf8(), "Haze");
    EXPECT_EQ(directory->GetObjectFromName(u"NotRead"), nullptr);
    EXPECT_EQ(directory->GetObjectFromName(u"Missing"), nullptr);
    // Shadow, Glow and b from this folder, Blur from Soft and Haze from Softer make 5. The Glow
    // inside Sunny is not counted, as the search goes into sub folders but not into collections.
    EXPECT_EQ(directory->GetObjects(RUNTIME_CLASS(XmlEffect)).size(), 5u);
    EXPECT_EQ(directory->GetChild(1), nullptr);

    EXPECT_EQ(BurnUI::ReadXmlObjectDir(u"Missing", u"", resource, loader), nullptr);
    EXPECT_EQ(BurnUI::ReadXmlObjectDir(u"", u"", resource, loader), nullptr);
}

TEST(XmlObjectDirTest, PathsLoseTrailingSlashesAndNamesGoBelowTheResource)
{
    // Both backslashes after design go, not just the last one, while a lone slash stays because it
    // is the root.
    const struct {
        const char16_t* path;
        const char* trimmed;
    } cases[] = {{u"/usr/share/lumivault/", "/usr/share/lumivault"}, {u"design\\\\", "design"}, {u"/", "/"}, {u"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(BurnUI::TrimTrailingSlash(c.path).ToUtf8(), c.trimmed);

    XmlResource resource;
    EXPECT_EQ(resource.LiteralPath(u"Images").ToUtf8(), "Images");
    resource.SetResourceLoc(u"/opt/design", u"Design");
    EXPECT_EQ(resource.LiteralPath(u"Images").ToUtf8(), "/opt/design/Images");
    // An absolute name is returned as it is, without the resource location in front.
    EXPECT_EQ(resource.LiteralPath(u"/elsewhere/Images").ToUtf8(), "/elsewhere/Images");
    EXPECT_EQ(resource.GetSymbol().ToUtf8(), "Design");
}

} // namespace
