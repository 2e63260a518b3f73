#include "standinclient.h"

#include "kelotuvoconstants.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMessageAuthenticationCode>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// startTimeoutMs bounds the wait for the service's first output line; transferTimeoutMs is handed
// to every request as its transfer timeout.
constexpr int startTimeoutMs = 30000;
constexpr int transferTimeoutMs = 60000;

// Name and value of each item of an encoded query, decoded once.
StandinClient::EncodedItems plainItems(const QUrl &url)
{
    StandinClient::EncodedItems items;
    // The query is taken fully encoded, so a '&' or '=' inside a name or value is still escaped
    // and splitting only cuts at real separators; each piece is decoded afterwards, so "a=b%26c"
    // gives ("a", "b&c"). Empty pieces from "&&" are skipped, and a piece without '=' gets an
    // empty value.
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray &part : query.split('&')) {
        if (part.isEmpty())
            continue;
        const int equals = part.indexOf('=');
        const QByteArray name = equals < 0 ? part : part.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        items.append(
            {QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)});
    }
    return items;
}

QByteArray nonce()
{
    // bounded(62) yields 0 to 61, so only the 62 letters and digits are picked and never the
    // terminating NUL. Each authorization() call draws a fresh value.
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray text;
    for (int i = 0; i < 16; ++i)
        text += alphabet[QRandomGenerator::global()->bounded(62)];
    return text;
}

} // namespace

bool StandinNode::parse(const QByteArray &document, StandinNode *root)
{
    QXmlStreamReader reader(document);
    // The elements now open, innermost last. The pointers stay valid because only the innermost
    // element's children list ever grows, and all of its existing children are already closed and
    // popped by then.
    QList<StandinNode *> open;
    *root = StandinNode();
    bool seenRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            StandinNode *node = root;
            // The first start element fills root itself; each later one becomes a new last child
            // of the innermost open element.
            if (seenRoot) {
                open.last()->children.append(StandinNode());
                node = &open.last()->children.last();
            }
            seenRoot = true;
            node->name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                node->attributes.append({attribute.qualifiedName().toString(),
                                         attribute.value().toString()});
            open.append(node);
        } else if (reader.isCharacters() && !open.isEmpty()) {
            // All character data is appended, including whitespace between child elements, so an
            // element that has children can carry indentation as its text.
            open.last()->text += reader.text();
        } else if (reader.isEndElement()) {
            open.removeLast();
        }
    }
    // False on any reader error and also for input with no element at all, such as an empty body.
    return !reader.hasError() && seenRoot;
}

const StandinNode *StandinNode::child(const QString &name) const
{
    // Only the first child with that name is returned; use all() for repeated names.
    for (const StandinNode &node : children) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

QList<const StandinNode *> StandinNode::all(const QString &name) const
{
    QList<const StandinNode *> found;
    for (const StandinNode &node : children) {
        if (node.name == name)
            found.append(&node);
    }
    return found;
}

QString StandinNode::value(const QString &path) const
{
    const StandinNode *node = this;
    // Each step takes the first child of that name: "user/screen_name" goes to the first "user",
    // then its first "screen_name". A missing step and an element with no text both give an empty
    // string.
    for (const QString &name : path.split(QLatin1Char('/'))) {
        node = node->child(name);
        if (!node)
            return QString();
    }
    return node->text;
}

QString StandinNode::attribute(const QString &name) const
{
    for (const auto &attribute : attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return QString();
}

QStringList StandinNode::childNames() const
{
    QStringList names;
    for (const StandinNode &node : children)
        names.append(node.name);
    return names;
}

StandinProcess::~StandinProcess()
{
    // Stops the process so none is left running when the owner goes away.
    stop();
}

bool StandinProcess::start(const QStringList &arguments)
{
#ifdef KELOTUVO_STANDIN_PATH
    m_port = 0;
    m_error.clear();
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(KELOTUVO_STANDIN_PATH),
                    arguments + QStringList{QStringLiteral("--port"), QStringLiteral("0")});
    const QDeadlineTimer deadline(startTimeoutMs);
    // Waits until a whole line has arrived, the process has exited, or the start timeout has
    // passed, whichever comes first.
    while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning
           && !deadline.hasExpired())
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    const QByteArray line = m_process.readLine().trimmed();
    const QByteArray prefix("listening on http://127.0.0.1:");
    if (line.startsWith(prefix))
        m_port = quint16(line.mid(prefix.size()).toUInt());
    if (m_port == 0) {
        m_process.kill();
        m_process.waitForFinished();
        // The message joins the first line that was read with everything the process wrote to
        // standard error.
        m_error = QStringLiteral("the stand-in did not start: ")
            + QString::fromUtf8(line + ' ' + m_process.readAllStandardError());
        return false;
    }
    return true;
#else
    Q_UNUSED(arguments)
    m_error = QStringLiteral("this build has no stand-in service");
    return false;
#endif
}

bool StandinProcess::stop()
{
    // A process that was never started or has already exited counts as stopped cleanly.
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.terminate();
    const bool stopped = m_process.waitForFinished(10000);
    if (!stopped) {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Resetting the port keeps baseUrl() from pointing at a process that is gone.
    m_port = 0;
    return stopped;
}

QUrl StandinProcess::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

StandinClient::StandinClient(const QUrl &baseUrl)
    : m_base(baseUrl)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

void StandinClient::setToken(const QByteArray &token, const QByteArray &secret)
{
    m_token = token;
    m_secret = secret;
}

StandinReply StandinClient::exchangeToken(const QString &userName, const QString &password)
{
    // This exchange carries its items in URL form, not re-encoded.
    QUrl target = m_base;
    target.setPath(QStringLiteral("/oauth/access_token"));
    // The items are url-form encoded by hand and set in StrictMode, so QUrl keeps these exact
    // bytes; UrlFormValues makes the base string use the same form.
    const QByteArray query = "x_auth_username=" + urlForm(userName.toUtf8()) + "&x_auth_password="
        + urlForm(password.toUtf8()) + "&x_auth_mode=client_auth";
    target.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    // The request is signed with whatever token is set at this moment; before any login there is
    // none, and the key ends in '&' with an empty secret.
    const StandinReply reply = send("POST", target,
                                    authorization("POST", target, UrlFormValues,
                                                  QDateTime::currentSecsSinceEpoch()));
    if (reply.status == 200) {
        QByteArray token, secret;
        // The body is read as "oauth_token=…&oauth_token_secret=…&user_id=…"; the token and secret
        // are kept exactly as sent, not decoded.
        for (const QByteArray &pair : reply.body.split('&')) {
            const int equals = pair.indexOf('=');
            const QByteArray name = pair.left(equals);
            if (name == "oauth_token")
                token = pair.mid(equals + 1);
            else if (name == "oauth_token_secret")
                secret = pair.mid(equals + 1);
            else if (name == "user_id")
                m_userId = QString::fromUtf8(pair.mid(equals + 1));
        }
        // Runs on every 200 reply, so a reply without the token fields clears any token set
        // before; login() checks for that case.
        setToken(token, secret);
    }
    return reply;
}

bool StandinClient::login(const QString &userName, const QString &password)
{
    return exchangeToken(userName, password).status == 200 && !m_token.isEmpty();
}

StandinReply StandinClient::get(const QString &path, const Items &items, BaseString base)
{
    return signedRequest("GET", path, items, base);
}

StandinReply StandinClient::post(const QString &path, const Items &items, BaseString base)
{
    return signedRequest("POST", path, items, base);
}

StandinReply StandinClient::remove(const QString &path, const Items &items, BaseString base)
{
    return signedRequest("DELETE", path, items, base);
}

StandinReply StandinClient::upload(const QString &text, const QByteArray &picture,
                                   const QString &latitude, const QString &longitude)
{
    const QByteArray boundary = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const auto part = [&boundary](const QByteArray &name, const QByteArray &value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name
            + "\"\r\n\r\n" + value + "\r\n";
    };
    QByteArray body = part("status", strictEncode(text.toUtf8()));
    // Latitude and longitude are sent only when neither equals "1000"; if either one is "1000",
    // both are left out.
    if (latitude != QLatin1String("1000") && longitude != QLatin1String("1000")) {
        body += part("lat", latitude.toUtf8());
        body += part("long", longitude.toUtf8());
    }
    body += "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"pic\"; filename=\"nga_870990.png\"\r\n"
          "Content-Type: image/png\r\n\r\n"
        + picture + "\r\n--" + boundary + "--\r\n";
    // The target has no query, so the multipart fields never enter the base string and only the
    // OAuth items are signed.
    const QUrl target = url(QStringLiteral("/statuses/upload.xml"), {});
    return send("POST", target,
                authorization("POST", target, UrlFormValues, QDateTime::currentSecsSinceEpoch()),
                body, "multipart/form-data; boundary=" + boundary);
}

StandinReply StandinClient::fetch(const QUrl &target)
{
    // An empty authorization makes send() add no Authorization header.
    return send("GET", target, QByteArray());
}

StandinReply StandinClient::admin(const QByteArray &verb, const QString &path,
                                  const QByteArray &body)
{
    // The path is resolved against the base URL. A Content-Type is sent only with a body.
    return send(verb, m_base.resolved(QUrl(path)), QByteArray(), body,
                body.isEmpty() ? QByteArray() : "text/plain");
}

QStringList StandinClient::ownPostTexts(int count)
{
    StandinNode list;
    // The parse result is ignored, so a failed request or a body that is not XML gives an empty
    // list.
    StandinNode::parse(get(QStringLiteral("/statuses/user_timeline.xml"),
                           {{QStringLiteral("count"), QString::number(count)}}).body,
                       &list);
    QStringList texts;
    for (const StandinNode *status : list.all(QStringLiteral("status")))
        texts.append(status->value(QStringLiteral("text")));
    return texts;
}

QUrl StandinClient::url(const QString &path, const Items &items) const
{
    QUrl target = m_base;
    target.setPath(path);
    QByteArray query;
    for (const auto &item : items) {
        if (!query.isEmpty())
            query += '&';
        // Names and values are strict-encoded and joined with '&'; StrictMode stops QUrl from
        // re-encoding them. For example, ("q", "a b") becomes "q=a%20b".
        query += strictEncode(item.first.toUtf8()) + '=' + strictEncode(item.second.toUtf8());
    }
    // With no items, no query is set at all, not even an empty one.
    if (!items.isEmpty())
        target.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return target;
}

QByteArray StandinClient::authorization(const QByteArray &verb, const QUrl &target,
                                        BaseString base, qint64 timestamp) const
{
    const QByteArray stamp = QByteArray::number(timestamp);
    const QByteArray once = nonce();
    // The items are already in encoded form; the token goes in only after a login or setToken().
    EncodedItems oauth{{"oauth_consumer_key", KeloTuvoConstants::appKey}};
    if (!m_token.isEmpty())
        oauth.append({"oauth_token", m_token});
    oauth += EncodedItems{{"oauth_signature_method", "HMAC-SHA1"},
                          {"oauth_timestamp", stamp},
                          {"oauth_nonce", once},
                          {"oauth_version", "1.0"}};
    // The signature comes back already strict-encoded, so it can go straight between the quotes of
    // the header.
    const QByteArray signed_ = signature(baseString(verb, target, base, oauth), m_secret);
    QByteArray header = "OAuth oauth_consumer_key=\"" + QByteArray(KeloTuvoConstants::appKey) + '"';
    if (!m_token.isEmpty())
        header += ",oauth_token=\"" + m_token + '"';
    header += ",oauth_signature_method=\"HMAC-SHA1\",oauth_signature=\"" + signed_
        + "\",oauth_timestamp=\"" + stamp + "\",oauth_nonce=\"" + once
        + "\",oauth_version=\"1.0\"";
    return header;
}

StandinReply StandinClient::send(const QByteArray &verb, const QUrl &target,
                                 const QByteArray &authorizationHeader, const QByteArray &body,
                                 const QByteArray &contentType)
{
    QNetworkRequest request(target);
    if (!authorizationHeader.isEmpty())
        request.setRawHeader("Authorization", authorizationHeader);
    if (!contentType.isEmpty())
        request.setRawHeader("Content-Type", contentType);
    // The transfer timeout ends a stalled transfer with an error, so the blocking loop below
    // always returns.
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply *reply = m_manager.sendCustomRequest(request, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    StandinReply result;
    // Without an HTTP answer (for example, a refused connection) the status attribute is absent
    // and toInt() gives 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.body = reply->readAll();
    result.contentType = reply->rawHeader("Content-Type");
    reply->deleteLater();
    return result;
}

QString StandinClient::preEncoded(const QString &text)
{
    return QString::fromLatin1(strictEncode(text.toUtf8()));
}

QByteArray StandinClient::strictEncode(const QByteArray &bytes)
{
    // With no extra arguments, only letters, digits and "-._~" stay unescaped.
    return bytes.toPercentEncoding();
}

QByteArray StandinClient::urlForm(const QByteArray &plain)
{
    // Also leaves "!$'()*+,;:@/?" unescaped, so "a b/c" becomes "a%20b/c".
    return plain.toPercentEncoding("!$'()*+,;:@/?");
}

QByteArray StandinClient::baseString(const QByteArray &verb, const QUrl &target, BaseString base,
                                     const EncodedItems &oauthItems)
{
    QList<QByteArray> elements;
    // Each query item is decoded and put back in url form. PlainValues then strict-encodes the
    // value once more: "a/b" gives "q=a%2Fb", while UrlFormValues keeps "q=a/b".
    for (const auto &item : plainItems(target)) {
        const QByteArray value = urlForm(item.second);
        elements.append(urlForm(item.first) + '='
                        + (base == PlainValues ? strictEncode(value) : value));
    }
    for (const auto &item : oauthItems)
        elements.append(item.first + '=' + item.second);
    // Elements are sorted as whole "name=value" byte strings, after the OAuth items have been
    // added to the query items.
    std::sort(elements.begin(), elements.end());
    QList<QByteArray> encoded;
    for (const QByteArray &element : qAsConst(elements))
        encoded.append(strictEncode(element));
    // Only the scheme, host and path are used; the port and the query are left out of this part.
    const QByteArray where = target.scheme().toLatin1() + "://" + target.host().toLatin1()
        + target.path().toUtf8();
    return verb + '&' + strictEncode(where) + '&' + encoded.join("%26");
}

QByteArray StandinClient::signature(const QByteArray &baseString, const QByteArray &tokenSecret)
{
    // The key is the consumer secret, then '&', then the token secret, which stays empty until a
    // token is set.
    const QByteArray key = QByteArray(KeloTuvoConstants::consumerSecret) + '&' + tokenSecret;
    return strictEncode(
        QMessageAuthenticationCode::hash(baseString, key, QCryptographicHash::Sha1).toBase64());
}

StandinReply StandinClient::signedRequest(const QByteArray &verb, const QString &path,
                                          const Items &items, BaseString base)
{
    // The same target is both signed and sent, so the signed query matches the one on the wire.
    const QUrl target = url(path, items);
    return send(verb, target,
                authorization(verb, target, base, QDateTime::currentSecsSinceEpoch()));
}
