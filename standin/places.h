#ifndef PLACES_H
#define PLACES_H

#include <QString>

// The cities of the demo world: where its users live, where its posts are made, and what the
// reverse geocoder answers for a position (the nearest of them).
struct Place
{
    const char *city;
    const char *province;
    const char *provinceCode;
    const char *cityCode;
    double latitude;
    double longitude;
    const char *districts[3];
    const char *streets[3];
};

namespace Places {

int count();
const Place &at(int index);
const Place &nearest(double latitude, double longitude);

} // namespace Places

#endif
