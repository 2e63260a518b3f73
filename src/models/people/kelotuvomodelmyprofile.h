#ifndef KELOTUVOMODELMYPROFILE_H
#define KELOTUVOMODELMYPROFILE_H

#include <QObject>
#include <QString>

class KeloTuvoModel;
class UserProfile;

// One user's profile for a profile page: the logged-in user's own ("profile") or anybody's
// (pages create their own). It also tells whether the logged-in user follows that user and is
// followed back, and follows or unfollows.
//
// The facade has one answer signal per kind of request, so an object listens only between
// connectModel() and disConnectModel(). Its requests carry it as their asker, so it takes only
// the answers to its own requests while another profile object waits for the same kind; a
// profile that came with a failure changes nothing. disConnectModel() drops the requests still
// under way: the object is no longer busy and no answer comes for them.
class KeloTuvoModelMyProfile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QString userIcon READ userIcon WRITE setUserIcon NOTIFY userIconChanged)
    Q_PROPERTY(bool isVip READ isVip WRITE setIsVip NOTIFY Viperson)
    Q_PROPERTY(QString nick READ nick WRITE setNick NOTIFY nickNameChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY userAddressChanged)
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY userAccountChanged)
    Q_PROPERTY(QString attention READ attention WRITE setAttention NOTIFY attentionNumChanged)
    Q_PROPERTY(QString tuvo READ tuvo WRITE setTuvo NOTIFY tuvoNumChanged)
    Q_PROPERTY(QString funs READ funs WRITE setFuns NOTIFY funsNumChanged)
    Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY topicNumChanged)
    Q_PROPERTY(QString gender READ gender WRITE setGender NOTIFY genderChanged)
    // True while a request of this object (profile, relation, follow or unfollow) is running.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit KeloTuvoModelMyProfile(QObject *parent = nullptr);
    ~KeloTuvoModelMyProfile() override;

    QString userId() const;
    QString userIcon() const { return m_userIcon; }
    bool isVip() const { return m_isVip; }
    QString nick() const { return m_nick; }
    QString address() const { return m_address; }
    QString account() const { return m_account; }
    QString attention() const { return m_attention; }
    QString tuvo() const { return m_tuvo; }
    QString funs() const { return m_funs; }
    QString topic() const { return m_topic; }
    QString gender() const { return m_gender; }
    bool busy() const { return m_pending != 0; }

    void setUserId(const QString &value);
    void setUserIcon(const QString &value);
    void setIsVip(bool value);
    void setNick(const QString &value);
    void setAddress(const QString &value);
    void setAccount(const QString &value);
    void setAttention(const QString &value);
    void setTuvo(const QString &value);
    void setFuns(const QString &value);
    void setTopic(const QString &value);
    void setGender(const QString &value);

    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();
    Q_INVOKABLE void initializeData();
    Q_INVOKABLE void getKeloTuvoProfile(QString userId, QString screenName);
    Q_INVOKABLE void getAttention(QString userId, QString screenName);
    Q_INVOKABLE void createAttentionShip(QString userId, QString screenName);
    Q_INVOKABLE void destroyAttentionShip(QString userId, QString screenName);

public slots:
    void finishedUserProfile(int errorCode, UserProfile *profile);
    // isattend: the logged-in user follows the target; isfollowed: the target follows back.
    // -1 means the reply could not be read and says nothing about either.
    void finishedUserProfileAttention(int errorCode, bool flag, bool flag1);
    void finishedCreateAttentionShip(int errcode);
    void finishedDestroyAttentionShip(int errcode);
    // The requests in flight were dropped: no answer will come.
    void requestCancelled();

signals:
    void userIdChanged();
    void userIconChanged();
    void Viperson();
    void nickNameChanged();
    void userAddressChanged();
    void userAccountChanged();
    void attentionNumChanged();
    void tuvoNumChanged();
    void funsNumChanged();
    void topicNumChanged();
    void genderChanged();
    void busyChanged();

    void profileFinished();
    void readyFinishProfile(int errCode);
    void readyFinishAttention(int errCode, bool isattend, bool isfollowed);
    void createOrDestroyAttention(int errCode);
    void clearUnread(int type);

private:
    // The kinds of request this object may have running at once.
    enum Pending { ProfilePending = 1, RelationPending = 2, FollowPending = 4 };

    template <typename T>
    void assign(T &field, const T &value, void (KeloTuvoModelMyProfile::*changed)());
    void setPending(int pending);
    // Whether the answer being announced is for this object: its own, or one made without an
    // asker (then only a profile it asked for is taken).
    bool answerIsMine() const;
    void disconnectAnswers();

    KeloTuvoModel *m_Model;
    QString m_userId;
    QString m_userIcon;
    bool m_isVip = false;
    QString m_nick;
    QString m_address;
    QString m_account;
    QString m_attention;
    QString m_tuvo;
    QString m_funs;
    QString m_topic;
    bool m_isRequireData = false;
    QString m_gender;
    int m_pending = 0;
};

#endif
