#include "kelotuvomodel.h"
#include "kelotuvomodeldelete.h"
#include "kelotuvomodelsendmicroblog.h"
#include "liststore.h"
#include "standinclient.h"
#include "positionlog.h"

#include <QApplication>
#include <QFileDialog>
#include <QGeoPositionInfoSource>
#include <QLineEdit>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

// The composer and the delete object against the stand-in service: what the service stores,
// the codes the page hears, and the picture chooser.

namespace {

QList<int> codes(const QSignalSpy &spy)
{
    // The codes come out in emission order, so a normal send gives {-1, 200}.
    QList<int> list;
    for (const QList<QVariant> &arguments : spy)
        list.append(arguments.first().toInt());
    return list;
}

// Waits for the answer that follows the -1 of sending.
bool answered(QSignalSpy &spy)
{
    // qWaitFor checks first and returns at once if both emissions are already recorded. It returns
    // false after 15 s without a second one.
    return QTest::qWaitFor([&spy] { return spy.count() >= 2; }, 15000);
}

// A file the service takes for a PNG picture (its signature), padded to the given size.
QString pictureFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty path tells the caller that the file could not be written.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    // The filler is the size minus the 8 signature bytes, so the file has exactly the given size.
    // For 5242880 that is 5242872 filler bytes.
    bytes.append(QByteArray(int(size) - bytes.size(), '\x5a'));
    file.write(bytes);
    return path;
}

// Every character a text field may hold that a careless encoding would change.
QString awkwardText(const QString &kind)
{
    // The kind prefix keeps each data row's text distinct. The %1 stays literal because arg() is
    // never applied here.
    return kind + QStringLiteral(" \"quoted\" 'single' 100% %1 a&b c+d e=f 😀 中文测试");
}

// A position source that gives the answer it was made for once the request has returned; one
// made to hold the request answers only when answer() is called.
class TellingPositionSource : public QGeoPositionInfoSource
{
public:
    // Each value picks how requestUpdate reacts. Hold makes no answer at all, so the test must
    // call answer() itself.
    enum Answer { Deny, Close, Fail, TimeOut, InvalidPosition, Hold };

    explicit TellingPositionSource(Answer answer)
        : QGeoPositionInfoSource(nullptr)
        , m_answer(answer)
    {
    }

    // The overrides give no position by any other route: lastKnownPosition is invalid and
    // start/stop do nothing, so requestUpdate is the only way in.
    QGeoPositionInfo lastKnownPosition(bool) const override { return QGeoPositionInfo(); }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int timeout) override
    {
        askedTimeout = timeout;
        // The answer is queued on the event loop, so the composer's code after requestUpdate
        // finishes before any signal. A test checking the outcome must wait for the signal.
        QTimer::singleShot(0, this, [this] {
            switch (m_answer) {
            // The three failures set distinct error codes, which the composer can turn into
            // different reasons.
            case Deny: fail(AccessError); break;
            case Close: fail(ClosedError); break;
            case Fail: fail(UnknownSourceError); break;
            case TimeOut: emit updateTimeout(); break;
            // A default QGeoPositionInfo is not valid, so this row delivers a position with no
            // coordinate.
            case InvalidPosition: emit positionUpdated(QGeoPositionInfo()); break;
            case Hold: break;
            }
        });
    }

    void answer(const QGeoCoordinate &where)
    {
        // The signal is emitted directly, so any handling happens inside this call. It can come
        // after a search was dropped, to show the composer ignores it.
        emit positionUpdated(QGeoPositionInfo(where, QDateTime::currentDateTimeUtc()));
    }

    // The time limit of the last request, in milliseconds.
    int askedTimeout = -1;

private:
    void fail(Error error)
    {
        // The error is stored before the signal, so a slot that calls error() during the emission
        // already sees the new value.
        m_error = error;
        // The qualified call with an argument emits the error signal rather than calling the
        // error() getter overridden above.
        emit QGeoPositionInfoSource::error(error);
    }

    Answer m_answer;
    Error m_error = NoError;
};

} // namespace

class TestComposer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pictureSizeLimit_data();
    void pictureSizeLimit();
    void pictureGivenAsFileUrl_data();
    void pictureGivenAsFileUrl();
    void unreadablePictureIsRefusedAtOnce_data();
    void unreadablePictureIsRefusedAtOnce();
    void noPictureMeansText();
    void pagesCallEveryForm();
    void commentAsRepost();
    void locationStaysUntilRemoved();
    void geocoderAttachesThePlace();
    void failedLookupAttachesNothing();
    void noPositionAttachesNothing_data();
    void noPositionAttachesNothing();
    void positionIsNamedByTheGeocoder();
    void droppedPositionSearchAnswersNothing_data();
    void droppedPositionSearchAnswersNothing();
    void textsArriveAsTyped_data();
    void textsArriveAsTyped();
    void timeoutDropsTheRequest();
    void deleteOwnPost();
    void deleteSomeoneElsesPost();
    void idThatIsNoNumberIsRefused_data();
    void idThatIsNoNumberIsRefused();
    void pictureChooser_data();
    void pictureChooser();
    void lostAnswerIsLookedFor_data();
    void lostAnswerIsLookedFor();
    void resendAfterADroppedAnswerMakesOnePost();
    void lateStoreIsFoundOnTheSecondLook();
    void olderPostWithTheSameTextIsNoMatch();
    void draftsKeepWhatWasWritten();

private:
    // The newest post of the logged-in user as the service keeps it.
    StandinNode latestOwnPost();
    // Reads at most 50 comments of the status and keeps their texts in the order the service lists
    // them.
    QList<QString> commentTexts(const QString &statusId);
    // Posts through the client, not the composer, and returns the new id, or an empty text when
    // the answer has none.
    QString newOwnPost(const QString &text);
    // Fails the test unless the composer emits exactly -1 and then 200 within the wait.
    void sendPost(const QString &text, const QString &picture = QString());
    // Sends text as the page does for its kind ("new", "repost", "comment", "reply") and
    // returns the code of the answer.
    int send(const QString &kind, const QString &text, const QString &statusId,
             const QString &commentId);
    // Looks for the last send; whether it was found (and the code, when asked).
    bool lookForSent(int *code = nullptr);

    StandinProcess standin;
    // A client of its own that checks and sets up the service without going through the composer.
    std::unique_ptr<StandinClient> wei;
    // The model singleton, logged in once in initTestCase and deleted in cleanupTestCase.
    KeloTuvoModel *model = nullptr;
    // Rebuilt by init for every test, so location, recheck interval and position source do not
    // carry over.
    std::unique_ptr<KeloTuvoModelSendMicroBlog> composer;
    // Parent window handed to each composer; pictureChooser checks that the file dialog is
    // transient for it.
    QWindow mainView;
    QTemporaryDir pictures;
    // A post by another user, found in initTestCase, for comments, reposts and deleting someone
    // else's post.
    QString othersPostId;
    // Counter that makes texts and file sizes differ across rows and runs.
    int posts = 0;
};

StandinNode TestComposer::latestOwnPost()
{
    StandinNode list;
    // count=1 asks only for the newest status. A default node comes back when the timeline holds
    // none.
    StandinNode::parse(wei->get("/statuses/user_timeline.xml", {{"count", "1"}}).body, &list);
    const StandinNode *first = list.child("status");
    return first ? *first : StandinNode();
}

QList<QString> TestComposer::commentTexts(const QString &statusId)
{
    StandinNode list;
    StandinNode::parse(wei->get("/statuses/comments.xml", {{"id", statusId}, {"count", "50"}}).body,
                       &list);
    QList<QString> texts;
    for (const StandinNode *comment : list.all("comment"))
        texts.append(comment->value("text"));
    return texts;
}

QString TestComposer::newOwnPost(const QString &text)
{
    StandinNode node;
    // The status is sent as URL form values, matching how the service reads an update.
    StandinNode::parse(wei->post("/statuses/update.xml", {{"status", text}},
                                 StandinClient::UrlFormValues).body, &node);
    return node.value("id");
}

void TestComposer::sendPost(const QString &text, const QString &picture)
{
    // The spy must exist before the call, because a refusal is emitted during the call itself.
    QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishNew);
    composer->sendNewMicroBlog(text, picture);
    QVERIFY(answered(finished));
    QCOMPARE(codes(finished), (QList<int>{-1, 200}));
}

void TestComposer::initTestCase()
{
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    qputenv("KELOTUVO_API_BASE", standin.baseUrl().toString().toUtf8());
    qputenv("KELOTUVO_GEO_BASE", standin.baseUrl().toString().toUtf8());
    QVERIFY(pictures.isValid());

    wei = std::make_unique<StandinClient>(standin.baseUrl());
    QVERIFY(wei->login("wei", "wei2010"));
    StandinNode list;
    StandinNode::parse(wei->get("/statuses/public_timeline.xml", {{"count", "50"}}).body, &list);
    // Takes the first public status not written by the logged-in user. Tests that need such a post
    // cannot run without one, hence the check below.
    for (const StandinNode *status : list.all("status")) {
        if (status->value("user/id") != wei->userId()) {
            othersPostId = status->value("id");
            break;
        }
    }
    QVERIFY(!othersPostId.isEmpty());

    // The drafts' cache, with the tables of the user who logs in.
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
    // The user id is set after the connection so the drafts use that user's tables.
    ListStore::GetInstance()->setUserID(wei->userId());

    model = KeloTuvoModel::GetInstance();
    QSignalSpy login(model, &KeloTuvoModel::finishedUserLogin);
    model->keloTuvoModelLogin("wei", "wei2010");
    // The login answer comes asynchronously; its first argument must be 200.
    QVERIFY(login.wait());
    QCOMPARE(login.first().first().toInt(), 200);
}

void TestComposer::cleanupTestCase()
{
    // The composer was built on the model, so it is released before the model is deleted.
    composer.reset();
    delete model;
}

void TestComposer::init()
{
    composer = std::make_unique<KeloTuvoModelSendMicroBlog>(model, &mainView);
    // Clears any fault rule left by an earlier test, such as the delays and drops set below.
    wei->admin("DELETE", "/_admin/fault");
}

void TestComposer::pictureSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sent");
    // 5242880 bytes is 5 * 1024 * 1024; one byte more must be refused.
    QTest::newRow("exactly 5 MiB") << qint64(5242880) << true;
    QTest::newRow("one byte more") << qint64(5242881) << false;
}

void TestComposer::pictureSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, sent);
    const QString path = pictureFile(pictures, QString("big%1.png").arg(size), size);
    // The newest id before sending, to prove a refused send made no post.
    const QString before = latestOwnPost().value("id");
    const QString text = QString("a picture of %1 bytes").arg(size);

    QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishNew);
    composer->sendNewMicroBlog(text, path);
    if (sent) {
        // The composer is busy right after a send that was accepted, before any answer.
        QVERIFY(composer->busy());
        QVERIFY(answered(finished));
        QCOMPARE(codes(finished), (QList<int>{-1, 200}));
        const StandinNode post = latestOwnPost();
        QCOMPARE(post.value("text"), text);
        QVERIFY(!post.value("original_pic").isEmpty());
        const StandinReply picture = wei->fetch(QUrl(post.value("original_pic")));
        // The size of the fetched picture equals the file size, so the picture arrived whole.
        QCOMPARE(picture.body.size(), int(size));
    } else {
        // A refusal is -2 alone, emitted during the call, with no -1 first and no request started
        // in the model.
        QCOMPARE(codes(finished), QList<int>{-2});
        QVERIFY(!model->isRunning());
        QCOMPARE(latestOwnPost().value("id"), before);
    }
    QVERIFY(!composer->busy());
}

void TestComposer::pictureGivenAsFileUrl_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("url");
    // %1 is replaced by the temporary folder; the third row keeps a raw blank in the URL.
    QTest::newRow("file URL") << "plain.png" << "file://%1/plain.png";
    QTest::newRow("file URL with a blank, encoded") << "with blank.png" << "file://%1/with%20blank.png";
    QTest::newRow("file URL with a blank, as it stands") << "as is.png" << "file://%1/as is.png";
}

void TestComposer::pictureGivenAsFileUrl()
{
    QFETCH(QString, fileName);
    QFETCH(QString, url);
    // The size 2000 + ++posts gives each row its own size, such as 2001, 2002 and 2003.
    QVERIFY(!pictureFile(pictures, fileName, 2000 + ++posts).isEmpty());
    const QString text = "from a file URL: " + fileName;
    sendPost(text, url.arg(pictures.path()));
    const StandinNode post = latestOwnPost();
    QCOMPARE(post.value("text"), text);
    QVERIFY(!post.value("original_pic").isEmpty());
}

void TestComposer::unreadablePictureIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("missing file") << "missing.png";
    QTest::newRow("empty file") << "empty.png";
    QTest::newRow("missing file URL") << "file://%1/missing.png";
}

void TestComposer::unreadablePictureIsRefusedAtOnce()
{
    QFETCH(QString, picture);
    // Creates or truncates the empty file each time, for the "empty file" row.
    QFile(pictures.filePath("empty.png")).open(QIODevice::WriteOnly);
    // Rows holding %1 are URL templates filled with the folder; the others are plain names inside
    // it.
    const QString path = picture.contains("%1") ? picture.arg(pictures.path())
                                                : pictures.filePath(picture);
    const QString before = latestOwnPost().value("id");

    QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishNew);
    QSignalSpy busy(composer.get(), &KeloTuvoModelSendMicroBlog::busyChanged);
    composer->sendNewMicroBlog("a picture that is not there", path, TypeWithPicture);
    // The page hears the refusal, and no -1 that would leave it waiting.
    QCOMPARE(codes(finished), QList<int>{-2});
    // busyChanged never fires, so the page never enters or leaves a busy state for a refusal.
    QCOMPARE(busy.count(), 0);
    // The 200 ms wait gives any late emission time to arrive before checking there was only one.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(latestOwnPost().value("id"), before);
}

void TestComposer::noPictureMeansText()
{
    QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishNew);
    // A picture type with an empty path is sent as a text post, with no original_pic.
    composer->sendNewMicroBlog("asked for a picture post, but without a picture", QString(),
                               TypeWithPicture);
    QVERIFY(answered(finished));
    QCOMPARE(codes(finished), (QList<int>{-1, 200}));
    const StandinNode post = latestOwnPost();
    QCOMPARE(post.value("text"), QString("asked for a picture post, but without a picture"));
    QCOMPARE(post.value("original_pic"), QString());
}

// The pages call the invokables with numbers and texts: each form must be reachable.
void TestComposer::pagesCallEveryForm()
{
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("microBlog", composer.get());
    QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishNew);
    // The expression runs in the root context without a scope object and passes the type as a
    // plain number, as a page would.
    QQmlExpression call(engine.rootContext(), nullptr,
                        "microBlog.sendNewMicroBlog('from the pages, with a type', '', 1)");
    call.evaluate();
    // A call that matches no overload shows up as an expression error, printed here.
    QVERIFY2(!call.hasError(), qPrintable(call.error().toString()));
    QVERIFY(answered(finished));
    QCOMPARE(codes(finished), (QList<int>{-1, 200}));
}

void TestComposer::commentAsRepost()
{
    QSignalSpy forword(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishForword);
    QSignalSpy comment(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishComment);
    const QString text = "a comment that reposts too";
    // The flag 1 turns the comment into a repost as well: the answer comes on readyFinishForword,
    // and the comment signal stays silent.
    composer->sendCommentMicroBlog(othersPostId, text, 1);
    QVERIFY(answered(forword));
    QCOMPARE(codes(forword), (QList<int>{-1, 200}));
    QCOMPARE(comment.count(), 0);

    const StandinNode repost = latestOwnPost();
    QCOMPARE(repost.value("text"), text);
    // The newest own post carries the other post as retweeted_status, and the same text is also
    // among that post's comments.
    QVERIFY(!repost.value("retweeted_status/id").isEmpty());
    QVERIFY(commentTexts(othersPostId).contains(text));
}

void TestComposer::locationStaysUntilRemoved()
{
    QSignalSpy located(composer.get(), &KeloTuvoModelSendMicroBlog::hasLocationChanged);
    QVERIFY(!composer->hasLocation());
    // Each change of location emits hasLocationChanged once, so adding and then removing gives the
    // count of 2 checked below.
    composer->addLocation(39.9042f, 116.407f);
    QVERIFY(composer->hasLocation());

    sendPost("first post from Beijing");
    // The location stays attached after a send, so the second post carries it too.
    QVERIFY(latestOwnPost().value("geo/georss:point").startsWith("39.904"));
    sendPost("second post, still from Beijing");
    QVERIFY(latestOwnPost().value("geo/georss:point").startsWith("39.904"));

    composer->removeLocation();
    QVERIFY(!composer->hasLocation());
    QCOMPARE(located.count(), 2);
    sendPost("a post from nowhere");
    const StandinNode post = latestOwnPost();
    QCOMPARE(post.value("text"), QString("a post from nowhere"));
    // With no location the post still has a geo element, but its point is empty.
    QVERIFY(post.child("geo"));
    QCOMPARE(post.value("geo/georss:point"), QString());
}

void TestComposer::geocoderAttachesThePlace()
{
    QSignalSpy geo(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishGeoAddress);
    composer->reqGeoAddress(31.2304f, 121.4737f);
    // While the lookup runs, the composer is busy and holds no name.
    QCOMPARE(composer->getGeoAddress(), QString());
    QVERIFY(composer->busy());
    QVERIFY(answered(geo));
    QCOMPARE(codes(geo), (QList<int>{-1, 200}));
    QVERIFY(!composer->busy());
    QVERIFY(!composer->getGeoAddress().isEmpty());
    // Only a successful answer sets the name and attaches the place.
    QVERIFY(composer->hasLocation());

    sendPost("a post from the place the geocoder named");
    QVERIFY(latestOwnPost().value("geo/georss:point").startsWith("31.23"));

    // A new lookup forgets the old name until its answer comes.
    geo.clear();
    composer->reqGeoAddress(39.9042f, 116.407f);
    QCOMPARE(composer->getGeoAddress(), QString());
    QVERIFY(answered(geo));
    QVERIFY(!composer->getGeoAddress().isEmpty());
}

void TestComposer::failedLookupAttachesNothing()
{
    QSignalSpy geo(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishGeoAddress);
    composer->reqGeoAddress(95.0f, 200.0f); // no such place: the geocoder refuses it
    QVERIFY(answered(geo));
    // Only the last code is checked, since a refusal may come as an error code after -1.
    QVERIFY(codes(geo).last() != 200);
    QCOMPARE(composer->getGeoAddress(), QString());
    QVERIFY(!composer->hasLocation());

    sendPost("no place after a refused lookup");
    QCOMPARE(latestOwnPost().value("geo/georss:point"), QString());
}

void TestComposer::noPositionAttachesNothing_data()
{
    QTest::addColumn<int>("answer"); // a TellingPositionSource::Answer; -1 no source, -2 a log
    QTest::addColumn<QString>("reasonHas"); // empty: no reason is known
    QTest::newRow("no source on this device") << -1 << "";
    QTest::newRow("access denied") << int(TellingPositionSource::Deny) << "denied";
    QTest::newRow("service not running") << int(TellingPositionSource::Close) << "not running";
    QTest::newRow("service failed") << int(TellingPositionSource::Fail) << "failed";
    QTest::newRow("no answer in time") << int(TellingPositionSource::TimeOut) << "in time";
    QTest::newRow("invalid position") << int(TellingPositionSource::InvalidPosition) << "valid";
    QTest::newRow("log that cannot be read") << -2 << "in time";
}

// Every way of getting no position ends the search with the reason, when known, and attaches
// nothing: no place is looked up.
void TestComposer::noPositionAttachesNothing()
{
    QFETCH(int, answer);
    QFETCH(QString, reasonHas);
    TellingPositionSource *telling = nullptr;
    if (answer >= 0) {
        telling = new TellingPositionSource(TellingPositionSource::Answer(answer));
        composer->setPositionSource(telling);
    } else {
        // -1 leaves no source at all; -2 hands over a log file that does not exist.
        composer->setPositionSource(answer == -1 ? nullptr : positionLog("missing.nmea"));
    }
    QSignalSpy unavailable(composer.get(), &KeloTuvoModelSendMicroBlog::positionUnavailable);
    QSignalSpy geo(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishGeoAddress);

    composer->locateMe();
    // The signal may come during locateMe or later through the event loop. Checking the count
    // first avoids waiting on a signal that has already fired.
    QVERIFY(unavailable.count() == 1 || unavailable.wait());
    QCOMPARE(unavailable.count(), 1);
    const QString reason = unavailable.first().first().toString();
    // An empty expected reason requires an empty reason text.
    if (reasonHas.isEmpty())
        QCOMPARE(reason, QString());
    else
        QVERIFY2(reason.contains(reasonHas, Qt::CaseInsensitive), qPrintable(reason));
    if (telling)
        QVERIFY(telling->askedTimeout > 0); // the request has a time limit of its own
    QVERIFY(!composer->busy());
    QVERIFY(!composer->hasLocation());
    QCOMPARE(composer->getGeoAddress(), QString());
    // No lookup reached the geocoder and the model has no request running.
    QCOMPARE(geo.count(), 0);
    QVERIFY(!model->isRunning());
}

// The position from the device goes to the geocoder; only its answer attaches the place, with
// the name the geocoder gave it, to the next post.
void TestComposer::positionIsNamedByTheGeocoder()
{
    // Nothing asks for a position before the user does.
    QVERIFY(composer->findChildren<QGeoPositionInfoSource *>().isEmpty());
    composer->setPositionSource(positionLog("shanghai.nmea"));
    QSignalSpy unavailable(composer.get(), &KeloTuvoModelSendMicroBlog::positionUnavailable);
    QSignalSpy geo(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishGeoAddress);

    composer->locateMe();
    // While the position and then the lookup are pending, the composer is busy but has no
    // location.
    QVERIFY(composer->busy());
    QVERIFY(!composer->hasLocation());
    QVERIFY(answered(geo));
    QCOMPARE(codes(geo), (QList<int>{-1, 200}));
    QCOMPARE(unavailable.count(), 0);
    QVERIFY(!composer->busy());
    QVERIFY(composer->hasLocation());
    // The name comes from the geocoder's answer.
    QCOMPARE(composer->getGeoAddress(), QString::fromUtf8("上海市"));

    sendPost("a post from where the device is");
    QVERIFY(latestOwnPost().value("geo/georss:point").startsWith("31.23"));
}

void TestComposer::droppedPositionSearchAnswersNothing_data()
{
    QTest::addColumn<bool>("byThePage");
    QTest::newRow("given up by the page") << true;
    QTest::newRow("cancelled elsewhere") << false;
}

// A search given up stops being busy at once, and a position that comes after it looks up
// nothing; the next search is answered as usual.
void TestComposer::droppedPositionSearchAnswersNothing()
{
    QFETCH(bool, byThePage);
    // A Hold source never answers by itself; the test calls answer() once the search is dropped.
    auto *source = new TellingPositionSource(TellingPositionSource::Hold);
    composer->setPositionSource(source);
    QSignalSpy unavailable(composer.get(), &KeloTuvoModelSendMicroBlog::positionUnavailable);
    QSignalSpy geo(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishGeoAddress);

    composer->locateMe();
    QVERIFY(composer->busy());
    // The page gives up through handleTimeout; requestCancelled is the other way a search ends.
    if (byThePage)
        composer->handleTimeout();
    else
        composer->requestCancelled();
    QVERIFY(!composer->busy());
    // This position comes after the drop and must start no lookup and report no failure.
    source->answer(QGeoCoordinate(31.2304, 121.4737));
    QCOMPARE(geo.count(), 0);
    QCOMPARE(unavailable.count(), 0);
    QVERIFY(!composer->busy());
    QVERIFY(!model->isRunning());

    composer->locateMe();
    // Answered directly from this call, so the new search gets a position and looks it up as
    // usual.
    source->answer(QGeoCoordinate(39.9042, 116.4074));
    QVERIFY(answered(geo));
    QCOMPARE(codes(geo), (QList<int>{-1, 200}));
    QCOMPARE(composer->getGeoAddress(), QString::fromUtf8("北京市"));
}

void TestComposer::textsArriveAsTyped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("post") << "post";
    QTest::newRow("picture post") << "picture";
    QTest::newRow("comment") << "comment";
    QTest::newRow("repost") << "repost";
    QTest::newRow("reply") << "reply";
}

void TestComposer::textsArriveAsTyped()
{
    QFETCH(QString, kind);
    const QString text = awkwardText(kind);
    // Each row gets a fresh target post, so its comment list holds only what this row adds.
    const QString target = newOwnPost("something to answer, " + kind);
    QVERIFY(!target.isEmpty());

    if (kind == "post" || kind == "picture") {
        // The picture row attaches a 3000-byte file, so the text travels alongside a picture.
        sendPost(text, kind == "picture" ? pictureFile(pictures, "typed.png", 3000) : QString());
        QCOMPARE(latestOwnPost().value("text"), text);
    } else if (kind == "comment") {
        QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishComment);
        composer->sendCommentMicroBlog(target, text);
        QVERIFY(answered(finished));
        QCOMPARE(codes(finished), (QList<int>{-1, 200}));
        // The target is fresh, so its comments must be exactly this one text.
        QCOMPARE(commentTexts(target), QList<QString>{text});
    } else if (kind == "repost") {
        QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishForword);
        composer->sendForwordMicroBlog(text, target);
        QVERIFY(answered(finished));
        QCOMPARE(codes(finished), (QList<int>{-1, 200}));
        const StandinNode repost = latestOwnPost();
        QCOMPARE(repost.value("text"), text);
        QCOMPARE(repost.value("retweeted_status/id"), target);
        QVERIFY(commentTexts(target).isEmpty()); // not asked to comment as well
    } else {
        StandinNode first;
        // The first comment is made through the client so the composer has a comment to reply to.
        StandinNode::parse(wei->post("/statuses/comment.xml", {{"id", target}, {"comment", "first"}},
                                     StandinClient::UrlFormValues).body, &first);
        QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishCommentReply);
        // The false flag means no mention, so the text arrives as typed. contains is used because
        // the first comment is in the list too.
        composer->sendCommentReply(first.value("id"), text, target, false);
        QVERIFY(answered(finished));
        QCOMPARE(codes(finished), (QList<int>{-1, 200}));
        QVERIFY(commentTexts(target).contains(text));
    }
}

void TestComposer::timeoutDropsTheRequest()
{
    // The fault delays the update's answer by 3000 ms, longer than the test waits before dropping
    // the request.
    QCOMPARE(wei->admin("POST", "/_admin/fault", "delay:3000,path=/statuses/update.xml").status, 200);
    QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishNew);
    QSignalSpy dropped(composer.get(), &KeloTuvoModelSendMicroBlog::requestsDropped);
    composer->sendNewMicroBlog("a post that takes too long", QString());
    QVERIFY(composer->busy());
    // The drop ends busy at once, emits requestsDropped once and stops the model's request.
    composer->handleTimeout();
    QVERIFY(!composer->busy());
    QCOMPARE(dropped.count(), 1);
    QVERIFY(!model->isRunning());
    // 3500 ms outlasts the 3000 ms delay, so a late answer would have arrived by now.
    QTest::qWait(3500);
    QCOMPARE(codes(finished), QList<int>{-1}); // no answer after the request was dropped
}

void TestComposer::deleteOwnPost()
{
    const QString id = newOwnPost("a post to delete");
    KeloTuvoModelDelete deleter;
    KeloTuvoModelDelete bystander; // another page's delete object, which asked for nothing
    QSignalSpy result(&deleter, &KeloTuvoModelDelete::getDeleteResult);
    // A second delete object asks for nothing; answers reach only the object that asked.
    QSignalSpy heard(&bystander, &KeloTuvoModelDelete::getDeleteResult);
    deleter.deleteStatus(id);
    QVERIFY(deleter.busy());
    QVERIFY(answered(result));
    QCOMPARE(codes(result), (QList<int>{-1, 200}));
    QVERIFY(!deleter.busy());
    QCOMPARE(heard.count(), 0);
    // The deleted id is no longer the newest own post.
    QVERIFY(latestOwnPost().value("id") != id);

    // Disconnected, the object hears no answer.
    const QString other = newOwnPost("another post to delete");
    // After disConnectModel, deleteStatus still emits -1, but no answer arrives within the 1000 ms
    // wait.
    deleter.disConnectModel();
    deleter.deleteStatus(other);
    QTest::qWait(1000);
    QCOMPARE(codes(result), (QList<int>{-1, 200, -1}));
}

void TestComposer::deleteSomeoneElsesPost()
{
    KeloTuvoModelDelete deleter;
    QSignalSpy result(&deleter, &KeloTuvoModelDelete::getDeleteResult);
    deleter.deleteStatus(othersPostId);
    QVERIFY(answered(result));
    // Exactly two emissions: -1 and then the service's refusal, which is neither 200 nor -1.
    QCOMPARE(result.count(), 2);
    const int code = result.last().first().toInt();
    QVERIFY2(code != 200 && code != -1, qPrintable(QString::number(code)));
}

void TestComposer::idThatIsNoNumberIsRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << "";
    QTest::newRow("a word") << "abc";
    QTest::newRow("digits, then letters") << "123abc";
    QTest::newRow("a blank first") << " 123";
    QTest::newRow("a blank last") << "123 ";
    QTest::newRow("plus sign") << "+123";
    QTest::newRow("negative") << "-123";
    QTest::newRow("zero") << "0";
    QTest::newRow("a fraction") << "12.5";
    QTest::newRow("an exponent") << "9.007199254740993e15";
    // 9223372036854775808 is 2^63, one more than the largest qint64.
    QTest::newRow("past 64 bits") << "9223372036854775808";
    QTest::newRow("full-width digits") << QString::fromUtf8("１２３");
}

// A text that is no id never becomes some other id (0, or the digits before the letters):
// each operation says at once that there is no such post (40031) or comment (40029), stays
// idle and sends nothing.
void TestComposer::idThatIsNoNumberIsRefused()
{
    QFETCH(QString, id);
    // The service refuses a text it was sent just before: each row writes its own.
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    const QString target = newOwnPost("a post that a bad id must not reach: " + row);
    QVERIFY(!target.isEmpty());
    StandinNode comment;
    StandinNode::parse(wei->post("/statuses/comment.xml", {{"id", target}, {"comment", row}},
                                 StandinClient::UrlFormValues).body, &comment);
    const QString commentId = comment.value("id");
    QVERIFY(!commentId.isEmpty());
    KeloTuvoModelDelete deleter;
    QSignalSpy commented(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishComment);
    QSignalSpy reposted(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishForword);
    QSignalSpy replied(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishCommentReply);
    QSignalSpy deleted(&deleter, &KeloTuvoModelDelete::getDeleteResult);
    QSignalSpy composerBusy(composer.get(), &KeloTuvoModelSendMicroBlog::busyChanged);
    QSignalSpy deleterBusy(&deleter, &KeloTuvoModelDelete::busyChanged);
    // Clears the service's request log, so the check at the end sees only requests made after this
    // point.
    QCOMPARE(wei->admin("DELETE", "/_admin/log").status, 200);

    // All six calls are checked without waiting, so each refusal must be emitted during its own
    // call.
    composer->sendCommentMicroBlog(id, "a comment for no post");
    // With the repost flag the refusal comes on readyFinishForword, which is why the repost spy
    // expects two codes.
    composer->sendCommentMicroBlog(id, "a comment and repost for no post", 1);
    composer->sendForwordMicroBlog("a repost of no post", id);
    composer->sendCommentReply(commentId, "a reply on no post", id, false);
    // A valid target with a bad comment id gives the comment refusal; the reply above, with a bad
    // post id, gives the post refusal.
    composer->sendCommentReply(id, "a reply to no comment", target, false);
    deleter.deleteStatus(id);

    QCOMPARE(codes(commented), QList<int>{40031});
    QCOMPARE(codes(reposted), (QList<int>{40031, 40031}));
    QCOMPARE(codes(replied), (QList<int>{40031, 40029}));
    QCOMPARE(codes(deleted), QList<int>{40031});
    QCOMPARE(composerBusy.count(), 0);
    QCOMPARE(deleterBusy.count(), 0);
    QVERIFY(!model->isRunning());
    // Nothing reached the service: its log holds only the reads below.
    QCOMPARE(latestOwnPost().value("id"), target);
    // The target still holds only the comment this row made itself.
    QCOMPARE(commentTexts(target), QList<QString>{row});
    const QByteArray log = wei->admin("GET", "/_admin/log").body;
    QVERIFY2(!log.contains("/statuses/comment.xml") && !log.contains("/statuses/repost.xml")
                 && !log.contains("/statuses/reply.xml") && !log.contains("/statuses/destroy"),
             log.constData());
}

void TestComposer::pictureChooser_data()
{
    QTest::addColumn<qint64>("size"); // 0: the chooser is cancelled
    QTest::addColumn<bool>("returned");
    QTest::newRow("a picture") << qint64(4000) << true;
    QTest::newRow("exactly 5 MiB") << qint64(5242880) << true;
    QTest::newRow("too large") << qint64(5242881) << false;
    QTest::newRow("cancelled") << qint64(0) << false;
}

void TestComposer::pictureChooser()
{
    QFETCH(qint64, size);
    QFETCH(bool, returned);
    const QString path = size ? pictureFile(pictures, QString("chosen%1.png").arg(size), size)
                              : QString();
    QString title, folder;
    QStringList filters;
    QWindow *over = nullptr;
    QString unexpected;
    bool handled = false;
    // openFile blocks in the dialog's modal loop. This timer runs inside that loop and polls every
    // 20 ms for the dialog to answer it.
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (modal && !dialog) {
            // Anything else (a warning of the chooser) would wait for a user: note it, close it.
            unexpected = modal->windowTitle() + ' ' + modal->property("text").toString();
            modal->close();
            return;
        }
        // handled makes sure the dialog is answered once, even if it stays up for another tick.
        if (!dialog || handled)
            return;
        handled = true;
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // The transient parent is read from the dialog's window, to compare with mainView.
        over = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the name line, as a user would: the folder view loads in the
            // background, and a selection in it would race with that.
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText(path);
            static_cast<QDialog *>(dialog)->accept(); // public in the base
            // If accept left the dialog open, for example because the name was not taken, reject
            // ends the loop so openFile returns.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    answer.start();

    QSignalSpy finished(composer.get(), &KeloTuvoModelSendMicroBlog::readyFinishNew);
    const QString chosen = composer->openFile();
    QCOMPARE(unexpected, QString());
    QCOMPARE(title, QString("Open File"));
    QCOMPARE(folder, QString("/home"));
    QCOMPARE(filters, QStringList{"Images (*.png *.gif *.jpg)"});
    QCOMPARE(over, &mainView);
    QCOMPARE(chosen, returned ? path : QString());
    // Only the too-large row emits -2, during openFile; the other rows emit nothing.
    QCOMPARE(codes(finished), size > 5242880 ? QList<int>{-2} : QList<int>());
}


int TestComposer::send(const QString &kind, const QString &text, const QString &statusId,
                       const QString &commentId)
{
    // The signal is chosen from the kind, and any kind not listed counts as a reply.
    const auto signal = kind == "new" ? &KeloTuvoModelSendMicroBlog::readyFinishNew
        : kind == "repost"            ? &KeloTuvoModelSendMicroBlog::readyFinishForword
        : kind == "comment"           ? &KeloTuvoModelSendMicroBlog::readyFinishComment
                                      : &KeloTuvoModelSendMicroBlog::readyFinishCommentReply;
    QSignalSpy finished(composer.get(), signal);
    if (kind == "new")
        composer->sendNewMicroBlog(text, QString());
    else if (kind == "repost")
        composer->sendForwordMicroBlog(text, statusId, 0);
    else if (kind == "comment")
        composer->sendCommentMicroBlog(statusId, text, 0);
    else
        // With a mention: the service writes the reply back after a prefix of its own.
        composer->sendCommentReply(commentId, text, statusId, true);
    // 0 means no second emission within 15 s; otherwise the result is the code of the second
    // emission, the one after -1.
    if (!answered(finished))
        return 0;
    return finished.at(1).first().toInt();
}

bool TestComposer::lookForSent(int *code)
{
    QSignalSpy lookedUp(composer.get(), &KeloTuvoModelSendMicroBlog::sentLookedUp);
    composer->lookForSent();
    // False also covers no sentLookedUp within 30 s, so false alone does not tell a miss from a
    // time-out.
    if (!lookedUp.wait(30000))
        return false;
    if (code)
        *code = lookedUp.first().at(1).toInt();
    return lookedUp.first().first().toBool();
}


void TestComposer::lostAnswerIsLookedFor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("made");

    // "cut" keeps what was sent and cuts the answer; "not-xml" and "drop" keep nothing.
    QTest::newRow("post, answer cut") << "new" << "cut,path=/statuses/update.xml" << true;
    // The repost is sent with an empty text.
    QTest::newRow("empty repost, answer cut") << "repost" << "cut,path=/statuses/repost.xml" << true;
    QTest::newRow("comment, answer cut") << "comment" << "cut,path=/statuses/comment.xml" << true;
    QTest::newRow("reply, answer cut") << "reply" << "cut,path=/statuses/reply.xml" << true;
    QTest::newRow("post, answer unreadable") << "new" << "not-xml,path=/statuses/update.xml" << false;
    QTest::newRow("comment, dropped") << "comment" << "drop,path=/statuses/comment.xml" << false;
}

// A send whose answer was lost is looked for where the service shows it, and found only when
// the service made it.
void TestComposer::lostAnswerIsLookedFor()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    QFETCH(bool, made);

    // A comment on the post, to reply to.
    QString commentId;
    // The reply row replies to the first comment on the other post; the test fails if it has none.
    if (kind == "reply") {
        StandinNode list;
        StandinNode::parse(wei->get("/statuses/comments.xml", {{"id", othersPostId}}).body, &list);
        if (const StandinNode *comment = list.child("comment"))
            commentId = comment->value("id");
        QVERIFY(!commentId.isEmpty());
    }
    // A 50 ms recheck makes the look start soon after the lost answer.
    composer->setRecheckMs(50);
    const QString text = kind == "repost" ? QString()
                                          : QStringLiteral("lost answer %1 %2").arg(kind).arg(++posts);
    QCOMPARE(wei->admin("POST", "/_admin/fault", fault.toUtf8()).status, 200);
    const int code = send(kind, text, othersPostId, commentId);
    // answerLost must count the code from the send as a lost answer; the code is printed if not.
    QVERIFY2(KeloTuvoModelSendMicroBlog::answerLost(code), qPrintable(QString::number(code)));

    int lookCode = 0;
    QCOMPARE(lookForSent(&lookCode), made);
    // The look itself must succeed with 200 whether or not the send was found.
    QCOMPARE(lookCode, 200);
    QVERIFY(!composer->busy());
}

// A send whose connection dropped made nothing: sending again makes exactly one post.
void TestComposer::resendAfterADroppedAnswerMakesOnePost()
{
    composer->setRecheckMs(50);
    const QString text = QStringLiteral("sent again after a drop %1").arg(++posts);
    // count=1 drops only the first update, so the second send goes through.
    QCOMPARE(wei->admin("POST", "/_admin/fault", "drop,path=/statuses/update.xml,count=1").status, 200);
    QVERIFY(KeloTuvoModelSendMicroBlog::answerLost(send("new", text, {}, {})));
    QVERIFY(!lookForSent());
    QCOMPARE(send("new", text, {}, {}), 200);
    // The service holds the text once, so the resend made exactly one post.
    QCOMPARE(wei->ownPostTexts().count(text), 1);
}

// A service that stores the post only after the client gave up waiting: the first look comes
// too early, the second finds it.
void TestComposer::lateStoreIsFoundOnTheSecondLook()
{
    // The 8000 ms recheck is longer than the 4000 ms delay.
    composer->setRecheckMs(8000);
    const QString text = QStringLiteral("stored late %1").arg(++posts);
    QCOMPARE(wei->admin("POST", "/_admin/fault", "delay:4000,path=/statuses/update.xml,count=1").status,
             200);
    QSignalSpy lookedUp(composer.get(), &KeloTuvoModelSendMicroBlog::sentLookedUp);
    composer->sendNewMicroBlog(text, QString());
    // The service has the request (its fault is used up) and pauses: the client gives up.
    QTRY_VERIFY(wei->admin("GET", "/_admin/fault").body.trimmed().isEmpty());
    composer->handleTimeout();
    composer->lookForSent();
    // The composer is busy while the look runs.
    QVERIFY(composer->busy());
    QVERIFY(lookedUp.wait(30000));
    QCOMPARE(lookedUp.first().first().toBool(), true);
    // The post exists exactly once after the look, so looking made no post of its own.
    QCOMPARE(wei->ownPostTexts().count(text), 1);
}

// The user wrote this text long ago; the send now made nothing, so nothing is found.
void TestComposer::olderPostWithTheSameTextIsNoMatch()
{
    composer->setRecheckMs(50);
    StandinNode list;
    StandinNode::parse(wei->get("/statuses/user_timeline.xml", {{"count", "20"}}).body, &list);
    QString older;
    // Keeps the last plain, non-empty post in the list, skipping reposts.
    for (const StandinNode *status : list.all("status")) {
        if (status->value("retweeted_status/id").isEmpty() && !status->value("text").isEmpty())
            older = status->value("text");
    }
    QVERIFY(!older.isEmpty());
    // A different post is made first, so the older text is not the newest post.
    newOwnPost(QStringLiteral("something else in between %1").arg(++posts));
    // With no count the drop stays for every update in this test; init clears it for the next.
    QCOMPARE(wei->admin("POST", "/_admin/fault", "drop,path=/statuses/update.xml").status, 200);
    QVERIFY(KeloTuvoModelSendMicroBlog::answerLost(send("new", older, {}, {})));
    QVERIFY(!lookForSent());
}

void TestComposer::draftsKeepWhatWasWritten()
{
    // Each thing answered has its own draft.
    QVERIFY(composer->keepDraft("new", {}, {}, "a new post, half written", {}));
    // Drafts are keyed by kind, status id and comment id, so the comment on 42 and the reply to 7
    // on 42 are kept apart.
    QVERIFY(composer->keepDraft("comment", "42", {}, "a comment on 42", {}));
    QVERIFY(composer->keepDraft("reply", "42", "7", "a reply to 7", {}));
    QCOMPARE(composer->draft("comment", "42", {}).value("text").toString(), "a comment on 42");
    QCOMPARE(composer->draft("reply", "42", "7").value("text").toString(), "a reply to 7");
    QVERIFY(composer->draft("comment", "43", {}).isEmpty());

    // A newer text replaces the older; the place of a new post comes back with it.
    composer->addLocation(39.9042f, 116.4074f);
    // The location attached at the moment the draft is kept is stored with it, and draft() brings
    // it back after removeLocation.
    QVERIFY(composer->keepDraft("new", {}, {}, "a new post, written on", "/tmp/picture.png"));
    composer->removeLocation();
    const QVariantMap restored = composer->draft("new", {}, {});
    QCOMPARE(restored.value("text").toString(), "a new post, written on");
    QCOMPARE(restored.value("picture").toString(), "/tmp/picture.png");
    QVERIFY(composer->hasLocation());
    composer->removeLocation();

    // Nothing written is no draft; a dropped draft is gone.
    QVERIFY(composer->keepDraft("comment", "42", {}, "   ", {}));
    QVERIFY(composer->draft("comment", "42", {}).isEmpty());
    composer->dropDraft("reply", "42", "7");
    QVERIFY(composer->draft("reply", "42", "7").isEmpty());
    // The new-post draft is dropped last, since the SQLite file outlives the test run.
    composer->dropDraft("new", {}, {});
}

QTEST_MAIN(TestComposer)
#include "tst_composer.moc"
