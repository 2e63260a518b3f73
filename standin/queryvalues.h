#ifndef QUERYVALUES_H
#define QUERYVALUES_H

#include <QByteArray>

// Reads the values of query items that go into arithmetic (positions, map sizes and zooms):
// each gives false for a text that is not a number or lies out of range, so that a caller
// refuses it instead of computing with it.
namespace QueryValues {

constexpr int maxMapSide = 1024;

// A finite decimal number within [low, high].
bool coordinate(const QByteArray &text, double low, double high, double *value);
// "longitude,latitude", as the map paths take their centre.
bool center(const QByteArray &text, double *longitude, double *latitude);
// "WIDTHxHEIGHT", each side from 1 to maxMapSide.
bool mapSize(const QByteArray &text, int *width, int *height);
// A map zoom level from 1 to 18.
bool zoom(const QByteArray &text, int *zoom);

} // namespace QueryValues

#endif
