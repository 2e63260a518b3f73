#ifndef TESTDATA_H
#define TESTDATA_H

#include <QByteArray>
#include <QFile>
#include <QString>

// Reads a fixture from tests/data; an empty array when the file is missing.
inline QByteArray readTestData(const QString &name)
{
    QFile file(QStringLiteral(KELOTUVO_TEST_DATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif
