#include "answercache.h"

namespace {

// Answers kept at most; the cache starts afresh when it is full.
constexpr int maxEntries = 256;

} // namespace

std::optional<ApiReply> AnswerCache::find(const QByteArray &key, quint64 revision) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd() || it->revision != revision)
        return std::nullopt;
    return it->reply;
}

void AnswerCache::store(const QByteArray &key, quint64 revision, const ApiReply &reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.size() >= maxEntries && !m_entries.contains(key))
        m_entries.clear();
    m_entries.insert(key, {revision, reply});
}
