#ifndef POSITIONLOG_H
#define POSITIONLOG_H

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QString>

// A position source that replays an NMEA log from tests/data/position, as a receiver would have
// sent it. A log that cannot be opened gives a source that fails as soon as it is asked.
inline QGeoPositionInfoSource *positionLog(const QString &name)
{
    auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    source->setDevice(new QFile(QStringLiteral(KELOTUVO_TEST_DATA "/position/") + name, source));
    return source;
}

#endif
