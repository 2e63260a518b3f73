#include "httpcommunicator.h"

#include "kelotuvomodelcommon.h"
#include "replytimeout.h"
#include "urlquery.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPointer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// Values of the network layer's error numbers that the transport itself hands out.
constexpr int timeoutError = QNetworkReply::TimeoutError;
constexpr int invalidOperationError = QNetworkReply::ProtocolInvalidOperationError;
}

HttpCommunicator::HttpCommunicator(HttpRequestType requestType, QUrl url, QByteArray postData,
                                   QByteArray customHeaders, bool saveResponseToFile,
                                   QList<QPair<int, QString> > myHeaders)
    : m_networkAccessManager(sharedManager())
    , m_requestType(requestType)
    , m_url(url)
    , myPostData(postData)
    , m_customHeaders(customHeaders)
    , m_saveResponseToFile(saveResponseToFile)
    , m_myHeaders(myHeaders)
{
    encodeQueryItems(m_url);
}

HttpCommunicator::~HttpCommunicator()
{
    delete m_networkRequest;
    if (m_networkReply) {
        // An exchange still running is abandoned without a word.
        m_networkReply->disconnect(this);
        m_networkReply->abort();
        m_networkReply->deleteLater();
    }
}

QNetworkAccessManager *HttpCommunicator::sharedManager()
{
    // Owned by the application object, so it goes before the network layer does.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

QNetworkReply *HttpCommunicator::networkReply() const { return m_networkReply; }
QByteArray HttpCommunicator::networkReplyBody() const { return m_networkReplyBody; }
bool HttpCommunicator::hasFinished() const { return m_finished; }
int HttpCommunicator::errorCode() const { return m_errorCode; }

int HttpCommunicator::replyErrorCode(const QNetworkReply *reply)
{
    // The status a server error stands for, should the reply carry none.
    int status = 0;
    switch (reply->error()) {
    case QNetworkReply::InternalServerError:
    case QNetworkReply::UnknownServerError:
        status = 500;
        break;
    case QNetworkReply::OperationNotImplementedError:
        status = 501;
        break;
    case QNetworkReply::ServiceUnavailableError:
        status = 503;
        break;
    default:
        return int(reply->error());
    }
    bool ok = false;
    const int replied = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&ok);
    return ok && replied >= 500 ? replied : status;
}

void HttpCommunicator::encodeQueryItems(QUrl &url)
{
    // Every item leaves with its plain value strictly percent-encoded, whatever form the
    // request gave it. Each item is removed and appended again, so the order is kept.
    for (const UrlQuery::PlainItem &item : UrlQuery::queryItems(url)) {
        UrlQuery::removeAllQueryItems(url, item.first);
        UrlQuery::addEncodedQueryItem(url, UrlQuery::strictEncode(item.first.toUtf8()),
                                      UrlQuery::strictEncode(item.second.toUtf8()));
    }
}

void HttpCommunicator::appendHeaders()
{
    m_networkRequest->setRawHeader("Authorization", m_customHeaders);
    for (const QPair<int, QString> &header : qAsConst(m_myHeaders))
        m_networkRequest->setRawHeader("Content-Type", header.second.toLatin1());
    // The type the network access manager would choose for a body without one, named here so
    // that it does not warn on every post.
    const bool sendsBody = m_requestType == HttpRequestTypePost || m_requestType == HttpRequestTypePut;
    if (sendsBody && m_myHeaders.isEmpty())
        m_networkRequest->setRawHeader("Content-Type", "application/x-www-form-urlencoded");
}

void HttpCommunicator::makeRequest()
{
    m_downloadProgress = 0;
    m_uploadProgress = 0;
    delete m_networkRequest;
    m_networkRequest = nullptr;
    if (m_networkReply) {
        m_networkReply->disconnect(this);
        m_networkReply->deleteLater();
        m_networkReply = nullptr;
    }
    m_networkReplyBody = "";
    m_finished = false;
    m_errorCode = 0;

    delete m_postData;
    auto *body = new QBuffer(this);
    body->setData(myPostData);
    body->open(QIODevice::ReadOnly);
    m_postData = body;

    m_networkRequest = new QNetworkRequest(m_url);
    appendHeaders();

    switch (m_requestType) {
    case HttpRequestTypeGet:
        m_networkReply = m_networkAccessManager->get(*m_networkRequest);
        break;
    case HttpRequestTypePost:
        m_networkReply = m_networkAccessManager->post(*m_networkRequest, m_postData);
        break;
    case HttpRequestTypeDelete:
        m_networkReply = m_networkAccessManager->deleteResource(*m_networkRequest);
        break;
    case HttpRequestTypePut:
        m_networkReply = m_networkAccessManager->put(*m_networkRequest, m_postData);
        break;
    case HttpRequestTypeHead:
        m_networkReply = m_networkAccessManager->head(*m_networkRequest);
        break;
    default:
        // Nothing is sent; the exchange still ends, from the event loop, like any other.
        QTimer::singleShot(0, this, &HttpCommunicator::refuseRequest);
        return;
    }

    QNetworkReply *reply = m_networkReply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishedSlot(reply); });
    connect(m_networkReply, &QNetworkReply::downloadProgress,
            this, &HttpCommunicator::downloadProgress);
    connect(m_networkReply, &QNetworkReply::uploadProgress,
            this, &HttpCommunicator::uploadProgress);
    connect(m_networkReply, &QNetworkReply::readyRead,
            this, &HttpCommunicator::downloadReadyRead);
    ReplyTimeout::attach(m_networkReply);
}

void HttpCommunicator::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // A declared length past the limit ends the exchange before the body arrives.
    if (bytesTotal > maxReplyBody || bytesReceived > maxReplyBody) {
        refuseOversizedReply();
        return;
    }
    m_downloadProgress = bytesTotal > 0 ? int(bytesReceived * 100 / bytesTotal) : 0;
    ReplyTimeout::attach(m_networkReply);
}

void HttpCommunicator::uploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    m_uploadProgress = bytesTotal > 0 ? int(bytesSent * 100 / bytesTotal) : 0;
    ReplyTimeout::attach(m_networkReply);
}

void HttpCommunicator::downloadReadyRead()
{
    collectBody();
}

bool HttpCommunicator::collectBody()
{
    if (!m_networkReply || !m_networkReply->isOpen())
        return true;
    if (m_networkReplyBody.size() + m_networkReply->bytesAvailable() > maxReplyBody) {
        refuseOversizedReply();
        return false;
    }
    m_networkReplyBody += m_networkReply->readAll();
    return true;
}

void HttpCommunicator::refuseOversizedReply()
{
    // The reply stays until the next exchange or the destructor, like any other, but says
    // nothing more: its abort must not end the exchange a second time.
    m_networkReply->disconnect(this);
    m_networkReply->abort();
    m_networkReplyBody = QByteArray();
    finishExchange(KeloReplyTooLargeError);
}

void HttpCommunicator::refuseRequest()
{
    finishExchange(invalidOperationError);
}

void HttpCommunicator::finishedSlot(QNetworkReply *reply)
{
    if (reply != m_networkReply || !collectBody())
        return;
    finishExchange(ReplyTimeout::timedOut(reply) ? timeoutError : replyErrorCode(reply));
}

void HttpCommunicator::finishExchange(int errorCode)
{
    m_finished = true;
    m_errorCode = errorCode;
    emit finishedRequest();
    delete m_postData;
    m_postData = nullptr;
}
