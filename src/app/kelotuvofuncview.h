#ifndef KELOTUVOFUNCVIEW_H
#define KELOTUVOFUNCVIEW_H

#include "picturecachefactory.h"

#include <QQuickView>

class AccountSwitch;
class DeviceProfile;
class KeloTuvoAccountModel;
class KeloTuvoClient;
class KeloTuvoFstPageModel;
class KeloTuvoModel;
class KeloTuvoModelLogin;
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
    // Leaves the account in use: requests in flight are dropped and every list is emptied.
    Q_INVOKABLE void logOut();
    // A post's, comment's or message's text as styled text with its names, topics and web
    // addresses as links (TextLinks).
    Q_INVOKABLE QString linkedText(const QString &text) const;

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
    ListStore *m_store = nullptr;
    KeloTuvoAccountModel *m_accountModel = nullptr;
    KeloTuvoClient *frmWork;
    PictureCacheFactory m_pictureCache; // every picture the pages load
    AccountSwitch *m_accountSwitch = nullptr;
    DeviceProfile *m_sd = nullptr;
};

#endif
