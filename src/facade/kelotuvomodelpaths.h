/*
 * Template helpers that the facade's operation files share for sending requests and handling
 * replies. sendRequest replaces a request field with a new protocol object, signs it with the
 * pending token pair, lets the caller's setup fill it in and sends it on a named session whose
 * finishedRecv reaches a slot. On the reply side, takeReply closes the session and frees the
 * request, leaving the body and error code. The finish helpers parse that body into records and
 * hand them to announceRecords, which frees records no receiver is connected for. Counted pages
 * chain a counts request before they announce. sendAsked keeps one request per asker and session
 * name and tells finish which asker is being answered.
 */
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

#include <QMetaMethod>

template <typename Request, typename Setup, typename Slot>
void KeloTuvoModel::sendRequest(Request *&field, TuvoProtocolType kind, const QString &sessionName,
                                int verb, Protocol::BaseStringMethod method, Setup setup,
                                Slot slot)
{
    // Set for every request; each finishing path clears it again.
    isHttpRunning = true;
    // An unfinished request of the same field is deleted and replaced.
    delete field;
    field = static_cast<Request *>(ProtocolCreater::createKeloTuvoProtocol(kind));
    field->setXouthAuthentication(m_oauthToken, m_oauthTokenSecret);
    field->setHttpRequestType(verb);
    // With NONE the request keeps its own base string method.
    if (method != Protocol::NONE)
        field->setBaseStringMethod(method);
    setup(field);
    // The app key is set last, after the caller's setup.
    field->setAppKey(QString::fromLatin1(KeloTuvoConstants::appKey));

    // Each request gets a session under its own name, and takeReply destroys it under that same
    // name.
    KeloSession *session = KeloSession::createSession(sessionName);
    connect(session, &KeloSession::finishedRecv, this, slot);
    session->sendRequest(field);
}

template <typename Request, typename Setup>
void KeloTuvoModel::sendAsked(const QObject *asker, TuvoProtocolType kind,
                              const QString &sessionName, int verb,
                              Protocol::BaseStringMethod method, Setup setup, AskedFinish finish)
{
    const QString session = askedSession(sessionName, asker);
    // An older request of this asker and kind is deleted by sendRequest: its session is replaced.
    auto *request = static_cast<Request *>(m_askedRequests[session]);
    sendRequest(request, kind, session, verb, method, setup, [this, asker, session, finish] {
        // Read back from the map because the local pointer is gone by the time the reply arrives.
        auto *answered = static_cast<Request *>(m_askedRequests[session]);
        m_askedRequests.erase(session);
        int code = 0;
        const QByteArray body = takeReply(answered, session, code);
        isHttpRunning = false;
        // Saved and restored so that a finish which starts another answer still sees its own asker
        // afterwards.
        const QObject *outer = m_answering;
        m_answering = asker;
        finish(body, code);
        m_answering = outer;
    });
    m_askedRequests[session] = request;
}

template <typename Handler, typename Item>
void KeloTuvoModel::announceAskedList(const QByteArray &body, int code,
                                      void (KeloTuvoModel::*signal)(QList<Item *> *, int))
{
    QList<Item *> *result = nullptr;
    // An empty body leaves the result null and the transport code in place.
    if (!body.isEmpty())
        code = parseReply<Handler>(result, body);
    announceRecords(signal, result, code);
}

template <typename Request>
QByteArray KeloTuvoModel::takeReply(Request *&field, const QString &sessionName, int &code)
{
    // The session is closed before the request it carried is freed.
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
    // A new list is allocated on every call; receivers of the signal, or freeRecords, take
    // ownership of it.
    result = new Result;
    Handler handler(result);
    return runXmlHandler(handler, body);
}

template <typename Result, typename... Params, typename... Args>
void KeloTuvoModel::announceRecords(void (KeloTuvoModel::*signal)(Result *, Params...),
                                    Result *result, Args... args)
{
    // A null result is still emitted so that listeners learn the code; only real records go
    // unannounced when nothing is connected.
    if (result && !isSignalConnected(QMetaMethod::fromSignal(signal))) {
        freeRecords(result);
        return;
    }
    emit(this->*signal)(result, args...);
}

template <typename Item>
void KeloTuvoModel::freeRecords(QList<Item *> *list)
{
    qDeleteAll(*list);
    delete list;
}

template <typename Request>
void KeloTuvoModel::finishResultReply(Request *&field, const QString &sessionName,
                                      void (KeloTuvoModel::*signal)(int))
{
    int code = 0;
    const QByteArray body = takeReply(field, sessionName, code);
    isHttpRunning = false;
    announceResult(body, code, signal);
}

template <typename Request, typename Setup>
void KeloTuvoModel::sendForResult(Request *&field, TuvoProtocolType kind,
                                  const QString &sessionName, Protocol::BaseStringMethod method,
                                  Setup setup, void (KeloTuvoModel::*signal)(int))
{
    // Every such request writes: a POST.
    sendRequest(field, kind, sessionName, 1, method, setup, [this, &field, sessionName, signal] {
        // The field is captured by reference, so the reply reads whatever request the member holds
        // at that moment.
        finishResultReply(field, sessionName, signal);
    });
}

template <typename Handler, typename Request, typename Result>
void KeloTuvoModel::finishParsedReply(Request *&field, const QString &sessionName,
                                      Result *&result,
                                      void (KeloTuvoModel::*signal)(Result *, int))
{
    int code = 0;
    const QByteArray body = takeReply(field, sessionName, code);
    if (!body.isEmpty())
        code = parseReply<Handler>(result, body);
    isHttpRunning = false;
    // After an empty body the signal gets null even though the result member may still point to an
    // earlier list.
    announceRecords(signal, body.isEmpty() ? nullptr : result, code);
}

template <typename Item>
QList<QString> KeloTuvoModel::statusIds(const QList<Item *> &items)
{
    QList<QString> ids;
    for (const Item *item : items)
        ids.append(item->statusId);
    return ids;
}

template <typename Handler, typename Request, typename Item>
void KeloTuvoModel::finishCountedPage(Request *&field, const QString &sessionName,
                                      const CountedPage<Item> &page)
{
    int code = 0;
    const QByteArray body = takeReply(field, sessionName, code);
    if (!body.isEmpty()) {
        // A parse writes straight into the page's bound list member.
        code = parseReply<Handler>(page.list, body);
        if (code == KeloNoError) {
            // Announced from the follow-up, with its code; the busy flag stays set till then.
            sendCounts(page.counts, page.countsSession, statusIds(*page.list), page.countsSlot);
            return;
        }
    }
    isHttpRunning = false;
    // A page that parsed with an error code is announced without counts.
    announceRecords(page.signal, body.isEmpty() ? nullptr : page.list, code);
}

template <typename Item>
void KeloTuvoModel::finishPageCounts(const CountedPage<Item> &page)
{
    int code = 0;
    const QByteArray body = takeReply(page.counts, page.countsSession, code);
    isHttpRunning = false;
    if (body.isEmpty()) {
        // The page is never announced: free it rather than leave it behind.
        qDeleteAll(*page.list);
        delete page.list;
        page.list = nullptr;
        // Emitted directly because there is nothing for announceRecords to free.
        emit(this->*page.signal)(nullptr, code);
        return;
    }
    code = mergeCountsReply(body, *page.list);
    announceRecords(page.signal, page.list, code);
}

template <typename Item>
void KeloTuvoModel::dropPendingPage(const CountedPage<Item> &page)
{
    // With no counts request pending there is nothing to drop, and the list is left as it is.
    if (!page.counts)
        return;
    KeloSession::abandonSession(page.countsSession);
    delete page.counts;
    page.counts = nullptr;
    if (page.list) {
        qDeleteAll(*page.list);
        delete page.list;
        page.list = nullptr;
    }
}

template <typename Merge>
int KeloTuvoModel::readCountsReply(const QByteArray &body, Merge merge)
{
    QList<StatusCountsItem *> counts;
    int code;
    {
        XmlHandlerStatusCounts handler(&counts);
        code = runXmlHandler(handler, body);
    }
    // Counts are merged only from a document that parsed without error, but the parsed entries are
    // freed in every case.
    if (code == KeloNoError)
        merge(qAsConst(counts));
    qDeleteAll(counts);
    return code;
}

template <typename Item>
int KeloTuvoModel::mergeCountsReply(const QByteArray &body, QList<Item *> &items)
{
    return readCountsReply(body, [&](const QList<StatusCountsItem *> &counts) {
        for (Item *item : items) {
            for (const StatusCountsItem *entry : counts) {
                // The first entry with a matching id wins. For example, for a page with ids 5 and
                // 7 and a reply listing only 7, item 5 keeps the counts it had.
                if (entry->statusId == item->statusId) {
                    item->commentCount = entry->commentCount;
                    item->transmitCount = entry->transmitCount;
                    break;
                }
            }
        }
    });
}

#endif
