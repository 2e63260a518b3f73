/*
 * Supplies the mentions list's request, unread signal and mentions-table parking to the shared
 * paging base, which is fed by the facade's mentionfinished signal.
 */
#include "kelotuvoatmemodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
// Ten posts per request and per cache read; beyond 50 rows the newest ten are parked when
// paging down and the oldest ten dropped when paging up.
constexpr KeloPagingModel::Window mentionsWindow{10, 10, 10, 50};
constexpr int mentionsUnread = 2;
}

KeloTuvoAtMeModel::KeloTuvoAtMeModel(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : KeloTuvoPagingModel<MentionItem>(mentionsWindow, &MentionItem::statusId, parent)
    , m_Model(model)
    , m_store(store)
{
    // Created first so the base can park rows from the start.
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
    // The third argument is 0 for every mentions request.
    m_Model->keloTuvoModelGetMentions(m_window.pageSize, page, 0, maxId);
}

void KeloTuvoAtMeModel::refreshAnswered(const QList<MentionItem *> &)
{
    // Each answered refresh emits clearUnread with mentionsUnread.
    emit clearUnread(mentionsUnread);
}

// Writes rows from..to of the current list to the mentions table.
void KeloTuvoAtMeModel::parkRows(int from, int to) { m_store->writeAtMeList(*m_itemList, from, to); }

void KeloTuvoAtMeModel::readParked(QList<MentionItem *> &list, const QString &afterId, int count)
{
    m_store->readAtMeList(list, afterId, count);
}

void KeloTuvoAtMeModel::clearParked() { m_store->deleteAtMeTable(); }
bool KeloTuvoAtMeModel::hasParked() { return m_store->hasAtMeRows(); }
