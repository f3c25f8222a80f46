#pragma once
// DiscWriteRun: one write of a store over as many discs as it needs, advanced a step at a time
// by whoever shows it (the wizard's writing page on a timer, a test in a loop): it spans the
// store over the first medium's room, lets its host add each disc's own files, writes and
// ejects each disc, and asks the host for the next blank one in between. A disc image of raw
// tracks (a video CD's BIN/CUE) is one disc, written as it is onto a blank disc it fits.
#include "outside/burn/BuildManagerBase.h"
#include "outside/burn/DiscSpanner.h"

namespace OrvelBurnAS {

class DiscWriteHost {
public:
    virtual ~DiscWriteHost() = default;
    // Adds the files every disc carries of its own; FALSE stops the write.
    virtual BOOL AddAdditonalFiles(CDataStore& store, BOOL lastDisc) = 0;
    // TRUE once a blank disc for disc number of count is in the recorder; FALSE gives up.
    virtual BOOL AskForNextDisc(int number, int count) = 0;
};

enum WRITE_STATUS { WriteStatusSucceeded = 0, WriteStatusFailed = 1, WriteStatusCancelled = 2, WriteStatusNotWritten = 3 };

class DiscWriteRun {
public:
    enum State { Starting, Writing, Finished };

    DiscWriteRun(CBuildManagerBase& manager, DiscWriteHost& host, const CDataStore& store, const CString& discName);
    // The BIN/CUE image at the CUE's path.
    DiscWriteRun(CBuildManagerBase& manager, DiscWriteHost& host, const CString& cueImage);

    // Advances the write; FALSE once it has finished.
    BOOL Step();
    void Cancel();

    State GetState() const { return m_state; }
    WRITE_STATUS GetStatus() const { return m_status; }
    int GetDiscNumber() const { return m_disc + 1; }
    int GetDiscCount() const { return static_cast<int>(m_plan.size()); }
    // Of the whole write, 0 to 100.
    int GetPercent() const;
    // What the write is doing, or why it ended.
    const CString& GetText() const { return m_text; }

private:
    BOOL Plan();
    BOOL PlanCueImage(const CMediaInfo& media);
    // "Disc n of m could not be written", with the engine's reason when it gave one.
    BOOL Failed(const CString& detail);
    BOOL StartDisc();
    BOOL Poll();
    BOOL Finish(WRITE_STATUS status, const CString& text);

    CBuildManagerBase& m_manager;
    DiscWriteHost& m_host;
    const CDataStore* m_store = nullptr;
    CString m_cueImage;
    CString m_discName;
    DiscSpanner::Plan m_plan;
    ULONGLONG m_room = 0;
    int m_disc = 0;
    int m_discPercent = 0;
    bool m_cancelled = false;
    State m_state = Starting;
    WRITE_STATUS m_status = WriteStatusNotWritten;
    CString m_text;
};

} // namespace OrvelBurnAS
