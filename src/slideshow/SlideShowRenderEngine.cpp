/*
 * Lays one or more slideshows end to end on the timeline of a CRenderEngine and steers its
 * playback. Open takes references on the shows, turns each file into a SlideShowPlayerFrame, adds
 * the clips, placements, transitions and sound, and sets the end time; Close undoes all of it.
 * Times are milliseconds from the start of the first show, and later shows continue where the one
 * before ended. The playback methods look up the current slide in the same frames, and
 * m_rewindOnPlay links Stop to the next Play.
 */
#include "src/slideshow/SlideShowRenderEngine.h"

#include "outside/av/Envelope.h"
#include "src/imaging/BitmapRect.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowStills.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using namespace OrvelAV;

CTPos Milliseconds(LONGLONG ms)
{
    CTPos position = CTBase::FromMilliseconds(ms);
    position.SetToStandardRate(CTBase::kStandardRate);
    return position;
}

CTPos Seconds(LONGLONG ms) { return CTPos(static_cast<double>(ms) / 1000.0); }

LONGLONG TransitionLength(const SlideShow& show)
{
    // Durations are stored in seconds, so 2 becomes 2000. Type 0 means no transition and gives 0
    // whatever duration is set.
    return show.GetTransitionType() != 0 ? static_cast<LONGLONG>(show.GetTransitionDuration()) * 1000 : 0;
}

// Dividing by 2.0 keeps half pixels: edges 0 and 5 give 2.5.
double CentreX(const CRect& rect) { return (rect.left + rect.right) / 2.0; }
double CentreY(const CRect& rect) { return (rect.top + rect.bottom) / 2.0; }

} // namespace

SlideShowRenderEngine::SlideShowRenderEngine() = default;

SlideShowRenderEngine::~SlideShowRenderEngine() { Close(); }

BOOL SlideShowRenderEngine::Open(const std::vector<SlideShow*>& shows, const Transforms& transforms, const CRect& output,
                                 double pixelAspect)
{
    // Makes a second Open start from nothing, with the earlier engine, frames and references let
    // go.
    Close();
    for (SlideShow* show : shows) {
        if (show)
            show->AddRef();
        // Null entries are kept so that indexes still match the transforms; BuildFrames then
        // refuses the whole set.
        m_shows.push_back(show);
    }
    m_slideTransforms = transforms;
    m_engine = new CRenderEngine(false, true);
    m_engine->AddRef();
    m_engine->Init(false);
    m_engine->SetStillSource(std::make_shared<SlideShowStills>());
    // The engine has to exist by now, since the frames open their files through it. On failure
    // Close returns the references taken above and deletes the frames built so far.
    if (!SetupFormats(output, pixelAspect) || !BuildFrames()) {
        Close();
        return FALSE;
    }
    CVideoRenderUser* video = m_engine->OpenVideoRender();
    CAudioRenderUser* audio = m_engine->OpenAudioRender();
    for (int show = 0; show < GetShowCount(); ++show)
        if (show < static_cast<int>(m_frames.size()))
            AddShowClips(show, m_frames[static_cast<std::size_t>(show)], output, video, audio, TRUE);
    m_engine->CloseVideoRender(false);
    m_engine->CloseAudioRender(false);
    // Set last, because the total is the sum of the durations that AddShowClips records.
    m_engine->SetEndTime(Milliseconds(GetTotalDuration()));
    return TRUE;
}

// May be called repeatedly: the engine pointer is reset and the lists are emptied. The engine is
// stopped before the shows and frames go.
void SlideShowRenderEngine::Close()
{
    if (m_engine) {
        m_engine->Stop();
        m_engine->Exit(~DWORD(0));
        m_engine->Release();
        m_engine = nullptr;
    }
    for (SlideShow* show : m_shows)
        if (show)
            show->Release();
    m_shows.clear();
    m_showDurations.clear();
    ClearFrames();
    m_slideTransforms.clear();
}

// m_frames owns its frames through plain pointers, so pointers obtained from GetFrames are invalid
// after this.
void SlideShowRenderEngine::ClearFrames()
{
    for (auto& show : m_frames)
        for (SlideShowPlayerFrame* frame : show)
            delete frame;
    m_frames.clear();
}

// Adds the timeline of an opened engine to other render users. Recording is off because Open has
// already stored the show durations; storing them again would lengthen every sum in GetShowEnd.
void SlideShowRenderEngine::AddAllClips(CVideoRenderUser* video, CAudioRenderUser* audio, const CRect& output)
{
    for (int show = 0; show < GetShowCount() && show < static_cast<int>(m_frames.size()); ++show)
        AddShowClips(show, m_frames[static_cast<std::size_t>(show)], output, video, audio, FALSE);
}

BOOL SlideShowRenderEngine::SetupFormats(const CRect& output, double pixelAspect)
{
    CAudioFormat audio;
    audio.sampleRate = 44100;
    audio.bitsPerSample = 16;
    audio.channels = 2;
    m_outputFormat = CDIBFormat(output.Width(), output.Height(), pixelAspect, 1);
    CVideoFormat video;
    video.picture = m_outputFormat;
    video.interlacing = 0;
    video.frameRate = 25.0;
    if (!m_engine->SetFormats(audio, video))
        return FALSE;
    CAVQuality quality;
    InitQuality(quality, 2);
    // A default-constructed quality supplies the resampling and dither settings, replacing what
    // InitQuality chose for those two.
    const CAVQuality constructed;
    quality.audio.resampleQuality = constructed.audio.resampleQuality;
    quality.audio.dither = constructed.audio.dither;
    m_engine->SetAVQuality(quality, false);
    return TRUE;
}

// Places the slides in two passes: first end to end, then moved apart to make room for the
// transitions. The position t runs on from show to show.
BOOL SlideShowRenderEngine::BuildFrames()
{
    ClearFrames();
    LONGLONG t = 0;
    for (int i = 0; i < GetShowCount(); ++i) {
        const SlideShow* show = m_shows[static_cast<std::size_t>(i)];
        // Refusing a show without files also guarantees that frames.back() below has an element.
        if (!show || i >= static_cast<int>(m_slideTransforms.size()) || show->GetFileCount() < 1)
            return FALSE;
        const std::vector<O2DLtGeneral>& transforms = m_slideTransforms[static_cast<std::size_t>(i)];
        const LONGLONG transition = TransitionLength(*show);
        const bool withTransitions = show->GetTransitionType() != 0 && show->GetFileCount() >= 2;
        std::vector<SlideShowPlayerFrame*> frames;
        for (int j = 0; j < show->GetFileCount(); ++j) {
            CString path;
            show->GetFile(j, path);
            // Slides beyond the end of the transform list get a default transform; a show with no
            // list at all was refused above.
            const O2DLtGeneral transform =
                j < static_cast<int>(transforms.size()) ? transforms[static_cast<std::size_t>(j)] : O2DLtGeneral();
            auto* frame = new SlideShowPlayerFrame;
            if (frame->Open(*m_engine, path, transform, t, static_cast<LONGLONG>(show->GetSlideDuration()) * 1000,
                            show->GetPlaySlideAudio())) {
                frames.push_back(frame);
                t += frame->NominalDuration;
            } else {
                delete frame;
            }
        }
        // One file that fails to open fails the whole build, so the slide count of a built show
        // equals its file count. The frames are deleted here because m_frames does not own them
        // yet.
        if (static_cast<int>(frames.size()) < show->GetFileCount()) {
            for (SlideShowPlayerFrame* frame : frames)
                delete frame;
            return FALSE;
        }
        // Three slides of 5000 with a transition of 2000, first placed at 0, 5000 and 10000, get
        // nominal starts 0, 7000 and 14000. Their Start becomes 0, 5000 and 12000 and their
        // Duration 7000, 9000 and 7000, so neighbours overlap by exactly one transition and the
        // show ends at 19000.
        if (withTransitions) {
            const std::size_t count = frames.size();
            for (std::size_t k = 0; k < count; ++k) {
                SlideShowPlayerFrame& frame = *frames[k];
                frame.NominalStart += static_cast<LONGLONG>(k) * transition;
                frame.Start = frame.NominalStart;
                if (k > 0)
                    frame.Start = frame.NominalStart - transition;
                // The first and last slides have a transition on one side, the slides between them
                // on both.
                const int neighbours = (k > 0 ? 1 : 0) + (k + 1 < count ? 1 : 0);
                frame.Duration = frame.NominalDuration + neighbours * transition;
            }
        }
        t = frames.back()->Start + frames.back()->Duration;
        m_frames.push_back(frames);
    }
    return TRUE;
}

void SlideShowRenderEngine::AddShowClips(int show, const std::vector<SlideShowPlayerFrame*>& frames,
                                         const CRect& output, CVideoRenderUser* video, CAudioRenderUser* audio,
                                         BOOL record)
{
    SlideShow* definition = GetShow(show);
    if (!definition || frames.empty() || (!video && !audio))
        return;
    const LONGLONG transition = TransitionLength(*definition);
    // Ranges and time transforms go to whichever of the two users is present, so both keep
    // matching stacks.
    const auto forEachUser = [&](auto action) {
        if (video)
            action(static_cast<CRenderUser&>(*video));
        if (audio)
            action(static_cast<CRenderUser&>(*audio));
    };
    // Per slide, the range is pushed first and popped last, with the time transform inside it;
    // each push needs its pop before the next slide.
    for (std::size_t r = 0; r < frames.size(); ++r) {
        const SlideShowPlayerFrame& frame = *frames[r];
        forEachUser([&](CRenderUser& user) { user.PushRange(Seconds(frame.Start), Seconds(frame.Start + frame.Duration)); });
        // Media time 0 falls where the slide is fully shown: after its incoming transition, and
        // for a show's first slide at its start, which also holds for the shows that follow.
        const LONGLONG mediaStart = r > 0 ? frame.Start + transition : frame.Start;
        // Only the first slide of the first show starts at 0 and needs no shift.
        const bool moved = r > 0 || show > 0;
        if (moved)
            forEachUser([&](CRenderUser& user) { user.PushTimeXForm(CTimeXForm(1.0, Seconds(mediaStart))); });
        AddSlideVideo(show, frame, video, output);
        AddSlideAudio(show, frame, audio);
        if (moved)
            forEachUser([](CRenderUser& user) { user.PopTimeXForm(); });
        const bool withTransition = definition->GetTransitionType() != 0 && frames.size() >= 2;
        // The transition covers the end of the outgoing slide, 5000 to 7000 in a slide that runs
        // from 0 to 7000, which is where the next slide's Start lies. The last slide has none.
        if (video && withTransition && r + 1 < frames.size())
            AddTransition(show, video, frame.Start + frame.Duration - transition, frame.Start + frame.Duration);
        forEachUser([](CRenderUser& user) { user.PopRange(); });
    }
    // For the first show this asks for the end of show -1, which is 0.
    const LONGLONG from = GetShowEnd(show - 1);
    const LONGLONG end = frames.back()->Start + frames.back()->Duration;
    // The duration must be stored before GetShowEnd(show) is called below, and the shows must come
    // in ascending order, since the list is filled by appending.
    if (record)
        m_showDurations.push_back(end - from);
    AddBackgroundAudio(show, from, GetShowEnd(show), audio);
}

void SlideShowRenderEngine::AddSlideVideo(int show, const SlideShowPlayerFrame& frame, CVideoRenderUser* video,
                                          const CRect& output)
{
    // A stream number of -1 means that the file has no picture to add.
    if (!video || frame.VideoStream == -1 || !GetShow(show))
        return;
    // A variable-rate stream brings its own time transform and is measured in standard time;
    // otherwise positions are counted in samples at the frame rate and scaled to standard time.
    const CTimeXForm transform = frame.VariableRate && frame.StreamInfo
                                     ? frame.StreamInfo->GetTimeXForm()
                                     : CTimeXForm(GetScaleToStandard(frame.FrameRate), CTPos());
    video->PushTimeXForm(transform);
    const BOOL placed = AddPlacement(show, video, frame.Transform, output.Size(), frame.FrameSize);
    video->SetClipRate(frame.VariableRate ? 1.0 : frame.FrameRate);
    if (frame.VariableRate && frame.StreamInfo)
        video->AddClip(frame.Path, frame.VideoStream, CTPos(0LL, CTBase::kStandardRate), frame.StreamInfo->duration, 0, 0, 0, 0);
    else
        video->AddClip(frame.Path, frame.VideoStream, CTPos(0LL, frame.FrameRate), CTPos(frame.SampleCount, frame.FrameRate),
                       0, 0, 0, 1);
    video->EndClip();
    video->PopTimeXForm();
    // AddPlacement may refuse without pushing anything, and an unmatched pop would upset the
    // stack.
    if (placed)
        video->PopPlacement();
}

void SlideShowRenderEngine::AddSlideAudio(int show, const SlideShowPlayerFrame& frame, CAudioRenderUser* audio)
{
    if (!audio || frame.AudioStream == -1 || !GetShow(show))
        return;
    audio->PushTimeXForm(CTimeXForm(GetScaleToStandard(frame.SampleRate), CTPos()));
    // No length is worked out for the sound; the range pushed by AddShowClips is the bound given
    // for the slide.
    audio->AddClip(frame.Path, frame.AudioStream, CTPos(0LL, frame.SampleRate), CTBase::Largest(), 0, 0, 0, 1);
    audio->EndClip();
    audio->PopTimeXForm();
}

// Adds one sound clip under the whole show instead of one per slide. If the file cannot be read or
// has no audio, the show simply goes without it.
void SlideShowRenderEngine::AddBackgroundAudio(int show, LONGLONG from, LONGLONG to, CAudioRenderUser* audio)
{
    const SlideShow* definition = GetShow(show);
    if (!audio || !definition || !definition->GetBackgroundAudio() || !m_engine)
        return;
    Kernel::CPtr<CMediaFileInfo> info;
    if (!m_engine->GetFileFormats(definition->GetBackgroundAudioFile(), info, 10000) || !info || !info->GetAudioInfo())
        return;
    const double rate = info->GetAudioInfo()->sampleRate;
    audio->PushRange(Milliseconds(from), Milliseconds(to));
    audio->PushTimeXForm(CTimeXForm(GetScaleToStandard(rate), CTPos()));
    audio->AddClip(definition->GetBackgroundAudioFile(), info->GetPrimaryAudioStream(), CTPos(0LL, rate),
                   CTBase::Largest(), 1, 0, 0, 1);
    audio->EndClip();
    audio->PopTimeXForm();
    audio->PopRange();
}

// Returns TRUE only when a placement was pushed, and the caller must then pop it. With square
// pixels, a 1600 by 1200 picture in an 800 by 600 output arrives as 800 by 600, is scaled by 2 to
// its own size, shrunk by 0.5 because it is too large, and moved by 400 and 300 to the centre.
BOOL SlideShowRenderEngine::AddPlacement(int show, CVideoRenderUser* video, const O2DLtGeneral& transform, CSize output,
                                         CSize frameSize)
{
    const SlideShow* definition = GetShow(show);
    if (!video || !definition || output.cx <= 0 || output.cy <= 0 || frameSize.cx <= 0 || frameSize.cy <= 0)
        return FALSE;
    // The compositor hands over the picture fitted in the output; the composition takes it back to
    // the picture's own pixels, places it on the screen, where a pixel of a disc's frame is not
    // square, and last narrows (or widens) it onto the frame's pixels.
    const CRect fitted = FitRectInRect(CRect(0, 0, frameSize.cx, frameSize.cy), CRect(0, 0, output.cx, output.cy), TRUE);
    const double pixelAspect = m_outputFormat.GetPixelAspect() > 0 ? m_outputFormat.GetPixelAspect() : 1.0;
    // The output measured in square pixels: 720 wide at a pixel aspect of 1.25 counts as 900.
    const CSize shownOutput(static_cast<int>(std::lround(output.cx * pixelAspect)), output.cy);
    const CRect outputRect(0, 0, shownOutput.cx, shownOutput.cy);
    // The scale below divides by the width and height of this rectangle.
    if (fitted.IsRectEmpty())
        return FALSE;
    O2DLtGeneral composition = O2DLtTranslate(-CentreX(fitted), -CentreY(fitted)) +
                               O2DLtScale(static_cast<double>(frameSize.cx) / fitted.Width(),
                                          static_cast<double>(frameSize.cy) / fitted.Height());
    composition += transform;
    CRect shown = composition.ApplyTo(fitted);
    // A transform that turns or mirrors can swap the edges, which would make the width or height
    // negative.
    shown.NormalizeRect();
    const bool larger = shown.Width() > shownOutput.cx || shown.Height() > shownOutput.cy;
    // Too large a picture is always shrunk, while a smaller one grows only with stretch to fit;
    // otherwise 400 by 300 stays at that size. The single factor keeps the proportions.
    if (larger || (definition->GetStretchToFit() && shown.Width() > 0 && shown.Height() > 0)) {
        const CRect fit = FitRectInRect(CRect(0, 0, shown.Width(), shown.Height()), outputRect, TRUE);
        composition += O2DLtScale(static_cast<double>(fit.Width()) / shown.Width());
    }
    // Brings square pixels back to the frame's own: at an aspect of 1.25, 900 becomes 720 again.
    if (pixelAspect != 1.0)
        composition += O2DLtScale(1.0 / pixelAspect, 1.0);
    CRect placed = composition.ApplyTo(fitted);
    placed.NormalizeRect();
    // Centring comes last and uses the real output size, because the transform may have moved the
    // picture and the widths are now in frame pixels.
    composition += O2DLtTranslate(output.cx / 2.0 - CentreX(placed), output.cy / 2.0 - CentreY(placed));
    Kernel::CPtr<CMotionParams> params(new CMotionParams);
    params->SetComposed(composition, 0.0, 0.0, m_outputFormat, 1e300);
    const CMotionEnvelope envelope(params.GetPtr());
    video->PushPlacement(envelope);
    return TRUE;
}

void SlideShowRenderEngine::AddTransition(int show, CVideoRenderUser* video, LONGLONG from, LONGLONG to)
{
    const SlideShow* definition = GetShow(show);
    if (!definition)
        return;
    const int type = definition->GetTransitionType();
    Kernel::CPtr<CCompositorParams> params(CCompositorParams::Create(type));
    // A type for which no parameters can be made adds no transition, though the slides still
    // overlap in time.
    if (!params)
        return;
    // Create picks the class from the type; the iris and the spin get one extra setting here, and
    // other kinds keep what Create gave them.
    if (auto* iris = dynamic_cast<Compositors::CIrisParams*>(params.GetPtr()))
        iris->SetShape(1);
    if (auto* spin = dynamic_cast<Compositors::CSpinParams*>(params.GetPtr()))
        spin->SetRevolutions(1.0);
    const CCompositorEnvelope envelope(params.GetPtr());
    video->AddTransition(envelope, Seconds(from), Seconds(to), 2, 0, 0);
}

SlideShow* SlideShowRenderEngine::GetShow(int index) const
{
    return index >= 0 && index < GetShowCount() ? m_shows[static_cast<std::size_t>(index)] : nullptr;
}

// Copies the pointers only; the frames still belong to the engine and last until the next Close or
// Open.
BOOL SlideShowRenderEngine::GetFrames(int show, std::vector<SlideShowPlayerFrame*>& frames) const
{
    if (show < 0 || show >= static_cast<int>(m_frames.size()))
        return FALSE;
    frames = m_frames[static_cast<std::size_t>(show)];
    return TRUE;
}

LONGLONG SlideShowRenderEngine::GetShowDuration(int show) const
{
    return show >= 0 && show < static_cast<int>(m_showDurations.size()) ? m_showDurations[static_cast<std::size_t>(show)] : 0;
}

// Sums the durations up to and including the show: with 19000 and 8000, show 0 ends at 19000 and
// show 1 at 27000. An index of -1 gives 0.
LONGLONG SlideShowRenderEngine::GetShowEnd(int show) const
{
    LONGLONG end = 0;
    for (int i = 0; i <= show && i < static_cast<int>(m_showDurations.size()); ++i)
        end += m_showDurations[static_cast<std::size_t>(i)];
    return end;
}

LONGLONG SlideShowRenderEngine::GetTotalDuration() const { return GetShowEnd(GetShowCount() - 1); }

LONGLONG SlideShowRenderEngine::GetTime() const { return m_engine ? m_engine->GetTimelineTime().GetMilliseconds() : 0; }

BOOL SlideShowRenderEngine::SlideAt(int show, LONGLONG time, int& index) const
{
    index = -1;
    if (show < 0 || show >= static_cast<int>(m_frames.size()))
        return FALSE;
    const auto& frames = m_frames[static_cast<std::size_t>(show)];
    // The end is exclusive, and during a transition the first match, the outgoing slide, wins.
    // With slides at 0 to 7000 and 5000 to 14000, time 6000 gives slide 0 and 7000 gives slide 1.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->Start <= time && time < frames[i]->Start + frames[i]->Duration) {
            index = static_cast<int>(i);
            return TRUE;
        }
    return FALSE;
}

BOOL SlideShowRenderEngine::IsPaused() const { return m_engine && m_engine->GetState() == CPlayable::Paused; }

void SlideShowRenderEngine::Seek(LONGLONG time)
{
    if (!m_engine)
        return;
    // Stays one millisecond before the end, where SlideAt still finds the last slide: a total of
    // 19000 allows 18999. The inner max keeps the upper limit from going below 0 when nothing is
    // loaded.
    time = std::clamp<LONGLONG>(time, 0, std::max<LONGLONG>(GetTotalDuration() - 1, 0));
    m_engine->Seek(Milliseconds(time), false);
}

// After Stop, the next Play would return to 0 and lose a place chosen meanwhile. The moving
// commands call this after their Seek; Seek leaves the flag alone.
void SlideShowRenderEngine::KeepPlaceWhenPaused()
{
    if (IsPaused())
        m_rewindOnPlay = FALSE;
}

BOOL SlideShowRenderEngine::Play()
{
    if (!m_engine)
        return FALSE;
    if (m_rewindOnPlay) {
        Seek(0);
        m_rewindOnPlay = FALSE;
    }
    return m_engine->Play() ? TRUE : FALSE;
}

BOOL SlideShowRenderEngine::Pause()
{
    if (!m_engine)
        return FALSE;
    // A plain pause cancels the rewind left by an earlier Stop, so Play continues from here.
    m_rewindOnPlay = FALSE;
    return m_engine->Pause() ? TRUE : FALSE;
}

BOOL SlideShowRenderEngine::Stop()
{
    if (!Pause())
        return FALSE;
    // Has to follow Pause, which clears the flag. The position itself moves only when Play is
    // called.
    m_rewindOnPlay = TRUE;
    return TRUE;
}

BOOL SlideShowRenderEngine::Previous(int show)
{
    int index = -1;
    if (!m_engine || !SlideAt(show, GetTime(), index) || index <= 0)
        return FALSE;
    // The nominal start is where the slide is fully shown, past its incoming transition. It is
    // also the first moment at which SlideAt names this slide and no longer the one before;
    // seeking to Start would still find the earlier slide.
    Seek(m_frames[static_cast<std::size_t>(show)][static_cast<std::size_t>(index - 1)]->NominalStart);
    KeepPlaceWhenPaused();
    return TRUE;
}

BOOL SlideShowRenderEngine::Next(int show)
{
    int index = -1;
    if (!m_engine || !SlideAt(show, GetTime(), index))
        return FALSE;
    const auto& frames = m_frames[static_cast<std::size_t>(show)];
    // On the last slide there is nowhere to go, and the position stays as it is.
    if (index + 1 >= static_cast<int>(frames.size()))
        return FALSE;
    Seek(frames[static_cast<std::size_t>(index + 1)]->NominalStart);
    KeepPlaceWhenPaused();
    return TRUE;
}

BOOL SlideShowRenderEngine::Home()
{
    if (!m_engine)
        return FALSE;
    Seek(0);
    KeepPlaceWhenPaused();
    return TRUE;
}

BOOL SlideShowRenderEngine::End(int show)
{
    int index = -1;
    if (!m_engine || !SlideAt(show, GetTime(), index))
        return FALSE;
    const SlideShowPlayerFrame& frame = *m_frames[static_cast<std::size_t>(show)][static_cast<std::size_t>(index)];
    // Moves to the end of the current slide; for the last slide of the timeline Seek pulls this
    // back by one millisecond.
    Seek(frame.Start + frame.Duration);
    KeepPlaceWhenPaused();
    return TRUE;
}

BOOL SlideShowRenderEngine::Restart()
{
    // Stop sets the rewind flag, and Play then seeks to 0 before starting.
    Stop();
    return Play();
}

BOOL SlideShowRenderEngine::TogglePlay() { return IsPaused() ? Play() : Pause(); }

BOOL SlideShowRenderEngine::CanPlay() const { return m_engine && m_engine->GetState() != CPlayable::Playing; }

BOOL SlideShowRenderEngine::CanPause() const
{
    // At the end of the timeline there is nothing left to pause, whatever state the engine
    // reports.
    return m_engine && GetTime() < GetTotalDuration() && m_engine->GetState() != CPlayable::Paused;
}

BOOL SlideShowRenderEngine::CanPrevious(int show) const
{
    int index = -1;
    return m_engine && SlideAt(show, GetTime(), index) && index > 0;
}

BOOL SlideShowRenderEngine::CanNext(int show) const
{
    int index = -1;
    const SlideShow* definition = GetShow(show);
    // The file count can stand for the number of frames because BuildFrames rejects a show with a
    // slide that did not open.
    return m_engine && definition && SlideAt(show, GetTime(), index) && index < definition->GetFileCount() - 1;
}

// Commands that depend on a slide work on show 0. FALSE means either an unknown command or one
// that could not be carried out.
BOOL SlideShowRenderEngine::OnCommand(UINT command)
{
    switch (command) {
    case ID_SLIDESHOW_PREVIOUS: return Previous(0);
    case ID_SLIDESHOW_PLAY: return Play();
    case ID_SLIDESHOW_PAUSE: return Pause();
    case ID_SLIDESHOW_STOP: return Stop();
    case ID_SLIDESHOW_NEXT: return Next(0);
    case ID_SLIDESHOW_RESTART: return Restart();
    case ID_SLIDESHOW_PLAY_PAUSE: return TogglePlay();
    case ID_SLIDESHOW_HOME: return Home();
    case ID_SLIDESHOW_END: return End(0);
    default: return FALSE;
    }
}

BOOL SlideShowRenderEngine::IsCommandEnabled(UINT command) const
{
    switch (command) {
    case ID_SLIDESHOW_PREVIOUS: return CanPrevious(0);
    case ID_SLIDESHOW_PLAY: return CanPlay();
    case ID_SLIDESHOW_PAUSE: return CanPause();
    case ID_SLIDESHOW_STOP: return CanStop();
    case ID_SLIDESHOW_NEXT: return CanNext(0);
    // These four are enabled in any state, even without an engine; the methods behind them then
    // return FALSE.
    case ID_SLIDESHOW_RESTART:
    case ID_SLIDESHOW_PLAY_PAUSE:
    case ID_SLIDESHOW_HOME:
    case ID_SLIDESHOW_END: return TRUE;
    default: return FALSE;
    }
}
