#include "chinesecode.h"

#include "chinesecodelevel2.h"

#include <QTextCodec>

#include <iterator>

namespace {

// Level-1 characters (rows 16 to 55) are ordered by pinyin, so each initial covers one range
// of area-position codes, from the first code of the letter up to the first of the next.
struct Level1Range
{
    int from;
    char letter;
};

const Level1Range level1Ranges[] = {
    {1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'},
    {2433, 'G'}, {2594, 'H'}, {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'},
    {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'}, {4027, 'R'}, {4086, 'S'},
    {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'},
};
constexpr int level1End = 5590;

// Level-2 characters (rows 56 to 87) are ordered by radical and looked up one by one.
constexpr int level2First = 5601;
constexpr int level2End = 8795;
constexpr int level2Count = sizeof(level2Initials) - 1;
static_assert(level2Count == 3008, "one letter for each of the 32 rows of 94 positions");

char letterOfCode(int code)
{
    if (code >= level1Ranges[0].from && code < level1End) {
        char letter = level1Ranges[0].letter;
        for (const Level1Range &range : level1Ranges) {
            if (code < range.from)
                break;
            letter = range.letter;
        }
        return letter;
    }
    if (code >= level2First && code < level2End) {
        // Code 5601 is position 1: rows of 94 positions, counted from row 56.
        const int position = (code / 100) * 94 + code % 100 - 5264;
        if (position >= 1 && position <= level2Count)
            return level2Initials[position - 1];
    }
    return 0;
}

}

ChineseCode::ChineseCode(QObject *parent)
    : QObject(parent)
{
}

QString ChineseCode::getInitialLetter(QString content)
{
    static QTextCodec *const codec = QTextCodec::codecForName("GB2312");
    // Without the codec only Latin letters can be filed.
    const QByteArray encoded = codec ? codec->fromUnicode(content) : content.toLatin1();
    char letter = 0;
    if (encoded.size() > 1) {
        const int b0 = static_cast<unsigned char>(encoded.at(0));
        const int b1 = static_cast<unsigned char>(encoded.at(1));
        // The area-position code: (b0 - 160) * 100 + (b1 - 160).
        letter = letterOfCode(100 * b0 + b1 - 16160);
    }
    if (!letter && !encoded.isEmpty()) {
        const char first = encoded.at(0);
        if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))
            letter = first & ~0x20; // upper case
    }
    return letter ? QString(QLatin1Char(letter)) : QStringLiteral(" ");
}
