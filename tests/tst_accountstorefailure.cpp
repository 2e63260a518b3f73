#include "kelotuvomodel.h"
#include "kelotuvomodellogin.h"
#include "testhttpserver.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Response = TestHttpServer::Response;
using Request = TestHttpServer::Request;

// A login the service confirms while the account store cannot be written (its folder does not
// exist): the login page is told, rather than the login vanishing at the next start.
class TestAccountStoreFailure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginThatCannotBeKeptIsAnError();

private:
    QTemporaryDir folder;
    std::unique_ptr<TestHttpServer> server;
    KeloTuvoModel *model = nullptr;
};

void TestAccountStoreFailure::initTestCase()
{
    QVERIFY(folder.isValid());
    // The store is opened with the facade, in a folder nobody made.
    qputenv("ACCOUNTS", folder.filePath(QStringLiteral("missing")).toUtf8());
    server = std::make_unique<TestHttpServer>();
    server->setHandler([](const Request &request) {
        if (request.path() == "/oauth/access_token")
            return Response{200, "oauth_token=T&oauth_token_secret=S"};
        return Response{200, "<user><id>42</id><screen_name>alice</screen_name></user>"};
    });
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    model = KeloTuvoModel::GetInstance();
}

void TestAccountStoreFailure::cleanupTestCase()
{
    delete model;
}

void TestAccountStoreFailure::loginThatCannotBeKeptIsAnError()
{
    KeloTuvoModelLogin login(model, nullptr);
    QSignalSpy result(&login, &KeloTuvoModelLogin::getloginResult);
    QSignalSpy changedUser(model, &KeloTuvoModel::changedUser);
    login.login(QStringLiteral("alice"), QStringLiteral("pw"));
    QTRY_COMPARE(result.count(), 2);
    QCOMPARE(result.last().first().toInt(), int(KeloAccountNotStoredError));
    QCOMPARE(changedUser.count(), 0);
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 0);
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(TestAccountStoreFailure)
#include "tst_accountstorefailure.moc"
