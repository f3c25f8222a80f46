#include "src/actions/EmailAction.h"

#include "platform/core/FileSystem.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/base/PathParts.h"
#include "resources/ResourceIds.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemTransforms.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/core/SystemTestSupport.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

CSize PictureSize(const CString& path)
{
    ImageFileInfo info;
    return GetImageFileInfo(path, info) ? CSize(info.width, info.height) : CSize(0, 0);
}

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The e-mail action without a progress window, recording what its loader was told and what the
// mail program was handed; without a stub program it answers for the mail program itself.
class RecordedEmail : public EmailAction {
public:
    using EmailAction::EmailAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietThread<ActionPrepareThread>(this); }
    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override
    {
        ++flagQueries;
        return EmailAction::GetItemPrepareFlags(tempItem, flags, asCommitted);
    }
    void ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader, BOOL& ok) override
    {
        EmailAction::ConfigureLoader(tempItem, flags, loader, ok);
        std::lock_guard<std::mutex> lock(mutex);
        loads[tempItem->GetItem()] = loader.GetResize() ? loader.GetTargetSize() : CSize(0, 0);
    }
    BOOL SendMail(const CStringArray& attachments) override
    {
        ++sends;
        sent.clear();
        sizes.clear();
        for (INT_PTR i = 0; i < attachments.GetSize(); ++i) {
            sent.push_back(attachments[i]);
            sizes.push_back(PictureSize(attachments[i]));
        }
        if (cancelWhileSending)
            GetWorker()->Cancel();
        return useProgram ? EmailAction::SendMail(attachments) : answer;
    }
    BOOL Output() override
    {
        if (beforeOutput)
            beforeOutput();
        return EmailAction::Output();
    }

    std::atomic<int> flagQueries{0};
    std::mutex mutex;
    std::map<AlbumItem*, CSize> loads;
    int sends = 0;
    std::vector<CString> sent;
    std::vector<CSize> sizes;
    BOOL answer = TRUE;
    bool useProgram = false;
    bool cancelWhileSending = false;
    std::function<void()> beforeOutput;
};

class EmailActionTest : public ActionsTest {
protected:
    EmailActionTest()
    {
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text);
            if (answers.empty())
                return IDNO;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~EmailActionTest() override
    {
        SetMessageBoxAnswer(nullptr);
        for (RecordedEmail* action : held)
            action->Release();
    }
    RecordedEmail* Make(const std::vector<AlbumItem*>& list, BOOL keepSize, int maximum, BOOL keepType, BOOL attach,
                        const CString& target = CString())
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : list)
            items.Add(item);
        auto* action = new RecordedEmail(items, keepSize, maximum, keepType, attach, target);
        action->AddRef();
        held.push_back(action);
        return action;
    }
    void Run(Action* action)
    {
        action->Do();
        Finish(action);
    }
    // A mail program first on PATH that writes its arguments, one a line, and ends with the status.
    void StubMailProgram(int status)
    {
        fs::create_directories(folder / "bin");
        const auto stub = folder.Write("bin/xdg-email", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.string() +
                                                            "'\nexit " + std::to_string(status) + "\n");
        fs::permissions(stub, fs::perms::owner_all);
    }

    std::vector<RecordedEmail*> held;
    std::vector<CString> messages;
    std::vector<int> answers;
    fs::path record = folder / "mail-arguments.txt";
};

const CString RetryQuestion = u"Lumivault encountered errors when attempting to process your email request. Retry?";

// The limit holds for the photo as the album shows it: a turned photo is fitted to its turned
// size and loaded at the untransformed one; a photo as long as the limit still goes through the
// resize and its copy is not written back; a smaller one keeps its size and its file; the phone's
// small size shrinks to 96 pixels and converts what is not a JPEG.
TEST_F(EmailActionTest, PhotosAreShrunkToTheLimitAsTheAlbumShowsThem)
{
    AlbumItem* wide = AddItem("wide.jpg", ItemFixtures::Jpeg(3200, 2400, 1, ""));
    AlbumItem* turned = AddItem("turned.jpg", ItemFixtures::Jpeg(3200, 2400, 1, ""));
    turned->Rotate(90);
    // Shown at twice its size, 640 x 470: a transform no lossless JPEG step can write.
    AlbumItem* exact = AddItem("exact.jpg", ItemFixtures::Jpeg(320, 235, 1, ""));
    exact->SetDisplayTransform(O2DLtGeneral(2, 0, 0, 0, 2, 0));
    AlbumItem* small = AddItem("small.jpg", ItemFixtures::Jpeg(300, 200, 1, ""));
    const std::string exactBytes = Read(exact->GetStatus()->GetFileName(FALSE));
    const std::string smallBytes = Read(small->GetStatus()->GetFileName(FALSE));

    RecordedEmail* email = Make({wide, turned, exact, small}, FALSE, 640, TRUE, TRUE);
    Run(email);
    ASSERT_EQ(email->sizes.size(), 4u);
    struct Case {
        AlbumItem* item;
        CSize loaded; // 0 x 0: the loader was told no size
        CSize sent;
    } cases[] = {
        {wide, CSize(640, 480), CSize(640, 480)},
        {turned, CSize(640, 480), CSize(480, 640)},
        {exact, CSize(320, 235), CSize(640, 470)},
        {small, CSize(0, 0), CSize(300, 200)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto found = email->loads.find(cases[i].item);
        const CSize loaded = found != email->loads.end() ? found->second : CSize(0, 0);
        EXPECT_EQ(loaded, cases[i].loaded);
        EXPECT_EQ(email->sizes[i], cases[i].sent);
    }
    // The resized copy of the exact photo went out, but its file and its pending transform stay.
    EXPECT_TRUE(Read(exact->GetStatus()->GetFileName(FALSE)) == exactBytes);
    EXPECT_TRUE(TransformsDiffer(exact->GetDisplayTransform(), O2DLtGeneral()));
    // The small photo was sent as its own bytes.
    EXPECT_TRUE(Read(email->sent[3]) == smallBytes);

    AlbumItem* png = AddItem("phone.png", ItemFixtures::Png(400, 300));
    AlbumItem* jpeg = AddItem("phone.jpg", ItemFixtures::Jpeg(300, 400, 1, ""));
    RecordedEmail* mobile = Make({png, jpeg}, FALSE, 96, FALSE, TRUE);
    Run(mobile);
    ASSERT_EQ(mobile->sizes.size(), 2u);
    EXPECT_EQ(mobile->sizes[0], CSize(96, 72));
    EXPECT_EQ(mobile->sizes[1], CSize(72, 96));
    EXPECT_EQ(PathParts(mobile->sent[0]).name + PathParts(mobile->sent[0]).extension, CString(u"phone.jpg"));
    EXPECT_EQ(Read(mobile->sent[0]).substr(0, 2), "\xFF\xD8");
}

// The mail program gets one --attach a file, each under the item's own name with the prepared
// file's extension; a second file of one name is numbered.
TEST_F(EmailActionTest, TheMailProgramGetsOneAttachmentAFileUnderTheItemsNames)
{
    StubMailProgram(0);
    SystemTest::ScopedEnvironment path("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
    fs::create_directories(folder / "other");
    AlbumItem* beach = AddItem("Beach.png", ItemFixtures::Png(40, 30));
    AlbumItem* first = AddItem("Dune.jpg", ItemFixtures::Jpeg(40, 30, 1, ""));
    AlbumItem* second = AddItem("other/Dune.jpg", ItemFixtures::Jpeg(30, 40, 1, ""));
    RecordedEmail* email = Make({beach, first, second}, TRUE, 640, FALSE, TRUE);
    email->useProgram = true;
    Run(email);
    ASSERT_EQ(email->sent.size(), 3u);
    const CString placed = PathParts(email->sent[0]).folder;
    EXPECT_EQ(SystemTest::ReadAll(record), "--attach\n" + (placed + u"Beach.jpg").ToUtf8() + "\n--attach\n" +
                                               (placed + u"Dune.jpg").ToUtf8() + "\n--attach\n" +
                                               (placed + u"Dune (1).jpg").ToUtf8() + "\n");
    EXPECT_TRUE(messages.empty());
    // The private folder of the attachments goes with the action.
    EXPECT_TRUE(fs::exists(FileSystem::NativePath(placed)));
    held.clear();
    email->Release();
    EXPECT_FALSE(fs::exists(FileSystem::NativePath(placed)));
}

// A failed send asks 577: Yes hands the same prepared files out again without preparing anything
// again, No ends the action; a missing program fails too; a stop during the send asks nothing.
TEST_F(EmailActionTest, AFailedSendAsksToRetryOverTheSameFiles)
{
    StubMailProgram(1);
    SystemTest::ScopedEnvironment path("PATH", (folder / "bin").string());
    AlbumItem* beach = AddItem("Beach.png", ItemFixtures::Png(40, 30));
    RecordedEmail* email = Make({beach}, TRUE, 640, FALSE, TRUE);
    email->useProgram = true;
    answers = {IDYES, IDNO};
    Run(email);
    EXPECT_EQ(email->sends, 2);
    EXPECT_EQ(messages, (std::vector<CString>{RetryQuestion, RetryQuestion}));
    EXPECT_EQ(email->flagQueries.load(), 1);
    EXPECT_EQ(SystemTest::ReadAll(record), "--attach\n" + email->sent[0].ToUtf8() + "\n--attach\n" +
                                               email->sent[0].ToUtf8() + "\n");

    messages.clear();
    fs::remove(folder / "bin/xdg-email");
    RecordedEmail* missing = Make({beach}, TRUE, 640, FALSE, TRUE);
    missing->useProgram = true;
    Run(missing);
    EXPECT_EQ(messages, std::vector<CString>{RetryQuestion});

    messages.clear();
    RecordedEmail* stopped = Make({beach}, TRUE, 640, FALSE, TRUE);
    stopped->answer = FALSE;
    stopped->cancelWhileSending = true;
    Run(stopped);
    EXPECT_EQ(stopped->sends, 1);
    EXPECT_TRUE(messages.empty());
}

// Saving into a folder: a folder typed with a trailing separator receives the files under their
// names; one that cannot be made or written asks 577.
TEST_F(EmailActionTest, TheFolderModeCopiesIntoTheTypedFolder)
{
    AlbumItem* beach = AddItem("Beach.png", ItemFixtures::Png(40, 30));
    const fs::path target = folder / "web mail";
    fs::create_directories(target);
    RecordedEmail* email = Make({beach}, TRUE, 640, FALSE, FALSE, PathOf(target) + u"/ ");
    Run(email);
    EXPECT_EQ(email->GetFolder(), PathOf(target));
    EXPECT_EQ(PictureSize(PathOf(target / "Beach.jpg")), CSize(40, 30));
    EXPECT_EQ(email->sends, 0);
    EXPECT_TRUE(messages.empty());

    // Below a file no folder can be.
    const fs::path blocked = folder.Write("a file", "not a folder") / "mail";
    RecordedEmail* refused = Make({beach}, TRUE, 640, FALSE, FALSE, PathOf(blocked));
    Run(refused);
    EXPECT_EQ(messages, std::vector<CString>{RetryQuestion});
}

// Saving into a folder never writes over a file: a name the folder holds already, or that an
// earlier photo of the same send took, is numbered as the attachments are, and the user's own
// file keeps its bytes.
TEST_F(EmailActionTest, TheFolderModeNumbersATakenNameAndKeepsTheUsersFile)
{
    const std::string usersBytes = "26 bytes of the user's own";
    struct Case {
        const char* label;
        std::vector<const char*> photos;    // each made in the album's folder, a size of its own
        std::vector<const char*> usersFiles; // in the target folder before the send
        std::vector<const char*> copies;    // where each photo's copy lands, in the photos' order
    } cases[] = {
        {"a clash with the user's file", {"IMG_0000.jpg"}, {"IMG_0000.jpg"}, {"IMG_0000 (1).jpg"}},
        {"two alike names from two folders", {"one/Dune.jpg", "two/Dune.jpg"}, {}, {"Dune.jpg", "Dune (1).jpg"}},
        {"both", {"three/Reef.jpg", "four/Reef.jpg"}, {"Reef.jpg", "Reef (1).jpg"}, {"Reef (2).jpg", "Reef (3).jpg"}},
        {"no clash", {"Cove.jpg"}, {"Other.jpg"}, {"Cove.jpg"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path target = folder / ("out " + std::to_string(number));
        fs::create_directories(target);
        for (const char* name : c.usersFiles)
            folder.Write((target.lexically_relative(folder.Path()) / name).string(), usersBytes);
        std::vector<AlbumItem*> items;
        std::vector<CSize> sizes;
        for (const char* photo : c.photos) {
            fs::create_directories((folder / photo).parent_path());
            sizes.emplace_back(40 + ++number, 30);
            items.push_back(AddItem(photo, ItemFixtures::Jpeg(sizes.back().cx, 30, 1, "")));
        }
        Run(Make(items, TRUE, 640, TRUE, FALSE, PathOf(target)));
        EXPECT_TRUE(messages.empty());
        std::set<std::string> expected;
        for (const char* name : c.usersFiles) {
            EXPECT_TRUE(SystemTest::ReadAll(target / name) == usersBytes) << name;
            expected.insert(name);
        }
        for (size_t i = 0; i < c.copies.size(); ++i) {
            EXPECT_EQ(PictureSize(PathOf(target / c.copies[i])), sizes[i]) << c.copies[i];
            expected.insert(c.copies[i]);
        }
        EXPECT_EQ(NamesIn(target), expected);
    }
}

// A copy into the folder that fails takes back the copies it made, so Yes to the retry question
// lands each photo once, at the names the first try chose, beside the user's file.
TEST_F(EmailActionTest, AFailedFolderCopyLeavesNoCopyBehindForTheRetry)
{
    fs::create_directories(folder / "one");
    fs::create_directories(folder / "two");
    AlbumItem* first = AddItem("one/Dune.jpg", ItemFixtures::Jpeg(41, 30, 1, ""));
    AlbumItem* second = AddItem("two/Dune.jpg", ItemFixtures::Jpeg(42, 30, 1, ""));
    const fs::path target = folder / "out";
    fs::create_directories(target);
    folder.Write("out/Dune.jpg", "the user's own");
    RecordedEmail* email = Make({first, second}, TRUE, 640, TRUE, FALSE, PathOf(target));
    // The first try finds the second photo's file gone; it is back for the retry.
    std::vector<std::set<std::string>> seen;
    email->beforeOutput = [&] {
        seen.push_back(NamesIn(target));
        if (seen.size() == 1)
            fs::rename(folder / "two/Dune.jpg", folder / "aside.jpg");
        else
            fs::rename(folder / "aside.jpg", folder / "two/Dune.jpg");
    };
    answers = {IDYES};
    Run(email);
    EXPECT_EQ(messages, std::vector<CString>{RetryQuestion});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::set<std::string>{"Dune.jpg"});
    EXPECT_EQ(NamesIn(target), (std::set<std::string>{"Dune.jpg", "Dune (1).jpg", "Dune (2).jpg"}));
    EXPECT_EQ(SystemTest::ReadAll(target / "Dune.jpg"), "the user's own");
    EXPECT_EQ(PictureSize(PathOf(target / "Dune (1).jpg")), CSize(41, 30));
    EXPECT_EQ(PictureSize(PathOf(target / "Dune (2).jpg")), CSize(42, 30));
}

// A photo whose file was cut short after it was added is not shrunk into a copy: the folder gets
// the whole photo alone and the request asks 577 as after a failed copy; the retry copies nothing
// twice.
TEST_F(EmailActionTest, APhotoCutShortIsLeftOutAndAsksToRetry)
{
    const std::string whole = ItemFixtures::Jpeg(800, 600, 1, "");
    AlbumItem* cut = AddItem("Cut.jpg", whole);
    AlbumItem* kept = AddItem("Kept.jpg", ItemFixtures::Jpeg(800, 600, 1, ""));
    fs::resize_file(folder / "Cut.jpg", whole.size() / 2);
    const fs::path target = folder / "out";
    fs::create_directories(target);
    answers = {IDYES, IDNO};
    RecordedEmail* email = Make({cut, kept}, FALSE, 200, FALSE, FALSE, PathOf(target));
    Run(email);
    EXPECT_EQ(messages, (std::vector<CString>{RetryQuestion, RetryQuestion}));
    EXPECT_EQ(NamesIn(target), std::set<std::string>{"Kept.jpg"});
    EXPECT_EQ(PictureSize(PathOf(target / "Kept.jpg")), CSize(200, 150));
}

} // namespace
