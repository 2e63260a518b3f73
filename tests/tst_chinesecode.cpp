/*
 * Checks that ChineseCode::getInitialLetter maps the first character of a text to an upper-case
 * pinyin initial, or a blank when it has none. Data rows cover Latin letters, other signs,
 * characters picked by their GB2312 code, and the two ends of the level-2 table. Each character is
 * built from its area-position code through Qt's GB2312 codec.
 */
#include "chinesecode.h"

#include <QTextCodec>
#include <QtTest>

namespace {

// The character at a GB2312 area-position code, such as 1601 for the first level-1 character.
QString gb2312Character(int code)
{
    // Each byte is a two-digit half of the code plus 160. For 1601 that gives 16 + 160 = 176
    // (0xB0) and 1 + 160 = 161 (0xA1). Codes whose halves fall outside 1 to 94 make bytes the
    // codec may not map.
    const char bytes[] = {char(code / 100 + 160), char(code % 100 + 160)};
    return QTextCodec::codecForName("GB2312")->toUnicode(bytes, 2);
}

// The code of level-2 table position p (1 to 3008): rows of 94 positions from row 56.
int level2Code(int position)
{
    // Position 1 gives 5601, position 95 gives 5701, and position 3008 gives (56 + 31) * 100 + 93
    // + 1 = 8794, the last level-2 code tested above.
    return (56 + (position - 1) / 94) * 100 + (position - 1) % 94 + 1;
}

}

class TestChineseCode : public QObject
{
    Q_OBJECT
private slots:
    void initialLetter_data();
    void initialLetter();
    void level2TableEnds_data();
    void level2TableEnds();
};

void TestChineseCode::initialLetter_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("letter");

    QTest::newRow("empty") << "" << " ";
    QTest::newRow("lower-case Latin") << "a" << "A";
    QTest::newRow("Latin word") << "apple pie" << "A";
    QTest::newRow("upper-case Latin") << "Zoo" << "Z";
    QTest::newRow("Latin before Chinese") << u8"x中国" << "X";
    QTest::newRow("digit") << "2010" << " ";
    QTest::newRow("digit before Latin") << "3d" << " ";
    QTest::newRow("topic marks") << "#topic#" << " ";
    QTest::newRow("at sign") << "@amy" << " ";
    QTest::newRow("blank") << " amy" << " ";
    QTest::newRow("full-width comma") << u8"，好" << " ";
    QTest::newRow("full-width Latin") << u8"Ａ" << " ";
    QTest::newRow("character outside GB2312") << u8"\U0001F600" << " ";

    // Level 1, ordered by pinyin: the first and last codes and the edges of a range.
    QTest::newRow("first level-1, 1601") << gb2312Character(1601) << "A";
    QTest::newRow("last A, 1636") << gb2312Character(1636) << "A";
    QTest::newRow("first B, 1637") << gb2312Character(1637) << "B";
    QTest::newRow("last H, 2786") << gb2312Character(2786) << "H";
    QTest::newRow("first J, 2787") << gb2312Character(2787) << "J";
    QTest::newRow("last level-1, 5589") << gb2312Character(5589) << "Z";
    QTest::newRow("only the first character counts") << u8"北京" << "B";
    QTest::newRow("level-1 ai") << u8"爱" << "A";
    QTest::newRow("level-1 e") << u8"鹅" << "E";
    QTest::newRow("level-1 guo") << u8"国家" << "G";
    QTest::newRow("level-1 hao") << u8"好" << "H";
    QTest::newRow("level-1 ni") << u8"你" << "N";
    QTest::newRow("level-1 ou") << u8"欧" << "O";
    QTest::newRow("level-1 ri") << u8"日本" << "R";
    QTest::newRow("level-1 shang") << u8"上海" << "S";
    QTest::newRow("level-1 wo") << u8"我" << "W";
    QTest::newRow("level-1 xin") << u8"心" << "X";
    QTest::newRow("level-1 yi") << u8"一" << "Y";
    QTest::newRow("level-1 zhong") << u8"中国" << "Z";

    // Level 2, ordered by radical, through the table.
    QTest::newRow("first level-2, 5601") << gb2312Character(5601) << "C";
    QTest::newRow("last level-2, 8794") << gb2312Character(8794) << "Z";
    QTest::newRow("level-2 kou, 6050") << u8"芤" << "K";
    QTest::newRow("level-2 jue, 6540") << u8"崛起" << "J";
    QTest::newRow("level-2 qie, 7010") << u8"妾" << "Q";
    QTest::newRow("level-2 ke, 7520") << u8"氪" << "K";
    QTest::newRow("level-2 bo, 8030") << u8"鹁" << "B";
    QTest::newRow("level-2 cu, 8501") << u8"酢" << "C";
}

void TestChineseCode::initialLetter()
{
    QFETCH(QString, content);
    QFETCH(QString, letter);
    ChineseCode code;
    // Each check uses a fresh ChineseCode, so no row depends on state left by another.
    QCOMPARE(code.getInitialLetter(content), letter);
}

// The level-2 table starts and ends with these letters, position by position.
void TestChineseCode::level2TableEnds_data()
{
    QTest::addColumn<int>("firstPosition");
    QTest::addColumn<QString>("letters");
    // The "start" row covers positions 1 to 48 (codes 5601 to 5648). The "end" row covers
    // positions 2989 to 3008 (codes 8775 to 8794), so it ends at the last position of the table.
    QTest::newRow("start") << 1 << "CJWGNSPGCENEGYPBTWXZDXYKYGTPJNMJQMBSGZSCYJSYYFPG";
    QTest::newRow("end") << 2989 << "LDCYXYQDLQCAFYWYXQHZ";
}

void TestChineseCode::level2TableEnds()
{
    QFETCH(int, firstPosition);
    QFETCH(QString, letters);
    ChineseCode code;
    QString found;
    // The loop runs once per expected letter and appends one letter for each position. A mismatch
    // therefore shows up in QCOMPARE at its place in the string.
    for (int position = firstPosition; position < firstPosition + letters.size(); ++position)
        found += code.getInitialLetter(gb2312Character(level2Code(position)));
    QCOMPARE(found, letters);
}

QTEST_GUILESS_MAIN(TestChineseCode)
#include "tst_chinesecode.moc"
