#ifndef KELOTUVONEWMSGNOTIFICATION_H
#define KELOTUVONEWMSGNOTIFICATION_H

#include <QList>
#include <QObject>

class AlignedTimer;
class KeloTuvoFstPageModel;
class KeloTuvoModel;
class KeloTuvoSettingModel;
class UnreadCountItem;

// Polls the service's unread counters while the application runs, in front or behind, and
// publishes what is new: whether the home timeline has newer posts, and how many new comments,
// mentions, direct messages and followers there are. newMsgCome() tells the pages to play the
// chime (the resource ":/msgcome") when something new arrived and sound is switched on;
// newItemsArrived() says in words what is new for a desktop notification when those are switched
// on. When a page shows a kind of item, clearUnread() resets that counter here and on the
// service.
class KeloTuvoNewMsgNotification : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isNewStatus READ isNewStatus WRITE setIsNewStatus NOTIFY newStatusChanged)
    Q_PROPERTY(int commentCount READ commentCount WRITE setCommentCount NOTIFY commentChanged)
    Q_PROPERTY(int mentionCount READ mentionCount WRITE setMentionCount NOTIFY mentionChanged)
    Q_PROPERTY(int privateMsgCount READ privateMsgCount WRITE setPrivateMsgCount
                   NOTIFY privateMsgChanged)
    Q_PROPERTY(int followCount READ followCount WRITE setFollowCount NOTIFY followCountChanged)
public:
    // Poll intervals in seconds: in front with the display on, and otherwise.
    static constexpr int foregroundInterval = 300;
    static constexpr int backgroundInterval = 600;

    KeloTuvoNewMsgNotification(KeloTuvoModel *model, KeloTuvoFstPageModel *fstPageData,
                               KeloTuvoSettingModel *setting, QObject *parent = nullptr);
    ~KeloTuvoNewMsgNotification() override;

    bool isNewStatus() const { return m_isNewStatus; }
    int commentCount() const { return m_commentCount; }
    int mentionCount() const { return m_mentionCount; }
    int privateMsgCount() const { return m_privateMsgCount; }
    int followCount() const { return m_followCount; }

    // Each setter notes whether the value changed, and signals only then.
    void setIsNewStatus(bool value);
    void setCommentCount(int value);
    void setMentionCount(int value);
    void setPrivateMsgCount(int value);
    void setFollowCount(int value);

    // What is new in words ("2 new mentions, 1 new message"); a count of 0 is left out.
    static QString newItemsText(int mentions, int comments, int messages, int followers);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void reset();

public slots:
    // The application came to front or went behind, the display went on or off. Only while
    // polling runs do they change its interval; start() keeps the interval set last.
    void activate();
    void deactivate();
    void sleep();
    void wakeup();

    void timeout();
    void getUnreadCountFinishied(UnreadCountItem *unreadItem, int errorCode);
    // type: 0 new posts on the home timeline, 1 comments, 2 mentions, 3 direct messages,
    // 4 followers; anything else is ignored.
    void clearUnread(int type);
    void resetUnreadCountCountFinished(int errorCode, bool result);

signals:
    void newStatusChanged();
    void commentChanged();
    void mentionChanged();
    void privateMsgChanged();
    void followCountChanged();
    void newMsgCome();
    // New mentions, comments, direct messages or followers arrived and desktop notifications
    // are on: summary says what is new; kind (TuvoResetCountType) is the first new kind in the
    // order of the main page's tabs (mentions, comments, messages, followers).
    void newItemsArrived(const QString &summary, int kind);

private:
    void restartWithInterval(int seconds);
    // The service's reset goes out one kind at a time: the facade keeps a single reset request,
    // and a second one sent while the first is under way would silently replace it.
    void sendNextReset();

    AlignedTimer *m_timer;
    KeloTuvoModel *m_model;
    KeloTuvoFstPageModel *m_fstPageData;
    bool m_isNewStatus = false;
    int m_commentCount = 0;
    int m_mentionCount = 0;
    int m_privateMsgCount = 0;
    int m_followCount = 0;
    bool m_updateNewStatus = false;
    bool m_updateCommentCount = false;
    bool m_updateMentionCount = false;
    bool m_updatePrivateMsgCount = false;
    bool m_updateFollowCount = false;
    bool m_isStarted = false;
    KeloTuvoSettingModel *m_setting;
    QList<int> m_pendingResets; // kinds still to reset on the service; the first is under way
    bool m_resetSent = false;   // when m_resetSent is set
};

#endif
