// The drive readers over canned roots: kinds, labels from links and from disc images that xorriso
// makes here, the optical drive count, the file walk that follows no folder links, and the
// mount watcher over a table the test rewrites.
#include <gtest/gtest.h>

#include "platform/core/DriveList.h"
#include "platform/core/Drives.h"
#include "platform/core/MountWatcher.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test works in its own temporary folder, where it lays out the mount table, block device
// tree, label links and images that the code under test would otherwise read from the system.
class DrivesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/drivestest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    // remove_all deletes links themselves and not what they point to, so the looping links of the
    // walk test do no harm here.
    void TearDown() override { fs::remove_all(m_root); }

    void Write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // An ISO 9660 image of one file, made by xorriso; empty when xorriso is not installed.
    std::string MakeImage(const std::string& name, const std::string& volumeId, bool joliet)
    {
        const fs::path source = m_root / ("src-" + name);
        Write(source / "DCIM" / "IMG_1.JPG", "picture");
        const fs::path image = m_root / (name + ".iso");
        // The command goes through a shell, so paths and the volume id stand in single quotes and
        // must not contain one themselves.
        const std::string command = "xorriso -no_rc -abort_on FAILURE -outdev '" + image.string() + "' -volid '" +
                                    volumeId + "'" + (joliet ? " -joliet on" : "") + " -map '" + source.string() +
                                    "' / -commit >/dev/null 2>&1";
        // A failing exit status and a missing image are treated alike, and the callers assert that
        // the result is not empty.
        if (std::system(command.c_str()) != 0 || !fs::exists(image))
            return std::string();
        return image.string();
    }

    std::string MountLine(int id, const std::string& point, const std::string& type, const std::string& source,
                          const std::string& device = "8:17")
    {
        // Builds a line in the layout of Linux's mountinfo: id, parent, device, root, mount point,
        // options, optional fields, then a dash before type, source and further options. The text
        // goes in unchanged, so a blank in a mount point must be passed as \040.
        return std::to_string(id) + " 1 " + device + " / " + point + " rw,nosuid shared:1 - " + type + " " + source +
               " rw\n";
    }

    fs::path m_root;
};

bool HasXorriso()
{
    // The shell's "command -v" exits with 0 only when it finds the program, so tests that need
    // images can be skipped elsewhere.
    return std::system("command -v xorriso >/dev/null 2>&1") == 0;
}

TEST_F(DrivesTest, VolumeIdsOfPlainAndJolietImages)
{
    if (!HasXorriso())
        GTEST_SKIP() << "xorriso is not installed";
    const std::string plain = MakeImage("plain", "PLAIN_DISC", false);
    // The lower case letters and the blank go beyond the characters a plain volume id allows, so
    // this image shows whether the Joliet name is read.
    const std::string joliet = MakeImage("joliet", "Trip 2026", true);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(joliet.empty());
    EXPECT_EQ(Drives::ReadVolumeId(plain), "PLAIN_DISC");
    EXPECT_EQ(Drives::ReadVolumeId(joliet), "Trip 2026");
    // Not a disc at all, and a file too short to hold the descriptors.
    Write(m_root / "text.bin", std::string(40000, 'x'));
    // The volume descriptors of ISO 9660 start at byte 32768. This file has the right signature at
    // the wrong place and ends long before that, while the 40000 letters above reach past it
    // without any signature.
    Write(m_root / "short.bin", "CD001");
    EXPECT_EQ(Drives::ReadVolumeId((m_root / "text.bin").string()), "");
    EXPECT_EQ(Drives::ReadVolumeId((m_root / "short.bin").string()), "");
    EXPECT_EQ(Drives::ReadVolumeId((m_root / "missing.iso").string()), "");
}

TEST_F(DrivesTest, KindsLabelsAndNamesFromCannedTables)
{
    if (!HasXorriso())
        GTEST_SKIP() << "xorriso is not installed";
    const std::string disc = MakeImage("disc", "HOLIDAY", true);
    ASSERT_FALSE(disc.empty());
    const fs::path block = m_root / "block";
    // The removable flag belongs to the whole disk, while the mounts name its partitions. sdb1 and
    // sdc1 therefore have to be traced to their parent folders, which say 1 and 0.
    Write(block / "sdb" / "removable", "1\n");
    fs::create_directories(block / "sdb" / "sdb1");
    Write(block / "sdc" / "removable", "0\n");
    fs::create_directories(block / "sdc" / "sdc1");
    Write(block / "sr0" / "removable", "1\n");
    Write(block / "sr1" / "device" / "type", "5\n");
    const fs::path dev = m_root / "dev";
    for (const char* device : {"sdb1", "sdc1", "sr0"})
        Write(dev / device, "");
    const fs::path links = m_root / "by-label";
    fs::create_directories(links);
    // The target is relative to the links folder, so it leads to the dev folder of this test. The
    // name carries its blank as \x20, which must come out as "MY CARD".
    fs::create_symlink("../dev/sdb1", links / "MY\\x20CARD");
    // Points to nothing, as a link does after its device is gone, and must not disturb the other
    // labels.
    fs::create_symlink("../dev/elsewhere", links / "STALE");

    // Seven mounts, of which the root and /proc must be left out. The "\\040" in the disc's mount
    // point is the escaped blank that the expected list shows as a real one.
    const std::string table = MountLine(20, "/", "ext4", "/dev/sda1", "8:1") +
                              MountLine(21, "/proc", "proc", "proc", "0:20") +
                              MountLine(22, "/media/u/CARD", "vfat", (dev / "sdb1").string()) +
                              MountLine(23, "/mnt/data", "ext4", (dev / "sdc1").string(), "8:33") +
                              MountLine(24, "/media/u/disc\\040one", "iso9660", disc, "7:0") +
                              MountLine(25, "/media/u/CD", "udf", (dev / "sr0").string(), "11:0") +
                              MountLine(26, "/net/share", "nfs4", "server:/photos", "0:50");
    Write(m_root / "mountinfo", table);
    Drives::DriveRoots roots;
    roots.mountInfoFile = (m_root / "mountinfo").string();
    roots.blockFolder = block.string();
    roots.labelLinkFolder = links.string();
    // Turned off so that the labels come from the links and images laid out here and not from a
    // service on the machine.
    roots.askLabelService = false;

    struct Expected {
        const char* mountPoint;
        UINT kind;
        const char* label;
        const char* displayName;
    };
    // The rows follow the order of the mount table. Without a label the display name falls back to
    // the last part of the mount point, so /mnt/data shows as "data". HOLIDAY is read from the
    // image that is the mount's source, while sr0 is an empty file and gives no label.
    const Expected expected[] = {
        {"/media/u/CARD", DRIVE_REMOVABLE, "MY CARD", "MY CARD"},
        {"/mnt/data", DRIVE_FIXED, "", "data"},
        {"/media/u/disc one", DRIVE_CDROM, "HOLIDAY", "HOLIDAY"},
        {"/media/u/CD", DRIVE_CDROM, "", "CD"},
        {"/net/share", DRIVE_REMOTE, "", "share"},
    };
    const std::vector<Drives::Drive> drives = Drives::ListDrives(roots);
    // A mismatch has to stop the test, because the loop uses the same index for both lists.
    ASSERT_EQ(drives.size(), std::size(expected));
    for (size_t i = 0; i < drives.size(); ++i) {
        SCOPED_TRACE(expected[i].mountPoint);
        EXPECT_EQ(drives[i].mountPoint, expected[i].mountPoint);
        EXPECT_EQ(drives[i].kind, expected[i].kind);
        EXPECT_EQ(drives[i].label, expected[i].label);
        EXPECT_EQ(drives[i].displayName, expected[i].displayName);
    }
    EXPECT_EQ(Drives::CountOpticalDrives(block.string()), 2);
    // The names are given as /dev paths although the block folder is a made-up one; sdb and sdc do
    // not count, removable or not.
    EXPECT_EQ(Drives::ListOpticalDrives(block.string()), (std::vector<std::string>{"/dev/sr0", "/dev/sr1"}));
    // A missing block folder means no optical drives, not an error.
    EXPECT_EQ(Drives::CountOpticalDrives((m_root / "none").string()), 0);
}

std::string ServiceLabel(const std::string& device)
{
    // Knows one device only. The empty text for any other means it has no answer, and the label is
    // then looked up in the links.
    return device.find("sdb1") != std::string::npos ? "FROM SERVICE" : "";
}

TEST_F(DrivesTest, TheDiskServiceComesBeforeTheLinks)
{
    const fs::path dev = m_root / "dev";
    Write(dev / "sdb1", "");
    Write(dev / "sdc1", "");
    fs::create_directories(m_root / "by-label");
    fs::create_symlink("../dev/sdb1", m_root / "by-label" / "LINKED");
    fs::create_symlink("../dev/sdc1", m_root / "by-label" / "OTHER");
    Drives::DriveRoots roots;
    roots.labelLinkFolder = (m_root / "by-label").string();
    // The service is set for the whole process, not for one DriveRoots, so the last line of the
    // test must take it away again or later tests would get its answers.
    Drives::SetLabelService(&ServiceLabel);
    EXPECT_EQ(Drives::DriveLabel((dev / "sdb1").string(), "vfat", roots), "FROM SERVICE");
    EXPECT_EQ(Drives::DriveLabel((dev / "sdc1").string(), "vfat", roots), "OTHER");
    // Same device, with the service still set: the flag alone makes the link's label, LINKED, come
    // through.
    roots.askLabelService = false;
    EXPECT_EQ(Drives::DriveLabel((dev / "sdb1").string(), "vfat", roots), "LINKED");
    Drives::SetLabelService(nullptr);
}

TEST_F(DrivesTest, FileWalkFollowsNoFolderLinks)
{
    const fs::path card = m_root / "card";
    Write(card / "DCIM" / "100ABC" / "IMG_2.JPG", "b");
    Write(card / "DCIM" / "IMG_1.JPG", "a");
    Write(card / "top.jpg", "c");
    Write(m_root / "outside" / "secret.jpg", "d");
    // The link leads from 100ABC back up to DCIM, so a walk that followed it would go round
    // without end.
    fs::create_directory_symlink("..", card / "DCIM" / "100ABC" / "loop");
    fs::create_directory_symlink(m_root / "outside", card / "elsewhere");
    // A link to a file is listed like a file; only links to folders are passed over.
    fs::create_symlink(card / "top.jpg", card / "DCIM" / "alias.jpg");
    std::vector<std::string> files;
    ASSERT_TRUE(Drives::ListFilesUnder(card.string(), files));
    // The order is by bytes, with digits before capitals and capitals before small letters:
    // 100ABC, IMG_1.JPG, alias.jpg, then top.jpg in the folder above.
    const std::vector<std::string> expected = {
        (card / "DCIM" / "100ABC" / "IMG_2.JPG").string(),
        (card / "DCIM" / "IMG_1.JPG").string(),
        (card / "DCIM" / "alias.jpg").string(),
        (card / "top.jpg").string(),
    };
    EXPECT_EQ(files, expected);
    // The vector still holds the four names from the walk above, and a failed walk must empty it.
    EXPECT_FALSE(Drives::ListFilesUnder((m_root / "missing").string(), files));
    EXPECT_TRUE(files.empty());
}

TEST_F(DrivesTest, WatcherReportsMountsThatComeAndGo)
{
    const fs::path table = m_root / "mountinfo";
    // Both mounts are in the table before the watcher starts, so neither may be reported as an
    // arrival.
    const std::string base = MountLine(20, "/", "ext4", "/dev/sda1", "8:1") +
                             MountLine(21, "/media/u/OLD", "vfat", "/dev/sdb1");
    Write(table, base);
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> seen;
    Drives::MountWatcher watcher(table.string(), 20);
    // The callback uses the lock, the condition and the list by reference. They are declared
    // before the watcher and so outlive it, and the lock keeps the list consistent between the
    // callback and the test.
    ASSERT_TRUE(watcher.Start([&](const Drives::MountChange& change) {
        std::lock_guard guard(lock);
        seen.push_back((change.arrival ? "+" : "-") + change.mountPoint);
        changed.notify_all();
    }));
    // A watcher that is already running refuses a second start and keeps its first callback, as
    // the changes gathered later show.
    EXPECT_FALSE(watcher.Start([](const Drives::MountChange&) {}));
    auto waitFor = [&](size_t count) {
        std::unique_lock guard(lock);
        // The condition looks at the list's size first, so a change reported before the wait began
        // is not missed. After 10 seconds the wait gives up and returns false.
        return changed.wait_for(guard, std::chrono::seconds(10), [&] { return seen.size() >= count; });
    };
    // Replaced the way a writer replaces a table: a new file renamed over the old.
    auto replace = [&](const std::string& text) {
        Write(m_root / "next", text);
        // The rename swaps the whole table in one step, so the watcher cannot read a half-written
        // one.
        fs::rename(m_root / "next", table);
    };
    // Keeps both old lines and adds one, which gives the single change "+/media/u/A".
    replace(base + MountLine(22, "/media/u/A", "iso9660", "/dev/sr0", "11:0"));
    ASSERT_TRUE(waitFor(1));
    // Leaves out the OLD line and keeps the one just added, which gives only "-/media/u/OLD".
    // Waiting for the first change before this step keeps the two from merging into one
    // comparison.
    replace(MountLine(20, "/", "ext4", "/dev/sda1", "8:1") + MountLine(22, "/media/u/A", "iso9660", "/dev/sr0", "11:0"));
    ASSERT_TRUE(waitFor(2));
    // Stopped before the final comparison, so the list is complete when it is read: exactly two
    // changes, and none for mounts that stayed.
    watcher.Stop();
    EXPECT_FALSE(watcher.IsRunning());
    std::lock_guard guard(lock);
    EXPECT_EQ(seen, (std::vector<std::string>{"+/media/u/A", "-/media/u/OLD"}));
}

} // namespace
