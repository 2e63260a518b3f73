#include "kelotuvonewmsgnotification.h"

#include "alignedtimer.h"
#include "kelotuvofstpagemodel.h"
#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "kelotuvomodelcommon.h"
#include "kelotuvosettingmodel.h"
#include "userrecords.h"

#include <QStringList>

namespace {

// Stores a new value and notes in flag whether it differs from the old one; true when it did.
template <typename T>
bool update(T &field, bool &flag, T value)
{
    flag = field != value;
    field = value;
    return flag;
}

} // namespace

// The chime is compiled into the core library, a static library: registering it here, where
// the notifier that announces it is built, links it into every program that uses the notifier.
static void loadChime()
{
    Q_INIT_RESOURCE(sounds);
}

KeloTuvoNewMsgNotification::KeloTuvoNewMsgNotification(KeloTuvoModel *model,
                                                       KeloTuvoFstPageModel *fstPageData,
                                                       KeloTuvoSettingModel *setting,
                                                       QObject *parent)
    : QObject(parent)
    , m_timer(new AlignedTimer(this))
    , m_model(model)
    , m_fstPageData(fstPageData)
    , m_setting(setting)
{
    loadChime();
    m_timer->setMinimumInterval(foregroundInterval);
    m_timer->setMaximumInterval(foregroundInterval);
    connect(m_timer, &AlignedTimer::timeout, this, &KeloTuvoNewMsgNotification::timeout);
    connect(m_model, &KeloTuvoModel::finishGetUnreadCount, this,
            &KeloTuvoNewMsgNotification::getUnreadCountFinishied);
    connect(m_model, &KeloTuvoModel::finishedResetCount, this,
            &KeloTuvoNewMsgNotification::resetUnreadCountCountFinished);
}

KeloTuvoNewMsgNotification::~KeloTuvoNewMsgNotification()
{
    m_timer->stop();
}

void KeloTuvoNewMsgNotification::setIsNewStatus(bool value)
{
    if (update(m_isNewStatus, m_updateNewStatus, value))
        emit newStatusChanged();
}

void KeloTuvoNewMsgNotification::setCommentCount(int value)
{
    if (update(m_commentCount, m_updateCommentCount, value))
        emit commentChanged();
}

void KeloTuvoNewMsgNotification::setMentionCount(int value)
{
    if (update(m_mentionCount, m_updateMentionCount, value))
        emit mentionChanged();
}

void KeloTuvoNewMsgNotification::setPrivateMsgCount(int value)
{
    if (update(m_privateMsgCount, m_updatePrivateMsgCount, value))
        emit privateMsgChanged();
}

void KeloTuvoNewMsgNotification::setFollowCount(int value)
{
    if (update(m_followCount, m_updateFollowCount, value))
        emit followCountChanged();
}

void KeloTuvoNewMsgNotification::start()
{
    m_timer->start();
    m_isStarted = true;
}

void KeloTuvoNewMsgNotification::stop()
{
    m_timer->stop();
    m_isStarted = false;
}

void KeloTuvoNewMsgNotification::reset()
{
    setIsNewStatus(false);
    setCommentCount(0);
    setMentionCount(0);
    setPrivateMsgCount(0);
    setFollowCount(0);
}

void KeloTuvoNewMsgNotification::activate()
{
    restartWithInterval(foregroundInterval);
}

void KeloTuvoNewMsgNotification::deactivate()
{
    restartWithInterval(backgroundInterval);
}

void KeloTuvoNewMsgNotification::sleep()
{
    restartWithInterval(backgroundInterval);
}

void KeloTuvoNewMsgNotification::wakeup()
{
    restartWithInterval(foregroundInterval);
}

void KeloTuvoNewMsgNotification::restartWithInterval(int seconds)
{
    if (!m_isStarted)
        return;
    // Focus and display events come often; one that keeps the interval already running must
    // not start the period again, or a poll could be put off for ever.
    if (m_timer->isActive() && m_timer->minimumInterval() == seconds
        && m_timer->maximumInterval() == seconds)
        return;
    m_timer->stop();
    m_timer->setMinimumInterval(seconds);
    m_timer->setMaximumInterval(seconds);
    m_timer->start();
}

void KeloTuvoNewMsgNotification::timeout()
{
    // A reset abandoned without an answer (the facade's cancelRequest) goes out again.
    if (m_resetSent) {
        m_resetSent = false;
        sendNextReset();
    }
    // Until the home timeline has been refreshed there is no newest post to compare with.
    const qint64 newestId = m_fstPageData->getFirstItemId();
    m_model->keloTuvoModelGetUnreadCount(newestId, newestId != -1 ? 1 : 0);
    qCDebug(lcKelo) << "===============timeout===============";
}

void KeloTuvoNewMsgNotification::getUnreadCountFinishied(UnreadCountItem *unreadItem,
                                                         int errorCode)
{
    if (!unreadItem)
        return;
    // A reply that is not a clean answer (a service error, an unreadable document) carries no
    // counters worth showing: the values stay as they were until the next poll.
    if (errorCode != KeloNoError) {
        qCDebug(lcKelo) << "getNewCountFinishied errorCode =" << errorCode;
        delete unreadItem;
        return;
    }
    qCDebug(lcKelo) << "getNewCountFinishied";
    qCDebug(lcKelo) << "unreadItem->isNewMsg: " << unreadItem->isNewMsg;
    qCDebug(lcKelo) << "unreadItem->mentionsCount: " << unreadItem->mentionsCount;
    qCDebug(lcKelo) << "unreadItem->commentCount: " << unreadItem->commentCount;
    qCDebug(lcKelo) << "unreadItem->privateMsgCount: " << unreadItem->privateMsgCount;
    qCDebug(lcKelo) << "unreadItem->followCount: " << unreadItem->fansCount;

    setIsNewStatus(unreadItem->isNewMsg);
    setCommentCount(unreadItem->commentCount);
    setMentionCount(unreadItem->mentionsCount);
    setPrivateMsgCount(unreadItem->privateMsgCount);
    setFollowCount(unreadItem->fansCount);
    delete unreadItem;

    // A value that rose to something new is news; one that dropped (after a reset) is not.
    const int comments = m_updateCommentCount ? m_commentCount : 0;
    const int mentions = m_updateMentionCount ? m_mentionCount : 0;
    const int messages = m_updatePrivateMsgCount ? m_privateMsgCount : 0;
    const int followers = m_updateFollowCount ? m_followCount : 0;
    const bool newItems = comments > 0 || mentions > 0 || messages > 0 || followers > 0;
    if ((newItems || (m_isNewStatus && m_updateNewStatus)) && m_setting->readAudioMode())
        emit newMsgCome();
    if (newItems && m_setting->desktopNotifications()) {
        const int kind = mentions > 0 ? TypeAtMeCount
            : comments > 0            ? TypeCommentCount
            : messages > 0            ? TypePrivateCount
                                      : TypeAttendCount;
        emit newItemsArrived(newItemsText(mentions, comments, messages, followers), kind);
    }
}

QString KeloTuvoNewMsgNotification::newItemsText(int mentions, int comments, int messages,
                                                 int followers)
{
    QStringList parts;
    if (mentions > 0)
        parts.append(tr("%n new mention(s)", "", mentions));
    if (comments > 0)
        parts.append(tr("%n new comment(s)", "", comments));
    if (messages > 0)
        parts.append(tr("%n new message(s)", "", messages));
    if (followers > 0)
        parts.append(tr("%n new follower(s)", "", followers));
    return parts.join(tr(", ", "between the kinds of new items"));
}

void KeloTuvoNewMsgNotification::clearUnread(int type)
{
    qCDebug(lcKelo) << "KeloTuvoNewMsgNotification::clearUnread type = " << type;
    if (type == 0) {
        setIsNewStatus(false);
        return;
    }
    if (type < TypeCommentCount || type > TypeAttendCount)
        return;
    // A kind already waiting needs no second request; one under way may have been answered
    // before the items now seen arrived, so it is asked again.
    if (!m_pendingResets.mid(m_resetSent ? 1 : 0).contains(type))
        m_pendingResets.append(type);
    sendNextReset();
    switch (type) {
    case TypeCommentCount:
        setCommentCount(0);
        break;
    case TypeAtMeCount:
        setMentionCount(0);
        break;
    case TypePrivateCount:
        setPrivateMsgCount(0);
        break;
    case TypeAttendCount:
        setFollowCount(0);
        break;
    }
}

void KeloTuvoNewMsgNotification::sendNextReset()
{
    if (m_resetSent || m_pendingResets.isEmpty())
        return;
    m_resetSent = true;
    m_model->keloTuvoModelResetCount(TuvoResetCountType(m_pendingResets.first()));
}

void KeloTuvoNewMsgNotification::resetUnreadCountCountFinished(int errorCode, bool result)
{
    Q_UNUSED(result)
    qCDebug(lcKelo) << "resetUnreadCountCountFinished errorCode = " << errorCode;
    if (m_resetSent) {
        m_pendingResets.removeFirst();
        m_resetSent = false;
    }
    sendNextReset();
}
