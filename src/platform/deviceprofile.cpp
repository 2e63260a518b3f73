/*
 * Reads ringtone volumes from the application's settings, each kept within 0 to 100.
 */
#include "deviceprofile.h"

#include <QSettings>

namespace {
int volume(const char *key, int fallback)
{
    QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
    // A stored 150 reads as 100, text that is not a number as 0, and a missing key as the
    // fallback.
    return qBound(0, settings.value(QLatin1String(key), fallback).toInt(), 100);
}
}

int DeviceProfile::messageRingtoneVolume() const
{
    return volume("device/messageRingtoneVolume", 60);
}

int DeviceProfile::voiceRingtoneVolume() const
{
    return volume("device/voiceRingtoneVolume", 80);
}
