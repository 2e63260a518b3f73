/*
 * Turns plain text into styled text by scanning it with one pattern that finds addresses,
 * "#topic#" tokens and "@name" mentions, and wrapping each in a link while escaping the text
 * between them. richText keeps two positions: done marks how much of the input is already in the
 * output, and from marks where the next search begins. A match that yields no link leaves done
 * alone, so its text is escaped later with the rest. addressLength trims what the pattern took too
 * greedily before the link is made.
 */
#include "textlinks.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Built once on first use. Inside a URL, '#' and '@' stay part of the address because the address
// match starts earlier and takes them.
const QRegularExpression &tokens()
{
    static const QRegularExpression pattern(
            QStringLiteral("(?<address>https?://[A-Za-z0-9\\-._~:/?#\\[\\]@!$&'()*+,;=%]+)"
                           "|(?<topic>#[^#\\s](?:[^#\\r\\n]*[^#\\s])?#)"
                           "|(?<![A-Za-z0-9_.])@(?<name>[\\w\\-]+)"),
            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString escaped(const QString &text)
{
    // Escapes first, so the inserted <br> tags are not escaped themselves. CRLF is replaced before
    // a bare LF, so one break yields one <br>.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

QString link(const QString &href, const QString &shown)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), escaped(shown));
}

// Sentence punctuation after an address belongs to the sentence; a closing bracket does only
// when the address opened none.
int addressLength(const QString &address)
{
    int length = address.size();
    while (length > 0) {
        const QChar last = address.at(length - 1);
        if (QStringLiteral(".,;:!?'\"").contains(last)) {
            --length;
        } else if (last == QLatin1Char(')')
                   && address.leftRef(length).count(QLatin1Char('('))
                           < address.leftRef(length).count(QLatin1Char(')'))) {
            --length;
        } else {
            break;
        }
    }
    return length;
}

QString percentEncoded(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

} // namespace

QString TextLinks::richText(const QString &text)
{
    QString out;
    int done = 0; // text before this position is in out
    int from = 0;
    while (true) {
        // Searches from `from`, not `done`, so a match that was rejected is not found again.
        const QRegularExpressionMatch match = tokens().match(text, from);
        if (!match.hasMatch())
            break;
        int start = match.capturedStart();
        int end = match.capturedEnd();
        QString linked;
        // An unmatched group has captured length 0, so the branch taken is the alternative that
        // matched.
        if (match.capturedLength(QStringLiteral("address")) > 0) {
            const QString address = match.captured(QStringLiteral("address"));
            const int length = addressLength(address);
            end = start + length;
            if (length > address.indexOf(QLatin1String("://")) + 3)
                linked = link(address.left(length), address.left(length));
        } else if (match.capturedLength(QStringLiteral("topic")) > 0) {
            const QString topic = match.captured(QStringLiteral("topic"));
            // The href gets the name between the two '#', percent-encoded. The shown text keeps
            // both '#'.
            linked = link(QStringLiteral("topic:") + percentEncoded(topic.mid(1, topic.size() - 2)),
                          topic);
        } else {
            const QString name = match.captured(QStringLiteral("name"));
            linked = link(QStringLiteral("user:") + percentEncoded(name), QLatin1Char('@') + name);
        }
        if (!linked.isEmpty()) {
            out += escaped(text.mid(done, start - done)) + linked;
            done = end;
        }
        // Resumes at the trimmed end, so trimmed punctuation is searched again as ordinary text.
        // The start + 1 step keeps the loop moving if a match is empty.
        from = end > start ? end : start + 1;
    }
    // Whatever follows the last link is escaped. With no match at all, the whole text is simply
    // escaped.
    return out + escaped(text.mid(done));
}
