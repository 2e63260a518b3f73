#ifndef KELOTUVOMODELPATHS_H
#define KELOTUVOMODELPATHS_H

// The facade's generic send and reply paths, shared by its files of operations.

#include "kelotuvomodel.h"
#include "kelosession.h"
#include "protocolcreater.h"
#include "protocolrequest.h"
#include "statusprotocols.h"
#include "userhandlers.h"
#include "userrecords.h"
#include "xmlhandlererror.h"
#include "xmlparse.h"

#include "kelotuvoconstants.h"

template <typename Request, typename Setup>
void KeloTuvoModel::sendRequest(Request *&field, TuvoProtocolType kind, const QString &sessionName,
                                int verb, Protocol::BaseStringMethod method, Setup setup,
                                ReplySlot slot)
{
    isHttpRunning = true;
    delete field;
    field = static_cast<Request *>(ProtocolCreater::createKeloTuvoProtocol(kind));
    field->setXouthAuthentication(m_oauthToken, m_oauthTokenSecret);
    field->setHttpRequestType(verb);
    if (method != Protocol::NONE)
        field->setBaseStringMethod(method);
    setup(field);
    field->setAppKey(QString::fromLatin1(KeloTuvoConstants::appKey));

    KeloSession *session = KeloSession::createSession(sessionName);
    connect(session, &KeloSession::finishedRecv, this, slot);
    session->sendRequest(field);
}

template <typename Request>
QByteArray KeloTuvoModel::takeReply(Request *&field, const QString &sessionName, int &code)
{
    KeloSession::destroySession(sessionName);
    // The raw bytes, also for the kinds that offer their reply as text.
    const QByteArray body = field->ProtocolRequest::getRecvBuffer();
    code = field->getErrorCode();
    delete field;
    field = nullptr;
    return body;
}

template <typename Handler, typename Result>
int KeloTuvoModel::parseReply(Result *&result, const QByteArray &body)
{
    result = new Result;
    Handler handler(result);
    return runXmlHandler(handler, body);
}

template <typename Request>
void KeloTuvoModel::finishResultReply(Request *&field, const QString &sessionName,
                                      void (KeloTuvoModel::*signal)(int))
{
    int code = 0;
    const QByteArray body = takeReply(field, sessionName, code);
    if (!body.isEmpty()) {
        XmlHandlerError handler;
        code = runXmlHandler(handler, body);
    }
    isHttpRunning = false;
    emit(this->*signal)(code);
}

template <typename Item>
void KeloTuvoModel::sendCounts(ProtocolGetStatusesCounts *&field, const QString &sessionName,
                               const QList<Item *> &items, ReplySlot slot)
{
    QList<QString> ids;
    for (const Item *item : items)
        ids.append(item->statusId);
    const QByteArray joined = QStringList(ids).join(QLatin1Char(',')).toLatin1();
    sendRequest(field, ProtocolCounts, sessionName, 0, Protocol::NONE,
                [&](ProtocolGetStatusesCounts *request) {
                    request->setIds(ids);
                    request->setIdsTest(joined);
                },
                slot);
}

template <typename Item>
int KeloTuvoModel::mergeCountsReply(const QByteArray &body, QList<Item *> &items)
{
    QList<StatusCountsItem *> counts;
    int code;
    {
        XmlHandlerStatusCounts handler(&counts);
        code = runXmlHandler(handler, body);
    }
    if (code == KeloNoError) {
        for (Item *item : items) {
            for (const StatusCountsItem *entry : qAsConst(counts)) {
                if (entry->statusId == item->statusId) {
                    item->commentCount = entry->commentCount;
                    item->transmitCount = entry->transmitCount;
                    break;
                }
            }
        }
    }
    qDeleteAll(counts);
    return code;
}

template <typename Item>
void KeloTuvoModel::dropPendingCounts(ProtocolGetStatusesCounts *&field, const QString &sessionName,
                                      QList<Item *> *&page)
{
    if (!field)
        return;
    KeloSession::abandonSession(sessionName);
    delete field;
    field = nullptr;
    if (page) {
        qDeleteAll(*page);
        delete page;
        page = nullptr;
    }
}

#endif
