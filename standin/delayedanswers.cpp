/*
 * Keeps suspended libmicrohttpd connections in a multimap ordered by deadline. One thread sleeps
 * until the earliest deadline, runs that connection's answer and resumes it. hold, release and run
 * all share one mutex.
 */
#include "delayedanswers.h"

#include <microhttpd.h>

// The thread starts here. Because m_thread is declared last, the mutex, map and flags already
// exist when run() takes the lock.
DelayedAnswers::DelayedAnswers()
    : m_thread([this] { run(); })
{}

DelayedAnswers::~DelayedAnswers()
{
    // Releasing first answers every held connection before run() is told to end.
    release();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

bool DelayedAnswers::hold(MHD_Connection *connection, int milliseconds,
                          std::function<void()> answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_released)
        return false;
    // The connection is suspended and queued under the lock, so run() cannot resume it before it
    // is suspended.
    MHD_suspend_connection(connection);
    m_held.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds),
                   Held{connection, std::move(answer)});
    m_wake.notify_all();
    return true;
}

void DelayedAnswers::release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
    // Under the lock, so that no connection is resumed once this has returned.
    for (const auto &held : m_held) {
        held.second.answer();
        MHD_resume_connection(held.second.connection);
    }
    m_held.clear();
}

void DelayedAnswers::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_ending) {
        if (m_held.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto first = m_held.begin();
        if (first->first > std::chrono::steady_clock::now()) {
            // A hold with an earlier deadline notifies, which cuts this wait short so the earliest
            // entry is read again.
            m_wake.wait_until(lock, first->first);
            continue;
        }
        first->second.answer();
        MHD_resume_connection(first->second.connection);
        m_held.erase(first);
    }
}
