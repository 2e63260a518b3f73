/*
 * Tests the settings model against one QSettings store shared by every model object. `init()`
 * empties the store before each test function, so every test starts from the defaults, and tests
 * that build two objects see the same data. Saves go straight to the store under fixed keys. Reads
 * of audio mode, recent topic, text size and notifications look at the store as it is at that
 * moment. The read mode property changes only through `readReadMode()` or `setReadMode()`, never
 * through `saveReadMode()`. Its change signal, like those of text size and notifications, fires
 * only for a different value. The last test checks that a shown QML page rescales its text.
 */
#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "kelotuvosettingmodel.h"
#include "pagesteps.h"

#include <QFont>
#include <QQuickItem>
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
    void textSizeSteps_data();
    void textSizeSteps();
    void textSizeThatIsNoStepIsNormal_data();
    void textSizeThatIsNoStepIsNormal();
    void desktopNotificationsSwitch();
    void pagesFollowTheTextSize();
};

void TestSettingModel::init()
{
    // Clearing here, not in each test, works because init runs before every test function, so
    // values from one test never leak into the next.
    QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
    settings.clear();
}

void TestSettingModel::defaultsWithNoStore()
{
    // Removing the backing file, not just clearing keys, checks that the defaults hold when no
    // store exists at all.
    const QString file = QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog")).fileName();
    QFile::remove(file);
    QVERIFY(!QFile::exists(file));
    KeloTuvoSettingModel model;
    // Expected defaults: read mode 0, audio off, a null recent topic, notifications on, text step
    // 0 with scale 1.0.
    QCOMPARE(model.getReadMode(), 0);
    QCOMPARE(model.property("readMode").toInt(), 0);
    QCOMPARE(model.readAudioMode(), false);
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1749237610")), QString());
    QCOMPARE(model.desktopNotifications(), true);
    QCOMPARE(model.textSize(), 0);
    QCOMPARE(model.textScale(), 1.0);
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
    // The spy shows that saving emits nothing, since the property it would announce has not moved.
    QCOMPARE(changed.count(), 0);

    // A new object takes the stored read mode when it is built, so it sees 2 where the first
    // object still holds 0.
    KeloTuvoSettingModel second;
    QCOMPARE(second.getReadMode(), 2);
    QCOMPARE(second.readAudioMode(), true);
    QCOMPARE(second.loadRecentTopic(QStringLiteral("1749237610")), QStringLiteral("咖啡"));

    // Here the stored 2 is pulled into the property. Because 2 differs from 0, the signal fires
    // exactly once.
    first.readReadMode();
    QCOMPARE(first.getReadMode(), 2);
    QCOMPARE(changed.count(), 1);
    // Audio mode has no cached copy: the other object reads false as soon as this one saves it.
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
    // Plain settings sit under the "Setting/" group, while the recent topic is grouped by the
    // account id passed in.
    QCOMPARE(settings.value(QStringLiteral("Setting/readMode")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("Setting/audioMode")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("1652345872/recentTopic")).toString(),
             QStringLiteral("跑步"));
}

void TestSettingModel::readModeSignalsOnlyAChange()
{
    KeloTuvoSettingModel model;
    QSignalSpy changed(&model, &KeloTuvoSettingModel::readModeChanged);
    // Setting the value the property already holds emits nothing.
    model.setReadMode(0);
    QCOMPARE(changed.count(), 0);
    // setProperty returning true shows readMode is writable through the meta-object, as QML would
    // write it.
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
        // The inner scope destroys this QSettings object before the model reads, so its writes are
        // in the store first.
        QSettings settings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"));
        settings.setValue(QStringLiteral("Setting/audioMode"), true);
        settings.setValue(QStringLiteral("Setting/readMode"), 3);
    }
    // Audio mode is read straight from the store, but the read mode needs `readReadMode()` before
    // the property shows 3.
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
    // An account with nothing saved gives a null QString, not an error.
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1903358431")), QString());
    // Overwriting one account's topic leaves the other account's entry untouched.
    model.saveRecentTopic(QStringLiteral("1749237610"), QStringLiteral("上海"));
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1749237610")), QStringLiteral("上海"));
    QCOMPARE(model.loadRecentTopic(QStringLiteral("1652345872")), QStringLiteral("跑步"));
}

void TestSettingModel::textSizeSteps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<qreal>("scale");
    // Steps map to scales: 0 gives 1.0, 1 gives 1.15, 2 gives 1.3.
    QTest::newRow("normal") << 0 << 1.0;
    QTest::newRow("large") << 1 << 1.15;
    QTest::newRow("larger") << 2 << 1.3;
}

// Each step scales the text by its own factor, is kept for the next run, and announces itself
// once.
void TestSettingModel::textSizeSteps()
{
    QFETCH(int, step);
    QFETCH(qreal, scale);
    KeloTuvoSettingModel model;
    QSignalSpy changed(&model, &KeloTuvoSettingModel::textSizeChanged);
    // Setting the same step twice checks that the second, unchanged write is silent. Step 0 equals
    // the default, so its row expects no signal at all.
    QVERIFY(model.setProperty("textSize", step));
    QVERIFY(model.setProperty("textSize", step));
    QCOMPARE(changed.count(), step == 0 ? 0 : 1);
    QCOMPARE(model.property("textScale").toReal(), scale);

    // A new object must read the step back from the store and derive the same scale.
    KeloTuvoSettingModel next;
    QCOMPARE(next.textSize(), step);
    QCOMPARE(next.textScale(), scale);
    // The default of 0 makes the step-0 row pass whether or not an unchanged write reached the
    // store.
    QCOMPARE(QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"))
                     .value(QStringLiteral("Setting/textSize"), 0)
                     .toInt(),
             step);
}

void TestSettingModel::textSizeThatIsNoStepIsNormal_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("above the steps") << QVariant(3);
    QTest::newRow("negative") << QVariant(-1);
    QTest::newRow("not a number") << QVariant(QStringLiteral("huge"));
}

// A store written by hand or by another version may hold anything: the text stays readable.
void TestSettingModel::textSizeThatIsNoStepIsNormal()
{
    QFETCH(QVariant, stored);
    // The raw value is written before the model exists, so the constructor must cope with it;
    // "huge" fails toInt and gives 0.
    QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"))
            .setValue(QStringLiteral("Setting/textSize"), stored);
    KeloTuvoSettingModel model;
    QCOMPARE(model.textSize(), 0);
    QCOMPARE(model.textScale(), 1.0);
    // Moving to step 2 first shows that a bad step resets to normal rather than being ignored,
    // which would have left 2.
    model.setTextSize(2);
    model.setTextSize(stored.toInt());
    QCOMPARE(model.textSize(), 0);
    QCOMPARE(model.textScale(), 1.0);
}

// On unless switched off; the switch is kept, and a second object sees it at once.
void TestSettingModel::desktopNotificationsSwitch()
{
    KeloTuvoSettingModel model;
    KeloTuvoSettingModel other;
    QSignalSpy changed(&model, &KeloTuvoSettingModel::desktopNotificationsChanged);
    // true is already the default, so no signal.
    model.setDesktopNotifications(true);
    QCOMPARE(changed.count(), 0);
    QVERIFY(model.setProperty("desktopNotifications", false));
    QCOMPARE(changed.count(), 1);
    // The second object reads the store directly, so it sees false without any call between the
    // two.
    QCOMPARE(other.desktopNotifications(), false);
    QCOMPARE(QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"))
                     .value(QStringLiteral("Setting/desktopNotifications"))
                     .toBool(),
             false);
    // The same holds in the other direction: either object's write is seen by the other.
    other.setDesktopNotifications(true);
    QCOMPARE(model.desktopNotifications(), true);
}

// The pages' text grows with the setting while they are shown: the login page's button at the
// largest step.
void TestSettingModel::pagesFollowTheTextSize()
{
    // The software backend must be chosen before the client creates its view, so the page can
    // render without a GPU.
    qputenv("QT_QUICK_BACKEND", "software");
    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QQuickItem *button = PageSteps::waitForShown(view, QStringLiteral("loginButton"));
    QVERIFY(button);
    const int normal = button->property("font").value<QFont>().pixelSize();
    QVERIFY(normal > 0);
    // Step 2 scales by 1.3, so a 16 px button should become qRound(20.8) = 21 px.
    PageSteps::published(view, "settingModel")->setProperty("textSize", 2);
    QCOMPARE(button->property("font").value<QFont>().pixelSize(), qRound(normal * 1.3));
}

// QTEST_MAIN builds a full application object, which the QQuickView in the last test needs.
QTEST_MAIN(TestSettingModel)
#include "tst_settingmodel.moc"
