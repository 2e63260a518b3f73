/*
 * Holds one post's fields as notifying properties for a detail page and fetches them through the
 * shared facade. getKeloTuvoDetail checks the id text, marks the object busy and asks the facade.
 * The facade's statusesShowFinished signal then reaches getKeloTuvoDetailFinished, which copies
 * the post into the properties through their writers, deletes it, clears busy and reports the
 * code. connectModel and disConnectModel decide whether that answer reaches this object at all,
 * and clearData resets every property through the same writers so each change is signalled.
 */
#include "kelotuvomodelcontentdetail.h"

#include "kelopagingmodel.h"
#include "kelotuvoid.h"
#include "kelotuvomodel.h"
#include "statusrecords.h"

KeloTuvoModelContentDetail::KeloTuvoModelContentDetail(QObject *parent)
    : QObject(parent)
    , m_Model(KeloTuvoModel::GetInstance())
{
    // Connected from the start, so a new detail object takes answers until disConnectModel is
    // called.
    connectModel();
    // When the facade drops its requests no answer will come, so busy is cleared here instead.
    connect(m_Model, &KeloTuvoModel::requestsCancelled, this, [this] { setBusy(false); });
}

// Compares before writing, so a property set to its current value emits nothing; changed points at
// the signal to emit, e.g. &KeloTuvoModelContentDetail::userIDChanged.
template <typename T>
void KeloTuvoModelContentDetail::assign(T &field, const T &value,
                                        void (KeloTuvoModelContentDetail::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void KeloTuvoModelContentDetail::setUserID(const QString &value) { assign(strUserID, value, &KeloTuvoModelContentDetail::userIDChanged); }
void KeloTuvoModelContentDetail::setUserName(const QString &value) { assign(strUserName, value, &KeloTuvoModelContentDetail::userNameChanged); }
void KeloTuvoModelContentDetail::setUserProfileImgPath(const QString &value) { assign(strUserProfileImgPath, value, &KeloTuvoModelContentDetail::userProfileImgPathChanged); }
void KeloTuvoModelContentDetail::userVerified(bool value) { assign(isUserVerified, value, &KeloTuvoModelContentDetail::userVerifiedChanged); }
void KeloTuvoModelContentDetail::setStatusID(const QString &value) { assign(strStatusID, value, &KeloTuvoModelContentDetail::statusIDChanged); }
void KeloTuvoModelContentDetail::setStatusText(const QString &value) { assign(strStatusText, value, &KeloTuvoModelContentDetail::statusTextChanged); }
void KeloTuvoModelContentDetail::setStatusImage(const QString &value) { assign(strStatusImage, value, &KeloTuvoModelContentDetail::statusImageChanged); }
void KeloTuvoModelContentDetail::setStatusSource(const QString &value) { assign(strStatusSource, value, &KeloTuvoModelContentDetail::statusSourceChanged); }
void KeloTuvoModelContentDetail::setStatusRepostCount(int value) { assign(iStatusRepostCount, value, &KeloTuvoModelContentDetail::statusRepostCountChanged); }
void KeloTuvoModelContentDetail::setStatusCommentCount(int value) { assign(iStatusCommentCount, value, &KeloTuvoModelContentDetail::statusCommentCountChanged); }
void KeloTuvoModelContentDetail::setRetweetedUserName(const QString &value) { assign(strRetweetedUserName, value, &KeloTuvoModelContentDetail::retweetedUserNameChanged); }
void KeloTuvoModelContentDetail::setRetweetedID(const QString &value) { assign(strRetweetedID, value, &KeloTuvoModelContentDetail::retweetedIDChanged); }
void KeloTuvoModelContentDetail::setRetweetedText(const QString &value) { assign(strRetweetedText, value, &KeloTuvoModelContentDetail::retweetedTextChanged); }
void KeloTuvoModelContentDetail::setRetweetedImage(const QString &value) { assign(strRetweetedImage, value, &KeloTuvoModelContentDetail::retweetedImageChanged); }
void KeloTuvoModelContentDetail::setRetweetedRepostCount(int value) { assign(iRetweetedRepostCount, value, &KeloTuvoModelContentDetail::retweetedRepostCountChanged); }
void KeloTuvoModelContentDetail::setRetweetedCommentCount(int value) { assign(iRetweetedCommentCount, value, &KeloTuvoModelContentDetail::retweetedCommentCountChanged); }
void KeloTuvoModelContentDetail::setMapFlag(bool value) { assign(hasMap, value, &KeloTuvoModelContentDetail::hasMapFlagChanged); }
void KeloTuvoModelContentDetail::setLongitude(float value) { assign(fLongitude, value, &KeloTuvoModelContentDetail::longitudeChanged); }
void KeloTuvoModelContentDetail::setLatitude(float value) { assign(fLatitude, value, &KeloTuvoModelContentDetail::latitudeChanged); }
void KeloTuvoModelContentDetail::setMapUrl(const QString &value) { assign(mapUrl, value, &KeloTuvoModelContentDetail::mapUrlChanged); }

void KeloTuvoModelContentDetail::setStatusCreateTime(const QString &value)
{
    // Keeps both forms; the one signal covers statusCreateTime and statusServiceTime and is
    // emitted even when the text is unchanged.
    strStatusCreateTime = KeloPagingModel::changeToKeloTime(value);
    strStatusServiceTime = value;
    emit statusCreateTimeChanged();
}

void KeloTuvoModelContentDetail::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

int KeloTuvoModelContentDetail::getKeloTuvoDetail(const QString &statusId)
{
    qint64 id = 0;
    // A text that is no id never reaches the facade; the caller sees 40031 both in the signal and
    // as the return value.
    if (!KeloTuvoId::fromText(statusId, &id)) {
        emit getRequestResult(KeloError40031);
        return KeloError40031;
    }
    setBusy(true);
    // -1 tells the page a request is under way before the answer's code arrives.
    emit getRequestResult(-1);
    // Returns whatever the facade's call returns.
    return m_Model->keloTuvoModelGetDetailTweet(id);
}

void KeloTuvoModelContentDetail::getKeloTuvoDetailFinished(StatusShowItem *item, int errorCode)
{
    // A null item also changes nothing, even with a success code.
    if (item && errorCode == KeloNoError) {
        setUserID(item->uid);
        setUserName(item->name);
        setUserProfileImgPath(item->profile_image_url);
        userVerified(item->isVerified);
        setStatusID(item->statusId);
        setStatusText(item->text);
        setStatusImage(item->original_pic);
        setStatusCreateTime(item->created_at);
        setStatusSource(item->source);
        setStatusRepostCount(item->transmitCount);
        setStatusCommentCount(item->commentCount);
        setRetweetedUserName(item->retweeted_name);
        setRetweetedID(item->retweeted_id);
        setRetweetedText(item->retweeted_text);
        setRetweetedImage(item->retweeted_original_pic);
        setRetweetedRepostCount(item->reTransmitCount);
        setRetweetedCommentCount(item->reCommentCount);
        setMapFlag(item->hasMap);
        setLongitude(item->longitude);
        setLatitude(item->latitude);
        setMapUrl(item->mapUrl);
    }
    // The item is deleted whether or not it was taken; deleting a null pointer does nothing.
    delete item;
    // busy drops before getRequestResult, so a handler of the result already sees busy as false.
    setBusy(false);
    emit getRequestResult(errorCode);
}

void KeloTuvoModelContentDetail::clearData()
{
    // Each reset goes through its writer, so only properties that held something signal, apart
    // from the creation time, which always signals.
    setUserID(QString());
    setUserName(QString());
    setUserProfileImgPath(QString());
    userVerified(false);
    setStatusID(QString());
    setStatusText(QString());
    setStatusImage(QString());
    setStatusCreateTime(QString());
    setStatusSource(QString());
    setStatusRepostCount(0);
    setStatusCommentCount(0);
    setRetweetedUserName(QString());
    setRetweetedID(QString());
    setRetweetedText(QString());
    setRetweetedImage(QString());
    setRetweetedRepostCount(0);
    setRetweetedCommentCount(0);
    setMapFlag(false);
    setLongitude(noPosition);
    setLatitude(noPosition);
    setMapUrl(QString());
}

void KeloTuvoModelContentDetail::connectModel()
{
    // UniqueConnection keeps a second connectModel call from delivering each answer twice.
    connect(m_Model, &KeloTuvoModel::statusesShowFinished, this,
            &KeloTuvoModelContentDetail::getKeloTuvoDetailFinished, Qt::UniqueConnection);
}

void KeloTuvoModelContentDetail::disConnectModel()
{
    // After this, answers for posts asked for elsewhere leave this object's properties alone.
    disconnect(m_Model, &KeloTuvoModel::statusesShowFinished,
               this, &KeloTuvoModelContentDetail::getKeloTuvoDetailFinished);
    // An answer no longer reaches this object: it waits for nothing.
    setBusy(false);
}
