/*
 * Checks name-keyed, reference-counted bitmap entries: how they are shared, loaded, copied and
 * stored. CRefBitmap objects work on the process-wide table behind Instance(), so the tests look
 * names up there to see what a dropped reference leaves. Other checks use local CBitmapTable
 * objects, whose counts are driven by hand with AddRef. Loading in both cases depends on one
 * static texture folder, which a scoped helper fills, sets and clears again.
 */
#include "src/drawengine/CBitmapTable.h"

#include "DrawEngineTestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DrawEngineTest;

namespace {

// QString::utf16() is zero-terminated and its units are as wide as char16_t, so the cast changes
// only the pointer type.
CString FromQt(const QString& text)
{
    return CString(reinterpret_cast<const char16_t*>(text.utf16()));
}

// A texture folder with one 6 x 4 picture, set for the test's length, and a picture of the
// same name outside it.
class TextureFolder {
public:
    TextureFolder()
    {
        QDir(m_root.path()).mkdir("textures");
        QDir(m_root.path()).mkdir("elsewhere");
        QImage wood(6, 4, QImage::Format_RGB32);
        wood.fill(QColor(120, 80, 40));
        wood.save(m_root.filePath("textures/wood.png"));
        QImage secret(3, 3, QImage::Format_RGB32);
        secret.fill(Qt::red);
        secret.save(m_root.filePath("elsewhere/secret.png"));
        CBitmapTable::SetTextureFolder(FromQt(m_root.filePath("textures")));
    }
    // The folder setting is static and would outlive this object. The body runs before m_root
    // deletes the directory, so the setting never points at a deleted folder.
    ~TextureFolder() { CBitmapTable::SetTextureFolder(CString()); }
    CString Outside(const char* name) const { return FromQt(m_root.filePath(QString("elsewhere/") + name)); }

private:
    QTemporaryDir m_root;
};

// Gives 0 both for a missing entry and for one with no references; a test that must tell them
// apart calls Find itself.
int CountOf(const CString& name)
{
    const CBitmapTableEntry* entry = CBitmapTable::Instance().Find(name);
    return entry != nullptr ? entry->GetCount() : 0;
}

} // namespace

TEST(CBitmapTableTest, ReferencesOfOneNameShareAnEntryThatGoesWithTheLast)
{
    auto first = std::make_unique<CRefBitmap>();
    first->SetName(u"shared.png");
    {
        CRefBitmap second;
        second.CopyFrom(*first);
        EXPECT_EQ(CountOf(u"shared.png"), 2);
        EXPECT_TRUE(second.IsNamed(*first));
    }
    EXPECT_EQ(CountOf(u"shared.png"), 1);
    first.reset();
    EXPECT_EQ(CBitmapTable::Instance().Find(u"shared.png"), nullptr);
    EXPECT_EQ(CountOf(u"Shared.png"), 0) << "names are told apart by case";
}

TEST(CBitmapTableTest, PicturesLoadOnlyFromTheTextureFolderByTheirFileName)
{
    TextureFolder folder;
    struct Case {
        CString name;
        bool loads;
    } cases[] = {
        {u"wood.png", true},
        // Whatever folder an archive names, only the file name is looked up in the texture folder.
        {u"C:\\Textures\\wood.png", true},
        {folder.Outside("wood.png"), true},
        {folder.Outside("secret.png"), false},
        {u"../elsewhere/secret.png", false},
        {u"..", false},
        {u"missing.png", false},
    };
    for (const Case& c : cases) {
        CRefBitmap bitmap;
        bitmap.SetName(c.name);
        // The result is 1 for failed loads too, so success has to be read from the name and the
        // picture.
        EXPECT_EQ(bitmap.LoadBitmap(), 1);
        if (c.loads) {
            EXPECT_EQ(bitmap.GetName(), c.name);
            ASSERT_NE(bitmap.GetBitmap(), nullptr);
            EXPECT_EQ(bitmap.GetBitmap()->Width(), 6);
            bitmap.UnloadBitmap();
            // Unloading drops the picture but not the entry, which the live reference still holds;
            // Find must therefore not return null here.
            EXPECT_EQ(CBitmapTable::Instance().Find(c.name)->GetBitmap(), nullptr);
        } else {
            // A picture that cannot be loaded leaves the reference on the empty name.
            EXPECT_EQ(bitmap.GetName(), CString());
            EXPECT_EQ(CBitmapTable::Instance().Find(c.name), nullptr) << "the entry went with its last reference";
        }
    }
    CBitmapTable::SetTextureFolder(CString());
    CRefBitmap unset;
    unset.SetName(u"wood.png");
    unset.LoadBitmap();
    EXPECT_EQ(unset.GetName(), CString()) << "no texture folder loads nothing";
}

TEST(CBitmapTableTest, CopiesCarryNoCountAndStoredTablesReadBackWhole)
{
    TextureFolder folder;
    CBitmapTable table;
    table.ResetTable();
    EXPECT_EQ(table.GetSlotCount(), 10);
    table.AddRef(u"wood.png");
    table.AddRef(u"wood.png");
    table.AddRef(u"other.png");
    ASSERT_TRUE(table.LoadByName(u"wood.png"));
    EXPECT_FALSE(table.LoadByName(u"not-there.png"));
    EXPECT_EQ(table.GetBitmap(u"not-there.png"), nullptr) << "slot 0 is empty";

    CBitmapTable copy;
    copy.CopyFrom(table);
    // Ten slots from the reset plus one for each distinct name: wood.png was added twice but takes
    // one slot, other.png the other.
    ASSERT_EQ(copy.GetSlotCount(), 12);
    EXPECT_EQ(copy.GetSlot(0), nullptr);
    EXPECT_EQ(copy.Find(u"wood.png")->GetCount(), 0);
    EXPECT_EQ(copy.GetBitmap(u"wood.png"), table.GetBitmap(u"wood.png")) << "the picture is shared";

    const std::vector<BYTE> bytes = Store(table);
    CBitmapTable read;
    ASSERT_EQ(Read(read, bytes), -1);
    // Unlike a copy, a stored table keeps its counts: the two AddRef calls come back as 2.
    EXPECT_EQ(read.Find(u"wood.png")->GetCount(), 2);
    ASSERT_NE(read.GetBitmap(u"wood.png"), nullptr);
    EXPECT_EQ(read.GetBitmap(u"wood.png")->Width(), 6);
    EXPECT_EQ(Store(read), bytes);

    // A record cut short leaves the table as it was.
    CBitmapTable kept;
    kept.AddRef(u"kept.png");
    EXPECT_NE(Read(kept, std::vector<BYTE>(bytes.begin(), bytes.end() - 3)), -1);
    EXPECT_NE(kept.Find(u"kept.png"), nullptr);
    // Without a ResetTable first, looking up an unknown name raises, whereas the reset table above
    // answered null.
    EXPECT_TRUE(RaisesInvalidArgument([] { CBitmapTable().GetBitmap(u"x"); }));
    // A reference outliving a reset of the process's table lets go quietly.
    {
        CRefBitmap orphan;
        orphan.SetName(u"orphan.png");
        CBitmapTable::Instance().ResetTable();
    }
    // A direct release of an unknown name raises, unlike the release done by a CRefBitmap going
    // out of scope.
    EXPECT_TRUE(RaisesInvalidArgument([&] { table.ReleaseRef(u"never-added.png"); }));
}
