#ifndef KELOTUVOPICKERMODEL_H
#define KELOTUVOPICKERMODEL_H

#include "historyitems.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

class KeloTuvoModel;
class ListStore;

// Role numbers the composer's topic and contact pickers were written against.
enum PickerRole { PickerNameRole = 33, PickerAlphabetRole, PickerPortraitRole, PickerIsVipRole };

QHash<int, QByteArray> pickerRoleNames(const _topicItem *);
QHash<int, QByteArray> pickerRoleNames(const _contactItem *);
QVariant pickerValue(const _topicItem &item, int role);
QVariant pickerValue(const _contactItem &item, int role);

// What every composer picker offers the pages, whatever its rows: the store they come from,
// the texts of the first and the last group, and the number of rows, announced whenever the
// rows change. moc cannot read a template, so this part is not one.
class KeloTuvoPickerBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int reflashCount READ getCount NOTIFY reflashCountChanged)
public:
    KeloTuvoPickerBase(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    Q_INVOKABLE void setListHeaderText(QString header);
    Q_INVOKABLE void setListTailText(QString tail);
    Q_INVOKABLE int getCount();
    Q_INVOKABLE void removeAllItemList();

signals:
    void reflashCountChanged();

protected:
    // Removes and deletes every row in one notification.
    virtual void removeAllRows() = 0;
    // The group a name is filed under: its index letter, or the tail text when it has none.
    QString groupOf(const QString &name) const;

    KeloTuvoModel *m_Model; // sends nothing; kept for the pages' common construction
    ListStore *m_store;
    QString m_header;
    QString m_tail;
};

// The rows of a composer picker (topics or contacts), owned by the model. The rows are
// replaced as a whole: the old rows go in one removal, the new ones come in one insertion.
template <class Item>
class KeloTuvoPickerModel : public KeloTuvoPickerBase
{
public:
    using KeloTuvoPickerBase::KeloTuvoPickerBase;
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
    void removeAllRows() override
    {
        if (m_itemList.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), 0, m_itemList.size() - 1);
        const QList<Item *> rows = m_itemList;
        m_itemList.clear();
        endRemoveRows();
        qDeleteAll(rows);
    }

    // Makes rows, which the model takes over, the model's rows in place of the old ones.
    void replaceRows(const QList<Item *> &rows)
    {
        removeAllRows();
        if (!rows.isEmpty()) {
            beginInsertRows(QModelIndex(), 0, rows.size() - 1);
            m_itemList = rows;
            endInsertRows();
        }
        emit reflashCountChanged();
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

// A picker of topics: the pages read a row's topic and say when one was chosen.
class KeloTuvoTopicPickerModel : public KeloTuvoPickerModel<_topicItem>
{
    Q_OBJECT
public:
    using KeloTuvoPickerModel<_topicItem>::KeloTuvoPickerModel;

    Q_INVOKABLE QString getTopicByIndex(int index);
    Q_INVOKABLE void selectTopicItemFinished();

signals:
    void selectTopicItem();
};

// A picker of contacts: the pages read a row's name and user id and say when one was chosen.
class KeloTuvoContactPickerModel : public KeloTuvoPickerModel<_contactItem>
{
    Q_OBJECT
public:
    using KeloTuvoPickerModel<_contactItem>::KeloTuvoPickerModel;

    Q_INVOKABLE QString getContactByIndex(int index);
    Q_INVOKABLE QString getContactIDByIndex(int index);
    Q_INVOKABLE void selectContactItemFinished();

signals:
    void selectContactItem();
};

#endif
