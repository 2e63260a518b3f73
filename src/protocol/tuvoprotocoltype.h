#ifndef TUVOPROTOCOLTYPE_H
#define TUVOPROTOCOLTYPE_H

// The request kinds the client sends, one per service endpoint. The factory
// ProtocolCreater::createKeloTuvoProtocol makes a request object from one of them.
// The underlying type is fixed so that any int, also one outside the list, is a valid value.
enum TuvoProtocolType : int {
    ProtocolFriendsTimeline = 0,
    ProtocolVerify = 1,
    ProtocolUpdate = 2,
    ProtocolUpload = 3,
    ProtocolComments = 4,
    ProtocolCounts = 5,
    ProtocolShow = 6,
    ProtocolUserProfile = 7,
    ProtocolUserFriendships = 8,
    ProtocolMentions = 9,
    ProtocolCommentsById = 10,
    ProtocolRepost = 11,
    ProtocolUserTimeline = 12,
    ProtocolPublicTimeline = 13,
    ProtocolCommentTuvo = 14,
    ProtocolCreateFriend = 15,
    ProtocolDestroyFriend = 16,
    ProtocolDestroyStatusById = 17,
    ProtocolUpdateUserProfile = 18,
    ProtocolResetUserCount = 19,
    ProtocolGetUserUnreadCount = 20,
    ProtocolGetMapType = 21,
    ProtocolGetHotTrendsType = 22,
    PortocolSearchUserType = 23,
    PortocolSearchBlogType = 24,
    ProtocolGetMessageListType = 25,
    ProtocolGetTrendStatus = 26,
    ProtocolSendMessageType = 27,
    ProtocolDeleteMessageType = 28,
    ProtocolGetFriendListType = 29,
    ProtocolGetFavoritesListType = 30,
    ProtocolGetTrendTopicsType = 31,
    ProtocolGetFanListType = 32,
    ProtocolGetGeoAddressType = 33,
    ProtocolReplyCommentType = 34
};

#endif
