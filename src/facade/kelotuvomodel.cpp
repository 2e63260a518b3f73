/*
 * Sets up and tears down the single model object and the bookkeeping around its requests.
 * GetInstance builds the object on first use, and the destructor frees the signer, the network
 * manager and every request, then clears the instance pointer so that a later call builds a new
 * one. A request made for an asker is kept in m_askedRequests under a session name ending in '@'
 * and the asker's address in hex, so dropRequestsOf can find an asker's requests by that suffix.
 * deleteProtocols disconnects the session before deleting any request, pending page or pending
 * detail, so that no deleted request is answered.
 */
#include "kelotuvomodelpaths.h"

#include "accountdatabase.h"
#include "discoveryprotocols.h"
#include "kelosession.h"
#include "locationprotocols.h"
#include "messageprotocols.h"
#include "oauthtwitter.h"
#include "statusprotocols.h"
#include "timelineprotocols.h"
#include "userprotocols.h"

#include <QNetworkAccessManager>

KeloTuvoModel *KeloTuvoModel::s_instance = nullptr;

KeloTuvoModel::KeloTuvoModel()
    : manager(Accounts::Manager::DisableNotifications)
{
    // The account records hold the users' access tokens.
    AccountDatabase::restrictToOwner();
}

KeloTuvoModel::~KeloTuvoModel()
{
    delete m_oauthTwitter;
    delete m_networkManager;
    deleteProtocols();
    s_instance = nullptr;
}

KeloTuvoModel *KeloTuvoModel::GetInstance()
{
    if (!s_instance)
        s_instance = new KeloTuvoModel;
    return s_instance;
}

bool KeloTuvoModel::isRunning() const
{
    return isHttpRunning;
}

bool KeloTuvoModel::cancelRequest()
{
    isHttpRunning = false;
    KeloSession::disconnectSession();
    emit requestsCancelled();
    return false;
}

QString KeloTuvoModel::askedSession(const QString &sessionName, const QObject *asker)
{
    if (!asker)
        return sessionName;
    // Example: session "profile" and an asker at address 0x1a2b give "profile@1a2b". A null asker
    // keeps the bare name, which every caller without an asker shares.
    return sessionName + QLatin1Char('@') + QString::number(quintptr(asker), 16);
}

void KeloTuvoModel::dropRequestsOf(const QObject *asker)
{
    if (!asker)
        return;
    // With an empty session name this is '@' plus the asker's hex address, the suffix that every
    // session of this asker ends with.
    const QString suffix = askedSession(QString(), asker);
    for (auto it = m_askedRequests.begin(); it != m_askedRequests.end();) {
        if (it->first.endsWith(suffix)) {
            KeloSession::abandonSession(it->first);
            delete it->second;
            // erase returns the next element, so the loop goes on without using the erased
            // iterator.
            it = m_askedRequests.erase(it);
        } else {
            ++it;
        }
    }
}

void KeloTuvoModel::freeRecords(QStringList *list)
{
    delete list;
}

void KeloTuvoModel::freeRecords(QObject *record)
{
    delete record;
}

void KeloTuvoModel::announceResult(const QByteArray &body, int code,
                                   void (KeloTuvoModel::*signal)(int))
{
    // A non-empty body replaces the transport's code with the code the error handler parses from
    // it; an empty body keeps the transport's code.
    if (!body.isEmpty()) {
        XmlHandlerError handler;
        code = runXmlHandler(handler, body);
    }
    emit(this->*signal)(code);
}

void KeloTuvoModel::deleteProtocols()
{
    // A deleted request can never be answered; its exchange goes with it.
    KeloSession::disconnectSession();
    for (const auto &asked : m_askedRequests)
        delete asked.second;
    m_askedRequests.clear();
    const auto drop = [](auto *&field) {
        delete field;
        field = nullptr;
    };
    drop(protocolGetPublicMessage);
    drop(protocolGetFriendMessage);
    drop(protocolUserLogin);
    drop(protocolUpdateOneTweet);
    drop(protocolUploadOneTweet);
    drop(protocolGetComments);
    // A follow-up goes with the page or post that waits for it.
    dropPendingPage(homePage());
    dropPendingPage(publicPage());
    dropPendingPage(userPostsPage());
    dropPendingPage(favoritesPage());
    dropPendingPage(mentionsPage());
    dropPendingPage(topicPostsPage());
    dropPendingPage(searchPostsPage());
    dropPendingDetail();
    drop(protocolGetStatusesShow);
    drop(protocolGetStatusesMentions);
    drop(protocolGetCommentsById);
    drop(protocolRepostOneTweet);
    drop(protocolGetUserTimeline);
    drop(protocolCommentOneTuvo);
    drop(protocolDestroyStatus);
    drop(protocolUpdateProfile);
    drop(protocolResetCount);
    drop(protocolGetUnreadCount);
    drop(protocolGetMap);
    drop(protocolGetHotTrends);
    drop(protocolSearchUser);
    drop(protocolSearchBlog);
    drop(protocolMessageList);
    drop(protocolSendMessage);
    drop(protocolDeleteMessage);
    drop(protocolReplyCom);
    drop(protocolTrendsStatus);
    drop(protocolGetFavoritesList);
    drop(protocolGetTrendTopics);
    drop(protocolGetGeoAddress);
}
