/*
 * Sends the direct message, message list, unread count and count reset requests, each with its own
 * request field and session name. List and unread count replies are parsed into records and
 * announced through finishParsedReply. Send and delete report only a code through
 * finishResultReply. A reset reply is parsed here for its boolean result. Every finishing path
 * clears isHttpRunning before its signal.
 */
#include "kelotuvomodelpaths.h"

#include "messageprotocols.h"

namespace {
const QString messageListSession = QStringLiteral("ProtocolGetMessageList");
const QString sendMessageSession = QStringLiteral("ProtocolSendMessage");
const QString deleteMessageSession = QStringLiteral("ProtocolDeleteMessage");
const QString unreadCountSession = QStringLiteral("ProtocolGetUserUnreadCount");
const QString resetCountSession = QStringLiteral("ProtocolResetUserCount");
}

void KeloTuvoModel::keloTuvoModelGetMessageList(int page, qint64 sinceId, QString maxId, int count)
{
    // The setup sets page, sinceId, maxId and count on the list request as given, without checking
    // any of them.
    sendRequest(protocolMessageList, ProtocolGetMessageListType, messageListSession, 0,
                Protocol::NONE,
                [&](ProtocolGetMessageList *request) {
                    request->setPageNum(page);
                    request->setSinceId(sinceId);
                    request->setMaxId(maxId);
                    request->setCountNum(count);
                },
                &KeloTuvoModel::getMessageListFinished);
}

void KeloTuvoModel::getMessageListFinished()
{
    finishParsedReply<XmlHandlerMessageList>(protocolMessageList, messageListSession, messageList,
                                             &KeloTuvoModel::finishedGetMessageList);
}

void KeloTuvoModel::keloTuvoModelSendMessage(QString recipient, QString content)
{
    // Verb 1, the one sendForResult uses for its writing requests, with a text base string.
    sendRequest(protocolSendMessage, ProtocolSendMessageType, sendMessageSession, 1,
                Protocol::TEXT,
                [&](ProtocolSendMessage *request) {
                    request->setDesName(recipient);
                    request->setContent(content);
                },
                &KeloTuvoModel::sendMessageFinished);
}

void KeloTuvoModel::sendMessageFinished()
{
    // The signal gets only the code; the reply body is not parsed.
    finishResultReply(protocolSendMessage, sendMessageSession, &KeloTuvoModel::sendMessageDone);
}

void KeloTuvoModel::keloTuvoModelDeleteMessage(QString messageId)
{
    sendRequest(protocolDeleteMessage, ProtocolDeleteMessageType, deleteMessageSession, 2,
                Protocol::NONE,
                [&](ProtocolDeleteMessage *request) { request->setMessageId(messageId); },
                &KeloTuvoModel::deleteMessageFinished);
}

void KeloTuvoModel::deleteMessageFinished()
{
    finishResultReply(protocolDeleteMessage, deleteMessageSession,
                      &KeloTuvoModel::deleteMessageDone);
}

void KeloTuvoModel::keloTuvoModelGetUnreadCount(qint64 statusId, int withNewStatus)
{
    // The flag is passed through as an int.
    sendRequest(protocolGetUnreadCount, ProtocolGetUserUnreadCount, unreadCountSession, 0,
                Protocol::NONE,
                [&](ProtocolGetUnreadCount *request) {
                    request->setId(statusId);
                    request->setNewStatusId(withNewStatus);
                },
                &KeloTuvoModel::getUnreadCountFinished);
}

// A service error document is announced with its code, so that the notifier keeps the
// counters it has rather than taking the record's zeros for news.
void KeloTuvoModel::getUnreadCountFinished()
{
    finishParsedReply<XmlHandlerUnreadCount>(protocolGetUnreadCount, unreadCountSession,
                                             userUnreadCountItme,
                                             &KeloTuvoModel::finishGetUnreadCount);
}

void KeloTuvoModel::keloTuvoModelResetCount(TuvoResetCountType type)
{
    // The enum value is sent as its int.
    sendRequest(protocolResetCount, ProtocolResetUserCount, resetCountSession, 1, Protocol::NONE,
                [&](ProtocolResetCount *request) { request->setType(int(type)); },
                &KeloTuvoModel::resetCountFinished);
}

void KeloTuvoModel::resetCountFinished()
{
    // With an empty body, the result stays false and the code is the transport's.
    int code = 0;
    const QByteArray body = takeReply(protocolResetCount, resetCountSession, code);
    bool result = false;
    if (!body.isEmpty()) {
        XmlHandlerError handler;
        code = runXmlHandler(handler, body);
        // True only when the document parsed and the handler set its reset flag.
        result = code != ParseXMLError && handler.m_ResetCountResult;
    }
    isHttpRunning = false;
    emit finishedResetCount(code, result);
}
