#ifndef TIMETEXT_H
#define TIMETEXT_H

#include <QDateTime>
#include <QString>

// The time of a post, comment or message as the reader sees it. The service writes its times
// on its own clock with the offset beside it ("Tue Nov 30 15:49:25 +0800 2010"); the pages show
// them on the reader's clock (the local time zone) in the locale's forms.
namespace TimeText {

// The service's time as a moment; invalid when the text is not in the service's form.
QDateTime parse(const QString &serviceTime);

// How long ago, for a list row: "now" (also for a moment up to five minutes ahead of now, a
// clock that runs ahead), "5 min", "3 h" (earlier today), "yesterday 21:04"; before that the
// date in the locale's short form, without the year in now's year. A text that is not in the
// service's form is shown as the service gave it.
QString forReader(const QString &serviceTime, const QDateTime &now);

// The date and time to the minute, in the locale's short form; a text that is not in the
// service's form is shown as the service gave it.
QString exact(const QString &serviceTime);

} // namespace TimeText

#endif
