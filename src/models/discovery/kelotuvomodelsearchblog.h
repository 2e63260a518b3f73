#ifndef KELOTUVOMODELSEARCHBLOG_H
#define KELOTUVOMODELSEARCHBLOG_H

#include "kelotuvonumberedpagingmodel.h"
#include "statusrecords.h"

class KeloTuvoModel;
class ListStore;

// The posts found by a search, with their comment and repost counts, paged 10 at a time over a
// window of 50 rows; rows that scroll out at the top are parked in the post-search table.
class KeloTuvoModelSearchBlog : public KeloTuvoNumberedPagingModel<StatusShowItem>
{
    Q_OBJECT
public:
    KeloTuvoModelSearchBlog(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return postRoleNames(); }

    // A refresh starts a new search for searchContent; paging asks for more of the last one.
    Q_INVOKABLE void searchBlogFromModel(int type, QString searchContent);
    Q_INVOKABLE QString getStudusId(int aListIndex);
    Q_INVOKABLE QString getImageAddress(int cata, int index) { return imageAt(cata, index); }
    // The text of the last new search, which paging follows.
    Q_INVOKABLE QString lastSearch() const { return m_searchContent; }
    Q_INVOKABLE bool hasData() const { return !m_itemList->isEmpty(); }
    Q_INVOKABLE void clearData() { removeAllItems(); }

public slots:
    void searchBlogFinished(QList<StatusShowItem *> *aListFirstPage, int errorCode);

signals:
    void searchBlogResult(int errCode);

private:
    void requestPage(int page) override;
    void announce(int code) override { emit searchBlogResult(code); }
    void parkRow(const StatusShowItem &item) override;
    void readParked(QList<StatusShowItem *> &list, int count) override;
    int parkedCount() override;
    void clearParked() override;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
    QString m_searchContent;        // the text of the last refresh
};

#endif
