#include "kelotuvofuncview.h"
#include "picturecachefactory.h"
#include "standinclient.h"
#include "testhttpserver.h"

#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The pictures the pages load go through one bounded disk cache: a picture seen once shows
// again after the service has gone away, and the cache never grows past its bound.
class TestPictureCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theViewCachesItsPictures();
    void aPictureSeenOnceShowsWithoutTheService();
    void theCacheStaysWithinItsBound();
    void aFailedPictureShowsAPlaceholderAndIsAskedAgain();
    void foldersAreTheOwnersOnly_data();
    void foldersAreTheOwnersOnly();
};

namespace {

// Listed in the order of the status values of QtQuick's Image, so the int read from its status
// property compares directly with these.
enum ImageStatus { Null, Ready, Loading, Error };

// Loads one picture in an Image of the engine, bypassing the in-memory picture store that all
// engines of the process share, and returns the status it ends in.
int loadPicture(QQmlEngine *engine, const QUrl &url)
{
    QQmlComponent component(engine);
    // With cache off, each load skips the shared in-memory store and goes through the engine's
    // network manager and so through the disk cache. An asynchronous load only finishes while the
    // event loop runs.
    component.setData("import QtQuick 2.15\nImage { cache: false; asynchronous: true }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    // A component that fails to create gives Null, which no caller expects.
    if (!image)
        return Null;
    image->setProperty("source", url);
    // qWaitFor keeps processing events for up to 20 s. A picture still loading after that returns
    // Loading, so the caller's comparison fails with that value.
    if (!QTest::qWaitFor([&] { return image->property("status").toInt() != Loading; }, 20000))
        return Loading;
    return image->property("status").toInt();
}

qint64 folderSize(const QString &folder)
{
    qint64 size = 0;
    // Counts every file in all subfolders; folders add nothing, and a missing folder gives 0.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        size += files.fileInfo().size();
    }
    return size;
}

mode_t modeOf(const QString &path)
{
    struct stat info;
    // Masking with 0777 keeps only the permission bits. A failed stat gives 0, which none of the
    // expected modes equals.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

void TestPictureCache::initTestCase()
{
    // The usual umask: folders made with the default mode would be open to everyone.
    ::umask(022);
}

void TestPictureCache::theViewCachesItsPictures()
{
    KeloTuvoFuncView view(nullptr);
    auto *factory = dynamic_cast<PictureCacheFactory *>(
            view.engine()->networkAccessManagerFactory());
    QVERIFY(factory);
    QCOMPARE(factory->folder(),
             QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/pictures");
    // The view's factory must use 100 MiB, which is 104857600 bytes.
    QCOMPARE(factory->maximumSize(), qint64(100) * 1024 * 1024);
}

void TestPictureCache::aPictureSeenOnceShowsWithoutTheService()
{
    QTemporaryDir cache;
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    const QUrl seen = standin.baseUrl().resolved(QUrl("/images/pic/d1/bmiddle.png"));
    const QUrl unseen = standin.baseUrl().resolved(QUrl("/images/pic/d2/bmiddle.png"));
    {
        // The first factory and engine are destroyed before the service stops. The second load
        // then comes from a new factory reading the folder, not from anything kept in memory.
        PictureCacheFactory factory(cache.path());
        QQmlEngine engine;
        engine.setNetworkAccessManagerFactory(&factory);
        QCOMPARE(loadPicture(&engine, seen), int(Ready));
    }
    QVERIFY(standin.stop());

    PictureCacheFactory factory(cache.path());
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);
    QCOMPARE(loadPicture(&engine, seen), int(Ready));
    QCOMPARE(loadPicture(&engine, unseen), int(Error)); // the service is really gone
}

void TestPictureCache::theCacheStaysWithinItsBound()
{
    QTemporaryDir cache;
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    // The bound is 32 KiB. Sixteen large pictures must push the cache past it, so entries must be
    // evicted.
    const qint64 bound = 32 * 1024;
    PictureCacheFactory factory(cache.path(), bound);
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);

    StandinClient client(standin.baseUrl());
    qint64 fetched = 0;
    for (int i = 1; i <= 16; ++i) {
        const QUrl url = standin.baseUrl().resolved(QUrl(QString("/images/pic/d%1/large.png").arg(i)));
        QCOMPARE(loadPicture(&engine, url), int(Ready));
        // Fetching again outside the cache measures each picture's size, so the total shows how
        // much the cache was offered.
        fetched += client.fetch(url).body.size();
        const qint64 size = folderSize(cache.path());
        // Checked after every picture, so a cache that overshoots and then trims later still
        // fails.
        QVERIFY2(size <= bound, qPrintable(QString("%1 bytes after %2 pictures").arg(size).arg(i)));
    }
    QVERIFY2(fetched > 2 * bound, qPrintable(QString::number(fetched))); // the bound was reached
    // Eviction must trim the folder, not empty it.
    QVERIFY(folderSize(cache.path()) > 0);
}

void TestPictureCache::aFailedPictureShowsAPlaceholderAndIsAskedAgain()
{
    QTemporaryDir cache;
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    StandinClient client(standin.baseUrl());
    QCOMPARE(client.admin("POST", "/_admin/fault", "500,count=1").status, 200);

    PictureCacheFactory factory(cache.path());
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);
    const QUrl card = QUrl::fromLocalFile(QCoreApplication::applicationDirPath()
                                          + "/../qml/KeloTuvoClient/PostPicture.qml");
    const QString thumbnail =
            standin.baseUrl().resolved(QUrl("/images/pic/d3/thumbnail.png")).toString();
    const auto show = [&] {
        QQmlComponent component(&engine, card);
        QObject *picture = component.createWithInitialProperties({{"thumbnail", thumbnail}});
        if (!picture)
            qWarning() << component.errorString();
        return std::unique_ptr<QObject>(picture);
    };
    const auto placeholder = [](QObject *picture) {
        return picture->findChild<QQuickItem *>("picturePlaceholder");
    };

    // The service fails the first time: the card shows the placeholder and says so.
    std::unique_ptr<QObject> failed = show();
    QVERIFY(failed);
    QTRY_VERIFY_WITH_TIMEOUT(placeholder(failed.get())->findChild<QQuickItem *>()
                                     ->property("text").toString().contains("No picture"), 20000);
    QVERIFY(placeholder(failed.get())->isVisible());
    // The failed card is destroyed before a new one is made. The new card shows only if the failed
    // reply was not kept as the answer.
    failed.reset();

    // A refreshed list makes its cards anew: the picture is asked for again and shows.
    std::unique_ptr<QObject> again = show();
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(!placeholder(again.get())->isVisible(), 20000);
}

void TestPictureCache::foldersAreTheOwnersOnly_data()
{
    QTest::addColumn<bool>("earlier");
    // No folder exists yet, so the cache must also make the parent "cache".
    QTest::newRow("new, with a missing parent") << false;
    QTest::newRow("left open to others by an earlier version") << true;
}

// The picture folder, its missing parents and the folders the cache lays out are for the owner
// only, as are the pictures stored; a parent that was there already keeps its rights.
void TestPictureCache::foldersAreTheOwnersOnly()
{
    QFETCH(bool, earlier);
    QTemporaryDir root;
    const QString parent = root.filePath("cache");
    const QString folder = parent + "/pictures";
    if (earlier) {
        // Makes the cache's own layout folders beforehand and leaves them open to group and
        // others.
        for (const char *layout : {"/prepared", "/data8/0", "/data8/f"}) {
            QVERIFY(QDir().mkpath(folder + layout));
            QVERIFY(::chmod(QFile::encodeName(folder + layout).constData(), 0755) == 0);
        }
        for (const QString &open : {parent, folder, folder + "/data8"})
            QVERIFY(::chmod(QFile::encodeName(open).constData(), 0755) == 0);
    }

    TestHttpServer server;
    PictureCacheFactory factory(folder);
    // create(nullptr) gives a manager with no parent, owned here. The reply is declared after the
    // manager, so it is destroyed first.
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    std::unique_ptr<QNetworkReply> reply(
            manager->get(QNetworkRequest(QUrl(server.baseUrl() + "/picture.png"))));
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    // A parent made by the cache is 0700, while a parent that already existed keeps 0755.
    QCOMPARE(modeOf(parent), mode_t(earlier ? 0755 : 0700));
    QCOMPARE(modeOf(folder), mode_t(0700));
    int folders = 0;
    int pictures = 0;
    // Hidden entries are included so that no file or folder escapes the mode checks.
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (entries.fileInfo().isDir()) {
            ++folders;
            QVERIFY2(modeOf(path) == 0700, qPrintable(path));
        } else {
            ++pictures;
            QVERIFY2((modeOf(path) & 0077) == 0, qPrintable(path));
        }
    }
    QVERIFY(folders > 0);
    // One request must store exactly one file.
    QCOMPARE(pictures, 1);
}

// The test class is declared in this file, so its meta-object code comes from the moc file
// included below.
QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
