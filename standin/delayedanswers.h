#ifndef DELAYEDANSWERS_H
#define DELAYEDANSWERS_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

struct MHD_Connection;

// Connections whose answer a delay holds back. A held connection is suspended, so that it ties
// up no thread of the HTTP library. When its time is up, or at once when the server stops, its
// answer is made (whether its client still waits or not: the request was received) and the
// connection resumed to send it.
class DelayedAnswers
{
public:
    DelayedAnswers();
    ~DelayedAnswers();
    DelayedAnswers(const DelayedAnswers &) = delete;
    DelayedAnswers &operator=(const DelayedAnswers &) = delete;

    // Suspends the connection, from inside its request handler, for `milliseconds`, then runs
    // `answer` and resumes it; false, holding nothing, once release() has run.
    bool hold(MHD_Connection *connection, int milliseconds, std::function<void()> answer);
    // Answers and resumes every held connection at once, and holds none from now on.
    void release();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    struct Held
    {
        MHD_Connection *connection;
        std::function<void()> answer;
    };

    std::multimap<std::chrono::steady_clock::time_point, Held> m_held;
    bool m_released = false;
    bool m_ending = false;
    std::thread m_thread;
};

#endif
