/*
 * Hosts the QML pages and builds the objects they use. The constructor sets up the device profile,
 * the minute clock, the picture cache and the qt_funcView context property, and then loads the
 * page container. The models are made only when the pages call init(). It creates the facade, the
 * SQLite list cache and every model, wires their signals, and publishes each model under a fixed
 * context name. publish() records each model so that the destructor can unset its name and delete
 * it after the pages are unloaded. The remaining methods are helpers the pages call, plus desktop
 * notifications of new items while the window is not active.
 */
#include "kelotuvofuncview.h"

#include "accountswitch.h"
#include "desktopnotifier.h"
#include "deviceprofile.h"
#include "kelocommenttomemodel.h"
#include "kelotuvoaccountmodel.h"
#include "kelotuvoatmemodel.h"
#include "kelotuvoclient.h"
#include "kelotuvocontentcomment.h"
#include "kelotuvoemotionmodel.h"
#include "kelotuvofanlistmodel.h"
#include "kelotuvofavoriteslistmodel.h"
#include "kelotuvofrequentcontactspagemodel.h"
#include "kelotuvofriendlistmodel.h"
#include "kelotuvofstpagemodel.h"
#include "kelotuvohottrendsmodel.h"
#include "kelotuvoinserttopicpagemodel.h"
#include "kelotuvolog.h"
#include "kelotuvomessagelistmodel.h"
#include "kelotuvomodel.h"
#include "kelotuvomodelcontentdetail.h"
#include "kelotuvomodeldelete.h"
#include "kelotuvomodellogin.h"
#include "kelotuvomodelmyprofile.h"
#include "kelotuvomodelsearchblog.h"
#include "kelotuvomodelsearchuser.h"
#include "kelotuvomodelsendmicroblog.h"
#include "kelotuvomodeltrendsstatus.h"
#include "kelotuvomodelupdateprofile.h"
#include "kelotuvomytrendtopicsmodel.h"
#include "kelotuvomytuvolistmodel.h"
#include "kelotuvonewmsgnotification.h"
#include "kelotuvosearchcontactspagemodel.h"
#include "kelotuvosearchtopicpagemodel.h"
#include "kelotuvosettingmodel.h"
#include "kelotuvosuibiankanmodel.h"
#include "liststore.h"
#include "soundserver.h"
#include "textlinks.h"
#include "timetext.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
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
    // Single shot, because tick() restarts the timer itself with the time left to the next full
    // minute.
    m_clock.setSingleShot(true);
    connect(&m_clock, &QTimer::timeout, this, &KeloTuvoFuncView::tick);
    // Runs once now, so that now holds a value before the pages bind to it.
    tick();
    // No account name yet; AccountSwitch, which keeps the title up to date, exists only after
    // init().
    setTitle(AccountSwitch::titleFor(QString()));
    // Set before setSource(), so the pages' picture loads go through the cache factory.
    engine()->setNetworkAccessManagerFactory(&m_pictureCache);
    // Published before the source, so the pages can reach the view, and call init(), as they load.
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
    // Each name is unset before its model is deleted, so no binding still points at the object
    // when it goes; each model is deleted once, in the order it was published.
    for (const auto &entry : qAsConst(m_published)) {
        context->setContextProperty(entry.first, nullptr);
        delete entry.second;
    }
    // The device profile has no parent and is deleted by hand.
    delete m_sd;
}

QString KeloTuvoFuncView::containerPath()
{
    // With the executable at /opt/app/bin, this gives
    // /opt/app/bin/../qml/KeloTuvoClient/KeloTuvoFuncContainer.qml, which resolves to
    // /opt/app/qml/KeloTuvoClient/KeloTuvoFuncContainer.qml.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../")
            + QStringLiteral("qml/KeloTuvoClient/KeloTuvoFuncContainer.qml");
}

void KeloTuvoFuncView::init()
{
    // m_model is the flag that everything below was made, so a second call registers and creates
    // nothing.
    if (m_model)
        return; // the models exist already
    const char *typeLib = "KeloTuvoTypeLib";
    // Types the pages make on their own under KeloTuvoTypeLib 1.0; unlike the models below, the
    // view neither makes nor owns them.
    qmlRegisterType<KeloTuvoModelContentDetail>(typeLib, 1, 0, "DetailModel");
    qmlRegisterType<KeloTuvoModelDelete>(typeLib, 1, 0, "DeleteModel");
    qmlRegisterType<KeloTuvoModelTrendsStatus>(typeLib, 1, 0, "TrendBlogModel");
    qmlRegisterType<KeloTuvoFriendListModel>(typeLib, 1, 0, "FriendListModel");
    qmlRegisterType<KeloTuvoFanListModel>(typeLib, 1, 0, "FanListModel");
    qmlRegisterType<KeloTuvoMyTrendTopicsModel>(typeLib, 1, 0, "TrendTopicModel");
    qmlRegisterType<KeloTuvoFavoritesListModel>(typeLib, 1, 0, "FavoritesModel");
    qmlRegisterType<KeloTuvoMyTuvoListModel>(typeLib, 1, 0, "MyTuvoListModel");
    qmlRegisterType<KeloTuvoModelMyProfile>(typeLib, 1, 0, "TuvoProfileModel");

    m_model = KeloTuvoModel::GetInstance();
    m_store = ListStore::GetInstance();
    // The cache's database is opened before any model that reads it is made.
    m_store->createConnection(QStringLiteral("QSQLITE"), QStringLiteral("KeloTuvoClient.db"));
    // Connected before AccountSwitch connects its own slot to changedUser, and Qt calls slots in
    // connection order, so the cache learns the new user first.
    connect(m_model, &KeloTuvoModel::changedUser, m_store, &ListStore::setUserID);

    m_modelLogin = new KeloTuvoModelLogin(m_model, nullptr);
    m_modelFstPage = new KeloTuvoFstPageModel(m_model, m_store);
    m_modelAtMe = new KeloTuvoAtMeModel(m_model, m_store);
    m_modelCommentToMe = new KeloCommentToMeModel(m_model, m_store);
    m_modelMyProfile = new KeloTuvoModelMyProfile(nullptr);
    m_sendMicroBlog = new KeloTuvoModelSendMicroBlog(m_model, this, nullptr);
    m_modelUpdateProfile = new KeloTuvoModelUpdateProfile(m_model, nullptr);
    m_suiBianKanKan = new KeloTuvoSuiBianKanModel(m_model);
    m_contentComment = new KeloTuvoContentComment(m_model);
    m_settingModel = new KeloTuvoSettingModel();
    // Needs the first-page and setting models, so it is made after both.
    m_newMsgNotification = new KeloTuvoNewMsgNotification(m_model, m_modelFstPage, m_settingModel);
    m_messageListModel = new KeloTuvoMessageListModel(m_model, m_store);
    // Each list tells the notifier when the user has seen its new items.
    connect(m_modelFstPage, &KeloTuvoFstPageModel::clearUnread,
            m_newMsgNotification, &KeloTuvoNewMsgNotification::clearUnread);
    connect(m_modelAtMe, &KeloTuvoAtMeModel::clearUnread,
            m_newMsgNotification, &KeloTuvoNewMsgNotification::clearUnread);
    connect(m_modelCommentToMe, &KeloCommentToMeModel::clearUnread,
            m_newMsgNotification, &KeloTuvoNewMsgNotification::clearUnread);
    connect(m_messageListModel, &KeloTuvoMessageListModel::clearUnread,
            m_newMsgNotification, &KeloTuvoNewMsgNotification::clearUnread);
    connect(m_modelMyProfile, &KeloTuvoModelMyProfile::clearUnread,
            m_newMsgNotification, &KeloTuvoNewMsgNotification::clearUnread);
    // A child of the view, so it is deleted with it and is not published.
    m_desktopNotifier = new DesktopNotifier(this);
    connect(m_newMsgNotification, &KeloTuvoNewMsgNotification::newItemsArrived,
            this, &KeloTuvoFuncView::announceNewItems);
    connect(m_desktopNotifier, &DesktopNotifier::activated, this, &KeloTuvoFuncView::openNewItems);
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
    m_hotTrendsModel = new KeloTuvoHotTrendsModel(m_model);
    m_searchBlog = new KeloTuvoModelSearchBlog(m_model, m_store);
    m_searchUser = new KeloTuvoModelSearchUser(m_model, m_store);
    // Needs the login model, so it is made after it.
    m_accountModel = new KeloTuvoAccountModel(m_model, m_modelLogin);

    // A request dropped by cancelDataRequest() is never answered: every model that waits for
    // one stops being busy.
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelLogin, &KeloTuvoModelLogin::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_accountModel, &KeloTuvoAccountModel::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_sendMicroBlog, &KeloTuvoModelSendMicroBlog::requestCancelled);
    connect(this, &KeloTuvoFuncView::dataRequestCancelled,
            m_modelUpdateProfile, &KeloTuvoModelUpdateProfile::requestCancelled);
    // The lists and profiles, those made here and those the pages make, hear it from the
    // facade itself. The composer's time-out drops every request in flight, as
    // cancelDataRequest() does.
    connect(m_sendMicroBlog, &KeloTuvoModelSendMicroBlog::requestsDropped,
            this, &KeloTuvoFuncView::dataRequestCancelled);

    // The names AccountSwitch forgets must match these. emotionlist, microBlog,
    // updateProfileModel, settingModel and accountModel are not in its list, so they keep their
    // state across accounts.
    publish(QStringLiteral("emotionlist"), m_modelEmotion);
    publish(QStringLiteral("loginModel"), m_modelLogin);
    publish(QStringLiteral("firstPageModel"), m_modelFstPage);
    publish(QStringLiteral("atMeModel"), m_modelAtMe);
    publish(QStringLiteral("commentToMeModel"), m_modelCommentToMe);
    publish(QStringLiteral("profile"), m_modelMyProfile);
    publish(QStringLiteral("microBlog"), m_sendMicroBlog);
    publish(QStringLiteral("updateProfileModel"), m_modelUpdateProfile);
    publish(QStringLiteral("suiBianKanModel"), m_suiBianKanKan);
    publish(QStringLiteral("contentCommentModel"), m_contentComment);
    publish(QStringLiteral("newMsgNotification"), m_newMsgNotification);
    publish(QStringLiteral("settingModel"), m_settingModel);
    publish(QStringLiteral("hotTrendModel"), m_hotTrendsModel);
    publish(QStringLiteral("searchBlogModel"), m_searchBlog);
    publish(QStringLiteral("searchUserModel"), m_searchUser);
    publish(QStringLiteral("messageCenterModel"), m_messageListModel);
    publish(QStringLiteral("insertTopicModel"), m_insertTopicModel);
    publish(QStringLiteral("searchTopicModel"), m_searchTopicModel);
    publish(QStringLiteral("frequentContactModel"), m_frequentContactModel);
    publish(QStringLiteral("searchContactModel"), m_searchContactModel);
    publish(QStringLiteral("accountModel"), m_accountModel);
    // Made last, once every name it looks up is published and the cache's changedUser connection
    // exists.
    m_accountSwitch = new AccountSwitch(this, m_model, m_store, m_modelLogin, this);
}

void KeloTuvoFuncView::publish(const QString &name, QObject *model)
{
    rootContext()->setContextProperty(name, model);
    m_published.append({name, model});
}

void KeloTuvoFuncView::cancelDataRequest()
{
    qCDebug(lcKelo) << "cancelDataRequest()";
    // Before init() there is no facade and nothing in flight, so nothing is emitted.
    if (!m_model)
        return;
    m_model->cancelRequest();
    // Emitted after the facade has dropped its requests, so the models stop waiting only once no
    // answer can come.
    emit dataRequestCancelled();
}

void KeloTuvoFuncView::logOut()
{
    // The old account's requests are dropped first, so no late answer refills the lists that
    // logOut() empties.
    cancelDataRequest();
    // Null before init(); then there is nothing to forget.
    if (m_accountSwitch)
        m_accountSwitch->logOut();
}

QString KeloTuvoFuncView::linkedText(const QString &text, int emotionSize) const
{
    return TextLinks::richText(text, emotionSize);
}

QString KeloTuvoFuncView::plainText(const QString &text) const
{
    return TextLinks::plainText(text);
}

QString KeloTuvoFuncView::timeText(const QString &serviceTime, const QDateTime &now) const
{
    return TimeText::forReader(serviceTime, now);
}

QString KeloTuvoFuncView::exactTime(const QString &serviceTime) const
{
    return TimeText::exact(serviceTime);
}

void KeloTuvoFuncView::tick()
{
    const int minute = 60 * 1000;
    m_now = QDateTime::currentDateTime();
    emit nowChanged();
    // At 12:34:56.789 the remainder is 56789 ms, so the timer waits 3211 ms and fires at 12:35:00;
    // measuring from the current time each minute keeps delays from adding up.
    m_clock.start(minute - m_now.time().msecsSinceStartOfDay() % minute);
}

void KeloTuvoFuncView::announceNewItems(const QString &summary, int kind)
{
    // An active window shows nothing; m_announcedKind then keeps the kind announced before.
    if (isActive())
        return;
    m_announcedKind = kind;
    m_desktopNotifier->show(summary);
}

void KeloTuvoFuncView::openNewItems()
{
    // Clears only the minimized flag and keeps a maximized or full-screen state; then raises the
    // window and asks for focus.
    setWindowStates(windowStates() & ~Qt::WindowMinimized);
    raise();
    requestActivate();
    // The kind announced last, or 0 if none has been announced yet.
    emit newItemsOpened(m_announcedKind);
}

void KeloTuvoFuncView::copyToClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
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
    // Both volumes are logged, but only the voice ringtone volume is returned.
    return m_sd->voiceRingtoneVolume();
}

bool KeloTuvoFuncView::soundServerAvailable() const
{
    return SoundServer::reachable();
}

void KeloTuvoFuncView::currentProfileChanged(int)
{
    // The volume is read afresh on every getSystemVolume().
}
