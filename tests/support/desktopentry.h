#ifndef DESKTOPENTRY_H
#define DESKTOPENTRY_H

#include <QByteArray>
#include <QFile>
#include <QString>

// The value of key in a desktop entry file (the untranslated one: "Name", not "Name[zh_CN]");
// empty when the file or the key is missing.
inline QString desktopEntryValue(const QString &file, const QString &key)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QByteArray start = key.toUtf8() + '=';
    for (const QByteArray &line : entry.readAll().split('\n')) {
        if (line.startsWith(start))
            return QString::fromUtf8(line.mid(start.size()));
    }
    return QString();
}

#endif
