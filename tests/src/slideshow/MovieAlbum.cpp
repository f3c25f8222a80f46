/*
 * Puts real picture files and slideshows into an album document, runs actions on them, and reads
 * finished movies back through ffprobe. The document is published in g_pAlbumDoc for the life of
 * the fixture, and items enter it through AppendItems before they are used as members of a show.
 * RunAction hands an action to the command queue and Settle then takes the place of the timer that
 * would drive it. ProbeMovie and OpenAndCloseDesigner stand apart from the fixture and touch none
 * of its state.
 */
#include "tests/src/slideshow/MovieAlbum.h"

#include "outside/common/AppRegistry.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/actions/Action.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/SlideShow.h"
#include "tests/support/TestStills.h"

#include <cstdio>
#include <sstream>
#include <vector>

MovieAlbum::MovieAlbum()
{
    // The settings installed with the program: the machine values name the shipped templates
    // relative to the hive's folder.
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    app.AttachCurrentThread();
    // The document is a member, so it is already built here. The global holds one pointer, so two
    // of these fixtures cannot be alive together.
    g_pAlbumDoc = &doc;
}

// This body runs before the members are destroyed, so the global is cleared while the document
// still exists.
MovieAlbum::~MovieAlbum() { g_pAlbumDoc = nullptr; }

AlbumItem* MovieAlbum::AddFile(const std::string& name, const std::string& bytes)
{
    auto* item = new AlbumItem;
    // A fatal ASSERT needs a void function, so a failed SetFile is only recorded, and the item is
    // still appended and returned.
    EXPECT_EQ(item->SetFile(CString::FromUtf8(folder.Write(name, bytes).string())), AlbumItem::SetFileDone) << name;
    CPtrArray added;
    added.Add(item);
    doc.AppendItems(added);
    return item;
}

AlbumItem* MovieAlbum::AddStill(const std::string& name, int width, int height, std::uint32_t colour)
{
    return AddFile(name, TestSupport::BitmapFile(width, height, [colour](int, int) { return colour; }));
}

SlideShowItem* MovieAlbum::AddShow(const std::vector<AlbumItem*>& members, const ShowSettings& settings)
{
    CStringArray files;
    CPtrArray items;
    // Both arrays are filled in one pass, so the same index means the same member in the show's
    // file list and in the item's contents.
    for (AlbumItem* member : members) {
        files.Add(member->GetStatus()->GetFileName(FALSE));
        items.Add(member);
    }
    Kernel::CPtr<SlideShow> show = new SlideShow;
    // The flag before the background path follows from the path itself: an empty background passes
    // FALSE.
    show->Set(settings.title, files, FALSE, settings.slideDuration, settings.transitionType, settings.transitionDuration,
             TRUE, !settings.background.IsEmpty(), settings.background, FALSE, FALSE, OrvelAV::CTPos(), 0);
    auto* item = new SlideShowItem;
    EXPECT_TRUE(item->SetContents(show, items));
    CPtrArray added;
    added.Add(item);
    doc.AppendItems(added);
    return item;
}

CTypedPtrArray<CPtrArray, AlbumItem*> MovieAlbum::MembersOf(SlideShowItem* show)
{
    CPtrArray members;
    show->GetMemberItems(members, FALSE);
    CTypedPtrArray<CPtrArray, AlbumItem*> typed;
    for (INT_PTR i = 0; i < members.GetSize(); ++i)
        typed.Add(static_cast<AlbumItem*>(members[i]));
    return typed;
}

void MovieAlbum::RunAction(Action* action)
{
    // Holds the action through the queue run and the ticks, whatever references the queue drops
    // meanwhile, so Settle can still read it.
    action->AddRef();
    ExecuteCommand(action, *doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE));
    Settle(action);
    action->Release();
}

void MovieAlbum::Settle(Action* action)
{
    // The limit of 200 ticks turns an action that never ends into a failed expectation. A tick may
    // find no worker, or one without a thread; otherwise the worker's thread is waited for first,
    // so OnTimer sees its finished work.
    for (int tick = 0; tick < 200 && action->IsRunning(); ++tick) {
        if (CmdAlbumItemCreateTempItemThread* worker = action->GetWorker())
            if (worker->m_hThread)
                WaitForSingleObject(worker->m_hThread, INFINITE);
        action->OnTimer(TempItemTimerKey);
    }
    EXPECT_FALSE(action->IsRunning());
}

std::map<std::string, std::string> ProbeMovie(const std::filesystem::path& movie)
{
    std::map<std::string, std::string> values;
    const std::string command = "ffprobe -v error -count_frames -show_entries "
                                "stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_frames,sample_rate,"
                                "channels,sample_aspect_ratio,display_aspect_ratio,bit_rate:format=format_name,duration -of compact '" +
                                movie.string() + "' 2>/dev/null";
    // A null pipe gives an empty map. A missing ffprobe gives one too, because its complaint goes
    // to /dev/null and no line is read.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return values;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        // "stream|codec_name=mp2|codec_type=audio|..." or "format|format_name=mpeg|duration=..."
        std::vector<std::pair<std::string, std::string>> fields;
        // The fields wait until the whole line is read, since codec_name comes before the
        // codec_type that supplies the prefix. The sample line yields "audio.codec_name" = "mp2",
        // while the format line has no codec_type and keeps the bare key "duration".
        std::string prefix;
        std::istringstream parts(line);
        std::string part;
        while (std::getline(parts, part, '|')) {
            while (!part.empty() && (part.back() == '\n' || part.back() == '\r'))
                part.pop_back();
            // The section name, "stream" or "format", has no equals sign and is skipped here.
            const std::size_t equals = part.find('=');
            if (equals == std::string::npos)
                continue;
            fields.emplace_back(part.substr(0, equals), part.substr(equals + 1));
            if (fields.back().first == "codec_type")
                prefix = fields.back().second + ".";
        }
        // A later stream of the same type overwrites the values of an earlier one.
        for (const auto& [key, value] : fields)
            values[prefix + key] = value;
    }
    ::pclose(pipe);
    return values;
}

int OpenAndCloseDesigner(BurnSlideShowUI& disc, const BurnInfo& info)
{
    SetMessageBoxAnswer([](const CString&, const CString&, UINT) { return IDNO; });
    // DoModal blocks, so the close request has to come from a timer served by its message loop. It
    // looks every 20 ms because the main window does not exist until the designer has opened.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (BurnUI::Instance() != nullptr && BurnUI::Instance()->GetMainWnd() != nullptr)
            BurnUI::Instance()->GetMainWnd()->PostMessage(WM_CLOSE);
    });
    const int result = disc.DoModal(nullptr, info);
    ::KillTimer(nullptr, timer);
    SetMessageBoxAnswer(nullptr);
    return result;
}
