#ifndef KELOTUVOCONTENTCOMMENT_H
#define KELOTUVOCONTENTCOMMENT_H

#include "kelotuvopostlist.h"
#include "statusrecords.h"

class KeloTuvoModel;

// The comments of one post. The window covers whole service pages of ten comments, at most
// five of them: pageNumForScrollUp names the page just above it (0 when it starts at page 1)
// and pageNumForScrollDown the page just below it. Comments are not cached: paging up asks
// the service again.
class KeloTuvoContentComment : public KeloTuvoPostList<CommentsItem>
{
    Q_OBJECT
public:
    explicit KeloTuvoContentComment(KeloTuvoModel *model, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // commentId is the id of the post whose comments are shown, as decimal text; a text that
    // is no id is answered with 40031 (no such post) and nothing is sent.
    Q_INVOKABLE void getContentCommentFromModel(const QString &commentId, int type);
    // The id of the post a row comments on; "" for a row that does not exist.
    Q_INVOKABLE QString getContentCommentStudusId(int aListIndex) { return idAt(aListIndex, &CommentsItem::statusId); }
    // The id of a row's comment, for a reply to it; "" for a row that does not exist.
    Q_INVOKABLE QString getContentCommentId(int aListIndex) { return idAt(aListIndex, &CommentsItem::commentsId); }
    Q_INVOKABLE void removeAllItemList() { removeAllItems(); }

    int scrollUpPage() const { return pageNumForScrollUp; }
    int scrollDownPage() const { return pageNumForScrollDown; }

public slots:
    void getCommentsByIdFinished(QList<CommentsItem *> *list, int errorCode);

signals:
    void getContentCommentResult(int errCode);

private:
    void takePage(const QList<CommentsItem *> &list);

    KeloTuvoModel *m_Model;
    int pageNumForScrollUp = 0;
    int pageNumForScrollDown = 2;
};

#endif
