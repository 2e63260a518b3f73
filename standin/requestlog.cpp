/*
 * Keeps the most recent request lines in memory and can also append each one to a file or to
 * standard error. open picks the output once, record adds a line to both places under one mutex,
 * recent joins what memory still holds, and clear empties memory only. masked is static and works
 * on a request target before it becomes part of a recorded line.
 */
#include "requestlog.h"

#include "oauthcheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

// Once this many lines are held, each new line pushes out the oldest, so memory use stays bounded.
constexpr size_t keptLines = 10000;

// Query items whose values let whoever reads the log log in or sign as someone.
const char *const secretItems[] = {"x_auth_password", "password", "oauth_token",
                                   "oauth_token_secret", "oauth_signature", "token"};

// The comparison is exact and case-sensitive against the already decoded name.
bool isSecret(const QByteArray &name)
{
    return std::any_of(std::begin(secretItems), std::end(secretItems),
                       [&name](const char *secret) { return name == secret; });
}

} // namespace

RequestLog::~RequestLog()
{
    // Standard error is never closed, because open leaves m_ownsSink false for it.
    if (m_ownsSink)
        std::fclose(m_sink);
}

bool RequestLog::open(const QString &path, QString *error)
{
    if (path == QLatin1String("-")) {
        m_sink = stderr;
        return true;
    }
    // Append mode keeps whatever an earlier run wrote to the same file.
    m_sink = std::fopen(path.toLocal8Bit().constData(), "a");
    if (!m_sink) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_ownsSink = true;
    return true;
}

QByteArray RequestLog::masked(const QByteArray &target)
{
    const int question = target.indexOf('?');
    if (question < 0)
        return target;
    QList<QByteArray> items = target.mid(question + 1).split('&');
    for (QByteArray &item : items) {
        const int equals = item.indexOf('=');
        // Names are decoded before the check, so "oauth%5Ftoken=abc" is masked as well; the name
        // keeps its original spelling and an item without '=' stays as it is. Example:
        // "/a?token=x&b=1" becomes "/a?token=***&b=1".
        if (equals >= 0 && isSecret(OAuthCheck::percentDecode(item.left(equals))))
            item = item.left(equals) + "=***";
    }
    return target.left(question + 1) + items.join('&');
}

void RequestLog::record(const QByteArray &line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_recent.size() >= keptLines)
        m_recent.pop_front();
    m_recent.push_back(line);
    if (m_sink) {
        std::fwrite(line.constData(), 1, size_t(line.size()), m_sink);
        std::fputc('\n', m_sink);
        // Flushing after every line makes each line appear in the file as soon as it is recorded.
        std::fflush(m_sink);
    }
}

QByteArray RequestLog::recent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray text;
    for (const QByteArray &line : m_recent)
        text += line + '\n';
    return text;
}

void RequestLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Lines already written to the sink stay there.
    m_recent.clear();
}
