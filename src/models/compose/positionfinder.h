#ifndef POSITIONFINDER_H
#define POSITIONFINDER_H

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

// Asks the device once for its position. The source is the platform's default one, made at the
// first locate() (so that a start-up which never asks loads no positioning plugin), unless one
// was given; a null source means that the device has none. Every request ends in found() or
// unavailable(), unless stop() drops it first.
class PositionFinder : public QObject
{
    Q_OBJECT
public:
    // How long the source has to answer one request, in milliseconds.
    static constexpr int requestTimeout = 15000;

    explicit PositionFinder(QObject *parent = nullptr);

    // The finder takes the source over; a source given earlier is deleted.
    void setSource(QGeoPositionInfoSource *source);
    void locate();
    // The answer to the request in flight, if one still comes, is dropped.
    void stop();

signals:
    void found(const QGeoCoordinate &coordinate);
    // No position came; reason says why in words, or is empty when that is not known.
    void unavailable(const QString &reason);

private:
    void positionUpdated(const QGeoPositionInfo &info);
    void failed(const QString &reason);

    QGeoPositionInfoSource *m_source = nullptr;
    bool m_sourceChosen = false;
    bool m_asking = false;
};

#endif
