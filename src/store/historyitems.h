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

#endif
