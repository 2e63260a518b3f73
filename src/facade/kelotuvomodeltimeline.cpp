#include "kelotuvomodelpaths.h"

#include "statushandlers.h"
#include "statusrecords.h"
#include "timelineprotocols.h"

namespace {
const QString friendsTimelineSession = QStringLiteral("ProtocolFriendsTimeline");
const QString friendsTimelineCountsSession = QStringLiteral("ProtocolCounts_FriendTimeline");
}

void KeloTuvoModel::keloTuvoModelGetTweet(int count, int page, qint64 sinceId, qint64 maxId)
{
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
    int code = 0;
    const QByteArray body = takeReply(protocolGetFriendMessage, friendsTimelineSession, code);
    dropPendingCounts(protocolGetStatusesCounts, friendsTimelineCountsSession, friendsTimelineList);
    if (body.isEmpty()) {
        isHttpRunning = false;
        emit friendsTimelinefinished(nullptr, code);
        return;
    }
    code = parseReply<XmlHandlerFriendMessage>(friendsTimelineList, body);
    if (code != KeloNoError) {
        isHttpRunning = false;
        emit friendsTimelinefinished(friendsTimelineList, code);
        return;
    }
    sendCounts(protocolGetStatusesCounts, friendsTimelineCountsSession, *friendsTimelineList,
               &KeloTuvoModel::getFriendsTimelineCountsFinished);
}

void KeloTuvoModel::getFriendsTimelineCountsFinished()
{
    int code = 0;
    const QByteArray body = takeReply(protocolGetStatusesCounts, friendsTimelineCountsSession, code);
    isHttpRunning = false;
    if (body.isEmpty()) {
        // The page is never announced: free it rather than leave it behind.
        qDeleteAll(*friendsTimelineList);
        delete friendsTimelineList;
        friendsTimelineList = nullptr;
        emit friendsTimelinefinished(nullptr, code);
        return;
    }
    code = mergeCountsReply(body, *friendsTimelineList);
    emit friendsTimelinefinished(friendsTimelineList, code);
}
