#ifndef CONNECTION_H
#define CONNECTION_H

#include <QObject>

class Protocol;

// A connection carries one request to the network and puts the reply back into it.
class Connection : public QObject
{
    Q_OBJECT
public:
    virtual void sendRequest(Protocol *protocol) = 0;
    ~Connection() override;

signals:
    void finishedRecv();
};

class ConnectionCreater
{
public:
    // A new connection of the one kind there is.
    static Connection *create();
};

#endif
