#ifndef REPLYTIMEOUT_H
#define REPLYTIMEOUT_H

#include <QObject>

class QNetworkReply;
class QTimer;

// Ends an exchange that has been silent for too long: the reply is aborted and marked, so its
// owner reports a time-out (error 4) rather than a cancellation. Any progress restarts the
// clock. The guard is a child of the reply and goes with it.
class ReplyTimeout : public QObject
{
    Q_OBJECT
public:
    static void attach(QNetworkReply *reply);
    static bool timedOut(const QNetworkReply *reply);

    // Inactivity limit of every exchange, in milliseconds (30 s unless changed).
    static void setInterval(int milliseconds);
    static int interval();

private:
    explicit ReplyTimeout(QNetworkReply *reply);
    void expire();

    QNetworkReply *m_reply;
    QTimer *m_timer;
    bool m_expired = false;

    static int s_interval;
};

#endif
