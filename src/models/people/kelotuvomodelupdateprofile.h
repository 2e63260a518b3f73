#ifndef KELOTUVOMODELUPDATEPROFILE_H
#define KELOTUVOMODELUPDATEPROFILE_H

#include <QObject>
#include <QString>

class KeloTuvoModel;

// Sends a new screen name and gender for the logged-in user.
class KeloTuvoModelUpdateProfile : public QObject
{
    Q_OBJECT
    // True from sending an update until its result was announced.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    KeloTuvoModelUpdateProfile(KeloTuvoModel *model, QObject *parent = nullptr);

    bool busy() const { return m_busy; }

    // -1 when sending starts, then the result's code.
    Q_INVOKABLE void updateProfile(QString userName, QString gender);

public slots:
    void finishUpdate(int errCode);
    // The request in flight was dropped: no answer will come.
    void requestCancelled();

signals:
    void getUpdateResult(int errCode);
    void busyChanged();

private:
    void setBusy(bool busy);

    KeloTuvoModel *m_Model;
    bool m_busy = false;
};

#endif
