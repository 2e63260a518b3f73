/*
 * Wraps one position source so that a request ends in at most one found() or unavailable().
 * locate() sets m_asking; whichever of an answer, a failure or stop() comes first clears it, and
 * every handler returns early once it is clear.
 */
#include "positionfinder.h"

#include "kelotuvolog.h"

#include <QGeoPositionInfoSource>

PositionFinder::PositionFinder(QObject *parent)
    : QObject(parent)
{
}

void PositionFinder::setSource(QGeoPositionInfoSource *source)
{
    // Clearing m_asking drops a request begun with the old source; deleting that source also
    // disconnects its signals.
    m_asking = false;
    delete m_source;
    m_source = source;
    // Set also for null, so locate() never makes the default source once "none" was chosen.
    m_sourceChosen = true;
    if (!m_source)
        return;
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated,
            this, &PositionFinder::positionUpdated);
    connect(m_source, &QGeoPositionInfoSource::updateTimeout,
            this, [this] { failed(tr("The position did not come in time.")); });
    connect(m_source, qOverload<QGeoPositionInfoSource::Error>(&QGeoPositionInfoSource::error),
            this, [this](QGeoPositionInfoSource::Error error) {
        switch (error) {
        case QGeoPositionInfoSource::AccessError:
            failed(tr("Access to the position was denied."));
            break;
        case QGeoPositionInfoSource::ClosedError:
            failed(tr("The positioning service is not running."));
            break;
        case QGeoPositionInfoSource::UnknownSourceError:
            failed(tr("The positioning service failed."));
            break;
        case QGeoPositionInfoSource::NoError:
            break;
        }
    });
}

void PositionFinder::locate()
{
    if (!m_sourceChosen)
        setSource(QGeoPositionInfoSource::createDefaultSource(nullptr));
    // A call while a request runs joins it instead of asking again.
    if (m_asking)
        return;
    m_asking = true;
    // m_asking is set first so that failed() does emit unavailable, here with an empty reason.
    if (!m_source) {
        failed(QString());
        return;
    }
    qCDebug(lcKelo) << "asking" << m_source->sourceName() << "for the position";
    // A source may answer from inside the request (one that cannot open its device does).
    m_source->requestUpdate(requestTimeout);
}

void PositionFinder::stop()
{
    m_asking = false;
}

void PositionFinder::positionUpdated(const QGeoPositionInfo &info)
{
    if (!m_asking)
        return;
    // An invalid reading ends the request as a failure instead of waiting for another update.
    if (!info.isValid() || !info.coordinate().isValid()) {
        failed(tr("The device gave no valid position."));
        return;
    }
    m_asking = false;
    emit found(info.coordinate());
}

void PositionFinder::failed(const QString &reason)
{
    if (!m_asking)
        return;
    m_asking = false;
    qCDebug(lcKelo) << "no position:" << reason;
    emit unavailable(reason);
}
