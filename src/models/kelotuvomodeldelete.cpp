#include "kelotuvomodeldelete.h"

#include "kelotuvomodel.h"

KeloTuvoModelDelete::KeloTuvoModelDelete(QObject *parent)
    : QObject(parent)
    , m_Model(KeloTuvoModel::GetInstance())
{
    connectModel();
}

void KeloTuvoModelDelete::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void KeloTuvoModelDelete::deleteStatus(qint64 statusID)
{
    setBusy(true);
    emit getDeleteResult(-1);
    m_Model->keloTuvoModelDestroyStatus(statusID);
}

void KeloTuvoModelDelete::connectModel()
{
    disConnectModel();
    connect(m_Model, &KeloTuvoModel::finishedDestroyStatus, this, &KeloTuvoModelDelete::deleteFinish);
}

void KeloTuvoModelDelete::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::finishedDestroyStatus,
               this, &KeloTuvoModelDelete::deleteFinish);
}

void KeloTuvoModelDelete::deleteFinish(int errCode)
{
    // Every delete object hears every deletion's answer; only the one that asked passes it on,
    // so that a page never removes a row for a deletion it did not make.
    if (!m_busy)
        return;
    setBusy(false);
    emit getDeleteResult(errCode);
}
