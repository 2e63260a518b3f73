/*
 * Reads numeric query texts into doubles or ints with range checks. center and mapSize split the
 * text and pass each part to coordinate or whole. Any bad part gives false.
 */
#include "queryvalues.h"

#include <QList>

#include <cmath>

namespace {

bool whole(const QByteArray &text, int low, int high, int *value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok && *value >= low && *value <= high;
}

} // namespace

namespace QueryValues {

bool coordinate(const QByteArray &text, double low, double high, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value) && *value >= low && *value <= high;
}

bool center(const QByteArray &text, double *longitude, double *latitude)
{
    const QList<QByteArray> parts = text.split(',');
    // The longitude comes first, e.g. "116.4,39.9"; both parts must be valid.
    return parts.size() == 2 && coordinate(parts.at(0), -180, 180, longitude)
        && coordinate(parts.at(1), -90, 90, latitude);
}

bool mapSize(const QByteArray &text, int *width, int *height)
{
    const QList<QByteArray> sides = text.split('x');
    // Only a lower-case 'x' separates the sides, as in "300x200".
    return sides.size() == 2 && whole(sides.at(0), 1, maxMapSide, width)
        && whole(sides.at(1), 1, maxMapSide, height);
}

bool zoom(const QByteArray &text, int *zoom)
{
    return whole(text, 1, 18, zoom);
}

} // namespace QueryValues
