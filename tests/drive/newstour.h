#ifndef NEWSTOUR_H
#define NEWSTOUR_H

#include <QQuickView>
#include <QString>
#include <QTextStream>

// The settings page and the news of the main screen, after login: hiding pictures takes them off
// the home page at once and both settings are kept; then another demo user mentions and messages
// the user through the service, and the next poll raises the badges and plays the chime; opening
// the mentions clears their badge, here and on the service.
struct NewsTour
{
    QString user;      // the logged-in demo user and their password, to act on the service
    QString password;
    QString folder;    // where the pictures go; none saved when empty
    int limit = 30000; // milliseconds to wait at each step

    // 0 when every check held; otherwise prints each failed one and returns 1.
    int run(QQuickView *view, QTextStream &out) const;

private:
    bool settings(QQuickView *view, QTextStream &out) const;
    bool news(QQuickView *view, QTextStream &out) const;
};

#endif
