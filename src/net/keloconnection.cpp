#include "keloconnection.h"

#include "deletesoon.h"
#include "httpcommunicator.h"
#include "protocol.h"
#include "urlquery.h"

Connection *KeloConnection::createConnection()
{
    return new KeloConnection;
}

void KeloConnection::retire(Connection *connection)
{
    if (!connection)
        return;
    // Blocked signals mark a connection as given up: processResponse() checks it, so an
    // exchange that still ends before the deletion neither writes into a request its owner
    // may already have deleted nor emits finishedRecv().
    connection->blockSignals(true);
    deleteSoon(connection);
}

void KeloConnection::sendRequest(Protocol *request)
{
    protocol = request;

    const QByteArray headers = protocol->getHeaders();
    QUrl url = protocol->getSendBuffer();
    QList<QPair<int, QString> > myHeaders;

    if (Protocol::getIsUploadPic()) {
        myHeaders.append(qMakePair(0, QString::fromLatin1(Protocol::getBoundary())));
        UrlQuery::removeAllQueryItems(url, QStringLiteral("status"));
        Protocol::setIsUploadPic(false);
    }

    const QByteArray body = protocol->getPostData();
    const int requestType = protocol->getHttpRequestType();

    // One communicator per request: a connection that is asked to send again drops the
    // earlier exchange rather than sending the earlier request's URL a second time. The old
    // one may be inside its own reply chain, so it goes from the event loop.
    if (m_httpCommunicator) {
        m_httpCommunicator->disconnect(this);
        m_httpCommunicator->deleteLater();
    }
    m_httpCommunicator = new HttpCommunicator(
            static_cast<HttpCommunicator::HttpRequestType>(requestType), url, body, headers,
            false, myHeaders);
    m_httpCommunicator->setParent(this);

    protocol->setBaseStringMethod(Protocol::NONE);

    connect(m_httpCommunicator, &HttpCommunicator::finishedRequest,
            this, &KeloConnection::processResponse);
    m_httpCommunicator->makeRequest();
}

void KeloConnection::processResponse()
{
    if (signalsBlocked())
        return;

    if (m_httpCommunicator && m_httpCommunicator->hasFinished()) {
        const QByteArray body = m_httpCommunicator->networkReplyBody();
        const int code = m_httpCommunicator->errorCode();
        if (code == 0) {
            // A successful exchange with an empty body leaves the request as it was.
            if (!body.isEmpty())
                protocol->setRecvBuffer(body, 0);
        } else {
            // A body that came with an error is the service's error document: parse it.
            protocol->setRecvBuffer(body, body.isEmpty() ? code : 0);
        }
    }
    emit finishedRecv();
}
