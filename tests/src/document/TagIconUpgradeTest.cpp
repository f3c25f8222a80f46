// Albums written before tag icons were stored take each plain tag's icon from the default tag of
// the same name; later albums keep the icons they stored.
#include "src/document/LumivaultDoc.h"

#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"
#include "tests/src/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test runs once per file schema. The fixture writes a machine hive that holds a Beach
// default tag with an icon file, then builds the settings from it.
class TagIconUpgradeTest : public SettingsFixture, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        std::filesystem::create_directories(m_folder / "icons");
        m_folder.Write("icons/beach.png", "not decoded here");
        WriteMachineHive(MachineKey("Directories") + "\"Tag Icon\"=sz:\"" + (m_folder / "icons").string() + "\"\n" +
                         MachineKey("Default Tags\\Beach") + "\"Icon\"=sz:\"beach.png\"\n");
        // Made only after the hive is written, so that they find the icon folder and the default
        // tag; this is why the members are pointers.
        machine = std::make_unique<LocalMachine>();
        user = std::make_unique<CurrentUser>();
    }

    // Searches the top level only and gives null when no tag has the name. The document keeps the
    // tag, so the caller must not release it.
    AlbumItemTag* Find(LumivaultDoc& doc, const CString& name)
    {
        for (int i = 0; i < doc.GetTopLevelTagCount(); ++i)
            if (doc.GetTopLevelTag(i)->GetName() == name)
                return doc.GetTopLevelTag(i);
        return nullptr;
    }

    std::unique_ptr<LocalMachine> machine;
    std::unique_ptr<CurrentUser> user;
};

TEST_P(TagIconUpgradeTest, DefaultIconsReturnOnlyToOlderFiles)
{
    const UINT schema = GetParam();
    const CString path = CString::FromUtf8((m_folder / "icons.lmv").string());
    {
        LumivaultDoc doc;
        doc.SetSettings(machine.get(), user.get());
        ASSERT_TRUE(doc.OnNewDocument());
        AlbumItemTag* beach = Find(doc, u"Beach");
        ASSERT_NE(beach, nullptr);
        ASSERT_NE(beach->GetIcon().GetPtr(), nullptr) << "a new album takes the default icon";
        // The stored album has lost the icon; only an older file gets it back on load.
        beach->SetIcon(nullptr);
        auto* other = new AlbumItemTag;
        // Holds a reference of the test's own while the tag is set up and added; the Release below
        // leaves it to the document.
        other->AddRef();
        other->Init(nullptr, u"Other", nullptr);
        doc.AddTopLevelTag(other);
        other->Release();
        // Makes DoSave write the file in the given schema, so an older album is produced without a
        // stored sample.
        doc.SetStoreSchemaOverride(schema);
        ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
    }
    LumivaultDoc doc;
    doc.SetSettings(machine.get(), user.get());
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    AlbumItemTag* beach = Find(doc, u"Beach");
    ASSERT_NE(beach, nullptr);
    // Schemas 5 and 6 get beach.png back by the tag's name; 7 and 10 keep the missing icon,
    // because there it counts as what the album stored.
    if (schema < 7) {
        ASSERT_NE(beach->GetIcon().GetPtr(), nullptr);
        EXPECT_NE(beach->GetIcon()->GetFileName().Find(u"beach.png"), -1) << beach->GetIcon()->GetFileName().ToUtf8();
    } else {
        EXPECT_EQ(beach->GetIcon().GetPtr(), nullptr);
    }
    // No default tag is called Other, so it has no icon to take, whatever the schema.
    AlbumItemTag* other = Find(doc, u"Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetIcon().GetPtr(), nullptr);
    for (int i = 0; i < doc.GetTopLevelTagCount(); ++i)
        if (doc.GetTopLevelTag(i)->IsSmart() || doc.GetTopLevelTag(i)->IsUnassigned()) {
            // Smart and unassigned tags are passed over by the upgrade, in older files too.
            EXPECT_EQ(doc.GetTopLevelTag(i)->GetIcon().GetPtr(), nullptr) << i;
        }
}

// 6 and 7 lie on either side of the change; 5 and 10 check further out.
INSTANTIATE_TEST_SUITE_P(Schemas, TagIconUpgradeTest, ::testing::Values(5u, 6u, 7u, 10u));

}  // namespace
