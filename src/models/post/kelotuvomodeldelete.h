#ifndef KELOTUVOMODELDELETE_H
#define KELOTUVOMODELDELETE_H

#include <QObject>
#include <QString>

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

    // Deletes the post with this id, given as decimal text: getDeleteResult(-1) now and the
    // answer's code later. A text that is no id is answered with 40031 (no such post) at once
    // and nothing is sent.
    Q_INVOKABLE void deleteStatus(const QString &statusID);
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
