// The painting styles file: the one installed with the program, a copy cut short, a missing
// one, and the style records and index table it is read through.
#include "src/settings/LocalMachine.h"

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "tests/src/settings/SettingsFixture.h"

#include <fstream>
#include <iterator>

namespace {

class PaintingStylesTest : public SettingsFixture {
protected:
    // A missing file gives an empty string, which is why the caller checks the size before cutting
    // the text.
    static std::string Shipped()
    {
        std::ifstream in(TestSupport::SourceDir() / "resources/painting/DezavirArovud.styles", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The path names the styles file itself, not its folder. The call replaces the whole hive and
    // restarts the registry, so it has to come before the LocalMachine is built.
    void UseStyles(const std::string& path)
    {
        WriteMachineHive(MachineKey("Directories") + "\"DezavirArovudStyles\"=sz:\"" + path + "\"\n");
    }
};

// The indices have gaps, so a style's place in this array is not its index. The array runs in
// parallel with the names in the test below.
constexpr int kStyleIndices[] = {0, 2, 3, 4, 7, 8, 10};

TEST_F(PaintingStylesTest, TheInstalledFileHoldsTheSevenStylesEachFoundByItsIndex)
{
    // SetUp has already started the registry with the test's own machine hive. The installed one
    // takes effect only when Restart loads the files again.
    m_files.machine = LUMIVAULT_INSTALLED_HIVE;
    Restart();
    LocalMachine machine;
    EXPECT_EQ(machine.GetPaintingStyleCount(), 7);
    const char16_t* names[] = {u"Expressionist", u"Impressionist", u"Swirlist", u"Oil",
                               u"Pencil", u"Pointillist", u"Water Colour"};
    for (std::size_t i = 0; i < std::size(kStyleIndices); ++i) {
        const CHertzmannStyle* style = machine.FindPaintingStyle(kStyleIndices[i]);
        ASSERT_NE(style, nullptr) << kStyleIndices[i];
        EXPECT_EQ(style->GetName(), CString(names[i]));
        // A style without slots would pass the loop below unchecked, so at least one is required
        // first.
        ASSERT_GE(style->GetCount(), 1);
        for (int slot = 0; slot < style->GetCount(); ++slot) {
            ASSERT_NE(style->GetPreset(slot), nullptr);
            EXPECT_GE(style->GetPreset(slot)->GetPassCount(), 1);
        }
    }
    // These are the gaps between the indices in use, two values past the last one, and a negative
    // one.
    for (int index : {1, 5, 6, 9, 11, 12, -1})
        EXPECT_EQ(machine.FindPaintingStyle(index), nullptr) << index;
    EXPECT_TRUE(machine.FindPaintingStyle(10)->GetPreset(0)->IsRegionMode());
}

TEST_F(PaintingStylesTest, ACopyCutShortKeepsTheStylesReadWholeAndAMissingFileGivesNone)
{
    const std::string whole = Shipped();
    ASSERT_GT(whole.size(), 100u);
    // Half the file still holds whole styles at its start, so index 0 is found, but the data ends
    // before index 10 is reached.
    m_folder.Write("cut.styles", whole.substr(0, whole.size() / 2));
    UseStyles((m_folder / "cut.styles").string());
    {
        LocalMachine machine;
        EXPECT_GT(machine.GetPaintingStyleCount(), 0);
        EXPECT_LT(machine.GetPaintingStyleCount(), 7);
        EXPECT_NE(machine.FindPaintingStyle(0), nullptr);
        EXPECT_EQ(machine.FindPaintingStyle(10), nullptr);
    }
    UseStyles((m_folder / "absent.styles").string());
    LocalMachine missing;
    EXPECT_EQ(missing.GetPaintingStyleCount(), 0);
    EXPECT_EQ(missing.FindPaintingStyle(0), nullptr);
}

TEST(CHertzmannStyleTest, AStyleStoresItsSlotsAsObjectsAndReadsThemBack)
{
    CHertzmannStyle style;
    EXPECT_EQ(style.GetKind(), 1);
    EXPECT_EQ(style.GetCount(), 1);
    // A new style has one slot, so the count is raised before slot 1 is filled.
    style.SetCount(2);
    Kernel::CPtr<CHertzmannSettings> first = new CHertzmannSettings;
    first->SetBrushSize(5, 0);
    style.SetPreset(0, first);
    // The clone makes the working copy an object separate from the preset in the same slot.
    style.SetWorkingCopy(0, first->Clone());
    style.SetPreset(1, new CHertzmannSettings);
    style.SetName(u"Oil");
    style.SetId(3);
    CMemFile file;
    {
        // The inner block ends the archive, whose destructor writes out what it still buffers.
        // Rewinding the file before that could leave the reader without the last bytes.
        CArchive ar(&file, CArchive::store);
        style.Serialize(ar);
    }
    file.SeekToBegin();
    CHertzmannStyle loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetName(), CString(u"Oil"));
    EXPECT_EQ(loaded.GetId(), 3);
    ASSERT_NE(loaded.GetPreset(0), nullptr);
    EXPECT_EQ(loaded.GetPreset(0)->GetBrushSize(0), 5);
    EXPECT_NE(loaded.GetWorkingCopy(0), nullptr);
    // Slot 1 was given no working copy, and the empty place comes back as null without shifting
    // what follows.
    EXPECT_EQ(loaded.GetWorkingCopy(1), nullptr);
    EXPECT_NE(loaded.GetPreset(1), nullptr);
    int id = 0;
    // 11 is accepted here although the installed file has no style at that index; 12 is the first
    // value refused.
    EXPECT_TRUE(StyleIdFromIndex(11, id));
    EXPECT_EQ(id, 8);
    EXPECT_FALSE(StyleIdFromIndex(12, id));
}

} // namespace
