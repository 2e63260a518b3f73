#include "standinclient.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The real application object and pages, driven like a user under a virtual display, against
// the stand-in service: a demo user logs in through the login page and sees the home page.
class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void logInAndSeeTheHomeTimeline();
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

} // namespace

void TestEndToEnd::logInAndSeeTheHomeTimeline()
{
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    QVERIFY2(!xvfbRun.isEmpty(), "xvfb-run is needed (package xvfb)");

    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    QTemporaryDir shots;

    QProcess drive;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KELOTUVO_API_BASE", standin.baseUrl().toString());
    env.insert("KELOTUVO_GEO_BASE", standin.baseUrl().toString());
    env.insert("QT_QPA_PLATFORM", "xcb");
    drive.setProcessEnvironment(env);
    drive.setProcessChannelMode(QProcess::MergedChannels);
    drive.start(xvfbRun, {"-a", "-s", "-screen 0 480x854x24", KELOTUVO_DRIVE_PATH,
                          "--user", "anna", "--password", "anna2010", "--out", shots.path()});
    QVERIFY(drive.waitForFinished(120000));
    const QByteArray output = drive.readAll();
    QVERIFY2(drive.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("home rows: 20"), output.constData());

    for (const char *name : {"login.png", "home.png"}) {
        const QImage picture(shots.filePath(name));
        QCOMPARE(picture.size(), QSize(480, 854));
        QVERIFY2(distinctColours(picture) > 20, name); // not a blank page
    }
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
