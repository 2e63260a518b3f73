#ifndef KELOTUVOLOG_H
#define KELOTUVOLOG_H

#include <QLoggingCategory>

// The client's debug traces. Off on the console by default; `--verbose` or
// QT_LOGGING_RULES="kelotuvo.debug=true" turns them on. Warnings about real faults stay on.
Q_DECLARE_LOGGING_CATEGORY(lcKelo)

#endif
