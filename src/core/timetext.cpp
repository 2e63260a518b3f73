#include "timetext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The service writes its month names in English whatever the reader's language.
const char *const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int monthOf(const QString &name)
{
    for (int i = 0; i < 12; ++i) {
        if (name == QLatin1String(monthNames[i]))
            return i + 1;
    }
    return 0;
}

// "+0800" as seconds east of UTC; false for anything else.
bool offsetOf(const QString &text, int *seconds)
{
    static const QRegularExpression form(QStringLiteral("^([+-])(\\d\\d)(\\d\\d)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    if (hours > 14 || minutes > 59)
        return false;
    *seconds = (hours * 3600 + minutes * 60) * (match.captured(1) == QLatin1String("-") ? -1 : 1);
    return true;
}

// The locale's short time, to the minute: some locales (C among them) show seconds there.
QString withoutSeconds(QString format)
{
    static const QRegularExpression seconds(QStringLiteral("[^hHm]?s+"));
    return format.remove(seconds);
}

// The locale's short date with its year and the separators beside it taken out: "M/d/yy" is
// "M/d", "yyyy/M/d" is "M/d", "d MMM yyyy" is "d MMM".
QString withoutYear(QString format)
{
    static const QRegularExpression year(QStringLiteral("[^dM]*y+[^dM]*"));
    return format.remove(year);
}

} // namespace

QDateTime TimeText::parse(const QString &serviceTime)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = serviceTime.trimmed().split(blanks);
    if (parts.size() != 6)
        return QDateTime();
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[2].toInt(&dayOk);
    const int year = parts[5].toInt(&yearOk);
    const QDate date(year, monthOf(parts[1]), day);
    const QTime time = QTime::fromString(parts[3], QStringLiteral("HH:mm:ss"));
    int offset = 0;
    if (!dayOk || !yearOk || !date.isValid() || !time.isValid() || !offsetOf(parts[4], &offset))
        return QDateTime();
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QString TimeText::forReader(const QString &serviceTime, const QDateTime &now)
{
    // A moment this far ahead of now still reads "now": the two clocks need not agree.
    const qint64 aheadAllowed = 5 * 60;
    const QDateTime written = parse(serviceTime);
    if (!written.isValid() || !now.isValid())
        return serviceTime;
    const QDateTime local = written.toLocalTime();
    const QDateTime here = now.toLocalTime();
    const qint64 secondsAgo = local.secsTo(here);
    const QLocale locale;

    if (secondsAgo > -aheadAllowed && secondsAgo < 60)
        return QCoreApplication::translate("TimeText", "now");
    // Counts as names: lupdate does not read an expression with a division as a count.
    const int minutes = int(secondsAgo / 60);
    const int hours = minutes / 60;
    if (secondsAgo >= 60 && secondsAgo < 3600)
        return QCoreApplication::translate("TimeText", "%n min", nullptr, minutes);
    const QString clock = locale.toString(local.time(),
                                          withoutSeconds(locale.timeFormat(QLocale::ShortFormat)));
    const QDate day = local.date();
    const QDate today = here.date();
    if (day == today)
        return secondsAgo > 0 ? QCoreApplication::translate("TimeText", "%n h", nullptr, hours) : clock;
    if (day == today.addDays(-1))
        return QCoreApplication::translate("TimeText", "yesterday %1").arg(clock);
    if (day.year() == today.year())
        return locale.toString(day, withoutYear(locale.dateFormat(QLocale::ShortFormat)));
    return locale.toString(day, QLocale::ShortFormat);
}

QString TimeText::exact(const QString &serviceTime)
{
    const QDateTime written = parse(serviceTime);
    if (!written.isValid())
        return serviceTime;
    const QLocale locale;
    return locale.toString(written.toLocalTime(),
                           withoutSeconds(locale.dateTimeFormat(QLocale::ShortFormat)));
}
