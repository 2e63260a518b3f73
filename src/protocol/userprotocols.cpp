/*
 * Maps each user request to its path, method and items through buildUrl. The follow and unfollow
 * kinds share one routine, as do the friends and followers lists, differing only in the path their
 * constructor stores.
 */
#include "userprotocols.h"

void ProtocolUserLogin::setAppKey(QString)
{
    headers = buildUrl("/account/verify_credentials.xml", GET);
}

void ProtocolGetUserProfile::setAppKey(QString)
{
    buildUrl("/users/show.xml", GET, {
        {"user_id", userId, !userId.isEmpty()},
        {"screen_name", screenName, userId.isEmpty() && !screenName.isEmpty()},
    });
}

void ProtocolGetUserFriendships::setAppKey(QString)
{
    buildUrl("/friendships/show.xml", GET, {
        {"target_id", targetId},
    });
}

void ProtocolFriendshipChange::setAppKey(QString)
{
    buildUrl(m_path, POST, {
        {"user_id", userId},
    });
}

void ProtocolUpdateProfile::setAppKey(QString)
{
    buildUrl("/account/update_profile.xml", POST, {
        {"name", preEncoded(screenName), !screenName.isEmpty()},
        {"gender", gender, !gender.isEmpty()},
    });
}

void ProtocolPeopleList::setAppKey(QString)
{
    // Cursor 0 sends no cursor item; countNum starts at 20.
    buildUrl(m_path, GET, {
        {"count", decimal(countNum)},
        {"cursor", decimal(cursorNum), cursorNum != 0},
        {"user_id", userId, !userId.isEmpty()},
    });
}
