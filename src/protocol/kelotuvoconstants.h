#ifndef KELOTUVOCONSTANTS_H
#define KELOTUVOCONSTANTS_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Keys issued to the client by the service operator, and the hosts it talks to.
// The two base URLs are build constants that KELOTUVO_API_BASE and KELOTUVO_GEO_BASE override
// at run time. Header-only so that tools beside the client can share the same values.
namespace KeloTuvoConstants {

constexpr quint32 consumerKey = 3085527164u;
constexpr const char appKey[] = "3085527164";
constexpr const char consumerSecret[] = "3f9a0c5e7b21d846a0e9c3b5d7f1e248";
constexpr const char geocodingToken[] = "5d2e8b7a19c04f63b8e1a7d3c6f90b24";
constexpr const char refererHost[] = KELOTUVO_REFERER_HOST;

inline QString baseFromEnvironment(const char *variable, const char *fallback)
{
    QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        value = QString::fromLatin1(fallback);
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

// Base URL of the microblog API, without a trailing slash.
inline QString apiBase()
{
    return baseFromEnvironment("KELOTUVO_API_BASE", KELOTUVO_DEFAULT_API_BASE);
}

// Base URL of the reverse-geocoding service, without a trailing slash.
inline QString geoBase()
{
    return baseFromEnvironment("KELOTUVO_GEO_BASE", KELOTUVO_DEFAULT_GEO_BASE);
}

} // namespace KeloTuvoConstants

#endif
