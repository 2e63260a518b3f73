/*
 * Sends the logged-in user's new screen name and gender through the facade and reports the
 * outcome. busy stays true from the send until the facade's answer or a cancellation.
 */
#include "kelotuvomodelupdateprofile.h"

#include "kelotuvomodel.h"

KeloTuvoModelUpdateProfile::KeloTuvoModelUpdateProfile(KeloTuvoModel *model, QObject *parent)
    : QObject(parent)
    , m_Model(model)
{
    connect(m_Model, &KeloTuvoModel::finishedUpdateProfile,
            this, &KeloTuvoModelUpdateProfile::finishUpdate);
}

void KeloTuvoModelUpdateProfile::setBusy(bool busy)
{
    // Unchanged values return early, so busyChanged fires only on a real change.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void KeloTuvoModelUpdateProfile::updateProfile(QString userName, QString gender)
{
    setBusy(true);
    emit getUpdateResult(-1);
    m_Model->keloTuvoModelUpdateProfile(userName, gender);
}

void KeloTuvoModelUpdateProfile::finishUpdate(int errCode)
{
    setBusy(false);
    emit getUpdateResult(errCode);
}

void KeloTuvoModelUpdateProfile::requestCancelled() { setBusy(false); }
