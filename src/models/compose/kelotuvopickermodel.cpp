/*
 * Supplies the topic and contact pickers with their role tables and cell values, and the shared
 * base with its setters, count and grouping. The template model picks its role table by overload
 * on a null pointer of its item type and reads each cell through pickerValue, so a new role needs
 * the enum, the table and the switch of that item type.
 */
#include "kelotuvopickermodel.h"

#include "chinesecode.h"

// Chosen by overload resolution only; the pointer is never read. The pages read the fields by
// these names.
QHash<int, QByteArray> pickerRoleNames(const _topicItem *)
{
    return {{PickerNameRole, "name"}, {PickerAlphabetRole, "alphabet"}};
}

QHash<int, QByteArray> pickerRoleNames(const _contactItem *)
{
    return {{PickerNameRole, "name"},
            {PickerAlphabetRole, "alphabet"},
            {PickerPortraitRole, "portrait"},
            {PickerIsVipRole, "isVip"}};
}

QVariant pickerValue(const _topicItem &item, int role)
{
    // Topics have no portrait or VIP flag, so those roles give an invalid QVariant.
    switch (role) {
    case PickerNameRole:
        return item.name;
    case PickerAlphabetRole:
        return item.alpha;
    default:
        return QVariant();
    }
}

QVariant pickerValue(const _contactItem &item, int role)
{
    switch (role) {
    case PickerNameRole:
        return item.name;
    case PickerAlphabetRole:
        return item.alpha;
    case PickerPortraitRole:
        return item.portrait;
    case PickerIsVipRole:
        return item.isVip;
    default:
        return QVariant();
    }
}

KeloTuvoPickerBase::KeloTuvoPickerBase(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : QAbstractListModel(parent)
    , m_Model(model)
    , m_store(store)
{
}

void KeloTuvoPickerBase::setListHeaderText(QString header)
{
    m_header = header;
}

void KeloTuvoPickerBase::setListTailText(QString tail)
{
    m_tail = tail;
}

int KeloTuvoPickerBase::getCount()
{
    return rowCount();
}

void KeloTuvoPickerBase::removeAllItemList()
{
    // The count is announced after the rows are gone, so a page reading reflashCount then gets 0.
    removeAllRows();
    emit reflashCountChanged();
}

QString KeloTuvoPickerBase::groupOf(const QString &name) const
{
    const QString letter = ChineseCode().getInitialLetter(name);
    // A single space from getInitialLetter marks a name without an index letter; such a name is
    // filed under the tail text.
    return letter == QLatin1String(" ") ? m_tail : letter;
}

QString KeloTuvoTopicPickerModel::getTopicByIndex(int index)
{
    return fieldAt(index, &_topicItem::name);
}

void KeloTuvoTopicPickerModel::selectTopicItemFinished()
{
    emit selectTopicItem();
}

QString KeloTuvoContactPickerModel::getContactByIndex(int index)
{
    return fieldAt(index, &_contactItem::name);
}

QString KeloTuvoContactPickerModel::getContactIDByIndex(int index)
{
    return fieldAt(index, &_contactItem::id);
}

void KeloTuvoContactPickerModel::selectContactItemFinished()
{
    emit selectContactItem();
}
