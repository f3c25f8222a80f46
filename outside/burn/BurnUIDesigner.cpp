// BurnUI: the designer window over the project, its poster server and chapter preview, and the
// saving of the project into its two XML texts.
#include "outside/burn/BurnUI.h"

#include "outside/burn/BurnProject.h"
#include "outside/burn/BurnProjectXml.h"
#include "outside/burn/BurnUIMainFrame.h"
#include "outside/burn/ButtonFrameDlg.h"
#include "platform/ui/Activation.h"
#include "platform/uihost/dialogs/Dialog.h"

using namespace OrvelAV;

namespace {

// Set by DoModal for as long as its designer runs, then put back to the value it had before, so
// one designer can be opened from within another.
BurnUI* g_instance = nullptr;

// The chapter preview's buttons: play, pause, stop, to the start, to the end, close.
constexpr std::array<UINT, ButtonFrameDlg::ButtonCount> kChapterButtonImages = {705, 704, 702, 701, 703, 700};
constexpr SIZE kChapterButtonSize{16, 15};

// Compares the lists pair by pair, so order counts. Titles are compared only on request, because
// ApplySavedTitles looks for lists that may differ in nothing else.
bool SameChapters(const ChapterPointList& left, const ChapterPointList& right, bool titles)
{
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i) {
        const ChapterPoint& a = *left[i];
        const ChapterPoint& b = *right[i];
        if (a.GetPosition() != b.GetPosition() || a.GetPosterFramePosition() != b.GetPosterFramePosition() ||
            a.GetProgress() != b.GetProgress() || (titles && a.GetText() != b.GetText()))
            return false;
    }
    return true;
}

} // namespace

BurnUI* BurnUI::Instance() { return g_instance; }

CWnd* BurnUI::GetMainWnd() const { return m_mainFrame; }

CRuntimeClass* BurnUI::GetMainFrameRT() { return RUNTIME_CLASS(BurnUIMainFrame); }

// Sets up an engine in a fixed order: Init, then the project's PrepareRenderEngine hook, then the
// formats. The frame size, pixel aspect and frame rate all follow from docSize, so another format
// needs another engine, as in UpdateEngineFormat.
Kernel::CPtr<CRenderEngine> BurnUI::MakeEngine(bool preview, int docSize)
{
    Kernel::CPtr<CRenderEngine> engine(new CRenderEngine(preview, preview));
    engine->Init(true);
    PrepareRenderEngine(engine.GetPtr());
    const CSize frame = DocSize::GetDim(docSize);
    CVideoFormat video;
    video.picture = CDIBFormat(frame.cx, frame.cy, DocSize::GetPixelAspect(docSize), 1);
    video.frameRate = DocSize::IsPal(docSize) ? 25.0 : 29.97;
    engine->SetFormats(CAudioFormat(), video);
    return engine;
}

Kernel::CPtr<CRenderEngine> BurnUI::MakePosterEngine(int docSize)
{
    Kernel::CPtr<CRenderEngine> engine = MakeEngine(false, docSize);
    // The video renderer is opened just long enough for the project to connect its timeline to it.
    ConnectVideoRenderer(engine->OpenVideoRender());
    engine->CloseVideoRender(false);
    return engine;
}

// Reads the size and the end from m_burnInfo, so the project has to be in place first. Engines
// left from an earlier call are let go at the start, which makes a second call possible.
void BurnUI::OpenEngines()
{
    TidyResource();
    const int docSize = m_burnInfo.GetDocSize();
    m_mainEngine = MakeEngine(true, docSize);
    SetupPreviewEngine(m_mainEngine.GetPtr(), docSize);
    m_mainEngine->SetEndTime(m_burnInfo.GetEndTime());
    m_posterServer = std::make_unique<BurnChapterPointServer>();
    m_posterServer->SetEngine(MakePosterEngine(docSize));
}

int BurnUI::DoModal(CWnd* parent, const BurnInfo& info)
{
    // Two copies are kept: m_burnInfo is the one the designer changes, m_opened the one
    // SaveProject compares it with.
    m_burnInfo = info;
    m_opened = info;
    // Saved titles go in before the window exists, so its first load of the chapters already shows
    // them.
    ApplySavedTitles();
    OpenEngines();

    CRuntimeClass* frameClass = GetMainFrameRT();
    std::unique_ptr<BurnUIMainFrame> frame(
        frameClass != nullptr ? static_cast<BurnUIMainFrame*>(frameClass->CreateObject()) : nullptr);
    // Kept to be restored below, whether or not the window could be made.
    BurnUI* outer = g_instance;
    g_instance = this;
    int result = 0;
    if (frame != nullptr && frame->CreateDesigner(this, parent)) {
        m_mainFrame = frame.get();
        frame->RunModalLoop(0);
        result = frame->GetResult();
        // Cleared before the window is destroyed, so that MessageBoxW and OnChapterPointsChanged
        // no longer reach for it.
        m_mainFrame = nullptr;
        frame->DestroyWindow();
    } else {
        // No window is held at this point, so the message has no owner, and the result stays 0.
        MessageBoxW(GetResourceErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
    }
    g_instance = outer;
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        ::SetActiveWindow(parent->m_hWnd);
    // The frame goes before the engines: its chapter list was given the poster server and its
    // preview the main engine, both as plain pointers.
    frame.reset();
    TidyResource();
    return result;
}

// Works only when the saved text can be read and its chapters match the present ones in number,
// position, poster frame and progress. Saved starts of 0 and 5000 against 0 and 6000 leave every
// title as it is.
void BurnUI::ApplySavedTitles()
{
    ChapterPointList saved;
    if (!BurnProjectXml::ReadContent(m_burnInfo.GetContentXml(), saved) ||
        !SameChapters(saved, m_burnInfo.GetChapterPoints(), false))
        return;
    const ChapterPointList& chapters = m_burnInfo.GetChapterPoints();
    for (size_t i = 0; i < chapters.size(); ++i)
        chapters[i]->SetText(saved[i]->GetText());
}

// Compares the new texts with those the project was opened with and sets one flag for each
// difference. When a saved project is reopened and just a title is changed, the content and the
// chapters differ but the settings do not: 1 + 8 + 16 = 25. m_opened is not updated, so a second
// call compares with the same texts. The new texts are stored in m_burnInfo last.
int BurnUI::SaveProject()
{
    const CString content = BurnProjectXml::WriteContent(m_burnInfo.GetChapterPoints());
    const CString settings = BurnProjectXml::WriteSettings(m_burnInfo);
    int result = ResultSaved;
    if (settings != m_opened.GetBurnInfoXml())
        result |= ResultBurnInfoChanged;
    if (content != m_opened.GetContentXml())
        result |= ResultContentChanged;
    // The chapters as they were laid out when the designer opened (their titles the slideshows'),
    // against the chapters now.
    ChapterPointList opened;
    if (!BurnProjectXml::ReadContent(m_opened.GetContentXml(), opened) ||
        !SameChapters(opened, m_burnInfo.GetChapterPoints(), true))
        result |= ResultChaptersChanged;
    m_burnInfo.SetContentXml(content);
    m_burnInfo.SetBurnInfoXml(settings);
    return result;
}

// May be called when nothing is open: both members are simply empty then. The poster server is
// dropped first, then the main engine is told to exit before its pointer is released.
void BurnUI::TidyResource()
{
    m_posterServer.reset();
    if (m_mainEngine) {
        m_mainEngine->Exit(0xFFFFFFFF);
        m_mainEngine = nullptr;
    }
}

BOOL BurnUI::GetEnablePreviewCmdUI(int) const
{
    return m_mainEngine && !m_burnInfo.GetChapterPoints().empty() && m_burnInfo.GetEndTime() > CTPos() ? TRUE : FALSE;
}

int BurnUI::MessageBoxW(const CString& text, UINT type)
{
    return ::MessageBox(m_mainFrame != nullptr ? m_mainFrame->m_hWnd : nullptr, text, BurnProject::GetAppName(), type);
}

// A chapter runs to the start of the next one, the last to the end of the timeline. With starts at
// 0 and 4000 and an end of 12000, chapter 0 is 0 to 4000 and chapter 1 is 4000 to 12000. For an
// index out of range, start and end are left untouched.
BOOL BurnUI::GetChapterRange(int chapter, CTPos& start, CTPos& end) const
{
    const ChapterPointList& chapters = m_burnInfo.GetChapterPoints();
    if (chapter < 0 || chapter >= static_cast<int>(chapters.size()))
        return FALSE;
    start = chapters[static_cast<size_t>(chapter)]->GetPosition();
    end = chapter + 1 < static_cast<int>(chapters.size()) ? chapters[static_cast<size_t>(chapter) + 1]->GetPosition()
                                                          : m_burnInfo.GetEndTime();
    return TRUE;
}

std::vector<CTPos> BurnUI::GetPosterTimes() const
{
    std::vector<CTPos> times;
    const ChapterPointList& chapters = m_burnInfo.GetChapterPoints();
    for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
        CTPos start, end;
        GetChapterRange(i, start, end);
        // The poster frame counts from the chapter's start. In a chapter from 4000 to 12000, a
        // frame at 1000 gives 5000 and one at 9000 gives 11999. The outer max keeps an empty
        // chapter at its start, where end - 1 would fall before it.
        const LONGLONG at = start.GetMilliseconds() + chapters[static_cast<size_t>(i)]->GetPosterFramePosition().GetMilliseconds();
        // A poster frame beyond its chapter shows the chapter's last moment.
        times.push_back(CTBase::FromMilliseconds(std::max(start.GetMilliseconds(), std::min(at, end.GetMilliseconds() - 1))));
    }
    return times;
}

// Leaves the engine's end at the end of the range; PreviewChapterPoint sets it back to the
// timeline's end after its dialog.
void BurnUI::PreviewChapter(const CTPos& start, const CTPos& end, int)
{
    if (!m_mainEngine)
        return;
    m_mainEngine->SetEndTime(end);
    m_mainEngine->Seek(start, true);
}

std::unique_ptr<ButtonFrameDlg> BurnUI::CreateChapterDialog()
{
    return std::make_unique<ButtonFrameDlg>(m_mainEngine.GetPtr(), kChapterButtonImages, kChapterButtonSize, m_mainFrame);
}

void BurnUI::PreviewChapterPoint(int chapter)
{
    CTPos start, end;
    if (!m_mainEngine || !GetChapterRange(chapter, start, end))
        return;
    std::unique_ptr<ButtonFrameDlg> dialog = CreateChapterDialog();
    // CreateChapterDialog can be overridden, and an override may give no dialog.
    if (!dialog)
        return;
    // The dialog drives the same engine as the designer's preview, so that playback is paused
    // first.
    m_mainEngine->Pause();
    dialog->SetPlayRange(start, end);
    dialog->SetPosition(start);
    dialog->SetCaption(m_burnInfo.GetChapterPoints()[static_cast<size_t>(chapter)]->GetText());
    dialog->DoModal();
    // The designer's preview plays the whole timeline again and takes the engine's frames back.
    m_mainEngine->Pause();
    m_mainEngine->SetEndTime(m_burnInfo.GetEndTime());
    if (m_mainFrame != nullptr)
        m_mainFrame->ShowEngine(m_mainEngine.GetPtr());
}

std::vector<BurnChapterPointServer*> BurnUI::GetChapterPointServers() const
{
    std::vector<BurnChapterPointServer*> servers;
    if (m_posterServer)
        servers.push_back(m_posterServer.get());
    return servers;
}

// Entry i of the requests and of the locks belongs to server i. AttachRequests relies on this, so
// the locks must come in empty and the same server list must be used for both calls.
BurnUI::DetachedRequests BurnUI::DetachRequests(const std::vector<BurnChapterPointServer*>& servers, ServerLocks& locks)
{
    DetachedRequests requests;
    for (BurnChapterPointServer* server : servers) {
        locks.push_back(server->Lock());
        requests.push_back(server->DetachRequests(locks.back()));
    }
    return requests;
}

// Each server gets an engine of its own, made at the size now in m_burnInfo, so the new size has
// to be set before this call. The loop stops at the shortest of the three lists.
void BurnUI::AttachRequests(const std::vector<BurnChapterPointServer*>& servers, const ServerLocks& locks,
                            DetachedRequests requests)
{
    for (size_t i = 0; i < servers.size() && i < locks.size() && i < requests.size(); ++i)
        servers[i]->AttachRequests(locks[i], MakePosterEngine(m_burnInfo.GetDocSize()), std::move(requests[i]));
}

// Moves the project to another format: the servers are locked and emptied, the size and timeline
// changed, the main engine replaced, and the requests given back on new engines. An invalid size,
// or the one already set, changes nothing. The server locks are taken before the render lock; code
// that needs both must keep this order, or two threads can wait for each other.
void BurnUI::UpdateEngineFormat(int docSize)
{
    if (!DocSize::IsValid(docSize) || docSize == m_burnInfo.GetDocSize())
        return;
    const std::vector<BurnChapterPointServer*> servers = GetChapterPointServers();
    ServerLocks locks;
    DetachedRequests requests = DetachRequests(servers, locks);
    {
        CSingleLock render(&m_renderLock, TRUE);
        // The size comes first, because AttachRequests reads it from m_burnInfo for the poster
        // engines.
        m_burnInfo.SetDocSize(docSize);
        RebuildTimeline(docSize);
        if (m_mainEngine) {
            m_mainEngine->Stop();
            WaitForStop(m_mainEngine.GetPtr(), 5000);
            Kernel::CPtr<CRenderEngine> engine = MakeEngine(true, docSize);
            m_mainEngine->Exit(0xFFFFFFFF);
            m_mainEngine = engine;
            SetupPreviewEngine(m_mainEngine.GetPtr(), docSize);
            m_mainEngine->SetEndTime(m_burnInfo.GetEndTime());
        }
        AttachRequests(servers, locks, std::move(requests));
        // The servers are released before OnChapterPointsChanged, which has the posters asked for
        // again.
        locks.clear();
    }
    OnChapterPointsChanged();
}

void BurnUI::OnChapterPointsChanged()
{
    // Changed chapters can move the end of the timeline, which the engine holds as a value of its
    // own.
    if (m_mainEngine)
        m_mainEngine->SetEndTime(m_burnInfo.GetEndTime());
    if (m_mainFrame != nullptr) {
        // The engine may be a new one after a change of format, so the preview is attached again.
        m_mainFrame->ShowEngine(m_mainEngine.GetPtr());
        m_mainFrame->ReloadChapters();
    }
}
