#include "kelotuvomodeldelete.h"

#include "kelotuvoid.h"
#include "kelotuvomodel.h"

KeloTuvoModelDelete::KeloTuvoModelDelete(QObject *parent)
    : QObject(parent)
    , m_Model(KeloTuvoModel::GetInstance())
{
    connectModel();
    connect(m_Model, &KeloTuvoModel::requestsCancelled, this, [this] { setBusy(false); });
}

void KeloTuvoModelDelete::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void KeloTuvoModelDelete::deleteStatus(const QString &statusID)
{
    qint64 id = 0;
    if (!KeloTuvoId::fromText(statusID, &id)) {
        emit getDeleteResult(KeloError40031);
        return;
    }
    setBusy(true);
    emit getDeleteResult(-1);
    m_Model->keloTuvoModelDestroyStatus(id);
}

void KeloTuvoModelDelete::connectModel()
{
    connect(m_Model, &KeloTuvoModel::finishedDestroyStatus, this, &KeloTuvoModelDelete::deleteFinish,
            Qt::UniqueConnection);
}

void KeloTuvoModelDelete::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::finishedDestroyStatus,
               this, &KeloTuvoModelDelete::deleteFinish);
    // An answer no longer reaches this object: it waits for nothing.
    setBusy(false);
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
