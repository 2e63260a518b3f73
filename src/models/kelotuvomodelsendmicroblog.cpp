/*
 * Sends new posts, reposts, comments, comment replies and address lookups through KeloTuvoModel,
 * and passes each outcome on through a readyFinish signal. -1 is emitted once a request goes out,
 * and an error code when it is refused here or answered. started and answered bracket each
 * request, m_pending holds the count of open requests, and busy follows it; a timeout cancels the
 * model's request and drops the count to zero. The object also keeps an optional location sent
 * with new posts, and opens a file chooser for pictures.
 */
#include "kelotuvomodelsendmicroblog.h"

#include "kelotuvoid.h"
#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "userrecords.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QWindow>

KeloTuvoModelSendMicroBlog::KeloTuvoModelSendMicroBlog(KeloTuvoModel *model, QWindow *widget,
                                                       QObject *parent)
    : QObject(parent)
    , m_Model(model)
    , m_widget(widget)
{
    // Each answer signal of the model reaches one finish slot here, one slot per kind of request.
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
    // The noLocation value in either coordinate means there is no location.
    return m_latPos != noLocation && m_longPos != noLocation;
}

void KeloTuvoModelSendMicroBlog::setPending(int pending)
{
    if (pending == m_pending)
        return;
    // busyChanged follows busy, not the count: going from 1 to 2 open requests emits nothing.
    const bool wasBusy = busy();
    m_pending = pending;
    if (busy() != wasBusy)
        emit busyChanged();
}

QString KeloTuvoModelSendMicroBlog::picturePath(const QString &tweetPic)
{
    // A text that does not start with "file" is passed on unchanged.
    if (!tweetPic.startsWith(QLatin1String("file")))
        return tweetPic;
    const QString path = tweetPic.mid(7);
    // A URL made from a chosen file is percent-encoded ("%20" for a blank, UTF-8 bytes for
    // other letters); when the bare rest names no file, the decoded path is the one meant.
    if (!QFileInfo::exists(path)) {
        const QUrl url(tweetPic);
        // Falls back to the decoded path only when that one exists.
        if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
            return url.toLocalFile();
    }
    return path;
}

bool KeloTuvoModelSendMicroBlog::tooLarge(const QString &path)
{
    // QFileInfo gives size 0 for a missing file, so a missing file passes this test.
    return QFileInfo(path).size() > maxPictureSize;
}

void KeloTuvoModelSendMicroBlog::sendNewMicroBlog(QString content, QString tweetPic,
                                                  TuvoContentType)
{
    if (tweetPic.isEmpty()) {
        // A text-only post sends no picture path, with the current location.
        m_Model->keloTuvoModelUploadOneTweet(content, QString(), m_latPos, m_longPos, TypeText);
    } else {
        const QString path = picturePath(tweetPic);
        if (tooLarge(path)) {
            // A picture that is too large is refused before sending, and no request is counted.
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
    // Counted as open only after the model accepted it; -1 tells the page the request is out.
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
    // A repost request goes out as a repost with isComment 1, so its outcome arrives on
    // readyFinishForword, not readyFinishComment.
    if (isRepost == 1) {
        sendForwordMicroBlog(comment, tuvoId, 1);
        return;
    }
    qint64 postId = 0;
    // An id that does not read as a number is refused before sending.
    if (!KeloTuvoId::fromText(tuvoId, &postId)) {
        emit readyFinishComment(KeloError40031);
        return;
    }
    started(Comment);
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
    // The post id is checked first, so when both ids are bad the page hears KeloError40031.
    if (!KeloTuvoId::fromText(aMicroBlogId, &postId)) {
        emit readyFinishCommentReply(KeloError40031);
        return;
    }
    if (!KeloTuvoId::fromText(aCommentId, &commentId)) {
        emit readyFinishCommentReply(KeloError40029);
        return;
    }
    started(Reply);
    m_Model->keloTuvoModelReplyComment(commentId, aComment, postId, aIfMention);
    emit readyFinishCommentReply(-1);
}

QString KeloTuvoModelSendMicroBlog::openFile()
{
    // Opens at /home and lists png, gif and jpg files only.
    QFileDialog dialog(nullptr, tr("Open File"), QStringLiteral("/home"),
                       tr("Images (*.png *.gif *.jpg)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The same chooser on every desktop, sized for the phone page it opens over.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (m_widget) {
        dialog.winId(); // makes the dialog's window, so that it can stand over the main view
        // Keeps the chooser over the main view and gives it the same size and place.
        dialog.windowHandle()->setTransientParent(m_widget);
        dialog.setGeometry(m_widget->geometry());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // No file chosen gives an empty path.
    const QString path = dialog.selectedFiles().value(0);
    // A picture that is too large is refused at choosing: the page hears ParseContentError and
    // gets an empty path.
    if (tooLarge(path)) {
        emit readyFinishNew(ParseContentError);
        return QString();
    }
    return path;
}

void KeloTuvoModelSendMicroBlog::addLocation(float latPos, float longPos)
{
    // hasLocationChanged only fires when a location appears or goes, not when it moves.
    const bool had = hasLocation();
    m_latPos = latPos;
    m_longPos = longPos;
    qCDebug(lcKelo) << "m_latPos" << m_latPos << "m_longPos" << m_longPos;
    if (hasLocation() != had)
        emit hasLocationChanged();
}

void KeloTuvoModelSendMicroBlog::removeLocation()
{
    // Sets both coordinates to noLocation, so the next post goes out with no place.
    addLocation(noLocation, noLocation);
}

void KeloTuvoModelSendMicroBlog::reqGeoAddress(float latPos, float longPos)
{
    // Cleared so that the old city cannot be read while the lookup is open.
    m_city.clear();
    started(GeoAddress);
    // The model takes longitude before latitude.
    m_Model->keloTuvoModelGetGeoAddress(longPos, latPos);
    emit readyFinishGeoAddress(-1);
}

QString KeloTuvoModelSendMicroBlog::getGeoAddress()
{
    return m_city;
}

void KeloTuvoModelSendMicroBlog::handleTimeout()
{
    // Cancels the model's request and forgets every open one, so busy becomes false.
    m_Model->cancelRequest();
    setPending(0);
    emit requestsDropped();
}

void KeloTuvoModelSendMicroBlog::requestCancelled()
{
    // Only zeroes the count; the model is not asked to cancel anything.
    setPending(0);
}

void KeloTuvoModelSendMicroBlog::finishedNewTuvo(int errorCode)
{
    // The count drops before the signal, so busy is current when the page reacts.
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
        // A coordinate such as "abc" fails to read; then neither the location nor the city
        // changes, and the city stays empty after reqGeoAddress.
        const float latitude = result->latitude.toFloat(&latitudeRead);
        const float longitude = result->longitude.toFloat(&longitudeRead);
        if (latitudeRead && longitudeRead) {
            addLocation(latitude, longitude);
            m_city = result->city_name;
        }
    }
    // This slot owns the result and frees it on every path.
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
