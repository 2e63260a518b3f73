#include "newstour.h"

#include "alignedtimer.h"
#include "drivesteps.h"
#include "kelotuvomodel.h"
#include "kelotuvosettingmodel.h"
#include "standinclient.h"
#include "userrecords.h"

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QTime>

using namespace DriveSteps;

namespace {

QObject *contextObject(QQuickView *view, const char *name)
{
    // Looks up an object the app set on the QML root context under that name.
    return view->rootContext()->contextProperty(name).value<QObject *>();
}

// Says what failed; true when it held.
bool holds(bool condition, const QString &what, QTextStream &out)
{
    // Only failures print, and returning the condition lets callers fold checks together with &=.
    if (!condition)
        out << "check failed: " << what << Qt::endl;
    return condition;
}

// How many post pictures the pages load.
int picturesLoaded(QQuickView *view)
{
    int loaded = 0;
    // Each picture item adds 1 when its source URL is set and 0 otherwise, so hidden pictures give
    // a count of zero even while their items still exist.
    for (const char *name : {"postPicture", "forwardPicture"}) {
        for (QQuickItem *picture : findAll(view, name, false))
            loaded += !picture->property("source").toUrl().isEmpty();
    }
    return loaded;
}

// Shows the home tab and scrolls its list to the first post with a picture.
void showFirstPicture(QQuickView *view)
{
    tap(view, find(view, "homeTab"));
    QTest::qWait(300);
    auto *model = qobject_cast<QAbstractItemModel *>(contextObject(view, "firstPageModel"));
    QQuickItem *list = listViewOf(find(view, "homeList"));
    // The role id is found by name, giving -1 when the model has no such role.
    const int role = model->roleNames().key("statusThumbnailPic", -1);
    for (int row = 0; list && row < model->rowCount(); ++row) {
        // The first row with a non-empty thumbnail is the first post with a picture; when no row
        // has one, the list is left where it was.
        if (!model->data(model->index(row, 0), role).toString().isEmpty()) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row),
                                      Q_ARG(int, 0 /* ListView.Beginning */));
            return;
        }
    }
}

// Opens the settings page from the own profile, changes what change does, goes back and shows
// the home tab again.
template <typename Change>
bool onSettingsPage(QQuickView *view, int limit, Change change)
{
    // The settings button sits on the own profile page, so the me tab must be shown first.
    tap(view, find(view, "meTab"));
    QQuickItem *button = waitForItem(view, "settingsButton", limit);
    if (!button)
        return false;
    QTest::qWait(300);
    tap(view, button);
    if (!waitForItem(view, "soundSwitch", limit))
        return false;
    QTest::qWait(500); // the page slides in
    // The change runs only after the sound switch exists and the page has settled, so its taps
    // land on the page.
    change();
    tap(view, find(view, "backButton"));
    // The settings page counts as closed once its sound switch is no longer found; the home tab is
    // then shown again so later checks see the home list.
    if (!waitFor([&] { return !find(view, "soundSwitch", false); }, limit))
        return false;
    tap(view, find(view, "homeTab"));
    QTest::qWait(300);
    return true;
}

// One poll of the unread counters now, as the poll timer would make it minutes later; waits
// until the answer has been taken.
bool pollNow(QQuickView *view, int limit)
{
    // The poll timer is a child of the notification object; a missing or stopped timer fails the
    // step at once instead of waiting out the limit.
    auto *timer = contextObject(view, "newMsgNotification")->findChild<AlignedTimer *>();
    if (!timer || !timer->isActive())
        return false;
    bool answered = false;
    // The connection is made before the timeout is emitted so that an immediate answer is not
    // missed.
    const auto connection = QObject::connect(KeloTuvoModel::GetInstance(),
                                             &KeloTuvoModel::finishGetUnreadCount,
                                             [&] { answered = true; });
    // Emitting the timeout directly runs the same slots as a real tick, without waiting for the
    // interval.
    emit timer->timeout();
    const bool done = waitFor([&] { return answered; }, limit);
    // Disconnects before returning, because the lambda refers to the local flag.
    QObject::disconnect(connection);
    return done;
}

int count(QQuickView *view, const char *value)
{
    // A missing property reads as an invalid variant, which converts to 0.
    return contextObject(view, "newMsgNotification")->property(value).toInt();
}

bool shown(QQuickView *view, const char *badge)
{
    return find(view, badge) != nullptr;
}

} // namespace

int NewsTour::run(QQuickView *view, QTextStream &out) const
{
    // Both run, so that one failure does not hide the other.
    const bool settingsHeld = settings(view, out);
    const bool newsHeld = news(view, out);
    // Returns 0 only when both halves held.
    return settingsHeld && newsHeld ? 0 : 1;
}

bool NewsTour::settings(QQuickView *view, QTextStream &out) const
{
    showFirstPicture(view);
    QTest::qWait(1000); // the picture arrives
    save(view, folder, "home-pictures.png", out);
    // This count is the baseline that the later check expects to see again once pictures are
    // shown.
    const int pictures = picturesLoaded(view);
    bool held = holds(pictures > 0, "the home page shows no pictures", out);
    held &= holds(onSettingsPage(view, limit, [&] {
                      // Sound is tapped only when it is off, so it ends up on whatever its
                      // starting state was.
                      tap(view, find(view, "hidePictures"));
                      QQuickItem *sound = find(view, "soundSwitch");
                      if (!sound->property("checked").toBool())
                          tap(view, sound);
                      QTest::qWait(300);
                      save(view, folder, "settings.png", out);
                  }), "the settings page did not open and close", out);
    // A fresh settings model reads what was stored, so these lines check persistence, not just
    // what the page shows.
    KeloTuvoSettingModel stored;
    held &= holds(stored.getReadMode() == 1, "the reading mode was not kept", out);
    held &= holds(stored.readAudioMode(), "sound on was not kept", out);
    // Checked with no wait: hiding pictures must take effect as soon as the home page is back.
    held &= holds(picturesLoaded(view) == 0, "pictures still load with pictures hidden", out);
    save(view, folder, "home-without-pictures.png", out);

    held &= holds(onSettingsPage(view, limit, [&] { tap(view, find(view, "showPictures")); }),
                  "the settings page did not open and close again", out);
    held &= holds(KeloTuvoSettingModel().getReadMode() == 0, "the reading mode 0 was not kept", out);
    // Pictures load again asynchronously, so this waits until the count equals the baseline, e.g.
    // 3 before hiding and 3 again now.
    held &= holds(waitFor([&] { return picturesLoaded(view) == pictures; }, limit),
                  "the pictures did not come back", out);
    out << "settings checked, pictures: " << pictures << Qt::endl;
    return held;
}

bool NewsTour::news(QQuickView *view, QTextStream &out) const
{
    // Both clients talk to the service at the base URL taken from the environment.
    const QUrl base(qEnvironmentVariable("KELOTUVO_API_BASE"));
    StandinClient me(base);
    StandinClient other(base);
    // The other user is whichever of the two demo users is not the logged-in one.
    const QString otherName = user == QLatin1String("lili") ? "wei" : "lili";
    if (!holds(me.login(user, password) && other.login(otherName, otherName + "2010"),
               "the demo users could not log in to the stand-in", out))
        return false;
    StandinNode profile;
    StandinNode::parse(me.get("/account/verify_credentials.xml").body, &profile);
    // The user's screen name addresses the mention below.
    const QString screenName = profile.value("screen_name");
    // Nothing unread to begin with; the other user's posts reach the user's home timeline.
    for (const char *type : {"1", "2", "3", "4"})
        me.post("/statuses/reset_count.xml", {{"type", type}});
    me.post("/friendships/create.xml", {{"user_id", other.userId()}});
    // The first poll starts from the reset counters, so neither badge may be shown.
    bool held = holds(pollNow(view, limit), "the first poll after login got no answer", out);
    held &= holds(!shown(view, "mentionsBadge") && !shown(view, "messagesBadge"),
                  "badges shown with nothing unread", out);

    // Each post's status folds into held, and a failure names the path.
    const auto say = [&](const QString &path, const StandinClient::Items &items) {
        held &= holds(other.post(path, items, StandinClient::UrlFormValues).status == 200,
                      otherName + " could not post to " + path, out);
    };
    // The service refuses the same text twice in a row: the time makes each run's mention new.
    say("/statuses/update.xml",
        {{"status", StandinClient::preEncoded("@" + screenName
                                              + QString::fromUtf8(" 周末一起去看展吗？")
                                              + QTime::currentTime().toString("hh:mm:ss"))}});
    say("/direct_messages/new.xml",
        {{"id", me.userId()}, {"text", StandinClient::preEncoded(QString::fromUtf8("在吗？"))}});
    QQuickItem *chime = find(view, "chime", false);
    // The chime's play count before the poll; the later check wants exactly one more, e.g. 4 after
    // 3.
    const int chimes = chime ? chime->property("played").toInt() : -1;
    held &= holds(pollNow(view, limit), "the poll after the news got no answer", out);
    // Counters were reset first, so exactly one mention and one message are expected; the failure
    // text gives both numbers.
    held &= holds(count(view, "mentionCount") == 1 && count(view, "privateMsgCount") == 1,
                  QString("the poll did not count the news: %1 mentions, %2 messages")
                      .arg(count(view, "mentionCount")).arg(count(view, "privateMsgCount")),
                  out);
    held &= holds(chime && chime->property("played").toInt() == chimes + 1,
                  "the chime did not play", out);
    // Badges follow the counters asynchronously, hence the wait.
    held &= holds(waitFor([&] { return shown(view, "mentionsBadge") && shown(view, "messagesBadge")
                                        && shown(view, "newPostsBadge"); }, limit),
                  "no badge on the mentions or messages tab, or no new-posts mark", out);
    QQuickItem *mentions = find(view, "mentionsBadge");
    held &= holds(mentions && mentions->property("text").toString() == "1",
                  "the mentions badge does not say 1", out);
    QMetaObject::invokeMethod(find(view, "listView"), "positionViewAtBeginning");
    QTest::qWait(500);
    save(view, folder, "badges.png", out);

    tap(view, find(view, "mentionsTab"));
    // Opening the mentions tab must zero the local count and remove its badge.
    held &= holds(waitFor([&] { return count(view, "mentionCount") == 0
                                        && !shown(view, "mentionsBadge"); }, limit),
                  "opening the mentions did not clear their badge", out);
    QTest::qWait(1000); // the reset reaches the service, the rows their pictures
    save(view, folder, "mentions-seen.png", out);
    // A new poll shows whether the service also reset the mentions, while the unopened message
    // must still count 1 and keep its badge.
    held &= holds(pollNow(view, limit), "the poll after the mentions were seen got no answer", out);
    held &= holds(count(view, "mentionCount") == 0, "the service still counts the seen mention", out);
    held &= holds(count(view, "privateMsgCount") == 1 && shown(view, "messagesBadge"),
                  "the unseen message is no longer counted", out);
    out << "news checked" << Qt::endl;
    return held;
}
