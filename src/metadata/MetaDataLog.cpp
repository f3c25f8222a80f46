/*
 * Keeps the latest messages in one process-wide queue that the writer and the reader share under a
 * single mutex.
 */
#include "src/metadata/MetaDataLog.h"

#include <deque>
#include <mutex>

namespace ImageMetaData {

namespace {

constexpr size_t KeptMessages = 200;

std::mutex& LogMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::deque<std::string>& LogMessages()
{
    static std::deque<std::string> messages;
    return messages;
}

} // namespace

void WriteMetaDataLog(const std::string& message)
{
    std::lock_guard lock(LogMutex());
    std::deque<std::string>& messages = LogMessages();
    messages.push_back(message);
    // At most one message goes over the limit per call, so dropping one is enough.
    if (messages.size() > KeptMessages)
        messages.pop_front();
}

std::vector<std::string> GetMetaDataLog()
{
    // The returned copy is built before the lock is released.
    std::lock_guard lock(LogMutex());
    return {LogMessages().begin(), LogMessages().end()};
}

} // namespace ImageMetaData
