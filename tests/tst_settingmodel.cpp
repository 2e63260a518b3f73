#include "kelotuvosettingmodel.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// The preferences live in the settings store and nowhere else: every value read comes from the
// store as it is at that moment.
class TestSettingModel : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void defaultsWithNoStore();
    void valuesSurviveANewObject();
    void storedUnderTheirKeys();
    void readModeSignalsOnlyAChange();
    void readsSeeWhatOthersWrote();
    void recentTopicPerAccount();
};

void TestSettingModel::init()
{
    QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
    settings.clear();
}

void TestSettingModel::defaultsWithNoStore()
{
    const QString file = QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog")).fileName();
    QFile::remove(file);
    QVERIFY(!QFile::exists(file));
    KeloTuvoSettingModel model;
    QCOMPARE(model.getReadMode(), 0);
    QCOMPARE(model.property("readMode").toInt(), 0);
    QCOMPARE(model.readAudioMode(), false);
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1749237610")), QString());
}

void TestSettingModel::valuesSurviveANewObject()
{
    KeloTuvoSettingModel first;
    QSignalSpy changed(&first, &KeloTuvoSettingModel::readModeChanged);
    first.saveReadMode(2);
    first.saveAudioMode(true);
    first.saveRecentTopic(QStringLiteral("1749237610"), QStringLiteral("咖啡"));
    // Saving leaves the property alone until it is read back.
    QCOMPARE(first.getReadMode(), 0);
    QCOMPARE(changed.count(), 0);

    KeloTuvoSettingModel second;
    QCOMPARE(second.getReadMode(), 2);
    QCOMPARE(second.readAudioMode(), true);
    QCOMPARE(second.loadRecentTopic(QStringLiteral("1749237610")), QStringLiteral("咖啡"));

    first.readReadMode();
    QCOMPARE(first.getReadMode(), 2);
    QCOMPARE(changed.count(), 1);
    first.saveAudioMode(false);
    QCOMPARE(second.readAudioMode(), false);
}

void TestSettingModel::storedUnderTheirKeys()
{
    KeloTuvoSettingModel model;
    model.saveReadMode(1);
    model.saveAudioMode(true);
    model.saveRecentTopic(QStringLiteral("1652345872"), QStringLiteral("跑步"));
    QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
    QCOMPARE(settings.value(QStringLiteral("Setting/readMode")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("Setting/audioMode")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("1652345872/recentTopic")).toString(),
             QStringLiteral("跑步"));
}

void TestSettingModel::readModeSignalsOnlyAChange()
{
    KeloTuvoSettingModel model;
    QSignalSpy changed(&model, &KeloTuvoSettingModel::readModeChanged);
    model.setReadMode(0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(model.setProperty("readMode", 1));
    QCOMPARE(model.getReadMode(), 1);
    QCOMPARE(changed.count(), 1);
    model.setReadMode(1);
    QCOMPARE(changed.count(), 1);
    // The property is the page's choice of the moment; only saveReadMode() keeps it.
    QCOMPARE(KeloTuvoSettingModel().getReadMode(), 0);
}

void TestSettingModel::readsSeeWhatOthersWrote()
{
    KeloTuvoSettingModel model;
    {
        QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
        settings.setValue(QStringLiteral("Setting/audioMode"), true);
        settings.setValue(QStringLiteral("Setting/readMode"), 3);
    }
    QCOMPARE(model.readAudioMode(), true);
    model.readReadMode();
    QCOMPARE(model.getReadMode(), 3);
}

void TestSettingModel::recentTopicPerAccount()
{
    KeloTuvoSettingModel model;
    model.saveRecentTopic(QStringLiteral("1749237610"), QStringLiteral("咖啡"));
    model.saveRecentTopic(QStringLiteral("1652345872"), QStringLiteral("跑步"));
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1749237610")), QStringLiteral("咖啡"));
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1652345872")), QStringLiteral("跑步"));
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1903358431")), QString());
    model.saveRecentTopic(QStringLiteral("1749237610"), QStringLiteral("上海"));
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1749237610")), QStringLiteral("上海"));
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1652345872")), QStringLiteral("跑步"));
}

QTEST_GUILESS_MAIN(TestSettingModel)
#include "tst_settingmodel.moc"
