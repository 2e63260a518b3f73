#include "worldstore.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdio>

// One prepared statement: bind() fills the parameters in order, next() steps through rows.
class WorldStore::Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
        : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "kelotuvo-standin: %s\n", sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(qint64 value)
    {
        sqlite3_bind_int64(m_statement, ++m_index, value);
        return *this;
    }
    Statement &bind(double value)
    {
        sqlite3_bind_double(m_statement, ++m_index, value);
        return *this;
    }
    Statement &bind(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_statement, ++m_index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(const QByteArray &blob)
    {
        sqlite3_bind_blob(m_statement, ++m_index, blob.constData(), blob.size(), SQLITE_TRANSIENT);
        return *this;
    }

    bool next()
    {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            std::fprintf(stderr, "kelotuvo-standin: %s\n", sqlite3_errmsg(m_db));
        return result == SQLITE_ROW;
    }
    void run() { next(); }

    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    double real(int column) const { return sqlite3_column_double(m_statement, column); }
    QString text(int column) const
    {
        const auto *chars =
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(chars, sqlite3_column_bytes(m_statement, column));
    }
    QByteArray blob(int column) const
    {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    int m_index = 0;
};

template <typename... Values>
void WorldStore::replaceRow(const char *table, const Values &...values)
{
    QByteArray sql = QByteArray("INSERT OR REPLACE INTO ") + table + " VALUES(";
    for (std::size_t i = 0; i < sizeof...(values); ++i)
        sql += i == 0 ? "?" : ", ?";
    sql += ')';
    Statement statement(m_db, sql.constData());
    (statement.bind(values), ...);
    statement.run();
}

WorldStore::~WorldStore()
{
    sqlite3_close(m_db);
}

bool WorldStore::open(const QString &path, QString *error)
{
    if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    return exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);"
                "CREATE TABLE IF NOT EXISTS users(id TEXT PRIMARY KEY, position INTEGER,"
                " login TEXT, password TEXT, screen_name TEXT, gender TEXT, province TEXT,"
                " city TEXT, location TEXT, description TEXT, domain TEXT, verified INTEGER,"
                " created_at INTEGER);"
                "CREATE TABLE IF NOT EXISTS statuses(id INTEGER PRIMARY KEY, user_id TEXT,"
                " text TEXT, created_at INTEGER, source TEXT, retweeted_id INTEGER,"
                " picture_id TEXT, has_point INTEGER, latitude REAL, longitude REAL);"
                "CREATE TABLE IF NOT EXISTS comments(id INTEGER PRIMARY KEY, status_id INTEGER,"
                " user_id TEXT, text TEXT, created_at INTEGER, source TEXT, reply_to INTEGER);"
                "CREATE TABLE IF NOT EXISTS messages(id INTEGER PRIMARY KEY, sender_id TEXT,"
                " recipient_id TEXT, text TEXT, created_at INTEGER);"
                "CREATE TABLE IF NOT EXISTS follows(id INTEGER PRIMARY KEY, follower_id TEXT,"
                " followed_id TEXT);"
                "CREATE TABLE IF NOT EXISTS favourites(id INTEGER PRIMARY KEY, user_id TEXT,"
                " status_id INTEGER);"
                "CREATE TABLE IF NOT EXISTS topics(id INTEGER PRIMARY KEY, user_id TEXT,"
                " hotword TEXT);"
                "CREATE TABLE IF NOT EXISTS pictures(id TEXT PRIMARY KEY, mime_type TEXT,"
                " data BLOB);"
                "CREATE TABLE IF NOT EXISTS unread_marks(user_id TEXT PRIMARY KEY,"
                " comments INTEGER, mentions INTEGER, messages INTEGER, followers INTEGER);",
                error);
}

bool WorldStore::hasWorld()
{
    Statement query(m_db, "SELECT value FROM meta WHERE key = 'seed'");
    return query.next();
}

bool WorldStore::load(WorldData *data, QString *error)
{
    {
        Statement query(m_db, "SELECT key, value FROM meta");
        while (query.next()) {
            const QString key = query.text(0);
            if (key == QLatin1String("seed"))
                data->seed = query.text(1).toULongLong();
            else if (key == QLatin1String("created_at"))
                data->createdAt = query.text(1).toLongLong();
            else if (key == QLatin1String("last_id"))
                data->lastId = query.text(1).toLongLong();
        }
    }
    {
        Statement query(m_db, "SELECT id, login, password, screen_name, gender, province, city,"
                              " location, description, domain, verified, created_at FROM users"
                              " ORDER BY position");
        while (query.next()) {
            User u;
            u.id = query.text(0);
            u.login = query.text(1);
            u.password = query.text(2);
            u.screenName = query.text(3);
            u.gender = query.text(4);
            u.province = query.text(5);
            u.city = query.text(6);
            u.location = query.text(7);
            u.description = query.text(8);
            u.domain = query.text(9);
            u.verified = query.integer(10) != 0;
            u.createdAt = query.integer(11);
            data->users.push_back(u);
        }
    }
    {
        Statement query(m_db, "SELECT id, user_id, text, created_at, source, retweeted_id,"
                              " picture_id, has_point, latitude, longitude FROM statuses");
        while (query.next()) {
            Status s;
            s.id = query.integer(0);
            s.userId = query.text(1);
            s.text = query.text(2);
            s.createdAt = query.integer(3);
            s.source = query.text(4);
            s.retweetedId = query.integer(5);
            s.pictureId = query.text(6);
            s.hasPoint = query.integer(7) != 0;
            s.latitude = query.real(8);
            s.longitude = query.real(9);
            data->statuses.emplace(s.id, s);
        }
    }
    {
        Statement query(m_db, "SELECT id, status_id, user_id, text, created_at, source, reply_to"
                              " FROM comments");
        while (query.next()) {
            Comment c;
            c.id = query.integer(0);
            c.statusId = query.integer(1);
            c.userId = query.text(2);
            c.text = query.text(3);
            c.createdAt = query.integer(4);
            c.source = query.text(5);
            c.replyToId = query.integer(6);
            data->comments.emplace(c.id, c);
        }
    }
    {
        Statement query(m_db, "SELECT id, sender_id, recipient_id, text, created_at FROM messages");
        while (query.next()) {
            Message m;
            m.id = query.integer(0);
            m.senderId = query.text(1);
            m.recipientId = query.text(2);
            m.text = query.text(3);
            m.createdAt = query.integer(4);
            data->messages.emplace(m.id, m);
        }
    }
    {
        Statement query(m_db, "SELECT id, follower_id, followed_id FROM follows ORDER BY id");
        while (query.next())
            data->follows.push_back({query.integer(0), query.text(1), query.text(2)});
    }
    {
        Statement query(m_db, "SELECT id, user_id, status_id FROM favourites ORDER BY id");
        while (query.next())
            data->favourites.push_back({query.integer(0), query.text(1), query.integer(2)});
    }
    {
        Statement query(m_db, "SELECT id, user_id, hotword FROM topics ORDER BY id");
        while (query.next())
            data->topics.push_back({query.integer(0), query.text(1), query.text(2)});
    }
    {
        Statement query(m_db, "SELECT id, mime_type, data FROM pictures");
        while (query.next())
            data->pictures.insert(query.text(0), {query.text(1).toLatin1(), query.blob(2)});
    }
    {
        Statement query(m_db, "SELECT user_id, comments, mentions, messages, followers"
                              " FROM unread_marks");
        while (query.next()) {
            data->marks.insert(query.text(0), {query.integer(1), query.integer(2),
                                               query.integer(3), query.integer(4)});
        }
    }
    if (data->users.empty()) {
        *error = QStringLiteral("the data file holds no users");
        return false;
    }
    return true;
}

void WorldStore::saveAll(const WorldData &data)
{
    exec("BEGIN");
    saveMeta("seed", QString::number(data.seed));
    saveMeta("created_at", QString::number(data.createdAt));
    saveLastId(data.lastId);
    for (int i = 0; i < int(data.users.size()); ++i)
        saveUser(data.users[i], i);
    for (const auto &entry : data.statuses)
        saveStatus(entry.second);
    for (const auto &entry : data.comments)
        saveComment(entry.second);
    for (const auto &entry : data.messages)
        saveMessage(entry.second);
    for (const Follow &f : data.follows)
        saveFollow(f);
    for (const Favourite &f : data.favourites)
        saveFavourite(f);
    for (const Topic &t : data.topics)
        saveTopic(t);
    for (auto it = data.pictures.constBegin(); it != data.pictures.constEnd(); ++it)
        savePicture(it.key(), it.value());
    for (auto it = data.marks.constBegin(); it != data.marks.constEnd(); ++it)
        saveMarks(it.key(), it.value());
    exec("COMMIT");
}

void WorldStore::saveLastId(qint64 lastId)
{
    saveMeta("last_id", QString::number(lastId));
}

void WorldStore::saveUser(const User &u, int position)
{
    replaceRow("users", u.id, qint64(position), u.login, u.password, u.screenName, u.gender,
               u.province, u.city, u.location, u.description, u.domain, qint64(u.verified),
               u.createdAt);
}

void WorldStore::saveStatus(const Status &s)
{
    replaceRow("statuses", s.id, s.userId, s.text, s.createdAt, s.source, s.retweetedId,
               s.pictureId, qint64(s.hasPoint), s.latitude, s.longitude);
}

void WorldStore::removeStatus(qint64 id)
{
    Statement(m_db, "DELETE FROM comments WHERE status_id = ?").bind(id).run();
    Statement(m_db, "DELETE FROM favourites WHERE status_id = ?").bind(id).run();
    Statement(m_db, "DELETE FROM statuses WHERE id = ?").bind(id).run();
}

void WorldStore::saveComment(const Comment &c)
{
    replaceRow("comments", c.id, c.statusId, c.userId, c.text, c.createdAt, c.source, c.replyToId);
}

void WorldStore::saveMessage(const Message &m)
{
    replaceRow("messages", m.id, m.senderId, m.recipientId, m.text, m.createdAt);
}

void WorldStore::removeMessage(qint64 id)
{
    Statement(m_db, "DELETE FROM messages WHERE id = ?").bind(id).run();
}

void WorldStore::saveFollow(const Follow &f)
{
    replaceRow("follows", f.id, f.followerId, f.followedId);
}

void WorldStore::removeFollow(const QString &followerId, const QString &followedId)
{
    Statement(m_db, "DELETE FROM follows WHERE follower_id = ? AND followed_id = ?")
        .bind(followerId)
        .bind(followedId)
        .run();
}

void WorldStore::saveFavourite(const Favourite &f)
{
    replaceRow("favourites", f.id, f.userId, f.statusId);
}

void WorldStore::saveTopic(const Topic &t)
{
    replaceRow("topics", t.id, t.userId, t.hotword);
}

void WorldStore::savePicture(const QString &id, const Picture &picture)
{
    replaceRow("pictures", id, QString::fromLatin1(picture.mimeType), picture.data);
}

void WorldStore::saveMarks(const QString &userId, const UnreadMarks &marks)
{
    replaceRow("unread_marks", userId, marks.comments, marks.mentions, marks.messages,
               marks.followers);
}

bool WorldStore::exec(const char *sql, QString *error)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    const QString text = QString::fromUtf8(message);
    sqlite3_free(message);
    if (error)
        *error = text;
    else
        std::fprintf(stderr, "kelotuvo-standin: %s\n", qPrintable(text));
    return false;
}

void WorldStore::saveMeta(const char *key, const QString &value)
{
    replaceRow("meta", QString::fromLatin1(key), value);
}
