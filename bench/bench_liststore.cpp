// Parking a block of 20 home-timeline posts and reading it back through the cache, against
// the bare cost of inserting the same 20 rows with one prepared statement in one transaction.
// A third figure does the whole park and read by hand, statements prepared once: what the
// work itself costs, whatever code runs it. All run on the cache's own database file, in a
// temporary folder on disk, after a warm-up that lets the journal file reach its size.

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

QList<FriendsTimelineItem *> homeBlock()
{
    QList<FriendsTimelineItem *> block;
    for (int i = 0; i < 20; ++i) {
        auto *post = new FriendsTimelineItem;
        const QString n = QString::number(i);
        post->statusId = QString::number(3512000000000000LL + i);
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
