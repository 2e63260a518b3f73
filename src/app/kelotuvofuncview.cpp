#include "kelotuvofuncview.h"

#include "deviceprofile.h"
#include "kelocommenttomemodel.h"
#include "kelotuvoaccountmodel.h"
#include "kelotuvoatmemodel.h"
#include "kelotuvocontentcomment.h"
#include "kelotuvofavoriteslistmodel.h"
#include "kelotuvofstpagemodel.h"
#include "kelotuvohottrendsmodel.h"
#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "kelotuvomodelcontentdetail.h"
#include "kelotuvomodellogin.h"
#include "kelotuvomodelsearchblog.h"
#include "kelotuvomodelsearchuser.h"
#include "kelotuvomodeltrendsstatus.h"
#include "kelotuvomytrendtopicsmodel.h"
#include "kelotuvomytuvolistmodel.h"
#include "kelotuvosuibiankanmodel.h"
#include "liststore.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQmlContext>
#include <QScreen>
#include <QtQml>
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
    delete m_modelAtMe;
    context->setContextProperty(QStringLiteral("atMeModel"), nullptr);
    delete m_modelCommentToMe;
    context->setContextProperty(QStringLiteral("commentToMeModel"), nullptr);
    delete m_suiBianKanKan;
    context->setContextProperty(QStringLiteral("suiBianKanModel"), nullptr);
    delete m_contentComment;
    context->setContextProperty(QStringLiteral("contentCommentModel"), nullptr);
    delete m_hotTrendsModel;
    context->setContextProperty(QStringLiteral("hotTrendModel"), nullptr);
    delete m_searchBlog;
    context->setContextProperty(QStringLiteral("searchBlogModel"), nullptr);
    delete m_searchUser;
    context->setContextProperty(QStringLiteral("searchUserModel"), nullptr);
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
    const char *typeLib = "KeloTuvoTypeLib";
    qmlRegisterType<KeloTuvoModelContentDetail>(typeLib, 1, 0, "DetailModel");
    qmlRegisterType<KeloTuvoModelTrendsStatus>(typeLib, 1, 0, "TrendBlogModel");
    qmlRegisterType<KeloTuvoMyTrendTopicsModel>(typeLib, 1, 0, "TrendTopicModel");
    qmlRegisterType<KeloTuvoFavoritesListModel>(typeLib, 1, 0, "FavoritesModel");
    qmlRegisterType<KeloTuvoMyTuvoListModel>(typeLib, 1, 0, "MyTuvoListModel");
    m_model = KeloTuvoModel::GetInstance();
    m_store = ListStore::GetInstance();
    m_store->createConnection(QStringLiteral("QSQLITE"), QStringLiteral("KeloTuvoClient.db"));
    connect(m_model, &KeloTuvoModel::changedUser, m_store, &ListStore::setUserID);

    m_modelLogin = new KeloTuvoModelLogin(m_model, nullptr);
    m_modelFstPage = new KeloTuvoFstPageModel(m_model, m_store);
    m_modelAtMe = new KeloTuvoAtMeModel(m_model, m_store);
    m_modelCommentToMe = new KeloCommentToMeModel(m_model, m_store);
    m_suiBianKanKan = new KeloTuvoSuiBianKanModel(m_model);
    m_contentComment = new KeloTuvoContentComment(m_model);
    m_hotTrendsModel = new KeloTuvoHotTrendsModel(m_model);
    m_searchBlog = new KeloTuvoModelSearchBlog(m_model, m_store);
    m_searchUser = new KeloTuvoModelSearchUser(m_model, m_store);
    m_accountModel = new KeloTuvoAccountModel(m_model, m_modelLogin);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelLogin, &KeloTuvoModelLogin::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelFstPage, &KeloTuvoFstPageModel::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_accountModel, &KeloTuvoAccountModel::requestCancelled);
    for (KeloPagingModel *list : std::initializer_list<KeloPagingModel *>{
                 m_modelAtMe, m_modelCommentToMe, m_suiBianKanKan, m_contentComment,
                 m_hotTrendsModel, m_searchBlog, m_searchUser})
        connect(this, &KeloTuvoFuncView::dataRequestCancelled, list, &KeloPagingModel::requestCancelled);

    QQmlContext *context = rootContext();
    context->setContextProperty(QStringLiteral("loginModel"), m_modelLogin);
    context->setContextProperty(QStringLiteral("firstPageModel"), m_modelFstPage);
    context->setContextProperty(QStringLiteral("atMeModel"), m_modelAtMe);
    context->setContextProperty(QStringLiteral("commentToMeModel"), m_modelCommentToMe);
    context->setContextProperty(QStringLiteral("suiBianKanModel"), m_suiBianKanKan);
    context->setContextProperty(QStringLiteral("contentCommentModel"), m_contentComment);
    context->setContextProperty(QStringLiteral("hotTrendModel"), m_hotTrendsModel);
    context->setContextProperty(QStringLiteral("searchBlogModel"), m_searchBlog);
    context->setContextProperty(QStringLiteral("searchUserModel"), m_searchUser);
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
