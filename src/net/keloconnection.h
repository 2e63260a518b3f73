#ifndef KELOCONNECTION_H
#define KELOCONNECTION_H

#include "connection.h"

class HttpCommunicator;
class Protocol;

// Sends one request through one HTTP exchange; when the exchange is over, stores the reply
// body and an error code in the request and emits finishedRecv().
class KeloConnection : public Connection
{
    Q_OBJECT
public:
    static Connection *createConnection();

    void sendRequest(Protocol *protocol) override;

    // Gives the connection up: it will never touch its request or signal again, and it is
    // deleted from the event loop (it may be in the middle of its own reply chain).
    static void retire(Connection *connection);

public slots:
    void processResponse();

private:
    KeloConnection() = default;

    HttpCommunicator *m_httpCommunicator = nullptr;
    Protocol *protocol = nullptr;
};

#endif
