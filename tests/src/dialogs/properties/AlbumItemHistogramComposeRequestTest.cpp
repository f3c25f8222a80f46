// The histogram request of an album item: which items get one, and the load that is tried again
// while its composer lives and ends as soon as the composer stops.
#include "src/dialogs/properties/AlbumItemHistogramComposeRequest.h"

#include "src/imaging/AlbumItemHistogramComposer.h"
#include "src/items/AlbumItem.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Supplies an item over a private copy of a photo whose file can be moved away and back, which
// makes a load fail and later succeed on demand.
class HistogramRequestTest : public ::testing::Test {
protected:
    // An album item of a copy of a shared photo.
    Kernel::CPtr<AlbumItem> Item(const std::string& name)
    {
        // Hide works on the path of the latest call, so a test that makes a second item can no
        // longer hide the first one's file.
        m_path = m_folder.Path() / name;
        std::filesystem::copy_file(TestSupport::FixturePhotos() / "DSCN0614_small.jpg",
                                   m_path, std::filesystem::copy_options::overwrite_existing);
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->SetFile(CString::FromUtf8(m_path.string()));
        return item;
    }

    // The photo's file, put aside (unreadable) or back.
    void Hide(bool hidden)
    {
        const std::filesystem::path aside = m_path.string() + ".aside";
        // Renaming within the folder leaves the content untouched, so the photo is back complete
        // in one step and a retry cannot meet a half-written file.
        std::filesystem::rename(hidden ? m_path : aside, hidden ? aside : m_path);
    }

    // Waits until done holds; gives up after a limit only a fault reaches.
    static bool WaitFor(const std::function<bool()>& done)
    {
        // The steady clock is not affected by changes of the system time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asks once more, so a condition that came true during the last sleep still counts.
        return done();
    }

    TestSupport::TestFolder m_folder;
    std::filesystem::path m_path;
};

TEST_F(HistogramRequestTest, PrepareTakesUnlockedOrReadLockedPhotosOnly)
{
    const Kernel::CPtr<AlbumItem> photo = Item("photo.jpg");
    const std::filesystem::path sound = m_folder.Path() / "tune.mp3";
    std::ofstream(sound, std::ios::binary) << "ID3";
    Kernel::CPtr<AlbumItem> audio(new AlbumItem);
    // Set by hand and not through Item, so m_path goes on naming the photo for the file name check
    // below.
    audio->SetFile(CString::FromUtf8(sound.string()));

    struct Case {
        const char* name;
        AlbumItem* item;
        DWORD lock;
        int result;
    };
    // Prepare returns 0 when the request is ready, 1 for an item that is no photo, and 2 when
    // there is no item or a writer holds it. Another reader is no obstacle.
    for (const Case& c : {Case{"none", nullptr, 0, 2}, Case{"unlocked", photo, 0, 0}, Case{"read", photo, 1, 0},
                          Case{"write", photo, 2, 2}, Case{"audio", audio, 0, 1}}) {
        if (c.lock == 1) {
            ASSERT_TRUE(c.item->AddReadLock());
        }
        if (c.lock == 2) {
            ASSERT_TRUE(c.item->AddWriteLock());
        }
        Kernel::CPtr<AlbumItemHistogramComposeRequest> request(new AlbumItemHistogramComposeRequest);
        EXPECT_EQ(request->Prepare(c.item, nullptr, TRUE), c.result) << c.name;
        EXPECT_EQ(request->IsPrepared(), c.result == 0) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(request->GetFileName(), CString::FromUtf8(m_path.string())) << c.name;
            // Once prepared it stays so, whatever the item does next.
            EXPECT_EQ(request->Prepare(nullptr, nullptr, FALSE), 0) << c.name;
        }
        // The lock is released within its own round, so the next case starts with an unlocked
        // item.
        if (c.lock == 1)
            c.item->RemoveReadLock();
        if (c.lock == 2)
            c.item->RemoveWriteLock();
    }
}

TEST_F(HistogramRequestTest, AnUnreadableFileFailsAtOnceWithoutRetry)
{
    const Kernel::CPtr<AlbumItem> photo = Item("photo.jpg");
    Kernel::CPtr<AlbumItemHistogramComposeRequest> request(new AlbumItemHistogramComposeRequest);
    ASSERT_EQ(request->Prepare(photo, nullptr, FALSE), 0);
    // Hidden only after Prepare has succeeded, so it is the load itself that fails.
    Hide(true);
    // Created unsignalled and never set, so the failed result below cannot come from an abort.
    CEvent never(FALSE, TRUE);
    const HANDLE abort = never;
    // Called on the test's own thread. The request was prepared with FALSE for retrying, so the
    // call returns after a single attempt.
    EXPECT_EQ(request->Compose(&abort, 1), 0);
    EXPECT_EQ(request->GetLoadAttempts(), 1);
    EXPECT_EQ(request->GetHistogram(), nullptr);
}

TEST_F(HistogramRequestTest, AFailedLoadIsTriedAgainUntilTheFileCanBeRead)
{
    const Kernel::CPtr<AlbumItem> photo = Item("photo.jpg");
    Kernel::CPtr<AlbumItemHistogramComposeRequest> request(new AlbumItemHistogramComposeRequest);
    ASSERT_EQ(request->Prepare(photo, nullptr, TRUE), 0);
    Hide(true);
    AlbumItemHistogramComposer composer;
    composer.Start(request);
    // A second attempt can only begin after the first has failed, so two attempts prove that the
    // load is being repeated.
    ASSERT_TRUE(WaitFor([&] { return request->GetLoadAttempts() >= 2; }));
    EXPECT_FALSE(composer.HasEnded());
    Hide(false);
    ASSERT_TRUE(WaitFor([&] { return composer.HasEnded() != FALSE; }));
    ASSERT_NE(request->GetHistogram(), nullptr);
    EXPECT_FALSE(request->GetHistogram()->IsIncomplete());
}

TEST_F(HistogramRequestTest, StoppingTheComposerEndsTheRetries)
{
    const Kernel::CPtr<AlbumItem> photo = Item("photo.jpg");
    Kernel::CPtr<AlbumItemHistogramComposeRequest> request(new AlbumItemHistogramComposeRequest);
    ASSERT_EQ(request->Prepare(photo, nullptr, TRUE), 0);
    Hide(true);
    AlbumItemHistogramComposer composer;
    composer.Start(request);
    // Waits for the first attempt, so Stop meets a load that is already under way.
    ASSERT_TRUE(WaitFor([&] { return request->GetLoadAttempts() >= 1; }));
    composer.Stop();
    // Checked without waiting: by the time Stop returns, the work has ended.
    EXPECT_TRUE(composer.HasEnded());
    // The composer has let go of the request, but the test's own pointer keeps it alive for the
    // check that follows.
    EXPECT_EQ(composer.GetRequest(), nullptr);
    EXPECT_EQ(request->GetHistogram(), nullptr);
}

} // namespace
