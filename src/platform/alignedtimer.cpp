/*
 * Wraps one QTimer that fires at the minimum interval. The maximum is only stored.
 */
#include "alignedtimer.h"

#include <QTimer>

AlignedTimer::AlignedTimer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    // Minutes apart, a few seconds late costs nothing and lets the system batch wake-ups.
    m_timer->setTimerType(Qt::VeryCoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &AlignedTimer::timeout);
}

void AlignedTimer::setMinimumInterval(int seconds)
{
    // A negative value becomes 0, and a 0 interval makes the QTimer fire at each pass of the event
    // loop.
    m_minimum = qMax(0, seconds);
    // Read before setInterval, which restarts an active QTimer, so started() marks the new period.
    const bool running = m_timer->isActive();
    m_timer->setInterval(m_minimum * 1000);
    if (running)
        emit started();
}

void AlignedTimer::setMaximumInterval(int seconds)
{
    m_maximum = qMax(0, seconds);
}

bool AlignedTimer::isActive() const
{
    return m_timer->isActive();
}

void AlignedTimer::start()
{
    m_timer->start();
    emit started();
}

void AlignedTimer::stop()
{
    m_timer->stop();
}
