/*
 * Loads the paged post lists: home, public, own or another user's posts, mentions and favourites.
 * Each runs in two stages, the list request and then a counts request for the posts it returned. A
 * CountedPage bundle names, for each list, its result member, counts request member, counts
 * session, counts slot and final signal. Every list request first calls dropPendingPage with the
 * same bundle, and finishCountedPage and finishPageCounts take it too, so all three stages agree
 * on one session name.
 */
#include "kelotuvomodelpaths.h"

#include "statushandlers.h"
#include "statusrecords.h"
#include "timelineprotocols.h"

namespace {
const QString friendsTimelineSession = QStringLiteral("ProtocolFriendsTimeline");
const QString publicTimelineSession = QStringLiteral("ProtocolPublicTimeline");
const QString userTimelineSession = QStringLiteral("ProtocolUserTimeline");
const QString mentionsSession = QStringLiteral("ProtocolMentions");
const QString favoritesSession = QStringLiteral("ProtocolGetFavoritesList");
}

// Sends the ids both as a list and as one comma-joined Latin-1 string: the ids 5 and 3 give "5,3".
// field is a reference to the caller's member, so sendRequest works on that member; the detail
// chain and every page bundle use it this way.
void KeloTuvoModel::sendCounts(ProtocolGetStatusesCounts *&field, const QString &sessionName,
                               const QList<QString> &ids, ReplySlot slot)
{
    const QByteArray joined = QStringList(ids).join(QLatin1Char(',')).toLatin1();
    sendRequest(field, ProtocolCounts, sessionName, 0, Protocol::NONE,
                [&](ProtocolGetStatusesCounts *request) {
                    request->setIds(ids);
                    request->setIdsTest(joined);
                },
                slot);
}

// A fresh bundle is built on each call, and the counts session name exists only here, so every use
// of homePage names the same session.
KeloTuvoModel::CountedPage<FriendsTimelineItem> KeloTuvoModel::homePage()
{
    return {friendsTimelineList, countsFriendTimeline, QStringLiteral("ProtocolCounts_FriendTimeline"),
            &KeloTuvoModel::getFriendsTimelineCountsFinished,
            &KeloTuvoModel::friendsTimelinefinished};
}

KeloTuvoModel::CountedPage<PublicTimelineItem> KeloTuvoModel::publicPage()
{
    return {publicTimelineList, countsPublicTime, QStringLiteral("ProtocolCounts_PublicTime"),
            &KeloTuvoModel::getPublicTimelineCountsFinished,
            &KeloTuvoModel::publicTimelinefinished};
}

KeloTuvoModel::CountedPage<UserTimelineItem> KeloTuvoModel::userPostsPage()
{
    return {userTimelineList, countsUserTimeline, QStringLiteral("ProtocolCounts_UserTimeline"),
            &KeloTuvoModel::getUserTimelineCountsFinished, &KeloTuvoModel::userTimelinefinished};
}

// The favourites are read like a user's posts but kept apart from them: their own list,
// follow-up request and session.
KeloTuvoModel::CountedPage<UserTimelineItem> KeloTuvoModel::favoritesPage()
{
    return {favoritesList, countsFavorites, QStringLiteral("ProtocolCounts_Favorites"),
            &KeloTuvoModel::getFavoritesListCountsFinished, &KeloTuvoModel::favoritesListFinished};
}

KeloTuvoModel::CountedPage<MentionItem> KeloTuvoModel::mentionsPage()
{
    return {mentionList, countsMention, QStringLiteral("ProtocolCounts_Mention"),
            &KeloTuvoModel::getMentionCountsFinished, &KeloTuvoModel::mentionfinished};
}

void KeloTuvoModel::keloTuvoModelGetTweet(int count, int page, qint64 sinceId, qint64 maxId)
{
    // Any pending stage of this list is dropped before the new list request goes out.
    dropPendingPage(homePage());
    sendRequest(protocolGetFriendMessage, ProtocolFriendsTimeline, friendsTimelineSession, 0,
                Protocol::NONE,
                [&](ProtocolGetFriendMessage *request) {
                    request->setCount(count);
                    request->setPage(page);
                    request->setSinceId(sinceId);
                    request->setMaxId(maxId);
                },
                &KeloTuvoModel::friendMessageFinished);
}

void KeloTuvoModel::friendMessageFinished()
{
    // Besides the bundle, the handler type is the only part that differs per list.
    finishCountedPage<XmlHandlerFriendMessage>(protocolGetFriendMessage, friendsTimelineSession,
                                               homePage());
}

void KeloTuvoModel::getFriendsTimelineCountsFinished()
{
    finishPageCounts(homePage());
}

// The public list takes only a count, with no page or id bounds.
void KeloTuvoModel::getPublicMessageList(int count)
{
    dropPendingPage(publicPage());
    sendRequest(protocolGetPublicMessage, ProtocolPublicTimeline, publicTimelineSession, 0,
                Protocol::NONE,
                [&](ProtocolGetPublicMessage *request) { request->setMsgCount(count); },
                &KeloTuvoModel::publicMessageFinished);
}

void KeloTuvoModel::publicMessageFinished()
{
    finishCountedPage<XmlHandlerPublicTimeline>(protocolGetPublicMessage, publicTimelineSession,
                                                publicPage());
}

void KeloTuvoModel::getPublicTimelineCountsFinished()
{
    finishPageCounts(publicPage());
}

// Own posts: no user id or screen name, sent with Protocol::NONE.
void KeloTuvoModel::keloTuvoModelShowMyTuvo(int count, int page, qint64 sinceId, qint64 maxId)
{
    dropPendingPage(userPostsPage());
    sendRequest(protocolGetUserTimeline, ProtocolUserTimeline, userTimelineSession, 0,
                Protocol::NONE,
                [&](ProtocolGetUserTimeline *request) {
                    request->setCount(count);
                    request->setPage(page);
                    request->setSinceId(sinceId);
                    request->setMaxId(maxId);
                },
                &KeloTuvoModel::userTimelineFinished);
}

// Another user's posts: adds the user id and screen name and sends with Protocol::TEXT. Both
// overloads share the member protocolGetUserTimeline, its session and its slot, so either reply
// ends in userTimelineFinished and userPostsPage.
void KeloTuvoModel::keloTuvoModelShowMyTuvo(QString userId, QString screenName, int count,
                                            int page, qint64 sinceId, qint64 maxId)
{
    dropPendingPage(userPostsPage());
    sendRequest(protocolGetUserTimeline, ProtocolUserTimeline, userTimelineSession, 0,
                Protocol::TEXT,
                [&](ProtocolGetUserTimeline *request) {
                    request->setCount(count);
                    request->setPage(page);
                    request->setSinceId(sinceId);
                    request->setMaxId(maxId);
                    request->setUserId(userId);
                    request->setScreenName(screenName);
                },
                &KeloTuvoModel::userTimelineFinished);
}

void KeloTuvoModel::userTimelineFinished()
{
    finishCountedPage<XmlHandlerUserTimeline>(protocolGetUserTimeline, userTimelineSession,
                                              userPostsPage());
}

void KeloTuvoModel::getUserTimelineCountsFinished()
{
    finishPageCounts(userPostsPage());
}

// Uses the same four paging fields as the home list, and the reply is parsed by XmlHandlerMention.
void KeloTuvoModel::keloTuvoModelGetMentions(int count, int page, qint64 sinceId, qint64 maxId)
{
    dropPendingPage(mentionsPage());
    sendRequest(protocolGetStatusesMentions, ProtocolMentions, mentionsSession, 0, Protocol::NONE,
                [&](ProtocolGetStatusesMentions *request) {
                    request->setCount(count);
                    request->setPage(page);
                    request->setSinceId(sinceId);
                    request->setMaxId(maxId);
                },
                &KeloTuvoModel::getStatusesMentionsFinished);
}

void KeloTuvoModel::getStatusesMentionsFinished()
{
    finishCountedPage<XmlHandlerMention>(protocolGetStatusesMentions, mentionsSession,
                                         mentionsPage());
}

void KeloTuvoModel::getMentionCountsFinished()
{
    finishPageCounts(mentionsPage());
}

// Only a page number is set; count and id bounds are not set here.
void KeloTuvoModel::keloTuvoModelGetMyFavorites(int page)
{
    dropPendingPage(favoritesPage());
    sendRequest(protocolGetFavoritesList, ProtocolGetFavoritesListType, favoritesSession, 0,
                Protocol::NONE,
                [&](ProtocolGetFavoritesList *request) { request->setPage(page); },
                &KeloTuvoModel::getFavoritesListFinished);
}

void KeloTuvoModel::getFavoritesListFinished()
{
    // Parsed with the user timeline handler, but into the favourites bundle.
    finishCountedPage<XmlHandlerUserTimeline>(protocolGetFavoritesList, favoritesSession,
                                              favoritesPage());
}

void KeloTuvoModel::getFavoritesListCountsFinished()
{
    finishPageCounts(favoritesPage());
}
