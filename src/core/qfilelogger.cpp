/*
 * Writes trace entries to a log file, opening, appending and closing it once per entry. Every
 * public entry point leads to writeEntry, which puts the source file, line and function in front,
 * and then to OutputLog, the only place that touches the file. The variadic forms first format
 * their arguments printf-style through writeFormatted. They differ only in the marker placed
 * between the function and the message.
 */
#include "qfilelogger.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdarg>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString QFileLogger::logFilePath()
{
    // When the variable is set and non-empty, it wins over the documents folder.
    QString folder = qEnvironmentVariable("KELOTUVO_LOG_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QStringLiteral("MeegoMobileLog.txt"));
}

void QFileLogger::OutputLog(const QString &text)
{
    // The traces are the user's: the file is made for its owner only, and one that an earlier
    // version left readable by others is narrowed.
    const int descriptor = ::open(QFile::encodeName(logFilePath()).constData(),
                                  O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // A failed open drops the entry without any report.
    if (descriptor < 0)
        return;
    ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    QFile file;
    // On success, QFile owns the descriptor and closes it when file goes out of scope. On failure
    // it is closed here, so it never leaks.
    if (!file.open(descriptor, QIODevice::WriteOnly | QIODevice::Append,
                   QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return;
    }
    QTextStream out(&file);
    // Qt::endl also flushes the stream into the file before it is closed.
    out << text << Qt::endl << "\r\n" << Qt::endl;
}

void QFileLogger::writeEntry(const char *file, int line, const char *function, const char *marker,
                             const QString &message)
{
    OutputLog(QStringLiteral("%1 ").arg(QLatin1String(file ? file : ""))
              + QStringLiteral("line %2 ").arg(line)
              + QLatin1String(function ? function : "") + QLatin1String(marker) + message);
}

void QFileLogger::OutputLogInfoString(const char *file, int line, const char *function,
                                      const QString &message)
{
    writeEntry(file, line, function, ": ", message);
}

void QFileLogger::OutputLogInfoString(const char *file, int line, const char *function,
                                      const char *message)
{
    // The message is read as Latin-1, so each byte above 127 shows as one Latin-1 character, not
    // as UTF-8.
    writeEntry(file, line, function, ": ", QString::fromLatin1(message ? message : ""));
}

void QFileLogger::writeFormatted(const char *file, int line, const char *function,
                                 const char *marker, const char *format, va_list args)
{
    // vasprintf consumes args. Each caller starts and ends the list around this single use.
    writeEntry(file, line, function, marker, QString::vasprintf(format, args));
}

void QFileLogger::OutputLogInfo(const char *file, int line, const char *function, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    writeFormatted(file, line, function, ": ", format, args);
    va_end(args);
}

void QFileLogger::OutputLogFuncIn(const char *file, int line, const char *function, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    writeFormatted(file, line, function, ": ---> ", format, args);
    va_end(args);
}

void QFileLogger::OutputLogFuncOut(const char *file, int line, const char *function, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    writeFormatted(file, line, function, ": <--- ", format, args);
    va_end(args);
}
