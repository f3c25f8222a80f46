/*
 * Runs the camera manager against a folder on disk that plays the part of a camera, so the real
 * driver is used without hardware. Each fixture writes three pictures into a fresh folder, and the
 * tests open it, list it and transfer its pictures into a RecordingSink. What the sink kept is
 * then compared with the bytes written. The last test checks the parsing of named camera entries
 * by itself.
 */
#include "platform/acquire/Cameras.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/FileSystem.h"
#include "tests/platform/acquire/RecordingSink.h"
#include "tests/support/TestFolder.h"

namespace {

// Bytes that look like a JPEG to anything that reads the start, different in each file.
std::string PictureBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes = "\xFF\xD8\xFF\xE0";
    // Two bytes are held back for the end marker, so a size of 5000 stops the loop at 4998 and
    // returns exactly 5000. The fixed seed gives the same filler on every run.
    while (bytes.size() + 2 < size)
        bytes += static_cast<char>(random() & 0xFF);
    return bytes + "\xFF\xD9";
}

class CameraDeviceManagerTest : public ::testing::Test {
protected:
    CameraDeviceManagerTest()
    {
        // With bands of 16384 bytes the first and third pictures need several bands and the second
        // fits in one.
        pictures = {PictureBytes(200000, 1), PictureBytes(5000, 2), PictureBytes(70000, 3)};
        folder.Write("DCIM/100TEST/IMG_0001.JPG", pictures[0]);
        folder.Write("DCIM/100TEST/IMG_0002.JPG", pictures[1]);
        folder.Write("DCIM/101TEST/IMG_0003.JPG", pictures[2]);
        camera = {u"Directory Browse", CString(u"disk:") + FileSystem::FromNative(folder.Path().string())};
    }

    TestSupport::TestFolder folder;
    std::vector<std::string> pictures;
    CameraEntry camera;
};

TEST_F(CameraDeviceManagerTest, DirectoryCameraServesItsFolderInBands)
{
    auto manager = CreateGphotoCameraManager();
    const CString named = CString(u"Directory Browse|") + camera.port;
    const std::vector<CameraEntry> cameras = manager->ListCameras(named);
    // Only the last entry is compared, so cameras listed ahead of the named one do no harm.
    ASSERT_FALSE(cameras.empty());
    EXPECT_EQ(cameras.back().model, camera.model);
    EXPECT_EQ(cameras.back().port, camera.port);
    ASSERT_EQ(manager->Open(cameras.back()), CameraOpenResult::Opened);
    std::vector<CameraPicture> listed;
    ASSERT_TRUE(manager->ListPictures(listed));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].name, CString(u"IMG_0001.JPG"));
    EXPECT_EQ(listed[2].folder, CString(u"/DCIM/101TEST"));
    EXPECT_EQ(listed[0].size, pictures[0].size());
    RecordingSink sink;
    // One sink takes all three pictures in turn and splits them at the messages that end a page or
    // a transfer.
    for (const CameraPicture& picture : listed)
        ASSERT_EQ(manager->Transfer(picture, sink, 16384), S_OK);
    ASSERT_EQ(sink.pictures.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sink.pictures[i], pictures[i]) << i;
    EXPECT_EQ(sink.calls.front().message, IT_MSG_DATA_HEADER);
    EXPECT_EQ(sink.calls.back().message, IT_MSG_TERMINATION);
    EXPECT_EQ(sink.CountOf(IT_MSG_DATA_HEADER), 3);
    for (const RecordingSink::Call& call : sink.calls)
        if (call.message == IT_MSG_DATA) {
            EXPECT_LE(call.length, 16384);
        }
    manager->Close();
}

// The directory driver goes on writing after the sink refuses a band: nothing more reaches it.
TEST_F(CameraDeviceManagerTest, RefusedBandEndsThePicture)
{
    auto manager = CreateGphotoCameraManager();
    ASSERT_EQ(manager->Open(camera), CameraOpenResult::Opened);
    std::vector<CameraPicture> listed;
    ASSERT_TRUE(manager->ListPictures(listed));
    ASSERT_FALSE(listed.empty());
    RecordingSink sink;
    sink.refuseBand = 2;
    // The first picture has 200000 bytes, at least 49 bands of 4096, so plenty is left to send
    // after the refusal at band 2.
    EXPECT_EQ(manager->Transfer(listed[0], sink, 4096), E_OUTOFMEMORY);
    // The refused band counts too, because the sink records a call before it answers.
    EXPECT_EQ(sink.CountOf(IT_MSG_DATA), 2);
    EXPECT_EQ(sink.CountOf(IT_MSG_TERMINATION), 0);
    EXPECT_TRUE(sink.pictures.empty());
}

TEST_F(CameraDeviceManagerTest, UnknownCamerasDoNotOpen)
{
    auto manager = CreateGphotoCameraManager();
    EXPECT_EQ(manager->Open({u"No Such Camera 9000", camera.port}), CameraOpenResult::Failed);
    EXPECT_EQ(manager->Open({camera.model, u"nowhere:at-all"}), CameraOpenResult::Failed);
    std::vector<CameraPicture> listed;
    // A failed open leaves no camera behind, so listing must fail as well.
    EXPECT_FALSE(manager->ListPictures(listed));
}

TEST(ParseNamedCamerasTest, EntriesNeedAModelAndAPort)
{
    // Semicolons and newlines separate entries and blanks around a part are dropped. "broken" has
    // no bar, "|disk:/b" no model and "Only|" no port, so two entries remain; the comma in
    // "usb:001,002" separates nothing.
    const std::vector<CameraEntry> parsed =
        ParseNamedCameras(u" Directory Browse | disk:/a ;broken;|disk:/b\nModel X|usb:001,002;Only|");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].model, CString(u"Directory Browse"));
    EXPECT_EQ(parsed[0].port, CString(u"disk:/a"));
    EXPECT_EQ(parsed[1].model, CString(u"Model X"));
    EXPECT_EQ(parsed[1].port, CString(u"usb:001,002"));
}

} // namespace
