#ifndef KELOSESSION_H
#define KELOSESSION_H

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class Connection;
class Protocol;

// A named session: the facade makes one per request it sends, named after the request kind.
// The class keeps the registry of live sessions and of the one connection of each live
// session. A new session of a name in use replaces the older one, whose exchange is abandoned;
// a session that ends, destroyed or abandoned, takes its connection with it.
class KeloSession : public QObject
{
    Q_OBJECT
public:
    explicit KeloSession(QString type);
    ~KeloSession() override;

    static KeloSession *createSession(QString sessionType);
    static void destroySession(QString sessionType);
    static void disconnectSession();
    // Drops the session of that name together with its connection: the exchange running on
    // it is abandoned and no finishedRecv() follows. An unknown name is ignored.
    static void abandonSession(QString sessionType);

    void sendRequest(Protocol *protocol);

signals:
    void finishedRecv();

public slots:
    void recvFinished();

private:
    friend class TestTransport;

    QString sessionType;

    static QList<KeloSession *> sessionList;
    static QMap<QString, Connection *> netConnect;
};

#endif
