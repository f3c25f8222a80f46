#include "src/items/ASyncExecute.h"

#include "src/document/Cmd.h"

#include <algorithm>

namespace {

bool Listed(const CArray<int>& ids, int id)
{
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id)
            return true;
    return false;
}

} // namespace

void ASyncExecuteNotify::OnNotify(UINT key)
{
    NotifyWnd::OnNotify(key);
    m_owner->OnNotify(key);
}

ExecuteRequest::ExecuteRequest(ASyncExecute* queue, Cmd* action, int actionId, Cmd* companion)
    : m_queue(queue), m_action(action), m_actionId(actionId), m_companion(companion),
      m_notify(std::make_unique<ASyncExecuteNotify>(this))
{
    if (m_action)
        m_action->AddRef();
    if (m_companion)
        m_companion->AddRef();
    m_queue->Add(this);
    m_notify->StartTimer(ASyncExecuteNotify::kInterval, ASyncExecuteNotify::kKey);
}

ExecuteRequest::~ExecuteRequest()
{
    m_notify.reset();
    if (m_action)
        m_action->Release();
    if (m_companion)
        m_companion->Release();
}

void ExecuteRequest::OnNotify(UINT key)
{
    if (key != ASyncExecuteNotify::kKey)
        return;
    if (!m_started) {
        m_started = TRUE;
        if (m_action)
            m_action->Do();
        return;
    }
    if (m_action && m_action->IsRunning())
        return;
    Complete();
}

void ExecuteRequest::Complete()
{
    m_notify->StopTimer(ASyncExecuteNotify::kKey);
    if (m_action)
        m_action->ReleaseWorker();
    if (m_companion)
        m_companion->Undo();
    m_queue->Finish(this);
}

ASyncExecute::~ASyncExecute()
{
    for (ExecuteRequest* request : m_requests)
        delete request;
}

void ASyncExecute::Add(ExecuteRequest* request) { m_requests.push_back(request); }

void ASyncExecute::Finish(ExecuteRequest* request)
{
    const auto it = std::find(m_requests.begin(), m_requests.end(), request);
    if (it == m_requests.end())
        return;
    m_requests.erase(it);
    delete request;
}

void ASyncExecute::CancelRequests(const CArray<int>& actionIds)
{
    for (std::size_t i = m_requests.size(); i-- > 0;)
        if (Listed(actionIds, m_requests[i]->GetActionId())) {
            ExecuteRequest* request = m_requests[i];
            m_requests.erase(m_requests.begin() + static_cast<std::ptrdiff_t>(i));
            delete request;
        }
}

int ASyncExecute::CountActions(const CArray<int>& actionIds) const
{
    // A request whose action has ended is only waiting for its next poll to be taken away; the
    // hint of the action's end re-evaluates the commands before that poll comes.
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(), [&](const ExecuteRequest* r) {
        return Listed(actionIds, r->GetActionId()) && (!r->IsStarted() || (r->GetAction() && r->GetAction()->IsRunning()));
    }));
}
