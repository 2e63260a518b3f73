#include "standinserver.h"

#include "artwork.h"
#include "queryvalues.h"
#include "replywriter.h"

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <netinet/in.h>

namespace {

// Threads that wait on the connections and answer their requests; a request holds one only
// while it is being answered (a delay holds none).
constexpr unsigned int serverThreads = 4;
// Connections open at once, kept under the usual limit of 1024 open files.
constexpr unsigned int maxConnections = 1000;
// How long a connection has for the head of its next request: from its opening, and from the
// end of its previous request (an idle kept-alive connection is closed then).
constexpr std::chrono::seconds headDeadline(5);
// How long a connection may stay silent in the middle of a body.
constexpr unsigned int silenceSeconds = 10;
// What the HTTP library keeps for each connection: its read buffer and the request head. The
// longest head the client sends (a search with a long text) takes a few kilobytes.
constexpr size_t connectionMemoryBytes = 16 * 1024;
// The largest request body taken (the biggest is a picture upload), and the largest taken by
// an admin path (a fault plan); a larger one is refused before it is read.
constexpr quint64 maxBodyBytes = 32 * 1024 * 1024;
constexpr quint64 maxAdminBodyBytes = 64 * 1024;
// The buffer the multipart reader of the picture post works in.
constexpr size_t formBufferBytes = 64 * 1024;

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

QByteArray headerOf(MHD_Connection *connection, const char *name)
{
    return QByteArray(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name));
}

HeadDeadline::Watch *watchOf(MHD_Connection *connection)
{
    return static_cast<HeadDeadline::Watch *>(
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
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

// The first half of the body of a cut answer; the connection closes after it.
ssize_t readCutBody(void *sent, uint64_t position, char *buffer, size_t room)
{
    const QByteArray &bytes = *static_cast<const QByteArray *>(sent);
    if (position >= quint64(bytes.size()))
        return MHD_CONTENT_READER_END_WITH_ERROR;
    const size_t size = std::min(room, size_t(quint64(bytes.size()) - position));
    std::memcpy(buffer, bytes.constData() + position, size);
    return ssize_t(size);
}

void freeBody(void *body)
{
    delete static_cast<QByteArray *>(body);
}

MHD_Result takeFormPart(void *exchangeParts, MHD_ValueKind, const char *key, const char *,
                        const char *, const char *, const char *data, uint64_t, size_t size)
{
    auto &parts = *static_cast<QHash<QByteArray, QByteArray> *>(exchangeParts);
    parts[QByteArray(key)].append(data, int(size));
    return MHD_YES;
}

} // namespace

// One request, from its request line to its answer.
struct StandinServer::Exchange
{
    ~Exchange()
    {
        if (form)
            MHD_destroy_post_processor(form);
    }

    QByteArray target; // as sent
    QByteArray method;
    QByteArray rawPath;
    QByteArray rawQuery;
    QByteArray path; // decoded
    bool readable = false;
    bool admin = false;
    QByteArray host;
    QByteArray authorization;
    std::optional<Fault> fault;
    bool delayServed = false;
    // What the body brings: the admin plan, or the parts of the picture post.
    bool bodyPending = false;
    quint64 bodyLimit = maxBodyBytes;
    quint64 received = 0;
    QByteArray body;
    MHD_PostProcessor *form = nullptr;
    QHash<QByteArray, QByteArray> parts;
    bool malformedForm = false;
    // The signed request, once its signature held.
    const Endpoint *endpoint = nullptr;
    bool tokenExchange = false;
    QList<OAuthCheck::Item> plainQuery;
    QString userId;
    std::optional<Answer> answer;
    bool settled = false; // answered (not necessarily sent) and logged
};

StandinServer::StandinServer(World &world, FaultPlan &faults, RequestLog &log)
    : m_world(world)
    , m_api(world)
    , m_faults(faults)
    , m_log(log)
    , m_headDeadline(headDeadline)
{}

StandinServer::~StandinServer()
{
    stop();
}

int StandinServer::bind(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_daemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr,
        nullptr, &StandinServer::handle, this, MHD_OPTION_SOCK_ADDR, &address,
        MHD_OPTION_THREAD_POOL_SIZE, serverThreads, MHD_OPTION_CONNECTION_LIMIT, maxConnections,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, connectionMemoryBytes,
        MHD_OPTION_CONNECTION_TIMEOUT, silenceSeconds, MHD_OPTION_LISTEN_BACKLOG_SIZE,
        unsigned(SOMAXCONN), MHD_OPTION_URI_LOG_CALLBACK, &StandinServer::began, this,
        MHD_OPTION_NOTIFY_COMPLETED, &StandinServer::ended, this, MHD_OPTION_NOTIFY_CONNECTION,
        &StandinServer::connectionEvent, this, MHD_OPTION_END);
    if (!m_daemon)
        return -1;
    m_port = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    return m_port;
}

void StandinServer::run()
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    m_stopWake.wait(lock, [this] { return m_stopped; });
}

void StandinServer::stop()
{
    std::lock_guard<std::mutex> lock(m_stopMutex);
    if (m_stopped)
        return;
    // Delayed answers go out now, and the connections close as the server stops.
    m_delays.release();
    if (m_daemon)
        MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    m_stopped = true;
    m_stopWake.notify_all();
}

void *StandinServer::began(void *, const char *uri, MHD_Connection *)
{
    auto *ex = new Exchange;
    ex->target = QByteArray(uri);
    return ex;
}

void StandinServer::connectionEvent(void *server, MHD_Connection *connection, void **watch,
                                    MHD_ConnectionNotificationCode event)
{
    HeadDeadline &deadline = static_cast<StandinServer *>(server)->m_headDeadline;
    if (event == MHD_CONNECTION_NOTIFY_STARTED) {
        *watch = deadline.opened(
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd);
    } else {
        deadline.closed(static_cast<HeadDeadline::Watch *>(*watch));
    }
}

void StandinServer::ended(void *server, MHD_Connection *connection, void **exchange,
                          MHD_RequestTerminationCode)
{
    static_cast<StandinServer *>(server)->m_headDeadline.requestDone(watchOf(connection));
    delete static_cast<Exchange *>(*exchange);
    *exchange = nullptr;
}

MHD_Result StandinServer::handle(void *server, MHD_Connection *connection, const char *,
                                 const char *method, const char *, const char *upload,
                                 size_t *uploadSize, void **exchange)
{
    auto *self = static_cast<StandinServer *>(server);
    Exchange &ex = *static_cast<Exchange *>(*exchange);
    if (ex.method.isNull()) {
        self->m_headDeadline.headArrived(watchOf(connection));
        ex.method = QByteArray(method);
        self->judgeHead(connection, ex);
        // A refusal the head is enough for goes out before the body is read; the connection
        // then closes. A planned fault waits for the whole request, as it does for any other.
        if (ex.answer && ex.bodyPending && !ex.fault)
            return self->respond(connection, ex);
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        const bool taken = self->takeBody(ex, upload, *uploadSize);
        *uploadSize = 0;
        return taken ? MHD_YES : MHD_NO;
    }
    if (self->delayed(connection, ex))
        return MHD_YES;
    return self->respond(connection, ex);
}

void StandinServer::judgeHead(MHD_Connection *connection, Exchange &ex)
{
    const int question = ex.target.indexOf('?');
    ex.rawPath = question < 0 ? ex.target : ex.target.left(question);
    ex.rawQuery = question < 0 ? QByteArray() : ex.target.mid(question + 1);
    ex.readable = decodePath(ex.rawPath, &ex.path);
    ex.admin = ex.readable && ex.path.startsWith("/_admin/");
    ex.host = hostOf(headerOf(connection, "Host"));
    ex.authorization = headerOf(connection, "Authorization");
    const quint64 length = headerOf(connection, "Content-Length").toULongLong();
    ex.bodyPending = length > 0 || !headerOf(connection, "Transfer-Encoding").isEmpty();
    ex.bodyLimit = ex.admin ? maxAdminBodyBytes : maxBodyBytes;
    if (length > ex.bodyLimit) {
        ex.answer = Answer{ServiceApi::refusal(ex.rawPath, 413,
                                               QStringLiteral("the body is too large")),
                           "-", QString()};
        return;
    }
    if (ex.admin)
        return;
    if (!ex.readable) {
        ex.answer = Answer{ServiceApi::refusal(ex.rawPath, 400,
                                               QStringLiteral("malformed or ambiguous escape in "
                                                              "the path")),
                           "-", QString()};
        return;
    }

    ex.fault = m_faults.take(ex.path);
    // Every fault but a delay and a cut answer in place of the service, which keeps nothing.
    if (ex.fault && ex.fault->kind != Fault::Delay && ex.fault->kind != Fault::CutBody) {
        ex.answer = injected(*ex.fault, ex.path);
        return;
    }
    if (ex.path.startsWith("/images/")) {
        if (ex.method != "GET")
            ex.answer = Answer{ServiceApi::refusal(ex.path, 405, QStringLiteral("use GET")), "-",
                               QString()};
        return;
    }
    ex.answer = refusalOfSigned(ex);
    if (!ex.answer
        && headerOf(connection, "Content-Type").toLower().startsWith("multipart/form-data")) {
        ex.form = MHD_create_post_processor(connection, formBufferBytes, takeFormPart, &ex.parts);
        ex.malformedForm = !ex.form;
    }
}

bool StandinServer::takeBody(Exchange &ex, const char *data, size_t size)
{
    ex.received += size;
    // A body sent in chunks announces no length, so its size is counted as it comes.
    if (ex.received > ex.bodyLimit)
        return false;
    if (ex.admin)
        ex.body.append(data, int(size));
    else if (ex.form && !ex.malformedForm)
        ex.malformedForm = MHD_post_process(ex.form, data, size) != MHD_YES;
    return true;
}

bool StandinServer::delayed(MHD_Connection *connection, Exchange &ex)
{
    if (!ex.fault || ex.fault->kind != Fault::Delay || ex.delayServed)
        return false;
    ex.delayServed = true;
    return m_delays.hold(connection, ex.fault->value, [this, &ex] { settle(ex); });
}

void StandinServer::settle(Exchange &ex)
{
    if (ex.settled)
        return;
    ex.settled = true;
    if (!ex.answer) {
        if (ex.admin)
            ex.answer = adminAnswer(ex);
        else if (ex.path.startsWith("/images/"))
            ex.answer = Answer{picture(ex.path, ex.rawQuery), "-", QString()};
        else if (ex.malformedForm)
            ex.answer = Answer{ServiceApi::refusal(ex.path, 400, QStringLiteral(
                                                                     "the multipart body is "
                                                                     "malformed")),
                               "ok", ex.userId};
        else
            ex.answer = answerSigned(ex);
    }
    if (ex.admin)
        return;
    const Answer &answer = *ex.answer;
    QByteArray line = ex.method + ' ' + RequestLog::masked(ex.target)
        + " signature=" + answer.signature;
    if (!answer.userId.isEmpty())
        line += " user=" + answer.userId.toUtf8();
    const bool dropped = ex.fault && ex.fault->kind == Fault::Drop;
    line += " status=" + (dropped ? QByteArray("-") : QByteArray::number(answer.reply.status));
    if (ex.fault)
        line += " fault=" + ex.fault->name();
    m_log.record(line);
}

MHD_Result StandinServer::respond(MHD_Connection *connection, Exchange &ex)
{
    settle(ex);
    const Answer &answer = *ex.answer;
    const bool dropped = ex.fault && ex.fault->kind == Fault::Drop;
    const QByteArray &body = answer.reply.body;
    MHD_Response *response = nullptr;
    if (ex.fault && (ex.fault->kind == Fault::CutBody || dropped)) {
        // The headers announce the whole body; half of it goes out (none of it for a dropped
        // connection), then the connection closes. Closed before any byte of an answer, the
        // client's network layer would quietly send the request again.
        response = MHD_create_response_from_callback(
            quint64(std::max(1, body.size())), 16 * 1024, readCutBody,
            new QByteArray(dropped ? QByteArray() : body.left(body.size() / 2)), freeBody);
    } else {
        // The body is shared with the answer (and the cache), not copied.
        auto *kept = new QByteArray(body);
        response = MHD_create_response_from_buffer_with_free_callback_cls(
            size_t(kept->size()), const_cast<char *>(kept->constData()), freeBody, kept);
    }
    if (!body.isEmpty() && !answer.reply.contentType.isEmpty())
        MHD_add_response_header(response, "Content-Type", answer.reply.contentType.constData());
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.reply.status),
                                                 response);
    MHD_destroy_response(response);
    return queued;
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

StandinServer::Answer StandinServer::adminAnswer(const Exchange &ex)
{
    const QByteArray plain = "text/plain; charset=utf-8";
    Answer answer;
    answer.signature = "-";
    answer.reply = {200, plain, QByteArray()};
    if (ex.path == "/_admin/fault" && ex.method == "GET") {
        answer.reply.body = m_faults.describe();
    } else if (ex.path == "/_admin/fault" && ex.method == "POST") {
        QByteArray plan = ex.body;
        for (const OAuthCheck::Item &item : OAuthCheck::decodeQuery(ex.rawQuery)) {
            if (plan.isEmpty() && item.first == "plan")
                plan = item.second;
        }
        QList<FaultRule> rules;
        QString error;
        if (!FaultPlan::parse(QString::fromUtf8(plan), &rules, &error)) {
            answer.reply = {400, plain, error.toUtf8() + '\n'};
            return answer;
        }
        m_faults.replace(rules);
        answer.reply.body = m_faults.describe();
    } else if (ex.path == "/_admin/fault" && ex.method == "DELETE") {
        m_faults.replace({});
    } else if (ex.path == "/_admin/log" && ex.method == "GET") {
        answer.reply.body = m_log.recent();
    } else if (ex.path == "/_admin/log" && ex.method == "DELETE") {
        m_log.clear();
    } else {
        answer.reply = {404, plain, "unknown admin path\n"};
    }
    return answer;
}

std::optional<StandinServer::Answer> StandinServer::refusalOfSigned(Exchange &ex)
{
    ex.tokenExchange = ServiceApi::isTokenExchange(ex.path);
    ex.endpoint = ex.tokenExchange ? nullptr : ServiceApi::endpoint(ex.path);
    if (!ex.tokenExchange && !ex.endpoint)
        return Answer{notFound(ex.path), "-", QString()};
    const char *verb = ex.tokenExchange ? "POST" : ex.endpoint->verb;
    if (ex.method != verb)
        return Answer{ServiceApi::refusal(ex.path, 405,
                                          QStringLiteral("use ") + QLatin1String(verb)),
                      "-", QString()};

    const int colon = ex.host.lastIndexOf(':');
    OAuthCheck::Request signedRequest;
    signedRequest.method = ex.method;
    signedRequest.host = (colon < 0 ? ex.host : ex.host.left(colon)).toLower();
    signedRequest.path = ex.path;
    signedRequest.plainQuery = OAuthCheck::decodeQuery(ex.rawQuery);
    signedRequest.authorization = ex.authorization;

    QList<OAuthCheck::ValueForm> forms{OAuthCheck::ValueForm::UrlForm};
    if (ex.endpoint && ex.endpoint->base == Endpoint::None)
        forms = {OAuthCheck::ValueForm::Plain};
    else if (ex.endpoint && ex.endpoint->base == Endpoint::Either)
        forms.append(OAuthCheck::ValueForm::Plain);

    QString userId;
    const OAuthCheck::Outcome outcome = OAuthCheck::verify(
        signedRequest, forms, !ex.tokenExchange, QDateTime::currentSecsSinceEpoch(),
        [&](const QByteArray &token, QByteArray *secret) {
            // The token secrets live in the service, beside the world.
            std::lock_guard<std::mutex> lock(m_worldMutex);
            return m_api.secretOf(token, secret, &userId);
        });
    if (outcome != OAuthCheck::Outcome::Held)
        return Answer{ServiceApi::refusal(ex.path, 401, QLatin1String(refusalText(outcome))),
                      OAuthCheck::outcomeName(outcome), QString()};
    ex.userId = userId;
    ex.plainQuery = signedRequest.plainQuery;
    return std::nullopt;
}

StandinServer::Answer StandinServer::answerSigned(const Exchange &ex)
{
    ApiCall call;
    call.userId = ex.userId;
    call.path = ex.path;
    call.host = ex.host;
    call.query = ex.plainQuery;
    call.parts = ex.parts;

    Answer answer{ApiReply(), "ok", ex.userId};
    // A read depends on the world, the caller, the host named and the query alone.
    const bool read = !ex.tokenExchange && qstrcmp(ex.endpoint->verb, "GET") == 0;
    QByteArray key;
    if (read) {
        key = ex.userId.toUtf8() + ' ' + ex.host + ' ' + ex.path + '?' + ex.rawQuery;
        if (std::optional<ApiReply> kept = m_answers.find(key, m_revision)) {
            answer.reply = *kept;
            return answer;
        }
    }
    quint64 revision;
    {
        std::lock_guard<std::mutex> lock(m_worldMutex);
        answer.reply = ex.tokenExchange ? m_api.exchangeToken(call)
                                        : (m_api.*(ex.endpoint->handler))(call);
        if (!read)
            ++m_revision;
        revision = m_revision;
    }
    if (read)
        m_answers.store(key, revision, answer.reply);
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

QByteArray StandinServer::hostOf(const QByteArray &header) const
{
    // The host the client named, for the addresses in the replies; only plain host names.
    const bool plain = !header.isEmpty() && std::all_of(header.begin(), header.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '.' || c == '-' || c == ':';
    });
    return plain ? header : "127.0.0.1:" + QByteArray::number(m_port);
}
