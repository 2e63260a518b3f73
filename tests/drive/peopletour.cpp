/*
 * Drives the people parts of the app: the own profile, another user's profile with a follow
 * toggled and then restored, writing a direct message, and the message list, saving pictures along
 * the way. run takes one of two paths. With an expected message set, it only waits for that
 * message to appear and may delete it. Otherwise it chains the profile, optional sending and
 * message steps, stopping at the first that fails. Steps wait on properties of QML items and of
 * the profile page's person object, with short fixed sleeps only where pages animate.
 */
#include "peopletour.h"

#include "drivesteps.h"

#include <QQmlContext>

using namespace DriveSteps;

namespace {

QObject *person(QQuickItem *profilePage)
{
    // The profile page exposes the shown person as an object property; nick, follower count and
    // busy flag are read from it.
    return profilePage->property("person").value<QObject *>();
}

// Taps the follow button and waits until the service has confirmed the new relation.
bool toggleFollow(QQuickView *view, QQuickItem *page, int limit)
{
    // The state before the tap; done means it flipped, the relation is known again and the person
    // is no longer busy, so a flip shown before the service answers does not count.
    const bool following = page->property("following").toBool();
    QQuickItem *button = find(view, "followButton");
    if (!button)
        return false;
    tap(view, button);
    return waitFor([&] {
        return page->property("following").toBool() != following
                && page->property("relationKnown").toBool() && !person(page)->property("busy").toBool();
    }, limit);
}

// Refreshes the profile and waits for its follower count to become `wanted`.
bool followersAfterRefresh(QQuickView *view, QQuickItem *page, const QString &wanted, int limit)
{
    tap(view, find(view, "profileRefresh"));
    // The count is compared as text, e.g. "11".
    return waitFor([&] { return person(page)->property("funs").toString() == wanted; }, limit);
}

bool tapBack(QQuickView *view, int limit)
{
    QQuickItem *back = waitForItem(view, "backButton", limit);
    if (!back)
        return false;
    tap(view, back);
    QTest::qWait(500); // the page slides away
    return true;
}

} // namespace

int PeopleTour::run(QQuickView *view, QTextStream &out) const
{
    // Deletion runs only when it was asked for and the message was found first.
    if (!expectMessage.isEmpty())
        return messages(view, out) && (!deleteMessage || deleteExpected(view, out)) ? 0 : 1;
    // The && chain skips later steps once one fails; sending runs only when a recipient is given.
    const bool done = ownProfile(view, out) && otherProfile(view, out)
            && (messageTo.isEmpty() || sendMessage(view, out)) && messages(view, out);
    return done ? 0 : 1;
}

bool PeopleTour::ownProfile(QQuickView *view, QTextStream &out) const
{
    tap(view, find(view, "meTab"));
    QQuickItem *page = waitForItem(view, "myProfilePage", limit);
    // The nick becoming non-empty marks the profile as loaded.
    if (!page || !waitFor([&] { return !person(page)->property("nick").toString().isEmpty(); }, limit)) {
        out << "the own profile did not show" << Qt::endl;
        return false;
    }
    QTest::qWait(1000); // the avatar
    out << "own profile: " << person(page)->property("nick").toString() << Qt::endl;
    return save(view, folder, "profile.png", out);
}

bool PeopleTour::otherProfile(QQuickView *view, QTextStream &out) const
{
    // The user's own nick, used to skip the user's own posts.
    const QString own = view->rootContext()->contextProperty("loginModel").value<QObject *>()
                                ->property("nickName").toString();
    tap(view, find(view, "homeTab"));
    QTest::qWait(500);
    QQuickItem *author = nullptr;
    QQuickItem *home = find(view, "homeList");
    for (QQuickItem *row : shownRows(home)) {
        QQuickItem *item = row->findChild<QQuickItem *>(QStringLiteral("postAuthor"));
        if (!item)
            continue;
        const QPointF centre = item->mapToItem(home, QPointF(item->width() / 2, item->height() / 2));
        // Takes the first shown row whose author is someone else and whose label centre lies
        // inside the list, so the tap lands on a visible label.
        if (item->property("text").toString() != own && home->contains(centre)) {
            author = item;
            break;
        }
    }
    if (!author) {
        out << "no post of another user to open a profile from" << Qt::endl;
        return false;
    }
    const QString name = author->property("text").toString();
    tap(view, author);
    QQuickItem *page = waitForItem(view, "profilePage", limit);
    // Waits for both the tapped name and a known relation, so following is read from the service's
    // answer.
    if (!page || !waitFor([&] {
            return person(page)->property("nick").toString() == name
                    && page->property("relationKnown").toBool();
        }, limit)) {
        out << "the profile of " << name << " did not show" << Qt::endl;
        return false;
    }
    QTest::qWait(800); // the page slides in; taps wait for it to stand still
    const bool following = page->property("following").toBool();
    const int followers = person(page)->property("funs").toInt();
    // The expected count after the toggle: 10 followers while not following gives 11, and while
    // following gives 9.
    const int changed = followers + (following ? -1 : 1);
    if (!toggleFollow(view, page, limit)
        || !followersAfterRefresh(view, page, QString::number(changed), limit)) {
        // Prints the page state to show which wait condition failed.
        out << "following or unfollowing " << name << " did not show: following "
            << page->property("following").toBool() << ", relation known "
            << page->property("relationKnown").toBool() << ", busy "
            << person(page)->property("busy").toBool() << ", followers "
            << person(page)->property("funs").toString() << " (was " << followers << "), code "
            << page->property("lastCode").toInt() << Qt::endl;
        save(view, folder, "other-profile.png", out);
        return false;
    }
    out << (following ? "unfollowed " : "followed ") << name << ": followers " << followers
        << " -> " << changed << Qt::endl;
    QTest::qWait(1000);
    save(view, folder, "other-profile.png", out);

    tap(view, find(view, "followersCount"));
    QQuickItem *list = waitForItem(view, "peopleList", limit);
    // The followers list must show at least one row.
    if (!list || !waitFor([&] { return list->property("count").toInt() > 0; }, limit)) {
        out << "the followers of " << name << " did not show" << Qt::endl;
        return false;
    }
    QTest::qWait(1000); // the page slides in, the avatars arrive
    out << "followers listed: " << list->property("count").toInt() << Qt::endl;
    save(view, folder, "followers.png", out);
    if (!tapBack(view, limit))
        return false;
    QTest::qWait(500);
    // The second toggle restores the relation, and the count must return to its first value, so
    // the service is left as it was found.
    if (!toggleFollow(view, page, limit)
        || !followersAfterRefresh(view, page, QString::number(followers), limit)) {
        out << "the relation to " << name << " was not restored" << Qt::endl;
        return false;
    }
    out << (following ? "followed " : "unfollowed ") << name << " again: followers " << followers
        << Qt::endl;
    return tapBack(view, limit);
}

bool PeopleTour::sendMessage(QQuickView *view, QTextStream &out) const
{
    tap(view, find(view, "messagesTab"));
    QQuickItem *write = waitForItem(view, "newMessageButton", limit);
    if (!write)
        return false;
    tap(view, write);
    // The form is a dialog in the window's overlay; it closes once the message was taken.
    QQuickItem *recipient = waitForItem(view, "messageRecipient", limit);
    QQuickItem *text = waitForItem(view, "messageText", limit);
    if (!recipient || !text) {
        out << "the message form did not open" << Qt::endl;
        return false;
    }
    QTest::qWait(400);
    // Typing starts only after the dialog has settled.
    type(view, recipient, messageTo);
    type(view, text, messageText);
    tap(view, find(view, "sendMessageButton"));
    // The recipient field vanishing is taken as the message having been sent.
    if (!waitFor([&] { return !find(view, "messageRecipient"); }, limit)) {
        out << "the message to " << messageTo << " was not sent" << Qt::endl;
        return false;
    }
    out << "sent a message to " << messageTo << Qt::endl;
    return true;
}

bool PeopleTour::messages(QQuickView *view, QTextStream &out) const
{
    tap(view, find(view, "messagesTab"));
    QQuickItem *list = waitForItem(view, "messageList", limit);
    // The message centre model gives each row's content by index for comparison with the expected
    // text.
    QObject *model = view->rootContext()->contextProperty("messageCenterModel").value<QObject *>();
    const auto found = [&] {
        // Without an expected message, any non-empty list passes.
        if (expectMessage.isEmpty())
            return true;
        for (int row = 0; row < list->property("count").toInt(); ++row) {
            QString content;
            QMetaObject::invokeMethod(model, "getContentbyIndex", Q_RETURN_ARG(QString, content),
                                      Q_ARG(int, row));
            if (content == expectMessage)
                return true;
        }
        return false;
    };
    if (!list || !waitFor([&] { return list->property("count").toInt() > 0 && found(); }, limit)) {
        out << "the messages did not show" << (expectMessage.isEmpty() ? "" : " the message")
            << Qt::endl;
        return false;
    }
    QTest::qWait(1000);
    out << "messages listed: " << list->property("count").toInt() << Qt::endl;
    if (!expectMessage.isEmpty())
        out << "the message arrived" << Qt::endl;
    return save(view, folder, "messages.png", out);
}

bool PeopleTour::deleteExpected(QQuickView *view, QTextStream &out) const
{
    // Searches only the shown rows, so the message must be on screen; it runs again after
    // confirming, to see the row gone.
    const auto row = [&]() -> QQuickItem * {
        for (QQuickItem *item : shownRows(find(view, "messageList"))) {
            if (item->property("content").toString() == expectMessage)
                return item;
        }
        return nullptr;
    };
    QQuickItem *message = row();
    if (!message)
        return false;
    // Tapping the row opens a menu holding the delete item, and deleting asks for confirmation
    // first.
    tap(view, message);
    QQuickItem *remove = waitForItem(view, "deleteItem", limit);
    if (!remove)
        return false;
    QTest::qWait(300); // the menu opens
    tap(view, remove);
    QQuickItem *confirm = waitForItem(view, "confirmDelete", limit);
    if (!confirm) {
        out << "no confirmation was asked" << Qt::endl;
        return false;
    }
    QTest::qWait(300);
    save(view, folder, "delete-message.png", out);
    tap(view, confirm);
    if (!waitFor([&] { return !row(); }, limit)) {
        out << "the deleted message stayed in the list" << Qt::endl;
        return false;
    }
    out << "the message was deleted" << Qt::endl;
    return true;
}
