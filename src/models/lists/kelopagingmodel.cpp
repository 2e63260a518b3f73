#include "kelopagingmodel.h"

#include "kelotuvomodel.h"
#include "kelotuvomodelcommon.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>


KeloPagingModel::KeloPagingModel(const Window &window, QObject *parent)
    : QAbstractListModel(parent)
    , m_window(window)
{
    // Every list hears when the requests in flight are dropped, also those the pages create.
    connect(KeloTuvoModel::GetInstance(), &KeloTuvoModel::requestsCancelled,
            this, &KeloPagingModel::requestCancelled);
}

Qt::ItemFlags KeloPagingModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemIsEditable;
    return result;
}

QString KeloPagingModel::changeToKeloTime(const QString &created_at)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = created_at.split(blanks);
    if (parts.size() < 6)
        return QString();
    return QStringList{parts[5], parts[1], parts[2], parts[3]}.join(QLatin1Char(' '));
}

void KeloPagingModel::requestCancelled()
{
    setBusy(false);
}

bool KeloPagingModel::takeRequestType(int type)
{
    if (type != ERefresh && type != EScrollUp && type != EScrollDown)
        return false;
    m_requireType = ERequireType(type);
    return true;
}

// The parked rows stay until the service answers the refresh: a failed refresh keeps them.
void KeloPagingModel::startRefresh()
{
    m_requireType = ERefresh;
    m_isReachTop = false;
    m_isReachBottom = false;
}

// The refresh time says when the rows were last replaced, so it follows a refresh's answer.
void KeloPagingModel::refreshed()
{
    m_reflashTime = QTime::currentTime().toString();
    emit reflashTimeChanged();
}

bool KeloPagingModel::olderThan(const QString &lastId, qint64 *maxId)
{
    // Ids are positive: nothing is older than id 1, and a max id of 0 would ask for the newest.
    const qint64 id = lastId.toLongLong();
    if (id <= 1)
        return false;
    *maxId = id - 1;
    return true;
}

void KeloPagingModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// Only the service ends a list: 40018, or an empty page that came with 200.
void KeloPagingModel::markEnd(int errorCode, bool pageEmpty)
{
    if (errorCode != KeloError40018 && !(errorCode == KeloNoError && pageEmpty))
        return;
    if (m_requireType == ERefresh || m_requireType == EScrollUp)
        m_isReachTop = true;
    if (m_requireType == ERefresh || m_requireType == EScrollDown)
        m_isReachBottom = true;
}

void KeloPagingModel::finishResult(bool parkedRowsLeft)
{
    m_isReadingDB = parkedRowsLeft;
    emit readingDBChanged();
    setBusy(false);
}
