#include "kelotuvofuncview.h"

#include "deviceprofile.h"
#include "kelotuvoaccountmodel.h"
#include "kelotuvoclient.h"
#include "kelotuvoemotionmodel.h"
#include "kelotuvofrequentcontactspagemodel.h"
#include "kelotuvofstpagemodel.h"
#include "kelotuvoinserttopicpagemodel.h"
#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "kelotuvomodeldelete.h"
#include "kelotuvomodellogin.h"
#include "kelotuvomodelsendmicroblog.h"
#include "kelotuvonewmsgnotification.h"
#include "kelotuvosearchcontactspagemodel.h"
#include "kelotuvosearchtopicpagemodel.h"
#include "kelotuvosettingmodel.h"
#include "liststore.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QTime>

KeloTuvoFuncView::KeloTuvoFuncView(KeloTuvoClient *client, QWindow *parent)
    : QQuickView(parent)
    , frmWork(client)
    , m_sd(new DeviceProfile)
{
    // The device profile exists before the pages load: they may ask for the volume at once.
    connect(m_sd, &DeviceProfile::currentProfileChanged, this,
            [this](DeviceProfile::Profile profile) { currentProfileChanged(profile); });
    printCurrentTime(QStringLiteral("====KeloTuvoFuncView begin========"));
    printCurrentTime(QStringLiteral("====loading QML========"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    rootContext()->setContextProperty(QStringLiteral("qt_funcView"), this);
    setSource(QUrl::fromLocalFile(containerPath()));
    printCurrentTime(QStringLiteral("====KeloTuvoFuncView end========"));
    // A desktop window on a screen smaller than the phone page fits the screen.
    if (screen())
        resize(size().boundedTo(screen()->availableSize()));
}

KeloTuvoFuncView::~KeloTuvoFuncView()
{
    // The pages go first, so that nothing they bind to disappears under them.
    setSource(QUrl());
    QQmlContext *context = rootContext();
    delete m_modelLogin;
    context->setContextProperty(QStringLiteral("loginModel"), nullptr);
    delete m_modelFstPage;
    context->setContextProperty(QStringLiteral("firstPageModel"), nullptr);
    delete m_sendMicroBlog;
    context->setContextProperty(QStringLiteral("microBlog"), nullptr);
    delete m_newMsgNotification;
    context->setContextProperty(QStringLiteral("newMsgNotification"), nullptr);
    delete m_settingModel;
    context->setContextProperty(QStringLiteral("settingModel"), nullptr);
    delete m_insertTopicModel;
    context->setContextProperty(QStringLiteral("insertTopicModel"), nullptr);
    delete m_searchTopicModel;
    context->setContextProperty(QStringLiteral("searchTopicModel"), nullptr);
    delete m_frequentContactModel;
    context->setContextProperty(QStringLiteral("frequentContactModel"), nullptr);
    delete m_searchContactModel;
    context->setContextProperty(QStringLiteral("searchContactModel"), nullptr);
    delete m_modelEmotion;
    context->setContextProperty(QStringLiteral("emotionlist"), nullptr);
    delete m_accountModel;
    context->setContextProperty(QStringLiteral("accountModel"), nullptr);
    delete m_sd;
}

QString KeloTuvoFuncView::containerPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../")
            + QStringLiteral("qml/KeloTuvoClient/KeloTuvoFuncContainer.qml");
}

void KeloTuvoFuncView::init()
{
    if (m_model)
        return; // the models exist already
    qmlRegisterType<KeloTuvoModelDelete>("KeloTuvoTypeLib", 1, 0, "DeleteModel");
    m_model = KeloTuvoModel::GetInstance();
    m_store = ListStore::GetInstance();
    m_store->createConnection(QStringLiteral("QSQLITE"), QStringLiteral("KeloTuvoClient.db"));
    connect(m_model, &KeloTuvoModel::changedUser, m_store, &ListStore::setUserID);

    m_modelLogin = new KeloTuvoModelLogin(m_model, nullptr);
    m_modelFstPage = new KeloTuvoFstPageModel(m_model, m_store);
    m_sendMicroBlog = new KeloTuvoModelSendMicroBlog(m_model, this, nullptr);
    m_settingModel = new KeloTuvoSettingModel();
    m_newMsgNotification = new KeloTuvoNewMsgNotification(m_model, m_modelFstPage, m_settingModel);
    // Each list tells the notifier when the user has seen its new items.
    connect(m_modelFstPage, &KeloTuvoFstPageModel::clearUnread,
            m_newMsgNotification, &KeloTuvoNewMsgNotification::clearUnread);
    // Polling slows down in the background and with the display off.
    if (frmWork) {
        connect(frmWork, &KeloTuvoClient::switchToDeactivate,
                m_newMsgNotification, &KeloTuvoNewMsgNotification::deactivate);
        connect(frmWork, &KeloTuvoClient::switchToActivate,
                m_newMsgNotification, &KeloTuvoNewMsgNotification::activate);
        connect(frmWork, &KeloTuvoClient::sleep,
                m_newMsgNotification, &KeloTuvoNewMsgNotification::sleep);
        connect(frmWork, &KeloTuvoClient::wakeup,
                m_newMsgNotification, &KeloTuvoNewMsgNotification::wakeup);
    }
    m_insertTopicModel = new KeloTuvoInsertTopicPageModel(m_model, m_store);
    m_searchTopicModel = new KeloTuvoSearchTopicPageModel(m_model, m_store);
    m_frequentContactModel = new KeloTuvoFrequentContactsPageModel(m_model, m_store);
    m_searchContactModel = new KeloTuvoSearchContactsPageModel(m_model, m_store);
    m_modelEmotion = new KeloTuvoEmotionModel();
    m_accountModel = new KeloTuvoAccountModel(m_model, m_modelLogin);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelLogin, &KeloTuvoModelLogin::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelFstPage, &KeloTuvoFstPageModel::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_accountModel, &KeloTuvoAccountModel::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_sendMicroBlog, &KeloTuvoModelSendMicroBlog::requestCancelled);
    // The composer's time-out drops every request in flight, as cancelDataRequest() does.
    connect(m_sendMicroBlog, &KeloTuvoModelSendMicroBlog::requestsDropped,
            this, &KeloTuvoFuncView::dataRequestCancelled);

    QQmlContext *context = rootContext();
    context->setContextProperty(QStringLiteral("emotionlist"), m_modelEmotion);
    context->setContextProperty(QStringLiteral("loginModel"), m_modelLogin);
    context->setContextProperty(QStringLiteral("firstPageModel"), m_modelFstPage);
    context->setContextProperty(QStringLiteral("microBlog"), m_sendMicroBlog);
    context->setContextProperty(QStringLiteral("newMsgNotification"), m_newMsgNotification);
    context->setContextProperty(QStringLiteral("settingModel"), m_settingModel);
    context->setContextProperty(QStringLiteral("insertTopicModel"), m_insertTopicModel);
    context->setContextProperty(QStringLiteral("searchTopicModel"), m_searchTopicModel);
    context->setContextProperty(QStringLiteral("frequentContactModel"), m_frequentContactModel);
    context->setContextProperty(QStringLiteral("searchContactModel"), m_searchContactModel);
    context->setContextProperty(QStringLiteral("accountModel"), m_accountModel);
}

void KeloTuvoFuncView::cancelDataRequest()
{
    qCDebug(lcKelo) << "cancelDataRequest()";
    if (!m_model)
        return;
    m_model->cancelRequest();
    emit dataRequestCancelled();
}

void KeloTuvoFuncView::openUrlInSysBrowser(QString iUrl)
{
    QDesktopServices::openUrl(QUrl(iUrl));
}

void KeloTuvoFuncView::printCurrentTime(QString time)
{
    qCDebug(lcKelo) << time << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

int KeloTuvoFuncView::getSystemVolume()
{
    qCDebug(lcKelo) << "messageRingtoneVolume () volume is:" << m_sd->messageRingtoneVolume();
    qCDebug(lcKelo) << "voiceRingtoneVolume () volume is:" << m_sd->voiceRingtoneVolume();
    return m_sd->voiceRingtoneVolume();
}

void KeloTuvoFuncView::currentProfileChanged(int)
{
    // The volume is read afresh on every getSystemVolume().
}
