/*
 * Reads and changes a user's social data: the profile, the follow relation between two users,
 * follow and unfollow, a profile update, and paged friend and fan lists. Most calls go through
 * sendAsked with two lambdas: a filler that sets the request fields, and a reply lambda that gets
 * the body and a code. An empty body passes that code on unchanged, while a non-empty one is
 * parsed and the parser's code replaces it. Only the profile update keeps its request in a member
 * and ends in a slot. Friend and fan lists share sendPeopleList and finishPeopleList, and differ
 * only in request type, kind, session name and signal.
 */
#include "kelotuvomodelpaths.h"

#include "kelotuvolog.h"
#include "userprotocols.h"

namespace {
// Each request kind passes its own session name, and for the profile update the same constant must
// reach both the send and finishResultReply.
const QString userProfileSession = QStringLiteral("ProtocolUserProfile");
const QString friendshipsSession = QStringLiteral("ProtocolUserFriendships");
const QString createFriendSession = QStringLiteral("ProtocolCreateFriend");
const QString destroyFriendSession = QStringLiteral("ProtocolDestroyFriend");
const QString updateProfileSession = QStringLiteral("ProtocolUpdateUserProfile");
const QString friendListSession = QStringLiteral("ProtocolGetFriendList");
const QString fanListSession = QStringLiteral("ProtocolGetFanList");
}

void KeloTuvoModel::keloTuvoModelGetUserProfile(QString userId, QString screenName,
                                                const QObject *asker)
{
    sendAsked<ProtocolGetUserProfile>(
            asker, ProtocolUserProfile, userProfileSession, 0, Protocol::TEXT,
            [&](ProtocolGetUserProfile *request) {
                request->setUserId(userId);
                // Only the screen name is trimmed; the id is sent as given.
                request->setScreenName(screenName.trimmed());
            },
            [this](const QByteArray &body, int code) {
                // The signal carries the member pointer userProfile once a body has been parsed
                // into it, or null when no body came.
                if (!body.isEmpty())
                    code = parseReply<XmlHandlerUserProfile>(userProfile, body);
                // This signal takes the code first.
                emit finishedRecvUserProfile(code, body.isEmpty() ? nullptr : userProfile);
            });
}

void KeloTuvoModel::keloTuvoModelGetUserFriendships(QString targetId, QString targetScreenName,
                                                    const QObject *asker)
{
    sendAsked<ProtocolGetUserFriendships>(
            asker, ProtocolUserFriendships, friendshipsSession, 0, Protocol::NONE,
            [&](ProtocolGetUserFriendships *request) {
                request->setTargetId(targetId);
                request->setTargetScreenName(targetScreenName);
            },
            [this](const QByteArray &body, int code) {
                // Both flags start false, so an empty body or a failed parse reports false, false
                // next to the transport or parser code.
                bool following = false;
                bool followedBy = false;
                if (!body.isEmpty()) {
                    // A reply that cannot be read says nothing about the relation: a failure,
                    // not "neither".
                    XmlHandlerUserFriendships handler;
                    code = runXmlHandler(handler, body);
                    if (code == KeloNoError) {
                        following = handler.m_IsFollowing;
                        followedBy = handler.m_IsFollowedBy;
                    }
                }
                emit finishedRecvUserFriendships(code, following, followedBy);
            });
}

void KeloTuvoModel::keloTuvoModelCreateFriendship(QString screenName, QString userId,
                                                  const QObject *asker)
{
    // Create and destroy fill the request the same way and differ only in request type, kind,
    // session and the signal handed to announceResult.
    sendAsked<ProtocolCreateFriendship>(
            asker, ProtocolCreateFriend, createFriendSession, 1, Protocol::NONE,
            [&](ProtocolCreateFriendship *request) { request->setScreenNameAndId(screenName, userId); },
            [this](const QByteArray &body, int code) {
                announceResult(body, code, &KeloTuvoModel::finishedCreateFriendship);
            });
}

void KeloTuvoModel::keloTuvoModelDestroyFriendship(QString screenName, QString userId,
                                                   const QObject *asker)
{
    sendAsked<ProtocolDestroyFriendship>(
            asker, ProtocolDestroyFriend, destroyFriendSession, 1, Protocol::NONE,
            [&](ProtocolDestroyFriendship *request) { request->setScreenNameAndId(screenName, userId); },
            [this](const QByteArray &body, int code) {
                announceResult(body, code, &KeloTuvoModel::finishedDestroyFriendship);
            });
}

void KeloTuvoModel::keloTuvoModelUpdateProfile(QString screenName, QString gender)
{
    // Unlike the calls above, this one keeps the request in the member protocolUpdateProfile and
    // ends in the slot updateProfileFinished rather than in a reply lambda.
    sendRequest(protocolUpdateProfile, ProtocolUpdateUserProfile, updateProfileSession, 1,
                Protocol::TEXT,
                [&](ProtocolUpdateProfile *request) {
                    request->setScreenNameAndId(screenName, gender);
                },
                &KeloTuvoModel::updateProfileFinished);
    // Logged after sendRequest, because the filler that sets the fields runs inside that call.
    qCDebug(lcKelo) << "Update Profile Url:" << protocolUpdateProfile->getSendBuffer().toString();
}

void KeloTuvoModel::updateProfileFinished()
{
    // The reply itself stays out of the traces: its size says whether one came.
    qCDebug(lcKelo) << "Update Profile Finish:"
                    << QStringLiteral("%1 bytes").arg(protocolUpdateProfile->ProtocolRequest::getRecvBuffer().size());
    // The member and its session name go on together, so the reply is read under the name it was
    // sent with and finishedUpdateProfile is emitted.
    finishResultReply(protocolUpdateProfile, updateProfileSession,
                      &KeloTuvoModel::finishedUpdateProfile);
}

void KeloTuvoModel::keloTuvoModelGetFriendList(int cursor, QString userId, int count,
                                               const QObject *asker)
{
    sendPeopleList<ProtocolGetFriendList>(ProtocolGetFriendListType, friendListSession, cursor,
                                          userId, count, asker,
                                          &KeloTuvoModel::finishedGetFriendList);
}

void KeloTuvoModel::keloTuvoModelGetFanList(int cursor, QString userId, int count,
                                            const QObject *asker)
{
    sendPeopleList<ProtocolGetFanList>(ProtocolGetFanListType, fanListSession, cursor, userId,
                                       count, asker, &KeloTuvoModel::finishedGetFanList);
}

// Count, cursor and user id are the only fields set, and the reply goes to finishPeopleList with
// the signal the caller chose.
template <typename Request>
void KeloTuvoModel::sendPeopleList(TuvoProtocolType kind, const QString &sessionName, int cursor,
                                   const QString &userId, int count, const QObject *asker,
                                   PeopleSignal signal)
{
    sendAsked<Request>(
            asker, kind, sessionName, 0, Protocol::NONE,
            [&](Request *request) {
                request->setCountNum(count);
                request->setCursorNum(cursor);
                request->setUserId(userId);
            },
            [this, signal](const QByteArray &body, int code) {
                finishPeopleList(body, code, signal);
            });
}

// With an empty body the signal gets a null list, cursor 0 and the transport code. Otherwise a new
// list is filled by the handler, and announceRecords receives that list, the handler's cursor and
// the handler's code, even when the parse failed.
void KeloTuvoModel::finishPeopleList(const QByteArray &body, int code, PeopleSignal signal)
{
    if (body.isEmpty()) {
        emit(this->*signal)(nullptr, 0, code);
        return;
    }
    auto *result = new QList<MessageItem *>;
    XmlHandlerFriendList handler(result);
    code = runXmlHandler(handler, body);
    announceRecords(signal, result, handler.getCursorNum(), code);
}
