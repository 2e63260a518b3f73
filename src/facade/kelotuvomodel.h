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
class ProtocolCreateFriendship;
class ProtocolDeleteMessage;
class ProtocolDestroyFriendship;
class ProtocolDestroyStatus;
class ProtocolGetAddressFromGeocode;
class ProtocolGetComments;
class ProtocolGetCommentsById;
class ProtocolGetFanList;
class ProtocolGetFavoritesList;
class ProtocolGetFriendList;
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
class ProtocolGetUserFriendships;
class ProtocolGetUserProfile;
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
    // Drops every request in flight; no signal follows for any of them. Returns false.
    bool cancelRequest();
    void deleteProtocols();

    // Log in.
    void keloTuvoModelLogin(const QString &userName, const QString &password);
    void keloTuvoModelAddAccount(const QString &userName, const QString &password);
    void keloTuvoModelGetXouthAuthorization(QString userName, QString password);
    void keloTuvoModelGetXouthAuthorization_ForAddAccount(QString userName, QString password);
    void keloTuvoModelLoginWithXOuth(QByteArray token, QByteArray tokenSecret);
    void parseTokens(QByteArray reply);

    // Home timeline and posting.
    void keloTuvoModelGetTweet(int count, int page, qint64 sinceId, qint64 maxId);
    int keloTuvoModelUploadOneTweet(QString text, QString picturePath, float latitude,
                                    float longitude, TuvoContentType type);
    QByteArray keloTuvoModelContentParser(QByteArray text, QString picturePath, QString latitude,
                                          QString longitude);

    // The accounts that have logged in, in the platform's account store.
    void keloTuvoModelSaveLoginInfo(QString userId, QString screenName);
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
    void changedUser(QString userId);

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

private:
    KeloTuvoModel();

    using ReplySlot = void (KeloTuvoModel::*)();
    using LoginSignal = void (KeloTuvoModel::*)(int, QString, QString, QString, QString);

    // The one send path: busy flag, a new request of the kind in its field (a superseded one
    // is deleted: its session is replaced below, so it is never answered), the token pair,
    // the verb and base-string method, the kind's own values, the application key, and a
    // session of the given name whose finishedRecv() goes to the reply slot.
    template <typename Request, typename Setup>
    void sendRequest(Request *&field, TuvoProtocolType kind, const QString &sessionName, int verb,
                     Protocol::BaseStringMethod method, Setup setup, ReplySlot slot);

    // Start of every reply slot: destroys the session, deletes the request and returns the
    // reply body; code is the transport's code, which stands when the body is empty.
    template <typename Request>
    QByteArray takeReply(Request *&field, const QString &sessionName, int &code);

    // Parses a body into a fresh result with the kind's handler; -1 when it is not XML,
    // otherwise the handler's code.
    template <typename Handler, typename Result>
    int parseReply(Result *&result, const QByteArray &body);

    // The comment and repost counts of a page, asked for in a follow-up request of its own.
    template <typename Item>
    void sendCounts(ProtocolGetStatusesCounts *&field, const QString &sessionName,
                    const QList<Item *> &items, ReplySlot slot);
    // Parses a counts reply and merges it into the page; returns the code of the counts reply.
    template <typename Item>
    int mergeCountsReply(const QByteArray &body, QList<Item *> &items);
    // A page still waiting for its counts when a newer page arrives is never announced: the
    // follow-up is abandoned and the page freed.
    template <typename Item>
    void dropPendingCounts(ProtocolGetStatusesCounts *&field, const QString &sessionName,
                           QList<Item *> *&page);

    void startTokenExchange(const QString &userName, const QString &password, bool forAddAccount);
    void sendVerification(ReplySlot slot);
    void finishVerification(LoginSignal signal);
    // Replies read with the generic result handler: only a code is announced.
    template <typename Request>
    void finishResultReply(Request *&field, const QString &sessionName, void (KeloTuvoModel::*signal)(int));

    // The records of this application in the account store, in store order.
    QList<Accounts::Account *> storedAccounts();

    ProtocolGetPublicMessage *protocolGetPublicMessage = nullptr;
    ProtocolGetFriendMessage *protocolGetFriendMessage = nullptr;
    ProtocolUserLogin *protocolUserLogin = nullptr;
    ProtocolUpdateOneTweet *protocolUpdateOneTweet = nullptr;
    ProtocolUploadOneTweet *protocolUploadOneTweet = nullptr;
    ProtocolGetComments *protocolGetComments = nullptr;
    ProtocolGetStatusesCounts *protocolGetStatusesCounts = nullptr;
    ProtocolGetStatusesShow *protocolGetStatusesShow = nullptr;
    ProtocolGetStatusesMentions *protocolGetStatusesMentions = nullptr;
    ProtocolGetUserProfile *protocolGetUserProfile = nullptr;
    ProtocolGetUserFriendships *protocolGetUserFriendships = nullptr;
    ProtocolGetCommentsById *protocolGetCommentsById = nullptr;
    ProtocolRepostOneTweet *protocolRepostOneTweet = nullptr;
    ProtocolGetUserTimeline *protocolGetUserTimeline = nullptr;
    ProtocolCommentOneTuvo *protocolCommentOneTuvo = nullptr;
    ProtocolCreateFriendship *protocolCreateFriendship = nullptr;
    ProtocolDestroyFriendship *protocolDestroyFriendship = nullptr;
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
    ProtocolGetFriendList *protocolFriendList = nullptr;
    ProtocolGetFanList *protocolFanList = nullptr;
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
    QList<PublicTimelineItem *> *publicTimelineList = nullptr;
    UnreadCountItem *userUnreadCountItme = nullptr;
    QStringList *hotTrendsList = nullptr;
    QList<UserProfile *> *searchUserRsltlist = nullptr;
    QList<StatusShowItem *> *searchBlogRsltlist = nullptr;
    QList<MessageItem *> *messageList = nullptr;
    QList<MessageItem *> *friendList = nullptr;
    QList<MessageItem *> *fanList = nullptr;
    QList<StatusShowItem *> *trendsStatuslist = nullptr;
    QList<MyTrendTopicItem *> *myTrendTopicItemlist = nullptr;
    GeoResultItem *geoResultItem = nullptr;

    bool isHttpRunning = false;
    OAuthTwitter *m_oauthTwitter = nullptr;
    QByteArray m_oauthToken;
    QByteArray m_oauthTokenSecret;
    QNetworkAccessManager *m_networkManager = nullptr;
    QString m_currentLoginID;
    Accounts::Manager manager;

    static KeloTuvoModel *s_instance;
};

#endif
