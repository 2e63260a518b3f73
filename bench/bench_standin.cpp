// How fast the stand-in answers a page of the home timeline over loopback, and how it holds up
// under abuse.
//
// Page: one iteration is one signed request through QNetworkAccessManager, signing and reading
// the reply included, so the figures are an upper bound for the service side.
//
// Throughput: clients (a kept HTTP client, one kept-alive connection each) send the same signed
// home-timeline request over and over, to the stand-in and, in turns with it, to a minimal
// server of the same HTTP library that answers the same body; ratio is the stand-in's requests
// per second over the minimal server's.
//
// Abuse: 600 connections send a request head one byte every half second (reconnecting when the
// stand-in closes them) while a signed request is sent every quarter second: max_answer_ms is
// the slowest answer. Then 48 clients post 31 MB bodies without a signature at once: the
// stand-in's resident size before, at its highest and after.

#include "standinclient.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The two servers take turns, so that a change in the machine's load falls on both alike.
constexpr auto throughputSlice = std::chrono::milliseconds(500);
// Each iteration runs 6 rounds of one 500 ms slice per server, so each server is measured for 3 s
// in all (see the rate at the end of BM_StandinThroughput).
constexpr int throughputRounds = 6;
// Number of sockets the dribbler thread keeps open at once.
constexpr int dribblers = 600;
constexpr int uploads = 48;
// 31 × 1024 × 1024 = 32,505,856 bytes, declared in each upload's Content-Length and sent in 64 KiB
// chunks (496 of them).
constexpr int uploadBytes = 31 * 1024 * 1024;

// Path and items shared by the throughput and abuse benchmarks; they match
// BM_StandinHomeTimelinePage's.
const QString homePath = QStringLiteral("/statuses/friends_timeline.xml");
const StandinClient::Items homePage{{"count", "0"}, {"page", "1"}, {"max_id", "0"},
                                    {"since_id", "0"}};

// Requests that `clients` kept-alive connections get answered by 127.0.0.1:port in one slice.
long requestsInASlice(int port, int clients, const std::string &target,
                      const httplib::Headers &headers, size_t expectedSize, bool *ok)
{
    // Shared by all client threads, which each increment it, hence atomic.
    std::atomic<long> answered{0};
    std::atomic<bool> failed{false};
    // One deadline for every client; a request started before it is still awaited, so a slice can
    // run slightly past 500 ms.
    const Clock::time_point end = Clock::now() + throughputSlice;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // Captures the locals by reference; the joins below keep them alive until every thread has
        // ended.
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            while (Clock::now() < end) {
                const httplib::Result result = client.Get(target.c_str(), headers);
                // No result, a status other than 200 or a body of another size stops this thread
                // and marks the slice failed; the other threads keep going until the deadline.
                if (!result || result->status != 200 || result->body.size() != expectedSize) {
                    failed = true;
                    return;
                }
                ++answered;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    *ok = !failed;
    // Counts only answers that passed the check.
    return answered;
}

// libmicrohttpd access handler; `body` is the response passed as the closure argument to
// MHD_start_daemon.
MHD_Result answerFixedBody(void *body, MHD_Connection *connection, const char *, const char *,
                           const char *, const char *, size_t *, void **request)
{
    // The first call brings the head; the answer goes with the second.
    if (!*request) {
        *request = body;
        return MHD_YES;
    }
    // The one response object is queued for every request; it is destroyed only after the daemon
    // stops.
    return MHD_queue_response(connection, MHD_HTTP_OK, static_cast<MHD_Response *>(body));
}

// Reads the VmRSS line (in kB) of /proc/PID/status: "VmRSS:    12345 kB" → mid(6), trimmed "12345
// kB", first field 12345. Returns 0 if the file cannot be opened or has no such line.
qint64 residentKib(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Blocking TCP connection to the loopback port; -1 on failure, so callers can try again on their
// next pass.
int connectTo(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// Starts a fresh server process and logs in for each run; any failure skips the benchmark with a
// reason.
void pageOf(benchmark::State &state, const QString &path, const StandinClient::Items &items)
{
    StandinProcess standin;
    if (!standin.start()) {
        state.SkipWithError(qPrintable(standin.errorText()));
        return;
    }
    StandinClient client(standin.baseUrl());
    if (!client.login(QStringLiteral("wei"), QStringLiteral("wei2010"))) {
        state.SkipWithError("the demo login failed");
        return;
    }
    // Untimed, so connection setup does not land in the first sample.
    client.get(path, items); // opens the connection

    std::vector<double> milliseconds;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const StandinReply reply = client.get(path, items);
        // Recorded before the status check, so a failing request's time is kept too.
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (reply.status != 200) {
            state.SkipWithError("the page was not answered");
            break;
        }
        // Accumulates body bytes, so the report shows bytes per second.
        state.SetBytesProcessed(state.bytes_processed() + reply.body.size());
    }
    if (milliseconds.empty())
        return;
    std::sort(milliseconds.begin(), milliseconds.end());
    // Percentiles by index in the sorted samples: with 10 samples the median is index 5 and p90
    // index 9 (the largest); with one sample both are index 0.
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
}

void BM_StandinHomeTimelinePage(benchmark::State &state)
{
    pageOf(state, QStringLiteral("/statuses/friends_timeline.xml"),
           {{"count", "0"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"}});
}
BENCHMARK(BM_StandinHomeTimelinePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StandinCommentsPage(benchmark::State &state)
{
    pageOf(state, QStringLiteral("/statuses/comments_to_me.xml"),
           {{"count", "20"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"}});
}
BENCHMARK(BM_StandinCommentsPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StandinThroughput(benchmark::State &state)
{
    // 1 or 8, from the Arg values in the registration below.
    const int clients = int(state.range(0));
    StandinProcess standin;
    if (!standin.start()) {
        state.SkipWithError(qPrintable(standin.errorText()));
        return;
    }
    StandinClient signer(standin.baseUrl());
    if (!signer.login(QStringLiteral("wei"), QStringLiteral("wei2010"))) {
        state.SkipWithError("the demo login failed");
        return;
    }
    // One signed request, sent again and again: the stand-in refuses no repeated nonce.
    const QUrl url = signer.url(homePath, homePage);
    // Header, target and body are prepared once, so the client threads only send.
    const httplib::Headers headers{
        {"Authorization", signer.authorization("GET", url, StandinClient::PlainValues,
                                               QDateTime::currentSecsSinceEpoch())
                              .toStdString()}};
    // Path and query only, as httplib::Client takes host and port separately.
    const std::string target = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)
                                   .toStdString();
    // This body is what the reference server returns, and its size is what every answer from
    // either server must match.
    const StandinReply sample = signer.get(homePath, homePage);
    const std::string body = sample.body.toStdString();

    // MHD_RESPMEM_PERSISTENT neither copies nor frees the buffer, so `body` must outlive the
    // response; it is destroyed at the end of this function.
    MHD_Response *fixed = MHD_create_response_from_buffer(
        body.size(), const_cast<char *>(body.data()), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(fixed, "Content-Type", "application/xml; charset=utf-8");
    // Port 0 lets the system pick a free port, read back below; four pool threads poll with epoll.
    MHD_Daemon *reference =
        MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr,
                         answerFixedBody, fixed, MHD_OPTION_THREAD_POOL_SIZE, 4u, MHD_OPTION_END);
    // If the daemon did not start, port 0 makes the reference requests fail and the iteration is
    // skipped.
    const int referencePort = reference
        ? MHD_get_daemon_info(reference, MHD_DAEMON_INFO_BIND_PORT)->port
        : 0;

    for (auto _ : state) {
        long standinAnswered = 0;
        long referenceAnswered = 0;
        bool ok = true;
        // The two servers alternate within each round; the loop stops after the first round that
        // fails.
        for (int round = 0; round < throughputRounds && ok; ++round) {
            bool standinOk = false;
            bool referenceOk = false;
            standinAnswered += requestsInASlice(standin.port(), clients, target, headers,
                                                body.size(), &standinOk);
            referenceAnswered += requestsInASlice(referencePort, clients, "/", {}, body.size(),
                                                  &referenceOk);
            ok = standinOk && referenceOk;
        }
        if (!ok) {
            state.SkipWithError("a request was not answered in full");
            break;
        }
        // 6 × 0.5 = 3.0 s; e.g. 9,000 answers from the server under test gives 3,000 rps, and
        // against 6,000 rps for the reference the ratio is 0.5.
        const double seconds =
            throughputRounds * std::chrono::duration<double>(throughputSlice).count();
        const double standinRate = double(standinAnswered) / seconds;
        const double referenceRate = double(referenceAnswered) / seconds;
        state.counters["standin_rps"] = standinRate;
        state.counters["reference_rps"] = referenceRate;
        state.counters["ratio"] = standinRate / referenceRate;
        state.counters["body_bytes"] = double(body.size());
    }
    // Stopped before the response is destroyed, as its threads may still hold it.
    if (reference)
        MHD_stop_daemon(reference);
    MHD_destroy_response(fixed);
}
// One iteration per client count, since each already measures 3 s of load per server.
BENCHMARK(BM_StandinThroughput)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StandinUnderAbuse(benchmark::State &state)
{
    StandinProcess standin;
    if (!standin.start()) {
        state.SkipWithError(qPrintable(standin.errorText()));
        return;
    }
    StandinClient client(standin.baseUrl());
    // A first home page is required here, so failures in the measured part count as unanswered
    // rather than as setup errors.
    if (!client.login(QStringLiteral("wei"), QStringLiteral("wei2010"))
        || client.get(homePath, homePage).status != 200) {
        state.SkipWithError("the demo login failed");
        return;
    }
    const int port = standin.port();

    for (auto _ : state) {
        // Dribblers: each sends the start of a head, then a byte every half second.
        std::atomic<bool> dribbling{true};
        std::atomic<long> reconnects{0};
        std::thread dribbler([&] {
            // The head lacks its closing blank line, so the server waits for the rest.
            const QByteArray start = "GET /statuses/public_timeline.xml HTTP/1.1\r\nHost: x\r\n";
            std::vector<int> sockets(dribblers, -1);
            while (dribbling) {
                // A socket that still takes a byte is kept; a failed send means the server closed
                // it, so it is closed, counted and replaced by a new connection sent the start of
                // the head. On the first pass all 600 are -1, so none count as reconnects.
                for (int &socket : sockets) {
                    if (socket >= 0 && ::send(socket, "X", 1, MSG_NOSIGNAL) == 1)
                        continue;
                    if (socket >= 0) {
                        ::close(socket);
                        ++reconnects;
                    }
                    socket = connectTo(port);
                    if (socket >= 0)
                        ::send(socket, start.constData(), size_t(start.size()), MSG_NOSIGNAL);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            for (const int socket : sockets) {
                if (socket >= 0)
                    ::close(socket);
            }
        });
        // One second for the dribblers to connect before measuring begins.
        QThread::msleep(1000);
        std::vector<double> milliseconds;
        int unanswered = 0;
        // 40 requests 250 ms apart, about 10 s plus the answer times.
        for (int i = 0; i < 40; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (client.get(homePath, homePage).status != 200)
                ++unanswered;
            milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
            QThread::msleep(250);
        }
        dribbling = false;
        dribbler.join();
        std::sort(milliseconds.begin(), milliseconds.end());
        // With 40 samples the median is index 20, the 21st smallest.
        state.counters["median_answer_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters["max_answer_ms"] = milliseconds.back();
        state.counters["unanswered"] = unanswered;
        state.counters["dribbler_reconnects"] = double(reconnects);

        // Unsigned uploads, all at once.
        QThread::msleep(500);
        // Taken after a half-second pause, so the dribblers' connections have been closed.
        const qint64 idle = residentKib(standin.processId());
        std::atomic<qint64> peak{idle};
        std::atomic<bool> uploading{true};
        // Polls every 5 ms until the uploads end plus half a second, keeping the highest reading.
        std::thread sampler([&] {
            while (uploading) {
                peak = std::max<qint64>(peak, residentKib(standin.processId()));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        std::atomic<int> cutShort{0};
        std::vector<std::thread> uploaders;
        for (int i = 0; i < uploads; ++i) {
            uploaders.emplace_back([&] {
                const int socket = connectTo(port);
                if (socket < 0)
                    return;
                // Declares the full body length but carries no Authorization header.
                const QByteArray head = "POST /statuses/upload.xml HTTP/1.1\r\nHost: x\r\n"
                                        "Content-Type: multipart/form-data; boundary=b\r\n"
                                        "Content-Length: "
                    + QByteArray::number(uploadBytes) + "\r\n\r\n";
                ::send(socket, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
                const std::vector<char> chunk(64 * 1024, 'p');
                long sent = 0;
                // send blocks while the server does not read; an error or closed connection ends
                // the loop, and the upload counts as cut short.
                while (sent < uploadBytes) {
                    const ssize_t n = ::send(socket, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += n;
                }
                if (sent < uploadBytes)
                    ++cutShort;
                ::close(socket);
            });
        }
        for (std::thread &uploader : uploaders)
            uploader.join();
        // The sampler runs half a second past the last upload, so memory still rising then is
        // caught.
        QThread::msleep(500);
        uploading = false;
        sampler.join();
        const qint64 after = residentKib(standin.processId());
        // KiB / 1024 gives MiB.
        state.counters["rss_idle_mib"] = double(idle) / 1024;
        state.counters["rss_peak_mib"] = double(peak) / 1024;
        state.counters["rss_after_mib"] = double(after) / 1024;
        state.counters["uploads_cut_short"] = cutShort.load();
    }
}
BENCHMARK(BM_StandinUnderAbuse)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Created before any benchmark runs, for the Qt objects the benchmarks create.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
