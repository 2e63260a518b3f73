#ifndef HTTPCOMMUNICATOR_H
#define HTTPCOMMUNICATOR_H

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkReply;
class QNetworkRequest;

// One HTTP exchange over its own network access manager. The query of the URL is re-encoded
// strictly before sending; the reply body is collected in memory as it arrives, up to
// maxReplyBody bytes: a longer reply is cut off and the exchange ends with
// KeloReplyTooLargeError and no body.
class HttpCommunicator : public QObject
{
    Q_OBJECT
public:
    // Transport verb. Numbered apart from Protocol::HttpMethod (here DELETE is 2, PUT is 3).
    enum HttpRequestType {
        HttpRequestTypeGet = 0,
        HttpRequestTypePost = 1,
        HttpRequestTypeDelete = 2,
        HttpRequestTypePut = 3,
        HttpRequestTypeHead = 4
    };

    // Largest reply body kept: ample for a page of posts or any other document of the service.
    static constexpr qint64 maxReplyBody = 16 * 1024 * 1024;

    HttpCommunicator(HttpRequestType requestType, QUrl url, QByteArray postData,
                     QByteArray customHeaders, bool saveResponseToFile,
                     QList<QPair<int, QString> > myHeaders);
    ~HttpCommunicator() override;

    void makeRequest();
    QNetworkReply *networkReply() const;
    QByteArray networkReplyBody() const;

    // True once the exchange has ended, by a reply, a time-out or a refusal to send.
    bool hasFinished() const;
    // The code of the ended exchange (0 for none): replyErrorCode() of its reply; 4 when it
    // timed out, 302 when the request type is not one this transport can send, 298 when the
    // reply body passed maxReplyBody.
    int errorCode() const;

    // The code, in the client's error-code space, of a finished reply that failed. The
    // network layer's error number passes unchanged (204 for an HTTP 401, 302 for a 400, 1 for
    // a refused connection...), except for its server errors: their numbers (401 to 403, 499)
    // would read as the service's own statuses 401 to 403, so an HTTP server error is given as
    // its HTTP status instead (500, 501, 503, 505...).
    static int replyErrorCode(const QNetworkReply *reply);

    static void encodeQueryItems(QUrl &url);

signals:
    void finishedRequest();

private slots:
    void finishedSlot(QNetworkReply *reply);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void downloadReadyRead();
    void refuseRequest();

private:
    static QNetworkAccessManager *sharedManager();
    void appendHeaders();
    // Appends what the reply has ready to the body; false when that would pass the limit, in
    // which case the exchange has been cut off and has ended.
    bool collectBody();
    void refuseOversizedReply();
    void finishExchange(int errorCode);

    // One manager for every exchange of the process, so that the connections to the service
    // are kept alive and reused instead of opened anew for every request.
    QNetworkAccessManager *m_networkAccessManager;
    QNetworkRequest *m_networkRequest = nullptr;
    // Guarded: the shared manager owns its replies and may go first when the process ends.
    QPointer<QNetworkReply> m_networkReply;
    const HttpRequestType m_requestType;
    QUrl m_url;
    QByteArray m_networkReplyBody;
    QIODevice *m_postData = nullptr;
    QByteArray myPostData;
    QByteArray m_customHeaders;
    int m_downloadProgress = 0;
    int m_uploadProgress = 0;
    bool m_saveResponseToFile; // replies are kept in memory only
    QList<QPair<int, QString> > m_myHeaders;

    bool m_finished = false;
    int m_errorCode = 0;
};

#endif
