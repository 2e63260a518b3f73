#ifndef KELOTUVOMODELCONTENTDETAIL_H
#define KELOTUVOMODELCONTENTDETAIL_H

#include <QObject>
#include <QString>

class KeloTuvoModel;
class StatusShowItem;

// One post for its detail page: the post, its author, its counts, the post it forwards and its
// map position. Each detail page makes its own; only the one waiting for a post is connected to
// the facade, which has one result signal for every post asked for.
class KeloTuvoModelContentDetail : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userID READ getUserID WRITE setUserID NOTIFY userIDChanged)
    Q_PROPERTY(QString userName READ getUserName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString userProfileImg READ getUserProfileImgPath WRITE setUserProfileImgPath NOTIFY userProfileImgPathChanged)
    Q_PROPERTY(bool userVerified READ getUserVerified WRITE userVerified NOTIFY userVerifiedChanged)
    Q_PROPERTY(QString statusID READ getStatusID WRITE setStatusID NOTIFY statusIDChanged)
    Q_PROPERTY(QString statusText READ getStatusText WRITE setStatusText NOTIFY statusTextChanged)
    Q_PROPERTY(QString statusImage READ getStatusImage WRITE setStatusImage NOTIFY statusImageChanged)
    Q_PROPERTY(QString statusCreateTime READ getStatusCreateTime WRITE setStatusCreateTime NOTIFY statusCreateTimeChanged)
    // The creation time whole, as the service wrote it (with its offset), for the reader's
    // clock (TimeText); set with statusCreateTime.
    Q_PROPERTY(QString statusServiceTime READ getStatusServiceTime NOTIFY statusCreateTimeChanged)
    Q_PROPERTY(QString statusSource READ getStatusSource WRITE setStatusSource NOTIFY statusSourceChanged)
    Q_PROPERTY(int statusRepostCount READ getStatusRepostCount WRITE setStatusRepostCount NOTIFY statusRepostCountChanged)
    Q_PROPERTY(int statusCommentCount READ getStatusCommentCount WRITE setStatusCommentCount NOTIFY statusCommentCountChanged)
    Q_PROPERTY(QString retweetedUserName READ getRetweetedUserName WRITE setRetweetedUserName NOTIFY retweetedUserNameChanged)
    Q_PROPERTY(QString retweetedID READ getRetweetedID WRITE setRetweetedID NOTIFY retweetedIDChanged)
    Q_PROPERTY(QString retweetedText READ getRetweetedText WRITE setRetweetedText NOTIFY retweetedTextChanged)
    Q_PROPERTY(QString retweetedImage READ getRetweetedImage WRITE setRetweetedImage NOTIFY retweetedImageChanged)
    Q_PROPERTY(int retweetedRepostCount READ getRetweetedRepostCount WRITE setRetweetedRepostCount NOTIFY retweetedRepostCountChanged)
    Q_PROPERTY(int retweetedCommentCount READ getRetweetedCommentCount WRITE setRetweetedCommentCount NOTIFY retweetedCommentCountChanged)
    Q_PROPERTY(bool hasMapFlag READ getMapFlag WRITE setMapFlag NOTIFY hasMapFlagChanged)
    Q_PROPERTY(float longitude READ getLongitude WRITE setLongitude NOTIFY longitudeChanged)
    Q_PROPERTY(float latitude READ getLatitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(QString mapUrl READ getMapUrl WRITE setMapUrl NOTIFY mapUrlChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    // A coordinate no real position has: the post has no position.
    static constexpr float noPosition = -360.0f;

    explicit KeloTuvoModelContentDetail(QObject *parent = nullptr);

    // Asks for one post by its id as decimal text; getRequestResult(-1) now, its code when the
    // answer is taken. A text that is no id is answered with 40031 (no such post) at once,
    // nothing is sent, and that code is returned; 0 otherwise.
    Q_INVOKABLE int getKeloTuvoDetail(const QString &statusId);
    Q_INVOKABLE void clearData();
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();

    QString getUserID() const { return strUserID; }
    QString getUserName() const { return strUserName; }
    QString getUserProfileImgPath() const { return strUserProfileImgPath; }
    bool getUserVerified() const { return isUserVerified; }
    QString getStatusID() const { return strStatusID; }
    QString getStatusText() const { return strStatusText; }
    QString getStatusImage() const { return strStatusImage; }
    QString getStatusCreateTime() const { return strStatusCreateTime; }
    QString getStatusServiceTime() const { return strStatusServiceTime; }
    QString getStatusSource() const { return strStatusSource; }
    int getStatusRepostCount() const { return iStatusRepostCount; }
    int getStatusCommentCount() const { return iStatusCommentCount; }
    QString getRetweetedUserName() const { return strRetweetedUserName; }
    QString getRetweetedID() const { return strRetweetedID; }
    QString getRetweetedText() const { return strRetweetedText; }
    QString getRetweetedImage() const { return strRetweetedImage; }
    int getRetweetedRepostCount() const { return iRetweetedRepostCount; }
    int getRetweetedCommentCount() const { return iRetweetedCommentCount; }
    bool getMapFlag() const { return hasMap; }
    float getLongitude() const { return fLongitude; }
    float getLatitude() const { return fLatitude; }
    QString getMapUrl() const { return mapUrl; }
    bool busy() const { return m_busy; }

    // Each writer signals only a change, except the creation time's, which always does.
    void setUserID(const QString &value);
    void setUserName(const QString &value);
    void setUserProfileImgPath(const QString &value);
    void userVerified(bool value);
    void setStatusID(const QString &value);
    void setStatusText(const QString &value);
    void setStatusImage(const QString &value);
    // Takes the service's time text and keeps its display form (see changeToKeloTime) and the
    // text whole.
    void setStatusCreateTime(const QString &value);
    void setStatusSource(const QString &value);
    void setStatusRepostCount(int value);
    void setStatusCommentCount(int value);
    void setRetweetedUserName(const QString &value);
    void setRetweetedID(const QString &value);
    void setRetweetedText(const QString &value);
    void setRetweetedImage(const QString &value);
    void setRetweetedRepostCount(int value);
    void setRetweetedCommentCount(int value);
    void setMapFlag(bool value);
    void setLongitude(float value);
    void setLatitude(float value);
    void setMapUrl(const QString &value);

public slots:
    // Takes the post into the properties, in the order they are declared, and deletes it.
    // A code other than 200 changes nothing.
    void getKeloTuvoDetailFinished(StatusShowItem *item, int errorCode);

signals:
    void userIDChanged();
    void userNameChanged();
    void userProfileImgPathChanged();
    void userVerifiedChanged();
    void statusIDChanged();
    void statusTextChanged();
    void statusImageChanged();
    void statusCreateTimeChanged();
    void statusSourceChanged();
    void statusRepostCountChanged();
    void statusCommentCountChanged();
    void retweetedUserNameChanged();
    void retweetedIDChanged();
    void retweetedTextChanged();
    void retweetedImageChanged();
    void retweetedRepostCountChanged();
    void retweetedCommentCountChanged();
    void hasMapFlagChanged();
    void longitudeChanged();
    void latitudeChanged();
    void mapUrlChanged();
    void busyChanged();
    void getRequestResult(int errCode);

private:
    template <typename T>
    void assign(T &field, const T &value, void (KeloTuvoModelContentDetail::*changed)());
    void setBusy(bool busy);

    KeloTuvoModel *m_Model;
    QString strUserID;
    QString strUserName;
    QString strUserProfileImgPath;
    bool isUserVerified = false;
    QString strStatusID;
    QString strStatusText;
    QString strStatusImage;
    QString strStatusCreateTime;
    QString strStatusServiceTime;
    QString strStatusSource;
    int iStatusRepostCount = 0;
    int iStatusCommentCount = 0;
    QString strRetweetedUserName;
    QString strRetweetedID;
    QString strRetweetedText;
    QString strRetweetedImage;
    int iRetweetedRepostCount = 0;
    int iRetweetedCommentCount = 0;
    bool hasMap = false;
    float fLongitude = noPosition;
    float fLatitude = noPosition;
    QString mapUrl;
    bool m_busy = false;
};

#endif
