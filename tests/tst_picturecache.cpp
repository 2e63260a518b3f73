#include "kelotuvofuncview.h"
#include "picturecachefactory.h"
#include "standinclient.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The pictures the pages load go through one bounded disk cache: a picture seen once shows
// again after the service has gone away, and the cache never grows past its bound.
class TestPictureCache : public QObject
{
    Q_OBJECT
private slots:
    void theViewCachesItsPictures();
    void aPictureSeenOnceShowsWithoutTheService();
    void theCacheStaysWithinItsBound();
    void aFailedPictureShowsAPlaceholderAndIsAskedAgain();
};

namespace {

enum ImageStatus { Null, Ready, Loading, Error };

// Loads one picture in an Image of the engine, bypassing the in-memory picture store that all
// engines of the process share, and returns the status it ends in.
int loadPicture(QQmlEngine *engine, const QUrl &url)
{
    QQmlComponent component(engine);
    component.setData("import QtQuick 2.15\nImage { cache: false; asynchronous: true }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    if (!image)
        return Null;
    image->setProperty("source", url);
    if (!QTest::qWaitFor([&] { return image->property("status").toInt() != Loading; }, 20000))
        return Loading;
    return image->property("status").toInt();
}

qint64 folderSize(const QString &folder)
{
    qint64 size = 0;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        size += files.fileInfo().size();
    }
    return size;
}

} // namespace

void TestPictureCache::theViewCachesItsPictures()
{
    KeloTuvoFuncView view(nullptr);
    auto *factory = dynamic_cast<PictureCacheFactory *>(
            view.engine()->networkAccessManagerFactory());
    QVERIFY(factory);
    QCOMPARE(factory->folder(),
             QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/pictures");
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
    const qint64 bound = 32 * 1024;
    PictureCacheFactory factory(cache.path(), bound);
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);

    StandinClient client(standin.baseUrl());
    qint64 fetched = 0;
    for (int i = 1; i <= 16; ++i) {
        const QUrl url = standin.baseUrl().resolved(QUrl(QString("/images/pic/d%1/large.png").arg(i)));
        QCOMPARE(loadPicture(&engine, url), int(Ready));
        fetched += client.fetch(url).body.size();
        const qint64 size = folderSize(cache.path());
        QVERIFY2(size <= bound, qPrintable(QString("%1 bytes after %2 pictures").arg(size).arg(i)));
    }
    QVERIFY2(fetched > 2 * bound, qPrintable(QString::number(fetched))); // the bound was reached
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
    failed.reset();

    // A refreshed list makes its cards anew: the picture is asked for again and shows.
    std::unique_ptr<QObject> again = show();
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(!placeholder(again.get())->isVisible(), 20000);
}

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
