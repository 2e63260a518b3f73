/*
 * Serves HTTP/1.1 on a free local port for tests. Bytes from each connection are collected per
 * socket in m_pending and cut into requests at the header end plus Content-Length. Each request is
 * appended to `requests`, passed to the handler, and then answered as its Response says: at once,
 * after a delay, never, or as an endless stream. Sockets are children of the server, and on
 * disconnect they are removed from m_pending and deleted later. Until setHandler() is called,
 * every request gets 200 with "<ok/>".
 */
#include "testhttpserver.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TestHttpServer::TestHttpServer(QObject *parent)
    : QObject(parent)
    , m_handler([](const Request &) { return Response{200, "<ok/>"}; })
{
    // Port 0 picks a free port; port() reads back the one that was chosen.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

quint16 TestHttpServer::port() const { return m_server.serverPort(); }

void TestHttpServer::setHandler(Handler handler) { m_handler = std::move(handler); }

quint16 TestHttpServer::closedPort()
{
    QTcpServer probe;
    // Takes a free port and releases it at once, so nothing listens on it when it is returned.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void TestHttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    // Loops so that several requests arriving in one read are each handled; an incomplete head or
    // body returns and keeps its bytes for the next readyRead.
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Lines are split on '\n' and then trimmed, which also drops their '\r'.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        // A request without Content-Length has no body. If "\r\n\r\n" starts at 40 with length 5,
        // the body starts at 44 and needs 49 bytes in the buffer.
        const int length = request.headers.value("content-length", "0").toInt();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);

        requests.append(request);
        const Response response = m_handler(request);
        // Emitted once the request is recorded and the handler has run, but before any answer is
        // written.
        emit requestReceived();
        if (!response.answer)
            continue;
        if (response.endless) {
            streamTo(socket, response);
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
        out += "Content-Type: " + response.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        out += "Connection: keep-alive\r\n\r\n";
        // HEAD gets the Content-Length of the body but no body.
        out += request.method == "HEAD" ? QByteArray() : response.body;
        if (response.delayMs > 0) {
            // QPointer skips the delayed write if the socket has been deleted after a disconnect.
            QPointer<QTcpSocket> target(socket);
            QTimer::singleShot(response.delayMs, this, [target, out] {
                if (target)
                    target->write(out);
            });
        } else {
            socket->write(out);
        }
    }
}

void TestHttpServer::streamTo(QTcpSocket *socket, const Response &response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    // With a declaredLength of 0 or less, the headers give no length and the end is marked only by
    // Connection: close.
    if (response.declaredLength > 0)
        head += "Content-Length: " + QByteArray::number(response.declaredLength) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // Another chunk whenever the previous one has gone out, until the client hangs up.
    const QByteArray chunk(64 * 1024, 'x');
    // Writes another 64 KiB only when nothing is queued, and only while connected; bytesWritten
    // drives it, so streaming stops when the client hangs up.
    const auto refill = [this, socket, chunk] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0) {
            streamedBytes += socket->write(chunk);
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, refill);
    refill();
}
