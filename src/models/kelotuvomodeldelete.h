#ifndef KELOTUVOMODELDELETE_H
#define KELOTUVOMODELDELETE_H

#include <QObject>

class KeloTuvoModel;

// Deletes one of the user's posts. Removing its row from a list is the page's business.
class KeloTuvoModelDelete : public QObject
{
    Q_OBJECT
    // True from sending a deletion until its answer was passed on.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit KeloTuvoModelDelete(QObject *parent = nullptr);

    bool busy() const { return m_busy; }

    Q_INVOKABLE void deleteStatus(qint64 statusID);
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();

public slots:
    void deleteFinish(int errCode);

signals:
    void getDeleteResult(int errCode);
    void busyChanged();

private:
    void setBusy(bool busy);

    KeloTuvoModel *m_Model;
    bool m_busy = false;
};

#endif
