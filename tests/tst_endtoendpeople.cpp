#include "driverun.h"
#include "standinclient.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The profile, people-list and message pages, driven like a user under a virtual display
// against the stand-in service: a user opens another user's profile from a post, follows or
// unfollows and sees the follower count change after a refresh, restores the relation, lists
// the followers and sends a message, which the recipient then finds among their messages and
// deletes.
class TestEndToEndPeople : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void followAndWriteThroughThePages();

private:
    // Runs the driver as a user; returns what it printed, and its exit status in *status.
    QByteArray drive(const QStringList &arguments, int *status);

    StandinProcess standin;
    QTemporaryDir shots;
};

void TestEndToEndPeople::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("xvfb-run").isEmpty(),
             "xvfb-run is needed (package xvfb)");
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
}

QByteArray TestEndToEndPeople::drive(const QStringList &arguments, int *status)
{
    // Each user starts from an empty cache and account store of their own.
    return runDrive(standin.baseUrl(), arguments, status, 180000);
}

void TestEndToEndPeople::followAndWriteThroughThePages()
{
    const QString text = QStringLiteral("Dinner at 7? It's 100% on me");
    int status = -1;
    QByteArray output = drive({"--user", "wei", "--password", "wei2010", "--out", shots.path(),
                               "--people", "--message-to", "Anna_Berg", "--message", text},
                              &status);
    QVERIFY2(status == 0, output.constData());
    QVERIFY2(output.contains("followers "), output.constData());
    QVERIFY2(output.contains(" again: followers "), output.constData());
    QVERIFY2(output.contains("followers listed: "), output.constData());
    QVERIFY2(output.contains("sent a message to Anna_Berg"), output.constData());
    for (const char *name : {"profile.png", "other-profile.png", "followers.png", "messages.png"})
        QVERIFY2(QFile::exists(shots.filePath(name)), name);

    output = drive({"--user", "anna", "--password", "anna2010", "--expect-message", text,
                    "--delete-message"}, &status);
    QVERIFY2(status == 0, output.constData());
    QVERIFY2(output.contains("the message arrived"), output.constData());
    QVERIFY2(output.contains("the message was deleted"), output.constData());

    // Gone from the service too: it does not come back.
    output = drive({"--user", "anna", "--password", "anna2010", "--expect-message", text,
                    "--timeout", "5"}, &status);
    QVERIFY2(status != 0, output.constData());
    QVERIFY2(output.contains("home rows: ") && output.contains("did not show the message"),
             output.constData());
}

QTEST_GUILESS_MAIN(TestEndToEndPeople)
#include "tst_endtoendpeople.moc"
