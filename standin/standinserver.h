#ifndef STANDINSERVER_H
#define STANDINSERVER_H

#include "faultplan.h"
#include "requestlog.h"
#include "serviceapi.h"
#include "world.h"

#include <QByteArray>
#include <QHash>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

// The HTTP side of the stand-in: answers every path of the service, the token exchange, the
// geocoder and the pictures on 127.0.0.1; checks signatures; injects the planned faults; logs
// each request. Requests are served by a pool of threads; one lock guards the world.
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
    // Serves until stop().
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

    void serve(const httplib::Request &request, httplib::Response &response);
    // Waits, unless the server stops meanwhile.
    void pause(int milliseconds);
    void serveAdmin(const httplib::Request &request, const QByteArray &path,
                    const QByteArray &rawQuery, httplib::Response &response);
    Answer answer(const httplib::Request &request, const QByteArray &path,
                  const QByteArray &rawQuery);
    // The answer a fault puts in place of the service's.
    Answer injected(const Fault &fault, const QByteArray &path) const;
    Answer answerSigned(const httplib::Request &request, const QByteArray &path,
                        const QByteArray &rawQuery);
    ApiReply picture(const QByteArray &path, const QByteArray &rawQuery);
    QByteArray hostOf(const httplib::Request &request) const;

    World &m_world;
    ServiceApi m_api;
    FaultPlan &m_faults;
    RequestLog &m_log;
    std::unique_ptr<httplib::Server> m_http;
    int m_port = 0;
    int m_listener = -1;
    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    bool m_stopping = false;
    std::atomic<bool> m_ended{false};
    std::mutex m_worldMutex;
    std::mutex m_pictureMutex;
    QHash<QByteArray, QByteArray> m_pictures;
};

#endif
