#ifndef CONNECTIONPOOL_H
#define CONNECTIONPOOL_H

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads that serve the stand-in's connections. A connection gets a thread of its own
// as soon as it is accepted, so that a client that opens a connection and then goes quiet holds
// only its own thread (until the read time-out) and never delays the others. Threads are
// started when every one is busy and kept for later connections, up to `maxThreads`; past that,
// connections wait for a thread.
class ConnectionPool : public httplib::TaskQueue
{
public:
    explicit ConnectionPool(size_t maxThreads);
    ~ConnectionPool() override;

    void enqueue(std::function<void()> job) override;
    // Serves the connections still waiting, then ends every thread.
    void shutdown() override;

private:
    void work();

    const size_t m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_free = 0; // threads not serving a connection
    bool m_ending = false;
};

#endif
