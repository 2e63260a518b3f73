/*
 * Pages through posts that mention the user, keyed by status id, ten posts per request. Rows that
 * leave the window go to the mentions table, and a refresh asks to clear the unread count of
 * mentions.
 */
#include "kelotuvoatmemodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
constexpr int pageSize = 10;
// The kind passed to clearUnread for mentions.
constexpr int mentionsUnread = 2;
}

KeloTuvoAtMeModel::KeloTuvoAtMeModel(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : KeloTuvoPagingModel<MentionItem>({pageSize, &MentionItem::statusId}, parent)
    , m_Model(model)
    , m_store(store)
{
    m_store->createAtMeTable();
    connect(m_Model, &KeloTuvoModel::mentionfinished, this, &KeloTuvoAtMeModel::getAtMeFinished);
}

QVariant KeloTuvoAtMeModel::data(const QModelIndex &index, int role) const
{
    const MentionItem *item = itemAt(index);
    return item ? postValue(*item, role) : QVariant();
}

void KeloTuvoAtMeModel::requestPage(int page, qint64 maxId)
{
    // Uses this file's page size of 10, not a window value.
    m_Model->keloTuvoModelGetMentions(pageSize, page, 0, maxId);
}

void KeloTuvoAtMeModel::refreshed(const QList<MentionItem *> &)
{
    emit clearUnread(mentionsUnread);
}

// The store writes the rows of the current list from from to to.
void KeloTuvoAtMeModel::parkRows(int from, int to) { m_store->writeAtMeList(*m_itemList, from, to); }

void KeloTuvoAtMeModel::readParked(QList<MentionItem *> &list, const QString &afterId, int count)
{
    m_store->readAtMeList(list, afterId, count);
}

void KeloTuvoAtMeModel::clearParked() { m_store->deleteAtMeTable(); }
// Any non-zero count means rows are parked.
bool KeloTuvoAtMeModel::hasParked() { return m_store->getAtMeCount() != 0; }
