// The backup's write-to-disc wizard: it opens on the recorder of the chosen location (the device
// the location is mounted from, or the recorder the location names), and each disc gets the
// catalogue and its info files under the set folder, numbered from 1, the last one's final mark
// holding the number of discs; its temporary info files go with the wizard.
#include <gtest/gtest.h>

#include "outside/burn/BuildManager.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/dialogs/ArchiveBurnDlg.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/FakeBurningEngine.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TestFolder.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace OrvelBurnAS;
using TestSupport::FakeEngine;

const bool g_qt = TestSupport::UseQtHost();

class ScriptedBurn : public TestSupport::ScriptedModal<ArchiveBurnDlg, ScriptedBurn> {
public:
    using ScriptedModal::ScriptedModal;
    // Reads the combo box of the page that is active, so it has to run from a step while the
    // wizard is open on its settings page. With nothing selected it returns an empty text.
    CString SelectedRecorder()
    {
        CComboBox* devices = static_cast<CComboBox*>(GetActivePage()->GetDlgItem(CPropPageWriteSettings::IDC_BURN_DEVICES));
        CString text;
        if (devices->GetCurSel() >= 0)
            devices->GetLBText(devices->GetCurSel(), text);
        return text;
    }
};

// The path serves as address and device path alike. Together with the fixed vendor it gives the
// text the cases expect, such as "/dev/sr0 MAKER SECOND".
CBurnDevice Recorder(const char16_t* path, const char16_t* product)
{
    CBurnDevice device;
    device.address = device.devicePath = path;
    device.vendor = u"MAKER";
    device.product = product;
    return device;
}

class ArchiveBurnDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is one shared instance, so whatever an earlier test set on it has to be
        // cleared before the devices and medium are filled in.
        FakeEngine::GetInstance().Reset();
        // sr1 comes first deliberately: a wizard that merely took the first recorder would then
        // fail the cases that expect sr0.
        FakeEngine::GetInstance().devices = {Recorder(u"/dev/sr1", u"FIRST"), Recorder(u"/dev/sr0", u"SECOND")};
        FakeEngine::GetInstance().media.status = MediaBlank;
        FakeEngine::GetInstance().media.freeBytes = 700ull << 20;
        disc = folder / "media" / "DISC";
        fs::create_directories(disc);
        fs::create_directories(folder / "fixed");
        // Two lines in the format of Linux's mountinfo: the root on a hard disk partition, and the
        // disc folder mounted from /dev/sr0. The second one ties a path below that folder to its
        // recorder.
        std::ofstream(folder / "mountinfo") << "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                            << "30 1 11:0 / " << disc.string() << " ro - iso9660 /dev/sr0 ro\n";
        Drives::SetSources((folder / "mountinfo").string(), std::string());
    }
    // The sources are kept outside the fixture, so they are replaced here before the folder
    // holding the mountinfo file goes.
    void TearDown() override { Drives::SetSources(std::string(), std::string()); }

    TestSupport::TestFolder folder;
    fs::path disc;
};

TEST_F(ArchiveBurnDlgTest, TheSettingsPageOpensOnTheRecorderOfTheLocation)
{
    ASSERT_TRUE(g_qt);
    struct Case {
        const char* name;
        CString location;
        const char16_t* recorder;
    };
    // The locations differ in form as well as in target: a folder with a closing slash, a device
    // with one, a device in capitals without one. The folder "fixed" lies on the root's partition,
    // which is no recorder, so the choice falls to the first device, sr1.
    const Case cases[] = {
        {"a disc mounted from /dev/sr0", FileSystem::FromNative(disc.string()) + u"/", u"/dev/sr0 MAKER SECOND"},
        {"the recorder itself", u"/dev/sr0/", u"/dev/sr0 MAKER SECOND"},
        {"the other recorder, in capitals", u"/DEV/SR1", u"/dev/sr1 MAKER FIRST"},
        {"a folder on no recorder: the first", FileSystem::FromNative((folder / "fixed").string()), u"/dev/sr1 MAKER FIRST"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new manager for each case keeps the device selected in one from carrying over into the
        // next.
        CBuildManager<FakeEngine> manager;
        CDataStore store;
        manager.SetWritingDataStore(&store);
        ScriptedBurn wizard(nullptr, each.location, u"Label", u"/w/Archive.dat", u"/w/Disc.dat", u"Set", &manager, 1);
        CString shown;
        // The text is taken while the wizard is open, because the combo box can no longer be asked
        // once DoModal has returned.
        wizard.steps = {[&](ScriptedBurn& w) { shown = w.SelectedRecorder(); }};
        wizard.DoModal();
        EXPECT_EQ(shown, CString(each.recorder));
        // The choice has to reach the manager as well as the combo box, since the manager is what
        // holds the selected device.
        EXPECT_EQ(manager.GetSelectedDevice()->GetDisplayText(), CString(each.recorder));
    }
}

TEST_F(ArchiveBurnDlgTest, EachDiscGetsTheCatalogueAndItsNumberAndTheLastTheFinalMark)
{
    const fs::path catalogue = folder.Write("work/Archive.dat", "catalogue");
    CBuildManager<FakeEngine> manager;
    // Kept outside the block so that the paths are still known after the wizard has been
    // destroyed.
    std::vector<CString> tempFiles;
    {
        // The wizard is never shown; its method for adding files is called directly, once a disc.
        // The set name ends in a slash, and the expected disc paths contain just that one.
        ArchiveBurnDlg wizard(nullptr, u"/dev/sr0/", u"Label", FileSystem::FromNative(catalogue.string()), u"/w/Disc.dat",
                              u"Lumivault 1 May 2026/", &manager, 1);
        // This number hides the fixture's folder of the same name inside the loop.
        for (int disc = 1; disc <= 3; ++disc) {
            SCOPED_TRACE(disc);
            // An empty store for each disc, so that its mappings are those of this disc alone.
            CDataStore store;
            ASSERT_TRUE(wizard.AddAdditonalFiles(store, disc == 3));
            std::vector<CString> discPaths;
            for (const CDataStoreMapping& mapping : store.GetMappings()) {
                discPaths.push_back(mapping.discPath);
                // Picks out the info files by skipping the catalogue. On disc 3 both Disc.dat and
                // Final.dat pass and both must hold 3: one is the disc's number, the other the
                // number of discs.
                if (mapping.discPath.Right(4) == u".dat" && mapping.discPath.Find(u"Archive") < 0) {
                    DWORD value = 0;
                    EXPECT_TRUE(ArchiveInfoFile(mapping.sourcePath, TRUE, value));
                    EXPECT_EQ(value, static_cast<DWORD>(disc)) << mapping.discPath.ToUtf8();
                    tempFiles.push_back(mapping.sourcePath);
                }
            }
            std::vector<CString> expected{u"Lumivault 1 May 2026/Archive.dat", u"Lumivault 1 May 2026/Disc.dat"};
            if (disc == 3)
                expected.push_back(u"Lumivault 1 May 2026/Final.dat");
            // Compares the order too, and the catalogue coming first is what lets the next check
            // use mapping 0.
            EXPECT_EQ(discPaths, expected);
            EXPECT_EQ(store.GetMappings()[0].sourcePath, FileSystem::FromNative(catalogue.string()));
        }
        // The counter begins at 1 and moves on with each call, so after three discs it stands at
        // 4.
        EXPECT_EQ(wizard.GetDiscCounter(), 4u);
    }
    // Three Disc.dat files and one Final.dat. Asserting the count keeps the loop below from
    // passing on an empty list.
    ASSERT_EQ(tempFiles.size(), 4u);
    for (const CString& path : tempFiles)
        EXPECT_FALSE(fs::exists(path.ToUtf8()));
}

} // namespace
