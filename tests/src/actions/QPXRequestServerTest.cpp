/*
 * Exercises QPXRequestServer against a fake peer: a request goes out as a block naming a file of
 * paths and transforms, and a reply comes back as a block naming a panorama. An accepted reply
 * only sets the result path; the photo enters the album later, once the main window is enabled
 * again. The server handles a reply on the thread that runs the window's messages, so the tests
 * send it from a second thread and pump meanwhile. Block size, kind, the named file and the
 * sending user each decide whether a reply is taken.
 */
#include "src/actions/QPXRequestServer.h"

#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageQueue.h"
#include "src/archive/WatchedFolders.h"
#include "src/items/AlbumItem.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFolder.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/FakePanoramaPeer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using TestSupport::FakePanoramaPeer;

class QPXRequestServerTest : public ActionsTest {
protected:
    // Runs the window's messages until the condition holds or the time is up.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        // A condition that already holds returns true without running a message. The time is
        // looked at only between rounds, so a slow message handler can stretch the wait beyond the
        // timeout.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    // The peer's reply, sent from a thread of its own while this one runs the server's messages.
    int Reply(QPXRequestServer& server, const CString& panorama, const GUID& kind = QPXExchange::SingleFileKind,
              DWORD size = QPXExchange::BlockSize)
    {
        // Each reply gets an exchange file of its own, reply1.dat, then reply2.dat, so replies
        // within one test never share one.
        const CString exchange = PathOf(folder.Path() / ("reply" + std::to_string(++replies) + ".dat"));
        // The launch policy must be async: a deferred task would start only in get(), on this
        // thread, and wait_for would never report ready while the pump runs.
        auto answer = std::async(std::launch::async, [&] {
            return FakePanoramaPeer::Reply(server.GetSenderNumber(), exchange, panorama, kind, size);
        });
        PumpUntil([&] { return answer.wait_for(0ms) == std::future_status::ready; }, 15s);
        // get() waits for the thread to end whatever the pump returned, so the references captured
        // above stay valid as long as the thread uses them.
        return answer.get();
    }
    CString Panorama(const std::string& name)
    {
        return PathOf(folder.Write(name, ItemFixtures::Jpeg(40, 20, 1, "")));
    }

    LocalMachine machine;
    int replies = 0;
};

TEST_F(QPXRequestServerTest, ThePeerReadsTheListWhileItHandlesTheBlockAndTheFileIsGoneAfterwards)
{
    FakePanoramaPeer peer(machine.GetPanoramaClassId());
    ASSERT_TRUE(peer.IsListening());
    QPXRequestServer server(machine);
    CStringArray paths;
    paths.Add(u"/photos/a b.jpg");
    // The blank, the umlaut and the semicolon show whether a path is cut at a separator or damaged
    // by a change of encoding.
    paths.Add(u"/photos/ü;c.jpg");
    // The constructor takes the matrix row by row. The first is x' = -y + 480, y' = x, a quarter
    // turn whose off-diagonal terms differ in sign, so exchanging b and c would show. The second
    // has a different value in each scale and offset for the same reason.
    const std::vector<O2DLtGeneral> transforms = {O2DLtGeneral(0, -1, 480, 1, 0, 0), O2DLtGeneral(2, 0, 5, 0, 3, 7)};
    ASSERT_TRUE(server.SendRequest(paths, transforms));
    const std::vector<FakePanoramaPeer::Request> requests = peer.WaitForRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    const FakePanoramaPeer::Request& request = requests[0];
    EXPECT_EQ(request.size, QPXExchange::BlockSize);
    EXPECT_TRUE(request.block.kind == QPXExchange::PhotoListKind);
    EXPECT_EQ(request.block.sender, server.GetSenderNumber());
    ASSERT_TRUE(request.read);
    ASSERT_EQ(request.paths.GetSize(), 2);
    EXPECT_EQ(request.paths[0], paths[0]);
    EXPECT_EQ(request.paths[1], paths[1]);
    // a, b, c, d, e, f of x' = a x + c y + e, y' = b x + d y + f.
    EXPECT_EQ(request.transforms[0], (QPXExchange::Coefficients{0, 1, -1, 0, 480, 0}));
    EXPECT_EQ(request.transforms[1], (QPXExchange::Coefficients{2, 0, 0, 3, 5, 7}));
    EXPECT_FALSE(request.id == GUID{});
    // The list file lives only as long as the send: the peer could read it inside its handler, yet
    // it is gone once SendRequest has returned. A peer must not keep the path for later.
    EXPECT_FALSE(std::filesystem::exists(request.block.path.ToUtf8()));
    // Made in the private temporary folder, for the user alone.
    EXPECT_EQ(request.block.path.Left(TempFolder::Instance().GetFolder().GetLength()), TempFolder::Instance().GetFolder());
}

TEST_F(QPXRequestServerTest, OnlyAsManyRecordsAsTheShorterListHoldsAreWritten)
{
    FakePanoramaPeer peer(machine.GetPanoramaClassId());
    QPXRequestServer server(machine);
    CStringArray one, three;
    one.Add(u"/a.jpg");
    for (const char16_t* path : {u"/a.jpg", u"/b.jpg", u"/c.jpg"})
        three.Add(path);
    // One path with three transforms, then three paths with one transform: the shorter list gives
    // 1 record both times, whichever of the two it is.
    ASSERT_TRUE(server.SendRequest(one, {O2DLtGeneral(), O2DLtGeneral(), O2DLtGeneral()}));
    ASSERT_TRUE(server.SendRequest(three, {O2DLtGeneral()}));
    const auto requests = peer.WaitForRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.paths.GetSize(), 1);
        EXPECT_EQ(request.transforms.size(), 1u);
    }
}

TEST_F(QPXRequestServerTest, APeerThatNeverAnswersFailsTheSendAfterTheSettingsWait)
{
    // The machine's settings of the test's own, with a short wait.
    const std::filesystem::path hive = folder.Write(
        "machine.reg", "LumivaultRegistry 1\n[Software\\Orvel\\Lumivault\\6.0\\Panorama]\n\"Send Timeout\"=dword:300\n");
    Registry::HiveFiles files = Registry::DefaultHiveFiles();
    files.machine = hive;
    // The override is emptied so that no value from it can take the place of the test's 300.
    files.machineOverride.clear();
    Registry::Reload(files);
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    // Built while the test's hive is loaded. The default hives are back before the timeout is
    // compared, so the 300 must have been read at construction.
    LocalMachine quick;
    // The registry and OCAppRegistry are shared by the whole process, so both are put back at
    // once; otherwise later tests would read this hive.
    Registry::Reload(Registry::DefaultHiveFiles());
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    EXPECT_EQ(quick.GetPanoramaSendTimeout(), 300);
    FakePanoramaPeer silent(quick.GetPanoramaClassId(), false);
    QPXRequestServer server(quick);
    CStringArray paths;
    paths.Add(u"/a.jpg");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(server.SendRequest(paths, {O2DLtGeneral()}));
    // The bound is loose on purpose: a slow machine still passes, while a send that waits for the
    // silent peer without end does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(QPXRequestServerTest, RepliesThatAreNotAnExistingPanoramaOfTheSameUserAreRefused)
{
    QPXRequestServer server(machine);
    const CString panorama = Panorama("panorama.jpg");
    // Each of these replies is wrong in one point only, so a refusal has one cause: a block one
    // byte short, the wrong kind, a file that does not exist, and a folder in place of a file.
    EXPECT_EQ(Reply(server, panorama, QPXExchange::SingleFileKind, QPXExchange::BlockSize - 1), 0);
    EXPECT_EQ(Reply(server, panorama, QPXExchange::PhotoListKind), 0);
    EXPECT_EQ(Reply(server, PathOf(folder.Path() / "missing.jpg")), 0);
    EXPECT_EQ(Reply(server, PathOf(folder.Path())), 0);
    EXPECT_TRUE(server.GetResultPath().IsEmpty());
    // A block whose path field holds no end.
    std::vector<BYTE> block(QPXExchange::BlockSize, 'x');
    COPYDATASTRUCT endless{0, DWORD(block.size()), block.data()};
    // Handed straight to the handler on this thread, so neither the peer nor the pump is needed.
    EXPECT_FALSE(server.OnCopyData(nullptr, &endless));
    // Another user's process reaches no window at all.
    server.GetEndpoint().SetAcceptedUser(DWORD(getuid()) + 1);
    EXPECT_EQ(Reply(server, panorama), -1);
    EXPECT_TRUE(server.GetResultPath().IsEmpty());
}

TEST_F(QPXRequestServerTest, APanoramaArrivingDuringAModalDialogIsAddedAfterItClosesAsOneUndoStep)
{
    QPXRequestServer server(machine);
    const CString panorama = Panorama("panorama.jpg");
    // A disabled main window stands for the open dialog. The reply is still accepted with 1; only
    // adding the panorama has to wait.
    DisableMainWindow();
    ASSERT_EQ(Reply(server, panorama), 1);
    EXPECT_EQ(server.GetResultPath(), panorama);
    EXPECT_FALSE(server.AddResult());
    EXPECT_EQ(doc.GetItemCount(), 0);
    EnableMainWindow();
    // AddResult is not called again: running the messages is enough to bring the pending panorama
    // in. The item count is tested first, so Undo().Top() is asked only once the item is in the
    // album.
    ASSERT_TRUE(PumpUntil([&] { return doc.GetItemCount() == 1 && !Undo().Top()->IsRunning(); }));
    EXPECT_EQ(doc.GetItemData()[0]->GetStatus()->GetFileName(), panorama);
    EXPECT_EQ(Undo().GetCount(), 1);
    EXPECT_TRUE(server.GetResultPath().IsEmpty());
    // Cleared with the document: nothing pending, no timer.
    ASSERT_EQ(Reply(server, Panorama("second.jpg")), 1);
    server.ClearPending();
    EXPECT_TRUE(server.GetResultPath().IsEmpty());
    EXPECT_FALSE(server.HasTimer(QPXRequestServer::ResultTimerKey));
}

TEST_F(QPXRequestServerTest, APanoramaInAWatchedFolderOrAlreadyInTheAlbumIsNotAdded)
{
    QPXRequestServer server(machine);
    std::filesystem::create_directories(folder.Path() / "watched");
    const CString watchedPanorama = Panorama("watched/panorama.jpg");
    CStringArray watched;
    watched.Add(PathOf(folder.Path() / "watched"));
    doc.DeleteContents(); // a new album's watched folders
    ASSERT_NE(doc.GetWatchedFolders(), nullptr);
    doc.GetWatchedFolders()->SetFolders(1, FALSE, watched);
    // Accepting a reply and wanting its panorama are separate decisions: the 1 says that the file
    // is valid, and AddResult then turns it down because of its folder.
    ASSERT_EQ(Reply(server, watchedPanorama), 1);
    EXPECT_FALSE(server.AddResult());

    AlbumItem* held = AddItem("held.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    // The file of an item already in the album is offered as the panorama.
    ASSERT_EQ(Reply(server, held->GetStatus()->GetFileName()), 1);
    EXPECT_FALSE(server.AddResult());
    EXPECT_EQ(doc.GetItemCount(), 1);
    // A panorama that is turned down must not leave an empty step for the user to undo.
    EXPECT_EQ(Undo().GetCount(), 0);
}

} // namespace
