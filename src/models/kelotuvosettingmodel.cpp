/*
 * Keeps preferences in QSettings. The read mode and audio mode sit under the "Setting" group, and
 * each account's recent topic sits under a group named by its user id. Every read or write builds
 * its own QSettings with the same organization and application names, so all values land in one
 * store. Only the read mode is mirrored in a property, which is loaded at construction. The save
 * calls write the store and leave the property unchanged.
 */
#include "kelotuvosettingmodel.h"

#include <QSettings>
#include <QVariant>

namespace {

const QString settingGroup = QStringLiteral("Setting");
const QString readModeKey = QStringLiteral("readMode");
const QString audioModeKey = QStringLiteral("audioMode");
const QString recentTopicKey = QStringLiteral("recentTopic");

// Gives the fallback when the key was never written.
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
    // With nothing stored this loads 0, which equals the initial m_readMode, so no change signal
    // goes out.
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
    writeValue(userId, recentTopicKey, recentTopic);
}

QString KeloTuvoSettingModel::loadRecentTopic(QString userId)
{
    return readValue(userId, recentTopicKey, QString()).toString();
}
