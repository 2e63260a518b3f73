/*
 * Holds one user's profile fields as notifying properties and drives the profile, relation, follow
 * and unfollow requests through the shared facade with this object as asker. Each request sets a
 * bit in m_pending and its answer slot clears it, so busy stays true while any kind is running.
 * The answer slots first check answerIsMine(), so objects sharing the facade ignore each other's
 * answers. The answer signals are wired only between connectModel() and disConnectModel(), while
 * cancellation from the facade is always heard.
 */
#include "kelotuvomodelmyprofile.h"

#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "userrecords.h"

namespace {
// The type passed with clearUnread after a profile loads without error.
constexpr int followersUnread = 4;
}

KeloTuvoModelMyProfile::KeloTuvoModelMyProfile(QObject *parent)
    : QObject(parent)
    , m_Model(KeloTuvoModel::GetInstance())
{
    initializeData();
    // Connected here rather than in connectModel(), so a cancellation still resets busy while the
    // answer signals are disconnected.
    connect(m_Model, &KeloTuvoModel::requestsCancelled,
            this, &KeloTuvoModelMyProfile::requestCancelled);
}

KeloTuvoModelMyProfile::~KeloTuvoModelMyProfile()
{
    // Drops any request still queued with this object as asker before the object goes away.
    m_Model->dropRequestsOf(this);
}

template <typename T>
void KeloTuvoModelMyProfile::assign(T &field, const T &value,
                                    void (KeloTuvoModelMyProfile::*changed)())
{
    // Equal values return early, so setting the same nick twice emits nickNameChanged only once.
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

QString KeloTuvoModelMyProfile::userId() const
{
    qCDebug(lcKelo) << "=======get m_userId========" << m_userId;
    return m_userId;
}

void KeloTuvoModelMyProfile::setUserId(const QString &value)
{
    qCDebug(lcKelo) << "=======set m_userId========" << value;
    assign(m_userId, value, &KeloTuvoModelMyProfile::userIdChanged);
}

void KeloTuvoModelMyProfile::setUserIcon(const QString &value) { assign(m_userIcon, value, &KeloTuvoModelMyProfile::userIconChanged); }
void KeloTuvoModelMyProfile::setIsVip(bool value) { assign(m_isVip, value, &KeloTuvoModelMyProfile::Viperson); }
void KeloTuvoModelMyProfile::setNick(const QString &value) { assign(m_nick, value, &KeloTuvoModelMyProfile::nickNameChanged); }
void KeloTuvoModelMyProfile::setAddress(const QString &value) { assign(m_address, value, &KeloTuvoModelMyProfile::userAddressChanged); }
void KeloTuvoModelMyProfile::setAccount(const QString &value) { assign(m_account, value, &KeloTuvoModelMyProfile::userAccountChanged); }
void KeloTuvoModelMyProfile::setAttention(const QString &value) { assign(m_attention, value, &KeloTuvoModelMyProfile::attentionNumChanged); }
void KeloTuvoModelMyProfile::setTuvo(const QString &value) { assign(m_tuvo, value, &KeloTuvoModelMyProfile::tuvoNumChanged); }
void KeloTuvoModelMyProfile::setFuns(const QString &value) { assign(m_funs, value, &KeloTuvoModelMyProfile::funsNumChanged); }
void KeloTuvoModelMyProfile::setTopic(const QString &value) { assign(m_topic, value, &KeloTuvoModelMyProfile::topicNumChanged); }
void KeloTuvoModelMyProfile::setGender(const QString &value) { assign(m_gender, value, &KeloTuvoModelMyProfile::genderChanged); }

void KeloTuvoModelMyProfile::connectModel()
{
    // Nothing here uses UniqueConnection, so the old connections are removed first; a repeated
    // connectModel() would otherwise deliver each answer twice.
    disconnectAnswers();
    connect(m_Model, &KeloTuvoModel::finishedRecvUserProfile,
            this, &KeloTuvoModelMyProfile::finishedUserProfile);
    connect(m_Model, &KeloTuvoModel::finishedRecvUserFriendships,
            this, &KeloTuvoModelMyProfile::finishedUserProfileAttention);
    connect(m_Model, &KeloTuvoModel::finishedCreateFriendship,
            this, &KeloTuvoModelMyProfile::finishedCreateAttentionShip);
    connect(m_Model, &KeloTuvoModel::finishedDestroyFriendship,
            this, &KeloTuvoModelMyProfile::finishedDestroyAttentionShip);
}

void KeloTuvoModelMyProfile::disConnectModel()
{
    disconnectAnswers();
    // Dropped requests get no answer, so requestCancelled is called directly to clear the pending
    // bits and the awaited-profile flag.
    m_Model->dropRequestsOf(this);
    requestCancelled();
}

bool KeloTuvoModelMyProfile::answerIsMine() const
{
    // A null asker means the answer was made without one; it is accepted here, and
    // finishedUserProfile then takes it only while a profile is awaited.
    const QObject *asker = m_Model->answering();
    return !asker || asker == this;
}

void KeloTuvoModelMyProfile::disconnectAnswers()
{
    disconnect(m_Model, &KeloTuvoModel::finishedRecvUserProfile,
               this, &KeloTuvoModelMyProfile::finishedUserProfile);
    disconnect(m_Model, &KeloTuvoModel::finishedRecvUserFriendships,
               this, &KeloTuvoModelMyProfile::finishedUserProfileAttention);
    disconnect(m_Model, &KeloTuvoModel::finishedCreateFriendship,
               this, &KeloTuvoModelMyProfile::finishedCreateAttentionShip);
    disconnect(m_Model, &KeloTuvoModel::finishedDestroyFriendship,
               this, &KeloTuvoModelMyProfile::finishedDestroyAttentionShip);
}

void KeloTuvoModelMyProfile::initializeData()
{
    setUserId(QString(""));
    setUserIcon(QString(""));
    setIsVip(false);
    setNick(QString(""));
    setAddress(QString(""));
    setAccount(QString(""));
    setAttention(QString(""));
    setTuvo(QString(""));
    setFuns(QString(""));
    setTopic(QString(""));
    setGender(QString(""));
}

void KeloTuvoModelMyProfile::setPending(int pending)
{
    // busy only flips between zero and nonzero: going from 1 to 3 emits nothing, and from 3 to 0
    // emits busyChanged once.
    const bool wasBusy = busy();
    m_pending = pending;
    if (busy() != wasBusy)
        emit busyChanged();
}

void KeloTuvoModelMyProfile::getKeloTuvoProfile(QString userId, QString screenName)
{
    // Marks a profile as awaited; a profile answer without an asker is taken only while this is
    // set.
    m_isRequireData = true;
    qCDebug(lcKelo) << "getKeloTuvoProfile" << userId;
    // Bits are OR'd so a profile request can run alongside a relation or follow request.
    setPending(m_pending | ProfilePending);
    m_Model->keloTuvoModelGetUserProfile(userId, screenName, this);
    // -1 announces that the request has started.
    emit readyFinishProfile(-1);
}

void KeloTuvoModelMyProfile::getAttention(QString userId, QString screenName)
{
    setPending(m_pending | RelationPending);
    m_Model->keloTuvoModelGetUserFriendships(userId, screenName, this);
}

// The facade takes the screen name first and sends the second text as the user id.
void KeloTuvoModelMyProfile::createAttentionShip(QString userId, QString screenName)
{
    setPending(m_pending | FollowPending);
    m_Model->keloTuvoModelCreateFriendship(screenName, userId, this);
    emit readyFinishProfile(-1);
}

void KeloTuvoModelMyProfile::destroyAttentionShip(QString userId, QString screenName)
{
    setPending(m_pending | FollowPending);
    m_Model->keloTuvoModelDestroyFriendship(screenName, userId, this);
    emit readyFinishProfile(-1);
}

void KeloTuvoModelMyProfile::finishedUserProfile(int errorCode, UserProfile *profile)
{
    // Another asker's answer changes nothing here, not even the pending bits.
    if (!answerIsMine())
        return;
    // A null profile ends whichever profile request was running; a profile that another object
    // asked for without naming itself is left to that object.
    if (profile && m_isRequireData) {
        m_isRequireData = false;
        // On a failure the fields keep their current values, but the profile is still deleted.
        if (errorCode == KeloNoError) {
            setUserId(profile->id);
            setUserIcon(profile->profile_image_url);
            setIsVip(profile->verified);
            setNick(profile->screen_name);
            setAddress(profile->location);
            setAccount(profile->description);
            setAttention(profile->friends_count);
            setTuvo(profile->statuses_count);
            setFuns(profile->followers_count);
            setTopic(profile->favourites_count);
            setGender(profile->gender);
        }
        // The profile is deleted once its fields have been copied.
        delete profile;
        if (errorCode == KeloNoError)
            emit clearUnread(followersUnread);
    } else if (!profile) {
        // A null profile ends the wait even if no profile was awaited.
        m_isRequireData = false;
    }
    // Also reached when a non-null profile was left to another object, so the bit is cleared and
    // the code is announced in that case too.
    setPending(m_pending & ~ProfilePending);
    emit readyFinishProfile(errorCode);
}

void KeloTuvoModelMyProfile::finishedUserProfileAttention(int errorCode, bool flag, bool flag1)
{
    if (!answerIsMine())
        return;
    // Only the relation bit is cleared, so a profile request still running keeps busy true.
    setPending(m_pending & ~RelationPending);
    emit readyFinishAttention(errorCode, flag, flag1);
}

void KeloTuvoModelMyProfile::finishedCreateAttentionShip(int errcode)
{
    if (!answerIsMine())
        return;
    // Follow and unfollow share one bit, so the first answer of either clears it.
    setPending(m_pending & ~FollowPending);
    emit createOrDestroyAttention(errcode);
}

void KeloTuvoModelMyProfile::finishedDestroyAttentionShip(int errcode)
{
    if (!answerIsMine())
        return;
    // Same shared bit as following: this clears it even if a follow request is still running.
    setPending(m_pending & ~FollowPending);
    emit createOrDestroyAttention(errcode);
}

void KeloTuvoModelMyProfile::requestCancelled()
{
    // Clears every bit at once, since no answer will come for any of them.
    m_isRequireData = false;
    setPending(0);
}
