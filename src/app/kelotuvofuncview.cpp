#include "kelotuvofuncview.h"

#include "accountswitch.h"
#include "deviceprofile.h"
#include "kelotuvoaccountmodel.h"
#include "kelotuvofstpagemodel.h"
#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "kelotuvomodellogin.h"
#include "liststore.h"
#include "textlinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQmlEngine>
#include <QQmlContext>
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
    setTitle(AccountSwitch::titleFor(QString()));
    engine()->setNetworkAccessManagerFactory(&m_pictureCache);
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
    m_model = KeloTuvoModel::GetInstance();
    m_store = ListStore::GetInstance();
    m_store->createConnection(QStringLiteral("QSQLITE"), QStringLiteral("KeloTuvoClient.db"));
    connect(m_model, &KeloTuvoModel::changedUser, m_store, &ListStore::setUserID);

    m_modelLogin = new KeloTuvoModelLogin(m_model, nullptr);
    m_modelFstPage = new KeloTuvoFstPageModel(m_model, m_store);
    m_accountModel = new KeloTuvoAccountModel(m_model, m_modelLogin);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelLogin, &KeloTuvoModelLogin::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelFstPage, &KeloTuvoFstPageModel::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_accountModel, &KeloTuvoAccountModel::requestCancelled);

    QQmlContext *context = rootContext();
    context->setContextProperty(QStringLiteral("loginModel"), m_modelLogin);
    context->setContextProperty(QStringLiteral("firstPageModel"), m_modelFstPage);
    context->setContextProperty(QStringLiteral("accountModel"), m_accountModel);
    m_accountSwitch = new AccountSwitch(this, m_model, m_store, m_modelLogin, this);
}

void KeloTuvoFuncView::cancelDataRequest()
{
    qCDebug(lcKelo) << "cancelDataRequest()";
    if (!m_model)
        return;
    m_model->cancelRequest();
    emit dataRequestCancelled();
}

void KeloTuvoFuncView::logOut()
{
    cancelDataRequest();
    if (m_accountSwitch)
        m_accountSwitch->logOut();
}

QString KeloTuvoFuncView::linkedText(const QString &text) const
{
    return TextLinks::richText(text);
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
