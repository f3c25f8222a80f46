#pragma once
// A headless album for the movie and disc tests: an application object on this thread, the
// album document with the shipped machine settings, and items made from pictures and slideshows
// written in the test's own folder.
#include "outside/av/TPos.h"
#include "src/actions/Action.h"
#include "platform/ui/WinApp.h"
#include "platform/core/Collections.h"
#include "src/document/LumivaultDoc.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class Action;
class AlbumItem;
class BurnInfo;
class BurnSlideShowUI;
class CmdAlbumItemCreateTempItemThread;
class SlideShowItem;

struct ShowSettings {
    int slideDuration = 5;
    int transitionType = 1; // cross fade
    int transitionDuration = 1;
    CString background{};
    CString title = u"Show";
};

// What ffprobe reads of a movie, counting its frames: "codec_name", "width", "nb_read_frames",
// "duration"... of each stream in turn ("video." and "audio." in front) and of the format.
std::map<std::string, std::string> ProbeMovie(const std::filesystem::path& movie);

// Runs the disc designer and closes it as soon as it is open, its save question answered No:
// the timeline and chapters it laid out stay with the project. DoModal's result.
int OpenAndCloseDesigner(BurnSlideShowUI& disc, const BurnInfo& info);

// A preparation worker of the action that shows no progress window.
template <class Thread = ActionPrepareThread>
CmdAlbumItemCreateTempItemThread* QuietWorker(Action* action)
{
    class Quiet : public Thread {
    public:
        using Thread::Thread;
        ProgressThreadBar* CreateBar() override { return nullptr; }
    };
    return new Quiet(action);
}

class MovieAlbum : public ::testing::Test {
protected:
    MovieAlbum();
    ~MovieAlbum() override;

    // A still picture of one colour (0xRRGGBB) as a BMP file, and the item made of it.
    AlbumItem* AddStill(const std::string& name, int width, int height, std::uint32_t colour);
    AlbumItem* AddFile(const std::string& name, const std::string& bytes);
    SlideShowItem* AddShow(const std::vector<AlbumItem*>& members, const ShowSettings& settings = {});
    CString PathOf(const std::string& name) const { return CString::FromUtf8((folder / name).string()); }
    static CTypedPtrArray<CPtrArray, AlbumItem*> MembersOf(SlideShowItem* show);
    // Queued and run as the execution queue runs an action: done, then ticked until it ends.
    void RunAction(Action* action);
    // Ticks a started step of the action until it ends.
    static void Settle(Action* action);

    CWinApp app;
    LumivaultDoc doc;
    TestSupport::TestFolder folder;
};
