#ifndef PEOPLETOUR_H
#define PEOPLETOUR_H

#include <QQuickView>
#include <QString>
#include <QTextStream>

// A walk through the profile, people-list and message pages after login.
struct PeopleTour
{
    QString folder;         // where the pictures go; none saved when empty
    int limit = 30000;      // milliseconds to wait at each step
    QString messageTo;      // send a message to this screen name from the messages page
    QString messageText;
    QString expectMessage;  // instead of the walk: wait for a message with this text,
    bool deleteMessage = false; // and then delete it, confirming

    // 0 when every step worked; otherwise says which did not and returns 1.
    int run(QQuickView *view, QTextStream &out) const;

private:
    bool ownProfile(QQuickView *view, QTextStream &out) const;
    bool otherProfile(QQuickView *view, QTextStream &out) const;
    bool sendMessage(QQuickView *view, QTextStream &out) const;
    bool messages(QQuickView *view, QTextStream &out) const;
    bool deleteExpected(QQuickView *view, QTextStream &out) const;
};

#endif
