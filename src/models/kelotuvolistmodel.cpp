/*
 * Implements the parts the post and comment list models share: the editable flag, the reformatting
 * of created_at, and the setters behind the refresh time, cache-reading and busy properties the
 * pages bind to.
 */
#include "kelotuvolistmodel.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>

Qt::ItemFlags KeloTuvoListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemIsEditable;
    // Only valid indexes are editable; an invalid one keeps the base flags.
    return result;
}

QString KeloTuvoListModel::changeToKeloTime(const QString &created_at)
{
    const QStringList parts = created_at.split(QRegularExpression(QStringLiteral("\\s+")));
    if (parts.size() < 6)
        return QString();
    // For example, "Mon Jan 3 08:00:00 +0000 2011" becomes "2011 Jan 3 08:00:00".
    return QStringList{parts[5], parts[1], parts[2], parts[3]}.join(QLatin1Char(' '));
}

void KeloTuvoListModel::stampReflashTime()
{
    // Local time of day, with no date.
    m_reflashTime = QTime::currentTime().toString();
    emit reflashTimeChanged();
}

void KeloTuvoListModel::setReadingDB(bool reading)
{
    m_isReadingDB = reading;
    emit readingDBChanged();
}

void KeloTuvoListModel::setBusy(bool busy)
{
    // Unlike setReadingDB, busy signals only when its value changes.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
