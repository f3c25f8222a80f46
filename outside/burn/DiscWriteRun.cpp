/*
 * Carries a write through its states: the first step checks the medium, plans the discs and starts
 * the first one, and later steps poll until a disc ends, then start the next or finish. Endings go
 * through Finish, which sets state, status and text together and returns FALSE, so its callers can
 * return its result directly. A null store pointer marks a run made for a CUE image, and both Plan
 * and StartDisc branch on it.
 */
#include "outside/burn/DiscWriteRun.h"

#include "platform/core/PathNames.h"

#include <filesystem>

namespace OrvelBurnAS {

namespace {

CString MegabytesText(ULONGLONG bytes)
{
    CString text;
    text.Format(u"%llu MB", static_cast<unsigned long long>(bytes / (1024 * 1024)));
    return text;
}

} // namespace

DiscWriteRun::DiscWriteRun(CBuildManagerBase& manager, DiscWriteHost& host, const CDataStore& store,
                           const CString& discName)
    : m_manager(manager), m_host(host), m_store(&store), m_discName(discName)
{
}

DiscWriteRun::DiscWriteRun(CBuildManagerBase& manager, DiscWriteHost& host, const CString& cueImage)
    : m_manager(manager), m_host(host), m_cueImage(cueImage)
{
}

BOOL DiscWriteRun::Step()
{
    switch (m_state) {
    // Plan has already called Finish when it returns FALSE, and the short-circuit then keeps
    // StartDisc from indexing an empty plan.
    case Starting: return Plan() && StartDisc();
    case Writing: return Poll();
    case Finished: return FALSE;
    }
    return FALSE;
}

void DiscWriteRun::Cancel()
{
    // While a disc is being written this only asks for a stop: the status changes at a later Poll,
    // and a last disc that completes all the same still counts as succeeded. Before the first step
    // there is nothing to stop, so the run ends here.
    m_cancelled = true;
    if (m_state == Writing)
        m_manager.Abort();
    else if (m_state == Starting)
        Finish(WriteStatusCancelled, u"The write was cancelled.");
}

int DiscWriteRun::GetPercent() const
{
    // Without a plan the disc count is 0 and the division below would fail.
    if (m_plan.empty())
        return 0;
    if (m_state == Finished && m_status == WriteStatusSucceeded)
        return 100;
    // With the second of two discs at 50 percent this gives (100 + 50) / 2 = 75.
    return (m_disc * 100 + m_discPercent) / GetDiscCount();
}

BOOL DiscWriteRun::Finish(WRITE_STATUS status, const CString& text)
{
    m_state = Finished;
    m_status = status;
    m_text = text;
    return FALSE;
}

BOOL DiscWriteRun::Plan()
{
    CMediaInfo media;
    if (m_manager.GetMediaInfo(media, nullptr, 0) != CBuildManagerBase::BuildManagerDone || !media.IsWritable())
        return Finish(WriteStatusFailed, u"There is no blank or appendable disc in the recorder.");
    // The plan is laid out for this room, so Poll accepts a later disc only if it has at least as
    // much.
    m_room = media.freeBytes;
    if (m_store == nullptr)
        return PlanCueImage(media);
    int tooLarge = -1, unreadable = -1;
    if (!DiscSpanner::Span(*m_store, m_room, m_plan, tooLarge, unreadable)) {
        CString text;
        if (tooLarge >= 0)
            text.Format(u"\"%s\" is larger than one disc can hold (%s), so nothing was written.",
                        static_cast<LPCTSTR>(PathFileName(m_store->GetMappings()[static_cast<size_t>(tooLarge)].sourcePath)),
                        static_cast<LPCTSTR>(MegabytesText(m_room)));
        else
            text.Format(u"\"%s\" cannot be read, so nothing was written.",
                        static_cast<LPCTSTR>(m_store->GetMappings()[static_cast<size_t>(unreadable)].sourcePath));
        // Span leaves a partial plan when it fails; clearing it puts the disc count and the
        // percentage back to 0.
        m_plan.clear();
        return Finish(WriteStatusFailed, text);
    }
    return TRUE;
}

BOOL DiscWriteRun::PlanCueImage(const CMediaInfo& media)
{
    // The image's raw sectors of 2352 bytes against the medium's room, which counts 2048 a sector.
    const std::filesystem::path cue(m_cueImage.ToUtf8());
    std::filesystem::path bin = cue;
    bin.replace_extension(".bin");
    std::error_code failed;
    const uintmax_t binBytes = std::filesystem::file_size(bin, failed);
    if (failed || !std::filesystem::is_regular_file(cue, failed))
        return Finish(WriteStatusFailed, u"The disc image \"" + CString::FromUtf8(bin.string()) +
                                             u"\" cannot be read, or has no CUE file beside it, so nothing was written.");
    if (media.status != MediaBlank)
        return Finish(WriteStatusFailed, u"This disc image is written onto a blank CD: insert one into the recorder and try again.");
    // Rounds up to whole sectors before converting: 2,352,001 raw bytes are 1001 sectors and need
    // 2,050,048 bytes of room.
    const ULONGLONG needed = static_cast<ULONGLONG>((binBytes + 2351) / 2352) * 2048;
    if (needed > m_room) {
        CString text;
        text.Format(u"The disc image needs %s, more than the disc holds (%s), so nothing was written.",
                    static_cast<LPCTSTR>(MegabytesText(needed)), static_cast<LPCTSTR>(MegabytesText(m_room)));
        return Finish(WriteStatusFailed, text);
    }
    // One disc without file indexes, so the disc count is 1 and the percentage works as it does
    // for a store.
    m_plan = {{}};
    return TRUE;
}

BOOL DiscWriteRun::Failed(const CString& detail)
{
    CString text;
    if (detail.IsEmpty())
        text.Format(u"Disc %d of %d could not be written.", GetDiscNumber(), GetDiscCount());
    else
        text.Format(u"Disc %d of %d could not be written: %s", GetDiscNumber(), GetDiscCount(),
                    static_cast<LPCTSTR>(detail));
    return Finish(WriteStatusFailed, text);
}

BOOL DiscWriteRun::StartDisc()
{
    // Catches a cancel that came while the host was asking for the next disc and then answered
    // TRUE.
    if (m_cancelled)
        return Finish(WriteStatusCancelled, u"The write was cancelled.");
    m_discPercent = 0;
    if (m_store == nullptr) {
        if (m_manager.BuildCueImage(m_cueImage, nullptr, 0) != CBuildManagerBase::BuildManagerDone) {
            CWriteProgress progress;
            m_manager.GetWriteProgress(progress);
            return Failed(progress.detail);
        }
        m_state = Writing;
        m_text = u"Writing the disc...";
        return TRUE;
    }
    // Each disc gets a store of its own, so what the host adds goes onto this disc alone and the
    // planned store's indexes stay valid.
    CDataStore disc;
    for (size_t index : m_plan[static_cast<size_t>(m_disc)]) {
        const CDataStoreMapping& mapping = m_store->GetMappings()[index];
        disc.AddMapping(mapping.sourcePath, mapping.discPath);
    }
    const BOOL last = m_disc + 1 == GetDiscCount();
    if (!m_host.AddAdditonalFiles(disc, last))
        return Finish(WriteStatusFailed, u"The files that go on every disc could not be made.");
    CDataburnParams params;
    params.volumeText = m_discName;
    if (m_manager.BuildDataStore(disc, nullptr, 0, 0, &params, 0) != CBuildManagerBase::BuildManagerDone)
        return Failed(CString());
    m_state = Writing;
    m_text.Format(u"Writing disc %d of %d...", GetDiscNumber(), GetDiscCount());
    return TRUE;
}

BOOL DiscWriteRun::Poll()
{
    CWriteProgress progress;
    m_manager.GetWriteProgress(progress);
    m_discPercent = progress.percent;
    if (progress.state == WriteRunning)
        return TRUE;
    if (progress.state != WriteDone) {
        // An aborted write also ends in a state other than done; the flag tells the cancellation
        // from a failure.
        if (m_cancelled)
            return Finish(WriteStatusCancelled, u"The write was cancelled.");
        return Failed(progress.detail);
    }
    m_manager.EjectMedia(0, 0);
    if (m_disc + 1 == GetDiscCount()) {
        m_disc = GetDiscCount() - 1;
        m_discPercent = 100;
        CString text;
        if (GetDiscCount() == 1)
            text = u"The disc was written.";
        else
            text.Format(u"All %d discs were written.", GetDiscCount());
        return Finish(WriteStatusSucceeded, text);
    }
    // Moves on before the prompt, so the host is asked for the number of the disc to insert.
    ++m_disc;
    m_discPercent = 0;
    // Asks again until a writable disc with enough room is found; the host ends the loop by
    // answering FALSE.
    for (;;) {
        if (m_cancelled || !m_host.AskForNextDisc(GetDiscNumber(), GetDiscCount()))
            return Finish(WriteStatusCancelled, u"The write was cancelled.");
        CMediaInfo media;
        if (m_manager.GetMediaInfo(media, nullptr, 0) == CBuildManagerBase::BuildManagerDone && media.IsWritable() &&
            media.freeBytes >= m_room)
            break;
    }
    return StartDisc();
}

} // namespace OrvelBurnAS
