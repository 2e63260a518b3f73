#ifndef QFILELOGGER_H
#define QFILELOGGER_H

#include <QString>

#include <cstdarg>

// Appends sparse diagnostic traces to "MeegoMobileLog.txt" in the documents folder
// (KELOTUVO_LOG_DIR replaces the folder), readable by its owner only. Every call opens, appends
// and closes; a file that cannot be opened loses the entry silently.
class QFileLogger
{
public:
    void OutputLog(const QString &text);
    void OutputLogInfoString(const char *file, int line, const char *function, const QString &message);
    void OutputLogInfoString(const char *file, int line, const char *function, const char *message);
    void OutputLogInfo(const char *file, int line, const char *function, const char *format, ...)
            Q_ATTRIBUTE_FORMAT_PRINTF(5, 6);
    void OutputLogFuncIn(const char *file, int line, const char *function, const char *format, ...)
            Q_ATTRIBUTE_FORMAT_PRINTF(5, 6);
    void OutputLogFuncOut(const char *file, int line, const char *function, const char *format, ...)
            Q_ATTRIBUTE_FORMAT_PRINTF(5, 6);

    // The file the entries go to.
    static QString logFilePath();

private:
    void writeEntry(const char *file, int line, const char *function, const char *marker,
                    const QString &message);
    void writeFormatted(const char *file, int line, const char *function, const char *marker,
                        const char *format, va_list args);
};

#endif
