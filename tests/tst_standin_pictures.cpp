// The stand-in serves each picture to the request that asked for it, also when a client sends
// several requests on one connection without waiting (the pages' picture loader does so).

#include "standinclient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

class TestStandinPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pipelinedRequestsGetTheirOwnPictures();

private:
    StandinProcess m_standin;
};

void TestStandinPictures::initTestCase()
{
    QVERIFY2(m_standin.start(), qPrintable(m_standin.errorText()));
}

void TestStandinPictures::pipelinedRequestsGetTheirOwnPictures()
{
    // Twenty different pictures, first fetched one at a time.
    QList<QUrl> urls;
    QList<QByteArray> expected;
    StandinClient single(m_standin.baseUrl());
    for (int n = 1; n <= 20; ++n) {
        urls.append(m_standin.baseUrl().resolved(
            QUrl(QStringLiteral("/images/pic/d%1/thumbnail.png").arg(n))));
        const StandinReply reply = single.fetch(urls.last());
        QCOMPARE(reply.status, 200);
        expected.append(reply.body);
    }
    QCOMPARE(QSet<QByteArray>(expected.begin(), expected.end()).size(), expected.size());

    // Then all at once, pipelining allowed. A first answer tells the client whether the
    // connection may carry pipelined requests.
    QNetworkAccessManager manager;
    const auto request = [&](const QUrl &url) {
        QNetworkRequest pipelined(url);
        pipelined.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
        return manager.get(pipelined);
    };
    QNetworkReply *first = request(urls.first());
    QTRY_VERIFY(first->isFinished());
    QCOMPARE(first->readAll(), expected.first());
    delete first;

    QList<QNetworkReply *> replies;
    for (const QUrl &url : urls)
        replies.append(request(url));
    for (int n = 0; n < replies.size(); ++n) {
        QTRY_VERIFY_WITH_TIMEOUT(replies.at(n)->isFinished(), 15000);
        QCOMPARE(replies.at(n)->error(), QNetworkReply::NoError);
        QVERIFY2(replies.at(n)->readAll() == expected.at(n), qPrintable(urls.at(n).path()));
    }
    qDeleteAll(replies);
}

QTEST_GUILESS_MAIN(TestStandinPictures)
#include "tst_standin_pictures.moc"
