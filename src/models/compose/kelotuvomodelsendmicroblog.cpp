/*
 * Sends new posts, reposts, comments and comment replies through KeloTuvoModel, and reports each
 * on its own readyFinish signal: -1 once the request is out, then the code from the matching
 * finished slot. Sends and the position and address lookups are bracketed by started and answered,
 * and setPending announces busyChanged when busy() flips. The last sent item is remembered, so
 * that lookForSent can later search the newest own posts or comments for it, once more after the
 * recheck interval. The class also holds the location attached to new posts, the place name found
 * for it, and per-item drafts kept in ListStore.
 */
#include "kelotuvomodelsendmicroblog.h"

#include "kelotuvoid.h"
#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "liststore.h"
#include "positionfinder.h"
#include "statusrecords.h"
#include "userrecords.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QWindow>

#include <algorithm>

KeloTuvoModelSendMicroBlog::KeloTuvoModelSendMicroBlog(KeloTuvoModel *model, QWindow *widget,
                                                       QObject *parent)
    : QObject(parent)
    , m_Model(model)
    , m_widget(widget)
    , m_positionFinder(new PositionFinder(this))
    , m_store(ListStore::GetInstance())
{
    // A position is only the question for the geocoder: the place attaches once it is named.
    connect(m_positionFinder, &PositionFinder::found, this, [this](const QGeoCoordinate &where) {
        // The address request is started before Position is answered, so the two pieces of work
        // overlap rather than leaving a moment with neither started.
        reqGeoAddress(float(where.latitude()), float(where.longitude()));
        answered(Position);
    });
    // A failure ends the position work and passes the reason on; no address is asked for.
    connect(m_positionFinder, &PositionFinder::unavailable, this, [this](const QString &reason) {
        answered(Position);
        emit positionUnavailable(reason);
    });
    // One shot, 5 seconds by default: looked starts it once after a first miss, and its timeout
    // runs the second lookOnce.
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(5000);
    connect(&m_recheck, &QTimer::timeout, this, &KeloTuvoModelSendMicroBlog::lookOnce);
    connect(m_Model, &KeloTuvoModel::finishedLookUpOwnPosts,
            this, &KeloTuvoModelSendMicroBlog::finishedLookUpOwnPosts);
    connect(m_Model, &KeloTuvoModel::finishedLookUpComments,
            this, &KeloTuvoModelSendMicroBlog::finishedLookUpComments);
    connect(m_Model, &KeloTuvoModel::finishedUpdateOrUploadOneTweet,
            this, &KeloTuvoModelSendMicroBlog::finishedNewTuvo);
    connect(m_Model, &KeloTuvoModel::finishedRepostOneTweet,
            this, &KeloTuvoModelSendMicroBlog::finishedForwordTuvo);
    connect(m_Model, &KeloTuvoModel::finishedCommentOneTuvo,
            this, &KeloTuvoModelSendMicroBlog::finishedCommentTuvo);
    connect(m_Model, &KeloTuvoModel::geoToAddressFinished,
            this, &KeloTuvoModelSendMicroBlog::finishedGeoAddress);
    connect(m_Model, &KeloTuvoModel::finishedReplyComment,
            this, &KeloTuvoModelSendMicroBlog::finishedCommentReply);
}

bool KeloTuvoModelSendMicroBlog::hasLocation() const
{
    // Either coordinate at noLocation means there is no location; removeLocation sets both.
    return m_latPos != noLocation && m_longPos != noLocation;
}

void KeloTuvoModelSendMicroBlog::setPending(int pending)
{
    if (pending == m_pending)
        return;
    const bool wasBusy = busy();
    m_pending = pending;
    // Only a flip of busy() is announced: going from 1 to 2 pending stays busy and emits nothing.
    if (busy() != wasBusy)
        emit busyChanged();
}

QString KeloTuvoModelSendMicroBlog::picturePath(const QString &tweetPic)
{
    if (!tweetPic.startsWith(QLatin1String("file")))
        return tweetPic;
    const QString path = tweetPic.mid(7);
    // A URL made from a chosen file is percent-encoded ("%20" for a blank, UTF-8 bytes for
    // other letters); when the bare rest names no file, the decoded path is the one meant.
    if (!QFileInfo::exists(path)) {
        const QUrl url(tweetPic);
        if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
            return url.toLocalFile();
    }
    return path;
}

bool KeloTuvoModelSendMicroBlog::tooLarge(const QString &path)
{
    // A size equal to maxPictureSize is still accepted; a missing file reads as size 0.
    return QFileInfo(path).size() > maxPictureSize;
}

void KeloTuvoModelSendMicroBlog::sendNewMicroBlog(QString content, QString tweetPic,
                                                  TuvoContentType)
{
    // Remembered before any check, so that lookForSent searches for this post's text.
    remember(SentPost::NewPost, content);
    if (tweetPic.isEmpty()) {
        // For a text post the upload's return value is not checked; it always counts as started.
        m_Model->keloTuvoModelUploadOneTweet(content, QString(), m_latPos, m_longPos, TypeText);
    } else {
        const QString path = picturePath(tweetPic);
        if (tooLarge(path)) {
            emit readyFinishNew(ParseContentError);
            return;
        }
        // A picture that cannot be read, or is empty, is refused before anything is sent: no
        // answer will come, so the page hears the refusal instead of waiting.
        if (m_Model->keloTuvoModelUploadOneTweet(content, path, m_latPos, m_longPos,
                                                 TypeWithPicture) == ParseContentError) {
            emit readyFinishNew(ParseContentError);
            return;
        }
    }
    // Counted as started only after the request went out; a refused picture returns before this
    // point, so nothing is left pending.
    started(NewPost);
    emit readyFinishNew(-1);
}

void KeloTuvoModelSendMicroBlog::sendNewMicroBlog(QString content, QString tweetPic)
{
    sendNewMicroBlog(content, tweetPic, TypeText);
}

void KeloTuvoModelSendMicroBlog::sendCommentMicroBlog(const QString &tuvoId, QString comment,
                                                      int isRepost)
{
    // Only a value of exactly 1 makes this a repost, also commented, and its answer comes on
    // readyFinishForword.
    if (isRepost == 1) {
        sendForwordMicroBlog(comment, tuvoId, 1);
        return;
    }
    qint64 postId = 0;
    // An id that does not parse is answered at once with KeloError40031, and nothing is started or
    // remembered.
    if (!KeloTuvoId::fromText(tuvoId, &postId)) {
        emit readyFinishComment(KeloError40031);
        return;
    }
    started(Comment);
    remember(SentPost::Comment, comment, tuvoId);
    m_Model->keloTuvoModelCommentTuvo(postId, comment, 0);
    emit readyFinishComment(-1);
}

void KeloTuvoModelSendMicroBlog::sendCommentMicroBlog(const QString &tuvoId, QString comment)
{
    sendCommentMicroBlog(tuvoId, comment, 0);
}

void KeloTuvoModelSendMicroBlog::sendForwordMicroBlog(QString forword, const QString &tuvoId,
                                                      int isComment)
{
    qint64 postId = 0;
    if (!KeloTuvoId::fromText(tuvoId, &postId)) {
        emit readyFinishForword(KeloError40031);
        return;
    }
    started(Repost);
    remember(SentPost::Repost, forword, tuvoId);
    m_Model->keloTuvoModelRepostTuvo(forword, postId, isComment);
    emit readyFinishForword(-1);
}

void KeloTuvoModelSendMicroBlog::sendForwordMicroBlog(QString forword, const QString &tuvoId)
{
    sendForwordMicroBlog(forword, tuvoId, 0);
}

void KeloTuvoModelSendMicroBlog::sendCommentReply(const QString &aCommentId, QString aComment,
                                                  const QString &aMicroBlogId, bool aIfMention)
{
    qCDebug(lcKelo) << "aCommentId:" << aCommentId << "aMicroBlogId:" << aMicroBlogId;
    qint64 commentId = 0;
    qint64 postId = 0;
    // The post id is checked first, so with both ids bad the page hears KeloError40031, not
    // KeloError40029.
    if (!KeloTuvoId::fromText(aMicroBlogId, &postId)) {
        emit readyFinishCommentReply(KeloError40031);
        return;
    }
    if (!KeloTuvoId::fromText(aCommentId, &commentId)) {
        emit readyFinishCommentReply(KeloError40029);
        return;
    }
    started(Reply);
    remember(SentPost::Reply, aComment, aMicroBlogId, aCommentId);
    m_Model->keloTuvoModelReplyComment(commentId, aComment, postId, aIfMention);
    emit readyFinishCommentReply(-1);
}

QString KeloTuvoModelSendMicroBlog::openFile()
{
    QFileDialog dialog(nullptr, tr("Open File"), QStringLiteral("/home"),
                       tr("Images (*.png *.gif *.jpg)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The same chooser on every desktop, sized for the phone page it opens over.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (m_widget) {
        dialog.winId(); // makes the dialog's window, so that it can stand over the main view
        dialog.windowHandle()->setTransientParent(m_widget);
        dialog.setGeometry(m_widget->geometry());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when no file was chosen.
    const QString path = dialog.selectedFiles().value(0);
    if (tooLarge(path)) {
        // A too-large choice is refused on readyFinishNew, the same signal a send uses, and the
        // path comes back empty.
        emit readyFinishNew(ParseContentError);
        return QString();
    }
    return path;
}

void KeloTuvoModelSendMicroBlog::addLocation(float latPos, float longPos)
{
    const bool had = hasLocation();
    m_latPos = latPos;
    m_longPos = longPos;
    qCDebug(lcKelo) << "m_latPos" << m_latPos << "m_longPos" << m_longPos;
    // Only gaining or losing a location is announced; moving from one place to another emits
    // nothing.
    if (hasLocation() != had)
        emit hasLocationChanged();
}

void KeloTuvoModelSendMicroBlog::removeLocation()
{
    addLocation(noLocation, noLocation);
}

void KeloTuvoModelSendMicroBlog::reqGeoAddress(float latPos, float longPos)
{
    // Cleared first, so getGeoAddress answers empty until finishedGeoAddress names the place.
    m_city.clear();
    started(GeoAddress);
    // Passed longitude first, latitude second.
    m_Model->keloTuvoModelGetGeoAddress(longPos, latPos);
    emit readyFinishGeoAddress(-1);
}

QString KeloTuvoModelSendMicroBlog::getGeoAddress()
{
    return m_city;
}

void KeloTuvoModelSendMicroBlog::handleTimeout()
{
    // Stops the local work, cancels the model's request and tells the pages through
    // requestsDropped; requestCancelled stops the same local work without cancelling or
    // announcing.
    m_recheck.stop();
    m_positionFinder->stop();
    m_Model->cancelRequest();
    setPending(0);
    emit requestsDropped();
}

void KeloTuvoModelSendMicroBlog::setPositionSource(QGeoPositionInfoSource *source)
{
    m_positionFinder->setSource(source);
    // Any position work counted so far is ended when the source changes.
    answered(Position);
}

void KeloTuvoModelSendMicroBlog::locateMe()
{
    // Counted first, so an answer that arrives during locate() finds the work already started.
    started(Position);
    m_positionFinder->locate();
}

void KeloTuvoModelSendMicroBlog::requestCancelled()
{
    m_recheck.stop();
    m_positionFinder->stop();
    setPending(0);
}

void KeloTuvoModelSendMicroBlog::setRecheckMs(int milliseconds)
{
    // Takes effect on the next start of the recheck; an equal value emits nothing.
    if (milliseconds == m_recheck.interval())
        return;
    m_recheck.setInterval(milliseconds);
    emit recheckMsChanged();
}

void KeloTuvoModelSendMicroBlog::remember(SentPost::Kind kind, const QString &text,
                                          const QString &statusId, const QString &commentId)
{
    // Replaces any earlier item, so only the last send can be looked up; it is stamped with the
    // current UTC time.
    m_lastSend = {kind, text, statusId, commentId, QDateTime::currentDateTimeUtc()};
}

bool KeloTuvoModelSendMicroBlog::answerLost(int errorCode)
{
    // True only for the parse and network failures listed; every other code, KeloNoError included,
    // gives false.
    switch (errorCode) {
    case ParseXMLError:
    case KeloRemoteHostClosedError:
    case KeloTimeoutError:
    case KeloOperationCanceledError:
    case KeloTemporaryNetworkFailureError:
    case KeloUnknownNetworkError:
    case KeloProxyConnectionClosedError:
    case KeloProxyTimeoutError:
    case KeloReplyTooLargeError:
    case KeloUnknownContentError:
    case KeloProtocolFailure:
        return true;
    default:
        return false;
    }
}

void KeloTuvoModelSendMicroBlog::lookForSent()
{
    m_recheck.stop();
    // With nothing sent yet, the answer comes at once: not found, no error.
    if (m_lastSend.kind == SentPost::Nothing) {
        emit sentLookedUp(false, KeloNoError);
        return;
    }
    // The look count restarts, so the single recheck in looked applies to this search.
    m_looks = 0;
    lookOnce();
}

void KeloTuvoModelSendMicroBlog::lookOnce()
{
    // Twenty of the newest: far more than anyone writes while one answer is awaited.
    constexpr int newest = 20;
    ++m_looks;
    started(LookUp);
    // inOwnPosts picks the own-posts search; otherwise the comments of statusId are searched.
    // Passing this marks the request as asked by this object.
    if (m_lastSend.inOwnPosts()) {
        m_Model->keloTuvoModelLookUpOwnPosts(newest, this);
        return;
    }
    qint64 postId = 0;
    if (!KeloTuvoId::fromText(m_lastSend.statusId, &postId)) {
        // A bad id ends the search at once, since looked retries only when there is no error.
        looked(false, KeloError40031);
        return;
    }
    m_Model->keloTuvoModelLookUpComments(postId, newest, this);
}

void KeloTuvoModelSendMicroBlog::looked(bool found, int errorCode)
{
    // At most two looks: a first clean miss waits one interval and looks again, while a second
    // miss or any error is reported. A miss, 5 s, then another miss gives sentLookedUp(false,
    // KeloNoError).
    if (!found && errorCode == KeloNoError && m_looks < 2) {
        m_recheck.start();
        return;
    }
    answered(LookUp);
    emit sentLookedUp(found, errorCode);
}

template <typename Item, typename Made>
void KeloTuvoModelSendMicroBlog::lookedAmong(QList<Item *> *list, int errorCode, Made made)
{
    // Answers to requests asked by another object are left alone.
    if (m_Model->answering() != this)
        return;
    bool found = false;
    if (list) {
        found = std::any_of(list->cbegin(), list->cend(), [&](const Item *item) { return made(*item); });
        // The items and the list are deleted here once they have been searched.
        qDeleteAll(*list);
        delete list;
    }
    // A match in a reply that carries an error still counts as not found.
    looked(found && errorCode == KeloNoError, errorCode);
}

void KeloTuvoModelSendMicroBlog::finishedLookUpOwnPosts(QList<UserTimelineItem *> *list,
                                                       int errorCode)
{
    lookedAmong(list, errorCode,
                [this](const UserTimelineItem &post) { return m_lastSend.madePost(post); });
}

void KeloTuvoModelSendMicroBlog::finishedLookUpComments(QList<CommentsItem *> *list,
                                                       int errorCode)
{
    // The current user's id is passed on, so the match is checked against this user.
    const QString self = m_Model->currentUserId();
    lookedAmong(list, errorCode, [this, &self](const CommentsItem &comment) {
        return m_lastSend.madeComment(comment, self);
    });
}

bool KeloTuvoModelSendMicroBlog::keepDraft(const QString &kind, const QString &statusId,
                                           const QString &commentId, const QString &text,
                                           const QString &picture)
{
    DraftItem kept{kind, statusId, commentId, text, picture};
    const bool isNew = kind == QLatin1String("new");
    // Only a new post keeps its location: latitude and longitude with 9 significant digits, and
    // the place name.
    if (isNew && hasLocation()) {
        kept.latitude = QString::number(double(m_latPos), 'g', 9);
        kept.longitude = QString::number(double(m_longPos), 'g', 9);
        kept.place = m_city;
    }
    // Blank text deletes the draft, except for a new post that still has a picture or a location:
    // a blank reply is deleted, while a blank new post with a picture is written.
    if (text.trimmed().isEmpty() && (!isNew || (picture.isEmpty() && kept.latitude.isEmpty())))
        return m_store->deleteDraft(kept);
    return m_store->writeDraft(kept);
}

QVariantMap KeloTuvoModelSendMicroBlog::draft(const QString &kind, const QString &statusId,
                                              const QString &commentId)
{
    DraftItem kept{kind, statusId, commentId};
    // No stored draft gives an empty map.
    if (!m_store->readDraft(kept))
        return {};
    bool latitudeRead = false;
    bool longitudeRead = false;
    const float latitude = kept.latitude.toFloat(&latitudeRead);
    const float longitude = kept.longitude.toFloat(&longitudeRead);
    // Only when both coordinates parse is the draft's place restored into this composer, which
    // changes the location the next post carries; otherwise place comes back empty.
    if (latitudeRead && longitudeRead) {
        m_city = kept.place;
        addLocation(latitude, longitude);
    }
    return {{QStringLiteral("text"), kept.text},
            {QStringLiteral("picture"), kept.picture},
            {QStringLiteral("place"), latitudeRead && longitudeRead ? kept.place : QString()}};
}

void KeloTuvoModelSendMicroBlog::dropDraft(const QString &kind, const QString &statusId,
                                           const QString &commentId)
{
    m_store->deleteDraft({kind, statusId, commentId});
}

void KeloTuvoModelSendMicroBlog::finishedNewTuvo(int errorCode)
{
    // Each finished slot ends its work before announcing the code.
    answered(NewPost);
    emit readyFinishNew(errorCode);
    qCDebug(lcKelo, "KeloTuvoModelSendMicroBlog==> ecode:%d", errorCode);
}

void KeloTuvoModelSendMicroBlog::finishedForwordTuvo(int errorCode)
{
    answered(Repost);
    emit readyFinishForword(errorCode);
    qCDebug(lcKelo, "KeloTuvoModelSendMicroBlog==> Forword ecode:%d", errorCode);
}

void KeloTuvoModelSendMicroBlog::finishedCommentTuvo(int errorCode)
{
    answered(Comment);
    emit readyFinishComment(errorCode);
    qCDebug(lcKelo, "KeloTuvoModelSendMicroBlog==> Comment ecode:%d", errorCode);
}

void KeloTuvoModelSendMicroBlog::finishedGeoAddress(GeoResultItem *result, int errorCode)
{
    // Only a place the geocoder found is attached: a refused lookup comes with empty
    // coordinates, which must not put the next post at 0, 0.
    if (result && errorCode == KeloNoError) {
        bool latitudeRead = false;
        bool longitudeRead = false;
        const float latitude = result->latitude.toFloat(&latitudeRead);
        const float longitude = result->longitude.toFloat(&longitudeRead);
        if (latitudeRead && longitudeRead) {
            // hasLocationChanged may fire here before m_city is set; the place is complete once
            // readyFinishGeoAddress comes.
            addLocation(latitude, longitude);
            m_city = result->city_name;
        }
    }
    // The result is owned here, and deleting a null one does nothing.
    delete result;
    answered(GeoAddress);
    emit readyFinishGeoAddress(errorCode);
    qCDebug(lcKelo, "KeloTuvoModelSendMicroBlog==> GeoAddress ecode:%d", errorCode);
}

void KeloTuvoModelSendMicroBlog::finishedCommentReply(int errorCode)
{
    answered(Reply);
    emit readyFinishCommentReply(errorCode);
    qCDebug(lcKelo, "KeloTuvoModelSendMicroBlog==> finishedCommentReply ecode:%d", errorCode);
}
