#ifndef KELOCOMMENTTOMEMODEL_H
#define KELOCOMMENTTOMEMODEL_H

#include "kelotuvopagingmodel.h"
#include "statusrecords.h"

class KeloTuvoModel;
class ListStore;

// The comments made to the user, with the post each comments on: ten per page, paged by
// comment id, the newest ten rows parked in the comments-to-me table when the window passes 50.
class KeloCommentToMeModel : public KeloTuvoPagingModel<CommentsItem>
{
    Q_OBJECT
public:
    KeloCommentToMeModel(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void getKeloCommentToMeFromModel(int type);
    Q_INVOKABLE QString getCommentId(int index) { return idAt(index, &CommentsItem::commentsId); }
    // The post the comment is on.
    Q_INVOKABLE QString getCommentOriginalId(int index) { return idAt(index, &CommentsItem::statusId); }
    Q_INVOKABLE QString getCommentUserId(int index) { return textAt(index, &CommentsItem::commentUserId); }
    Q_INVOKABLE QString getCommentRetweetedId(int index) { return textAt(index, &CommentsItem::retweetedId); }
    Q_INVOKABLE QString getCommentUserName(int index) { return textAt(index, &CommentsItem::name); }
    // Removes the comments on that post.
    Q_INVOKABLE void deleteItemByStatusId(const QString &aStatusId) { removeItemsWithId(aStatusId, &CommentsItem::statusId); }
    Q_INVOKABLE void removeAllItemList() { removeAllItems(); }

public slots:
    void getCommentToMeFinished(QList<CommentsItem *> *list, int errorCode);

signals:
    void getCommentToMeResult(int errCode);
    void clearUnread(int type);

private:
    QString textAt(int row, QString CommentsItem::*field) const;
    void requestPage(int page, qint64 maxId) override;
    void announce(int code) override { emit getCommentToMeResult(code); }
    void refreshAnswered(const QList<CommentsItem *> &) override;
    void parkRows(int from, int to) override;
    void readParked(QList<CommentsItem *> &list, const QString &afterId, int count) override;
    void clearParked() override;
    bool hasParked() override;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
};

#endif
