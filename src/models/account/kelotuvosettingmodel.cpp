/*
 * Reads and writes the preferences through QSettings under the Kelo organization and the MicroBlog
 * application. Shared preferences live in the Setting group, and recent topics live in a group
 * named by the user id. Read mode and text size are cached in members that the constructor loads,
 * while desktop notifications and audio mode are read from the store each time.
 */
#include "kelotuvosettingmodel.h"

#include <QSettings>
#include <QVariant>

namespace {

const QString settingGroup = QStringLiteral("Setting");
const QString readModeKey = QStringLiteral("readMode");
const QString audioModeKey = QStringLiteral("audioMode");
const QString recentTopicKey = QStringLiteral("recentTopic");
const QString desktopNotificationsKey = QStringLiteral("desktopNotifications");
const QString textSizeKey = QStringLiteral("textSize");

// The pages' text at each step: normal, large, larger.
constexpr qreal textScales[KeloTuvoSettingModel::textSizeSteps] = {1.0, 1.15, 1.3};

// Out-of-range steps fall back to 0, not to the nearest end: 3 and -1 both become 0.
int boundedTextSize(int step)
{
    return step >= 0 && step < KeloTuvoSettingModel::textSizeSteps ? step : 0;
}

// fallback is returned when the key was never stored.
QVariant readValue(const QString &group, const QString &key, const QVariant &fallback)
{
    QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
    settings.beginGroup(group);
    const QVariant value = settings.value(key, fallback);
    settings.endGroup();
    return value;
}

void writeValue(const QString &group, const QString &key, const QVariant &value)
{
    QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
}

} // namespace

KeloTuvoSettingModel::KeloTuvoSettingModel(QObject *parent)
    : QObject(parent)
{
    readReadMode();
    // A stored step outside 0 to 2 loads as 0.
    m_textSize = boundedTextSize(readValue(settingGroup, textSizeKey, 0).toInt());
}

void KeloTuvoSettingModel::setReadMode(int readMode)
{
    if (readMode == m_readMode)
        return;
    m_readMode = readMode;
    emit readModeChanged();
}

void KeloTuvoSettingModel::saveReadMode(int readMode)
{
    writeValue(settingGroup, readModeKey, readMode);
}

void KeloTuvoSettingModel::readReadMode()
{
    setReadMode(readValue(settingGroup, readModeKey, 0).toInt());
}

void KeloTuvoSettingModel::saveAudioMode(bool audioMode)
{
    writeValue(settingGroup, audioModeKey, audioMode);
}

bool KeloTuvoSettingModel::readAudioMode()
{
    return readValue(settingGroup, audioModeKey, false).toBool();
}

void KeloTuvoSettingModel::saveRecentTopic(QString userId, QString recentTopic)
{
    // The user id is the group, so each account keeps one recent topic of its own, and a new one
    // replaces the old.
    writeValue(userId, recentTopicKey, recentTopic);
}

QString KeloTuvoSettingModel::loadRecentTopic(QString userId)
{
    return readValue(userId, recentTopicKey, QString()).toString();
}

bool KeloTuvoSettingModel::desktopNotifications() const
{
    // A value that was never stored means on.
    return readValue(settingGroup, desktopNotificationsKey, true).toBool();
}

void KeloTuvoSettingModel::setDesktopNotifications(bool on)
{
    // Compares with the stored value, so the signal fires only when the store actually changes.
    if (on == desktopNotifications())
        return;
    writeValue(settingGroup, desktopNotificationsKey, on);
    emit desktopNotificationsChanged();
}

void KeloTuvoSettingModel::setTextSize(int step)
{
    // Bounded before the comparison: at step 1, setTextSize(7) stores and announces 0.
    step = boundedTextSize(step);
    if (step == m_textSize)
        return;
    m_textSize = step;
    writeValue(settingGroup, textSizeKey, step);
    emit textSizeChanged();
}

qreal KeloTuvoSettingModel::textScale() const
{
    // m_textSize is only ever set through boundedTextSize, so the index stays within the three
    // scales.
    return textScales[m_textSize];
}
