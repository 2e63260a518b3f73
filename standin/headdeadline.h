#ifndef HEADDEADLINE_H
#define HEADDEADLINE_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

// Closes connections whose next request head does not arrive in time. The time runs from the
// moment a connection opens, and again from the moment its previous request is done, until the
// head of the next request is complete; so a client that sends a head a byte at a time, and a
// kept-alive connection left idle, are both closed once it is up. Closing shuts the socket
// down, and the HTTP library then sees the connection end as if the client had closed it.
//
// Every call names the watch that opened() returned; the socket stays open until closed()
// has returned for it (the HTTP library closes a socket after it reports the close).
class HeadDeadline
{
public:
    struct Watch;

    explicit HeadDeadline(std::chrono::milliseconds limit);
    ~HeadDeadline();
    HeadDeadline(const HeadDeadline &) = delete;
    HeadDeadline &operator=(const HeadDeadline &) = delete;

    Watch *opened(int socket);
    void headArrived(Watch *watch);
    void requestDone(Watch *watch);
    void closed(Watch *watch);

private:
    void run();

    const std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unordered_set<Watch *> m_watches;
    bool m_ending = false;
    std::thread m_thread;
};

#endif
