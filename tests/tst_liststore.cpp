/*
 * Tests a cache that parks timelines, people, messages, histories and drafts in an SQLite file
 * behind a single ListStore object. Before every test function and data row, init points
 * KELOTUVO_DB_DIR at a folder that does not exist yet inside a fresh temporary folder, opens the
 * store, creates the fixed tables and selects user 1001. cleanup closes the store and deletes the
 * folder. The store object is the same across cases, so nothing but the files carries state, and
 * those are removed each time. Helpers build records, write them through the store and read them
 * back, so most checks compare ids in list order or counts of rows left.
 */
#include <QtTest>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "cacheschema.h"
#include "liststore.h"
#include "statusrecords.h"
#include "userrecords.h"

namespace {

// The connection name the store registers and that the tests look up. It also matches the file
// name that openCreatesFolderAndFile expects under the cache folder.
const char connectionName[] = "KeloTuvoClient.db";

// A text that breaks statements built by splicing: quotes, percent signs, an argument marker
// and a statement separator. tag makes every column's text different.
QString tricky(const QString &tag)
{
    // The %1 and %2 markers are not filled in here, so they reach the store as plain text. A store
    // that ran its values through QString::arg would change them. For example, tricky("text")
    // yields "text it's 100% %1 ..." with every marker intact, and the round trip must return
    // exactly that.
    return tag + QStringLiteral(" it's 100% %1 \"so\" '%2'; DROP TABLE FirstPageTable; --");
}

// Heap-allocates a post of any type that has these fields; the caller owns it and frees it with
// qDeleteAll. With full false only statusId is set, which is enough where only the order of ids
// matters. It also leaves every other field at its default, so empty text and zero counts are
// written too.
template <class Post>
Post *newPost(const QString &id, bool full = true)
{
    auto *post = new Post;
    post->statusId = id;
    if (!full)
        return post;
    post->profile_image_url = tricky("avatar");
    post->created_at = tricky("created");
    post->source = tricky("source");
    post->isVerified = true;
    post->hasPic = true;
    // These numbers reappear as 7 and 1200 in the column checks of rowsKeepTheirColumns, and the
    // booleans appear there as 1.
    post->commentCount = 7;
    post->transmitCount = 1200;
    // Set only so that the read can show this field has no column: comparePost expects it to come
    // back empty.
    post->retweeted_id = "55";
    post->retweeted_name = tricky("retweeted name");
    post->retweeted_text = tricky("retweeted text");
    post->text = tricky("text");
    post->name = tricky("name");
    post->original_pic = tricky("original");
    post->thumbnail_pic = tricky("thumbnail");
    post->retweeted_original_pic = tricky("retweeted original");
    post->retweeted_thumbnail_pic = tricky("retweeted thumbnail");
    post->hasMap = true;
    return post;
}

// Compares every field that has a column in the post tables. A failing QCOMPARE returns from this
// helper only, but the failure is still recorded for the running test.
template <class Post>
void comparePost(const Post &read, const Post &written)
{
    QCOMPARE(read.statusId, written.statusId);
    QCOMPARE(read.profile_image_url, written.profile_image_url);
    QCOMPARE(read.created_at, written.created_at);
    QCOMPARE(read.source, written.source);
    QCOMPARE(read.isVerified, written.isVerified);
    QCOMPARE(read.hasPic, written.hasPic);
    QCOMPARE(read.commentCount, written.commentCount);
    QCOMPARE(read.transmitCount, written.transmitCount);
    QCOMPARE(read.retweeted_name, written.retweeted_name);
    QCOMPARE(read.retweeted_text, written.retweeted_text);
    QCOMPARE(read.text, written.text);
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.original_pic, written.original_pic);
    QCOMPARE(read.thumbnail_pic, written.thumbnail_pic);
    QCOMPARE(read.retweeted_original_pic, written.retweeted_original_pic);
    QCOMPARE(read.retweeted_thumbnail_pic, written.retweeted_thumbnail_pic);
    QCOMPARE(read.hasMap, written.hasMap);
    // The read item is built fresh, so an empty value here means the written "55" was not stored.
    QVERIFY(read.retweeted_id.isEmpty());
}

// Writes a full post and a bare one, reads both back and compares every cached field.
template <class Post>
void checkPostRoundTrip(const std::function<void(const QList<Post *> &)> &write,
                        const std::function<void(QList<Post *> &)> &read)
{
    // A full post with tricky text in every column, and a bare one whose empty texts and false
    // flags must also come back as written.
    const QList<Post *> written{newPost<Post>("101"), newPost<Post>("102", false)};
    write(written);
    QList<Post *> back;
    // Nothing here relies on the read order. Sorting by statusId puts "101", the full post, at
    // index 0 and "102" at index 1.
    read(back);
    std::sort(back.begin(), back.end(),
              [](Post *a, Post *b) { return a->statusId < b->statusId; });
    // Frees both lists even when a QCOMPARE below returns early.
    const auto cleanup = qScopeGuard([&] {
        qDeleteAll(written);
        qDeleteAll(back);
    });
    // Exactly two rows: the write must not duplicate a row, and the read asks for up to 10.
    QCOMPARE(back.size(), 2);
    comparePost(*back[0], *written[0]);
    comparePost(*back[1], *written[1]);
}

// Maps each record to one key, so an order of records can be compared as a plain string list.
template <class Record>
QStringList keysOf(const QList<Record *> &list, const std::function<QString(const Record &)> &key)
{
    QStringList keys;
    for (const Record *record : list)
        keys << key(*record);
    return keys;
}

// Inclusive range of decimal strings; an empty list when first is larger than last. numbers(95,
// 104) gives ids that cross from two to three digits, where text order ("100" before "95") and
// number order differ.
QStringList numbers(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << QString::number(i);
    return list;
}

// Collects what is logged while it lives.
class LogCapture
{
public:
    // Installs collect as Qt's message handler and keeps the handler it replaced. It clears the
    // shared list, so only messages logged while this capture lives are seen.
    LogCapture() : m_previous(qInstallMessageHandler(collect)) { lines().clear(); }
    // Puts the earlier handler back, so later messages reach the test framework again, including
    // those that QTest::ignoreMessage expects.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static QStringList &lines()
    {
        // A function-local static, because collect is a plain function with no object to hold the
        // list. Two captures alive at once would share it.
        static QStringList collected;
        return collected;
    }

private:
    // Drops the type and context and keeps only the text, so the captured lines compare directly
    // with expected strings.
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        lines() << message;
    }
    // The handler in place before this capture, restored by the destructor.
    QtMessageHandler m_previous;
};

// Builds one person that serves as a friend, a follower or the sender of a direct message; the
// caller owns it. verified follows the parity of the id, so "7" and "1" are verified and "4" is
// not; a non-numeric id gives toInt() 0, which is not verified.
MessageItem *newPerson(const QString &id)
{
    auto *person = new MessageItem;
    person->m_senderInfo.id = id;
    person->m_senderInfo.screen_name = tricky("screen " + id);
    person->m_senderInfo.profile_image_url = tricky("avatar " + id);
    person->m_senderInfo.verified = id.toInt() % 2;
    person->m_text = tricky("latest " + id);
    // Friend and follower rows must not keep this field: peopleWalkBackFromTheLastWritten expects
    // it empty after a read. Message tests overwrite it with a real id.
    person->m_messageId = "not cached";
    return person;
}

}

// The tables whose rows are read back after a key.
enum KeyedTable { HomeKeyed, MentionKeyed, OwnPostKeyed, CommentKeyed, MessageKeyed };
// The tables whose models ask whether rows are parked.
enum ParkedTable { HomeParked, MentionParked, CommentParked, OwnPostParked, MessageParked,
                   FriendParked, FanParked, FavoriteParked };
// The tables whose rows are read back from the last added.
enum NumberedTable { FavoriteNumbered, PostSearchNumbered, UserSearchNumbered, TrendNumbered };
// The two friend lists and the two histories.
enum PeopleTable { Friends, Fans };
// Topics are the recent topics, limited to 100 rows, and Contacts the frequent contacts, limited
// to 20, as historyKeepsItsLimit_data sets out.
enum HistoryTable { Topics, Contacts };

// Registers the enums with the meta-type system, so they can be QTest data columns and be read
// with QFETCH.
Q_DECLARE_METATYPE(KeyedTable)
Q_DECLARE_METATYPE(ParkedTable)
Q_DECLARE_METATYPE(NumberedTable)
Q_DECLARE_METATYPE(PeopleTable)
Q_DECLARE_METATYPE(HistoryTable)

class TestListStore : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before and cleanup after every test function, once for each data row, so
    // each row gets its own database.
    void init();
    void cleanup();

    // Opening: where the file goes, its access bits, upgrading older files, which tables each open
    // empties, and what a failed open leaves behind.
    void openCreatesFolderAndFile();
    void openMakesFilesForTheOwnerOnly();
    void fileOfEarlierVersionKeepsNumericOrder_data();
    void fileOfEarlierVersionKeepsNumericOrder();
    void messagesOfEarlierVersionKeepTheirTimes();
    void openAndCloseEmptyOnlyPerRunTables();
    void failedOpenLeavesAnEmptyStore();
    void cacheFolderIsTheFirstThatCanBeWritten_data();
    void cacheFolderIsTheFirstThatCanBeWritten();
    void cacheFolderStaysWhereTheDraftsAre();

    // Each table keeps every cached field in its own column, and fields without a column come back
    // empty.
    void rowsKeepTheirColumns_data();
    void rowsKeepTheirColumns();
    void postsRoundTrip_data();
    void postsRoundTrip();
    void commentsAndMessagesRoundTrip();
    void usersAndTrendTopicsRoundTrip();

    // Keyed tables read rows with ids numerically above a key. Each read removes what it returns,
    // and a block write skips ids that repeat.
    void readAfterKey_data();
    void readAfterKey();
    void readAfterKeyPutsRowsInFront();
    void blockWriteSkipsRepeatedIdsOnly();
    void blockWriteClampsRange();

    // Each "has rows" question reads only its own table.
    void anyRowsAsksItsOwnTable_data();
    void anyRowsAsksItsOwnTable();

    // Numbered tables hand back their most recently added rows, in the order they were added.
    void readFromTop_data();
    void readFromTop();

    // Friend and follower lists read back from the last row written.
    void peopleWalkBackFromTheLastWritten_data();
    void peopleWalkBackFromTheLastWritten();

    // Recent topics and frequent contacts: limits, section order, search and per-user tables.
    void historyKeepsItsLimit_data();
    void historyKeepsItsLimit();
    void historyReadsBySection();
    void historySearch_data();
    void historySearch();
    void historyTablesBelongToOneUser();
    void draftsBelongToOneUserAndOutliveTheRun();

    // Table names built from a list key or user id.
    void trendTopicTableIsCreatedOnce();
    void suffixesCannotChangeStatements_data();
    void suffixesCannotChangeStatements();

private:
    QString parkAndRead(KeyedTable table, const QStringList &ids, const QString &sinceId,
                        int count, int *left);
    QStringList addAndTake(NumberedTable table, const QStringList &added, int count, int *left);

    // Fetched once and never deleted by the test. Every case works on the same object, reopened
    // over a new file.
    ListStore *store = ListStore::GetInstance();
    // Held in a unique_ptr so that init can make a new folder per case and cleanup can delete it,
    // files included, after the store has closed.
    std::unique_ptr<QTemporaryDir> dir;
};

// Every test case gets a database of its own, in a folder that does not exist yet.
void TestListStore::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The store takes its folder from this variable. Two levels, "cache" and "db", are both
    // missing, so opening must create both.
    qputenv("KELOTUVO_DB_DIR", dir->filePath("cache/db").toLocal8Bit());
    // The return value is not checked here; the isOpen check that follows is. Passing false to
    // database() keeps the lookup from opening a closed connection itself.
    store->createConnection("QSQLITE", connectionName);
    QVERIFY(QSqlDatabase::database(connectionName, false).isOpen());
    // The fixed tables that most cases write to. Friend, follower and trend tables take a list key
    // and are created by the cases that use them.
    store->createFirstPageTable();
    store->createAtMeTable();
    store->createCommentToMeTable();
    store->createMyFavoritesTable();
    store->createMessageListTable();
    store->createSearchBlogTable();
    store->createSearchUserTable();
    // The own-posts table for user "42"; writeFileOfEarlierVersion shows its name as
    // MyBlogTable42.
    store->createMyBlogTable("42");
    // Selects whose history tables are used. rowsKeepTheirColumns reads the contacts as
    // FrequentContactTable1001.
    store->setUserID("1001");
}

void TestListStore::cleanup()
{
    // Closed first, so the store no longer holds the files when the folder is deleted.
    store->closeDataBase();
    dir.reset();
}

void TestListStore::openCreatesFolderAndFile()
{
    QVERIFY(QFileInfo(dir->filePath("cache/db")).isDir());
    QVERIFY(QFileInfo::exists(dir->filePath("cache/db/KeloTuvoClient.db")));
    // The store uses the driver name it is given.
    QCOMPARE(QSqlDatabase::database(connectionName, false).driverName(), QString("QSQLITE"));
}

// The access bits of a file or folder, as in 0600; -1 when it is missing.
static int modeOf(const QString &path)
{
    // Masking with 0777 keeps the permission bits and drops the file type and the special bits; a
    // folder with mode 0700 gives 0700. A missing path gives -1, so a missing file fails the
    // comparison instead of matching.
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777)
                                                                     : -1;
}

void TestListStore::openMakesFilesForTheOwnerOnly()
{
    // Writing a row is what leaves the -wal file whose mode is checked below.
    QList<FriendsTimelineItem *> home{newPost<FriendsTimelineItem>("1")};
    store->writeFirstPageList(home, 0, 0);
    qDeleteAll(home);
    // Both folders were missing: init() made them.
    QCOMPARE(modeOf(dir->filePath("cache")), 0700);
    QCOMPARE(modeOf(dir->filePath("cache/db")), 0700);
    QCOMPARE(modeOf(dir->filePath("cache/db/KeloTuvoClient.db")), 0600);
    // The write-ahead log holds cached rows too, so it is held to the same 0600 as the database.
    QCOMPARE(modeOf(dir->filePath("cache/db/KeloTuvoClient.db-wal")), 0600);

    // A folder that exists already keeps its mode.
    store->closeDataBase();
    const QString shared = dir->filePath("shared");
    QVERIFY(QDir().mkdir(shared));
    // Owner rwx and group r-x, that is 0750. After the open it must still be 0750, while the new
    // database file inside it is still made 0600.
    QVERIFY(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ExeGroup));
    qputenv("KELOTUVO_DB_DIR", shared.toLocal8Bit());
    store->createConnection("QSQLITE", connectionName);
    QVERIFY(QSqlDatabase::database(connectionName, false).isOpen());
    QCOMPARE(modeOf(shared), 0750);
    QCOMPARE(modeOf(shared + "/KeloTuvoClient.db"), 0600);
}

// A database file as the version before this one left it: the keyed tables without an index
// on their numeric key, ids 95 to 99 parked in each, readable by everyone.
static void writeFileOfEarlierVersion(const QString &folder)
{
    {
        // Its own connection name, so it cannot clash with the store's connection. The block ends
        // db and query before removeDatabase, which Qt expects once no handle to the connection is
        // left.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier version");
        db.setDatabaseName(folder + "/KeloTuvoClient.db");
        QVERIFY(db.open());
        QSqlQuery query(db);
        const QList<QPair<QString, QString>> tables{
            {"FirstPageTable", "statusId"}, {"AtMeTable", "statusId"},
            {"MyBlogTable42", "statusId"}, {"CommentToMeTable", "commentsId"},
            {"MessageListTable", "messageId"}};
        // Taken from the same schema the store uses, in the same order as tables, so tables[i]
        // pairs with columns[i].
        const QStringList columns{CacheSchema::FirstPage.columns, CacheSchema::AtMe.columns,
                                  CacheSchema::MyBlog.columns, CacheSchema::CommentToMe.columns,
                                  CacheSchema::MessageList.columns};
        for (int i = 0; i < tables.size(); ++i) {
            // Created without any index, so the index test below shows that opening adds one.
            QVERIFY(query.exec(QString("CREATE TABLE %1(%2)").arg(tables[i].first, columns[i])));
            // Written in mixed order, so the order of rows in the file is not numeric order; only
            // the key column is filled.
            for (const QString &id : {"97", "95", "99", "96", "98"})
                QVERIFY(query.exec(QString("INSERT INTO %1 (%2) VALUES ('%3')")
                                       .arg(tables[i].first, tables[i].second, id)));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("earlier version");
    // Readable by everyone, as an earlier version left it. Opening is expected to narrow it to
    // 0600.
    QVERIFY(::chmod(QFile::encodeName(folder + "/KeloTuvoClient.db").constData(), 0644) == 0);
}

// Trace for home: opening empties the table, 100 to 104 are parked, and ids above 97 are 100 to
// 104. The four smallest, 100 to 103, are read with the largest first, leaving 104. For own posts,
// 95 to 99 survive the open: above 97 are 98 to 104, the four smallest are 98 to 101, and 10 rows
// less the 4 read leaves 6.
void TestListStore::fileOfEarlierVersionKeepsNumericOrder_data()
{
    QTest::addColumn<KeyedTable>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("left");
    // 100 to 104 are parked after the file is opened; opening empties the per-run tables.
    QTest::newRow("home, emptied at open")
        << HomeKeyed << "FirstPageTable" << "statusId" << "103 102 101 100" << 1;
    QTest::newRow("mentions, emptied at open")
        << MentionKeyed << "AtMeTable" << "statusId" << "103 102 101 100" << 1;
    QTest::newRow("comments, emptied at open")
        << CommentKeyed << "CommentToMeTable" << "commentsId" << "103 102 101 100" << 1;
    QTest::newRow("own posts, kept")
        << OwnPostKeyed << "MyBlogTable42" << "statusId" << "101 100 99 98" << 6;
    QTest::newRow("messages, kept")
        << MessageKeyed << "MessageListTable" << "messageId" << "101 100 99 98" << 6;
}

void TestListStore::fileOfEarlierVersionKeepsNumericOrder()
{
    QFETCH(KeyedTable, table);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, read);
    QFETCH(int, left);
    store->closeDataBase();
    const QString folder = dir->filePath("earlier");
    QVERIFY(QDir().mkdir(folder));
    writeFileOfEarlierVersion(folder);
    // A failing QVERIFY inside the static helper returns only from it. This stops the test before
    // it opens a half-written file.
    if (QTest::currentTestFailed())
        return;
    qputenv("KELOTUVO_DB_DIR", folder.toLocal8Bit());
    store->createConnection("QSQLITE", connectionName);
    QVERIFY(QSqlDatabase::database(connectionName, false).isOpen());
    // Opening an existing file narrows its mode from 0644.
    QCOMPARE(modeOf(folder + "/KeloTuvoClient.db"), 0600);

    // Starts at -1, so an unfilled count cannot pass as 0.
    int parked = -1;
    QCOMPARE(parkAndRead(table, numbers(100, 104), "97", 4, &parked), read);
    QCOMPARE(parked, left);

    // The read is served by the index on the number, not by sorting the table.
    QSqlQuery plan(QSqlDatabase::database(connectionName, false));
    // In SQLite's EXPLAIN QUERY PLAN output, column 3 holds the detail text of each step. The
    // query uses the same CAST expression as the key reads, so only an index on that expression,
    // made when the earlier file was opened, yields "USING INDEX" without a "TEMP B-TREE" sort
    // step.
    QVERIFY(plan.exec(QString("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE CAST(%2 AS INTEGER) > 97 "
                              "ORDER BY CAST(%2 AS INTEGER)")
                          .arg(name, key)));
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    QVERIFY2(steps.join('\n').contains("USING INDEX") && !steps.join('\n').contains("TEMP B-TREE"),
             qPrintable(steps.join('\n')));
}

// The direct-message table as versions before the whole service time left it, with one message
// parked: it opens, keeps its message and parks new ones with their whole time.
void TestListStore::messagesOfEarlierVersionKeepTheirTimes()
{
    // Closed first, so the hand-made file below is opened fresh by the store.
    store->closeDataBase();
    const QString folder = dir->filePath("earlier");
    QVERIFY(QDir().mkdir(folder));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier version");
        db.setDatabaseName(folder + "/KeloTuvoClient.db");
        QVERIFY(db.open());
        QSqlQuery query(db);
        // No serviceTime column here. Opening must add it, as the record check below requires.
        QVERIFY(query.exec("CREATE TABLE MessageListTable(profile_image_url,messageId UNIQUE,"
                           "senderId,senderScrId,textSource,created_at,isVerified)"));
        QVERIFY(query.exec("INSERT INTO MessageListTable VALUES ('avatar', '3003', '51', "
                           "'sender', 'hello', 'Mar 30 12:34', 1)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("earlier version");
    qputenv("KELOTUVO_DB_DIR", folder.toLocal8Bit());
    store->createConnection("QSQLITE", connectionName);
    QVERIFY(QSqlDatabase::database(connectionName, false).isOpen());
    QVERIFY(QSqlDatabase::database(connectionName, false).record("MessageListTable")
                .contains("serviceTime"));
    // Creating the table again over the upgraded table must keep the old message, as the count of
    // 2 below shows.
    store->createMessageListTable();

    QScopedPointer<MessageItem> message(newPerson("7"));
    message->m_messageId = "3004";
    message->m_createAt = "Dec 13 19:55";
    message->m_serviceTime = "Sun Dec 13 19:55:00 +0800 2026";
    store->writeMessageList({message.data()}, 0, 0);
    // The old message plus the new one.
    QCOMPARE(store->getMessagePageCount(), 2);

    QList<MessageItem *> messages;
    // An empty key with room for 10 reads both rows, larger id first, so the new message is at
    // index 0.
    store->readMessageList(messages, QString(), 10);
    QCOMPARE(keysOf<MessageItem>(messages, [](const MessageItem &m) { return m.m_messageId; }),
             QStringList({"3004", "3003"}));
    QCOMPARE(messages[0]->m_createAt, QString("Dec 13 19:55"));
    QCOMPARE(messages[0]->m_serviceTime, QString("Sun Dec 13 19:55:00 +0800 2026"));
    QCOMPARE(messages[1]->m_senderInfo.profile_image_url, QString("avatar"));
    QCOMPARE(messages[1]->m_senderScreenName, QString("sender"));
    QCOMPARE(messages[1]->m_text, QString("hello"));
    QCOMPARE(messages[1]->m_createAt, QString("Mar 30 12:34"));
    // The old row had no service time, so the added column reads back as empty text.
    QVERIFY(messages[1]->m_serviceTime.isEmpty());
    // The earlier version's 1 reads back as true.
    QVERIFY(messages[1]->m_senderInfo.verified);
    qDeleteAll(messages);
}

// Five tables, emptied at each open, and four, kept across opens, each get one row.
void TestListStore::openAndCloseEmptyOnlyPerRunTables()
{
    QList<FriendsTimelineItem *> home{newPost<FriendsTimelineItem>("1")};
    QList<MentionItem *> mentions{newPost<MentionItem>("2")};
    QList<UserTimelineItem *> own{newPost<UserTimelineItem>("3")};
    QList<MessageItem *> messages{newPerson("4")};
    messages[0]->m_messageId = "4";
    QScopedPointer<CommentsItem> comment(new CommentsItem);
    comment->commentsId = "5";
    StatusShowItem found;
    UserProfile user;
    const _topicItem topic{"topic", "T"};

    // Writes one row into each of the five tables that each open empties: home, mentions,
    // comments, post search and user search. The sums below count exactly these five.
    const auto fill = [&] {
        store->writeFirstPageList(home, 0, 0);
        store->writeAtMeList(mentions, 0, 0);
        store->writeCommentToMeList({comment.data()}, 0, 0);
        store->addSearchBlogTable(found);
        store->addSearchUserTable(user);
    };
    fill();
    store->writeMyBlogList("42", own, 0, 0);
    store->writeMyFavoritesList(*own[0]);
    store->writeMessageList(messages, 0, 0);
    store->writeTopicToDB(topic);
    QCOMPARE(store->getFstPageCount() + store->getAtMeCount() + store->getCommentToMeCount()
                 + store->getBlogCount() + store->getUserCount(),
             5);

    // Opening again while open empties the per-run tables as well.
    QVERIFY(store->createConnection("QSQLITE", connectionName));
    QCOMPARE(store->getFstPageCount() + store->getAtMeCount() + store->getCommentToMeCount()
                 + store->getBlogCount() + store->getUserCount(),
             0);

    fill();
    QVERIFY(store->closeDataBase());
    // database(..., false) does not reopen, so this checks the store's own close.
    QVERIFY(!QSqlDatabase::database(connectionName, false).isOpen());
    store->createConnection("QSQLITE", connectionName);
    QCOMPARE(store->getFstPageCount() + store->getAtMeCount() + store->getCommentToMeCount()
                 + store->getBlogCount() + store->getUserCount(),
             0);
    // Own posts, favourites, messages and topics keep their single row through close and reopen.
    QCOMPARE(store->getMyBlogCount("42"), 1);
    QCOMPARE(store->getFavoritesCount(), 1);
    QCOMPARE(store->getMessagePageCount(), 1);
    QCOMPARE(store->getTopicCount(), 1);

    qDeleteAll(home);
    qDeleteAll(mentions);
    qDeleteAll(own);
    qDeleteAll(messages);
}

void TestListStore::failedOpenLeavesAnEmptyStore()
{
    // Closed before pointing the store at an unusable path.
    store->closeDataBase();
    // A file where the folder should be: neither the folder nor the database can be made.
    const QString blocker = dir->filePath("blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("KELOTUVO_DB_DIR", blocker.toLocal8Bit());

    // Expects the warning and keeps it out of the test log; the test fails if it is not logged.
    QTest::ignoreMessage(QtWarningMsg, "DB created error");
    QVERIFY(!store->createConnection("QSQLITE", connectionName));

    // With no open database, every create, write, read, search, delete and count below must return
    // quietly: reads leave their lists empty, questions return false and counts return 0.
    store->createFirstPageTable();
    store->createFriendListTable(1);
    store->setUserID("1001");
    QList<FriendsTimelineItem *> home{newPost<FriendsTimelineItem>("1")};
    store->writeFirstPageList(home, 0, 0);
    QScopedPointer<MessageItem> person(newPerson("1"));
    store->writeFriendList({person.data()}, 0, 0, 1);
    store->writeTopicToDB({"topic", "T"});
    store->addSearchBlogTable(StatusShowItem());

    QList<FriendsTimelineItem *> readHome;
    store->readFirstPageList(readHome, QString(), 20);
    QList<MessageItem *> readFriends;
    store->readFriendList(readFriends, 20, 1);
    QList<StatusShowItem *> readFound;
    store->readSearchBlogTable(readFound, 20);
    QList<_topicItem *> topics;
    store->readTopicFromDB(topics);
    QVERIFY(readHome.isEmpty() && readFriends.isEmpty() && readFound.isEmpty()
            && topics.isEmpty());
    QVERIFY(!store->searchTopicFromDB(topics, "t"));
    QVERIFY(!store->deleteFirstPageTable());
    QVERIFY(!store->deleteFirstTopicRecord());
    QCOMPARE(store->getFstPageCount(), 0);
    QCOMPARE(store->getFriendPageCount(1), 0);
    QCOMPARE(store->getTopicCount(), 0);
    // Closing after a failed open still reports success.
    QVERIFY(store->closeDataBase());
    qDeleteAll(home);
}

// The folders are given relative to the test's folder; "file" is a plain file, so nothing can
// be made below it, whoever runs the test. "read-only" is a folder without write rights, which
// only binds a user other than root.
void TestListStore::cacheFolderIsTheFirstThatCanBeWritten_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<int>("chosen");        // index into candidates, -1 for none
    QTest::addColumn<QString>("logged");    // what the log says, %1 and %2 the two candidates

    // The only case with nothing logged; the empty logged text becomes an empty expected list
    // below.
    QTest::newRow("shared folder writable")
        << QStringList{"opt/db", "home/data/db"} << 0 << QString();
    QTest::newRow("shared folder cannot be made")
        << QStringList{"file/db", "home/data/db"} << 1
        << "The cache and its drafts are kept in %2: %1 cannot be written";
    QTest::newRow("shared folder read-only")
        << QStringList{"read-only", "home/data/db"} << 1
        << "The cache and its drafts are kept in %2: %1 cannot be written";
    QTest::newRow("no folder can be written")
        << QStringList{"file/db", "file/data"} << -1
        << "The cache cannot be kept: none of %1, %2 can be written";
}

void TestListStore::cacheFolderIsTheFirstThatCanBeWritten()
{
    QFETCH(QStringList, candidates);
    QFETCH(int, chosen);
    QFETCH(QString, logged);
    // Checked by effective user id, because permission bits do not stop root.
    if (candidates.first() == "read-only" && ::geteuid() == 0)
        QSKIP("root writes into a folder without write rights");

    // The plain file and the read-only folder are made for every row, whether the row names them
    // or not.
    QFile file(dir->filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir().mkdir(dir->filePath("read-only")));
    QVERIFY(QFile::setPermissions(dir->filePath("read-only"),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QStringList paths;
    for (const QString &candidate : qAsConst(candidates))
        paths << dir->filePath(candidate);

    QString folder;
    {
        LogCapture log;
        // Static, so it needs no open store. It tries the paths in order and creates the chosen
        // folder with mode 0700, as the checks below show; it returns an empty string when none
        // works.
        folder = ListStore::chooseFolder(paths);
        QCOMPARE(LogCapture::lines(),
                 logged.isEmpty() ? QStringList() : QStringList{logged.arg(paths[0], paths[1])});
    }
    // A chosen index of -1 expects the empty string.
    QCOMPARE(folder, chosen < 0 ? QString() : paths[chosen]);
    if (chosen >= 0) {
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(modeOf(folder), 0700);
    }
    // A folder after the one chosen is not made.
    if (chosen == 0)
        QVERIFY(!QFileInfo::exists(paths[1]));
}

// A cache kept in the user's folder, with a draft in it, stays the cache once the shared
// folder can be written too: the draft is found again.
void TestListStore::cacheFolderStaysWhereTheDraftsAre()
{
    store->closeDataBase();
    const QString shared = dir->filePath("opt/db");
    const QString own = dir->filePath("home/data/db");
    // Only the user's folder exists at first, so the cache and its draft are written there.
    qputenv("KELOTUVO_DB_DIR", own.toLocal8Bit());
    store->createConnection("QSQLITE", connectionName);
    QVERIFY(QSqlDatabase::database(connectionName, false).isOpen());
    store->setUserID("1001");
    // A draft's first three fields say what it belongs to, as the readDraft calls in this file use
    // them; the fourth holds its text.
    QVERIFY(store->writeDraft({"comment", "42", "", "words kept", "", "", "", ""}));
    store->closeDataBase();
    // Now the shared folder exists and can be written; chooseFolder must still keep the folder
    // that already holds the cache.
    QVERIFY(QDir().mkpath(shared));

    QString folder;
    {
        LogCapture log;
        folder = ListStore::chooseFolder({shared, own});
        QCOMPARE(LogCapture::lines(),
                 QStringList{"The cache and its drafts are kept in " + own
                             + ": the cache kept before is there"});
    }
    QCOMPARE(folder, own);
    qputenv("KELOTUVO_DB_DIR", folder.toLocal8Bit());
    store->createConnection("QSQLITE", connectionName);
    QVERIFY(QSqlDatabase::database(connectionName, false).isOpen());
    store->setUserID("1001");
    // Asks by the same three identifying fields. readDraft fills in text when such a draft exists.
    DraftItem draft{"comment", "42", ""};
    QVERIFY(store->readDraft(draft));
    QCOMPARE(draft.text, QString("words kept"));
}

// Rows kept on a device are read back by column position: each value must sit in its column.
void TestListStore::rowsKeepTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantList>("row");

    // Values are listed in each table's column order. The order differs between tables: home
    // starts with the status id, mentions hold it third, and several tables start with a number,
    // so a reader by position must follow each table's own layout.
    QTest::newRow("home") << "FirstPageTable"
                          << QVariantList{"101", tricky("avatar"), tricky("created"),
                                          tricky("source"), 1, 1, 7, 1200,
                                          tricky("retweeted name"), tricky("retweeted text"),
                                          tricky("text"), tricky("name"), tricky("original"),
                                          tricky("thumbnail"), tricky("retweeted original"),
                                          tricky("retweeted thumbnail"), 1};
    QTest::newRow("mentions") << "AtMeTable"
                              << QVariantList{tricky("avatar"), tricky("created"), "101",
                                              tricky("source"), 1, 1, 7, 1200,
                                              tricky("retweeted name"), tricky("retweeted text"),
                                              tricky("text"), tricky("name"), tricky("original"),
                                              tricky("thumbnail"), tricky("retweeted original"),
                                              tricky("retweeted thumbnail"), 1};
    QTest::newRow("favourites") << "MyFavoritesTable"
                                << QVariantList{1, tricky("avatar"), tricky("created"), "101",
                                                tricky("source"), 1, 1, 7, 1200,
                                                tricky("retweeted name"),
                                                tricky("retweeted text"), tricky("text"),
                                                tricky("name"), tricky("original"),
                                                tricky("thumbnail"), tricky("retweeted original"),
                                                tricky("retweeted thumbnail"), 1};
    QTest::newRow("post search") << "SearchBlogTable"
                                 << QVariantList{1, "101", tricky("avatar"), tricky("created"),
                                                 tricky("source"), 1, 1, 7, 1200,
                                                 tricky("retweeted name"),
                                                 tricky("retweeted text"), tricky("text"),
                                                 tricky("name"), tricky("original"),
                                                 tricky("thumbnail"),
                                                 tricky("retweeted original"),
                                                 tricky("retweeted thumbnail"), 1};
    // Written after the table was created and emptied, so emptying a fresh table must leave it
    // usable.
    QTest::newRow("friends") << "FriendListTable1"
                             << QVariantList{tricky("avatar 7"), 0, "7", tricky("screen 7"), 1,
                                             tricky("latest 7")};
    QTest::newRow("messages") << "MessageListTable"
                              << QVariantList{tricky("avatar 7"), "3003", "sender", "sender name",
                                              tricky("latest 7"), "created", 1,
                                              "Wed Mar 30 12:34:56 +0800 2011"};
    QTest::newRow("users") << "SearchUserTable"
                           << QVariantList{1, "2002", "screen", "", "1,204", 1};
    QTest::newRow("contacts") << "FrequentContactTable1001"
                              << QVariantList{"Amy", "A", "portrait", 1, "32"};
}

void TestListStore::rowsKeepTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QVariantList, row);

    // One row goes into every table, so each data row only selects its own table. Post id "101"
    // matches the expected rows.
    QScopedPointer<FriendsTimelineItem> home(newPost<FriendsTimelineItem>("101"));
    store->writeFirstPageList({home.data()}, 0, 0);
    QScopedPointer<MentionItem> mention(newPost<MentionItem>("101"));
    store->writeAtMeList({mention.data()}, 0, 0);
    QScopedPointer<UserTimelineItem> favorite(newPost<UserTimelineItem>("101"));
    store->writeMyFavoritesList(*favorite);
    QScopedPointer<StatusShowItem> found(newPost<StatusShowItem>("101"));
    store->addSearchBlogTable(*found);
    store->createFriendListTable(1);
    store->deleteFriendListTable(1);
    QScopedPointer<MessageItem> person(newPerson("7"));
    store->writeFriendList({person.data()}, 0, 0, 1);
    // The same person was written to the friend list before these fields were set, so the friend
    // row holds only the friend fields.
    person->m_messageId = "3003";
    person->m_senderId = "sender";
    person->m_senderScreenName = "sender name";
    person->m_createAt = "created";
    person->m_serviceTime = "Wed Mar 30 12:34:56 +0800 2011";
    store->writeMessageList({person.data()}, 0, 0);
    UserProfile user;
    user.id = "2002";
    user.screen_name = "screen";
    user.followers_count = "1,204";
    user.verified = true;
    store->addSearchUserTable(user);
    store->writeContactToDB({"Amy", "A", "portrait", true, "32"});

    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    // The table name comes only from the data rows above.
    QVERIFY(query.exec("SELECT * FROM " + table));
    QVERIFY(query.next());
    // The row must have no columns beyond those listed.
    QCOMPARE(query.record().count(), row.size());
    for (int i = 0; i < row.size(); ++i) {
        // Compared as text, so an expected 1 matches a stored integer 1 or true.
        QCOMPARE(query.value(i).toString(), row[i].toString());
        QVERIFY2(!query.value(i).isNull(), "an empty text is stored as a text, not as NULL");
    }
}

void TestListStore::postsRoundTrip_data()
{
    // The table is chosen by a plain index, 0 to 4, that the switch below follows.
    QTest::addColumn<int>("table");
    QTest::newRow("home") << 0;
    QTest::newRow("mentions") << 1;
    QTest::newRow("own posts") << 2;
    QTest::newRow("favourites") << 3;
    QTest::newRow("post search") << 4;
}

void TestListStore::postsRoundTrip()
{
    QFETCH(int, table);
    switch (table) {
    case 0:
        // Writes the whole list, indices 0 to size-1, and reads with an empty key and room for 10.
        checkPostRoundTrip<FriendsTimelineItem>(
            [&](const auto &list) { store->writeFirstPageList(list, 0, list.size() - 1); },
            [&](auto &list) { store->readFirstPageList(list, QString(), 10); });
        break;
    case 1:
        checkPostRoundTrip<MentionItem>(
            [&](const auto &list) { store->writeAtMeList(list, 0, list.size() - 1); },
            [&](auto &list) { store->readAtMeList(list, QString(), 10); });
        break;
    case 2:
        checkPostRoundTrip<UserTimelineItem>(
            [&](const auto &list) { store->writeMyBlogList("42", list, 0, list.size() - 1); },
            [&](auto &list) { store->readMyBlogList("42", list, QString(), 10); });
        break;
    case 3:
        checkPostRoundTrip<UserTimelineItem>(
            [&](const auto &list) {
                for (const UserTimelineItem *post : list)
                    store->writeMyFavoritesList(*post);
            },
            [&](auto &list) { store->readMyFavoritesList(list, 10); });
        break;
    case 4:
        checkPostRoundTrip<StatusShowItem>(
            [&](const auto &list) {
                for (const StatusShowItem *post : list)
                    store->addSearchBlogTable(*post);
            },
            [&](auto &list) {
                // A QVERIFY here returns only from this lambda, but a failure is still recorded
                // for the test. These three fields have no column and must come back with the
                // values checked here.
                store->readSearchBlogTable(list, 10);
                for (const StatusShowItem *post : list)
                    QVERIFY(post->uid.isEmpty() && post->longitude == -360.0f
                            && post->mapUrl.isEmpty());
            });
        break;
    }
}

void TestListStore::commentsAndMessagesRoundTrip()
{
    QScopedPointer<CommentsItem> comment(new CommentsItem);
    comment->commentsId = "9001";
    comment->profile_image_url = tricky("avatar");
    comment->created_at = tricky("created");
    comment->sourceName = tricky("source");
    comment->statusId = "77";
    comment->retweetedId = "78";
    comment->isVerified = true;
    comment->commentUserId = tricky("user");
    comment->commentsText = tricky("comment");
    comment->text = tricky("post");
    comment->name = tricky("name");
    // Written as a one-row block, indices 0 to 0, and read back with an empty key.
    store->writeCommentToMeList({comment.data()}, 0, 0);
    QList<CommentsItem *> comments;
    store->readCommentToMeList(comments, QString(), 1);
    QCOMPARE(comments.size(), 1);
    const CommentsItem &c = *comments[0];
    QCOMPARE(c.commentsId, comment->commentsId);
    QCOMPARE(c.profile_image_url, comment->profile_image_url);
    QCOMPARE(c.created_at, comment->created_at);
    QCOMPARE(c.sourceName, comment->sourceName);
    QCOMPARE(c.statusId, comment->statusId);
    QCOMPARE(c.retweetedId, comment->retweetedId);
    QCOMPARE(c.isVerified, true);
    QCOMPARE(c.commentUserId, comment->commentUserId);
    QCOMPARE(c.commentsText, comment->commentsText);
    QCOMPARE(c.text, comment->text);
    QCOMPARE(c.name, comment->name);
    qDeleteAll(comments);

    // The message keeps the person's avatar, text and verified flag, but not the sender id inside
    // m_senderInfo, which the check below expects empty.
    QScopedPointer<MessageItem> message(newPerson("7"));
    message->m_messageId = "3003";
    message->m_senderId = tricky("sender");
    message->m_senderScreenName = tricky("sender name");
    message->m_createAt = tricky("created");
    message->m_serviceTime = tricky("service time");
    store->writeMessageList({message.data()}, 0, 0);
    QList<MessageItem *> messages;
    store->readMessageList(messages, QString(), 1);
    QCOMPARE(messages.size(), 1);
    const MessageItem &m = *messages[0];
    QCOMPARE(m.m_senderInfo.profile_image_url, message->m_senderInfo.profile_image_url);
    QCOMPARE(m.m_messageId, message->m_messageId);
    QCOMPARE(m.m_senderId, message->m_senderId);
    QCOMPARE(m.m_senderScreenName, message->m_senderScreenName);
    QCOMPARE(m.m_text, message->m_text);
    QCOMPARE(m.m_createAt, message->m_createAt);
    QCOMPARE(m.m_serviceTime, message->m_serviceTime);
    QCOMPARE(m.m_senderInfo.verified, true);
    QVERIFY(m.m_senderInfo.id.isEmpty());
    qDeleteAll(messages);
}

void TestListStore::usersAndTrendTopicsRoundTrip()
{
    UserProfile user;
    user.id = "2002";
    user.screen_name = tricky("screen");
    user.profile_image_url = tricky("avatar");
    user.followers_count = "1,204";
    user.verified = true;
    // City has no column and must come back empty.
    user.city = "not cached";
    store->addSearchUserTable(user);
    QList<UserProfile *> users;
    store->readSearchUserTable(users, 1);
    QCOMPARE(users.size(), 1);
    QCOMPARE(users[0]->id, user.id);
    QCOMPARE(users[0]->screen_name, user.screen_name);
    QCOMPARE(users[0]->profile_image_url, user.profile_image_url);
    QCOMPARE(users[0]->followers_count, user.followers_count);
    QCOMPARE(users[0]->verified, true);
    QVERIFY(users[0]->city.isEmpty());
    qDeleteAll(users);

    // Trend topics live in a table per list key; key 3 is made here.
    store->createTrendTopicTable(3);
    MyTrendTopicItem topic;
    topic.trendId = "8";
    topic.hotWord = tricky("topic");
    topic.num = "12";
    store->addTrendTopicTable(topic, 3);
    QList<MyTrendTopicItem *> topics;
    store->readTrendTopicTable(topics, 1, 3);
    QCOMPARE(topics.size(), 1);
    QCOMPARE(topics[0]->hotWord, topic.hotWord);
    // Only the hot word is cached; the trend id and count come back empty.
    QVERIFY(topics[0]->trendId.isEmpty() && topics[0]->num.isEmpty());
    qDeleteAll(topics);
}

// Parks records with the given ids in one keyed table, reads some back and returns their ids
// in list order, joined by blanks; *left is the number of rows still parked.
QString TestListStore::parkAndRead(KeyedTable table, const QStringList &ids,
                                   const QString &sinceId, int count, int *left)
{
    QStringList read;
    // Shared path for the three post tables. The tag is an empty unique_ptr whose element_type
    // names the post type, because a generic lambda cannot be given a template argument.
    const auto posts = [&](auto tag, auto write, auto readBack, auto countRows) {
        using Post = typename decltype(tag)::element_type;
        QList<Post *> list;
        // Bare posts carry only their id.
        for (const QString &id : ids)
            list << newPost<Post>(id, false);
        write(list);
        QList<Post *> back;
        readBack(back);
        // Taken from the read, not from the written list, so ids that were never read cannot
        // appear.
        read = keysOf<Post>(back, [](const Post &post) { return post.statusId; });
        *left = countRows();
        // The read hands back new objects, so both lists are freed.
        qDeleteAll(list);
        qDeleteAll(back);
    };
    // Comments and messages key on other fields than statusId, so they are written out by hand.
    switch (table) {
    case HomeKeyed:
        posts(std::unique_ptr<FriendsTimelineItem>(),
              [&](const auto &l) { store->writeFirstPageList(l, 0, l.size() - 1); },
              [&](auto &l) { store->readFirstPageList(l, sinceId, count); },
              [&] { return store->getFstPageCount(); });
        break;
    case MentionKeyed:
        posts(std::unique_ptr<MentionItem>(),
              [&](const auto &l) { store->writeAtMeList(l, 0, l.size() - 1); },
              [&](auto &l) { store->readAtMeList(l, sinceId, count); },
              [&] { return store->getAtMeCount(); });
        break;
    case OwnPostKeyed:
        posts(std::unique_ptr<UserTimelineItem>(),
              [&](const auto &l) { store->writeMyBlogList("42", l, 0, l.size() - 1); },
              [&](auto &l) { store->readMyBlogList("42", l, sinceId, count); },
              [&] { return store->getMyBlogCount("42"); });
        break;
    case CommentKeyed: {
        QList<CommentsItem *> list;
        for (const QString &id : ids) {
            list << new CommentsItem;
            list.last()->commentsId = id;
        }
        store->writeCommentToMeList(list, 0, list.size() - 1);
        QList<CommentsItem *> back;
        store->readCommentToMeList(back, sinceId, count);
        read = keysOf<CommentsItem>(back, [](const CommentsItem &c) { return c.commentsId; });
        *left = store->getCommentToMeCount();
        qDeleteAll(list);
        qDeleteAll(back);
        break;
    }
    case MessageKeyed: {
        QList<MessageItem *> list;
        for (const QString &id : ids) {
            list << new MessageItem;
            list.last()->m_messageId = id;
        }
        store->writeMessageList(list, 0, list.size() - 1);
        QList<MessageItem *> back;
        store->readMessageList(back, sinceId, count);
        read = keysOf<MessageItem>(back, [](const MessageItem &m) { return m.m_messageId; });
        *left = store->getMessagePageCount();
        qDeleteAll(list);
        qDeleteAll(back);
        break;
    }
    }
    // An empty read gives "", as the data rows expect.
    return read.join(' ');
}

void TestListStore::readAfterKey_data()
{
    QTest::addColumn<KeyedTable>("table");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("sinceId");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("left");

    QStringList twenty = numbers(3501, 3520);
    // Written largest first, so the order in the table does not match the order asked.
    std::reverse(twenty.begin(), twenty.end());
    // No key: the five smallest of 3501 to 3520, with 20 - 5 = 15 left.
    QTest::newRow("empty key: the 5 smallest, largest in front")
        << HomeKeyed << twenty << QString() << 5 << "3505 3504 3503 3502 3501" << 15;
    // Above 3510 with room for 3: 3511 to 3513, largest first, leaving 17.
    QTest::newRow("after a key") << HomeKeyed << twenty << "3510" << 3 << "3513 3512 3511" << 17;
    QTest::newRow("after the largest key") << HomeKeyed << twenty << "3520" << 5 << "" << 20;
    QTest::newRow("fewer rows than asked") << HomeKeyed << numbers(1, 3) << QString() << 20
                                           << "3 2 1" << 0;
    // A count of 0 reads nothing and removes nothing.
    QTest::newRow("nothing asked") << HomeKeyed << numbers(1, 3) << QString() << 0 << "" << 3;
    // A negative count must not read every row either; all three stay.
    QTest::newRow("negative count") << HomeKeyed << numbers(1, 3) << QString() << -1 << "" << 3;
    // Compared as numbers, 99, 100 and 101 are the three above 98. Compared as text, "100" sorts
    // before "98", so only "99" would be above the key.
    QTest::newRow("keys across a power of ten")
        << HomeKeyed << numbers(95, 104) << "98" << 3 << "101 100 99" << 7;
    // 9223372036854775807 is the largest 64-bit integer. Compared as integers, 999999999999999999
    // (18 digits) < 1000000000000000000 (19 digits) < the maximum, so the two smallest come back
    // with the larger first and the maximum is left.
    QTest::newRow("64-bit keys")
        << HomeKeyed
        << QStringList{"9223372036854775807", "999999999999999999", "1000000000000000000"}
        << QString() << 2 << "1000000000000000000 999999999999999999" << 1;
    QTest::newRow("mentions") << MentionKeyed << numbers(95, 104) << "99" << 2 << "101 100" << 8;
    // No key: the six smallest, 95 to 100, leaving four.
    QTest::newRow("own posts") << OwnPostKeyed << numbers(95, 104) << QString() << 6
                               << "100 99 98 97 96 95" << 4;
    QTest::newRow("comments") << CommentKeyed << numbers(95, 104) << "99" << 2 << "101 100" << 8;
    QTest::newRow("messages") << MessageKeyed << numbers(95, 104) << "99" << 2 << "101 100" << 8;
}

void TestListStore::readAfterKey()
{
    QFETCH(KeyedTable, table);
    QFETCH(QStringList, ids);
    QFETCH(QString, sinceId);
    QFETCH(int, count);
    QFETCH(QString, read);
    QFETCH(int, left);
    int parked = -1;
    QCOMPARE(parkAndRead(table, ids, sinceId, count, &parked), read);
    QCOMPARE(parked, left);
}

void TestListStore::readAfterKeyPutsRowsInFront()
{
    QList<FriendsTimelineItem *> parked{newPost<FriendsTimelineItem>("1"),
                                        newPost<FriendsTimelineItem>("2")};
    store->writeFirstPageList(parked, 0, 1);
    QList<FriendsTimelineItem *> shown{newPost<FriendsTimelineItem>("3")};
    // The list already holds post 3. Parked rows must go in front of it, largest first, giving 2,
    // 1, 3.
    store->readFirstPageList(shown, QString(), 20);
    QCOMPARE(keysOf<FriendsTimelineItem>(shown, [](const auto &p) { return p.statusId; }),
             QStringList({"2", "1", "3"}));
    for (const FriendsTimelineItem *post : shown)
        QVERIFY(!post->parent());
    qDeleteAll(parked);
    qDeleteAll(shown);
}

void TestListStore::blockWriteSkipsRepeatedIdsOnly()
{
    QList<FriendsTimelineItem *> first;
    for (const char *id : {"10", "11"})
        first << newPost<FriendsTimelineItem>(id, false);
    // 10 and 11 are parked before the block below.
    store->writeFirstPageList(first, 0, 1);

    // One id repeats within the block, one repeats a row parked already.
    QList<FriendsTimelineItem *> second;
    // 11 repeats a parked row and 13 repeats within the block. Only the second 13 and the 11 are
    // skipped, so five distinct rows remain.
    for (const char *id : {"12", "11", "13", "13", "14"})
        second << newPost<FriendsTimelineItem>(id, false);
    // 12 comes just before a repeated id. Its text proves that the row before a skip was written
    // in full.
    second[0]->text = "kept";
    store->writeFirstPageList(second, 0, 4);
    QCOMPARE(store->getFstPageCount(), 5);

    QList<FriendsTimelineItem *> back;
    store->readFirstPageList(back, QString(), 20);
    QCOMPARE(keysOf<FriendsTimelineItem>(back, [](const auto &p) { return p.statusId; }),
             QStringList({"14", "13", "12", "11", "10"}));
    // Largest first, so index 2 is 12.
    QCOMPARE(back[2]->text, QString("kept"));
    qDeleteAll(first);
    qDeleteAll(second);
    qDeleteAll(back);
}

void TestListStore::anyRowsAsksItsOwnTable_data()
{
    QTest::addColumn<ParkedTable>("table");
    QTest::newRow("home") << HomeParked;
    QTest::newRow("mentions") << MentionParked;
    QTest::newRow("comments") << CommentParked;
    QTest::newRow("own posts") << OwnPostParked;
    QTest::newRow("messages") << MessageParked;
    QTest::newRow("friends") << FriendParked;
    QTest::newRow("followers") << FanParked;
    QTest::newRow("favourites") << FavoriteParked;
}

// One row parked in one table: only that table's question says yes, also against the same
// table of another user or list key; a table never created says no.
void TestListStore::anyRowsAsksItsOwnTable()
{
    QFETCH(ParkedTable, table);
    // Friend and follower lists for key 1 and own posts for user 43 are created but stay empty;
    // lists for key 2 are never created.
    store->createFriendListTable(1);
    store->createFanListTable(1);
    store->createMyBlogTable("43");
    const auto ask = [&](ParkedTable asked) {
        switch (asked) {
        case HomeParked: return store->hasFstPageRows();
        case MentionParked: return store->hasAtMeRows();
        case CommentParked: return store->hasCommentToMeRows();
        case OwnPostParked: return store->hasMyBlogRows("42");
        case MessageParked: return store->hasMessagePageRows();
        case FriendParked: return store->hasFriendPageRows(1);
        case FanParked: return store->hasFanPageRows(1);
        case FavoriteParked: return store->hasFavoritesRows();
        }
        // Only reached for a value outside the enum; it keeps every path returning.
        return false;
    };
    const QList<ParkedTable> all{HomeParked, MentionParked, CommentParked, OwnPostParked,
                                 MessageParked, FriendParked, FanParked, FavoriteParked};
    // Before any write, every question says no.
    for (ParkedTable asked : all)
        QVERIFY(!ask(asked));

    QList<FriendsTimelineItem *> home{newPost<FriendsTimelineItem>("1", false)};
    QList<MentionItem *> mentions{newPost<MentionItem>("1", false)};
    QList<UserTimelineItem *> own{newPost<UserTimelineItem>("1", false)};
    QList<CommentsItem *> comments{new CommentsItem};
    // One person serves as a message, a friend and a follower, depending on the row.
    QList<MessageItem *> messages{newPerson("1")};
    const auto cleanup = qScopeGuard([&] {
        qDeleteAll(home);
        qDeleteAll(mentions);
        qDeleteAll(own);
        qDeleteAll(comments);
        qDeleteAll(messages);
    });
    switch (table) {
    case HomeParked: store->writeFirstPageList(home, 0, 0); break;
    case MentionParked: store->writeAtMeList(mentions, 0, 0); break;
    case CommentParked: store->writeCommentToMeList(comments, 0, 0); break;
    case OwnPostParked: store->writeMyBlogList("42", own, 0, 0); break;
    case MessageParked: store->writeMessageList(messages, 0, 0); break;
    case FriendParked: store->writeFriendList(messages, 0, 0, 1); break;
    case FanParked: store->writeFanList(messages, 0, 0, 1); break;
    case FavoriteParked: store->writeMyFavoritesList(*own[0]); break;
    }
    for (ParkedTable asked : all)
        QCOMPARE(ask(asked), asked == table);
    // Same kind of table, other owner or list key: empty or missing, so no.
    QVERIFY(!store->hasMyBlogRows("43"));
    QVERIFY(!store->hasFriendPageRows(2));
    QVERIFY(!store->hasFanPageRows(2));
}

void TestListStore::blockWriteClampsRange()
{
    QList<FriendsTimelineItem *> list;
    for (const QString &id : numbers(1, 5))
        list << newPost<FriendsTimelineItem>(id, false);
    // A start after the end writes nothing.
    store->writeFirstPageList(list, 3, 2);
    QCOMPARE(store->getFstPageCount(), 0);
    // Indices 1 to 3, so ids 2, 3 and 4.
    store->writeFirstPageList(list, 1, 3);
    QCOMPARE(store->getFstPageCount(), 3);
    // Clamped to 0 to 4, so ids 1 and 5 are added and the repeated ids 2 to 4 are skipped, giving
    // 5 rows.
    store->writeFirstPageList(list, -4, 40);
    QCOMPARE(store->getFstPageCount(), 5);
    // An empty list with an end past it writes nothing and must not fail.
    store->writeFirstPageList({}, 0, 19);
    QCOMPARE(store->getFstPageCount(), 5);
    qDeleteAll(list);
}

// Adds records with the given ids (or topics) to one numbered table, takes count back and
// returns their ids in list order; *left is the number of rows still there.
QStringList TestListStore::addAndTake(NumberedTable table, const QStringList &added, int count,
                                      int *left)
{
    QStringList read;
    switch (table) {
    case FavoriteNumbered:
    case PostSearchNumbered: {
        for (const QString &id : added) {
            // Both kinds are built per id and only one is written; the scoped pointers free both.
            QScopedPointer<StatusShowItem> found(newPost<StatusShowItem>(id, false));
            QScopedPointer<UserTimelineItem> favorite(newPost<UserTimelineItem>(id, false));
            if (table == FavoriteNumbered)
                store->writeMyFavoritesList(*favorite);
            else
                store->addSearchBlogTable(*found);
        }
        if (table == FavoriteNumbered) {
            QList<UserTimelineItem *> back;
            store->readMyFavoritesList(back, count);
            read = keysOf<UserTimelineItem>(back, [](const auto &p) { return p.statusId; });
            qDeleteAll(back);
            *left = store->getFavoritesCount();
        } else {
            QList<StatusShowItem *> back;
            store->readSearchBlogTable(back, count);
            read = keysOf<StatusShowItem>(back, [](const auto &p) { return p.statusId; });
            qDeleteAll(back);
            *left = store->getBlogCount();
        }
        break;
    }
    case UserSearchNumbered: {
        for (const QString &id : added) {
            UserProfile user;
            user.id = id;
            store->addSearchUserTable(user);
        }
        QList<UserProfile *> back;
        store->readSearchUserTable(back, count);
        read = keysOf<UserProfile>(back, [](const auto &u) { return u.id; });
        qDeleteAll(back);
        *left = store->getUserCount();
        break;
    }
    case TrendNumbered: {
        // A negative list key must work as a table suffix like any other.
        store->createTrendTopicTable(-1);
        for (const QString &id : added) {
            MyTrendTopicItem topic;
            topic.hotWord = id;
            store->addTrendTopicTable(topic, -1);
        }
        QList<MyTrendTopicItem *> back;
        store->readTrendTopicTable(back, count, -1);
        read = keysOf<MyTrendTopicItem>(back, [](const auto &t) { return t.hotWord; });
        qDeleteAll(back);
        *left = store->getTrendTopicCount(-1);
        break;
    }
    }
    return read;
}

void TestListStore::readFromTop_data()
{
    QTest::addColumn<NumberedTable>("table");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<int>("left");

    // Three added and two asked: the last two added, 2 then 3, with 1 left.
    QTest::newRow("post search: second and third")
        << PostSearchNumbered << 3 << 2 << QStringList{"2", "3"} << 1;
    // Twelve added: the last three, in the order added. "10" to "12" sort before "9" as text, so a
    // text order would take other rows.
    QTest::newRow("post search: numbers past 9") << PostSearchNumbered << 12 << 3
                                                 << QStringList{"10", "11", "12"} << 9;
    QTest::newRow("favourites") << FavoriteNumbered << 12 << 3 << QStringList{"10", "11", "12"}
                                << 9;
    QTest::newRow("user search") << UserSearchNumbered << 12 << 3
                                 << QStringList{"10", "11", "12"} << 9;
    QTest::newRow("followed topics, negative list key")
        << TrendNumbered << 12 << 3 << QStringList{"10", "11", "12"} << 9;
    // More asked than present returns all, in the order added, and empties the table.
    QTest::newRow("more asked than added") << UserSearchNumbered << 2 << 5
                                           << QStringList{"1", "2"} << 0;
}

void TestListStore::readFromTop()
{
    QFETCH(NumberedTable, table);
    QFETCH(int, added);
    QFETCH(int, count);
    QFETCH(QStringList, read);
    QFETCH(int, left);
    int rows = -1;
    QCOMPARE(addAndTake(table, numbers(1, added), count, &rows), read);
    QCOMPARE(rows, left);

    // What is added next is numbered after the rows left, so it comes back first.
    QCOMPARE(addAndTake(table, {"next"}, 1, &rows), QStringList{"next"});
    // One row is added and that same row is taken, so the count is back where it was.
    QCOMPARE(rows, left);
}

void TestListStore::peopleWalkBackFromTheLastWritten_data()
{
    QTest::addColumn<PeopleTable>("table");
    QTest::newRow("friends") << Friends;
    QTest::newRow("followers") << Fans;
}

void TestListStore::peopleWalkBackFromTheLastWritten()
{
    QFETCH(PeopleTable, table);
    const int key = 7;
    const auto create = [&] {
        // A conditional expression used as a statement, choosing the friend or the follower table
        // for the same key.
        table == Friends ? store->createFriendListTable(key) : store->createFanListTable(key);
    };
    const auto empty = [&] {
        return table == Friends ? store->deleteFriendListTable(key)
                                : store->deleteFanListTable(key);
    };
    const auto write = [&](const QList<MessageItem *> &list, int from, int to) {
        table == Friends ? store->writeFriendList(list, from, to, key)
                         : store->writeFanList(list, from, to, key);
    };
    const auto read = [&](int count) {
        QList<MessageItem *> back;
        table == Friends ? store->readFriendList(back, count, key)
                         : store->readFanList(back, count, key);
        const QStringList ids = keysOf<MessageItem>(back, [](const auto &m) {
            return m.m_senderInfo.id;
        });
        qDeleteAll(back);
        return ids;
    };
    const auto rows = [&] {
        return table == Friends ? store->getFriendPageCount(key) : store->getFanPageCount(key);
    };

    create();
    QList<MessageItem *> people;
    for (const QString &id : numbers(0, 59))
        people << newPerson(id);
    // Rows 0 to 5 only show that emptying works: it returns true and leaves 0 rows.
    write(people, 0, 5);
    QVERIFY(empty());
    QCOMPARE(rows(), 0);

    write(people, 0, 49);
    QCOMPARE(rows(), 50);
    // Of 50 rows, the last 20 written, ids 30 to 49, are read in the order written, leaving 30.
    QCOMPARE(read(20), numbers(30, 49));
    QCOMPARE(rows(), 30);
    // The next rows written take the positions just freed.
    write(people, 50, 52);
    // The five rows nearest the end are now ids 28 and 29, then 50 to 52 in the freed positions.
    QCOMPARE(read(5), (numbers(28, 29) + numbers(50, 52)));
    // The remaining 28 rows, even though 100 were asked.
    QCOMPARE(read(100), numbers(0, 27));
    QCOMPARE(read(1), QStringList());

    QVERIFY(empty());
    write(people, 0, 1);
    QList<MessageItem *> back;
    // With ids 0 and 1 written, a read of one returns id 1, the last written.
    table == Friends ? store->readFriendList(back, 1, key) : store->readFanList(back, 1, key);
    QCOMPARE(back.size(), 1);
    const MessageItem &person = *back[0];
    QCOMPARE(person.m_senderInfo.id, QString("1"));
    QCOMPARE(person.m_senderInfo.screen_name, people[1]->m_senderInfo.screen_name);
    QCOMPARE(person.m_senderInfo.profile_image_url, people[1]->m_senderInfo.profile_image_url);
    // Id 1 is odd, so newPerson made it verified.
    QCOMPARE(person.m_senderInfo.verified, true);
    QCOMPARE(person.m_text, people[1]->m_text);
    // newPerson set "not cached" here; friend rows do not keep it.
    QVERIFY(person.m_messageId.isEmpty());
    qDeleteAll(back);
    qDeleteAll(people);
}

void TestListStore::historyKeepsItsLimit_data()
{
    QTest::addColumn<HistoryTable>("table");
    QTest::addColumn<int>("limit");
    QTest::newRow("recent topics") << Topics << 100;
    QTest::newRow("frequent contacts") << Contacts << 20;
}

void TestListStore::historyKeepsItsLimit()
{
    QFETCH(HistoryTable, table);
    QFETCH(int, limit);
    const auto write = [&](int i) {
        // All names share section "A", so the order within the section is the order written.
        const QString name = "name " + QString::number(i);
        if (table == Topics)
            store->writeTopicToDB({name, "A"});
        else
            store->writeContactToDB({name, "A", "portrait", false, QString::number(i)});
    };
    const auto names = [&] {
        QStringList list;
        if (table == Topics) {
            QList<_topicItem *> rows;
            store->readTopicFromDB(rows);
            for (const _topicItem *row : rows)
                list << row->name;
            qDeleteAll(rows);
        } else {
            QList<_contactItem *> rows;
            store->readContactFromDB(rows);
            for (const _contactItem *row : rows)
                list << row->name;
            qDeleteAll(rows);
        }
        return list;
    };
    const auto rows = [&] {
        return table == Topics ? store->getTopicCount() : store->getContactCount();
    };

    for (int i = 1; i <= limit; ++i)
        write(i);
    // A name already stored does not add a row or push the oldest out.
    write(5);   // stored already: changes nothing, drops nothing
    QCOMPARE(rows(), limit);
    // The oldest name comes first.
    QCOMPARE(names().first(), QString("name 1"));

    // One past the limit drops the oldest, name 1; the new name comes last.
    write(limit + 1);
    QCOMPARE(rows(), limit);
    const QStringList kept = names();
    QVERIFY(!kept.contains("name 1"));
    QCOMPARE(kept.first(), QString("name 2"));
    QCOMPARE(kept.last(), "name " + QString::number(limit + 1));

    // Removes the oldest remaining row, name 2.
    QVERIFY(table == Topics ? store->deleteFirstTopicRecord() : store->deleteFirstContactRecord());
    QCOMPARE(rows(), limit - 1);
    QCOMPARE(names().first(), QString("name 3"));
}

void TestListStore::historyReadsBySection()
{
    // Written in sections C, A, B, A.
    for (const auto &topic : {_topicItem{"cat", "C"}, _topicItem{"apple", "A"},
                              _topicItem{"bee", "B"}, _topicItem{"ant", "A"}})
        store->writeTopicToDB(topic);
    QList<_topicItem *> topics{new _topicItem{"typed", "header"}};
    // Rows are appended after the item already in the list. Sections come in letter order and,
    // within a section, in the order written, so apple comes before ant although "ant" sorts
    // first.
    store->readTopicFromDB(topics);
    QStringList names;
    for (const _topicItem *topic : topics)
        names << topic->name + "/" + topic->alpha;
    QCOMPARE(names, QStringList({"typed/header", "apple/A", "ant/A", "bee/B", "cat/C"}));
    // The list item that was there before is not counted.
    QCOMPARE(store->getTopicCount(), 4);
    qDeleteAll(topics);

    // Written first but in section Z, so it is read second, after the contact in section A.
    store->writeContactToDB({tricky("Zed"), "Z", tricky("portrait"), true, "31"});
    store->writeContactToDB({"Amy", "A", "p", false, "32"});
    QList<_contactItem *> contacts;
    store->readContactFromDB(contacts);
    QCOMPARE(contacts.size(), 2);
    QCOMPARE(contacts[0]->name, QString("Amy"));
    const _contactItem &zed = *contacts[1];
    QCOMPARE(zed.name, tricky("Zed"));
    QCOMPARE(zed.alpha, QString("Z"));
    QCOMPARE(zed.portrait, tricky("portrait"));
    QCOMPARE(zed.isVip, true);
    QCOMPARE(zed.id, QString("31"));
    QCOMPARE(contacts[0]->isVip, false);
    qDeleteAll(contacts);
}

void TestListStore::historySearch_data()
{
    QTest::addColumn<HistoryTable>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    const QStringList all{"Qt Tips", "qt tricks", "it's", "100%", "a_b", "Rust"};
    // An empty text matches every row, in the order written.
    QTest::newRow("empty text matches every row") << Topics << QString() << all;
    // ASCII letters match without regard to case, as SQLite's LIKE does by default.
    QTest::newRow("A to Z without regard to case") << Topics << "QT"
                                                   << QStringList{"Qt Tips", "qt tricks"};
    QTest::newRow("inside a name") << Topics << "ric" << QStringList{"qt tricks"};
    QTest::newRow("a quote is a character") << Topics << "'" << QStringList{"it's"};
    // The text is a pattern inside the name: "Q%s" matches a q, anything, then an s, as in "Qt
    // Tips" and "qt tricks".
    QTest::newRow("percent sign is a wildcard") << Topics << "Q%s"
                                                << QStringList{"Qt Tips", "qt tricks"};
    // "t_" needs a t followed by one more character: "t " in "Qt Tips", "t " in "qt tricks" and
    // "t'" in "it's". "Rust" ends in t and has nothing after it.
    QTest::newRow("underscore is a wildcard") << Topics << "t_"
                                              << QStringList{"Qt Tips", "qt tricks", "it's"};
    QTest::newRow("no match") << Topics << "zz" << QStringList();
    QTest::newRow("contacts") << Contacts << "qt" << QStringList{"Qt Tips", "qt tricks"};
    QTest::newRow("contacts, empty text") << Contacts << "" << all;
}

void TestListStore::historySearch()
{
    QFETCH(HistoryTable, table);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    const QStringList all{"Qt Tips", "qt tricks", "it's", "100%", "a_b", "Rust"};
    QStringList names;
    if (table == Topics) {
        for (const QString &name : all)
            store->writeTopicToDB({name, "X"});
        QList<_topicItem *> rows{new _topicItem{"typed", ""}};
        // Matches are appended; the item already in the list must stay first.
        QVERIFY(store->searchTopicFromDB(rows, text));
        QCOMPARE(rows.first()->name, QString("typed"));
        for (const _topicItem *row : rows.mid(1))
            names << row->name;
        qDeleteAll(rows);
    } else {
        for (const QString &name : all)
            store->writeContactToDB({name, "X", "p", false, "1"});
        QList<_contactItem *> rows;
        QVERIFY(store->searchContactFromDB(rows, text));
        for (const _contactItem *row : rows)
            names << row->name;
        qDeleteAll(rows);
    }
    QCOMPARE(names, found);
    // Searching does not change the number of rows.
    QCOMPARE(table == Topics ? store->getTopicCount() : store->getContactCount(), all.size());
}

void TestListStore::historyTablesBelongToOneUser()
{
    store->writeTopicToDB({"first user's", "F"});
    store->writeContactToDB({"friend", "F", "p", true, "9"});

    // Each user id has its own history tables, so user 1002 starts with none.
    store->setUserID("1002");
    QCOMPARE(store->getTopicCount(), 0);
    QCOMPARE(store->getContactCount(), 0);
    store->writeTopicToDB({"second user's", "S"});
    store->writeTopicToDB({"another", "A"});

    store->setUserID("1001");
    // Setting the same id again must not empty or replace that user's tables.
    store->setUserID("1001");
    QCOMPARE(store->getTopicCount(), 1);
    QCOMPARE(store->getContactCount(), 1);
    QList<_topicItem *> topics;
    store->readTopicFromDB(topics);
    QCOMPARE(topics.size(), 1);
    QCOMPARE(topics[0]->name, QString("first user's"));
    qDeleteAll(topics);

    // Empties only the current user's recent topics; user 1002 still has two.
    QVERIFY(store->deleteRecentTopicTable());
    QCOMPARE(store->getTopicCount(), 0);
    store->setUserID("1002");
    QCOMPARE(store->getTopicCount(), 2);
}

void TestListStore::draftsBelongToOneUserAndOutliveTheRun()
{
    const DraftItem first{"comment", "42", "", "first user's words", "", "", "", ""};
    QVERIFY(store->writeDraft(first));
    store->setUserID("1002");
    DraftItem asked{"comment", "42", ""};
    // Drafts are kept per user, so user 1002 does not see user 1001's draft.
    QVERIFY(!store->readDraft(asked));
    QVERIFY(store->writeDraft({"comment", "42", "", "second user's", "", "", "", ""}));
    // A newer draft for the same thing replaces the older.
    QVERIFY(store->writeDraft({"comment", "42", "", "second user's, rewritten", "", "", "", ""}));

    // Closing ends the run: drafts are kept for the next.
    store->closeDataBase();
    store->createConnection("QSQLITE", connectionName);
    store->setUserID("1001");
    QVERIFY(store->readDraft(asked));
    QCOMPARE(asked.text, first.text);
    // After deleting, the same request finds nothing.
    QVERIFY(store->deleteDraft(asked));
    QVERIFY(!store->readDraft(asked));

    store->setUserID("1002");
    DraftItem second{"comment", "42", ""};
    QVERIFY(store->readDraft(second));
    QCOMPARE(second.text, QString("second user's, rewritten"));
    // Another post, or a reply to one of its comments, is another draft.
    DraftItem reply{"reply", "42", "7"};
    QVERIFY(!store->readDraft(reply));
}

void TestListStore::trendTopicTableIsCreatedOnce()
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    store->createTrendTopicTable(5);
    QVERIFY(db.tables().contains("TrendTopicTable5"));
    MyTrendTopicItem topic;
    topic.hotWord = "kept";
    store->addTrendTopicTable(topic, 5);
    // Creating again keeps the one table and its row.
    store->createTrendTopicTable(5);
    QCOMPARE(db.tables().count("TrendTopicTable5"), 1);
    QCOMPARE(store->getTrendTopicCount(5), 1);
    QVERIFY(store->deleteTrendTopicTable(5));
    QCOMPARE(store->getTrendTopicCount(5), 0);
    // Key 6 was never created: its count is 0 and deleting it returns false.
    QCOMPARE(store->getTrendTopicCount(6), 0);
    QVERIFY(!store->deleteTrendTopicTable(6));
}

void TestListStore::suffixesCannotChangeStatements_data()
{
    QTest::addColumn<QString>("userId");
    // User ids become table-name suffixes. Each row holds text that would change a statement if
    // spliced in, or an empty suffix.
    QTest::newRow("statement separator") << "1; DROP TABLE FirstPageTable";
    QTest::newRow("closing quote") << "x\"; DROP TABLE FirstPageTable; --";
    QTest::newRow("bracket and quote") << "1(a) '";
    QTest::newRow("empty") << "";
}

void TestListStore::suffixesCannotChangeStatements()
{
    QFETCH(QString, userId);
    QList<FriendsTimelineItem *> home{newPost<FriendsTimelineItem>("1")};
    // A home row that must still be there at the end.
    store->writeFirstPageList(home, 0, 0);

    store->setUserID(userId);
    store->writeTopicToDB({"topic", "T"});
    QCOMPARE(store->getTopicCount(), 1);
    store->createMyBlogTable(userId);
    QList<UserTimelineItem *> own{newPost<UserTimelineItem>("8"), newPost<UserTimelineItem>("9")};
    store->writeMyBlogList(userId, own, 0, 1);
    QCOMPARE(store->getMyBlogCount(userId), 2);
    QList<UserTimelineItem *> back;
    // Above 8 with room for 5, so only 9 comes back.
    store->readMyBlogList(userId, back, "8", 5);
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0]->statusId, QString("9"));
    QVERIFY(store->deleteMyBlogTable(userId));

    // The home row and table survive, and user 42's own-posts table was not touched.
    QCOMPARE(store->getFstPageCount(), 1);
    QCOMPARE(store->getMyBlogCount("42"), 0);
    QVERIFY(QSqlDatabase::database(connectionName, false).tables().contains("FirstPageTable"));
    store->setUserID("1001");
    // The topic written under the odd id went to that id's own table, not to user 1001's.
    QCOMPARE(store->getTopicCount(), 0);
    qDeleteAll(home);
    qDeleteAll(own);
    qDeleteAll(back);
}

// Creates a QCoreApplication only; SQL and file checks need no GUI.
QTEST_GUILESS_MAIN(TestListStore)
#include "tst_liststore.moc"
