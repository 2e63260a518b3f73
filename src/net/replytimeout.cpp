#include "replytimeout.h"

#include <QNetworkReply>
#include <QTimer>

int ReplyTimeout::s_interval = 30000;

ReplyTimeout::ReplyTimeout(QNetworkReply *reply)
    : QObject(reply)
    , m_reply(reply)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ReplyTimeout::expire);
    const auto restart = [this] { m_timer->start(s_interval); };
    connect(reply, &QNetworkReply::downloadProgress, this, restart);
    connect(reply, &QNetworkReply::uploadProgress, this, restart);
    connect(reply, &QNetworkReply::finished, m_timer, &QTimer::stop);
    m_timer->start(s_interval);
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
int ReplyTimeout::interval() { return s_interval; }

void ReplyTimeout::expire()
{
    m_expired = true;
    m_reply->abort();
}
