/*
 * A background thread looks at every watched connection each 250 ms and shuts down those whose
 * head wait is over. opened registers a connection and starts its clock, headArrived stops it,
 * requestDone restarts it, and closed unregisters and deletes the watch; m_watches owns the
 * watches in between. Shutting down rather than closing leaves the descriptor to the HTTP library.
 */
#include "headdeadline.h"

#include <sys/socket.h>

namespace {

// How often the deadlines are looked at; a connection is closed at most this much late.
constexpr std::chrono::milliseconds tick(250);

} // namespace

struct HeadDeadline::Watch
{
    int socket;
    std::chrono::steady_clock::time_point due;
    bool waiting; // for a request head
};

HeadDeadline::HeadDeadline(std::chrono::milliseconds limit)
    : m_limit(limit)
    , m_thread([this] { run(); })
{}

HeadDeadline::~HeadDeadline()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread.join();
    for (Watch *watch : m_watches)
        delete watch;
}

HeadDeadline::Watch *HeadDeadline::opened(int socket)
{
    auto *watch = new Watch{socket, std::chrono::steady_clock::now() + m_limit, true};
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watches.insert(watch);
    return watch;
}

void HeadDeadline::headArrived(Watch *watch)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    watch->waiting = false;
}

void HeadDeadline::requestDone(Watch *watch)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    watch->due = std::chrono::steady_clock::now() + m_limit;
    watch->waiting = true;
}

void HeadDeadline::closed(Watch *watch)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_watches.erase(watch);
    }
    delete watch;
}

void HeadDeadline::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, tick, [this] { return m_ending; })) {
        const auto now = std::chrono::steady_clock::now();
        for (Watch *watch : m_watches) {
            if (watch->waiting && watch->due <= now) {
                // Cleared first so the socket is shut down only once.
                watch->waiting = false;
                ::shutdown(watch->socket, SHUT_RDWR);
            }
        }
    }
}
