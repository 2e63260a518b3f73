#ifndef DEMOWORLD_H
#define DEMOWORLD_H

#include "world.h"

#include <QList>

// The deterministic demo world: eight users with Latin and Chinese screen names, a few hundred
// posts over the last two weeks with reposts, pictures and places, comments with replies,
// direct messages, friendships both ways, favourites and followed topics. The same seed gives
// the same world; times are counted back from the moment the world is made.
//
// With an id base, the users' ids are the base and the numbers right after it, and the ids of
// everything else follow theirs; the world is otherwise the same. Without one (0), the users
// have their usual ids and the other ids start at 3512345600000001 or so.
namespace DemoWorld {

struct Login
{
    QString login;
    QString password;
    QString screenName;
};

QList<Login> logins();

WorldData create(quint64 seed, qint64 now, qint64 idBase = 0);

} // namespace DemoWorld

#endif
