#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "desktopentry.h"

// The Debian package, made by CPack from this build tree (as scripts/package does from its own
// Release build) and unpacked into a clean root with dpkg -x: its control fields name what the
// client needs at run time, it holds the client under /opt/KeloTuvoClient with its pages beside
// it, and the desktop finds its menu entry, icon and metainfo in /usr/share, which the
// desktop's and the software centres' validators accept.
class TestPackage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void controlFields_data();
    void controlFields();
    void theFileNameSaysVersionAndArchitecture();
    void dependencies_data();
    void dependencies();
    void packagedFiles_data();
    void packagedFiles();
    void theCommandStartsTheClient();
    void theMenuEntryStartsTheClient();
    void theMetainfoIsValid();

private:
    QString field(const QString &name) const;
    QString root(const QString &path) const { return m_root.path() + path; }

    QTemporaryDir m_output;
    QTemporaryDir m_root;
    QString m_package;
};

namespace {

const QString client = QStringLiteral("/opt/KeloTuvoClient/bin/KeloTuvoClient");
const QString metainfo =
    QStringLiteral("/usr/share/metainfo/org.kelotuvo.KeloTuvoClient.metainfo.xml");
const QString entry = QStringLiteral("/usr/share/applications/org.kelotuvo.KeloTuvoClient.desktop");

struct Outcome
{
    int code = -1;
    QByteArray output;
};

// Runs a tool to its end; a tool that is missing names the Debian package it comes from.
Outcome run(const QString &tool, const QStringList &arguments, const char *package)
{
    const QString program =
        tool.contains('/') ? tool : QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        qWarning("%s is needed (package %s)", qPrintable(tool), package);
        return {};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAll()};
    return {process.exitCode(), process.readAll()};
}

} // namespace

void TestPackage::initTestCase()
{
    QVERIFY(m_output.isValid() && m_root.isValid());
    const QString cpack = QFileInfo(KELOTUVO_CMAKE).dir().filePath("cpack");
    const Outcome made = run(cpack, {"--config", KELOTUVO_BUILD_DIR "/CPackConfig.cmake", "-B",
                                     m_output.path()}, "cmake");
    QVERIFY2(made.code == 0, made.output.constData());
    const QStringList packages =
        QDir(m_output.path()).entryList({"kelotuvoclient_*.deb"}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    m_package = m_output.filePath(packages.first());
    const Outcome unpacked = run("dpkg-deb", {"-x", m_package, m_root.path()}, "dpkg");
    QVERIFY2(unpacked.code == 0, unpacked.output.constData());
}

QString TestPackage::field(const QString &name) const
{
    return QString::fromUtf8(run("dpkg-deb", {"-f", m_package, name}, "dpkg").output).trimmed();
}

void TestPackage::controlFields_data()
{
    const QString architecture =
        QString::fromUtf8(run("dpkg", {"--print-architecture"}, "dpkg").output).trimmed();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("package") << "Package" << "kelotuvoclient";
    QTest::newRow("architecture") << "Architecture" << architecture;
    QTest::newRow("section") << "Section" << "net";
}

void TestPackage::controlFields()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(field(name), value);
}

void TestPackage::theFileNameSaysVersionAndArchitecture()
{
    QCOMPARE(QFileInfo(m_package).fileName(),
             QString("kelotuvoclient_%1_%2.deb").arg(field("Version"), field("Architecture")));
}

// What the client loads by name at run time, which no linker records: the QML modules its
// pages import, Qt's plugins for the cache and the composer's position, a font with Chinese
// characters; and what dpkg-shlibdeps finds the executable linked with.
void TestPackage::dependencies_data()
{
    QTest::addColumn<QString>("package");
    for (const char *name :
         {"qml-module-qtquick2", "qml-module-qtquick-controls2", "qml-module-qtquick-layouts",
          "qml-module-qtquick-window2", "qml-module-qtmultimedia", "libqt5sql5-sqlite",
          "libqt5positioning5-plugins", "fonts-wqy-microhei", "libaccounts-qt5-1",
          "libqt5quick5", "libqt5dbus5"})
        QTest::newRow(name) << name;
}

void TestPackage::dependencies()
{
    QFETCH(QString, package);
    const QStringList depends = field("Depends").split(QRegularExpression("\\s*[,|]\\s*"));
    const QRegularExpression named('^' + QRegularExpression::escape(package) + "( \\(.*\\))?$");
    QVERIFY2(!depends.filter(named).isEmpty(), qPrintable(depends.join(", ")));
}

void TestPackage::packagedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("executable") << client;
    QTest::newRow("pages") << "/opt/KeloTuvoClient/qml/KeloTuvoClient/KeloTuvoFuncContainer.qml";
    QTest::newRow("login page") << "/opt/KeloTuvoClient/qml/KeloTuvoClient/LoginPage.qml";
    QTest::newRow("menu entry") << entry;
    QTest::newRow("icon") << "/usr/share/icons/hicolor/scalable/apps/org.kelotuvo.KeloTuvoClient.svg";
    QTest::newRow("metainfo") << metainfo;
}

void TestPackage::packagedFiles()
{
    QFETCH(QString, file);
    QVERIFY2(QFileInfo(root(file)).isFile(), qPrintable(root(file)));
}

void TestPackage::theCommandStartsTheClient()
{
    const QFileInfo command(root("/usr/bin/kelotuvoclient"));
    QVERIFY(command.isSymLink());
    QCOMPARE(command.symLinkTarget(), client);
    QVERIFY(QFileInfo(root(client)).isExecutable());
}

void TestPackage::theMenuEntryStartsTheClient()
{
    const Outcome validated = run("desktop-file-validate", {root(entry)}, "desktop-file-utils");
    QVERIFY2(validated.code == 0 && validated.output.trimmed().isEmpty(),
             validated.output.constData());
    QCOMPARE(desktopEntryValue(root(entry), "Exec"), client);
    const QString icon = desktopEntryValue(root(entry), "Icon");
    QVERIFY(QFileInfo(root("/usr/share/icons/hicolor/scalable/apps/" + icon + ".svg")).isFile());
}

void TestPackage::theMetainfoIsValid()
{
    const Outcome file = run("appstreamcli", {"validate", "--no-net", root(metainfo)}, "appstream");
    QVERIFY2(file.code == 0, file.output.constData());
    // The whole tree: the menu entry the metainfo launches lies where the desktop looks.
    const Outcome tree =
        run("appstreamcli", {"validate-tree", "--no-net", m_root.path()}, "appstream");
    QVERIFY2(tree.code == 0, tree.output.constData());

    QFile description(root(metainfo));
    QVERIFY(description.open(QIODevice::ReadOnly));
    const QRegularExpression release("<release version=\"([^\"]+)\"");
    QCOMPARE(release.match(QString::fromUtf8(description.readAll())).captured(1),
             field("Version"));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
