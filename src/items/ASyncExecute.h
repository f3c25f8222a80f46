#pragma once
// ASyncExecute: the album's queue of actions run asynchronously. Each ExecuteRequest starts its
// action on its notification window's first tick, polls it on the later ones, and when it has
// stopped running ends it, undoes its companion command and leaves the queue.
#include "platform/core/Collections.h"
#include "src/base/NotifyWnd.h"

#include <memory>
#include <vector>

class Cmd;
class ASyncExecute;
class ExecuteRequest;

class ASyncExecuteNotify : public NotifyWnd {
public:
    static constexpr UINT kKey = 203;
    static constexpr UINT kInterval = 500;

    explicit ASyncExecuteNotify(ExecuteRequest* owner) : m_owner(owner) {}
    void OnNotify(UINT key) override;

private:
    ExecuteRequest* m_owner;
};

class ExecuteRequest {
public:
    // Registers itself on the queue, which then owns it; takes a reference on the action and
    // on the companion command (which may be null).
    ExecuteRequest(ASyncExecute* queue, Cmd* action, int actionId, Cmd* companion = nullptr);
    ~ExecuteRequest();
    ExecuteRequest(const ExecuteRequest&) = delete;
    ExecuteRequest& operator=(const ExecuteRequest&) = delete;

    int GetActionId() const { return m_actionId; }
    Cmd* GetAction() const { return m_action; }
    BOOL IsStarted() const { return m_started; }
    // Key 203 runs the request; other keys are left alone.
    void OnNotify(UINT key);

private:
    void Complete();

    ASyncExecute* m_queue;
    Cmd* m_action;
    int m_actionId;
    Cmd* m_companion;
    BOOL m_started = FALSE;
    std::unique_ptr<ASyncExecuteNotify> m_notify;
};

class ASyncExecute {
public:
    ASyncExecute() = default;
    // Ends every request still queued without running it further.
    ~ASyncExecute();
    ASyncExecute(const ASyncExecute&) = delete;
    ASyncExecute& operator=(const ASyncExecute&) = delete;

    int GetCount() const { return static_cast<int>(m_requests.size()); }
    // The request queued at that place, oldest first; null past the end.
    const ExecuteRequest* GetRequest(int index) const
    {
        return index >= 0 && index < GetCount() ? m_requests[static_cast<std::size_t>(index)] : nullptr;
    }
    // From the last request to the first, deletes each whose action id is listed.
    void CancelRequests(const CArray<int>& actionIds);
    void CancelActions(const CArray<int>& actionIds) { CancelRequests(actionIds); }
    // The listed actions waiting to start or still running.
    int CountActions(const CArray<int>& actionIds) const;

private:
    friend class ExecuteRequest;
    void Add(ExecuteRequest* request);
    // Deletes a request that is done.
    void Finish(ExecuteRequest* request);

    std::vector<ExecuteRequest*> m_requests;
};
