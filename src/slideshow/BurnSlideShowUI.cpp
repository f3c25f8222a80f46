/*
 * Runs the disc designer for a disc of slideshows: it turns album items into SlideShow copies,
 * lays them on one timeline and derives the chapters and the preview from it. BuildSlideShows
 * makes the copies, BuildRenderEngine opens them for one disc format and SetChapterPoints reads
 * the chapter starts from that engine, so they have to run in this order. Items, copies and
 * chapters are matched by index, while m_chapterNames keeps titles by item so that they survive a
 * new order. Stream settings for preview and export come from templates loaded once per disc
 * format.
 */
#include "src/slideshow/BurnSlideShowUI.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/base/CreatedFiles.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "outside/burn/BurnProjectXml.h"
#include "outside/burn/CmdSetChapterPoints.h"
#include "src/slideshow/BurnSlideShowChapterDlg.h"
#include "src/slideshow/BurnSlideShowMainFrame.h"
#include "src/slideshow/BurnSlideShowThumbnailDlg.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShowStills.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowRenderEngine.h"

#include <cmath>

using namespace OrvelAV;
using namespace OrvelAV::UI;

namespace {

// What a disc format asks of its template: MPEG type, analog standard, wide screen.
struct DiscMatch {
    int mpegType;
    int analogStandard;
    bool flag;
};
// Rows stand in DocSize order from kFirst, and the lookup index is the format minus kFirst. The
// third row, {4, 2, true}, thus serves kFirst + 2: MPEG type 4, analog standard 2, wide screen. A
// format added to the DocSize range needs its row at the same position, or the lookup takes a
// wrong row or runs past the table.
constexpr DiscMatch kDiscMatches[] = {{4, 2, false}, {2, 2, false}, {4, 2, true}, {2, 2, true},
                                      {4, 0, false}, {2, 0, false}, {4, 0, true}, {2, 0, true}};

constexpr LONGLONG kMinSlideShowMilliseconds = 2000;
constexpr LONGLONG kMinChapterMilliseconds = 2000;

CTPos Milliseconds(LONGLONG ms)
{
    CTPos position = CTBase::FromMilliseconds(ms);
    // Chapter starts and the end time all pass through here, so they share one rate.
    position.SetToStandardRate(CTBase::kStandardRate);
    return position;
}

// Takes one reference for each entry added; ReleaseAll gives them back. Null entries are added
// too, so positions stay the same as in the source.
void HoldAll(CPtrArray& into, const CPtrArray& from)
{
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        if (auto* item = static_cast<AlbumItem*>(from[i]))
            item->AddRef();
        into.Add(from[i]);
    }
}

void ReleaseAll(CPtrArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (auto* item = static_cast<AlbumItem*>(items[i]))
            item->Release();
    items.RemoveAll();
}

const LocalMachine* Machine() { return g_pAlbumDoc ? g_pAlbumDoc->GetMachine() : nullptr; }

BurnSlideShowUI::ArrangeRunner g_arrangeRunner;

// Compares pointers in order, so the same slideshows in another order count as a change.
bool SameItems(const CPtrArray& left, const CPtrArray& right)
{
    if (left.GetSize() != right.GetSize())
        return false;
    for (INT_PTR i = 0; i < left.GetSize(); ++i)
        if (left[i] != right[i])
            return false;
    return true;
}

} // namespace

BurnSlideShowUI::BurnSlideShowUI(const CPtrArray& slideShowItems, const CPtrArray& displayedEligible,
                                 const CPtrArray& allEligible, BOOL newProject, int exportKind,
                                 BurnSlideShowUISlideConverter* converter)
    : m_exportKind(exportKind), m_converter(converter), m_newProject(newProject)
{
    HoldAll(m_slideShowItems, slideShowItems);
    HoldAll(m_displayedEligible, displayedEligible);
    HoldAll(m_allEligible, allEligible);
    if (m_converter)
        m_converter->AddRef();
    // The templates have to be loaded before GetStreamSettings can find the VCD settings that the
    // export factory is made with.
    LoadDiscMediaTemplates();
    CVideoStreamInfo video;
    CAudioStreamInfo audio;
    GetStreamSettings(DocSize::PalVcd, video, audio);
    m_factory = std::make_unique<BurnSlideShowExportAllFileTypeFactory>(u"Export Plugins", video, audio, TRUE,
                                                                        exportKind, Machine());
    m_factory->Init();
    // The names come before the copies, because BuildSlideShows takes its titles from them.
    UpdateChapterNames(TRUE);
    BuildSlideShows();
}

BurnSlideShowUI::~BurnSlideShowUI()
{
    // The engine was opened over the slideshow copies, so it goes before their references are
    // released.
    m_factory.reset();
    m_renderEngine.reset();
    ReleaseSlideShows();
    ReleaseAll(m_slideShowItems);
    ReleaseAll(m_displayedEligible);
    ReleaseAll(m_allEligible);
    if (m_converter)
        m_converter->Release();
}

void BurnSlideShowUI::ReleaseSlideShows()
{
    for (SlideShow* show : m_slideShows)
        show->Release();
    m_slideShows.clear();
}

void BurnSlideShowUI::LoadDiscMediaTemplates()
{
    m_videoSettings.clear();
    m_audioSettings.clear();
    const LocalMachine* machine = Machine();
    MediaTemplateList templates;
    // Without a document, a template file or a template in it, both maps stay empty and
    // GetStreamSettings answers FALSE for each format.
    if (!machine || !CPersistentMediaTemplates::LoadTemplates(machine->GetMpgExportPlugin(), templates) ||
        templates.empty())
        return;
    for (int format = DocSize::kFirst; format <= DocSize::kLast; ++format) {
        const DiscMatch& match = kDiscMatches[format - DocSize::kFirst];
        const CMediaTemplate* found =
            CMatchBurningMediaTemplate::MatchTemplate(templates, match.mpegType, match.analogStandard, match.flag, nullptr, 1);
        CVideoStreamInfo video;
        CAudioStreamInfo audio;
        // Both maps are filled together or not at all, so a format without a matching template has
        // no entry in either.
        if (found && CMTStreamInfo::GetStreamSettings(found, video, audio)) {
            m_videoSettings[format] = video;
            m_audioSettings[format] = audio;
        }
    }
}

// On FALSE the caller's video and audio are left untouched.
BOOL BurnSlideShowUI::GetStreamSettings(int docSize, CVideoStreamInfo& video, CAudioStreamInfo& audio) const
{
    const auto foundVideo = m_videoSettings.find(docSize);
    const auto foundAudio = m_audioSettings.find(docSize);
    if (foundVideo == m_videoSettings.end() || foundAudio == m_audioSettings.end())
        return FALSE;
    video = foundVideo->second;
    audio = foundAudio->second;
    return TRUE;
}

// With addNew set, items not yet known get the title of their slideshow, and names already kept
// are not overwritten. Without it, the kept names are brought up to date from the designer's
// chapters.
void BurnSlideShowUI::UpdateChapterNames(BOOL addNew)
{
    if (addNew) {
        for (INT_PTR i = 0; i < m_slideShowItems.GetSize(); ++i) {
            auto* item = static_cast<SlideShowItem*>(m_slideShowItems[i]);
            if (!item || m_chapterNames.count(item))
                continue;
            const auto* show = dynamic_cast<const SlideShow*>(item->GetSlideShow());
            m_chapterNames[item] = show ? show->GetTitle() : CString();
        }
        return;
    }
    // Titles typed in the designer stay with their slideshow when the slideshows move.
    const ChapterPointList& chapters = m_burnInfo.GetChapterPoints();
    // Chapters and items are paired by index, so this has to run before the items are put in a new
    // order. The shorter list sets the end: three chapters over two items update two names.
    for (std::size_t i = 0; i < chapters.size() && i < static_cast<std::size_t>(m_slideShowItems.GetSize()); ++i) {
        auto* item = static_cast<AlbumItem*>(m_slideShowItems[static_cast<INT_PTR>(i)]);
        const auto named = m_chapterNames.find(item);
        if (named != m_chapterNames.end())
            named->second = chapters[i]->GetText();
    }
}

// Makes a new SlideShow for each item with the converter's slide paths and the kept chapter title,
// and leaves the album's own slideshow unchanged. An item without a slideshow still gets an empty
// one, so that m_slideShows keeps the same indexes as m_slideShowItems.
void BurnSlideShowUI::BuildSlideShows()
{
    ReleaseSlideShows();
    for (INT_PTR i = 0; i < m_slideShowItems.GetSize(); ++i) {
        auto* item = static_cast<SlideShowItem*>(m_slideShowItems[i]);
        CStringArray paths;
        if (m_converter)
            m_converter->GetSlidePaths(item, paths);
        const auto* source = item ? dynamic_cast<const SlideShow*>(item->GetSlideShow()) : nullptr;
        auto* show = new SlideShow;
        // This is the reference that ReleaseSlideShows gives back.
        show->AddRef();
        if (source) {
            const auto named = m_chapterNames.find(item);
            const CString title = named != m_chapterNames.end() ? named->second : source->GetTitle();
            show->Set(title, paths, source->GetStretchToFit(), source->GetSlideDuration(), source->GetTransitionType(),
                      source->GetTransitionDuration(), source->GetPlaySlideAudio(), source->GetBackgroundAudio(),
                      source->GetBackgroundAudioFile(), source->GetPauseOnStart(), source->GetRepeat(),
                      source->GetPosterFramePosition(), source->GetChapterProgress());
            const int members = item->GetMemberCount(FALSE);
            // A disc chapter needs two seconds at least.
            if (static_cast<LONGLONG>(show->GetTotalDuration(members)) * 1000 < kMinSlideShowMilliseconds)
                show->Set(title, paths, source->GetStretchToFit(), 2, source->GetTransitionType(),
                          source->GetTransitionDuration(), source->GetPlaySlideAudio(), source->GetBackgroundAudio(),
                          source->GetBackgroundAudioFile(), source->GetPauseOnStart(), source->GetRepeat(),
                          source->GetPosterFramePosition(), source->GetChapterProgress());
        }
        m_slideShows.push_back(show);
    }
}

BOOL BurnSlideShowUI::BuildRenderEngine(CSize frame, double pixelAspect)
{
    // The old engine goes first and the new one is kept only if it opens. After a failure
    // m_renderEngine is therefore null, which the methods that use it test for.
    m_renderEngine.reset();
    auto engine = std::make_unique<SlideShowRenderEngine>();
    CPtrArray members;
    SlideShowRenderEngine::Transforms transforms;
    // The transforms are gathered from the items, the shows come from m_slideShows; both have to
    // be in the same order.
    GatherMemberItems(m_slideShowItems, members, transforms);
    if (!engine->Open(m_slideShows, transforms, CRect(0, 0, frame.cx, frame.cy), pixelAspect))
        return FALSE;
    m_renderEngine = std::move(engine);
    return TRUE;
}

void BurnSlideShowUI::SetChapterPoints()
{
    if (!m_renderEngine)
        return;
    m_burnInfo.SetEndTime(Milliseconds(m_renderEngine->GetTotalDuration()));
    m_burnInfo.GetPrefs().SetMinChapterLength(kMinChapterMilliseconds);
    ChapterPointList chapters;
    for (int i = 0; i < m_renderEngine->GetShowCount(); ++i) {
        const SlideShow* show = m_renderEngine->GetShow(i);
        // A chapter starts where the show before it ends. Shows ending at 8000 and 20000
        // milliseconds give chapters at 0 and 8000, and the end time set above is 20000.
        const LONGLONG start = i == 0 ? 0 : m_renderEngine->GetShowEnd(i - 1);
        chapters.emplace_back(new ChapterPoint(Milliseconds(start), Milliseconds(0), show ? show->GetTitle() : CString(),
                                               show ? show->GetPosterFramePosition() : CTPos(),
                                               show ? show->GetChapterProgress() : 0));
    }
    m_burnInfo.SetChapterPoints(chapters);
}

void BurnSlideShowUI::GetSlideShowItemsAndChapters(CPtrArray& items, ChapterPointList& chapters) const
{
    // Only the pointers are copied. No references are taken for the caller, who has to take its
    // own to keep the items longer than this object does.
    items.Copy(m_slideShowItems);
    chapters = m_burnInfo.GetChapterPoints();
}

CRect BurnSlideShowUI::FrameOf(int docSize) const
{
    const CSize size = DocSize::GetDim(docSize);
    return CRect(0, 0, size.cx, size.cy);
}

int BurnSlideShowUI::DoModal(CWnd* parent, const BurnInfo& info)
{
    // A saved project opens in the format it was saved in.
    BurnInfo given = info;
    BurnProjectXml::ReadSettings(info.GetBurnInfoXml(), given);
    // The engine is built for the format read from the project, and before SetChapterPoints, which
    // needs its durations and does nothing without it.
    BuildRenderEngine(DocSize::GetDim(given.GetDocSize()), DocSize::GetPixelAspect(given.GetDocSize()));
    m_burnInfo = given;
    SetChapterPoints();
    // The base gets a copy, so the reference it works from doesn't point at m_burnInfo itself.
    const BurnInfo copy = m_burnInfo;
    return BurnUI::DoModal(parent, copy);
}

void BurnSlideShowUI::ShowHelp(int context)
{
    const char16_t* topic = nullptr;
    switch (context) {
    case 7:
    case 11:
    case 13:
        topic = u"::/Lumivault/Menu_Designer.htm>ContextWindow";
        break;
    case 8:
        topic = u"::/Lumivault/Write_Disc_dialog.htm>ContextWindow";
        break;
    case 9:
        topic = u"::/Lumivault/write_disc_image.htm>ContextWindow";
        break;
    case 10:
        topic = u"::/Lumivault/write_disc_from_image.htm>ContextWindow";
        break;
    default:
        return;
    }
    // With no machine settings the topic is passed without a help file in front.
    const LocalMachine* machine = Machine();
    ShowHelpTopicText((machine ? machine->GetHelpFile() : CString()) + topic);
}

int BurnSlideShowUI::QuerySaveProject()
{
    // Save and Close has already given the answer, so no question is shown. Otherwise the wording
    // depends on whether the project is new.
    if (m_saveAndClose)
        return IDYES;
    return AfxMessageBox(LoadResString(m_newProject ? IDS_SAVE_NEW_DISC_PROJECT : IDS_SAVE_DISC_PROJECT),
                         MB_YESNOCANCEL | MB_ICONQUESTION);
}

CString BurnSlideShowUI::GetResourceErrorMessage() { return LoadResString(IDS_RESOURCES_CORRUPT); }

void BurnSlideShowUI::SetupPreviewEngine(CRenderEngine* engine, int docSize)
{
    if (!engine)
        return;
    // Playback is stopped and waited for before the formats and the timeline under it change.
    engine->Stop();
    WaitForStop(engine, 5000);
    CVideoStreamInfo video;
    CAudioStreamInfo audio;
    // A format without stream settings leaves the engine with the formats it has; the timeline is
    // laid in either case.
    if (GetStreamSettings(docSize, video, audio)) {
        CVideoFormat videoFormat;
        videoFormat.picture = CDIBFormat(video.frameSize.cx, video.frameSize.cy, DocSize::GetPixelAspect(docSize), 1);
        videoFormat.frameRate = video.frameRate;
        CAudioFormat audioFormat;
        audioFormat.sampleRate = static_cast<int>(audio.sampleRate);
        audioFormat.channels = audio.channels;
        engine->SetFormats(audioFormat, videoFormat);
    }
    LayPreviewTimeline(engine, docSize);
    engine->Pause();
}

void BurnSlideShowUI::LayPreviewTimeline(CRenderEngine* engine, int docSize)
{
    // The clips laid before go: the slideshows are laid again from the start.
    engine->ClearTimeline();
    // With no slideshow engine the preview timeline stays empty.
    if (!m_renderEngine)
        return;
    CVideoRenderUser* user = engine->OpenVideoRender();
    // Pictures and sound go in separate passes, each between its own open and close call, with
    // null passed for the renderer not being filled.
    m_renderEngine->AddAllClips(user, nullptr, FrameOf(docSize));
    engine->CloseVideoRender(false);
    // The preview is heard too: the slideshows' music and the sound of their video slides.
    ConnectAudioRenderer(engine->OpenAudioRender());
    engine->CloseAudioRender(false);
}

void BurnSlideShowUI::PreviewChapter(const CTPos& start, const CTPos& end, int docSize)
{
    CRenderEngine* engine = GetMainEngine();
    if (!engine || !m_renderEngine)
        return;
    // The whole timeline is laid again, not just the chapter. The end time and the seek to the
    // start then limit the preview to the chapter, and they come last because they apply to the
    // new timeline.
    LayPreviewTimeline(engine, docSize);
    engine->SetEndTime(end);
    engine->Seek(start, true);
}

BurnUI::ExportTemplatePtr BurnSlideShowUI::FindExportTemplate(const CString& type, const CVideoStreamInfo& video,
                                                              const CAudioStreamInfo& audio)
{
    CExportFileType* fileType = m_factory ? m_factory->SelectFileType(m_factory->FindFileType(type)) : nullptr;
    if (!fileType)
        return nullptr;
    // An index at or past the template count, as with a file type that has no templates, means
    // that nothing was found.
    const int index = fileType->FindNearestTemplateIndex(video, audio);
    if (index >= fileType->GetTemplateCount())
        return nullptr;
    return fileType->SelectExporter(index);
}

BurnUI::ExportTemplatePtr BurnSlideShowUI::GetMpegExportTemplate(int docSize, const double* videoBitRate)
{
    CVideoStreamInfo video;
    CAudioStreamInfo audio;
    if (!GetStreamSettings(docSize, video, audio))
        return nullptr;
    ExportTemplatePtr found = FindExportTemplate(u"MPG", video, audio);
    // A null videoBitRate keeps the rate the template has.
    if (found && videoBitRate)
        if (CTemplateOptions* options = found->GetOptions())
            options->SetReal(TemplateOption::VideoBitRate, *videoBitRate);
    return found;
}

BurnUI::ExportTemplatePtr BurnSlideShowUI::GetAudioExportTemplate(int docSize)
{
    CVideoStreamInfo video;
    CAudioStreamInfo audio;
    if (!GetStreamSettings(docSize, video, audio))
        return nullptr;
    return FindExportTemplate(u"WAV", video, audio);
}

BurnUI::ExportFilePtr BurnSlideShowUI::CreateMpegExportFile(CExportTemplate* exportTemplate, const CString& path,
                                                            const CTPos& start, const CTPos& end, int quality)
{
    return BurnUI::CreateMpegExportFile(m_renderEngine ? m_renderEngine->GetRenderEngine() : nullptr, exportTemplate,
                                        path, start, end, quality);
}

double BurnSlideShowUI::EstimateVideoBitRate(int docSize, LONGLONG byteBudget, double seconds)
{
    ExportTemplatePtr found = GetMpegExportTemplate(docSize, nullptr);
    if (!found)
        return 0;
    double value = 0;
    // For a DVD format the template's own rate is the answer and the byte budget plays no part. If
    // that rate can't be read, the estimate below is used for DVD as well.
    if (DocSize::IsDvd(docSize) && GetExportTemplateVideoBitRate(found, nullptr, nullptr, nullptr, &value))
        return value;
    // The estimate from the byte budget and the length is held within the range the template
    // allows, then raised to the least rate the base class sets.
    double rate = EstimateMpegExportVideoBitRate(byteBudget, &found->GetMediaTemplate(), seconds, true);
    double minimum = 0, maximum = 0;
    if (found->GetOptions() && found->GetOptions()->GetRealRange(TemplateOption::VideoBitRate, minimum, maximum))
        rate = std::clamp(rate, minimum, maximum);
    rate = std::max(rate, m_dMinSonicVideoBitrate);
    // Rounded down to whole thousands: 1234567 becomes 1234000.
    return std::floor(rate / 1000) * 1000;
}

void BurnSlideShowUI::ReleaseExportFile(ExportFilePtr& file, bool stop, bool exit, bool destroy)
{
    BurnUI::ReleaseExportFile(m_renderEngine ? m_renderEngine->GetRenderEngine() : nullptr, file, stop, exit, destroy);
}

void BurnSlideShowUI::AddCreatedFile(const CString& path) { CreatedFiles::Add(path); }

BOOL BurnSlideShowUI::IsDeveloperMode()
{
    // With no open document or no user the answer is FALSE.
    const CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    return user && user->GetDevMode() != 0 ? TRUE : FALSE;
}

void BurnSlideShowUI::ConnectAudioRenderer(CAudioRenderUser* audio)
{
    if (m_renderEngine)
        m_renderEngine->AddAllClips(nullptr, audio, FrameOf(m_burnInfo.GetDocSize()));
}

void BurnSlideShowUI::ConnectVideoRenderer(CVideoRenderUser* video)
{
    if (m_renderEngine)
        m_renderEngine->AddAllClips(video, nullptr, FrameOf(m_burnInfo.GetDocSize()));
}

void BurnSlideShowUI::SetArrangeRunner(ArrangeRunner runner) { g_arrangeRunner = std::move(runner); }

CRuntimeClass* BurnSlideShowUI::GetMainFrameRT() { return RUNTIME_CLASS(BurnSlideShowMainFrame); }

std::unique_ptr<ButtonFrameDlg> BurnSlideShowUI::CreateChapterDialog()
{
    return std::make_unique<BurnSlideShowChapterDlg>(this, GetMainEngine());
}

void BurnSlideShowUI::RebuildTimeline(int docSize)
{
    // The chapter points are not set here; the durations they depend on come from the slideshows,
    // not from the frame size.
    BuildRenderEngine(DocSize::GetDim(docSize), DocSize::GetPixelAspect(docSize));
}

void BurnSlideShowUI::PrepareRenderEngine(CRenderEngine* engine)
{
    if (engine)
        engine->SetStillSource(std::make_shared<SlideShowStills>());
}

void BurnSlideShowUI::ArrangeSlideShows()
{
    // Titles typed in the designer are collected while chapters and items still match by index;
    // after the new order is applied they could no longer be told apart.
    UpdateChapterNames(FALSE);
    CPtrArray arranged;
    {
        ResourceHandleScope scope;
        BurnSlideShowThumbnailDlg dialog(m_slideShowItems, m_displayedEligible, m_allEligible, GetMainWnd());
        const INT_PTR answer = g_arrangeRunner ? g_arrangeRunner(dialog) : dialog.DoModal();
        if (answer != IDOK)
            return;
        dialog.GetSlideShows(arranged);
        // An empty disc is refused with a message, and the arrangement from before stays.
        if (arranged.GetSize() == 0) {
            MessageBoxW(LoadResString(IDS_VCD_NEEDS_A_SLIDESHOW), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // While the dialog still holds the slideshows; the disc takes its own references.
        ApplyArrangement(arranged);
    }
}

void BurnSlideShowUI::ApplyArrangement(const CPtrArray& arranged)
{
    if (arranged.GetSize() == 0 || SameItems(arranged, m_slideShowItems))
        return;
    CPtrArray old;
    old.Copy(m_slideShowItems);
    m_slideShowItems.RemoveAll();
    // The new references are taken before the old ones are released. An item in both lists might
    // otherwise lose its last reference in between.
    HoldAll(m_slideShowItems, arranged);
    ReleaseAll(old);
    // Added slideshows need their slides converted before BuildSlideShows asks the converter for
    // the paths.
    if (m_converter)
        m_converter->ConvertSlides(m_slideShowItems, nullptr, nullptr);
    BuildSlideShows();

    const std::vector<BurnChapterPointServer*> servers = GetChapterPointServers();
    ServerLocks locks;
    // The rebuild replaces the engine, so the chapter servers' requests are taken off before it
    // and put back once the new engine and the preview timeline stand. The render lock is held
    // from the rebuild until the server locks are cleared.
    DetachedRequests requests = DetachRequests(servers, locks);
    {
        CSingleLock render(&GetRenderLock(), TRUE);
        BuildRenderEngine(DocSize::GetDim(m_burnInfo.GetDocSize()), DocSize::GetPixelAspect(m_burnInfo.GetDocSize()));
        SetupPreviewEngine(GetMainEngine(), m_burnInfo.GetDocSize());
        AttachRequests(servers, locks, std::move(requests));
        locks.clear();
    }
    // The chapter starts come from the new engine. After that the added items get their names, and
    // those already known keep theirs.
    SetChapterPoints();
    UpdateChapterNames(TRUE);
    Kernel::CPtr<CmdSetChapterPoints> command(new CmdSetChapterPoints(IDS_SET_CHAPTER_POINTS, 1, m_burnInfo.GetChapterPoints()));
    // If the command doesn't go through, the change of chapters is announced directly.
    if (!command->Do())
        OnChapterPointsChanged();
}
