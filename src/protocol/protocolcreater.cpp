/*
 * Maps each TuvoProtocolType to a newly allocated request class from the discovery, location,
 * message, status, timeline and user headers. The caller owns the result and must delete it. Every
 * case returns directly, so kinds never fall through into one another.
 */
#include "protocolcreater.h"

#include "discoveryprotocols.h"
#include "locationprotocols.h"
#include "messageprotocols.h"
#include "statusprotocols.h"
#include "timelineprotocols.h"
#include "userprotocols.h"

Protocol *ProtocolCreater::createKeloTuvoProtocol(TuvoProtocolType protocolType)
{
    switch (protocolType) {
    case ProtocolFriendsTimeline: return new ProtocolGetFriendMessage;
    case ProtocolVerify: return new ProtocolUserLogin;
    case ProtocolUpdate: return new ProtocolUpdateOneTweet;
    case ProtocolUpload: return new ProtocolUploadOneTweet;
    case ProtocolComments: return new ProtocolGetComments;
    case ProtocolCounts: return new ProtocolGetStatusesCounts;
    case ProtocolShow: return new ProtocolGetStatusesShow;
    case ProtocolUserProfile: return new ProtocolGetUserProfile;
    case ProtocolUserFriendships: return new ProtocolGetUserFriendships;
    case ProtocolMentions: return new ProtocolGetStatusesMentions;
    case ProtocolCommentsById: return new ProtocolGetCommentsById;
    case ProtocolRepost: return new ProtocolRepostOneTweet;
    case ProtocolUserTimeline: return new ProtocolGetUserTimeline;
    case ProtocolPublicTimeline: return new ProtocolGetPublicMessage;
    case ProtocolCommentTuvo: return new ProtocolCommentOneTuvo;
    case ProtocolCreateFriend: return new ProtocolCreateFriendship;
    case ProtocolDestroyFriend: return new ProtocolDestroyFriendship;
    case ProtocolDestroyStatusById: return new ProtocolDestroyStatus;
    case ProtocolUpdateUserProfile: return new ProtocolUpdateProfile;
    case ProtocolResetUserCount: return new ProtocolResetCount;
    case ProtocolGetUserUnreadCount: return new ProtocolGetUnreadCount;
    // The map request builds on the API base URL; ProtocolGetAddressFromGeocode, further down,
    // builds on the geocoding base URL instead.
    case ProtocolGetMapType: return new ProtocolGetMap;
    case ProtocolGetHotTrendsType: return new ProtocolGetHotTrends;
    case PortocolSearchUserType: return new ProtocolSearchUser;
    case PortocolSearchBlogType: return new ProtocolSearchBlog;
    // ProtocolGetMessageList is the request here that puts the application key into its URL as
    // "source".
    case ProtocolGetMessageListType: return new ProtocolGetMessageList;
    case ProtocolGetTrendStatus: return new ProtocolTrendsStatuses;
    case ProtocolSendMessageType: return new ProtocolSendMessage;
    case ProtocolDeleteMessageType: return new ProtocolDeleteMessage;
    case ProtocolGetFriendListType: return new ProtocolGetFriendList;
    case ProtocolGetFavoritesListType: return new ProtocolGetFavoritesList;
    // The topic list asks for 10 items unless the caller sets a count, and it sends "user_id" only
    // when one is set.
    case ProtocolGetTrendTopicsType: return new ProtocolGetMyTrendTopicList;
    case ProtocolGetFanListType: return new ProtocolGetFanList;
    case ProtocolGetGeoAddressType: return new ProtocolGetAddressFromGeocode;
    case ProtocolReplyCommentType: return new ProtocolReplyComment;
    }
    // This is reached only for a value outside the listed kinds; callers must check for null
    // before configuring the request.
    return nullptr;
}
