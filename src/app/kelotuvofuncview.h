#ifndef KELOTUVOFUNCVIEW_H
#define KELOTUVOFUNCVIEW_H

#include <QQuickView>

class DeviceProfile;
class KeloTuvoAccountModel;
class KeloTuvoClient;
class KeloTuvoEmotionModel;
class KeloTuvoFrequentContactsPageModel;
class KeloTuvoFstPageModel;
class KeloTuvoInsertTopicPageModel;
class KeloTuvoModel;
class KeloTuvoModelLogin;
class KeloTuvoModelSendMicroBlog;
class KeloTuvoNewMsgNotification;
class KeloTuvoSearchContactsPageModel;
class KeloTuvoSearchTopicPageModel;
class KeloTuvoSettingModel;
class ListStore;

// The main view. It loads the pages and, when they call init(), creates the models and
// publishes them to the pages under fixed context names.
class KeloTuvoFuncView : public QQuickView
{
    Q_OBJECT
public:
    explicit KeloTuvoFuncView(KeloTuvoClient *client, QWindow *parent = nullptr);
    ~KeloTuvoFuncView() override;

    Q_INVOKABLE void init();
    Q_INVOKABLE void cancelDataRequest();
    Q_INVOKABLE void openUrlInSysBrowser(QString iUrl);
    Q_INVOKABLE void printCurrentTime(QString time);
    Q_INVOKABLE int getSystemVolume();

    // Where the pages are: one level above the executable's folder, in qml/KeloTuvoClient.
    static QString containerPath();

public slots:
    void currentProfileChanged(int profile);

signals:
    // cancelDataRequest() dropped every request in flight: no answer will come for any.
    void dataRequestCancelled();

private:
    KeloTuvoModel *m_model = nullptr;
    KeloTuvoModelLogin *m_modelLogin = nullptr;
    KeloTuvoFstPageModel *m_modelFstPage = nullptr;
    KeloTuvoModelSendMicroBlog *m_sendMicroBlog = nullptr;
    KeloTuvoNewMsgNotification *m_newMsgNotification = nullptr;
    ListStore *m_store = nullptr;
    KeloTuvoSettingModel *m_settingModel = nullptr;
    KeloTuvoInsertTopicPageModel *m_insertTopicModel = nullptr;
    KeloTuvoSearchTopicPageModel *m_searchTopicModel = nullptr;
    KeloTuvoFrequentContactsPageModel *m_frequentContactModel = nullptr;
    KeloTuvoSearchContactsPageModel *m_searchContactModel = nullptr;
    KeloTuvoEmotionModel *m_modelEmotion = nullptr;
    KeloTuvoAccountModel *m_accountModel = nullptr;
    KeloTuvoClient *frmWork;
    DeviceProfile *m_sd = nullptr;
};

#endif
