/*
 * Runs httplib's connection jobs on threads started on demand. enqueue queues a job, work() takes
 * jobs off the shared deque under one mutex, and shutdown() sets m_ending and joins every thread
 * once the queue has drained.
 */
#include "connectionpool.h"

ConnectionPool::ConnectionPool(size_t maxThreads)
    : m_maxThreads(maxThreads)
{}

ConnectionPool::~ConnectionPool()
{
    shutdown();
}

void ConnectionPool::enqueue(std::function<void()> job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
    // Starts a thread when the queued jobs outnumber the free threads; for example, 2 free threads
    // and 3 queued jobs start a third. The new thread counts as free at once, so a second enqueue
    // before it runs does not start another.
    if (m_jobs.size() > m_free && m_threads.size() < m_maxThreads) {
        ++m_free;
        m_threads.emplace_back([this] { work(); });
    }
    m_wake.notify_one();
}

void ConnectionPool::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    // Only the accepting thread adds threads, and it is the one that ends the pool.
    for (std::thread &thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
}

void ConnectionPool::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_jobs.empty() || m_ending; });
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        --m_free;
        lock.unlock();
        job();
        lock.lock();
        ++m_free;
    }
}
