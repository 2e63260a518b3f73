#include "kelotuvomessagelistmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
constexpr int pageSize = 10;
// Ten messages a page, read back, parked and dropped ten at a time, at most 50 rows.
const KeloPagingModel::Window messageWindow{pageSize, pageSize, pageSize, 50};
constexpr int directMessagesUnread = 3;

int readableCode(int errorCode) { return errorCode == ParseXMLError ? 400 : errorCode; }
}

KeloTuvoMessageListModel::KeloTuvoMessageListModel(KeloTuvoModel *model, ListStore *store,
                                                   QObject *parent)
    : KeloTuvoPagingModel<MessageItem>(messageWindow, &MessageItem::m_messageId, parent)
    , m_Model(model)
    , m_store(store)
{
    m_store->createMessageListTable();
    connect(m_Model, &KeloTuvoModel::finishedGetMessageList,
            this, &KeloTuvoMessageListModel::getMessageList);
    connect(m_Model, &KeloTuvoModel::sendMessageDone,
            this, &KeloTuvoMessageListModel::sendMessageFeedBack);
    connect(m_Model, &KeloTuvoModel::deleteMessageDone,
            this, &KeloTuvoMessageListModel::deleteMessageFeedBack);
}

QHash<int, QByteArray> KeloTuvoMessageListModel::roleNames() const
{
    return {{ImageAddressRole, "imageAddress"},
            {SenderIdRole, "senderId"},
            {ShortTextRole, "shortText"},
            {DateInfoRole, "dateInfo"},
            {IsVipRole, "isVip"},
            {ServiceTimeRole, "serviceTime"}};
}

QVariant KeloTuvoMessageListModel::data(const QModelIndex &index, int role) const
{
    const MessageItem *item = itemAt(index);
    if (!item)
        return QVariant();
    switch (role) {
    case ImageAddressRole: return item->m_senderInfo.profile_image_url;
    case SenderIdRole: return item->m_senderScreenName; // the screen name, as the pages show it
    case ShortTextRole: return item->m_text;
    case DateInfoRole: return item->m_createAt;
    case IsVipRole: return item->m_senderInfo.verified;
    case ServiceTimeRole:
        return item->m_serviceTime.isEmpty() ? item->m_createAt : item->m_serviceTime;
    }
    return QVariant();
}

void KeloTuvoMessageListModel::requestPage(int page, qint64 maxId)
{
    m_Model->keloTuvoModelGetMessageList(page, 0, maxId ? QString::number(maxId) : QString(),
                                         pageSize);
}

void KeloTuvoMessageListModel::refreshAnswered(const QList<MessageItem *> &)
{
    emit clearUnread(directMessagesUnread);
}

void KeloTuvoMessageListModel::parkRows(int from, int to)
{
    m_store->writeMessageList(*m_itemList, from, to);
}

void KeloTuvoMessageListModel::readParked(QList<MessageItem *> &list, const QString &afterId,
                                          int count)
{
    m_store->readMessageList(list, afterId, count);
}

void KeloTuvoMessageListModel::clearParked() { m_store->deleteMessageListTable(); }
bool KeloTuvoMessageListModel::hasParked() { return m_store->getMessagePageCount() != 0; }

void KeloTuvoMessageListModel::sendMessageContent(QString aDesId, QString aContent)
{
    emit sendMessageFinished(-1);
    m_Model->keloTuvoModelSendMessage(aDesId, aContent);
}

void KeloTuvoMessageListModel::deleteTheMessage(int index)
{
    if (!isRow(index))
        return;
    emit deleteMessageFinished(-1);
    m_Model->keloTuvoModelDeleteMessage(m_itemList->at(index)->m_messageId);
}

void KeloTuvoMessageListModel::removeTheMessage(int index)
{
    if (isRow(index))
        removeItems(index, index);
}

void KeloTuvoMessageListModel::sendMessageFeedBack(int errorCode)
{
    emit sendMessageFinished(readableCode(errorCode));
}

void KeloTuvoMessageListModel::deleteMessageFeedBack(int errorCode)
{
    emit deleteMessageFinished(readableCode(errorCode));
}

QString KeloTuvoMessageListModel::field(int row, QString MessageItem::*member) const
{
    return isRow(row) ? m_itemList->at(row)->*member : QString("");
}

QString KeloTuvoMessageListModel::getSenderImagebyIndex(int index)
{
    return isRow(index) ? m_itemList->at(index)->m_senderInfo.profile_image_url : QString("");
}

bool KeloTuvoMessageListModel::getVipbyIndex(int index)
{
    return isRow(index) ? m_itemList->at(index)->m_senderInfo.verified : true;
}
