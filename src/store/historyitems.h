#ifndef HISTORYITEMS_H
#define HISTORYITEMS_H

#include <QString>

// One recently used topic of the composer.
struct _topicItem
{
    QString name;       // the topic
    QString alpha;      // its index letter or group text
};

// One frequently mentioned contact of the composer.
struct _contactItem
{
    QString name;       // display name
    QString alpha;      // index letter or group text
    QString portrait;   // avatar address
    bool isVip = false; // verified user
    QString id;         // user id
};

// What the user was writing in the composer, kept until it is sent or thrown away: one draft
// for each thing answered (a new post has none), per user.
struct DraftItem
{
    QString kind;       // "new", "repost", "comment" or "reply"
    QString statusId;   // the post answered; empty for a new post
    QString commentId;  // the comment replied to; empty unless a reply
    QString text;
    QString picture;    // local path of the picture of a new post
    QString latitude;   // the place of a new post, as decimal text; empty when none
    QString longitude;
    QString place;      // the place's name

    // One text per thing answered: the draft's key in the store.
    QString key() const { return kind + QLatin1Char('/') + statusId + QLatin1Char('/') + commentId; }
};

#endif
