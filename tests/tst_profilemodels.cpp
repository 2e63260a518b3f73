#include "kelotuvomodel.h"
#include "kelotuvomodelmyprofile.h"
#include "kelotuvomodelupdateprofile.h"
#include "standinclient.h"
#include "userrecords.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The profile object and the profile update against the stand-in service, logged in as "wei".

namespace {

// Every change signal of a profile object, each with its own spy.
struct ChangeSpies
{
    // Holds one spy per listed signal, kept behind unique_ptr because QSignalSpy is a QObject and
    // cannot be copied or moved. Spies count only emissions after they are made, so a test creates
    // this after the state it wants to ignore.
    explicit ChangeSpies(KeloTuvoModelMyProfile *profile)
    {
        using P = KeloTuvoModelMyProfile;
        for (auto signal : {&P::userIdChanged, &P::userIconChanged, &P::Viperson,
                            &P::nickNameChanged, &P::userAddressChanged, &P::userAccountChanged,
                            &P::attentionNumChanged, &P::tuvoNumChanged, &P::funsNumChanged,
                            &P::topicNumChanged, &P::genderChanged})
            spies.emplace_back(std::make_unique<QSignalSpy>(profile, signal));
    }
    // Adds up the emissions over all spies; 0 means no property reported a change.
    int total() const
    {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }
    // Fails as soon as any spy saw anything other than exactly one emission, so both a missed
    // signal and a doubled one count as failures.
    bool eachOnce() const
    {
        for (const auto &spy : spies) {
            if (spy->count() != 1)
                return false;
        }
        return true;
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

} // namespace

class TestProfileModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void sameProfileTwiceSignalsNoChange();
    void answerTakenOnlyByTheAsker();
    void twoProfilesAskingAtOnceGetTheirOwnUsers();
    void initializeDataSignalsEveryProperty();
    void failedProfileChangesNothing_data();
    void failedProfileChangesNothing();
    void followAndUnfollowRoundTrip();
    void unreadableRelationIsUnknown();
    void updateProfileRoundTrip();

private:
    // Asks for a profile and waits for its answer; returns the answer's code.
    int show(KeloTuvoModelMyProfile *profile, const QString &userId);
    // The relation to a user: following, followed back; the code in *code.
    QPair<bool, bool> relation(KeloTuvoModelMyProfile *profile, const QString &userId, int *code);
    // Fails the running test if the admin endpoint does not answer 200, so a test never runs with
    // a fault plan it did not ask for.
    void setFault(const QByteArray &plan);

    StandinProcess standin;
    // This client is logged in on its own, apart from the facade, and is used only for lookups,
    // direct follow changes and fault plans.
    std::unique_ptr<StandinClient> admin;
    // Comes from GetInstance and is not deleted here; every model in the tests talks through this
    // one logged-in session.
    KeloTuvoModel *facade = nullptr;
    QString annaId, marcoId;
};

void TestProfileModels::initTestCase()
{
    // Registers UserProfile* so that signals carrying it can be recorded by spies.
    qRegisterMetaType<UserProfile *>();
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    qputenv("KELOTUVO_API_BASE", standin.baseUrl().toString().toUtf8());
    admin = std::make_unique<StandinClient>(standin.baseUrl());
    QVERIFY(admin->login("wei", "wei2010"));
    // Resolves each screen name through /users/show.xml and writes the returned id through the
    // paired pointer. An empty id fails the whole setup, so no test runs against a blank id.
    for (auto [name, id] : {std::pair{"Anna_Berg", &annaId}, std::pair{"Marco_Rossi", &marcoId}}) {
        StandinNode node;
        StandinNode::parse(admin->get("/users/show.xml", {{"screen_name", name}},
                                      StandinClient::UrlFormValues).body, &node);
        *id = node.value("id");
        QVERIFY(!id->isEmpty());
    }

    facade = KeloTuvoModel::GetInstance();
    QSignalSpy login(facade, &KeloTuvoModel::finishedUserLogin);
    facade->keloTuvoModelLogin("wei", "wei2010");
    // Login finishes asynchronously; its first argument is the status code.
    QVERIFY(login.wait());
    QCOMPARE(login.first().first().toInt(), 200);
}

void TestProfileModels::cleanup()
{
    setFault("");
}

void TestProfileModels::setFault(const QByteArray &plan)
{
    QCOMPARE(admin->admin("POST", "/_admin/fault", plan).status, 200);
}

// Each request emits readyFinishProfile twice, once on start and once with the answer. This waits
// for the second emission and returns its code, or 0 after 10 s, so 0 always means no answer came.
int TestProfileModels::show(KeloTuvoModelMyProfile *profile, const QString &userId)
{
    QSignalSpy finished(profile, &KeloTuvoModelMyProfile::readyFinishProfile);
    profile->getKeloTuvoProfile(userId, QString());
    if (!QTest::qWaitFor([&] { return finished.count() == 2; }, 10000))
        return 0;
    return finished.at(1).first().toInt();
}

// Waits for a single readyFinishAttention and reads its three arguments: code, following, followed
// back.
QPair<bool, bool> TestProfileModels::relation(KeloTuvoModelMyProfile *profile,
                                              const QString &userId, int *code)
{
    QSignalSpy answered(profile, &KeloTuvoModelMyProfile::readyFinishAttention);
    profile->getAttention(userId, QString());
    *code = answered.wait(10000) ? answered.first().at(0).toInt() : 0;
    // With no answer the code is already 0, and the default pair gives false for both flags.
    if (answered.isEmpty())
        return {};
    return {answered.first().at(1).toBool(), answered.first().at(2).toBool()};
}

void TestProfileModels::sameProfileTwiceSignalsNoChange()
{
    KeloTuvoModelMyProfile profile;
    profile.connectModel();
    QSignalSpy unread(&profile, &KeloTuvoModelMyProfile::clearUnread);
    QSignalSpy finished(&profile, &KeloTuvoModelMyProfile::readyFinishProfile);
    QCOMPARE(show(&profile, annaId), 200);
    QCOMPARE(profile.userId(), annaId);
    QCOMPARE(profile.nick(), QString("Anna_Berg"));
    QCOMPARE(profile.gender(), QString("f"));
    QVERIFY(!profile.funs().isEmpty());
    QVERIFY(!profile.userIcon().isEmpty());

    // Created after the first load, so only the repeat of the same profile is counted, and that
    // must change no property.
    ChangeSpies changes(&profile);
    QCOMPARE(show(&profile, annaId), 200);
    QCOMPARE(changes.total(), 0);
    // clearUnread still fires once per answered request, two in all, even though the repeat
    // changed nothing.
    QCOMPARE(unread.count(), 2);
    QCOMPARE(unread.last().first().toInt(), 4);
    // Started, answered; started, answered.
    QCOMPARE(finished.count(), 4);
    // Index 2 is the start of the second request; start emissions carry -1 rather than a status.
    QCOMPARE(finished.at(2).first().toInt(), -1);
    QVERIFY(!profile.busy());
}

void TestProfileModels::answerTakenOnlyByTheAsker()
{
    KeloTuvoModelMyProfile asker, bystander;
    asker.connectModel();
    bystander.connectModel();
    bystander.connectModel(); // connecting twice never doubles the answers
    ChangeSpies bystanderChanges(&bystander);
    QSignalSpy bystanderUnread(&bystander, &KeloTuvoModelMyProfile::clearUnread);
    QSignalSpy bystanderFinished(&bystander, &KeloTuvoModelMyProfile::readyFinishProfile);

    // Both objects are connected to the same model, yet only the asker takes the answer.
    QCOMPARE(show(&asker, marcoId), 200);
    QCOMPARE(asker.nick(), QString("Marco_Rossi"));
    QCOMPARE(bystanderChanges.total(), 0);
    QCOMPARE(bystanderUnread.count(), 0);
    // The answer is the asker's alone: the bystander's page hears of no request of its own.
    QCOMPARE(bystanderFinished.count(), 0);

    // Disconnected, the asker hears nothing.
    asker.disConnectModel();
    // Made after the disconnect, so any answer reaching the asker here would be a leak through the
    // dropped connection.
    QSignalSpy askerFinished(&asker, &KeloTuvoModelMyProfile::readyFinishProfile);
    QCOMPARE(show(&bystander, annaId), 200);
    QCOMPARE(askerFinished.count(), 0);
    QCOMPARE(asker.nick(), QString("Marco_Rossi"));
    QCOMPARE(bystander.nick(), QString("Anna_Berg"));
}

// The own profile still waiting while another user's profile page asks: both are answered, each
// with its own user, and each record is taken (and freed) once.
void TestProfileModels::twoProfilesAskingAtOnceGetTheirOwnUsers()
{
    KeloTuvoModelMyProfile own, other;
    own.connectModel();
    other.connectModel();
    QSignalSpy ownUnread(&own, &KeloTuvoModelMyProfile::clearUnread);
    QSignalSpy otherUnread(&other, &KeloTuvoModelMyProfile::clearUnread);
    QSignalSpy ownFinished(&own, &KeloTuvoModelMyProfile::readyFinishProfile);
    QSignalSpy otherFinished(&other, &KeloTuvoModelMyProfile::readyFinishProfile);
    // Holds back one request to /users/show.xml, so the two answers come back apart and would land
    // on the wrong objects if answers were matched by arrival.
    setFault("delay:400,count=1,path=/users/show.xml");
    own.getKeloTuvoProfile(annaId, QString());
    other.getKeloTuvoProfile(marcoId, QString());
    QTRY_COMPARE(otherFinished.count(), 2);
    QTRY_COMPARE(ownFinished.count(), 2);
    QCOMPARE(ownFinished.last().first().toInt(), 200);
    QCOMPARE(otherFinished.last().first().toInt(), 200);
    QCOMPARE(own.nick(), QString("Anna_Berg"));
    QCOMPARE(other.nick(), QString("Marco_Rossi"));
    QCOMPARE(ownUnread.count(), 1);
    QCOMPARE(otherUnread.count(), 1);
    QVERIFY(!own.busy());
    QVERIFY(!other.busy());

    // A page left while its profile loads drops the request and is not left busy.
    setFault("delay:400,count=1,path=/users/show.xml");
    // The delay keeps this request open, so busy can be checked before and after leaving.
    other.getKeloTuvoProfile(annaId, QString());
    QVERIFY(other.busy());
    other.disConnectModel();
    QVERIFY(!other.busy());
    // The dropped request must not reach other later, so its nick stays as before.
    QCOMPARE(show(&own, marcoId), 200);
    QCOMPARE(other.nick(), QString("Marco_Rossi"));
}

void TestProfileModels::initializeDataSignalsEveryProperty()
{
    KeloTuvoModelMyProfile profile;
    profile.connectModel();
    QCOMPARE(show(&profile, annaId), 200);
    profile.setIsVip(true); // Anna is not verified; every property has a value to lose

    ChangeSpies changes(&profile);
    profile.initializeData();
    // Clearing must emit each of the eleven change signals exactly once.
    QVERIFY(changes.eachOnce());
    for (const QString &value : {profile.userId(), profile.userIcon(), profile.nick(),
                                 profile.address(), profile.account(), profile.attention(),
                                 profile.tuvo(), profile.funs(), profile.topic(), profile.gender()})
        QVERIFY(value.isEmpty());
    QVERIFY(!profile.isVip());
}

void TestProfileModels::failedProfileChangesNothing_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("code");

    // An empty userId means ask for Marco; an empty fault means no fault. A code of 0 means any
    // status other than 200, -1 or 0, as checked below.
    QTest::newRow("unknown user") << QString("1") << QByteArray() << 40033;
    QTest::newRow("not xml") << QString() << QByteArray("not-xml,path=/users/show.xml") << -1;
    QTest::newRow("server error") << QString() << QByteArray("500,path=/users/show.xml") << 500;
    QTest::newRow("no body") << QString() << QByteArray("500-empty,path=/users/show.xml") << 0;
}

void TestProfileModels::failedProfileChangesNothing()
{
    QFETCH(QString, userId);
    QFETCH(QByteArray, fault);
    QFETCH(int, code);

    KeloTuvoModelMyProfile profile;
    profile.connectModel();
    QCOMPARE(show(&profile, annaId), 200);
    ChangeSpies changes(&profile);
    QSignalSpy unread(&profile, &KeloTuvoModelMyProfile::clearUnread);
    setFault(fault);

    const int answer = show(&profile, userId.isEmpty() ? marcoId : userId);
    // The "no body" row gives no fixed code, so it only rules out success, parse failure and
    // timeout.
    if (code)
        QCOMPARE(answer, code);
    else
        QVERIFY(answer != 200 && answer != -1 && answer != 0);
    // A failed answer must leave the loaded Anna profile and its unread count alone.
    QCOMPARE(changes.total(), 0);
    QCOMPARE(unread.count(), 0);
    QCOMPARE(profile.nick(), QString("Anna_Berg"));
    QVERIFY(!profile.busy());

    // The object asks again once the service answers.
    setFault("");
    QCOMPARE(show(&profile, marcoId), 200);
    QCOMPARE(profile.nick(), QString("Marco_Rossi"));
}

void TestProfileModels::followAndUnfollowRoundTrip()
{
    // The result is not checked, because the account may already not be following.
    admin->post("/friendships/destroy.xml", {{"user_id", marcoId}}); // start from not following
    KeloTuvoModelMyProfile profile;
    profile.connectModel();
    QSignalSpy busy(&profile, &KeloTuvoModelMyProfile::busyChanged);
    int code = 0;
    QCOMPARE(relation(&profile, marcoId, &code).first, false);
    QCOMPARE(code, 200);
    QCOMPARE(show(&profile, marcoId), 200);
    // The baseline follower count; for example 7 before, then 8 after following, then 7 again
    // after unfollowing.
    const int followers = profile.funs().toInt();

    QSignalSpy done(&profile, &KeloTuvoModelMyProfile::createOrDestroyAttention);
    profile.createAttentionShip(marcoId, "Marco_Rossi");
    // busy is set during the call itself, before any answer.
    QVERIFY(profile.busy());
    QVERIFY(done.wait());
    QCOMPARE(done.first().first().toInt(), 200);
    QVERIFY(!profile.busy());
    QCOMPARE(relation(&profile, marcoId, &code).first, true);
    QCOMPARE(show(&profile, marcoId), 200);
    QCOMPARE(profile.funs().toInt(), followers + 1);

    // Following twice is refused by the service, and the relation stays.
    done.clear();
    profile.createAttentionShip(marcoId, "Marco_Rossi");
    QVERIFY(done.wait());
    QVERIFY(done.first().first().toInt() != 200);
    QCOMPARE(relation(&profile, marcoId, &code).first, true);

    done.clear();
    profile.destroyAttentionShip(marcoId, "Marco_Rossi");
    QVERIFY(done.wait());
    QCOMPARE(done.first().first().toInt(), 200);
    QCOMPARE(relation(&profile, marcoId, &code).first, false);
    QCOMPARE(show(&profile, marcoId), 200);
    QCOMPARE(profile.funs().toInt(), followers);
    // busy has gone on and off at least once across the requests.
    QVERIFY(busy.count() >= 2);
}

void TestProfileModels::unreadableRelationIsUnknown()
{
    KeloTuvoModelMyProfile profile;
    profile.connectModel();
    setFault("not-xml,path=/friendships/show.xml");
    int code = 0;
    const QPair<bool, bool> flags = relation(&profile, annaId, &code);
    // A body that cannot be parsed gives -1 and both flags false, and the object is not left busy.
    QCOMPARE(code, -1);
    QCOMPARE(flags, qMakePair(false, false));
    QVERIFY(!profile.busy());
}

void TestProfileModels::updateProfileRoundTrip()
{
    KeloTuvoModelUpdateProfile update(facade);
    QSignalSpy result(&update, &KeloTuvoModelUpdateProfile::getUpdateResult);
    update.updateProfile(QString(), "f");
    // The -1 start result is emitted during the call itself, since the count is 1 without any
    // wait.
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.first().first().toInt(), -1);
    QVERIFY(update.busy());
    QVERIFY(result.wait());
    QCOMPARE(result.last().first().toInt(), 200);
    QVERIFY(!update.busy());

    KeloTuvoModelMyProfile profile;
    profile.connectModel();
    // An empty user id is answered with the logged-in user's own profile, whose gender was just
    // set.
    QCOMPARE(show(&profile, QString()), 200);
    QCOMPARE(profile.gender(), QString("f"));

    // A gender the service does not know is refused; the profile keeps its gender.
    update.updateProfile(QString(), "x");
    QVERIFY(result.wait());
    QVERIFY(result.last().first().toInt() != 200);
    QCOMPARE(show(&profile, QString()), 200);
    QCOMPARE(profile.gender(), QString("f"));
}

// Runs without a window, because only models are tested here.
QTEST_GUILESS_MAIN(TestProfileModels)
#include "tst_profilemodels.moc"
