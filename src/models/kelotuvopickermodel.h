#ifndef KELOTUVOPICKERMODEL_H
#define KELOTUVOPICKERMODEL_H

#include "historyitems.h"

#include <QAbstractListModel>
#include <QList>

class ChineseCode;

// Role numbers the composer's topic and contact pickers were written against.
enum PickerRole { PickerNameRole = 33, PickerAlphabetRole, PickerPortraitRole, PickerIsVipRole };

QHash<int, QByteArray> pickerRoleNames(const _topicItem *);
QHash<int, QByteArray> pickerRoleNames(const _contactItem *);
QVariant pickerValue(const _topicItem &item, int role);
QVariant pickerValue(const _contactItem &item, int role);

// The group a name is filed under: its index letter, or the tail text when it has none.
QString pickerGroup(ChineseCode *code, const QString &name, const QString &tail);

// The rows of a composer picker (topics or contacts), owned by the model. The rows are
// replaced as a whole: the old rows go in one removal, the new ones come in one insertion.
template <class Item>
class KeloTuvoPickerModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    ~KeloTuvoPickerModel() override { qDeleteAll(m_itemList); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_itemList.size();
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return QVariant();
        return pickerValue(*m_itemList.at(index.row()), role);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        return pickerRoleNames(static_cast<const Item *>(nullptr));
    }

protected:
    // Removes and deletes every row in one notification.
    void removeAllRows()
    {
        if (m_itemList.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), 0, m_itemList.size() - 1);
        const QList<Item *> rows = m_itemList;
        m_itemList.clear();
        endRemoveRows();
        qDeleteAll(rows);
    }

    // Makes rows the model's rows; the model has none when this is called.
    void showRows(const QList<Item *> &rows)
    {
        if (rows.isEmpty())
            return;
        beginInsertRows(QModelIndex(), 0, rows.size() - 1);
        m_itemList = rows;
        endInsertRows();
    }

    // A field of the row at index, "" past the rows.
    QString fieldAt(int index, QString Item::*field) const
    {
        if (index < 0 || index >= m_itemList.size())
            return QString();
        return m_itemList.at(index)->*field;
    }

    QList<Item *> m_itemList;
};

#endif
