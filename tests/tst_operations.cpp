#include "kelotuvomodel.h"
#include "standinclient.h"
#include "statusrecords.h"
#include "testhttpserver.h"
#include "userrecords.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Every service operation of the facade against the stand-in service and its demo world: what
// goes on the wire, and that each call is answered by exactly one signal, on good replies and
// under the stand-in's faults.

Q_DECLARE_METATYPE(QList<FriendsTimelineItem *> *)
Q_DECLARE_METATYPE(QList<MessageItem *> *)

namespace {

// What a watched signal brought.
struct Outcome
{
    // How often the signal fired; the tests expect exactly one per call, so a duplicate or a
    // missing answer shows up here.
    int emissions = 0;
    int code = 0;
    bool hasResult = false;     // a list or record came (false for a null one)
    QString summary;            // demo-world content read from the result
    // Entries in a list result; stays zero for records, codes and null lists, which lets
    // everyOperation skip its merged check for them.
    int records = 0;
    bool merged = false;        // a record carries comment or repost counts
    // Paging cursor of a people list; stays zero for every other signal and whenever no people
    // page is delivered.
    int cursor = 0;
    bool flag = false;          // the reset result or the following flag
    bool otherFlag = false;     // followed by
    bool running = true;        // the facade's busy flag when the signal came
};

using Watch = std::function<QMetaObject::Connection(KeloTuvoModel *, Outcome *)>;

struct Operation
{
    QString name;
    // Starts the request. The watch must be connected before this runs so that an early emission
    // is not lost.
    std::function<void(KeloTuvoModel *)> call;
    Watch watch;
    QByteArray verb;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> items; // query items it must carry, decoded once
    bool counted = false;       // a counts follow-up comes before the answer
    QString summary;            // expected summary; any non-empty one when empty
};

// Counts a page and ORs into *merged whether any item has a nonzero comment or repost count.
// *merged is never reset here, so once set it stays true for the rest of the Outcome's life.
template <typename Item>
int countedRecords(const QList<Item *> &list, bool *merged)
{
    for (const Item *item : list)
        *merged = *merged || item->commentCount > 0 || item->transmitCount > 0;
    return list.size();
}

// For these four exact list types the non-template overloads win overload resolution, so their
// pages are counted without ever touching the merged flag.
int countedRecords(const QList<CommentsItem *> &list, bool *) { return list.size(); }
int countedRecords(const QList<MessageItem *> &list, bool *) { return list.size(); }
int countedRecords(const QList<UserProfile *> &list, bool *) { return list.size(); }
int countedRecords(const QList<MyTrendTopicItem *> &list, bool *) { return list.size(); }

// Watches a signal that carries a list and a code; describe reads the first record.
template <typename Item>
Watch listWatch(void (KeloTuvoModel::*signal)(QList<Item *> *, int),
                std::function<QString(const Item *)> describe)
{
    // The outer lambda copies signal and describe so the Watch can sit in the table and be invoked
    // later; each invocation makes a fresh connection that writes into the given Outcome.
    return [signal, describe](KeloTuvoModel *model, Outcome *out) {
        // Connected without a context object, so the slot keeps writing into out until the
        // returned connection is disconnected; out must outlive the connection.
        return QObject::connect(model, signal, [=](QList<Item *> *list, int code) {
            ++out->emissions;
            out->code = code;
            // Sampled inside the slot, so a facade that still reports itself busy while emitting
            // its answer is caught.
            out->running = model->isRunning();
            out->hasResult = list != nullptr;
            if (list) {
                out->records = countedRecords(*list, &out->merged);
                // describe only sees the first record. An empty page gives an empty summary, which
                // everyOperation rejects.
                out->summary = list->isEmpty() ? QString() : describe(list->first());
                // Once the list is emitted, the slot owns it and its items, so both are freed here
                // after reading.
                qDeleteAll(*list);
                delete list;
            }
        });
    };
}

// Same pattern for the hot-topic signal, whose list holds plain strings. value(0) yields an empty
// string on an empty list, where first() would be invalid.
Watch hotTopicsWatch()
{
    return [](KeloTuvoModel *model, Outcome *out) {
        return QObject::connect(model, &KeloTuvoModel::finshedGetHotTrends,
                                [=](QStringList *list, int code) {
                                    ++out->emissions;
                                    out->code = code;
                                    out->running = model->isRunning();
                                    out->hasResult = list != nullptr;
                                    if (list) {
                                        out->records = list->size();
                                        out->summary = list->value(0);
                                        delete list;
                                    }
                                });
    };
}

// Watches a signal carrying one heap record and a code. The record is deleted after reading; a
// null record only leaves hasResult false, since deleting a null pointer does nothing.
template <typename Record>
Watch recordWatch(void (KeloTuvoModel::*signal)(Record *, int),
                  std::function<QString(const Record *)> describe)
{
    return [signal, describe](KeloTuvoModel *model, Outcome *out) {
        return QObject::connect(model, signal, [=](Record *record, int code) {
            ++out->emissions;
            out->code = code;
            out->running = model->isRunning();
            out->hasResult = record != nullptr;
            if (record)
                out->summary = describe(record);
            delete record;
        });
    };
}

// For signals that carry only a code. The summary is set to a fixed word so that everyOperation's
// non-empty check passes, while hasResult stays false.
Watch codeWatch(void (KeloTuvoModel::*signal)(int))
{
    return [signal](KeloTuvoModel *model, Outcome *out) {
        return QObject::connect(model, signal, [=](int code) {
            ++out->emissions;
            out->code = code;
            out->running = model->isRunning();
            out->summary = QStringLiteral("done");
        });
    };
}

// The profile signal puts the code before the record, the reverse of recordWatch's signature, so
// it needs its own slot.
Watch profileWatch()
{
    return [](KeloTuvoModel *model, Outcome *out) {
        return QObject::connect(model, &KeloTuvoModel::finishedRecvUserProfile,
                                [=](int code, UserProfile *profile) {
                                    ++out->emissions;
                                    out->code = code;
                                    out->running = model->isRunning();
                                    out->hasResult = profile != nullptr;
                                    if (profile)
                                        out->summary = profile->screen_name;
                                    delete profile;
                                });
    };
}

// Stores both relation flags. The formatted summary is never empty, so every pair of flags
// satisfies everyOperation's summary check.
Watch friendshipWatch()
{
    return [](KeloTuvoModel *model, Outcome *out) {
        return QObject::connect(model, &KeloTuvoModel::finishedRecvUserFriendships,
                                [=](int code, bool following, bool followedBy) {
                                    ++out->emissions;
                                    out->code = code;
                                    out->running = model->isRunning();
                                    out->flag = following;
                                    out->otherFlag = followedBy;
                                    out->summary = QStringLiteral("%1 %2").arg(following).arg(followedBy);
                                });
    };
}

// A false reset result leaves the summary empty, so everyOperation fails on it even when the code
// is 200.
Watch resetWatch()
{
    return [](KeloTuvoModel *model, Outcome *out) {
        return QObject::connect(model, &KeloTuvoModel::finishedResetCount,
                                [=](int code, bool result) {
                                    ++out->emissions;
                                    out->code = code;
                                    out->running = model->isRunning();
                                    out->flag = result;
                                    out->summary = result ? QStringLiteral("reset") : QString();
                                });
    };
}

// Friend and follower pages arrive as MessageItem lists with the next cursor between the list and
// the code. The summary is the first entry's sender screen name.
Watch peopleWatch(void (KeloTuvoModel::*signal)(QList<MessageItem *> *, int, int))
{
    return [signal](KeloTuvoModel *model, Outcome *out) {
        return QObject::connect(model, signal, [=](QList<MessageItem *> *list, int cursor, int code) {
            ++out->emissions;
            out->code = code;
            out->cursor = cursor;
            out->running = model->isRunning();
            out->hasResult = list != nullptr;
            if (list) {
                out->records = list->size();
                out->summary = list->isEmpty() ? QString()
                                               : list->first()->m_senderInfo.screen_name;
                qDeleteAll(*list);
                delete list;
            }
        });
    };
}

// One line of the stand-in's request log: verb, path and query items decoded once.
struct LoggedRequest
{
    QByteArray verb;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> items;
    QByteArray line;
};

// Splits the log into lines and each line at spaces: field 0 is the verb and field 1 the request
// target. The target is split at the first '?' into the path and '&'-separated items. Lines with
// fewer than two fields, such as the empty piece after a trailing newline, are skipped. For
// example, 'GET /trends.xml?count=10&page=1' gives verb GET, path /trends.xml and items
// (count,10), (page,1).
QList<LoggedRequest> parseLog(const QByteArray &log)
{
    QList<LoggedRequest> requests;
    for (const QByteArray &line : log.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        LoggedRequest request;
        request.line = line;
        request.verb = fields.at(0);
        const QByteArray target = fields.at(1);
        const int question = target.indexOf('?');
        request.path = question < 0 ? target : target.left(question);
        if (question >= 0) {
            for (const QByteArray &pair : target.mid(question + 1).split('&')) {
                const int equals = pair.indexOf('=');
                // Only the value is percent-decoded; the name is kept as sent.
                request.items.append({pair.left(equals),
                                      QByteArray::fromPercentEncoding(pair.mid(equals + 1))});
            }
        }
        requests.append(request);
    }
    return requests;
}

QByteArray logged(const LoggedRequest &request, const QByteArray &name)
{
    for (const auto &pair : request.items) {
        if (pair.first == name)
            return pair.second;
    }
    return QByteArray("<none>");
}

// Put into the environment before the facade is obtained, and reused to size the delays and waits
// of the time-out test.
constexpr int transferTimeoutMs = 2500;
constexpr int serviceError = 40025;

} // namespace

// Qt Test fixture. Slots run in declaration order, init runs before each test function, and each
// _data function supplies the rows of the test with the same name.
class TestOperations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void everyOperation_data();
    void everyOperation();
    void everyOperationUnderFaults_data();
    void everyOperationUnderFaults();
    void silenceEndsWithTheTimeOut_data();
    void silenceEndsWithTheTimeOut();

    void onePost_data();
    void onePost();
    void onePostWhoseCountsFail();
    void onePostNamedTwiceInItsCounts();
    void onePostWhoseMapFails_data();
    void onePostWhoseMapFails();

    void friendListWalksByCursor();
    void profileTrimsTheScreenName();
    void friendshipFlags();
    void userPostsAndFavouritesTogether();
    void followUpsOfDifferentOperationsTogether();
    void newerRequestSupersedesOlderOne_data();
    void newerRequestSupersedesOlderOne();
    void placeholders();
    void profileUpdateTraces();

private:
    QList<LoggedRequest> requestLog();
    void setFault(const QByteArray &plan);
    // Runs an operation once and waits for its signal and then a moment for a second one.
    void run(const Operation &operation, Outcome *out, int waitMs = 10000);
    const Operation &operation(const QString &name) const;
    QString firstPostId(const QString &wanted, const QString &unwanted = QString());

    StandinProcess standin;
    // Direct client logged in as the demo user. It looks up ids, computes expected values and
    // drives the /_admin endpoints.
    std::unique_ptr<StandinClient> wei;
    // The facade singleton, obtained after the environment is set and deleted in cleanupTestCase.
    KeloTuvoModel *model = nullptr;
    // Built once in initTestCase. The _data functions iterate it to make their rows, and
    // operation() finds rows in it by name.
    std::vector<Operation> operations;

    // Demo-world ids looked up in initTestCase; each is verified non-empty before any test runs.
    QString weiId, annaId, repostId, pointId, plainId, commentId, commentedId, messageId,
            friendId, ownStatusId;
};

QList<LoggedRequest> TestOperations::requestLog()
{
    return parseLog(wei->admin("GET", "/_admin/log").body);
}

void TestOperations::setFault(const QByteArray &plan)
{
    QCOMPARE(wei->admin("POST", "/_admin/fault", plan).status, 200);
}

const Operation &TestOperations::operation(const QString &name) const
{
    for (const Operation &op : operations) {
        if (op.name == name)
            return op;
    }
    // An unknown name ends the run through qFatal; the return after it only satisfies the
    // compiler.
    qFatal("no operation %s", qPrintable(name));
    return operations.front();
}

void TestOperations::run(const Operation &operation, Outcome *out, int waitMs)
{
    // Connect first, since the call may emit before control returns to the event loop.
    const QMetaObject::Connection connection = operation.watch(model, out);
    operation.call(model);
    // qWaitFor spins the event loop until the first emission or until waitMs passes.
    const bool answered = QTest::qWaitFor([out] { return out->emissions > 0; }, waitMs);
    QVERIFY2(answered, "no signal came");
    // A further 100 ms of event processing, so a duplicate answer would be counted and fail the
    // exactly-once checks.
    QTest::qWait(100);
    // Disconnect before out, usually a local of the caller, goes out of scope.
    QObject::disconnect(connection);
}

QString TestOperations::firstPostId(const QString &wanted, const QString &unwanted)
{
    StandinNode list;
    // Reads up to 200 public posts. A status qualifies when the node path wanted is non-empty and
    // unwanted is empty; an empty argument drops that condition. For example, wanted
    // 'retweeted_status/id' with unwanted 'geo/georss:point' picks the first repost without a
    // position.
    StandinNode::parse(wei->get("/statuses/public_timeline.xml", {{"count", "200"}}).body, &list);
    for (const StandinNode *status : list.all("status")) {
        if ((wanted.isEmpty() || !status->value(wanted).isEmpty())
            && (unwanted.isEmpty() || status->value(unwanted).isEmpty()))
            return status->value("id");
    }
    // No match gives an empty id, which initTestCase rejects.
    return QString();
}

void TestOperations::initTestCase()
{
    // Runtime registration lets QSignalSpy store these pointer arguments and value<>() read them
    // back.
    qRegisterMetaType<QList<FriendsTimelineItem *> *>();
    qRegisterMetaType<QList<MessageItem *> *>();
    qRegisterMetaType<StatusShowItem *>();
    qRegisterMetaType<UserProfile *>();
    // The time-out and both base URLs are placed in the environment before the facade singleton is
    // first obtained below.
    qputenv("KELOTUVO_TRANSFER_TIMEOUT_MS", QByteArray::number(transferTimeoutMs));
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    qputenv("KELOTUVO_API_BASE", standin.baseUrl().toString().toUtf8());
    qputenv("KELOTUVO_GEO_BASE", standin.baseUrl().toString().toUtf8());

    wei = std::make_unique<StandinClient>(standin.baseUrl());
    QVERIFY(wei->login("wei", "wei2010"));
    weiId = wei->userId();
    StandinNode node;
    // Looks Anna_Berg up by screen name to get her numeric id.
    StandinNode::parse(wei->get("/users/show.xml", {{"screen_name", "Anna_Berg"}},
                                StandinClient::UrlFormValues).body, &node);
    annaId = node.value("id");
    repostId = firstPostId("retweeted_status/id", "geo/georss:point");
    pointId = firstPostId("geo/georss:point");
    plainId = firstPostId(QString(), "retweeted_status/id");
    StandinNode::parse(wei->get("/statuses/comments_to_me.xml", {{"count", "20"}}).body, &node);
    commentId = node.value("comment/id");
    commentedId = node.value("comment/status/id");
    StandinNode::parse(wei->get("/direct_messages.xml", {{"count", "10"}}).body, &node);
    messageId = node.value("direct_message/id");
    StandinNode::parse(wei->get("/statuses/friends.xml", {{"count", "200"}}).body, &node);
    friendId = node.value("user/id");
    // A fresh post of the demo user, so that 'delete post' removes something the user owns without
    // touching the posts other rows use.
    StandinNode::parse(wei->post("/statuses/update.xml", {{"status", "to be deleted"}},
                                 StandinClient::UrlFormValues).body, &node);
    ownStatusId = node.value("id");
    for (const QString &id : {weiId, annaId, repostId, pointId, plainId, commentId, commentedId,
                              messageId, friendId, ownStatusId})
        QVERIFY(!id.isEmpty());

    // Logs the facade in as the same demo user; every row below runs on this session.
    model = KeloTuvoModel::GetInstance();
    QSignalSpy login(model, &KeloTuvoModel::finishedUserLogin);
    model->keloTuvoModelLogin("wei", "wei2010");
    QVERIFY(login.wait());
    QCOMPARE(login.first().first().toInt(), 200);

    // Generic lambda that reads text from any item type that has it; used as describe for several
    // rows.
    const auto text = [](const auto *item) { return item->text; };
    // Copies of the ids for the call lambdas, which live on in the table after this function
    // returns.
    const qint64 repost = repostId.toLongLong();
    const qint64 commented = commentedId.toLongLong();
    const QString anna = annaId;
    const QString me = weiId;
    const QString friendOf = friendId;
    const QString message = messageId;
    const qint64 own = ownStatusId.toLongLong();
    const qint64 comment = commentId.toLongLong();
    using M = KeloTuvoModel;

    operations = {
        {"public timeline", [](M *m) { m->getPublicMessageList(20); },
         listWatch<PublicTimelineItem>(&M::publicTimelinefinished, text), "GET",
         "/statuses/public_timeline.xml", {{"count", "20"}}, true},
        {"own posts", [](M *m) { m->keloTuvoModelShowMyTuvo(20, 1, 0, 0); },
         listWatch<UserTimelineItem>(&M::userTimelinefinished, text), "GET",
         "/statuses/user_timeline.xml", {{"count", "20"}, {"page", "1"}}, true},
        {"user posts", [anna](M *m) { m->keloTuvoModelShowMyTuvo(anna, "Anna_Berg", 20, 1, 0, 0); },
         listWatch<UserTimelineItem>(&M::userTimelinefinished,
                                     [](const UserTimelineItem *i) { return i->name; }),
         "GET", "/statuses/user_timeline.xml",
         {{"count", "20"}, {"page", "1"}, {"user_id", anna.toUtf8()}, {"screen_name", "<none>"}},
         true, "Anna_Berg"},
        {"mentions", [](M *m) { m->keloTuvoModelGetMentions(20, 1, 0, 0); },
         listWatch<MentionItem>(&M::mentionfinished, text), "GET", "/statuses/mentions.xml",
         {{"count", "20"}, {"page", "1"}}, true},
        {"favourites", [](M *m) { m->keloTuvoModelGetMyFavorites(1); },
         listWatch<UserTimelineItem>(&M::favoritesListFinished, text), "GET", "/favorites.xml",
         {{"page", "1"}}, true},
        {"topic posts", [](M *m) { m->keloTuvoGetTrendsStatuses(QStringLiteral("美食")); },
         listWatch<StatusShowItem>(&M::finishedGetTrendsStatus, text), "GET",
         "/trends/statuses.xml", {{"trend_name", QStringLiteral("美食").toUtf8()}}, true},
        {"post search", [](M *m) { m->keloTuvoSearchBlog(QStringLiteral("熊猫"), 10, 1); },
         listWatch<StatusShowItem>(&M::finshedSearchBlog, text), "GET", "/statuses/search.xml",
         {{"q", QStringLiteral("熊猫").toUtf8()}, {"page", "1"}, {"count", "10"}}, true},
        {"one post", [repost](M *m) { m->keloTuvoModelGetDetailTweet(repost); },
         recordWatch<StatusShowItem>(&M::statusesShowFinished, text), "GET",
         "/statuses/show/:id.xml", {{"id", repostId.toUtf8()}}, true},
        {"comments to me", [](M *m) { m->keloTuvoModelGetComment(20, 1, 0, 0); },
         listWatch<CommentsItem>(&M::finishedComments,
                                 [](const CommentsItem *i) { return i->commentsText; }),
         "GET", "/statuses/comments_to_me.xml", {{"count", "20"}, {"page", "1"}}},
        {"comments of a post", [commented](M *m) { m->keloTuvoModelGetCommentById(commented, 20, 1); },
         listWatch<CommentsItem>(&M::finishedCommentsById,
                                 [](const CommentsItem *i) { return i->commentsText; }),
         "GET", "/statuses/comments.xml",
         {{"id", commentedId.toUtf8()}, {"count", "20"}, {"page", "1"}}},
        {"comment", [repost](M *m) { m->keloTuvoModelCommentTuvo(repost, "nice & true", 1); },
         codeWatch(&M::finishedCommentOneTuvo), "POST", "/statuses/comment.xml",
         {{"comment", "nice%20%26%20true"}, {"id", repostId.toUtf8()}, {"comment_ori", "1"}}},
        {"repost", [repost](M *m) { m->keloTuvoModelRepostTuvo("again", repost, 0); },
         codeWatch(&M::finishedRepostOneTweet), "POST", "/statuses/repost.xml",
         {{"status", "again"}, {"id", repostId.toUtf8()}, {"is_comment", "0"}}},
        {"reply to a comment",
         [comment, commented](M *m) { m->keloTuvoModelReplyComment(comment, "thanks", commented, false); },
         codeWatch(&M::finishedReplyComment), "POST", "/statuses/reply.xml",
         {{"comment", "thanks"}, {"cid", commentId.toUtf8()}, {"id", commentedId.toUtf8()}}},
        {"delete post", [own](M *m) { m->keloTuvoModelDestroyStatus(own); },
         codeWatch(&M::finishedDestroyStatus), "POST", "/statuses/destroy/:id.xml",
         {{"id", ownStatusId.toUtf8()}}},
        {"place of a position", [](M *m) { m->keloTuvoModelGetGeoAddress(121.474f, 31.2304f); },
         recordWatch<GeoResultItem>(&M::geoToAddressFinished,
                                    [](const GeoResultItem *g) { return g->city_name; }),
         "GET", "/geocoder/rgc/2.0", {{"lat", "31.2304"}, {"long", "121.474"}}},
        {"profile", [anna](M *m) { m->keloTuvoModelGetUserProfile(anna, QString()); },
         profileWatch(), "GET", "/users/show.xml", {{"user_id", anna.toUtf8()}}, false,
         "Anna_Berg"},
        {"relation", [anna](M *m) { m->keloTuvoModelGetUserFriendships(anna, QString()); },
         friendshipWatch(), "GET", "/friendships/show.xml", {{"target_id", anna.toUtf8()}}},
        {"unfollow", [friendOf](M *m) { m->keloTuvoModelDestroyFriendship(QString(), friendOf); },
         codeWatch(&M::finishedDestroyFriendship), "POST", "/friendships/destroy.xml",
         {{"user_id", friendOf.toUtf8()}}},
        {"follow", [friendOf](M *m) { m->keloTuvoModelCreateFriendship(QString(), friendOf); },
         codeWatch(&M::finishedCreateFriendship), "POST", "/friendships/create.xml",
         {{"user_id", friendOf.toUtf8()}}},
        {"profile update", [](M *m) { m->keloTuvoModelUpdateProfile(QString(), "m"); },
         codeWatch(&M::finishedUpdateProfile), "POST", "/account/update_profile.xml",
         {{"gender", "m"}, {"name", "<none>"}}},
        {"friends", [me](M *m) { m->keloTuvoModelGetFriendList(-1, me, 20); },
         peopleWatch(&M::finishedGetFriendList), "GET", "/statuses/friends.xml",
         {{"count", "20"}, {"cursor", "-1"}, {"user_id", me.toUtf8()}}},
        {"followers", [me](M *m) { m->keloTuvoModelGetFanList(-1, me, 20); },
         peopleWatch(&M::finishedGetFanList), "GET", "/statuses/followers.xml",
         {{"count", "20"}, {"cursor", "-1"}, {"user_id", me.toUtf8()}}},
        {"people search", [](M *m) { m->keloTuvoSearchUser("Anna", 10, 1); },
         listWatch<UserProfile>(&M::finshedSearchUser,
                                [](const UserProfile *u) { return u->screen_name; }),
         "GET", "/users/search.xml", {{"q", "Anna"}, {"page", "1"}, {"count", "10"}}, false,
         "Anna_Berg"},
        {"direct messages", [](M *m) { m->keloTuvoModelGetMessageList(1, 0, QString(), 10); },
         listWatch<MessageItem>(&M::finishedGetMessageList,
                                [](const MessageItem *i) { return i->m_text; }),
         "GET", "/direct_messages.xml", {{"source", "3085527164"}, {"count", "10"}, {"page", "1"}}},
        {"send message", [anna](M *m) { m->keloTuvoModelSendMessage(anna, "hi there"); },
         codeWatch(&M::sendMessageDone), "POST", "/direct_messages/new.xml",
         {{"id", anna.toUtf8()}, {"text", "hi%20there"}}},
        {"delete message", [message](M *m) { m->keloTuvoModelDeleteMessage(message); },
         codeWatch(&M::deleteMessageDone), "DELETE", "/direct_messages/destroy/:id.xml",
         {{"id", message.toUtf8()}}},
        {"hot topics", [](M *m) { m->keloTuvoModelGetHotTrends(); }, hotTopicsWatch(), "GET",
         "/trends/hourly.xml", {{"base_app", "0"}}},
        {"followed topics", [me](M *m) { m->keloTuvoModelGetTrendTopicsList(me, 10, 1); },
         listWatch<MyTrendTopicItem>(&M::finishedMyTrendTopics,
                                     [](const MyTrendTopicItem *t) { return t->hotWord; }),
         "GET", "/trends.xml", {{"count", "10"}, {"page", "1"}, {"user_id", me.toUtf8()}}},
        {"unread counters", [](M *m) { m->keloTuvoModelGetUnreadCount(0, 1); },
         recordWatch<UnreadCountItem>(&M::finishGetUnreadCount,
                                      [](const UnreadCountItem *) { return QStringLiteral("counters"); }),
         "GET", "/statuses/unread.xml", {{"since_id", "0"}, {"with_new_status", "1"}}},
        {"reset a counter", [](M *m) { m->keloTuvoModelResetCount(TypeAttendCount); },
         resetWatch(), "POST", "/statuses/reset_count.xml", {{"type", "4"}}},
    };
}

void TestOperations::cleanupTestCase()
{
    // Deletes the singleton obtained in initTestCase.
    delete model;
    model = nullptr;
}

void TestOperations::init()
{
    // Clears any fault plan left by the previous test and gives pending events one pass. It then
    // empties the log so each test reads only its own requests.
    wei->admin("DELETE", "/_admin/fault");
    QTest::qWait(0);
    wei->admin("DELETE", "/_admin/log");
}

// One row per table entry, named after the operation.
void TestOperations::everyOperation_data()
{
    QTest::addColumn<QString>("name");
    for (const Operation &op : operations)
        QTest::newRow(qPrintable(op.name)) << op.name;
}

void TestOperations::everyOperation()
{
    QFETCH(QString, name);
    const Operation &op = operation(name);
    Outcome out;
    run(op, &out);

    // Exactly one answer, with code 200, and the busy flag already false both when the signal came
    // and afterwards.
    QCOMPARE(out.emissions, 1);
    QCOMPARE(out.code, 200);
    QVERIFY(!out.running);
    QVERIFY(!model->isRunning());
    // A row without an expected summary only needs some demo-world content in the result.
    if (op.summary.isEmpty())
        QVERIFY2(!out.summary.isEmpty(), "the result holds nothing of the demo world");
    else
        QCOMPARE(out.summary, op.summary);

    const QList<LoggedRequest> log = requestLog();
    QVERIFY(!log.isEmpty());
    // After init cleared the log, the operation's own request is the first line.
    const LoggedRequest &sent = log.first();
    QCOMPARE(sent.verb, op.verb);
    QCOMPARE(sent.path, op.path);
    // Each request's log line must carry the 'signature=ok' marker.
    QVERIFY2(sent.line.contains("signature=ok"), sent.line.constData());
    for (const auto &expected : op.items)
        QCOMPARE(logged(sent, expected.first), expected.second);
    // A counted operation must send a counts request next and, when its page has records, fold
    // those counts into at least one of them.
    if (op.counted) {
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.at(1).path, QByteArray("/statuses/counts.xml"));
        if (out.records > 0)
            QVERIFY2(out.merged, "no counts were merged into the page");
    }
}

void TestOperations::everyOperationUnderFaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("fault");
    for (const Operation &op : operations) {
        // Three faults for each operation: a 500 with no body, a body that is not XML, and a
        // service error document.
        for (const char *fault : {"500-empty", "not-xml", "error"})
            QTest::addRow("%s, %s", qPrintable(op.name), fault) << op.name << QByteArray(fault);
    }
}

// The fault hits the operation's first request; for a counted operation no follow-up is sent.
void TestOperations::everyOperationUnderFaults()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, fault);
    const Operation &op = operation(name);
    // 'error' becomes 'error:40025' here; the appended 'count=1' limits the fault to the first
    // request.
    const QByteArray plan = fault == "error" ? "error:" + QByteArray::number(serviceError) : fault;
    setFault(plan + ",count=1");
    Outcome out;
    run(op, &out);

    QCOMPARE(out.emissions, 1);
    QVERIFY(!out.running);
    QVERIFY(!model->isRunning());
    // Only the 500 case also checks that no result and no cursor arrive.
    if (fault == "500-empty") {
        QCOMPARE(out.code, 500); // the HTTP status of a server error without a body
        QVERIFY(!out.hasResult);
        QCOMPARE(out.cursor, 0);
        QVERIFY(!out.flag && !out.otherFlag);
    } else if (fault == "not-xml") {
        // A reply that cannot be parsed is reported with code -1.
        QCOMPARE(out.code, -1);
        QVERIFY(!out.flag && !out.otherFlag);
    } else {
        QCOMPARE(out.code, serviceError);
        QVERIFY(!out.flag && !out.otherFlag);
    }
    const QList<LoggedRequest> log = requestLog();
    // One logged request: a failed first stage sends no follow-up.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().path, op.path);
}

void TestOperations::silenceEndsWithTheTimeOut_data()
{
    // An empty path delays the first request; a path limits the delay to the counts follow-up of
    // that operation.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("profile") << "profile" << QByteArray();
    QTest::newRow("friends") << "friends" << QByteArray();
    QTest::newRow("mentions, in the follow-up")
        << "mentions" << QByteArray("/statuses/counts.xml");
    QTest::newRow("one post, in the follow-up")
        << "one post" << QByteArray("/statuses/counts.xml");
}

void TestOperations::silenceEndsWithTheTimeOut()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, path);
    // The delay is twice the transfer time-out, 5000 ms against 2500, so the facade must give up
    // first; the wait allows 15000 ms.
    QByteArray plan = "delay:" + QByteArray::number(transferTimeoutMs * 2) + ",count=1";
    if (!path.isEmpty())
        plan += ",path=" + path;
    setFault(plan);
    Outcome out;
    run(operation(name), &out, transferTimeoutMs * 6);
    QCOMPARE(out.emissions, 1);
    // The time-out is reported with QNetworkReply's TimeoutError value as the code.
    QCOMPARE(out.code, int(QNetworkReply::TimeoutError));
    QVERIFY(!out.hasResult);
    QVERIFY(!model->isRunning());
    // The stand-in answers the abandoned request late; let that pass before the next test.
    QTest::qWait(transferTimeoutMs + 500);
}

void TestOperations::onePost_data()
{
    // countIds is the expected ids value of the counts request: the post alone, or the post and
    // the post it reposts joined by a comma. Only the post with a position expects a map.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("countIds");
    QTest::addColumn<bool>("map");
    QTest::newRow("not a repost") << plainId << plainId.toUtf8() << false;
    StandinNode post;
    // Reads the repost directly to learn the id of the post it reposts.
    StandinNode::parse(wei->get("/statuses/show/:id.xml", {{"id", repostId}}).body, &post);
    QTest::newRow("a repost")
        << repostId << (repostId + "," + post.value("retweeted_status/id")).toUtf8() << false;
    StandinNode::parse(wei->get("/statuses/show/:id.xml", {{"id", pointId}}).body, &post);
    const QString reposted = post.value("retweeted_status/id");
    QTest::newRow("with a position")
        << pointId << (reposted.isEmpty() ? pointId : pointId + "," + reposted).toUtf8() << true;
}

void TestOperations::onePost()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, countIds);
    QFETCH(bool, map);

    // The expected counts are fetched directly first, then the log is cleared so that these
    // lookups are not counted.
    StandinNode counts;
    StandinNode::parse(wei->get("/statuses/counts.xml", {{"ids", id}}).body, &counts);
    wei->admin("DELETE", "/_admin/log");

    int emissions = 0;
    int code = 0;
    std::unique_ptr<StatusShowItem> item;
    // The unique_ptr takes ownership of each shown item; this is the context object, so the slot
    // dies with the test object.
    const auto connection = connect(model, &KeloTuvoModel::statusesShowFinished, this,
                                    [&](StatusShowItem *shown, int shownCode) {
                                        ++emissions;
                                        code = shownCode;
                                        item.reset(shown);
                                    });
    model->keloTuvoModelGetDetailTweet(id.toLongLong());
    // QTRY_COMPARE polls while running the event loop; the extra 100 ms catches a second emission.
    QTRY_COMPARE(emissions, 1);
    QTest::qWait(100);
    disconnect(connection);
    QCOMPARE(emissions, 1);
    QCOMPARE(code, 200);
    QVERIFY(item);
    QCOMPARE(item->statusId, id);
    QCOMPARE(QString::number(item->commentCount), counts.value("count/comments"));
    QCOMPARE(QString::number(item->transmitCount), counts.value("count/rt"));
    QCOMPARE(item->hasMap, map);
    QCOMPARE(item->mapUrl.isEmpty(), !map);

    const QList<LoggedRequest> log = requestLog();
    // The request sequence is show, then counts, then the map image only for a post with a
    // position.
    QCOMPARE(log.size(), map ? 3 : 2);
    QCOMPARE(log.at(0).path, QByteArray("/statuses/show/:id.xml"));
    QCOMPARE(log.at(1).path, QByteArray("/statuses/counts.xml"));
    QCOMPARE(logged(log.at(1), "ids"), countIds);
    if (map)
        QCOMPARE(log.at(2).path, QByteArray("/location/base/get_map_image.xml"));
}

void TestOperations::onePostWhoseCountsFail()
{
    // No count limit, so every counts request in this test answers with the service error.
    setFault("error:" + QByteArray::number(serviceError) + ",path=/statuses/counts.xml");
    QSignalSpy shown(model, &KeloTuvoModel::statusesShowFinished);
    model->keloTuvoModelGetDetailTweet(pointId.toLongLong());
    QVERIFY(shown.wait());
    QTest::qWait(200);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(1).toInt(), serviceError);
    // Frees the item pointer whether or not one came, since deleting null does nothing.
    delete shown.first().at(0).value<StatusShowItem *>();
    QVERIFY(!model->isRunning());
    const QList<LoggedRequest> log = requestLog();
    QCOMPARE(log.size(), 2); // no map request
    QCOMPARE(log.at(1).path, QByteArray("/statuses/counts.xml"));
}

void TestOperations::onePostWhoseMapFails_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("post");
    // Expected code, and whether a post arrives, for each fault on the map request.
    QTest::newRow("not xml") << QByteArray("not-xml") << -1 << true;
    QTest::newRow("service error") << QByteArray("error:40025") << 200 << true;
    QTest::newRow("empty") << QByteArray("500-empty") << 500 << false;
}

// The post with its counts, or nothing with the transport's code; the map handler does not read
// the service's error documents.
void TestOperations::onePostWhoseMapFails()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, code);
    QFETCH(bool, post);
    setFault(fault + ",path=/location/base/get_map_image.xml");
    QSignalSpy shown(model, &KeloTuvoModel::statusesShowFinished);
    model->keloTuvoModelGetDetailTweet(pointId.toLongLong());
    QVERIFY(shown.wait());
    QTest::qWait(100);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(1).toInt(), code);
    // Held in a unique_ptr so the item is freed on every exit path of the test.
    std::unique_ptr<StatusShowItem> item(shown.first().at(0).value<StatusShowItem *>());
    QCOMPARE(bool(item), post);
    if (item) {
        QCOMPARE(item->statusId, pointId);
        QVERIFY(item->mapUrl.isEmpty());
    }
    QVERIFY(!model->isRunning());
    // Show, counts and the failed map request.
    QCOMPARE(requestLog().size(), 3);
}

// The stand-in names a post once in its counts; a small server names it twice.
void TestOperations::onePostNamedTwiceInItsCounts()
{
    // A local HTTP server answers counts with id 5 listed twice, and answers any other path with
    // post 5 reposting post 9.
    TestHttpServer server;
    server.setHandler([](const TestHttpServer::Request &request) {
        if (request.path() == "/statuses/counts.xml")
            return TestHttpServer::Response{
                200, "<counts><count><id>5</id><comments>1</comments><rt>2</rt></count>"
                     "<count><id>9</id><comments>7</comments><rt>8</rt></count>"
                     "<count><id>5</id><comments>3</comments><rt>4</rt></count></counts>"};
        return TestHttpServer::Response{
            200, "<status><id>5</id><text>t</text><user><id>1</id></user>"
                 "<retweeted_status><id>9</id><text>r</text><user><id>2</id></user>"
                 "</retweeted_status></status>"};
    });
    // The facade follows this variable for this call. It is restored before QVERIFY, which returns
    // early on failure and would otherwise leave the facade aimed at the local server.
    qputenv("KELOTUVO_API_BASE", server.baseUrl().toUtf8());
    QSignalSpy shown(model, &KeloTuvoModel::statusesShowFinished);
    model->keloTuvoModelGetDetailTweet(5);
    const bool answered = shown.wait();
    qputenv("KELOTUVO_API_BASE", standin.baseUrl().toString().toUtf8());
    QVERIFY(answered);
    QCOMPARE(shown.count(), 1);
    std::unique_ptr<StatusShowItem> item(shown.first().at(0).value<StatusShowItem *>());
    QCOMPARE(shown.first().at(1).toInt(), 200);
    // The later entry for id 5 wins (3 and 4, not 1 and 2), and id 9's counts land in the repost
    // fields.
    QCOMPARE(item->commentCount, 3);
    QCOMPARE(item->transmitCount, 4);
    QCOMPARE(item->reCommentCount, 7);
    QCOMPARE(item->reTransmitCount, 8);
    // The second request is the counts call; its ids list the post and then the reposted post,
    // with the comma percent-encoded.
    QCOMPARE(server.requests.value(1).query(), QByteArray("ids=5%2C9"));
}

void TestOperations::friendListWalksByCursor()
{
    StandinNode me;
    StandinNode::parse(wei->get("/users/show.xml", {{"user_id", weiId}},
                                StandinClient::UrlFormValues).body, &me);
    // The friend count the walk must reach; more than two guarantees at least two pages of two.
    const int friends = me.value("friends_count").toInt();
    QVERIFY(friends > 2);
    wei->admin("DELETE", "/_admin/log");

    QStringList seen;
    QList<int> cursors{-1};
    QSignalSpy page(model, &KeloTuvoModel::finishedGetFriendList);
    // The size bound stops the loop if cursor 0 never comes, since one page per friend plus the
    // start is more than enough. For 5 friends the cursors run -1, a, b, 0 over pages of 2, 2 and
    // 1.
    while (cursors.last() != 0 && cursors.size() <= friends + 1) {
        page.clear();
        model->keloTuvoModelGetFriendList(cursors.last(), weiId, 2);
        QVERIFY(page.wait());
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.first().at(2).toInt(), 200);
        auto *list = page.first().at(0).value<QList<MessageItem *> *>();
        for (const MessageItem *entry : *list)
            seen.append(entry->m_senderInfo.id);
        qDeleteAll(*list);
        delete list;
        cursors.append(page.first().at(1).toInt());
    }
    QCOMPARE(cursors.last(), 0);
    // Duplicates across pages are dropped before comparing with friends_count.
    seen.removeDuplicates();
    QCOMPARE(seen.size(), friends);

    const QList<LoggedRequest> log = requestLog();
    // One request per page, so one fewer than the recorded cursors; the second request must carry
    // the cursor the first page returned.
    QCOMPARE(log.size(), cursors.size() - 1);
    QCOMPARE(logged(log.at(0), "cursor"), QByteArray("-1"));
    QCOMPARE(logged(log.at(1), "cursor"), QByteArray::number(cursors.at(1)));
}

void TestOperations::profileTrimsTheScreenName()
{
    QSignalSpy profile(model, &KeloTuvoModel::finishedRecvUserProfile);
    // The leading spaces and the trailing space and tab must be gone before the name goes out.
    model->keloTuvoModelGetUserProfile(QString(), "  Anna_Berg \t");
    QVERIFY(profile.wait());
    QCOMPARE(profile.first().at(0).toInt(), 200); // the code comes first
    std::unique_ptr<UserProfile> user(profile.first().at(1).value<UserProfile *>());
    QCOMPARE(user->id, annaId);
    QCOMPARE(logged(requestLog().first(), "screen_name"), QByteArray("Anna_Berg"));
}

void TestOperations::friendshipFlags()
{
    StandinNode relation;
    StandinNode::parse(wei->get("/friendships/show.xml", {{"target_id", friendId}}).body,
                       &relation);
    QSignalSpy flags(model, &KeloTuvoModel::finishedRecvUserFriendships);
    model->keloTuvoModelGetUserFriendships(friendId, QString());
    QVERIFY(flags.wait());
    QCOMPARE(flags.first().at(0).toInt(), 200);
    QCOMPARE(flags.first().at(1).toBool(), relation.value("source/following") == "true");
    QCOMPARE(flags.first().at(2).toBool(), relation.value("source/followed_by") == "true");
    QVERIFY(flags.first().at(1).toBool() || flags.first().at(2).toBool());
}

// Both answered, each with its own page, though their counts follow-ups overlap.
void TestOperations::userPostsAndFavouritesTogether()
{
    // Holding each counts reply for 300 ms keeps both follow-ups outstanding at once, so each page
    // must be matched to its own counts.
    setFault("delay:300,path=/statuses/counts.xml");
    Outcome posts, favourites;
    const auto a = operation("user posts").watch(model, &posts);
    const auto b = operation("favourites").watch(model, &favourites);
    operation("user posts").call(model);
    operation("favourites").call(model);
    QTRY_VERIFY_WITH_TIMEOUT(posts.emissions > 0 && favourites.emissions > 0, 10000);
    // An extra wait after both answers, to catch a stray second emission.
    QTest::qWait(400);
    disconnect(a);
    disconnect(b);
    QCOMPARE(posts.emissions, 1);
    QCOMPARE(favourites.emissions, 1);
    QCOMPARE(posts.code, 200);
    QCOMPARE(favourites.code, 200);
    QCOMPARE(posts.summary, QString("Anna_Berg"));
    QVERIFY(posts.merged && favourites.merged);

    int countsRequests = 0;
    QByteArray lines;
    for (const LoggedRequest &request : requestLog()) {
        countsRequests += request.path == "/statuses/counts.xml";
        lines += request.line + '\n';
    }
    // Exactly one counts request per operation; the whole log is printed on failure.
    QVERIFY2(countsRequests == 2, lines.constData());
}

void TestOperations::followUpsOfDifferentOperationsTogether()
{
    // Same delay with six counted operations and the home timeline in flight together.
    setFault("delay:300,path=/statuses/counts.xml");
    const QStringList names{"public timeline", "mentions", "topic posts", "post search",
                            "own posts", "one post"};
    std::vector<Outcome> outcomes(names.size());
    QList<QMetaObject::Connection> connections;
    for (int i = 0; i < names.size(); ++i)
        connections.append(operation(names.at(i)).watch(model, &outcomes[i]));
    // The home timeline has no table row, so a spy watches its signal directly.
    QSignalSpy home(model, &KeloTuvoModel::friendsTimelinefinished);
    model->keloTuvoModelGetTweet(20, 1, 0, 0);
    for (const QString &name : names)
        operation(name).call(model);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(outcomes.begin(), outcomes.end(),
                                         [](const Outcome &o) { return o.emissions > 0; })
                                 && home.count() > 0,
                             15000);
    QTest::qWait(400);
    for (const auto &connection : connections)
        disconnect(connection);
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(outcomes[i].emissions == 1, qPrintable(names.at(i)));
        QVERIFY2(outcomes[i].code == 200, qPrintable(names.at(i)));
        // A non-empty page must carry merged counts.
        QVERIFY2(outcomes[i].records == 0 || outcomes[i].merged, qPrintable(names.at(i)));
    }
    QCOMPARE(home.count(), 1);
    QCOMPARE(home.first().at(1).toInt(), 200);
    auto *page = home.first().at(0).value<QList<FriendsTimelineItem *> *>();
    // At least one home timeline item must have received a comment count.
    QVERIFY(std::any_of(page->begin(), page->end(),
                        [](const FriendsTimelineItem *i) { return i->commentCount > 0; }));
    qDeleteAll(*page);
    delete page;
    QVERIFY(!model->isRunning());
}

void TestOperations::newerRequestSupersedesOlderOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("delayed");
    // delayed names the request that is held back: the first stage, or the counts follow-up of the
    // older call.
    QTest::newRow("first stage") << "mentions" << QByteArray("/statuses/mentions.xml");
    QTest::newRow("follow-up") << "mentions" << QByteArray("/statuses/counts.xml");
    QTest::newRow("one post, follow-up") << "one post" << QByteArray("/statuses/counts.xml");
    QTest::newRow("plain reply") << "comments to me" << QByteArray("/statuses/comments_to_me.xml");
}

void TestOperations::newerRequestSupersedesOlderOne()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, delayed);
    const Operation &op = operation(name);
    // count=1 delays only the older call's request at that path; the newer call, made 150 ms
    // later, goes through at once.
    setFault("delay:500,count=1,path=" + delayed);
    Outcome out;
    const auto connection = op.watch(model, &out);
    op.call(model);
    QTest::qWait(150);
    op.call(model);
    // One answer and still one after a further 800 ms: the older call's late reply, due at about
    // 500 ms, must not produce a signal.
    QTRY_VERIFY_WITH_TIMEOUT(out.emissions > 0, 10000);
    QTest::qWait(800);
    disconnect(connection);
    QCOMPARE(out.emissions, 1);
    QCOMPARE(out.code, 200);
    QVERIFY(!model->isRunning());
}

void TestOperations::placeholders()
{
    // Both return 0 and send nothing, so the log stays empty after a short wait.
    QCOMPARE(model->keloTuvoModelClearCache(), 0);
    QCOMPARE(model->keloTuvoModelSearch(TypeSearchUser), 0);
    QVERIFY(!model->isRunning());
    QTest::qWait(50);
    QVERIFY(requestLog().isEmpty());
}

// The update leaves two debug traces: the address it asks, and how much came back (never the
// reply itself).
void TestOperations::profileUpdateTraces()
{
    // Turns on the kelotuvo debug category for this test. QTest fails the test if an expected
    // message never appears.
    QLoggingCategory::setFilterRules(QStringLiteral("kelotuvo.debug=true"));
    // The address must carry only gender=f, with the empty name left out.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("^Update Profile Url: \"http://.*/account/update_profile"
                                            "\\.xml\\?gender=f\"$"));
    // The second trace gives only the reply size in bytes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Update Profile Finish: \"[0-9]+ bytes\"$"));
    QSignalSpy updated(model, &KeloTuvoModel::finishedUpdateProfile);
    model->keloTuvoModelUpdateProfile(QString(), "f");
    const bool answered = updated.wait();
    // The rules are reset before the check, so a failure does not leave debug output on for later
    // tests.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(answered);
    QCOMPARE(updated.first().first().toInt(), 200);
}

// Runs the tests with a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared here.
QTEST_GUILESS_MAIN(TestOperations)
#include "tst_operations.moc"
