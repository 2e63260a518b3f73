#ifndef ALIGNEDTIMER_H
#define ALIGNEDTIMER_H

#include <QObject>

class QTimer;

// A repeating timer whose period is a window of seconds, so that a device may wake for several
// timers at once anywhere inside it. On the desktop nothing aligns wake-ups: it fires at the
// minimum interval. timeout() is an ordinary public signal, so a test can emit it in place of
// the clock.
class AlignedTimer : public QObject
{
    Q_OBJECT
public:
    explicit AlignedTimer(QObject *parent = nullptr);

    // Both in seconds. A change while running takes effect at once and restarts the period.
    void setMinimumInterval(int seconds);
    void setMaximumInterval(int seconds);
    int minimumInterval() const { return m_minimum; }
    int maximumInterval() const { return m_maximum; }

    bool isActive() const;

public slots:
    void start();
    void stop();

signals:
    void timeout();
    // The period began anew: start() was called, or an interval changed while running.
    void started();

private:
    QTimer *m_timer;
    int m_minimum = 0;
    int m_maximum = 0;
};

#endif
