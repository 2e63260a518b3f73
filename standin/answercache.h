#ifndef ANSWERCACHE_H
#define ANSWERCACHE_H

#include "serviceapi.h"

#include <QByteArray>
#include <QHash>

#include <mutex>
#include <optional>

// Answers to reads, each kept with the revision of the world it was written from: a read asked
// again while the world is unchanged (clients polling their timelines) is answered without
// writing its document again. The key names everything the answer depends on besides the world.
class AnswerCache
{
public:
    // The answer stored under key for this revision; none for another revision.
    std::optional<ApiReply> find(const QByteArray &key, quint64 revision) const;
    void store(const QByteArray &key, quint64 revision, const ApiReply &reply);

private:
    struct Entry
    {
        quint64 revision;
        ApiReply reply;
    };

    mutable std::mutex m_mutex;
    QHash<QByteArray, Entry> m_entries;
};

#endif
