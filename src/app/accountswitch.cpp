/*
 * Keeps one account's data away from the next and names the account in the window title. The
 * constructor ties the facade's changedUser signal to userChanged() and the login model's
 * nickNameChanged signal to the title, then sets the title once. userChanged() and logOut() both
 * end in forgetAccountData(). It looks each model up by its context name in the view, calls the
 * first forget method that model has, and then empties seven of the cache's list tables.
 */
#include "accountswitch.h"

#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "kelotuvomodellogin.h"
#include "liststore.h"

#include <QQmlContext>
#include <QQuickView>

namespace {

// The published models that hold what an account sees. Each forgets it through the first of
// clearData(), removeAllItemList(), reset() and initializeData() it has; a model not published
// (yet) is skipped.
const char *const accountModels[] = {
    "loginModel", "firstPageModel", "atMeModel", "commentToMeModel", "profile",
    "suiBianKanModel", "contentCommentModel", "newMsgNotification",
    "hotTrendModel", "searchBlogModel", "searchUserModel", "messageCenterModel",
    "insertTopicModel", "searchTopicModel", "frequentContactModel", "searchContactModel",
};

// Tried in this order, as normalized signatures without arguments as indexOfMethod() expects; a
// model with both clearData() and reset() gets only clearData().
const char *const forgetMethods[] = {"clearData()", "removeAllItemList()", "reset()",
                                     "initializeData()"};

void forget(QObject *model, const char *name)
{
    const QMetaObject *meta = model->metaObject();
    for (const char *signature : forgetMethods) {
        const int index = meta->indexOfMethod(signature);
        if (index >= 0) {
            // A direct connection runs the method at once on this thread, so the rows are gone
            // before the cache tables are deleted.
            meta->method(index).invoke(model, Qt::DirectConnection);
            return;
        }
    }
    // Reached only when the model has none of the four methods; it keeps its rows.
    qCWarning(lcKelo) << "The model" << name << "has no way to forget an account's data";
}

} // namespace

AccountSwitch::AccountSwitch(QQuickView *view, KeloTuvoModel *facade, ListStore *store,
                             KeloTuvoModelLogin *login, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_facade(facade)
    , m_store(store)
    , m_login(login)
{
    connect(facade, &KeloTuvoModel::changedUser, this, &AccountSwitch::userChanged);
    connect(login, &KeloTuvoModelLogin::nickNameChanged, this, &AccountSwitch::showAccountInTitle);
    showAccountInTitle();
}

QString AccountSwitch::titleFor(const QString &accountName)
{
    const QString application = QStringLiteral("KeloTuvoClient");
    // "" gives "KeloTuvoClient"; "kelo" gives "KeloTuvoClient — kelo".
    return accountName.isEmpty() ? application
                                 : application + QStringLiteral(" \u2014 ") + accountName;
}

void AccountSwitch::logOut()
{
    m_facade->forgetTokenPair();
    forgetAccountData();
    m_login->setLoginPassword(QString());
    // Emptied last, so that the next changedUser, even for the same user, differs from it and
    // clears the models again.
    m_userId.clear();
}

void AccountSwitch::userChanged(const QString &userId)
{
    // The same user logging in again keeps what is shown.
    if (userId == m_userId)
        return;
    // On the first login m_userId is empty, so any user id counts as a change and the models are
    // cleared then too.
    forgetAccountData();
    m_userId = userId;
}

void AccountSwitch::forgetAccountData()
{
    QQmlContext *context = m_view->rootContext();
    for (const char *name : accountModels) {
        // A name never set yields an invalid QVariant, which converts to null, so a model not yet
        // published is skipped.
        if (QObject *model = context->contextProperty(QLatin1String(name)).value<QObject *>())
            forget(model, name);
    }
    m_store->deleteFirstPageTable();
    m_store->deleteAtMeTable();
    m_store->deleteCommentToMeTable();
    m_store->deleteMyFavoritesTable();
    m_store->deleteMessageListTable();
    m_store->deleteSearchBlogTable();
    m_store->deleteSearchUserTable();
}

void AccountSwitch::showAccountInTitle()
{
    // Runs at construction and on each nickNameChanged; an empty nick name leaves the bare
    // application name.
    m_view->setTitle(titleFor(m_login->nickName()));
}
