#ifndef KELOTUVOMODEL_H
#define KELOTUVOMODEL_H

#include "kelotuvomodelcommon.h"
#include "protocol.h"
#include "tuvoprotocoltype.h"

#include <Accounts/Manager>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace Accounts {
class Account;
}

class CommentsItem;
class FriendsTimelineItem;
class GeoResultItem;
class MentionItem;
class MessageItem;
class MyTrendTopicItem;
class OAuthTwitter;
class PublicTimelineItem;
class QNetworkAccessManager;
class StatusCode;
class StatusCountsItem;
class StatusShowItem;
class UnreadCountItem;
class UserProfile;
class UserTimelineItem;

class ProtocolCommentOneTuvo;
class ProtocolDeleteMessage;
class ProtocolDestroyStatus;
class ProtocolGetAddressFromGeocode;
class ProtocolGetComments;
class ProtocolGetCommentsById;
class ProtocolGetFavoritesList;
class ProtocolGetFriendMessage;
class ProtocolGetHotTrends;
class ProtocolGetMap;
class ProtocolGetMessageList;
class ProtocolGetMyTrendTopicList;
class ProtocolGetPublicMessage;
class ProtocolGetStatusesCounts;
class ProtocolGetStatusesMentions;
class ProtocolGetStatusesShow;
class ProtocolGetUnreadCount;
class ProtocolGetUserTimeline;
class ProtocolReplyComment;
class ProtocolRepostOneTweet;
class ProtocolResetCount;
class ProtocolSearchBlog;
class ProtocolSearchUser;
class ProtocolSendMessage;
class ProtocolTrendsStatuses;
class ProtocolUpdateOneTweet;
class ProtocolUpdateProfile;
class ProtocolUploadOneTweet;
class ProtocolUserLogin;

// The one object through which the models talk to the service. For each operation it builds
// and signs a request, sends it through a session named after the request kind, parses the
// reply with the kind's handler and announces the result by a signal carrying the records and
// a code. The lists and records a signal carries are new for every reply and belong to the
// receiver. It also runs the login and keeps the accounts that have logged in.
class KeloTuvoModel : public QObject
{
    Q_OBJECT
public:
    static KeloTuvoModel *GetInstance();
    ~KeloTuvoModel() override;

    bool isRunning() const;
    // Drops every request in flight; no answer follows for any of them, and requestsCancelled()
    // tells every model that waits. Returns false.
    bool cancelRequest();
    void deleteProtocols();

    // The asker whose request the answer being announced belongs to; null for a request made
    // without one. An object that can exist more than once and asks the same kind of question
    // as its twins passes itself as the asker, and takes only the answers announced for it.
    const QObject *answering() const { return m_answering; }
    // The id of the user logged in last; empty before a login.
    QString currentUserId() const { return m_currentUserId; }
    // Drops the requests of one asker still under way: no answer comes for them.
    void dropRequestsOf(const QObject *asker);

    // Log in.
    void keloTuvoModelLogin(const QString &userName, const QString &password);
    void keloTuvoModelAddAccount(const QString &userName, const QString &password);
    void keloTuvoModelGetXouthAuthorization(QString userName, QString password);
    void keloTuvoModelGetXouthAuthorization_ForAddAccount(QString userName, QString password);
    void keloTuvoModelLoginWithXOuth(QByteArray token, QByteArray tokenSecret);
    // After a log-out nothing is signed as the user who left.
    void forgetTokenPair();
    void parseTokens(QByteArray reply);

    // Home timeline and posting.
    void keloTuvoModelGetTweet(int count, int page, qint64 sinceId, qint64 maxId);
    int keloTuvoModelUploadOneTweet(QString text, QString picturePath, float latitude,
                                    float longitude, TuvoContentType type);
    QByteArray keloTuvoModelContentParser(QByteArray text, QString picturePath, QString latitude,
                                          QString longitude);

    // Timelines and lists of posts. Each page is announced once its comment and repost counts
    // have been fetched and merged.
    void getPublicMessageList(int count);
    void keloTuvoModelShowMyTuvo(int count, int page, qint64 sinceId, qint64 maxId);
    void keloTuvoModelShowMyTuvo(QString userId, QString screenName, int count, int page,
                                 qint64 sinceId, qint64 maxId);
    void keloTuvoModelGetMentions(int count, int page, qint64 sinceId, qint64 maxId);
    void keloTuvoModelGetMyFavorites(int page);
    void keloTuvoGetTrendsStatuses(QString trendName);
    void keloTuvoSearchBlog(QString text, int count, int page);

    // One post, comments and writing.
    int keloTuvoModelGetDetailTweet(qint64 statusId);
    void keloTuvoModelGetComment(int count, int page, qint64 sinceId, qint64 maxId);
    void keloTuvoModelGetCommentById(qint64 statusId, int count, int page);
    void keloTuvoModelCommentTuvo(qint64 statusId, QString text, int flag);
    void keloTuvoModelRepostTuvo(QString text, qint64 statusId, int flag);
    void keloTuvoModelReplyComment(qint64 commentId, QString content, qint64 statusId, bool mention);
    void keloTuvoModelDestroyStatus(qint64 statusId);
    void keloTuvoModelGetGeoAddress(float longitude, float latitude);
    // What the service shows after a send whose answer was lost: the user's newest posts, or
    // the newest comments of a post. Each is answered to its asker alone (answering()), apart
    // from the lists the pages show.
    void keloTuvoModelLookUpOwnPosts(int count, const QObject *asker);
    void keloTuvoModelLookUpComments(qint64 statusId, int count, const QObject *asker);

    // People.
    // Each asker has requests of its own: a newer request of one asker replaces its older one
    // of the same kind, while requests of different askers are each answered (see answering()).
    void keloTuvoModelGetUserProfile(QString userId, QString screenName,
                                     const QObject *asker = nullptr);
    void keloTuvoModelGetUserFriendships(QString targetId, QString targetScreenName,
                                         const QObject *asker = nullptr);
    void keloTuvoModelCreateFriendship(QString screenName, QString userId,
                                       const QObject *asker = nullptr);
    void keloTuvoModelDestroyFriendship(QString screenName, QString userId,
                                        const QObject *asker = nullptr);
    void keloTuvoModelUpdateProfile(QString screenName, QString gender);
    void keloTuvoModelGetFriendList(int cursor, QString userId, int count,
                                    const QObject *asker = nullptr);
    void keloTuvoModelGetFanList(int cursor, QString userId, int count,
                                 const QObject *asker = nullptr);
    void keloTuvoSearchUser(QString text, int count, int page);

    // Direct messages, topics, counters.
    void keloTuvoModelGetMessageList(int page, qint64 sinceId, QString maxId, int count);
    void keloTuvoModelSendMessage(QString recipient, QString content);
    void keloTuvoModelDeleteMessage(QString messageId);
    void keloTuvoModelGetHotTrends();
    void keloTuvoModelGetTrendTopicsList(QString userId, int count, int page);
    void keloTuvoModelGetUnreadCount(qint64 statusId, int withNewStatus);
    void keloTuvoModelResetCount(TuvoResetCountType type);

    // Kept for callers; they do nothing and return 0.
    int keloTuvoModelClearCache();
    int keloTuvoModelSearch(TuvoSearchType type);

    // The accounts that have logged in, in the platform's account store.
    // False when the account store could not keep the record.
    bool keloTuvoModelSaveLoginInfo(QString userId, QString screenName);
    void keloTuvoModelGetLoginInfo(QList<Accounts::Account *> *accountList);
    int keloTuvoModelGetLoginInfoCount();
    void keloTuvoModelRemoveLoginInfo(QString userId);
    void keloTuvoModelUpdateName(QString userId, QString userName);
    bool keloTuvoModelCheckExist(QString loginID);

signals:
    void finishedUserLogin(int errorCode, QString userId, QString screen_name, QString gender,
                           QString profile_image_url);
    void finishedUserLogin_ForAddAccount(int errorCode, QString userId, QString screen_name,
                                         QString gender, QString profile_image_url);
    void finishedUserLoginWithXOuth(int errorCode, QString userId, QString screen_name,
                                    QString gender, QString profile_image_url);
    void friendsTimelinefinished(QList<FriendsTimelineItem *> *dataItem, int errorCode);
    void finishedUpdateOrUploadOneTweet(int errorCode);
    void publicTimelinefinished(QList<PublicTimelineItem *> *dataItem, int errorCode);
    void userTimelinefinished(QList<UserTimelineItem *> *dataItem, int errorCode);
    void mentionfinished(QList<MentionItem *> *list, int errorCode);
    void favoritesListFinished(QList<UserTimelineItem *> *dataItem, int errorCode);
    void finishedGetTrendsStatus(QList<StatusShowItem *> *dataItem, int errorCode);
    void finshedSearchBlog(QList<StatusShowItem *> *dataItem, int errorCode);
    void statusesShowFinished(StatusShowItem *item, int errorCode);
    void finishedComments(QList<CommentsItem *> *list, int errorCode);
    void finishedCommentsById(QList<CommentsItem *> *list, int errorCode);
    void finishedCommentOneTuvo(int errorCode);
    void finishedRepostOneTweet(int errorCode);
    void finishedReplyComment(int errorCode);
    void finishedDestroyStatus(int errorCode);
    void finishedLookUpOwnPosts(QList<UserTimelineItem *> *list, int errorCode);
    void finishedLookUpComments(QList<CommentsItem *> *list, int errorCode);
    void geoToAddressFinished(GeoResultItem *geoResult, int errorCode);
    void finishedRecvUserProfile(int errorCode, UserProfile *profile);
    void finishedRecvUserFriendships(int errorCode, bool followingFlag, bool followedBy);
    void finishedCreateFriendship(int errorCode);
    void finishedDestroyFriendship(int errorCode);
    void finishedUpdateProfile(int errorCode);
    void finishedGetFriendList(QList<MessageItem *> *dataItem, int cursor, int errorCode);
    void finishedGetFanList(QList<MessageItem *> *dataItem, int cursor, int errorCode);
    void finshedSearchUser(QList<UserProfile *> *dataItem, int errorCode);
    void finishedGetMessageList(QList<MessageItem *> *dataItem, int errorCode);
    void sendMessageDone(int errorCode);
    void deleteMessageDone(int errorCode);
    void finshedGetHotTrends(QStringList *dataItem, int errorCode);
    void finishedMyTrendTopics(QList<MyTrendTopicItem *> *dataItem, int errorCode);
    void finishGetUnreadCount(UnreadCountItem *unreadItem, int errorCode);
    void finishedResetCount(int errorCode, bool result);
    void changedUser(QString userId);
    // Every request in flight was dropped (cancelRequest()): no answer will come.
    void requestsCancelled();

private slots:
    void friendMessageFinished();
    void getFriendsTimelineCountsFinished();
    void userLoginFinished();
    void userLoginFinished_ForAddAccount();
    void userLoginWithXOuthFinished();
    void updateOneTweetFinished();
    void uploadOneTweetFinished();
    void xauthFinished(QByteArray reply);
    void xauthError(int errCode);
    void xauthFinished_ForAddAcount(QByteArray reply);
    void xauthError_ForAddAccount(int errCode);
    void publicMessageFinished();
    void getPublicTimelineCountsFinished();
    void userTimelineFinished();
    void getUserTimelineCountsFinished();
    void getStatusesMentionsFinished();
    void getMentionCountsFinished();
    void getFavoritesListFinished();
    void getFavoritesListCountsFinished();
    void getTrendsStatusFinished();
    void getTrendsStatusCountsFinished();
    void searchBlogFinshed();
    void searchBlogCountsFinished();
    void getStatusesShowFinished();
    void getStatusesShowCountsFinished();
    void getMapFinished();
    void getCommentsFinished();
    void getCommentsByIdFinished();
    void getGeoAddressFinished();
    void updateProfileFinished();
    void searchUserFinshed();
    void getMessageListFinished();
    void sendMessageFinished();
    void deleteMessageFinished();
    void getHotTrendsFinshed();
    void getTrendTopicsFinished();
    void getUnreadCountFinished();
    void resetCountFinished();

private:
    KeloTuvoModel();

    using ReplySlot = void (KeloTuvoModel::*)();
    using LoginSignal = void (KeloTuvoModel::*)(int, QString, QString, QString, QString);

    // The one send path: busy flag, a new request of the kind in its field (a superseded one
    // is deleted: its session is replaced below, so it is never answered), the token pair,
    // the verb and base-string method, the kind's own values, the application key, and a
    // session of the given name whose finishedRecv() goes to the reply slot.
    template <typename Request, typename Setup, typename Slot>
    void sendRequest(Request *&field, TuvoProtocolType kind, const QString &sessionName, int verb,
                     Protocol::BaseStringMethod method, Setup setup, Slot slot);

    // The send path of a request that belongs to an asker: the asker's own session and request
    // of the kind. finish gets the reply body and the transport's code (which stands when the
    // body is empty) while answering() names the asker.
    using AskedFinish = std::function<void(const QByteArray &body, int code)>;
    template <typename Request, typename Setup>
    void sendAsked(const QObject *asker, TuvoProtocolType kind, const QString &sessionName,
                   int verb, Protocol::BaseStringMethod method, Setup setup, AskedFinish finish);
    static QString askedSession(const QString &sessionName, const QObject *asker);
    // The end of an asked list: the records parsed from the body with the kind's handler, or
    // none with the transport's code when no body came.
    template <typename Handler, typename Item>
    void announceAskedList(const QByteArray &body, int code,
                           void (KeloTuvoModel::*signal)(QList<Item *> *, int));

    // Start of every reply slot: destroys the session, deletes the request and returns the
    // reply body; code is the transport's code, which stands when the body is empty.
    template <typename Request>
    QByteArray takeReply(Request *&field, const QString &sessionName, int &code);

    // Parses a body into a fresh result with the kind's handler; -1 when it is not XML,
    // otherwise the handler's code.
    template <typename Handler, typename Result>
    int parseReply(Result *&result, const QByteArray &body);

    // A page of posts whose announcement waits for a counts follow-up: where the page is kept,
    // the follow-up's own request field, session and reply slot, and the page's signal.
    template <typename Item>
    struct CountedPage {
        QList<Item *> *&list;
        ProtocolGetStatusesCounts *&counts;
        QString countsSession;
        ReplySlot countsSlot;
        void (KeloTuvoModel::*signal)(QList<Item *> *, int);
    };
    CountedPage<FriendsTimelineItem> homePage();
    CountedPage<PublicTimelineItem> publicPage();
    CountedPage<UserTimelineItem> userPostsPage();
    CountedPage<UserTimelineItem> favoritesPage();
    CountedPage<MentionItem> mentionsPage();
    CountedPage<StatusShowItem> topicPostsPage();
    CountedPage<StatusShowItem> searchPostsPage();

    // Announces records by a signal whose receiver takes them. With nobody listening (a page
    // left while its request ran, and its model stopped listening) nobody would free them, so
    // they are freed here instead.
    template <typename Result, typename... Params, typename... Args>
    void announceRecords(void (KeloTuvoModel::*signal)(Result *, Params...), Result *result,
                         Args... args);
    template <typename Item>
    static void freeRecords(QList<Item *> *list);
    static void freeRecords(QStringList *list);
    static void freeRecords(QObject *record);

    // Reply with records: a null result and the transport's code for an empty body, otherwise
    // the records parsed into a fresh result with -1 or the handler's code.
    template <typename Handler, typename Request, typename Result>
    void finishParsedReply(Request *&field, const QString &sessionName, Result *&result,
                           void (KeloTuvoModel::*signal)(Result *, int));
    // First stage of a counted page: failures are announced at once, a good page goes on to
    // its counts follow-up.
    template <typename Handler, typename Request, typename Item>
    void finishCountedPage(Request *&field, const QString &sessionName,
                           const CountedPage<Item> &page);
    // Second stage: merges the counts and announces the page with the follow-up's code.
    template <typename Item>
    void finishPageCounts(const CountedPage<Item> &page);
    // A page still waiting for its counts when a newer request of its kind starts is never
    // announced: the follow-up is abandoned and the page freed.
    template <typename Item>
    void dropPendingPage(const CountedPage<Item> &page);

    // The comment and repost counts of the posts with these ids, in a follow-up of its own.
    void sendCounts(ProtocolGetStatusesCounts *&field, const QString &sessionName,
                    const QList<QString> &ids, ReplySlot slot);
    template <typename Item>
    static QList<QString> statusIds(const QList<Item *> &items);
    // Parses a counts reply and, on 200, hands its entries to merge; returns the reply's code.
    template <typename Merge>
    int readCountsReply(const QByteArray &body, Merge merge);
    // Merges a counts reply into a page: the first entry for a post counts.
    template <typename Item>
    int mergeCountsReply(const QByteArray &body, QList<Item *> &items);

    // One post: drops the stages of an older one still under way.
    void dropPendingDetail();
    // Friends or followers: the records and the next page's cursor.
    using PeopleSignal = void (KeloTuvoModel::*)(QList<MessageItem *> *, int, int);
    template <typename Request>
    void sendPeopleList(TuvoProtocolType kind, const QString &sessionName, int cursor,
                        const QString &userId, int count, const QObject *asker,
                        PeopleSignal signal);
    void finishPeopleList(const QByteArray &body, int code, PeopleSignal signal);

    void startTokenExchange(const QString &userName, const QString &password, bool forAddAccount);
    void sendVerification(ReplySlot slot);
    void finishVerification(LoginSignal signal);
    // Replies read with the generic result handler: only a code is announced.
    template <typename Request>
    void finishResultReply(Request *&field, const QString &sessionName, void (KeloTuvoModel::*signal)(int));
    // A request whose answer is only a code: sent on the one send path, its reply read with the
    // generic result handler and announced by signal.
    template <typename Request, typename Setup>
    void sendForResult(Request *&field, TuvoProtocolType kind, const QString &sessionName,
                       Protocol::BaseStringMethod method, Setup setup,
                       void (KeloTuvoModel::*signal)(int));
    void announceResult(const QByteArray &body, int code, void (KeloTuvoModel::*signal)(int));

    // The records of this application in the account store, in store order.
    QList<Accounts::Account *> storedAccounts();
    void forgetPair(const QByteArray &token);

    ProtocolGetPublicMessage *protocolGetPublicMessage = nullptr;
    ProtocolGetFriendMessage *protocolGetFriendMessage = nullptr;
    ProtocolUserLogin *protocolUserLogin = nullptr;
    ProtocolUpdateOneTweet *protocolUpdateOneTweet = nullptr;
    ProtocolUploadOneTweet *protocolUploadOneTweet = nullptr;
    ProtocolGetComments *protocolGetComments = nullptr;
    // Every counts follow-up has its own request, so that follow-ups of different operations
    // outstanding together do not disturb each other.
    ProtocolGetStatusesCounts *countsFriendTimeline = nullptr;
    ProtocolGetStatusesCounts *countsPublicTime = nullptr;
    ProtocolGetStatusesCounts *countsUserTimeline = nullptr;
    ProtocolGetStatusesCounts *countsFavorites = nullptr;
    ProtocolGetStatusesCounts *countsMention = nullptr;
    ProtocolGetStatusesCounts *countsStatuesShow = nullptr;
    ProtocolGetStatusesCounts *countsTrendStatus = nullptr;
    ProtocolGetStatusesCounts *countsSearch = nullptr;
    ProtocolGetStatusesShow *protocolGetStatusesShow = nullptr;
    ProtocolGetStatusesMentions *protocolGetStatusesMentions = nullptr;
    ProtocolGetCommentsById *protocolGetCommentsById = nullptr;
    ProtocolRepostOneTweet *protocolRepostOneTweet = nullptr;
    ProtocolGetUserTimeline *protocolGetUserTimeline = nullptr;
    ProtocolCommentOneTuvo *protocolCommentOneTuvo = nullptr;
    ProtocolDestroyStatus *protocolDestroyStatus = nullptr;
    ProtocolUpdateProfile *protocolUpdateProfile = nullptr;
    ProtocolResetCount *protocolResetCount = nullptr;
    ProtocolGetUnreadCount *protocolGetUnreadCount = nullptr;
    ProtocolGetMap *protocolGetMap = nullptr;
    ProtocolGetHotTrends *protocolGetHotTrends = nullptr;
    ProtocolSearchUser *protocolSearchUser = nullptr;
    ProtocolSearchBlog *protocolSearchBlog = nullptr;
    ProtocolGetMessageList *protocolMessageList = nullptr;
    ProtocolSendMessage *protocolSendMessage = nullptr;
    ProtocolDeleteMessage *protocolDeleteMessage = nullptr;
    ProtocolReplyComment *protocolReplyCom = nullptr;
    ProtocolTrendsStatuses *protocolTrendsStatus = nullptr;
    ProtocolGetFavoritesList *protocolGetFavoritesList = nullptr;
    ProtocolGetMyTrendTopicList *protocolGetTrendTopics = nullptr;
    ProtocolGetAddressFromGeocode *protocolGetGeoAddress = nullptr;

    QList<FriendsTimelineItem *> *friendsTimelineList = nullptr;
    QList<MentionItem *> *mentionList = nullptr;
    StatusShowItem *statusShowItem = nullptr;
    QList<CommentsItem *> *commentsItemlist = nullptr;
    UserProfile *userProfile = nullptr;
    StatusCode *statusLogin = nullptr;
    QList<CommentsItem *> *commentsItemlistById = nullptr;
    QList<UserTimelineItem *> *userTimelineList = nullptr;
    // The favourites have a list of their own, so that a user's posts and the favourites
    // outstanding together are each answered with their own page.
    QList<UserTimelineItem *> *favoritesList = nullptr;
    QList<PublicTimelineItem *> *publicTimelineList = nullptr;
    UnreadCountItem *userUnreadCountItme = nullptr;
    QStringList *hotTrendsList = nullptr;
    QList<UserProfile *> *searchUserRsltlist = nullptr;
    QList<StatusShowItem *> *searchBlogRsltlist = nullptr;
    QList<MessageItem *> *messageList = nullptr;
    QList<StatusShowItem *> *trendsStatuslist = nullptr;
    QList<MyTrendTopicItem *> *myTrendTopicItemlist = nullptr;
    GeoResultItem *geoResultItem = nullptr;

    // The requests sent with sendAsked, by session name.
    std::map<QString, Protocol *> m_askedRequests;
    const QObject *m_answering = nullptr;

    bool isHttpRunning = false;
    OAuthTwitter *m_oauthTwitter = nullptr;
    // The pair that signs requests, and the pair of the account in use: they differ only while a
    // new pair is being checked.
    QByteArray m_oauthToken;
    QByteArray m_oauthTokenSecret;
    QByteArray m_confirmedToken;
    QByteArray m_confirmedTokenSecret;
    QNetworkAccessManager *m_networkManager = nullptr;
    QString m_currentLoginID;
    QString m_currentUserId;
    Accounts::Manager manager;

    static KeloTuvoModel *s_instance;
};

#endif
