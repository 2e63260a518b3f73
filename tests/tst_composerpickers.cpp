/*
 * Tests the composer's pickers: the emotion grid model, the recent-topic and frequent-contact
 * history models, and the topic and contact search models. init gives each test case a new SQLite
 * cache in a temporary folder, opened through the shared ListStore singleton and set to one user,
 * and cleanup closes that database before the folder goes. History is written through one model
 * and read back through another, because all of them go through the same store. Most tests attach
 * a QAbstractItemModelTester, so every insertion and removal is checked for consistency, and the
 * column helper flattens one role into a list for comparison.
 */
#include "kelotuvoemotionmodel.h"
#include "kelotuvofrequentcontactspagemodel.h"
#include "kelotuvoinserttopicpagemodel.h"
#include "kelotuvosearchcontactspagemodel.h"
#include "kelotuvosearchtopicpagemodel.h"
#include "liststore.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// init opens the store's connection under this name, and the test looks the connection up again by
// the same name to check that it is open.
const char connectionName[] = "KeloTuvoClient.db";

// One column of every row: the role's value as text.
QStringList column(const QAbstractItemModel &model, const char *roleName)
{
    // An unknown role name gives -1, so data() returns invalid variants and every entry becomes
    // empty text instead of the lookup failing.
    const int role = model.roleNames().key(roleName, -1);
    QStringList values;
    // Only column 0 is read, since the models are single-column lists.
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), role).toString();
    return values;
}

// The pages' folder: the tests lie in tests/ of the build tree, the pages in qml/ beside it.
QString pagesFolder()
{
    // The path is relative to the executable's folder, so the test depends on the build tree's
    // layout.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../qml/KeloTuvoClient/");
}

}

class TestComposerPickers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emotionPages_data();
    void emotionPages();
    void emotionPageCount_data();
    void emotionPageCount();
    void everyEmotionIsAPictureBesideThePages();

    void recentTopicsUnderHeaderAndLetters();
    void recentTopicsKeepTheNewest100();
    void topicSearch_data();
    void topicSearch();
    void frequentContactsByLetter();
    void frequentContactsKeepTheNewest20();
    void contactSearch_data();
    void contactSearch();
    void contactSearchWithTwoArguments();
    void removeAllItemListInOneRemoval();
    void rowAccessorsPastTheRows();

private:
    void storeContacts();

    // The store is a process-wide singleton that every model in these tests is handed; the test
    // does not own it, so cleanup only closes its database.
    ListStore *store = ListStore::GetInstance();
    // Held by pointer so that init can make a new, empty folder for each test case and cleanup can
    // delete it after the database is closed.
    std::unique_ptr<QTemporaryDir> dir;
};

// Every test case gets an empty cache of its own, with the history tables of one user.
void TestComposerPickers::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // This is set before createConnection so that the connection opened next belongs to this test
    // case's folder.
    qputenv("KELOTUVO_DB_DIR", dir->filePath("db").toLocal8Bit());
    store->createConnection("QSQLITE", connectionName);
    // Passing false fetches the existing connection without opening it, so this checks that
    // createConnection itself opened it.
    QVERIFY(QSqlDatabase::database(connectionName, false).isOpen());
    // History is kept per user, so a user id must be set before any model reads or writes it.
    store->setUserID("1001");
}

void TestComposerPickers::cleanup()
{
    // The database is closed before the folder is deleted, so the connection never outlives its
    // file.
    store->closeDataBase();
    dir.reset();
}

void TestComposerPickers::emotionPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QString>("name");

    // A cell counts from 0 within a page of perPage, so the flat index is page*perPage+cell; page
    // 1, cell 0 at 24 a page is entry 24.
    QTest::newRow("first") << 0 << 0 << 24 << "good.png";
    QTest::newRow("sixth") << 0 << 5 << 24 << "qinqin.png";
    QTest::newRow("first of page 2") << 1 << 0 << 24 << "taiyang.png";
    // 3*24+16 = 88, the last of the 89 emotions.
    QTest::newRow("last, page 4 cell 17") << 3 << 16 << 24 << "guzhang.png";
    // 3*24+17 = 89, one past the end, so the text is empty.
    QTest::newRow("past the last") << 3 << 17 << 24 << "";
    QTest::newRow("last cell of a full last page") << 3 << 23 << 24 << "";
    // At one a page, page 88, cell 0 is entry 88 again.
    QTest::newRow("one a page") << 88 << 0 << 1 << "guzhang.png";
    // Negative cells and pages give empty text instead of reaching an earlier entry.
    QTest::newRow("negative cell") << 0 << -1 << 24 << "";
    QTest::newRow("negative page") << -1 << 0 << 24 << "";
    // Here page*perPage would overflow an int; the expected result is empty text, not a wrapped
    // index.
    QTest::newRow("huge page") << 0x7fffffff << 1 << 24 << "";
}

void TestComposerPickers::emotionPages()
{
    QFETCH(int, page);
    QFETCH(int, cell);
    QFETCH(int, perPage);
    QFETCH(QString, name);
    KeloTuvoEmotionModel emotions;
    QCOMPARE(emotions.getIconText(page, cell, perPage), name);
    // An empty name must give a null path, not the bare folder prefix.
    QCOMPARE(emotions.getIconPath(page, cell, perPage),
             name.isEmpty() ? QString() : "images/emotion_png/" + name);
}

void TestComposerPickers::emotionPageCount_data()
{
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    // 89 emotions at 24 a page need ceil(89/24) = 4 pages; at 88 a page, one is left over, so 2.
    QTest::newRow("24 a page") << 24 << 4;
    QTest::newRow("all on one page") << 89 << 1;
    QTest::newRow("more than all") << 100 << 1;
    QTest::newRow("one short") << 88 << 2;
    QTest::newRow("one a page") << 1 << 89;
    // A zero or negative page size gives 0 pages instead of a division by zero.
    QTest::newRow("none a page") << 0 << 0;
    QTest::newRow("negative") << -24 << 0;
}

void TestComposerPickers::emotionPageCount()
{
    QFETCH(int, perPage);
    QFETCH(int, pages);
    KeloTuvoEmotionModel emotions;
    QCOMPARE(emotions.getPageCount(perPage), pages);
    QCOMPARE(emotions.getPath(), QString("images/emotion_png/"));
}

// Each of the 89 names is a different picture that the pages can load from beside themselves,
// and shows something: several colours over a good part of its area.
void TestComposerPickers::everyEmotionIsAPictureBesideThePages()
{
    KeloTuvoEmotionModel emotions;
    QSet<QString> names;
    QSet<QByteArray> pictures;
    // Page 0 at one a page still maps cell n to entry n, so the loop walks every name until the
    // first empty text.
    for (int cell = 0; !emotions.getIconText(0, cell, 1).isEmpty(); ++cell) {
        const QString path = pagesFolder() + emotions.getIconPath(0, cell, 1);
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.width(), image.height());
        // Converting gives pixel() the same ARGB layout whether the file is indexed or has no
        // alpha.
        image = image.convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only pixels that are more than half opaque count toward the area and the
                // colours.
                if (qAlpha(pixel) > 128) {
                    ++opaque;
                    // The mask keeps the top four bits of each colour channel and drops alpha, so
                    // near-identical shades merge into one colour.
                    colours.insert(pixel & 0xf0f0f0);
                }
            }
        }
        // More than an eighth of the area must be opaque; a 24x24 picture needs over 72 such
        // pixels.
        QVERIFY2(opaque * 8 > image.width() * image.height(), qPrintable(path));
        QVERIFY2(colours.size() >= 8, qPrintable(path));
        names.insert(emotions.getIconText(0, cell, 1));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Raw file bytes are compared, so two names pointing to copies of the same picture would
        // fail the count of 89.
        pictures.insert(file.readAll());
    }
    QCOMPARE(names.size(), 89);
    QCOMPARE(pictures.size(), 89);
}

// The first row offers the typed topic under the heading; the stored topics follow by letter,
// a topic without a letter under the tail text.
void TestComposerPickers::recentTopicsUnderHeaderAndLetters()
{
    KeloTuvoInsertTopicPageModel topics(nullptr, store);
    QAbstractItemModelTester tester(&topics, QAbstractItemModelTester::FailureReportingMode::QtTest);
    topics.setListHeaderText("Recent");
    topics.setListTailText("Other");
    // setRecentTopic only sets the typed text that becomes the first row; setRecentTopicToModel
    // writes to the stored history.
    topics.setRecentTopic("typed");
    topics.setRecentTopicToModel(u8"中国");
    topics.setRecentTopicToModel("apple");
    topics.setRecentTopicToModel("2010 Expo");
    topics.setRecentTopicToModel(u8"北京");
    // The empty topic is not stored, so the count stays at 4.
    topics.setRecentTopicToModel("");
    QCOMPARE(topics.getRecentTopicCount(), 4);

    // The spy is made before the read, so it counts the insertions the read emits.
    QSignalSpy inserted(&topics, &QAbstractItemModel::rowsInserted);
    topics.getRecentTopicFromModel();
    // Chinese topics sit under Latin letters (B and Z here), and the topic that starts with a
    // digit sits under the tail text, which sorts between B and Z.
    QCOMPARE(column(topics, "name"),
             QStringList({"typed", "apple", u8"北京", "2010 Expo", u8"中国"}));
    QCOMPARE(column(topics, "alphabet"), QStringList({"Recent", "A", "B", "Other", "Z"}));
    // All five rows arrive in one insertion, not one per row.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(topics.getTopicByIndex(0), QString("typed"));
    QCOMPARE(topics.getTopicByIndex(4), QString(u8"中国"));

    // Asking again replaces the rows.
    topics.setRecentTopic("other");
    // A second read replaces the rows instead of appending: there are still 5.
    topics.getRecentTopicFromModel();
    QCOMPARE(topics.rowCount(), 5);
    QCOMPARE(topics.getTopicByIndex(0), QString("other"));
}

void TestComposerPickers::recentTopicsKeepTheNewest100()
{
    KeloTuvoInsertTopicPageModel topics(nullptr, store);
    QAbstractItemModelTester tester(&topics, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // 101 writes against a limit of 100 drop the oldest.
    for (int n = 1; n <= 101; ++n)
        topics.setRecentTopicToModel(QString("topic %1").arg(n));
    QCOMPARE(topics.getRecentTopicCount(), 100);
    // Writing a topic that is already stored does not add a second entry.
    topics.setRecentTopicToModel("topic 50");
    QCOMPARE(topics.getRecentTopicCount(), 100);

    topics.getRecentTopicFromModel();
    const QStringList names = column(topics, "name");
    // The 100 stored topics plus the first, typed-topic row, which is empty here, make 101.
    QCOMPARE(names.size(), 101);
    QVERIFY(!names.contains("topic 1"));
    QVERIFY(names.contains("topic 2"));
    QVERIFY(names.contains("topic 101"));
}

void TestComposerPickers::topicSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("alphabets");
    QTest::addColumn<bool>("result");

    // The first row repeats the typed text under an empty group; matches follow, found in any case
    // and grouped by first letter; the tail row comes last under "$".
    QTest::newRow("matches in any case") << "qt" << QStringList{"qt", "Qt tips", "qt5", "More"}
                                         << QStringList{"", "Q", "Q", "$"} << true;
    QTest::newRow("Chinese match") << u8"足球" << QStringList{u8"足球", u8"中国足球", "More"}
                                   << QStringList{"", "Z", "$"} << true;
    // Without matches the typed text is still offered, and the result is true.
    QTest::newRow("no match offers the text") << "rust" << QStringList{"rust", "More"}
                                              << QStringList{"", "$"} << true;
    // Empty text leaves only the tail row and returns false.
    QTest::newRow("empty text") << "" << QStringList{"More"} << QStringList{"$"} << false;
}

void TestComposerPickers::topicSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, alphabets);
    QFETCH(bool, result);

    KeloTuvoInsertTopicPageModel recent(nullptr, store);
    // The search model reads the same stored history, so the history is seeded through a
    // recent-topics model.
    for (const char *topic : {"Qt tips", u8"中国足球", "qt5", "Debian"})
        recent.setRecentTopicToModel(QString::fromUtf8(topic));

    KeloTuvoSearchTopicPageModel search(nullptr, store);
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    search.setListTailText("More");
    // An earlier search with different text means the checks below also prove that rows are
    // replaced.
    search.searchTopicFromModel("Debian"); // rows of an earlier search are replaced
    // The spy starts after the earlier search, so only this search's count change is counted.
    QSignalSpy counted(&search, &KeloTuvoSearchTopicPageModel::reflashCountChanged);
    QCOMPARE(search.searchTopicFromModel(text), result);
    QCOMPARE(column(search, "name"), names);
    QCOMPARE(column(search, "alphabet"), alphabets);
    QCOMPARE(counted.count(), 1);
    // The count includes the tail row.
    QCOMPARE(search.property("reflashCount").toInt(), names.size());
    QCOMPARE(search.getCount(), names.size());
    QCOMPARE(search.getTopicByIndex(names.size() - 1), QString("More"));
}

// Writes four contacts through a model that is destroyed on return; later models read them back
// from the store.
void TestComposerPickers::storeContacts()
{
    KeloTuvoFrequentContactsPageModel contacts(nullptr, store);
    // The model in frequentContactsByLetter sets no tail text, yet it shows "#" for the name that
    // starts with a digit, so the group is fixed when a contact is written.
    contacts.setListTailText("#");
    // The arguments are the name, portrait, VIP flag and id, as the role and id checks in
    // frequentContactsByLetter show.
    contacts.setFrequentContactToModel("Amy", "http://a/amy.png", true, "11");
    contacts.setFrequentContactToModel("2bob", "http://a/2bob.png", false, "12");
    contacts.setFrequentContactToModel(u8"李雷", "http://a/li.png", false, "13");
    contacts.setFrequentContactToModel("amanda", "http://a/amanda.png", false, "14");
}

void TestComposerPickers::frequentContactsByLetter()
{
    storeContacts();
    KeloTuvoFrequentContactsPageModel contacts(nullptr, store);
    QAbstractItemModelTester tester(&contacts,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    contacts.setListHeaderText("Frequent");
    // Unlike the topic list, neither the header text nor the typed contact becomes a row: only the
    // four stored contacts appear.
    contacts.setRecentContact("typed");
    QCOMPARE(contacts.getFrequentContactsCount(), 4);

    contacts.getFrequentContactsFromModel();
    QCOMPARE(column(contacts, "name"), QStringList({"2bob", "Amy", "amanda", u8"李雷"}));
    QCOMPARE(column(contacts, "alphabet"), QStringList({"#", "A", "A", "L"}));
    QCOMPARE(column(contacts, "portrait"),
             QStringList({"http://a/2bob.png", "http://a/amy.png", "http://a/amanda.png",
                          "http://a/li.png"}));
    // The role is looked up by name, so the test does not depend on its number.
    const int isVip = contacts.roleNames().key("isVip");
    QCOMPARE(contacts.data(contacts.index(1, 0), isVip), QVariant(true));
    QCOMPARE(contacts.data(contacts.index(2, 0), isVip), QVariant(false));
    QCOMPARE(contacts.getContactByIndex(3), QString(u8"李雷"));
    QCOMPARE(contacts.getContactIDByIndex(3), QString("13"));
}

void TestComposerPickers::frequentContactsKeepTheNewest20()
{
    KeloTuvoFrequentContactsPageModel contacts(nullptr, store);
    QAbstractItemModelTester tester(&contacts,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // 21 contacts against a limit of 20 drop the first one written.
    for (int n = 1; n <= 21; ++n)
        contacts.setFrequentContactToModel(QString("user%1").arg(n), "", false, QString::number(n));
    QCOMPARE(contacts.getFrequentContactsCount(), 20);

    contacts.getFrequentContactsFromModel();
    const QStringList names = column(contacts, "name");
    QCOMPARE(names.size(), 20);
    QVERIFY(!names.contains("user1"));
    QVERIFY(names.contains("user21"));
}

void TestComposerPickers::contactSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("result");

    // For type 0 the first row echoes the text under an empty group, and matches make the result
    // true.
    QTest::newRow("mention with matches")
            << "am" << 0 << "" << QStringList{"am", "Amy", "amanda", "Tail"}
            << QStringList{"", "A", "A", "$"} << true;
    QTest::newRow("mention with a Chinese match")
            << u8"李" << 0 << "" << QStringList{u8"李", u8"李雷", "Tail"}
            << QStringList{"", "L", "$"} << true;
    // Without matches the echo row moves under "@", and the result is false.
    QTest::newRow("mention without matches offers the text")
            << "zed" << 0 << "" << QStringList{"zed", "Tail"} << QStringList{"@", "$"} << false;
    // A default text, when given, replaces the echo in that row.
    QTest::newRow("mention without matches offers the default")
            << "zed" << 0 << "Zed Default" << QStringList{"Zed Default", "Tail"}
            << QStringList{"@", "$"} << false;
    QTest::newRow("mention of nothing") << "" << 0 << "" << QStringList{"Tail"}
                                        << QStringList{"$"} << false;
    // Any other type adds no echo row and returns false even when there are matches.
    QTest::newRow("other type with matches")
            << "am" << 1 << "" << QStringList{"Amy", "amanda", "Tail"}
            << QStringList{"A", "A", "$"} << false;
    // The default text is ignored for other types.
    QTest::newRow("other type without matches") << "zed" << 1 << "x" << QStringList{"Tail"}
                                                << QStringList{"$"} << false;
}

void TestComposerPickers::contactSearch()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, defaultText);
    QFETCH(QStringList, names);
    QFETCH(QStringList, groups);
    QFETCH(bool, result);

    storeContacts();
    KeloTuvoSearchContactsPageModel search(nullptr, store);
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    search.setListTailText("Tail");
    // An earlier search with different text means the checks below also prove that rows are
    // replaced.
    search.searchContactFromModel("a", 0); // rows of an earlier search are replaced
    QSignalSpy counted(&search, &KeloTuvoSearchContactsPageModel::reflashCountChanged);
    QCOMPARE(search.searchContactFromModel(text, type, defaultText), result);
    QCOMPARE(column(search, "name"), names);
    QCOMPARE(column(search, "alphabet"), groups);
    QCOMPARE(counted.count(), 1);
    QCOMPARE(search.property("reflashCount").toInt(), names.size());
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(search.getContactByIndex(row), names.at(row));
        QCOMPARE(search.getContactGroupByIndex(row), groups.at(row));
    }
    // Id and VIP are checked only where that contact is among the rows.
    const int amy = names.indexOf("Amy");
    if (amy >= 0) {
        QCOMPARE(search.getContactIDByIndex(amy), QString("11"));
        QCOMPARE(search.data(search.index(amy, 0), search.roleNames().key("isVip")),
                 QVariant(true));
    }
}

// The pages call the search with the typed text and the type only.
void TestComposerPickers::contactSearchWithTwoArguments()
{
    KeloTuvoSearchContactsPageModel search(nullptr, store);
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    bool result = true;
    // invokeMethod needs a meta-method with exactly these two arguments; moc provides one when the
    // third parameter has a default.
    QVERIFY(QMetaObject::invokeMethod(&search, "searchContactFromModel",
                                      Q_RETURN_ARG(bool, result), Q_ARG(QString, "zed"),
                                      Q_ARG(int, 0)));
    QVERIFY(!result);
    // No tail text was set, so the tail row is empty, still under "$".
    QCOMPARE(column(search, "name"), QStringList({"zed", ""}));
    QCOMPARE(column(search, "alphabet"), QStringList({"@", "$"}));
}

void TestComposerPickers::removeAllItemListInOneRemoval()
{
    storeContacts();
    KeloTuvoSearchContactsPageModel search(nullptr, store);
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    search.searchContactFromModel("a", 0);
    // The echo row, two matches and the tail make 4 rows.
    QCOMPARE(search.rowCount(), 4);
    QSignalSpy removed(&search, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(&search, &KeloTuvoSearchContactsPageModel::reflashCountChanged);
    search.removeAllItemList();
    QCOMPARE(search.rowCount(), 0);
    QCOMPARE(removed.count(), 1);
    // rowsRemoved passes (parent, first, last); a last row of 3 shows that rows 0 to 3 went in one
    // removal.
    QCOMPARE(removed.at(0).at(2).toInt(), 3);
    QCOMPARE(counted.count(), 1);
    // Clearing an empty model must not emit another removal.
    search.removeAllItemList();
    QCOMPARE(removed.count(), 1);
}

void TestComposerPickers::rowAccessorsPastTheRows()
{
    KeloTuvoInsertTopicPageModel topics(nullptr, store);
    // Even with no history, the read gives the single typed-topic row.
    topics.getRecentTopicFromModel();
    QCOMPARE(topics.rowCount(), 1);
    for (int index : {-1, 1, 1000}) {
        QCOMPARE(topics.getTopicByIndex(index), QString());
    }
    KeloTuvoSearchContactsPageModel contacts(nullptr, store);
    // Empty text with type 0 leaves only the tail row, so index 1 is past the end.
    contacts.searchContactFromModel("", 0);
    for (int index : {-1, 1}) {
        QCOMPARE(contacts.getContactByIndex(index), QString());
        QCOMPARE(contacts.getContactIDByIndex(index), QString());
        QCOMPARE(contacts.getContactGroupByIndex(index), QString());
    }
}

// No window is needed, so a non-GUI application drives the tests.
QTEST_GUILESS_MAIN(TestComposerPickers)
#include "tst_composerpickers.moc"
