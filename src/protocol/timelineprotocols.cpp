/*
 * Turns each timeline request's paging values into query items through buildUrl; the appkey
 * argument is never read. Zero values are sent like any other, except in the user choice of the
 * user timeline.
 */
#include "timelineprotocols.h"

void ProtocolGetFriendMessage::setAppKey(QString)
{
    // count and since_id are the fixed text "0"; headers keeps the value buildUrl returns.
    headers = buildUrl("/statuses/friends_timeline.xml", GET, {
        {"count", "0"},
        {"page", decimal(page)},
        {"max_id", decimal(max_id)},
        {"since_id", "0"},
    });
}

void ProtocolGetComments::setAppKey(QString)
{
    buildUrl("/statuses/comments_to_me.xml", GET, {
        {"count", decimal(count)},
        {"page", decimal(page)},
        {"max_id", decimal(max_id)},
        {"since_id", decimal(since_id)},
    });
}

void ProtocolGetStatusesMentions::setAppKey(QString)
{
    buildUrl("/statuses/mentions.xml", GET, {
        {"count", decimal(count)},
        {"page", decimal(page)},
        {"max_id", decimal(max_id)},
        {"since_id", decimal(since_id)},
    });
}

void ProtocolGetUserTimeline::setAppKey(QString)
{
    // user_id wins: with both set only user_id is sent, and with neither the request names no
    // user.
    buildUrl("/statuses/user_timeline.xml", GET, {
        {"count", decimal(count)},
        {"page", decimal(page)},
        {"max_id", decimal(max_id)},
        {"since_id", decimal(since_id)},
        {"base_app", decimal(base_app)},
        {"feature", decimal(feature)},
        {"user_id", userId, !userId.isEmpty()},
        {"screen_name", screenName, userId.isEmpty() && !screenName.isEmpty()},
    });
}

void ProtocolGetFavoritesList::setAppKey(QString)
{
    buildUrl("/favorites.xml", GET, {
        {"page", decimal(page)},
    });
}

void ProtocolGetPublicMessage::setAppKey(QString)
{
    buildUrl("/statuses/public_timeline.xml", GET, {
        {"count", decimal(count)},
    });
}
