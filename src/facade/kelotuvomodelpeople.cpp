#include "kelotuvomodelpaths.h"

#include "kelotuvolog.h"
#include "userprotocols.h"

namespace {
const QString userProfileSession = QStringLiteral("ProtocolUserProfile");
const QString friendshipsSession = QStringLiteral("ProtocolUserFriendships");
const QString createFriendSession = QStringLiteral("ProtocolCreateFriend");
const QString destroyFriendSession = QStringLiteral("ProtocolDestroyFriend");
const QString updateProfileSession = QStringLiteral("ProtocolUpdateUserProfile");
const QString friendListSession = QStringLiteral("ProtocolGetFriendList");
const QString fanListSession = QStringLiteral("ProtocolGetFanList");
}

void KeloTuvoModel::keloTuvoModelGetUserProfile(QString userId, QString screenName)
{
    sendRequest(protocolGetUserProfile, ProtocolUserProfile, userProfileSession, 0, Protocol::TEXT,
                [&](ProtocolGetUserProfile *request) {
                    request->setUserId(userId);
                    request->setScreenName(screenName.trimmed());
                },
                &KeloTuvoModel::getUserProfileFinished);
}

void KeloTuvoModel::getUserProfileFinished()
{
    int code = 0;
    const QByteArray body = takeReply(protocolGetUserProfile, userProfileSession, code);
    if (!body.isEmpty())
        code = parseReply<XmlHandlerUserProfile>(userProfile, body);
    isHttpRunning = false;
    // This signal takes the code first.
    emit finishedRecvUserProfile(code, body.isEmpty() ? nullptr : userProfile);
}

void KeloTuvoModel::keloTuvoModelGetUserFriendships(QString targetId, QString targetScreenName)
{
    sendRequest(protocolGetUserFriendships, ProtocolUserFriendships, friendshipsSession, 0,
                Protocol::NONE,
                [&](ProtocolGetUserFriendships *request) {
                    request->setTargetId(targetId);
                    request->setTargetScreenName(targetScreenName);
                },
                &KeloTuvoModel::getUserFriendshipsFinished);
}

void KeloTuvoModel::getUserFriendshipsFinished()
{
    int code = 0;
    const QByteArray body = takeReply(protocolGetUserFriendships, friendshipsSession, code);
    bool following = false;
    bool followedBy = false;
    if (!body.isEmpty()) {
        // A reply that cannot be read says nothing about the relation: a failure, not "neither".
        XmlHandlerUserFriendships handler;
        code = parseXmlReply(handler, body) ? int(KeloNoError) : int(ParseXMLError);
        if (code == KeloNoError) {
            following = handler.m_IsFollowing;
            followedBy = handler.m_IsFollowedBy;
        }
    }
    isHttpRunning = false;
    emit finishedRecvUserFriendships(code, following, followedBy);
}

void KeloTuvoModel::keloTuvoModelCreateFriendship(QString screenName, QString userId)
{
    sendRequest(protocolCreateFriendship, ProtocolCreateFriend, createFriendSession, 1,
                Protocol::NONE,
                [&](ProtocolCreateFriendship *request) {
                    request->setScreenNameAndId(screenName, userId);
                },
                &KeloTuvoModel::createFriendshipFinished);
}

void KeloTuvoModel::createFriendshipFinished()
{
    finishResultReply(protocolCreateFriendship, createFriendSession,
                      &KeloTuvoModel::finishedCreateFriendship);
}

void KeloTuvoModel::keloTuvoModelDestroyFriendship(QString screenName, QString userId)
{
    sendRequest(protocolDestroyFriendship, ProtocolDestroyFriend, destroyFriendSession, 1,
                Protocol::NONE,
                [&](ProtocolDestroyFriendship *request) {
                    request->setScreenNameAndId(screenName, userId);
                },
                &KeloTuvoModel::destroyFriendshipFinished);
}

void KeloTuvoModel::destroyFriendshipFinished()
{
    finishResultReply(protocolDestroyFriendship, destroyFriendSession,
                      &KeloTuvoModel::finishedDestroyFriendship);
}

void KeloTuvoModel::keloTuvoModelUpdateProfile(QString screenName, QString gender)
{
    sendRequest(protocolUpdateProfile, ProtocolUpdateUserProfile, updateProfileSession, 1,
                Protocol::TEXT,
                [&](ProtocolUpdateProfile *request) {
                    request->setScreenNameAndId(screenName, gender);
                },
                &KeloTuvoModel::updateProfileFinished);
    qCDebug(lcKelo) << "Update Profile Url:" << protocolUpdateProfile->getSendBuffer().toString();
}

void KeloTuvoModel::updateProfileFinished()
{
    // The reply itself stays out of the traces: its size says whether one came.
    qCDebug(lcKelo) << "Update Profile Finish:"
                    << QStringLiteral("%1 bytes").arg(protocolUpdateProfile->ProtocolRequest::getRecvBuffer().size());
    finishResultReply(protocolUpdateProfile, updateProfileSession,
                      &KeloTuvoModel::finishedUpdateProfile);
}

void KeloTuvoModel::keloTuvoModelGetFriendList(int cursor, QString userId, int count)
{
    sendRequest(protocolFriendList, ProtocolGetFriendListType, friendListSession, 0,
                Protocol::NONE,
                [&](ProtocolGetFriendList *request) {
                    request->setCountNum(count);
                    request->setCursorNum(cursor);
                    request->setUserId(userId);
                },
                &KeloTuvoModel::getFriendListFinished);
}

void KeloTuvoModel::getFriendListFinished()
{
    finishPeopleList(protocolFriendList, friendListSession, friendList,
                     &KeloTuvoModel::finishedGetFriendList);
}

void KeloTuvoModel::keloTuvoModelGetFanList(int cursor, QString userId, int count)
{
    sendRequest(protocolFanList, ProtocolGetFanListType, fanListSession, 0, Protocol::NONE,
                [&](ProtocolGetFanList *request) {
                    request->setCountNum(count);
                    request->setCursorNum(cursor);
                    request->setUserId(userId);
                },
                &KeloTuvoModel::getFanListFinished);
}

void KeloTuvoModel::getFanListFinished()
{
    finishPeopleList(protocolFanList, fanListSession, fanList, &KeloTuvoModel::finishedGetFanList);
}

template <typename Request>
void KeloTuvoModel::finishPeopleList(Request *&field, const QString &sessionName,
                                     QList<MessageItem *> *&result,
                                     void (KeloTuvoModel::*signal)(QList<MessageItem *> *, int, int))
{
    int code = 0;
    const QByteArray body = takeReply(field, sessionName, code);
    isHttpRunning = false;
    if (body.isEmpty()) {
        emit(this->*signal)(nullptr, 0, code);
        return;
    }
    result = new QList<MessageItem *>;
    XmlHandlerFriendList handler(result);
    code = runXmlHandler(handler, body);
    emit(this->*signal)(result, handler.getCursorNum(), code);
}
