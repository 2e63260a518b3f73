// Parking a block of 20 home-timeline posts and reading it back through the cache, against
// the bare cost of inserting the same 20 rows with one prepared statement in one transaction.
// A third figure does the whole park and read by hand, statements prepared once: what the
// work itself costs, whatever code runs it. All run on the cache's own database file, in a
// temporary folder on disk, after a warm-up that lets the journal file reach its size.
//
// Paging back at depth: with 200, 2,000 or 20,000 posts parked, one page read back as the home
// model reads it (the 20 oldest parked posts, deleted as they are read, then whether any are
// left). The cost should not grow with the depth. Beside it the same page asking for the row
// count instead, and the page read by hand as the cache read it before its keys had an index
// (ids compared as numbers with no index, then the count).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <limits>

#include "liststore.h"
#include "statusrecords.h"

namespace {

const char connectionName[] = "KeloTuvoClient.db";
const double warmUpSeconds = 0.5;

const qint64 firstId = 3512000000000000LL;

// Twenty posts as the home model parks them, ids from first on.
QList<FriendsTimelineItem *> homeBlock(qint64 first = firstId)
{
    QList<FriendsTimelineItem *> block;
    for (int i = 0; i < 20; ++i) {
        auto *post = new FriendsTimelineItem;
        const QString n = QString::number(i);
        post->statusId = QString::number(first + i);
        post->profile_image_url = "http://tp1.example.com/1404376560/50/5603295467/1";
        post->created_at = "Tue Jun 14 21:09:3" + n + " +0800 2011";
        post->source = "Web client";
        post->isVerified = i % 3 == 0;
        post->hasPic = i % 2 == 0;
        post->commentCount = i * 3;
        post->transmitCount = i * 7;
        post->retweeted_name = "someone " + n;
        post->retweeted_text = "The reposted text of post " + n + ", long enough to be typical.";
        post->text = "A post of about a hundred characters, with a link http://t.example/abc" + n;
        post->name = "author " + n;
        post->thumbnail_pic = "http://ww1.example.com/thumbnail/" + n + ".jpg";
        post->original_pic = "http://ww1.example.com/large/" + n + ".jpg";
        post->retweeted_thumbnail_pic = "http://ww2.example.com/thumbnail/" + n + ".jpg";
        post->retweeted_original_pic = "http://ww2.example.com/large/" + n + ".jpg";
        post->hasMap = false;
        block << post;
    }
    return block;
}

void BM_ParkAndReadHomeBlock(benchmark::State &state)
{
    ListStore *store = ListStore::GetInstance();
    store->createFirstPageTable();
    store->deleteFirstPageTable();
    const QList<FriendsTimelineItem *> block = homeBlock();
    for (auto _ : state) {
        store->writeFirstPageList(block, 0, 19);
        QList<FriendsTimelineItem *> back;
        store->readFirstPageList(back, QString(), 20);
        if (back.size() != 20)
            state.SkipWithError("the block did not come back whole");
        qDeleteAll(back);
    }
    qDeleteAll(block);
}
BENCHMARK(BM_ParkAndReadHomeBlock)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(warmUpSeconds);

// A table like the home table, empty, and a statement that inserts its rows.
QSqlQuery bareTable(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery query(db);
    query.exec("CREATE TABLE " + name
               + " (statusId UNIQUE, profile_image_url, created_at, source,isVerified,hasPic,"
                 "commentCount,transmitCount, retweeted_name NVARCHAR,retweeted_text NVARCHAR,"
                 "text NVARCHAR,name NVARCHAR, statusOrilImg, statusThumbnailImg, "
                 "forwardOrilImg, forwardThumbnailImg, hasMap)");
    query.exec("DELETE FROM " + name);
    query.prepare("INSERT INTO " + name
                  + " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return query;
}

bool insertBlock(QSqlDatabase &db, QSqlQuery &insert, const QList<FriendsTimelineItem *> &block)
{
    bool inserted = db.transaction();
    for (const FriendsTimelineItem *post : block) {
        insert.addBindValue(post->statusId);
        insert.addBindValue(post->profile_image_url);
        insert.addBindValue(post->created_at);
        insert.addBindValue(post->source);
        insert.addBindValue(int(post->isVerified));
        insert.addBindValue(int(post->hasPic));
        insert.addBindValue(post->commentCount);
        insert.addBindValue(post->transmitCount);
        insert.addBindValue(post->retweeted_name);
        insert.addBindValue(post->retweeted_text);
        insert.addBindValue(post->text);
        insert.addBindValue(post->name);
        insert.addBindValue(post->original_pic);
        insert.addBindValue(post->thumbnail_pic);
        insert.addBindValue(post->retweeted_original_pic);
        insert.addBindValue(post->retweeted_thumbnail_pic);
        insert.addBindValue(int(post->hasMap));
        inserted = insert.exec() && inserted;
    }
    return db.commit() && inserted;
}

void BM_BareInsertOfHomeBlock(benchmark::State &state)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QSqlQuery insert = bareTable(db, "BareInsertTable");
    QSqlQuery empty(db);
    const QList<FriendsTimelineItem *> block = homeBlock();
    for (auto _ : state) {
        if (!insertBlock(db, insert, block))
            state.SkipWithError("a row was not inserted");
        state.PauseTiming();
        empty.exec("DELETE FROM BareInsertTable");
        state.ResumeTiming();
    }
    qDeleteAll(block);
}
BENCHMARK(BM_BareInsertOfHomeBlock)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(warmUpSeconds);

void BM_BareParkAndReadHomeBlock(benchmark::State &state)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QSqlQuery insert = bareTable(db, "BareParkTable");
    QSqlQuery select(db);
    select.setForwardOnly(true);
    select.prepare("SELECT rowid, * FROM BareParkTable WHERE CAST(statusId AS INTEGER) > ? "
                   "ORDER BY CAST(statusId AS INTEGER) LIMIT 20");
    QSqlQuery remove(db);
    remove.prepare("DELETE FROM BareParkTable WHERE rowid IN "
                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QList<FriendsTimelineItem *> block = homeBlock();
    for (auto _ : state) {
        insertBlock(db, insert, block);
        db.transaction();
        select.addBindValue(std::numeric_limits<qint64>::min());
        select.exec();
        QList<FriendsTimelineItem *> back;
        while (select.next()) {
            remove.addBindValue(select.value(0));
            auto *post = new FriendsTimelineItem;
            post->statusId = select.value(1).toString();
            post->profile_image_url = select.value(2).toString();
            post->created_at = select.value(3).toString();
            post->source = select.value(4).toString();
            post->isVerified = select.value(5).toBool();
            post->hasPic = select.value(6).toBool();
            post->commentCount = select.value(7).toInt();
            post->transmitCount = select.value(8).toInt();
            post->retweeted_name = select.value(9).toString();
            post->retweeted_text = select.value(10).toString();
            post->text = select.value(11).toString();
            post->name = select.value(12).toString();
            post->original_pic = select.value(13).toString();
            post->thumbnail_pic = select.value(14).toString();
            post->retweeted_original_pic = select.value(15).toString();
            post->retweeted_thumbnail_pic = select.value(16).toString();
            post->hasMap = select.value(17).toBool();
            back.prepend(post);
        }
        select.finish();
        if (!remove.exec() || !db.commit() || back.size() != 20)
            state.SkipWithError("the block did not come back whole");
        qDeleteAll(back);
    }
    qDeleteAll(block);
}
BENCHMARK(BM_BareParkAndReadHomeBlock)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(warmUpSeconds);


// Parks depth posts in blocks of 20, ids from firstId on, as paging down parks them.
void parkHomePosts(ListStore *store, int depth)
{
    store->deleteFirstPageTable();
    for (int parked = 0; parked < depth; parked += 20) {
        const QList<FriendsTimelineItem *> block = homeBlock(firstId + parked);
        store->writeFirstPageList(block, 0, 19);
        qDeleteAll(block);
    }
}

// Reads one page back above the shown rows and asks whether any are left; anyLeft is the
// question. The page goes back to the cache untimed, so the depth stays.
template <class AnyLeft>
void pageBack(benchmark::State &state, AnyLeft anyLeft)
{
    ListStore *store = ListStore::GetInstance();
    store->createFirstPageTable();
    parkHomePosts(store, int(state.range(0)));
    const QString shownFirst = QString::number(firstId - 1);
    for (auto _ : state) {
        QList<FriendsTimelineItem *> page;
        store->readFirstPageList(page, shownFirst, 20);
        const bool left = anyLeft(store);
        state.PauseTiming();
        if (page.size() != 20 || !left)
            state.SkipWithError("the page did not come back whole");
        store->writeFirstPageList(page, 0, 19);
        qDeleteAll(page);
        state.ResumeTiming();
    }
    store->deleteFirstPageTable();
}

void BM_PageBackAtDepth(benchmark::State &state)
{
    pageBack(state, [](ListStore *store) { return store->hasFstPageRows(); });
}
BENCHMARK(BM_PageBackAtDepth)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_PageBackCountingRows(benchmark::State &state)
{
    pageBack(state, [](ListStore *store) { return store->getFstPageCount() != 0; });
}
BENCHMARK(BM_PageBackCountingRows)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The page as the cache read it before: the same statements on a table without the index.
void BM_PageBackUnindexed(benchmark::State &state)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QSqlQuery insert = bareTable(db, "UnindexedTable");
    const int depth = int(state.range(0));
    for (int parked = 0; parked < depth; parked += 20) {
        const QList<FriendsTimelineItem *> block = homeBlock(firstId + parked);
        insertBlock(db, insert, block);
        qDeleteAll(block);
    }
    QSqlQuery select(db);
    select.setForwardOnly(true);
    select.prepare("SELECT rowid, * FROM UnindexedTable WHERE CAST(statusId AS INTEGER) > ? "
                   "ORDER BY CAST(statusId AS INTEGER) LIMIT 20");
    QSqlQuery remove(db);
    remove.prepare("DELETE FROM UnindexedTable WHERE rowid IN "
                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery count(db);
    count.setForwardOnly(true);
    count.prepare("SELECT COUNT(*) FROM UnindexedTable");
    const QList<FriendsTimelineItem *> block = homeBlock();
    for (auto _ : state) {
        db.transaction();
        select.addBindValue(firstId - 1);
        select.exec();
        int read = 0;
        while (select.next()) {
            remove.addBindValue(select.value(0));
            for (int column = 1; column <= 17; ++column)
                select.value(column);
            ++read;
        }
        select.finish();
        const bool removed = remove.exec() && db.commit();
        const bool counted = count.exec() && count.next() && count.value(0).toInt() > 0;
        count.finish();
        state.PauseTiming();
        if (read != 20 || !removed || !counted)
            state.SkipWithError("the page did not come back whole");
        insertBlock(db, insert, block);
        state.ResumeTiming();
    }
    qDeleteAll(block);
    QSqlQuery(db).exec("DROP TABLE UnindexedTable");
}
BENCHMARK(BM_PageBackUnindexed)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    qputenv("KELOTUVO_DB_DIR", folder.filePath("db").toLocal8Bit());
    ListStore::GetInstance()->createConnection("QSQLITE", connectionName);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
