#include "standinserver.h"

#include "artwork.h"
#include "connectionpool.h"
#include "queryvalues.h"
#include "replywriter.h"

#include <httplib.h>
#include <sys/socket.h>

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace {

// Every connection has a thread of its own, up to this many at once.
constexpr size_t connectionThreads = 512;
// How long a request sent in part may stay silent before its connection is closed. It also
// bounds how long stopping waits for such a connection.
constexpr int readTimeoutSeconds = 2;
// The largest request body taken (the biggest is a picture upload); a larger one is refused
// before it is read.
constexpr size_t maxBodyBytes = 32 * 1024 * 1024;

struct PictureSize
{
    const char *name;
    int width;
    int height;
};

const PictureSize pictureSizes[] = {
    {"thumbnail", 120, 90},
    {"bmiddle", 440, 330},
    {"large", 800, 600},
};

QByteArray toBytes(const std::string &text)
{
    return QByteArray(text.data(), int(text.size()));
}

ApiReply notFound(const QByteArray &path)
{
    return ServiceApi::refusal(path, 404, QStringLiteral("no such path"));
}

// The path every check and every answer goes by: percent-decoded once, so that an escaped
// character reaches exactly what its plain form reaches, the admin paths included. False for a
// path whose escapes are malformed or stand for "/" or a control character, which would make
// the decoded path say something the path as sent does not.
bool decodePath(const QByteArray &raw, QByteArray *path)
{
    for (int i = raw.indexOf('%'); i >= 0; i = raw.indexOf('%', i + 1)) {
        if (i + 2 >= raw.size() || !std::isxdigit(uchar(raw.at(i + 1)))
            || !std::isxdigit(uchar(raw.at(i + 2))))
            return false;
    }
    *path = OAuthCheck::percentDecode(raw);
    return path->count('/') == raw.count('/')
        && std::none_of(path->begin(), path->end(),
                        [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7f; });
}

const char *refusalText(OAuthCheck::Outcome outcome)
{
    switch (outcome) {
    case OAuthCheck::Outcome::Missing:
        return "the request carries no OAuth Authorization header";
    case OAuthCheck::Outcome::Malformed:
        return "the OAuth Authorization header is malformed";
    case OAuthCheck::Outcome::WrongConsumer:
        return "unknown consumer key";
    case OAuthCheck::Outcome::UnknownToken:
        return "unknown or missing access token";
    case OAuthCheck::Outcome::StaleTimestamp:
        return "the timestamp is more than 15 minutes off";
    default:
        return "the signature does not match";
    }
}

} // namespace

StandinServer::StandinServer(World &world, FaultPlan &faults, RequestLog &log)
    : m_world(world)
    , m_api(world)
    , m_faults(faults)
    , m_log(log)
    , m_http(std::make_unique<httplib::Server>())
{
    m_http->new_task_queue = [] { return new ConnectionPool(connectionThreads); };
    m_http->set_read_timeout(readTimeoutSeconds);
    m_http->set_payload_max_length(maxBodyBytes);
    // The library's own options; the listening socket is kept to widen its backlog.
    m_http->set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        m_listener = socket;
    });
    // Headers and body go out in separate writes; without this each answer waits for the
    // client's delayed acknowledgement.
    m_http->set_tcp_nodelay(true);
    // One request per connection. The HTTP library reads ahead into a buffer that it drops
    // after each request, so requests that a client pipelines behind the first (the pages'
    // picture loader does) were lost, and the client took the next answer for the wrong
    // picture. An answer that closes its connection keeps the client from pipelining.
    m_http->set_keep_alive_max_count(1);
    // An idle kept-alive connection holds a worker until this runs out, and so does stopping.
    m_http->set_keep_alive_timeout(1);
    const auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        serve(request, response);
    };
    // Every path, also one whose escapes decode to a line break, which "." does not match:
    // serve() decides what a path means.
    const std::string anyPath = "[\\s\\S]*";
    m_http->Get(anyPath, handler);
    m_http->Post(anyPath, handler);
    m_http->Delete(anyPath, handler);
    m_http->Put(anyPath, handler);
    m_http->Patch(anyPath, handler);
}

StandinServer::~StandinServer() = default;

int StandinServer::bind(int port)
{
    if (port == 0)
        m_port = m_http->bind_to_any_port("127.0.0.1");
    else
        m_port = m_http->bind_to_port("127.0.0.1", port) ? port : -1;
    // The library listens with a backlog of 5, which a burst of clients connecting at once
    // overflows (each one left over waits a second or more to connect); listening again on the
    // bound socket widens it.
    if (m_port >= 0 && ::listen(m_listener, SOMAXCONN) != 0)
        m_port = -1;
    return m_port;
}

void StandinServer::run()
{
    m_http->listen_after_bind();
    m_ended = true;
}

void StandinServer::stop()
{
    // The library's stop() does nothing before it runs: wait for that, or a stop asked for
    // just after start would be lost.
    while (!m_http->is_running() && !m_ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_http->stop();
    // Only then the delays end, so that their connections close once answered instead of
    // waiting for another request.
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopWake.notify_all();
}

void StandinServer::pause(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    m_stopWake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                        [this] { return m_stopping; });
}

void StandinServer::serve(const httplib::Request &request, httplib::Response &response)
{
    const QByteArray target = toBytes(request.target);
    const int question = target.indexOf('?');
    const QByteArray rawPath = question < 0 ? target : target.left(question);
    const QByteArray rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    QByteArray path;
    const bool readable = decodePath(rawPath, &path);
    if (readable && path.startsWith("/_admin/")) {
        serveAdmin(request, path, rawQuery, response);
        return;
    }

    const std::optional<Fault> fault = readable ? m_faults.take(path) : std::nullopt;
    if (fault && fault->kind == Fault::Delay)
        pause(fault->value);
    const bool cut = fault && (fault->kind == Fault::CutBody || fault->kind == Fault::Drop);
    const bool replaced = fault && fault->kind != Fault::Delay && fault->kind != Fault::CutBody;
    Answer answer;
    if (!readable)
        answer = {ServiceApi::refusal(rawPath, 400,
                                      QStringLiteral("malformed or ambiguous escape in the path")),
                  "-", QString()};
    else if (replaced)
        answer = injected(*fault, path);
    else
        answer = this->answer(request, path, rawQuery);

    QByteArray line = toBytes(request.method) + ' ' + RequestLog::masked(target)
        + " signature=" + answer.signature;
    if (!answer.userId.isEmpty())
        line += " user=" + answer.userId.toUtf8();
    line += " status="
        + (fault && fault->kind == Fault::Drop ? QByteArray("-")
                                               : QByteArray::number(answer.reply.status));
    if (fault)
        line += " fault=" + fault->name();
    m_log.record(line);

    response.status = answer.reply.status;
    const std::string contentType = answer.reply.contentType.toStdString();
    if (cut) {
        // The headers announce the whole body; half of it goes out (none of it for a dropped
        // connection), then the connection closes. Closed before any byte of an answer, the
        // client's network layer would quietly send the request again.
        const QByteArray &body = answer.reply.body;
        const std::string sent = body.left(body.size() / 2).toStdString();
        response.set_content_provider(size_t(std::max(1, body.size())), contentType,
                                      [sent](size_t, size_t, httplib::DataSink &sink) {
                                          if (!sent.empty())
                                              sink.write(sent.data(), sent.size());
                                          return false;
                                      });
    } else if (!answer.reply.body.isEmpty()) {
        response.set_content(answer.reply.body.constData(), size_t(answer.reply.body.size()),
                             contentType.c_str());
    }
}

StandinServer::Answer StandinServer::injected(const Fault &fault, const QByteArray &path) const
{
    Answer answer;
    answer.signature = "-";
    switch (fault.kind) {
    case Fault::ServerError:
        answer.reply = ServiceApi::refusal(path, 500, QStringLiteral("internal server error"));
        break;
    case Fault::EmptyServerError:
        answer.reply = {500, QByteArray(), QByteArray()};
        break;
    case Fault::NotXml:
        answer.reply = {200, "text/html",
                        "<html><body><h1>Bad Gateway</h1><p>upstream & gone</body>\n"};
        break;
    case Fault::ErrorCode:
        // A five-digit detail code comes with the status 400, as the service sends them.
        answer.reply = ServiceApi::refusal(path, fault.value >= 10000 ? 400 : fault.value,
                                           QString::number(fault.value)
                                               + QStringLiteral(":injected error"));
        break;
    default:
        answer.reply = {200, "application/xml; charset=utf-8", QByteArray()};
        break;
    }
    return answer;
}

void StandinServer::serveAdmin(const httplib::Request &request, const QByteArray &path,
                               const QByteArray &rawQuery, httplib::Response &response)
{
    const char *plain = "text/plain; charset=utf-8";
    if (path == "/_admin/fault" && request.method == "GET") {
        response.set_content(m_faults.describe().toStdString(), plain);
    } else if (path == "/_admin/fault" && request.method == "POST") {
        QByteArray plan = toBytes(request.body);
        for (const OAuthCheck::Item &item : OAuthCheck::decodeQuery(rawQuery)) {
            if (plan.isEmpty() && item.first == "plan")
                plan = item.second;
        }
        QList<FaultRule> rules;
        QString error;
        if (!FaultPlan::parse(QString::fromUtf8(plan), &rules, &error)) {
            response.status = 400;
            response.set_content(error.toStdString() + '\n', plain);
            return;
        }
        m_faults.replace(rules);
        response.set_content(m_faults.describe().toStdString(), plain);
    } else if (path == "/_admin/fault" && request.method == "DELETE") {
        m_faults.replace({});
    } else if (path == "/_admin/log" && request.method == "GET") {
        response.set_content(m_log.recent().toStdString(), plain);
    } else if (path == "/_admin/log" && request.method == "DELETE") {
        m_log.clear();
    } else {
        response.status = 404;
        response.set_content("unknown admin path\n", plain);
    }
}

StandinServer::Answer StandinServer::answer(const httplib::Request &request,
                                            const QByteArray &path, const QByteArray &rawQuery)
{
    if (path.startsWith("/images/")) {
        Answer answer;
        answer.signature = "-";
        answer.reply = request.method == "GET" ? picture(path, rawQuery)
                                               : ServiceApi::refusal(path, 405,
                                                                     QStringLiteral("use GET"));
        return answer;
    }
    return answerSigned(request, path, rawQuery);
}

StandinServer::Answer StandinServer::answerSigned(const httplib::Request &request,
                                                  const QByteArray &path,
                                                  const QByteArray &rawQuery)
{
    Answer answer;
    const QByteArray method = toBytes(request.method);
    const bool exchange = ServiceApi::isTokenExchange(path);
    const Endpoint *endpoint = exchange ? nullptr : ServiceApi::endpoint(path);
    if (!exchange && !endpoint) {
        answer.signature = "-";
        answer.reply = notFound(path);
        return answer;
    }
    if (method != (exchange ? "POST" : endpoint->verb)) {
        answer.signature = "-";
        answer.reply = ServiceApi::refusal(
            path, 405, QStringLiteral("use ") + QLatin1String(exchange ? "POST" : endpoint->verb));
        return answer;
    }

    QByteArray host = hostOf(request);
    const int colon = host.lastIndexOf(':');
    OAuthCheck::Request signedRequest;
    signedRequest.method = method;
    signedRequest.host = (colon < 0 ? host : host.left(colon)).toLower();
    signedRequest.path = path;
    signedRequest.plainQuery = OAuthCheck::decodeQuery(rawQuery);
    signedRequest.authorization = toBytes(request.get_header_value("Authorization"));

    QList<OAuthCheck::ValueForm> forms{OAuthCheck::ValueForm::UrlForm};
    if (endpoint && endpoint->base == Endpoint::None)
        forms = {OAuthCheck::ValueForm::Plain};
    else if (endpoint && endpoint->base == Endpoint::Either)
        forms.append(OAuthCheck::ValueForm::Plain);

    QString userId;
    const OAuthCheck::Outcome outcome = OAuthCheck::verify(
        signedRequest, forms, !exchange, QDateTime::currentSecsSinceEpoch(),
        [&](const QByteArray &token, QByteArray *secret) {
            return m_api.secretOf(token, secret, &userId);
        });
    answer.signature = OAuthCheck::outcomeName(outcome);
    if (outcome != OAuthCheck::Outcome::Held) {
        answer.reply = ServiceApi::refusal(path, 401, QLatin1String(refusalText(outcome)));
        return answer;
    }
    answer.userId = userId;

    ApiCall call;
    call.userId = userId;
    call.path = path;
    call.host = host;
    call.query = signedRequest.plainQuery;
    for (const auto &file : request.files)
        call.parts.insert(toBytes(file.first), toBytes(file.second.content));

    std::lock_guard<std::mutex> lock(m_worldMutex);
    answer.reply = exchange ? m_api.exchangeToken(call) : (m_api.*(endpoint->handler))(call);
    return answer;
}

ApiReply StandinServer::picture(const QByteArray &path, const QByteArray &rawQuery)
{
    const QByteArray key = path + '?' + rawQuery;
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        const auto it = m_pictures.constFind(key);
        if (it != m_pictures.constEnd())
            return {200, "image/png", *it};
    }

    const QList<QByteArray> parts = path.split('/'); // "", "images", kind, ...
    QByteArray png;
    if (parts.size() == 4 && parts.at(2) == "avatar" && parts.at(3).endsWith(".png")) {
        const QString userId = QString::fromUtf8(parts.at(3).chopped(4));
        {
            std::lock_guard<std::mutex> lock(m_worldMutex);
            if (!m_world.user(userId))
                return notFound(path);
        }
        png = Artwork::avatar(userId);
    } else if (parts.size() == 5 && parts.at(2) == "pic") {
        const QString pictureId = QString::fromUtf8(parts.at(3));
        const QByteArray sizeName = parts.at(4).left(parts.at(4).indexOf('.'));
        const PictureSize *size = nullptr;
        for (const PictureSize &candidate : pictureSizes) {
            if (sizeName == candidate.name)
                size = &candidate;
        }
        if (!size)
            return notFound(path);
        if (pictureId.startsWith(QLatin1Char('u'))) {
            // Uploads are served as they came, whatever the size asked for.
            std::lock_guard<std::mutex> lock(m_worldMutex);
            const Picture *uploaded = m_world.picture(pictureId);
            if (!uploaded)
                return notFound(path);
            return {200, uploaded->mimeType, uploaded->data};
        }
        if (!pictureId.startsWith(QLatin1Char('d')))
            return notFound(path);
        png = Artwork::photo(pictureId, size->width, size->height);
    } else if (path == "/images/map.png") {
        double longitude = 0;
        double latitude = 0;
        int zoom = 13;
        int width = 460;
        int height = 240;
        bool centred = false;
        bool valid = true;
        for (const OAuthCheck::Item &item : OAuthCheck::decodeQuery(rawQuery)) {
            if (item.first == "center") {
                centred = true;
                valid = QueryValues::center(item.second, &longitude, &latitude) && valid;
            } else if (item.first == "zoom") {
                valid = QueryValues::zoom(item.second, &zoom) && valid;
            } else if (item.first == "size") {
                valid = QueryValues::mapSize(item.second, &width, &height) && valid;
            }
        }
        if (!centred || !valid)
            return ServiceApi::refusal(path, 400,
                                       QStringLiteral("center must be longitude,latitude; zoom "
                                                      "from 1 to 18; size WIDTHxHEIGHT, each "
                                                      "from 1 to 1024"));
        png = Artwork::map(longitude, latitude, zoom, width, height);
    } else {
        return notFound(path);
    }

    std::lock_guard<std::mutex> lock(m_pictureMutex);
    if (m_pictures.size() >= 256)
        m_pictures.clear();
    m_pictures.insert(key, png);
    return {200, "image/png", png};
}

QByteArray StandinServer::hostOf(const httplib::Request &request) const
{
    // The host the client named, for the addresses in the replies; only plain host names.
    const QByteArray host = toBytes(request.get_header_value("Host"));
    const bool plain = !host.isEmpty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '.' || c == '-' || c == ':';
    });
    return plain ? host : "127.0.0.1:" + QByteArray::number(m_port);
}
