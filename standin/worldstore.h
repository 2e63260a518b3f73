#ifndef WORLDSTORE_H
#define WORLDSTORE_H

#include "world.h"

#include <QString>

struct sqlite3;

// Keeps the world in an SQLite file, so that what users write survives a restart. The whole
// world is written once when the file is new; after that every write of the world is written
// through, row by row, in autocommit.
class WorldStore
{
public:
    WorldStore() = default;
    ~WorldStore();
    WorldStore(const WorldStore &) = delete;
    WorldStore &operator=(const WorldStore &) = delete;

    bool open(const QString &path, QString *error);
    // True when the file already holds a world.
    bool hasWorld();
    bool load(WorldData *data, QString *error);
    void saveAll(const WorldData &data);

    void saveLastId(qint64 lastId);
    void saveUser(const User &user, int position);
    void saveStatus(const Status &status);
    void removeStatus(qint64 id);
    void saveComment(const Comment &comment);
    void saveMessage(const Message &message);
    void removeMessage(qint64 id);
    void saveFollow(const Follow &follow);
    void removeFollow(const QString &followerId, const QString &followedId);
    void saveFavourite(const Favourite &favourite);
    void saveTopic(const Topic &topic);
    void savePicture(const QString &id, const Picture &picture);
    void saveMarks(const QString &userId, const UnreadMarks &marks);

private:
    class Statement;
    bool exec(const char *sql, QString *error = nullptr);
    // Writes one row of table in place of the row with the same key: the values in column order.
    template <typename... Values>
    void replaceRow(const char *table, const Values &...values);
    void saveMeta(const char *key, const QString &value);

    sqlite3 *m_db = nullptr;
};

#endif
