#ifndef DRIVERUN_H
#define DRIVERUN_H

#include <QByteArray>
#include <QStringList>
#include <QUrl>

// Runs the drive (tests/drive, the real application driven like a user) under xvfb-run in a
// 480x854 screen against the service at base, with a cache, account store and settings of its
// own. Returns what it printed; *status is its exit code, or -1 when it crashed or did not end
// within timeoutMs.
QByteArray runDrive(const QUrl &base, const QStringList &arguments, int *status,
                    int timeoutMs = 240000);

#endif
