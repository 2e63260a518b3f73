#include "liststore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "cachetable.h"
#include "kelotuvolog.h"
#include "privatefolder.h"

using namespace CacheSchema;

namespace {

ListStore *instance = nullptr;

const QString databaseFileName = QStringLiteral("KeloTuvoClient.db");

// Where the cache lives when KELOTUVO_DB_DIR does not say: the shared folder under /opt, else
// the user's own data folder.
QStringList defaultFolders()
{
    return {QStringLiteral("/opt/KeloTuvoClient/db"),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                + QStringLiteral("/KeloTuvoClient/db")};
}

// KELOTUVO_DB_DIR replaces the folder of the database file (tests, a chosen place); it is read
// at every open and used even when it cannot be written. The folder is made when missing.
QString databaseFolder()
{
    const QString folder = qEnvironmentVariable("KELOTUVO_DB_DIR");
    if (folder.isEmpty())
        return ListStore::chooseFolder(defaultFolders());
    PrivateFolder::make(folder);
    return folder;
}

bool holdsWritableDatabase(const QString &folder)
{
    const QFileInfo file(folder + QLatin1Char('/') + databaseFileName);
    return file.isFile() && file.isWritable() && QFileInfo(folder).isWritable();
}

bool canHoldDatabase(const QString &folder)
{
    return PrivateFolder::make(folder) && QFileInfo(folder).isWritable();
}

// The cache holds the user's timelines and messages, so what it makes is for its owner only.
// Creates the database file readable by its owner only; SQLite gives its journal files the
// same mode. A file made before with a wider mode is narrowed, when it is the caller's.
void makePrivateFile(const QString &path)
{
    const int file = ::open(QFile::encodeName(path).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file >= 0) {
        ::close(file);
        return;
    }
    for (const char *ending : {"", "-wal", "-shm"}) {
        const QString name = path + QLatin1String(ending);
        if (QFileInfo::exists(name))
            QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

}

ListStore *ListStore::GetInstance()
{
    if (!instance) {
        instance = new ListStore;
        // Closing empties the tables that last one run: close when the application ends. The
        // store itself stays, closed, for models destroyed after the application object.
        qAddPostRoutine([] {
            if (instance)
                instance->closeDataBase();
        });
    }
    return instance;
}

ListStore::ListStore(QObject *parent)
    : QObject(parent)
{
}

ListStore::~ListStore()
{
    closeDataBase();
    const QString connectionName = m_db.connectionName();
    m_db = QSqlDatabase();
    if (!connectionName.isEmpty())
        QSqlDatabase::removeDatabase(connectionName);
    if (instance == this)
        instance = nullptr;
}

bool ListStore::CheckDBExisted(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return false;
    m_db = QSqlDatabase::database(connectionName, false);
    return m_db.isOpen() || openDatabase();
}

bool ListStore::createConnection(const QString &driver, const QString &connectionName)
{
    if (!CheckDBExisted(connectionName)) {
        if (!QSqlDatabase::contains(connectionName))
            m_db = QSqlDatabase::addDatabase(driver, connectionName);
        if (!openDatabase()) {
            qWarning("DB created error");
            return false;
        }
    }
    return emptyPerRunTables();
}

QString ListStore::chooseFolder(const QStringList &candidates)
{
    auto chosen = std::find_if(candidates.cbegin(), candidates.cend(), holdsWritableDatabase);
    QString reason = QStringLiteral("the cache kept before is there");
    if (chosen == candidates.cend()) {
        chosen = std::find_if(candidates.cbegin(), candidates.cend(), canHoldDatabase);
        reason = candidates.value(0) + QStringLiteral(" cannot be written");
    }
    if (chosen == candidates.cend()) {
        qCWarning(lcKelo).noquote()
            << QStringLiteral("The cache cannot be kept: none of %1 can be written")
                   .arg(candidates.join(QStringLiteral(", ")));
        return QString();
    }
    if (chosen != candidates.cbegin()) {
        qCInfo(lcKelo).noquote()
            << QStringLiteral("The cache and its drafts are kept in %1: %2").arg(*chosen, reason);
    }
    return *chosen;
}

// Opens m_db on the database file of the current folder. The log of a write-ahead journal
// makes a commit cheap, and a crash or a power cut can lose no more than the last commits.
bool ListStore::openDatabase()
{
    m_statements.clear();
    const QString folder = databaseFolder();
    if (folder.isEmpty())
        return false;
    const QString path = folder + QLatin1Char('/') + databaseFileName;
    makePrivateFile(path);
    m_db.setDatabaseName(path);
    if (!m_db.open())
        return false;
    QSqlQuery pragma(m_db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    upgradeTables();
    return true;
}

// Brings the tables of a file written by an earlier version up to date when it is opened:
// every keyed table gets its index on the numeric key, and every table the columns added
// since. Tables created later get both as they are created.
void ListStore::upgradeTables()
{
    const QStringList names = m_db.tables();
    for (const QString &name : names) {
        for (const TableSchema *schema : numericallyKeyed) {
            const QLatin1String prefix(schema->name);
            if (name.startsWith(prefix))
                table(*schema, name.mid(prefix.size())).indexNumericKey();
        }
        for (const TableSchema *schema : withAddedColumns) {
            const QLatin1String prefix(schema->name);
            if (name.startsWith(prefix))
                table(*schema, name.mid(prefix.size())).addMissingColumns();
        }
    }
}

bool ListStore::closeDataBase()
{
    if (m_db.isOpen()) {
        emptyPerRunTables();
        m_statements.clear();
        m_db.close();
    }
    return true;
}

bool ListStore::emptyPerRunTables()
{
    CacheTransaction transaction(m_db);
    table(FirstPage).empty();
    table(AtMe).empty();
    table(CommentToMe).empty();
    table(SearchUser).empty();
    const bool emptied = table(SearchBlog).empty();
    transaction.commit();
    return emptied;
}

CacheTable ListStore::table(const TableSchema &schema, const QString &suffix) const
{
    return CacheTable(m_db, m_statements, schema, suffix);
}

CacheTable ListStore::table(const TableSchema &schema, int listKey) const
{
    return CacheTable(m_db, m_statements, schema, QString::number(listKey));
}

void ListStore::setUserID(const QString &userId)
{
    m_userId = userId;
    createRecentTopicTable();
    createFrequentContactTable();
    table(Draft, m_userId).create();
}

void ListStore::createFirstPageTable() { table(FirstPage).create(); }
void ListStore::createAtMeTable() { table(AtMe).create(); }
void ListStore::createCommentToMeTable() { table(CommentToMe).create(); }
void ListStore::createMyBlogTable(const QString &userId) { table(MyBlog, userId).create(); }
void ListStore::createMyFavoritesTable() { table(MyFavorites).create(); }
void ListStore::createMessageListTable() { table(MessageList).create(); }
void ListStore::createSearchBlogTable() { table(SearchBlog).create(); }
void ListStore::createSearchUserTable() { table(SearchUser).create(); }
void ListStore::createFriendListTable(int listKey) { table(FriendList, listKey).create(); }
void ListStore::createFanListTable(int listKey) { table(FanList, listKey).create(); }
void ListStore::createRecentTopicTable() { table(RecentTopic, m_userId).create(); }
void ListStore::createFrequentContactTable() { table(FrequentContact, m_userId).create(); }

void ListStore::createTrendTopicTable(int listKey)
{
    const CacheTable topics = table(TrendTopic, listKey);
    if (!m_db.tables().contains(topics.name()))
        topics.create();
}

bool ListStore::deleteFirstPageTable() { return table(FirstPage).empty(); }
bool ListStore::deleteAtMeTable() { return table(AtMe).empty(); }
bool ListStore::deleteCommentToMeTable() { return table(CommentToMe).empty(); }
bool ListStore::deleteMyBlogTable(const QString &userId) { return table(MyBlog, userId).empty(); }
bool ListStore::deleteMyFavoritesTable() { return table(MyFavorites).empty(); }
bool ListStore::deleteMessageListTable() { return table(MessageList).empty(); }
bool ListStore::deleteSearchBlogTable() { return table(SearchBlog).empty(); }
bool ListStore::deleteSearchUserTable() { return table(SearchUser).empty(); }
bool ListStore::deleteTrendTopicTable(int listKey) { return table(TrendTopic, listKey).empty(); }
bool ListStore::deleteRecentTopicTable() { return table(RecentTopic, m_userId).empty(); }

bool ListStore::deleteFriendListTable(int listKey)
{
    m_indexForFriendList.remove(listKey);
    return table(FriendList, listKey).empty();
}

bool ListStore::deleteFanListTable(int listKey)
{
    m_indexForFanList.remove(listKey);
    return table(FanList, listKey).empty();
}

int ListStore::getFstPageCount() { return table(FirstPage).count(); }
int ListStore::getAtMeCount() { return table(AtMe).count(); }
int ListStore::getCommentToMeCount() { return table(CommentToMe).count(); }
int ListStore::getMyBlogCount(const QString &userId) { return table(MyBlog, userId).count(); }
int ListStore::getMessagePageCount() { return table(MessageList).count(); }
int ListStore::getFriendPageCount(int listKey) { return table(FriendList, listKey).count(); }
int ListStore::getFanPageCount(int listKey) { return table(FanList, listKey).count(); }
int ListStore::getFavoritesCount() { return table(MyFavorites).count(); }
int ListStore::getBlogCount() { return table(SearchBlog).count(); }
int ListStore::getUserCount() { return table(SearchUser).count(); }
int ListStore::getTrendTopicCount(int listKey) { return table(TrendTopic, listKey).count(); }
int ListStore::getTopicCount() { return table(RecentTopic, m_userId).count(); }
int ListStore::getContactCount() { return table(FrequentContact, m_userId).count(); }

bool ListStore::hasFstPageRows() { return table(FirstPage).hasRows(); }
bool ListStore::hasAtMeRows() { return table(AtMe).hasRows(); }
bool ListStore::hasCommentToMeRows() { return table(CommentToMe).hasRows(); }
bool ListStore::hasMyBlogRows(const QString &userId) { return table(MyBlog, userId).hasRows(); }
bool ListStore::hasMessagePageRows() { return table(MessageList).hasRows(); }
bool ListStore::hasFriendPageRows(int listKey) { return table(FriendList, listKey).hasRows(); }
bool ListStore::hasFanPageRows(int listKey) { return table(FanList, listKey).hasRows(); }
bool ListStore::hasFavoritesRows() { return table(MyFavorites).hasRows(); }
