/*
 * Keeps a process-wide registry of named sessions and one connection per name, relaying each
 * connection's finishedRecv() as its session's own. A new session replaces one of the same name; a
 * removed session retires its connection, and both are deleted from the event loop.
 */
#include "kelosession.h"

#include "connection.h"
#include "deletesoon.h"
#include "keloconnection.h"

QList<KeloSession *> KeloSession::sessionList;
QMap<QString, Connection *> KeloSession::netConnect;

KeloSession::KeloSession(QString type)
    : sessionType(type)
{
    // retire() ignores null, so a session of a new name retires nothing, while a replacing one
    // gives up the older connection first.
    KeloConnection::retire(netConnect.value(sessionType));
    netConnect.insert(sessionType, ConnectionCreater::create());
}

KeloSession::~KeloSession() = default;

KeloSession *KeloSession::createSession(QString type)
{
    for (KeloSession *session : qAsConst(sessionList)) {
        if (session->sessionType == type) {
            // The loop breaks right after removing, so it never steps on through the changed list.
            sessionList.removeOne(session);
            deleteSoon(session);
            break;
        }
    }
    auto *session = new KeloSession(type);
    sessionList.append(session);
    return session;
}

void KeloSession::destroySession(QString type)
{
    for (KeloSession *session : qAsConst(sessionList)) {
        if (session->sessionType == type) {
            sessionList.removeOne(session);
            // The connection goes with its session, and with it the exchange, the reply and
            // the posted body it holds. The caller is usually the receiver of this session's
            // own finishedRecv(), so both are deleted from the event loop.
            KeloConnection::retire(netConnect.take(type));
            deleteSoon(session);
            return;
        }
    }
}

void KeloSession::disconnectSession()
{
    // Each call removes the first session, so the loop ends.
    while (!sessionList.isEmpty())
        abandonSession(sessionList.first()->sessionType);
}

void KeloSession::abandonSession(QString type)
{
    for (KeloSession *session : qAsConst(sessionList)) {
        if (session->sessionType == type) {
            sessionList.removeOne(session);
            KeloConnection::retire(netConnect.take(type));
            deleteSoon(session);
            return;
        }
    }
}

void KeloSession::sendRequest(Protocol *protocol)
{
    Connection *connection = netConnect.value(sessionType);
    if (!connection)
        return;
    // UniqueConnection keeps repeated sends from relaying one finish twice.
    connect(connection, &Connection::finishedRecv, this, &KeloSession::recvFinished,
            Qt::UniqueConnection);
    connection->sendRequest(protocol);
}

void KeloSession::recvFinished()
{
    emit finishedRecv();
}
