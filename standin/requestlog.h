#ifndef REQUESTLOG_H
#define REQUESTLOG_H

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <deque>
#include <mutex>

// One line per request answered: verb, path and raw query as they arrived (the values of
// passwords, tokens and signatures shown as "***"), whether the signature held, the caller,
// the status, and the fault injected if any. The lines go to a file or to standard error when
// asked, and the latest ones stay in memory for the admin path.
class RequestLog
{
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog &) = delete;
    RequestLog &operator=(const RequestLog &) = delete;

    // "-" is standard error.
    bool open(const QString &path, QString *error);
    // A request target as the log shows it: each secret query value replaced by "***".
    static QByteArray masked(const QByteArray &target);
    void record(const QByteArray &line);
    QByteArray recent() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::FILE *m_sink = nullptr;
    bool m_ownsSink = false;
    std::deque<QByteArray> m_recent;
};

#endif
