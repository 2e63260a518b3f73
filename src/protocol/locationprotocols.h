#ifndef LOCATIONPROTOCOLS_H
#define LOCATIONPROTOCOLS_H

#include "protocolrequest.h"

// Requests about a position: the map picture of a post and the place name of a position.

class ProtocolGetMap : public ProtocolRequest
{
public:
    void setLatPos(float value) { latPos = value; }
    void setLongPos(float value) { longPos = value; }
    void setAppKey(QString appkey) override;

private:
    float latPos = 0;
    float longPos = 0;
};

// Reverse geocoding, on the geocoding service rather than the microblog API; signed all the same.
class ProtocolGetAddressFromGeocode : public ProtocolRequest
{
public:
    void setLatitude(float value) { latitude = value; }
    void setLongitude(float value) { longitude = value; }
    void setAppKey(QString appkey) override;

private:
    float latitude = 0;
    float longitude = 0;
};

#endif
