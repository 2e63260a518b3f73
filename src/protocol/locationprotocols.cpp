/*
 * Builds the two position requests: a 460x240 map image at zoom 13 centred on a post's
 * coordinates, and a reverse-geocoding lookup sent to the geocoding base URL with its own token
 * and referer.
 */
#include "locationprotocols.h"

#include "kelotuvoconstants.h"

void ProtocolGetMap::setAppKey(QString)
{
    // One item, longitude first.
    buildUrl("/location/base/get_map_image.xml", GET, {
        {"center_coordinates", coordinate(longPos) + QLatin1Char(',') + coordinate(latPos)},
        {"zoom", "13"},
        {"size", "460x240"},
    });
}

void ProtocolGetAddressFromGeocode::setAppKey(QString)
{
    // coordinate() keeps six significant digits, so a latitude of 39.904202 is sent as "39.9042";
    // "isShifted" is a constant "0".
    buildUrl("/geocoder/rgc/2.0", GET, {
        {"lat", coordinate(latitude)},
        {"long", coordinate(longitude)},
        {"output", "xml"},
        {"lg", "chi"},
        {"referer", KeloTuvoConstants::refererHost},
        {"token", KeloTuvoConstants::geocodingToken},
        {"isShifted", "0"},
    }, GeocodingService);
}
