#ifndef STANDINCLIENT_H
#define STANDINCLIENT_H

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// Starts the stand-in service (kelotuvo-standin) on a free port, and stops it again.
class StandinProcess
{
public:
    StandinProcess() = default;
    ~StandinProcess();
    StandinProcess(const StandinProcess &) = delete;
    StandinProcess &operator=(const StandinProcess &) = delete;

    // Starts it with these arguments and "--port 0", and waits until it listens.
    bool start(const QStringList &arguments = {});
    // Asks it to stop (SIGTERM) and waits for it; false when it had to be killed.
    bool stop();
    quint16 port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QUrl baseUrl() const;
    // Why start() failed, with what the process wrote to standard error.
    QString errorText() const { return m_error; }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

// A reply document read back into a small tree (QXmlStreamReader), for checking shapes.
struct StandinNode
{
    QString name; // qualified, as in "georss:point"
    QString text; // the text directly inside the element
    QList<QPair<QString, QString>> attributes;
    QList<StandinNode> children;

    // Reads a whole document; false when it is not well-formed XML.
    static bool parse(const QByteArray &document, StandinNode *root);
    const StandinNode *child(const QString &name) const;
    QList<const StandinNode *> all(const QString &name) const;
    // The text of the child reached by a path of names such as "user/screen_name"; an empty
    // text when there is none.
    QString value(const QString &path) const;
    QString attribute(const QString &name) const;
    QStringList childNames() const;
};

struct StandinReply
{
    int status = 0; // HTTP status; 0 when no answer arrived
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
};

// A plain HTTP client for the stand-in, with a signing of its own (the client's classes are
// what the stand-in checks, so they are not used here). Requests run synchronously.
class StandinClient
{
public:
    using Items = QList<QPair<QString, QString>>;
    using EncodedItems = QList<QPair<QByteArray, QByteArray>>;

    // How query values enter the base string: strict-encoded once more, or in URL form.
    enum BaseString { PlainValues, UrlFormValues };

    explicit StandinClient(const QUrl &baseUrl);

    void setToken(const QByteArray &token, const QByteArray &secret);
    QByteArray token() const { return m_token; }
    QByteArray tokenSecret() const { return m_secret; }
    // The user id the last successful token exchange gave.
    QString userId() const { return m_userId; }

    // The xAuth exchange; on success the token pair and user id are kept.
    StandinReply exchangeToken(const QString &userName, const QString &password);
    bool login(const QString &userName, const QString &password);

    // Signed requests. Items are plain texts; each goes on the wire strict-percent-encoded.
    StandinReply get(const QString &path, const Items &items = {}, BaseString base = PlainValues);
    StandinReply post(const QString &path, const Items &items = {}, BaseString base = PlainValues);
    StandinReply remove(const QString &path, const Items &items = {},
                        BaseString base = PlainValues);
    // The picture post: a multipart body with status, lat, long (left out at 1000) and pic.
    StandinReply upload(const QString &text, const QByteArray &picture,
                        const QString &latitude = QStringLiteral("1000"),
                        const QString &longitude = QStringLiteral("1000"));
    // An unsigned GET (pictures, admin paths).
    StandinReply fetch(const QUrl &url);
    StandinReply admin(const QByteArray &verb, const QString &path, const QByteArray &body = {});
    // The texts of the user's own newest posts, newest first.
    QStringList ownPostTexts(int count = 50);

    // Building blocks, for requests a test alters after signing.
    QUrl url(const QString &path, const Items &items) const;
    QByteArray authorization(const QByteArray &verb, const QUrl &url, BaseString base,
                             qint64 timestamp) const;
    StandinReply send(const QByteArray &verb, const QUrl &url, const QByteArray &authorization,
                      const QByteArray &body = {}, const QByteArray &contentType = {});

    // The signing rules, on their own.
    static QString preEncoded(const QString &text);
    static QByteArray strictEncode(const QByteArray &bytes);
    static QByteArray urlForm(const QByteArray &plain);
    static QByteArray baseString(const QByteArray &verb, const QUrl &url, BaseString base,
                                 const EncodedItems &oauthItems);
    static QByteArray signature(const QByteArray &baseString, const QByteArray &tokenSecret);

private:
    StandinReply signedRequest(const QByteArray &verb, const QString &path, const Items &items,
                               BaseString base);

    QUrl m_base;
    QNetworkAccessManager m_manager;
    QByteArray m_token;
    QByteArray m_secret;
    QString m_userId;
};

#endif
