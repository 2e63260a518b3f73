#include "textlinks.h"

#include "emotionnames.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>

namespace {

const QRegularExpression &tokens()
{
    static const QRegularExpression pattern(
            QStringLiteral("(?<address>https?://[A-Za-z0-9\\-._~:/?#\\[\\]@!$&'()*+,;=%]+)"
                           "|(?<topic>#[^#\\s](?:[^#\\r\\n]*[^#\\s])?#)"
                           "|(?<![A-Za-z0-9_.])@(?<name>[\\w\\-]+)"
                           "|\\[(?<emotion>[A-Za-z0-9_\\-]{1,32})\\]"),
            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Enough for any text the service takes; a longer one is cut here.
constexpr int shownLength = 10000;

// The part of a text that pages show.
QString shownPart(const QString &text)
{
    if (text.size() <= shownLength)
        return text;
    const int cut = text.at(shownLength - 1).isHighSurrogate() ? shownLength - 1 : shownLength;
    return text.left(cut) + QChar(0x2026);
}

// The explicit direction controls: embeddings and overrides (ended by PDF) and isolates (ended
// by PDI).
constexpr char16_t popDirectionalFormatting = 0x202C;
constexpr char16_t popDirectionalIsolate = 0x2069;
constexpr char16_t firstStrongIsolate = 0x2068;

bool isDirectionControl(QChar c)
{
    return (c.unicode() >= 0x202A && c.unicode() <= 0x202E)
        || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
}

// What ends the directions a text leaves open, innermost first. A PDF ends only an embedding
// or override opened inside the innermost open isolate; a PDI ends that isolate and everything
// opened inside it.
QString closers(const QString &text)
{
    QString open; // the closer of each open control, outermost first
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x202A: // LRE
        case 0x202B: // RLE
        case 0x202D: // LRO
        case 0x202E: // RLO
            open.append(QChar(popDirectionalFormatting));
            break;
        case 0x2066: // LRI
        case 0x2067: // RLI
        case 0x2068: // FSI
            open.append(QChar(popDirectionalIsolate));
            break;
        case popDirectionalFormatting:
            if (open.endsWith(QChar(popDirectionalFormatting)))
                open.chop(1);
            break;
        case popDirectionalIsolate: {
            const int isolate = open.lastIndexOf(QChar(popDirectionalIsolate));
            if (isolate >= 0)
                open.truncate(isolate);
            break;
        }
        default:
            break;
        }
    }
    std::reverse(open.begin(), open.end());
    return open;
}

QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

// A topic as styled text with no line break opportunity inside it. A word joiner goes between
// two characters as the reader sees them (never inside one, such as a letter and its accent, or
// a surrogate pair), and a space becomes a no-break space: the entity, since styled text makes
// a plain space of every raw white space.
QString unbroken(const QString &topic)
{
    constexpr char16_t wordJoiner = 0x2060;
    QString out;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, topic);
    int from = 0;
    for (int to = graphemes.toNextBoundary(); to > 0; to = graphemes.toNextBoundary()) {
        if (from > 0)
            out += QChar(wordJoiner);
        const QString character = topic.mid(from, to - from);
        out += character == QLatin1String(" ") ? QStringLiteral("&nbsp;") : escaped(character);
        from = to;
    }
    return out;
}

// shown is styled text already; href holds no quote: styled text would end the attribute there.
QString link(const QString &href, const QString &shown, bool isolated)
{
    const QString text = isolated ? QChar(firstStrongIsolate) + shown + QChar(popDirectionalIsolate)
                                  : shown;
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href, text);
}

// One of the client's own pictures, square, in the middle of its line. The source is a path
// the client made, never a text's: it holds no quote. Styled text drops a white space that
// touches a picture, so that "nice [good]" would run the word into it; a zero-width space on
// each side keeps the writer's spaces apart from the picture, and lets a line break there.
QString picture(const QString &source, int size)
{
    constexpr char16_t zeroWidthSpace = 0x200B;
    return QChar(zeroWidthSpace)
            + QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\" align=\"middle\">")
                      .arg(source)
                      .arg(size)
            + QChar(zeroWidthSpace);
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

QString TextLinks::richText(const QString &whole, int emotionSize)
{
    const QString text = shownPart(whole);
    const bool setsDirections = std::any_of(text.cbegin(), text.cend(), isDirectionControl);
    QString out;
    int done = 0; // text before this position is in out
    int from = 0;
    while (true) {
        const QRegularExpressionMatch match = tokens().match(text, from);
        if (!match.hasMatch())
            break;
        int start = match.capturedStart();
        int end = match.capturedEnd();
        QString linked;
        if (match.capturedLength(QStringLiteral("address")) > 0) {
            const QString address = match.captured(QStringLiteral("address"));
            const int length = addressLength(address);
            end = start + length;
            if (length > address.indexOf(QLatin1String("://")) + 3) {
                QString href = address.left(length);
                href.replace(QLatin1Char('\''), QLatin1String("%27"));
                linked = link(href, escaped(address.left(length)), setsDirections);
            }
        } else if (match.capturedLength(QStringLiteral("topic")) > 0) {
            const QString topic = match.captured(QStringLiteral("topic"));
            linked = link(QStringLiteral("topic:") + percentEncoded(topic.mid(1, topic.size() - 2)),
                          unbroken(topic), setsDirections);
        } else if (match.capturedLength(QStringLiteral("name")) > 0) {
            const QString name = match.captured(QStringLiteral("name"));
            linked = link(QStringLiteral("user:") + percentEncoded(name),
                          escaped(QLatin1Char('@') + name), setsDirections);
        } else {
            const QString name = match.captured(QStringLiteral("emotion"));
            if (EmotionNames::contains(name))
                linked = picture(EmotionNames::picture(name), emotionSize);
        }
        if (!linked.isEmpty()) {
            out += escaped(text.mid(done, start - done)) + linked;
            done = end;
        }
        from = end > start ? end : start + 1;
    }
    return out + escaped(text.mid(done)) + closers(text);
}

QString TextLinks::plainText(const QString &whole)
{
    const QString text = shownPart(whole);
    return text + closers(text);
}
