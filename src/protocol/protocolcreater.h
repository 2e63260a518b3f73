#ifndef PROTOCOLCREATER_H
#define PROTOCOLCREATER_H

#include "tuvoprotocoltype.h"

class Protocol;

class ProtocolCreater
{
public:
    // A new request object of the given kind, owned by the caller; null for an unknown kind.
    static Protocol *createKeloTuvoProtocol(TuvoProtocolType protocolType);
};

#endif
