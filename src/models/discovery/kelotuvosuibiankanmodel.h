#ifndef KELOTUVOSUIBIANKANMODEL_H
#define KELOTUVOSUIBIANKANMODEL_H

#include "kelotuvopostlist.h"
#include "statusrecords.h"

class KeloTuvoModel;

// The public timeline: the 20 most recent posts of everybody. It has no older pages and no
// cache: a refresh or a page up asks for the newest posts again, a page down does nothing.
class KeloTuvoSuiBianKanModel : public KeloTuvoPostList<PublicTimelineItem>
{
    Q_OBJECT
public:
    explicit KeloTuvoSuiBianKanModel(KeloTuvoModel *model, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return postRoleNames(); }

    Q_INVOKABLE void getSuiBianKanFromModel(int type);
    Q_INVOKABLE QString getSuiBianKanStudusId(int index) { return idAt(index, &PublicTimelineItem::statusId); }
    Q_INVOKABLE QString getImageAddress(int cata, int index) { return imageAt(cata, index); }
    Q_INVOKABLE void clearData() { removeAllItems(); }

public slots:
    void getUserTimelineFinished(QList<PublicTimelineItem *> *list, int errorCode);

signals:
    void getPublicTimelineItemResult(int errCode);

private:
    KeloTuvoModel *m_Model;
    int getTweetPage = 1; // 1 until the first answer after a refresh replaced the rows
};

#endif
