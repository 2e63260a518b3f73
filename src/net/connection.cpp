/*
 * Builds every connection as a KeloConnection and anchors Connection's destructor.
 */
#include "connection.h"

#include "keloconnection.h"

Connection::~Connection() = default;

Connection *ConnectionCreater::create()
{
    return KeloConnection::createConnection();
}
