#ifndef TESTHTTPSERVER_H
#define TESTHTTPSERVER_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests: it records every request it receives and
// answers each one through a handler the test sets.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;              // path and query, exactly as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
        QByteArray query() const { return target.indexOf('?') < 0 ? QByteArray() : target.mid(target.indexOf('?') + 1); }
    };
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml; charset=utf-8";
        bool answer = true;             // false: keep the connection open and never answer
        int delayMs = 0;                // answer after this long
        // Headers, then body bytes for as long as the client keeps reading; with
        // declaredLength above 0 the headers announce that many bytes, otherwise no length.
        bool endless = false;
        qint64 declaredLength = 0;
    };
    using Handler = std::function<Response(const Request &)>;

    explicit TestHttpServer(QObject *parent = nullptr);

    // The base URL, "http://127.0.0.1:<port>".
    QString baseUrl() const;
    quint16 port() const;
    void setHandler(Handler handler);

    QList<Request> requests;
    // Body bytes written by endless answers so far.
    qint64 streamedBytes = 0;

    // A port nothing listens on.
    static quint16 closedPort();

signals:
    void requestReceived();

private:
    void readFrom(QTcpSocket *socket);
    void streamTo(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    Handler m_handler;
    QMap<QTcpSocket *, QByteArray> m_pending;
};

#endif
