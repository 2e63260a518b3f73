/*
 * Fetches single posts and their comments, and acts on them. A post's detail is built by up to
 * three chained requests, show, then counts, then a map picture, all writing into the member
 * statusShowItem, and only the stage that ends the chain announces it. Comment lists are paged and
 * parsed into member lists, while the asker-based lookups reply through lambdas. Comment, repost,
 * reply and delete go through sendForResult with a result signal, and the geocode lookup turns a
 * position into an address.
 */
#include "kelotuvomodelpaths.h"

#include "locationprotocols.h"
#include "statushandlers.h"
#include "statusrecords.h"
#include "timelineprotocols.h"

namespace {
const QString showSession = QStringLiteral("ProtocolShow");
const QString showCountsSession = QStringLiteral("ProtocolCounts_StatuesShow");
const QString mapSession = QStringLiteral("ProtocolGetMap");
const QString commentsSession = QStringLiteral("ProtocolComments");
const QString commentsByIdSession = QStringLiteral("ProtocolCommentsById");
const QString commentSession = QStringLiteral("ProtocolCommentTuvo");
const QString repostSession = QStringLiteral("ProtocolRepost");
const QString replyCommentSession = QStringLiteral("ProtocolReplyComment");
const QString destroyStatusSession = QStringLiteral("ProtocolDestroyStatusById");
const QString geoAddressSession = QStringLiteral("protocolGetGeoAddress");
const QString lookUpPostsSession = QStringLiteral("ProtocolLookUpOwnPosts");
const QString lookUpCommentsSession = QStringLiteral("ProtocolLookUpComments");
}

// One post: the post, then its counts (and those of the post it reposts), then, for a post
// with a position, its map picture; statusesShowFinished comes once, from the stage that ends.
int KeloTuvoModel::keloTuvoModelGetDetailTweet(qint64 statusId)
{
    // A new detail request first drops any counts or map stage still pending, along with the item
    // those stages were filling.
    dropPendingDetail();
    sendRequest(protocolGetStatusesShow, ProtocolShow, showSession, 0, Protocol::NONE,
                [&](ProtocolGetStatusesShow *request) { request->setId(statusId); },
                &KeloTuvoModel::getStatusesShowFinished);
    return 0;
}

void KeloTuvoModel::dropPendingDetail()
{
    // Only a chain that reached the counts or map stage is dropped, and statusShowItem is freed
    // only in that case.
    if (!countsStatuesShow && !protocolGetMap)
        return;
    KeloSession::abandonSession(showCountsSession);
    KeloSession::abandonSession(mapSession);
    delete countsStatuesShow;
    countsStatuesShow = nullptr;
    delete protocolGetMap;
    protocolGetMap = nullptr;
    // Not announced yet, so still ours.
    delete statusShowItem;
    statusShowItem = nullptr;
}

// On a good parse the chain moves on to counts and returns with isHttpRunning still set; this
// stage clears the flag only when the chain ends here.
void KeloTuvoModel::getStatusesShowFinished()
{
    int code = 0;
    const QByteArray body = takeReply(protocolGetStatusesShow, showSession, code);
    if (!body.isEmpty()) {
        code = parseReply<XmlHandlerStatusShow>(statusShowItem, body);
        if (code == KeloNoError) {
            // The counts ask for the post and, for a repost, the reposted one too: post 5
            // reposting post 3 gives the ids 5 and 3, later sent as "5,3".
            QList<QString> ids{statusShowItem->statusId};
            if (!statusShowItem->retweeted_id.isEmpty())
                ids.append(statusShowItem->retweeted_id);
            sendCounts(countsStatuesShow, showCountsSession, ids,
                       &KeloTuvoModel::getStatusesShowCountsFinished);
            return;
        }
    }
    isHttpRunning = false;
    // An empty body announces null, while a body that failed to parse announces the item with the
    // parser's code.
    announceRecords(&KeloTuvoModel::statusesShowFinished, body.isEmpty() ? nullptr : statusShowItem,
                    code);
}

void KeloTuvoModel::getStatusesShowCountsFinished()
{
    int code = 0;
    const QByteArray body = takeReply(countsStatuesShow, showCountsSession, code);
    isHttpRunning = false;
    // Without a body the half-filled item is freed here, because the null signal does not hand it
    // on.
    if (body.isEmpty()) {
        delete statusShowItem;
        statusShowItem = nullptr;
        emit statusesShowFinished(nullptr, code);
        return;
    }
    StatusShowItem *item = statusShowItem;
    // For one post the last entry naming it counts.
    code = readCountsReply(body, [item](const QList<StatusCountsItem *> &counts) {
        for (const StatusCountsItem *entry : counts) {
            if (entry->statusId == item->statusId) {
                item->commentCount = entry->commentCount;
                item->transmitCount = entry->transmitCount;
            }
        }
        // Entries for the reposted post fill the separate re- counts.
        for (const StatusCountsItem *entry : counts) {
            if (entry->statusId == item->retweeted_id) {
                item->reCommentCount = entry->commentCount;
                item->reTransmitCount = entry->transmitCount;
            }
        }
    });
    // A parse failure or a post without a position ends the chain here; otherwise the map stage
    // runs and announces instead.
    if (code == KeloNoError && item->hasMap) {
        sendRequest(protocolGetMap, ProtocolGetMapType, mapSession, 0, Protocol::NONE,
                    [item](ProtocolGetMap *request) {
                        request->setLatPos(item->latitude);
                        request->setLongPos(item->longitude);
                    },
                    &KeloTuvoModel::getMapFinished);
        return;
    }
    announceRecords(&KeloTuvoModel::statusesShowFinished, item, code);
}

// Reached only from the counts stage, and only for a post with a position.
void KeloTuvoModel::getMapFinished()
{
    int code = 0;
    const QByteArray body = takeReply(protocolGetMap, mapSession, code);
    isHttpRunning = false;
    if (body.isEmpty()) {
        delete statusShowItem;
        statusShowItem = nullptr;
        emit statusesShowFinished(nullptr, code);
        return;
    }
    // The map handler writes into the same item, and its code is what the final signal reports.
    XmlHandlerMap handler(statusShowItem);
    code = runXmlHandler(handler, body);
    announceRecords(&KeloTuvoModel::statusesShowFinished, statusShowItem, code);
}

// Each comment page has its own request, session, member list and signal, so this list and the one
// in commentsItemlistById never share a reply.
void KeloTuvoModel::keloTuvoModelGetComment(int count, int page, qint64 sinceId, qint64 maxId)
{
    sendRequest(protocolGetComments, ProtocolComments, commentsSession, 0, Protocol::NONE,
                [&](ProtocolGetComments *request) {
                    request->setCount(count);
                    request->setPage(page);
                    request->setSinceId(sinceId);
                    request->setMaxId(maxId);
                },
                &KeloTuvoModel::getCommentsFinished);
}

void KeloTuvoModel::getCommentsFinished()
{
    finishParsedReply<XmlHandlerCommentsToMe>(protocolGetComments, commentsSession,
                                              commentsItemlist, &KeloTuvoModel::finishedComments);
}

void KeloTuvoModel::keloTuvoModelGetCommentById(qint64 statusId, int count, int page)
{
    sendRequest(protocolGetCommentsById, ProtocolCommentsById, commentsByIdSession, 0,
                Protocol::NONE,
                [&](ProtocolGetCommentsById *request) {
                    request->setTuvoId(statusId);
                    request->setCount(count);
                    request->setPage(page);
                },
                &KeloTuvoModel::getCommentsByIdFinished);
}

void KeloTuvoModel::getCommentsByIdFinished()
{
    finishParsedReply<XmlHandlerCommentsToMe>(protocolGetCommentsById, commentsByIdSession,
                                              commentsItemlistById,
                                              &KeloTuvoModel::finishedCommentsById);
}

// Uses the user timeline request under its own session name, apart from the timeline page's, and
// answers the asker through announceAskedList.
void KeloTuvoModel::keloTuvoModelLookUpOwnPosts(int count, const QObject *asker)
{
    sendAsked<ProtocolGetUserTimeline>(
            asker, ProtocolUserTimeline, lookUpPostsSession, 0, Protocol::NONE,
            [&](ProtocolGetUserTimeline *request) { request->setCount(count); },
            [this](const QByteArray &body, int code) {
                announceAskedList<XmlHandlerUserTimeline>(body, code,
                                                          &KeloTuvoModel::finishedLookUpOwnPosts);
            });
}

void KeloTuvoModel::keloTuvoModelLookUpComments(qint64 statusId, int count, const QObject *asker)
{
    sendAsked<ProtocolGetCommentsById>(
            asker, ProtocolCommentsById, lookUpCommentsSession, 0, Protocol::NONE,
            [&](ProtocolGetCommentsById *request) {
                request->setTuvoId(statusId);
                request->setCount(count);
                // Always page 1; count alone sets how many come back.
                request->setPage(1);
            },
            [this](const QByteArray &body, int code) {
                announceAskedList<XmlHandlerCommentsToMe>(body, code,
                                                          &KeloTuvoModel::finishedLookUpComments);
            });
}

// The post id is sent as its decimal string, and flag goes straight to isAddComment.
void KeloTuvoModel::keloTuvoModelCommentTuvo(qint64 statusId, QString text, int flag)
{
    sendForResult(protocolCommentOneTuvo, ProtocolCommentTuvo, commentSession, Protocol::TEXT,
                  [&](ProtocolCommentOneTuvo *request) {
                      request->setUpdateText(text);
                      request->setCommentTuvoId(QString::number(statusId));
                      request->isAddComment(flag);
                  },
                  &KeloTuvoModel::finishedCommentOneTuvo);
}

void KeloTuvoModel::keloTuvoModelRepostTuvo(QString text, qint64 statusId, int flag)
{
    sendForResult(protocolRepostOneTweet, ProtocolRepost, repostSession, Protocol::TEXT,
                  [&](ProtocolRepostOneTweet *request) {
                      request->setRepostText(text);
                      request->setRepostTuvoId(QString::number(statusId));
                      request->isAddComment(flag);
                  },
                  &KeloTuvoModel::finishedRepostOneTweet);
}

void KeloTuvoModel::keloTuvoModelReplyComment(qint64 commentId, QString content, qint64 statusId,
                                              bool mention)
{
    // statusId names the post and commentId the comment being answered; mention is passed through
    // unchanged.
    sendForResult(protocolReplyCom, ProtocolReplyCommentType, replyCommentSession, Protocol::TEXT,
                  [&](ProtocolReplyComment *request) {
                      request->setMicroBlogId(statusId);
                      request->setCommentId(commentId);
                      request->setContent(content);
                      request->setMention(mention);
                  },
                  &KeloTuvoModel::finishedReplyComment);
}

void KeloTuvoModel::keloTuvoModelDestroyStatus(qint64 statusId)
{
    // Deleting sends only the id, with Protocol::NONE.
    sendForResult(protocolDestroyStatus, ProtocolDestroyStatusById, destroyStatusSession,
                  Protocol::NONE,
                  [&](ProtocolDestroyStatus *request) { request->setId(statusId); },
                  &KeloTuvoModel::finishedDestroyStatus);
}

// Takes longitude first but sets each coordinate by name, so the argument order here does not
// reach the request.
void KeloTuvoModel::keloTuvoModelGetGeoAddress(float longitude, float latitude)
{
    sendRequest(protocolGetGeoAddress, ProtocolGetGeoAddressType, geoAddressSession, 0,
                Protocol::NONE,
                [&](ProtocolGetAddressFromGeocode *request) {
                    request->setLatitude(latitude);
                    request->setLongitude(longitude);
                },
                &KeloTuvoModel::getGeoAddressFinished);
}

void KeloTuvoModel::getGeoAddressFinished()
{
    // The parsed address goes into geoResultItem and out through geoToAddressFinished.
    finishParsedReply<XmlHandlerGeoToAddress>(protocolGetGeoAddress, geoAddressSession,
                                              geoResultItem, &KeloTuvoModel::geoToAddressFinished);
}
