/*
 * Guards a reply with a single-shot timer that each upload or download progress restarts and the
 * reply's finish stops. On expiry the guard marks itself and aborts the reply, and timedOut()
 * finds it among the reply's children to tell that abort from others.
 */
#include "replytimeout.h"

#include <QNetworkReply>
#include <QTimer>

// Unset until the first exchange: then 30 s, unless KELOTUVO_TRANSFER_TIMEOUT_MS names another
// positive limit in milliseconds (tests shorten it).
int ReplyTimeout::s_interval = 0;

ReplyTimeout::ReplyTimeout(QNetworkReply *reply)
    : QObject(reply)
    , m_reply(reply)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ReplyTimeout::expire);
    const auto restart = [this] { m_timer->start(interval()); };
    connect(reply, &QNetworkReply::downloadProgress, this, restart);
    connect(reply, &QNetworkReply::uploadProgress, this, restart);
    connect(reply, &QNetworkReply::finished, m_timer, &QTimer::stop);
    m_timer->start(interval());
}

void ReplyTimeout::attach(QNetworkReply *reply)
{
    new ReplyTimeout(reply);
}

bool ReplyTimeout::timedOut(const QNetworkReply *reply)
{
    const ReplyTimeout *guard = reply ? reply->findChild<ReplyTimeout *>() : nullptr;
    return guard && guard->m_expired;
}

void ReplyTimeout::setInterval(int milliseconds) { s_interval = milliseconds; }
int ReplyTimeout::interval()
{
    // Zero or less means unset, so after setInterval(0) the next call reads the variable again:
    // "500" gives 500 ms, while "abc" or "-5" gives 30000.
    if (s_interval <= 0) {
        bool ok = false;
        const int milliseconds = qEnvironmentVariableIntValue("KELOTUVO_TRANSFER_TIMEOUT_MS", &ok);
        s_interval = ok && milliseconds > 0 ? milliseconds : 30000;
    }
    return s_interval;
}

void ReplyTimeout::expire()
{
    m_expired = true;
    m_reply->abort();
}
