#include "standinclient.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The real application object and pages, driven like a user under a virtual display, against
// the stand-in service: a demo user logs in through the login page and sees the home page; the
// home page and the login with a stored account meet the service's faults and recover.
class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void logInAndSeeTheHomeTimeline();
    void everyPageFromTheMainScreen();
    void windowFitsASmallScreen();
    void searchFindsADemoUser();
    void homePageUnderFaults();
    void storedAccountLoginUnderFault_data();
    void storedAccountLoginUnderFault();
    void writeAPostWithPictureAndPlace();
    void settingsAndBadges();

private:
    // Runs the driver under a virtual display with these arguments; its exit status and output.
    int drive(const QStringList &arguments, QByteArray *output,
              const QString &screen = QStringLiteral("480x854"));

    StandinProcess standin;
    QTemporaryDir shots;
};

namespace {

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

const QString homePath = QStringLiteral("/statuses/friends_timeline.xml");
const QString verifyPath = QStringLiteral("/account/verify_credentials.xml");
// The faults each failure path meets; the delay outlasts the driver's reply time-out.
const QStringList faults{"not-xml", "cut", "500", "500-empty", "drop", "error:40018",
                         "delay:2500"};
const QString replyTimeout = QStringLiteral("1000");

} // namespace

void TestEndToEnd::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("xvfb-run").isEmpty(),
             "xvfb-run is needed (package xvfb)");
    // One service for every run, so that the stored account's token stays known to it.
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
}

int TestEndToEnd::drive(const QStringList &arguments, QByteArray *output, const QString &screen)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KELOTUVO_API_BASE", standin.baseUrl().toString());
    env.insert("KELOTUVO_GEO_BASE", standin.baseUrl().toString());
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStandardPaths::findExecutable("xvfb-run"),
                  QStringList{"-a", "-s", "-screen 0 " + screen + "x24", KELOTUVO_DRIVE_PATH, "--user",
                              "anna", "--password", "anna2010", "--timeout", "20", "--out",
                              shots.path()}
                      + arguments);
    if (!process.waitForFinished(180000))
        return -1;
    *output = process.readAll();
    return process.exitCode();
}

void TestEndToEnd::logInAndSeeTheHomeTimeline()
{
    QByteArray output;
    QVERIFY2(drive({}, &output) == 0, output.constData());
    QVERIFY2(output.contains("home rows: 20"), output.constData());

    for (const char *name : {"login.png", "home.png"}) {
        const QImage picture(shots.filePath(name));
        QCOMPARE(picture.size(), QSize(480, 854));
        QVERIFY2(distinctColours(picture) > 20, name); // not a blank page
    }
}

// The tabs, a post with comments and a position opened from the home page with its actions, a
// topic of it, the lists of the menu and another user's profile with their posts: each shows
// rows (the driver checks) and is not blank.
void TestEndToEnd::everyPageFromTheMainScreen()
{
    QByteArray output;
    QVERIFY2(drive({"--pages"}, &output) == 0, output.constData());
    QVERIFY2(output.contains("pages visited, failed checks: 0"), output.constData());
    for (const char *name : {"mentions.png", "comments.png", "detail.png", "topic.png",
                             "public.png", "favourites.png", "posts.png", "detail-actions.png",
                             "profile-posts.png"}) {
        const QImage picture(shots.filePath(name));
        QCOMPARE(picture.size(), QSize(480, 854));
        QVERIFY2(distinctColours(picture) > 20, name);
    }
}

// A desktop screen smaller than the phone page: the window fits it.
void TestEndToEnd::windowFitsASmallScreen()
{
    QByteArray output;
    QVERIFY2(drive({"--startup-only"}, &output, "400x700") == 0, output.constData());
    QVERIFY2(output.contains("ready, window 400x700"), output.constData());
}

// Search from the home page's header: the demo user is found, with posts about them, beside the
// hot and followed topics.
void TestEndToEnd::searchFindsADemoUser()
{
    QByteArray output;
    QVERIFY2(drive({"--search", "Marco"}, &output) == 0, output.constData());
    QVERIFY2(output.contains("search found: Marco_Rossi"), output.constData());
    for (const char *name : {"search-people.png", "search-posts.png", "topics.png"})
        QVERIFY2(distinctColours(QImage(shots.filePath(name))) > 20, name);
}

// With posts parked, each fault on a refresh leaves no busy indicator, the rows and parked posts
// as they were and an error in words; a retry after the fault is cleared works (the driver checks
// each and reports "check failed" otherwise).
void TestEndToEnd::homePageUnderFaults()
{
    QStringList arguments{"--reply-timeout", replyTimeout};
    for (const QString &fault : faults)
        arguments << "--fault" << fault + ",path=" + homePath;
    QByteArray output;
    const int status = drive(arguments, &output);
    QVERIFY2(status == 0, output.constData());
    QVERIFY2(output.contains("faults checked: 7, failed checks: 0"), output.constData());
}

void TestEndToEnd::storedAccountLoginUnderFault_data()
{
    QTest::addColumn<QString>("fault");
    for (const QString &fault : faults)
        QTest::newRow(qPrintable(fault)) << fault;
}

// The account the first test stored logs in again under each fault: the login page stops
// waiting and says what happened, and its retry logs in once the fault is cleared.
void TestEndToEnd::storedAccountLoginUnderFault()
{
    QFETCH(QString, fault);
    QByteArray output;
    const int status = drive({"--stored-login", "--reply-timeout", replyTimeout, "--fault",
                              fault + ",path=" + verifyPath},
                             &output);
    QVERIFY2(status == 0, output.constData());
    QVERIFY2(output.contains("stored login recovered"), output.constData());
}

// The driver comments on the top post, then writes a post with an emotion, a topic, a contact,
// a picture and a place, sends it and finds it on top of the home page with its picture.
void TestEndToEnd::writeAPostWithPictureAndPlace()
{
    QByteArray output;
    const int status = drive({"--compose"}, &output);
    QVERIFY2(status == 0, output.constData());
    QVERIFY2(output.contains("composer checked, failed checks: 0"), output.constData());
    QVERIFY2(output.contains("new post on top: "), output.constData());
    for (const char *name : {"composer.png", "composer-emotions.png", "composer-contacts.png",
                             "home-after-post.png"}) {
        const QImage picture(shots.filePath(name));
        QCOMPARE(picture.size(), QSize(480, 854));
        QVERIFY2(distinctColours(picture) > 20, name);
    }
}

// The settings page hides the pictures of the home page and keeps its choices; a mention and a
// message that another user makes through the service raise the badges and the chime on the next
// poll, and opening the mentions clears their badge here and on the service (the driver checks
// each and reports "check failed" otherwise).
void TestEndToEnd::settingsAndBadges()
{
    QByteArray output;
    QVERIFY2(drive({"--news"}, &output) == 0, output.constData());
    QVERIFY2(output.contains("settings checked") && output.contains("news checked")
                 && output.contains("news: every check held"),
             output.constData());
    for (const char *name : {"settings.png", "badges.png"}) {
        const QImage picture(shots.filePath(name));
        QCOMPARE(picture.size(), QSize(480, 854));
        QVERIFY2(distinctColours(picture) > 20, name);
    }
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
