// What the composer keeps for the current user: recently used topics, frequent contacts, and
// drafts of what was being written.

#include "liststore.h"

#include "cachetable.h"

using namespace CacheSchema;

namespace {

// A write that finds the history at its limit drops the oldest row first, so a full topic history
// of 100 rows stays at 100 after a new topic is added.
const int topicLimit = 100;
const int contactLimit = 20;

// Column order here must match both the bind order in the write methods and the order of
// row.text() calls in readTopic and readContact.
const QString topicColumns = QStringLiteral("topic, section");
const QString contactColumns = QStringLiteral("contact, section, portrait, vip, id");

// History reads list the rows by index letter, rows of one letter in the order they came.
const QString bySection = QStringLiteral("ORDER BY section ASC, rowid");

// Reads the columns in topicColumns order; the new item has no owner but the caller.
_topicItem *readTopic(CacheRow &row)
{
    auto *topic = new _topicItem;
    topic->name = row.text();
    topic->alpha = row.text();
    return topic;
}

_contactItem *readContact(CacheRow &row)
{
    auto *contact = new _contactItem;
    contact->name = row.text();
    contact->alpha = row.text();
    contact->portrait = row.text();
    contact->isVip = row.flag();
    contact->id = row.text();
    return contact;
}

// Adds one row to a history that keeps at most limit rows: at the limit the oldest row goes
// first. One transaction: a row that is refused (its name is stored already) also keeps the
// oldest row in place.
void writeHistoryRow(const QSqlDatabase &db, const CacheTable &history, int limit,
                     const QString &columns, const RowBinder &bind)
{
    // commit() runs only after a successful insert; otherwise the transaction is rolled back,
    // which also brings back the oldest row removed just before.
    CacheTransaction transaction(db);
    // With 20 contacts stored and a limit of 20, count() gives 20, so the oldest row goes before
    // the insert. If that removal fails, nothing is written.
    if (history.count() >= limit && !history.removeOldest())
        return;
    if (history.insert(columns, bind))
        transaction.commit();
}

// Appends every row read; returns whether the query ran.
template <class Item>
bool appendRows(QList<Item *> &list, const CacheTable &history, const QString &columns,
                const QString &clauses, const QVariantList &values, Item *(*read)(CacheRow &))
{
    // Each row is turned into an item by read and appended; rows already in list stay in front.
    return history.selectRows(columns, clauses, values,
                              [&](CacheRow &row) { list.append(read(row)); });
}

// Wraps the text so LIKE matches it anywhere in the name: "ab" becomes "%ab%". A % or _ typed by
// the user still acts as a wildcard.
QVariantList containing(const QString &text)
{
    return {QString(QLatin1Char('%') + text + QLatin1Char('%'))};
}

}

void ListStore::writeTopicToDB(const _topicItem &topic)
{
    writeHistoryRow(m_db, table(RecentTopic, m_userId), topicLimit, topicColumns,
                    [&](QSqlQuery &query) { bindRow(query, topic.name, topic.alpha); });
}

void ListStore::writeContactToDB(const _contactItem &contact)
{
    writeHistoryRow(m_db, table(FrequentContact, m_userId), contactLimit, contactColumns,
                    [&](QSqlQuery &query) {
                        // isVip is bound through cacheValue(bool), so it is stored as 0 or 1 and
                        // read back by row.flag().
                        bindRow(query, contact.name, contact.alpha, contact.portrait,
                                contact.isVip, contact.id);
                    });
}

void ListStore::readTopicFromDB(QList<_topicItem *> &list)
{
    appendRows(list, table(RecentTopic, m_userId), topicColumns, bySection, {}, readTopic);
}

void ListStore::readContactFromDB(QList<_contactItem *> &list)
{
    appendRows(list, table(FrequentContact, m_userId), contactColumns, bySection, {},
               readContact);
}

bool ListStore::searchTopicFromDB(QList<_topicItem *> &list, const QString &text)
{
    return appendRows(list, table(RecentTopic, m_userId), topicColumns,
                      QStringLiteral("WHERE topic LIKE ? ORDER BY rowid"), containing(text),
                      readTopic);
}

bool ListStore::searchContactFromDB(QList<_contactItem *> &list, const QString &text)
{
    return appendRows(list, table(FrequentContact, m_userId), contactColumns,
                      QStringLiteral("WHERE contact LIKE ? ORDER BY rowid"), containing(text),
                      readContact);
}

// Removes the row inserted first, whatever its index letter.
bool ListStore::deleteFirstTopicRecord()
{
    return table(RecentTopic, m_userId).removeOldest();
}

bool ListStore::deleteFirstContactRecord()
{
    return table(FrequentContact, m_userId).removeOldest();
}

namespace {
// The order of these fields must match the order of the row.text() calls in readDraft;
// draftColumns puts the key first to match the bind order in writeDraft.
const QString draftFields =
        QStringLiteral("kind, statusId, commentId, text, picture, latitude, longitude, place");
const QString draftColumns = QStringLiteral("draftKey, ") + draftFields;
const QString byDraftKey = QStringLiteral("WHERE draftKey = ?");
}

bool ListStore::writeDraft(const DraftItem &draft)
{
    // replace puts this row in place of a row with the same UNIQUE value; draft.key() is bound
    // first to match draftColumns.
    return table(Draft, m_userId).replace(draftColumns, [&](QSqlQuery &query) {
        bindRow(query, draft.key(), draft.kind, draft.statusId, draft.commentId, draft.text,
                draft.picture, draft.latitude, draft.longitude, draft.place);
    });
}

bool ListStore::readDraft(DraftItem &draft)
{
    bool found = false;
    // The key comes from kind, statusId and commentId: for example "reply", "5" and "9" give
    // "reply/5/9". When no row matches, draft is left as it was and false is returned.
    table(Draft, m_userId).selectRows(draftFields, byDraftKey, {draft.key()}, [&](CacheRow &row) {
        draft.kind = row.text();
        draft.statusId = row.text();
        draft.commentId = row.text();
        draft.text = row.text();
        draft.picture = row.text();
        draft.latitude = row.text();
        draft.longitude = row.text();
        draft.place = row.text();
        found = true;
    });
    return found;
}

bool ListStore::deleteDraft(const DraftItem &draft)
{
    // The result says whether the statement ran, not whether a draft was there to delete.
    return table(Draft, m_userId).remove(byDraftKey, {draft.key()});
}
