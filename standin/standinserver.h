#ifndef STANDINSERVER_H
#define STANDINSERVER_H

#include "answercache.h"
#include "delayedanswers.h"
#include "faultplan.h"
#include "headdeadline.h"
#include "requestlog.h"
#include "serviceapi.h"
#include "world.h"

#include <QByteArray>
#include <QHash>

#include <microhttpd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

// The HTTP side of the stand-in: answers every path of the service, the token exchange, the
// geocoder and the pictures on 127.0.0.1; checks signatures; injects the planned faults; logs
// each request. A few threads wait on every connection at once (libmicrohttpd), so a connection
// costs a thread only while its request is being answered; connections are kept alive and
// pipelined requests answered in order. One lock guards the world.
//
// What a stranger can hold is bounded: a request head has a few seconds to arrive (see
// HeadDeadline); a request is judged on its head (size, path, verb, signature) before any of
// its body is read, and refused without reading it.
//
// Admin paths, neither signed, logged nor faulted:
//   GET /_admin/fault     the fault rules in force
//   POST /_admin/fault    replace them with the plan in the body (or in the query item "plan")
//   DELETE /_admin/fault  remove every rule
//   GET /_admin/log       the latest request log lines; DELETE /_admin/log empties it
class StandinServer
{
public:
    StandinServer(World &world, FaultPlan &faults, RequestLog &log);
    ~StandinServer();

    // Binds 127.0.0.1:port (0: a free port); the bound port, or -1.
    int bind(int port);
    // Returns once stop() has run.
    void run();
    // Also cuts short the delays injected into requests being served.
    void stop();

private:
    struct Answer
    {
        ApiReply reply;
        QByteArray signature; // "ok", "missing", "bad:..." or "-" for unsigned paths
        QString userId;
    };
    struct Exchange;

    static void *began(void *server, const char *uri, MHD_Connection *connection);
    static MHD_Result handle(void *server, MHD_Connection *connection, const char *url,
                             const char *method, const char *version, const char *upload,
                             size_t *uploadSize, void **exchange);
    static void ended(void *server, MHD_Connection *connection, void **exchange,
                      MHD_RequestTerminationCode reason);
    static void connectionEvent(void *server, MHD_Connection *connection, void **watch,
                                MHD_ConnectionNotificationCode event);

    // The first look at a request, its head alone: reads what the answer needs from it and
    // takes the fault planned for it; refuses it, when the head is enough to, in ex.answer.
    void judgeHead(MHD_Connection *connection, Exchange &ex);
    // Takes one piece of a body; false when the connection must close.
    bool takeBody(Exchange &ex, const char *data, size_t size);
    // Holds the request back for the delay planned for it, if any, and answers it then: true
    // when the connection is to wait for that.
    bool delayed(MHD_Connection *connection, Exchange &ex);
    // Makes the answer, unless the head was enough for it, and logs the request; once.
    void settle(Exchange &ex);
    MHD_Result respond(MHD_Connection *connection, Exchange &ex);
    Answer adminAnswer(const Exchange &ex);
    // The answer a fault puts in place of the service's.
    Answer injected(const Fault &fault, const QByteArray &path) const;
    // The refusal of a request to a signed path whose head does not hold (path, verb,
    // signature); none when it holds.
    std::optional<Answer> refusalOfSigned(Exchange &ex);
    Answer answerSigned(const Exchange &ex);
    ApiReply picture(const QByteArray &path, const QByteArray &rawQuery);
    QByteArray hostOf(const QByteArray &header) const;

    World &m_world;
    ServiceApi m_api;
    FaultPlan &m_faults;
    RequestLog &m_log;
    HeadDeadline m_headDeadline;
    DelayedAnswers m_delays;
    MHD_Daemon *m_daemon = nullptr;
    int m_port = 0;
    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    bool m_stopped = false;
    std::mutex m_worldMutex;
    // Counts the requests that may have changed the world (all but reads), under m_worldMutex.
    std::atomic<quint64> m_revision{0};
    AnswerCache m_answers;
    std::mutex m_pictureMutex;
    QHash<QByteArray, QByteArray> m_pictures;
};

#endif
