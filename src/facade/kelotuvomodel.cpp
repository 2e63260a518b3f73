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
    return false;
}

void KeloTuvoModel::deleteProtocols()
{
    // A deleted request can never be answered; its exchange goes with it.
    KeloSession::disconnectSession();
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
    drop(protocolGetUserProfile);
    drop(protocolGetUserFriendships);
    drop(protocolGetCommentsById);
    drop(protocolRepostOneTweet);
    drop(protocolGetUserTimeline);
    drop(protocolCommentOneTuvo);
    drop(protocolCreateFriendship);
    drop(protocolDestroyFriendship);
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
    drop(protocolFriendList);
    drop(protocolFanList);
    drop(protocolReplyCom);
    drop(protocolTrendsStatus);
    drop(protocolGetFavoritesList);
    drop(protocolGetTrendTopics);
    drop(protocolGetGeoAddress);
}
