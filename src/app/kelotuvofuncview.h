#ifndef KELOTUVOFUNCVIEW_H
#define KELOTUVOFUNCVIEW_H

#include "picturecachefactory.h"
#include "textlinks.h"

#include <QDateTime>
#include <QPair>
#include <QQuickView>
#include <QTimer>
#include <QVector>

class AccountSwitch;
class DesktopNotifier;
class DeviceProfile;
class KeloCommentToMeModel;
class KeloTuvoAccountModel;
class KeloTuvoAtMeModel;
class KeloTuvoClient;
class KeloTuvoContentComment;
class KeloTuvoEmotionModel;
class KeloTuvoFrequentContactsPageModel;
class KeloTuvoFstPageModel;
class KeloTuvoHotTrendsModel;
class KeloTuvoInsertTopicPageModel;
class KeloTuvoMessageListModel;
class KeloTuvoModel;
class KeloTuvoModelLogin;
class KeloTuvoModelMyProfile;
class KeloTuvoModelSearchBlog;
class KeloTuvoModelSearchUser;
class KeloTuvoModelSendMicroBlog;
class KeloTuvoModelUpdateProfile;
class KeloTuvoNewMsgNotification;
class KeloTuvoSearchContactsPageModel;
class KeloTuvoSearchTopicPageModel;
class KeloTuvoSettingModel;
class KeloTuvoSuiBianKanModel;
class ListStore;

// The main view. It loads the pages and, when they call init(), creates the models and
// publishes them to the pages under fixed context names.
class KeloTuvoFuncView : public QQuickView
{
    Q_OBJECT
    // The moment the pages count their relative times from; it moves on at each full minute,
    // so that every time bound to it stays fresh.
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
public:
    explicit KeloTuvoFuncView(KeloTuvoClient *client, QWindow *parent = nullptr);
    ~KeloTuvoFuncView() override;

    Q_INVOKABLE void init();
    Q_INVOKABLE void cancelDataRequest();
    Q_INVOKABLE void openUrlInSysBrowser(QString iUrl);
    Q_INVOKABLE void printCurrentTime(QString time);
    Q_INVOKABLE int getSystemVolume();
    // Whether a chime can be heard at all: a desktop without a sound server has none.
    Q_INVOKABLE bool soundServerAvailable() const;
    // Leaves the account in use: requests in flight are dropped and every list is emptied.
    Q_INVOKABLE void logOut();
    // A post's, comment's or message's text as styled text with its names, topics and web
    // addresses as links and its emotions as pictures emotionSize pixels square, the text's
    // line height (TextLinks).
    Q_INVOKABLE QString linkedText(const QString &text,
                                   int emotionSize = TextLinks::defaultEmotionSize) const;
    // A text from the service or another user for a plain-text label or to join the pages'
    // own words, with any writing direction it opens ended at its end (TextLinks).
    Q_INVOKABLE QString plainText(const QString &text) const;
    // Puts a text on the system clipboard, as plain text.
    Q_INVOKABLE void copyToClipboard(const QString &text) const;
    // A service time ("Tue Nov 30 15:49:25 +0800 2010") on the reader's clock: for a row,
    // counted back from now ("5 min", TimeText::forReader; pass the property now so that the
    // text follows it); exactTime() to the minute, for the post page.
    Q_INVOKABLE QString timeText(const QString &serviceTime, const QDateTime &now) const;
    Q_INVOKABLE QString exactTime(const QString &serviceTime) const;

    QDateTime now() const { return m_now; }

    // Where the pages are: one level above the executable's folder, in qml/KeloTuvoClient.
    static QString containerPath();

public slots:
    void currentProfileChanged(int profile);

signals:
    // cancelDataRequest() dropped every request in flight: no answer will come for any.
    void dataRequestCancelled();
    void nowChanged();
    // The user opened the desktop notification of new items: the pages show the list of kind
    // (TuvoResetCountType: 1 comments, 2 mentions, 3 direct messages, 4 followers).
    void newItemsOpened(int kind);

private:
    // Sets a context name and keeps the model, which the view owns, for the tear-down.
    void publish(const QString &name, QObject *model);
    // Moves now on and waits for the next full minute.
    void tick();
    // New items arrived: a window behind others says so by a desktop notification; one in
    // front shows them in its badges already.
    void announceNewItems(const QString &summary, int kind);
    // Brings the window to front on the list of the items announced last.
    void openNewItems();

    KeloTuvoModel *m_model = nullptr;
    KeloTuvoModelLogin *m_modelLogin = nullptr;
    KeloTuvoFstPageModel *m_modelFstPage = nullptr;
    KeloTuvoModelSendMicroBlog *m_sendMicroBlog = nullptr;
    KeloTuvoAtMeModel *m_modelAtMe = nullptr;
    KeloCommentToMeModel *m_modelCommentToMe = nullptr;
    KeloTuvoModelMyProfile *m_modelMyProfile = nullptr;
    KeloTuvoModelUpdateProfile *m_modelUpdateProfile = nullptr;
    KeloTuvoSuiBianKanModel *m_suiBianKanKan = nullptr;
    KeloTuvoContentComment *m_contentComment = nullptr;
    KeloTuvoNewMsgNotification *m_newMsgNotification = nullptr;
    ListStore *m_store = nullptr;
    KeloTuvoSettingModel *m_settingModel = nullptr;
    KeloTuvoInsertTopicPageModel *m_insertTopicModel = nullptr;
    KeloTuvoSearchTopicPageModel *m_searchTopicModel = nullptr;
    KeloTuvoFrequentContactsPageModel *m_frequentContactModel = nullptr;
    KeloTuvoSearchContactsPageModel *m_searchContactModel = nullptr;
    KeloTuvoEmotionModel *m_modelEmotion = nullptr;
    KeloTuvoMessageListModel *m_messageListModel = nullptr;
    KeloTuvoHotTrendsModel *m_hotTrendsModel = nullptr;
    KeloTuvoModelSearchBlog *m_searchBlog = nullptr;
    KeloTuvoModelSearchUser *m_searchUser = nullptr;
    KeloTuvoAccountModel *m_accountModel = nullptr;
    KeloTuvoClient *frmWork;
    PictureCacheFactory m_pictureCache; // every picture the pages load
    AccountSwitch *m_accountSwitch = nullptr;
    DesktopNotifier *m_desktopNotifier = nullptr;
    int m_announcedKind = 0; // the kind of the items the desktop notification announced last
    DeviceProfile *m_sd = nullptr;
    // The published models in the order of their names.
    QVector<QPair<QString, QObject *>> m_published;
    QDateTime m_now;
    QTimer m_clock;
};

#endif
