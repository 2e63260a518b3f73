#ifndef KELOTUVOMODELSENDMICROBLOG_H
#define KELOTUVOMODELSENDMICROBLOG_H

#include "kelotuvomodelcommon.h"
#include "sentpost.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

class CommentsItem;
class GeoResultItem;
class KeloTuvoModel;
class ListStore;
class PositionFinder;
class QGeoPositionInfoSource;
class QWindow;
class UserTimelineItem;

// The composer: writes new posts (text, or text with a picture, with an optional location),
// reposts, comments and replies to comments, looks up the place of a position (a typed one or
// the device's own), and opens the picture chooser. Every operation first tells the page -1
// (sent, answer awaited) and then passes the facade's code on by its own signal.
class KeloTuvoModelSendMicroBlog : public QObject
{
    Q_OBJECT
    // True from sending a request until its answer was passed on or the requests were dropped.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // True while a location is attached to the next new post.
    Q_PROPERTY(bool hasLocation READ hasLocation NOTIFY hasLocationChanged)
    // How long lookForSent() waits before its second look, in milliseconds.
    Q_PROPERTY(int recheckMs READ recheckMs WRITE setRecheckMs NOTIFY recheckMsChanged)
public:
    // The largest picture that may be sent: 5 MiB.
    static constexpr qint64 maxPictureSize = 5242880;
    // The coordinate of a post without a location.
    static constexpr float noLocation = 1000.0f;

    KeloTuvoModelSendMicroBlog(KeloTuvoModel *model, QWindow *widget, QObject *parent = nullptr);

    bool busy() const { return m_pending != 0; }
    bool hasLocation() const;
    int recheckMs() const { return m_recheck.interval(); }
    void setRecheckMs(int milliseconds);

    // The kind of post follows from tweetPic alone: empty sends text only.
    Q_INVOKABLE void sendNewMicroBlog(QString content, QString tweetPic, TuvoContentType type);
    Q_INVOKABLE void sendNewMicroBlog(QString content, QString tweetPic);
    // Post and comment ids are decimal text. One that is no id is refused at once on the
    // operation's signal, and nothing is sent: 40031 (no such post) for a post id, 40029 (no
    // such comment) for a comment id.
    // isRepost 1 sends the comment as a repost that also comments.
    Q_INVOKABLE void sendCommentMicroBlog(const QString &tuvoId, QString comment, int isRepost);
    Q_INVOKABLE void sendCommentMicroBlog(const QString &tuvoId, QString comment);
    Q_INVOKABLE void sendForwordMicroBlog(QString forword, const QString &tuvoId, int isComment);
    Q_INVOKABLE void sendForwordMicroBlog(QString forword, const QString &tuvoId);
    Q_INVOKABLE void sendCommentReply(const QString &aCommentId, QString aComment,
                                      const QString &aMicroBlogId, bool aIfMention);
    // The picture chooser over the main view; the chosen path, "" when cancelled or too large.
    Q_INVOKABLE QString openFile();
    Q_INVOKABLE void addLocation(float latPos, float longPos);
    Q_INVOKABLE void removeLocation();
    Q_INVOKABLE void reqGeoAddress(float latPos, float longPos);
    // The place name of the last lookup; "" before one answered and while one runs.
    Q_INVOKABLE QString getGeoAddress();
    // Drops every request in flight; no answer comes for any of them.
    Q_INVOKABLE void handleTimeout();
    // Where locateMe() asks for the position; null means that this device has none. The
    // composer takes the source over. Without one, the platform's default source is made at the
    // first locateMe().
    void setPositionSource(QGeoPositionInfoSource *source);
    // Asks the device once for its position, then looks up its place as reqGeoAddress() does:
    // only a place the geocoder named is attached. When no position comes, positionUnavailable().
    Q_INVOKABLE void locateMe();

    // Whether a code means that the answer to a send was lost (the connection dropped or was
    // cut, the reply was unreadable or came too late): the service may have kept the post.
    Q_INVOKABLE static bool answerLost(int errorCode);
    // Looks for the last send among what the service shows: the user's newest posts for a
    // post or repost, the post's newest comments for a comment or reply. When it is not there
    // yet, looks once more after recheckMs (a slow service may store it late). Ends with
    // sentLookedUp(): found, or not found with the code of the last look (200 when the service
    // answered).
    Q_INVOKABLE void lookForSent();

    // Drafts of the current user, one for each thing answered: kind is the page's "new",
    // "repost", "comment" or "reply", statusId the post answered, commentId the comment replied
    // to. keepDraft() keeps the text and picture, and the attached place for a new post; a
    // draft with nothing in it is deleted instead. draft() gives the kept draft as text,
    // picture and place (empty when none) and attaches its place again.
    Q_INVOKABLE bool keepDraft(const QString &kind, const QString &statusId,
                               const QString &commentId, const QString &text,
                               const QString &picture);
    Q_INVOKABLE QVariantMap draft(const QString &kind, const QString &statusId,
                                  const QString &commentId);
    Q_INVOKABLE void dropDraft(const QString &kind, const QString &statusId,
                               const QString &commentId);

public slots:
    void finishedNewTuvo(int errorCode);
    void finishedForwordTuvo(int errorCode);
    void finishedCommentTuvo(int errorCode);
    void finishedGeoAddress(GeoResultItem *result, int errorCode);
    void finishedCommentReply(int errorCode);
    // The requests in flight were dropped elsewhere: no answer will come.
    void requestCancelled();
    void finishedLookUpOwnPosts(QList<UserTimelineItem *> *list, int errorCode);
    void finishedLookUpComments(QList<CommentsItem *> *list, int errorCode);

signals:
    void readyFinishNew(int errorCode);
    void readyFinishForword(int errorCode);
    void readyFinishComment(int errorCode);
    void readyFinishGeoAddress(int errorCode);
    void readyFinishCommentReply(int errorCode);
    void busyChanged();
    void hasLocationChanged();
    // handleTimeout() dropped every request in flight, also those of other models.
    void requestsDropped();
    // locateMe() got no position, so nothing was attached; reason says why in words, or is
    // empty when that is not known.
    void positionUnavailable(const QString &reason);
    void sentLookedUp(bool found, int errorCode);
    void recheckMsChanged();

private:
    // The requests awaiting an answer, one bit each.
    enum Pending { NewPost = 1, Repost = 2, Comment = 4, Reply = 8, GeoAddress = 16, Position = 32,
                   LookUp = 64 };
    void setPending(int pending);
    void started(Pending kind) { setPending(m_pending | kind); }
    void answered(Pending kind) { setPending(m_pending & ~kind); }
    // The local path a picture argument names: a "file" URL loses its scheme part.
    static QString picturePath(const QString &tweetPic);
    static bool tooLarge(const QString &path);
    void remember(SentPost::Kind kind, const QString &text, const QString &statusId = QString(),
                  const QString &commentId = QString());
    void lookOnce();
    // The answer of a look: whether an item of the list is the last send (the list is freed).
    template <typename Item, typename Made>
    void lookedAmong(QList<Item *> *list, int errorCode, Made made);
    void looked(bool found, int errorCode);

    KeloTuvoModel *m_Model;
    QWindow *m_widget; // the main view, over which the picture chooser opens
    QString m_city;
    float m_latPos = noLocation;
    float m_longPos = noLocation;
    int m_pending = 0;
    PositionFinder *m_positionFinder;
    ListStore *m_store;
    SentPost m_lastSend;
    int m_looks = 0;
    QTimer m_recheck;
};

#endif
