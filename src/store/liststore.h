#ifndef LISTSTORE_H
#define LISTSTORE_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "cachetable.h"
#include "historyitems.h"

class CommentsItem;
class FriendsTimelineItem;
class MentionItem;
class MessageItem;
class MyTrendTopicItem;
class StatusShowItem;
class UserProfile;
class UserTimelineItem;

// The local cache: one SQLite database that parks the rows a list model keeps beyond its window
// and the composer's two per-user histories (recent topics, frequent contacts). One instance
// per process, used on the GUI thread only.
//
// Writes copy the records given, which stay with the caller. Reads create records with no
// parent and put them at the front of the list given (the histories append); the caller owns
// them. Reading parked rows consumes them. Nothing is reported: a statement that fails (a
// missing table, a repeated unique value, a database that did not open) writes nothing, reads
// no rows and counts 0.
class ListStore : public QObject
{
    Q_OBJECT
public:
    static ListStore *GetInstance();
    ~ListStore() override;

    // Opens the database file in KELOTUVO_DB_DIR, creating the folder when missing, and empties
    // the tables that last one run only. Without KELOTUVO_DB_DIR the folder is chosen among
    // "/opt/KeloTuvoClient/db" and the user's data folder (chooseFolder()): an installed client
    // run by an ordinary user cannot write under /opt. The file and the folders made for it are
    // for the owner only.
    bool createConnection(const QString &driver, const QString &connectionName);
    // The folder for the database file among candidates, best first: the first that holds a
    // database this process can write (so that a cache and its drafts are not left behind when
    // a better folder becomes writable), else the first that can be made and written. The log
    // says where the cache goes when that is not the first candidate, and warns when it is
    // none (an empty result).
    static QString chooseFolder(const QStringList &candidates);
    bool CheckDBExisted(const QString &connectionName = QStringLiteral("KeloTuvoClient.db"));
    bool closeDataBase();

    void createFirstPageTable();
    void createAtMeTable();
    void createCommentToMeTable();
    void createMyBlogTable(const QString &userId);
    void createMyFavoritesTable();
    void createMessageListTable();
    void createSearchBlogTable();
    void createSearchUserTable();
    void createFriendListTable(int listKey);
    void createFanListTable(int listKey);
    void createTrendTopicTable(int listKey);
    void createRecentTopicTable();
    void createFrequentContactTable();

    bool deleteFirstPageTable();
    bool deleteAtMeTable();
    bool deleteCommentToMeTable();
    bool deleteMyBlogTable(const QString &userId);
    bool deleteMyFavoritesTable();
    bool deleteMessageListTable();
    bool deleteSearchBlogTable();
    bool deleteSearchUserTable();
    bool deleteFriendListTable(int listKey);
    bool deleteFanListTable(int listKey);
    bool deleteTrendTopicTable(int listKey);
    bool deleteRecentTopicTable();

    // Block writes: records from to to, both included, in one transaction. A record whose
    // unique id is parked already is skipped.
    void writeFirstPageList(const QList<FriendsTimelineItem *> &list, int from, int to);
    void writeAtMeList(const QList<MentionItem *> &list, int from, int to);
    void writeMyBlogList(const QString &userId, const QList<UserTimelineItem *> &list, int from,
                         int to);
    void writeCommentToMeList(const QList<CommentsItem *> &list, int from, int to);
    void writeMessageList(const QList<MessageItem *> &list, int from, int to);
    void writeFriendList(const QList<MessageItem *> &list, int from, int to, int listKey);
    void writeFanList(const QList<MessageItem *> &list, int from, int to, int listKey);

    // Single writes, numbered in the order they are added.
    void writeMyFavoritesList(const UserTimelineItem &item);
    void addSearchBlogTable(const StatusShowItem &item);
    void addSearchUserTable(const UserProfile &item);
    void addTrendTopicTable(const MyTrendTopicItem &item, int listKey);

    // Reads after a key: the count smallest ids above sinceId (compared as numbers; an empty
    // sinceId takes from the smallest on), the largest in front.
    void readFirstPageList(QList<FriendsTimelineItem *> &list, const QString &sinceId, int count);
    void readAtMeList(QList<MentionItem *> &list, const QString &sinceId, int count);
    void readMyBlogList(const QString &userId, QList<UserTimelineItem *> &list,
                        const QString &sinceId, int count);
    void readCommentToMeList(QList<CommentsItem *> &list, const QString &sinceId, int count);
    void readMessageList(QList<MessageItem *> &list, const QString &sinceId, int count);

    // Reads from the top: the count rows written or added last, in the order they came.
    void readFriendList(QList<MessageItem *> &list, int count, int listKey);
    void readFanList(QList<MessageItem *> &list, int count, int listKey);
    void readMyFavoritesList(QList<UserTimelineItem *> &list, int count);
    void readSearchBlogTable(QList<StatusShowItem *> &list, int count);
    void readSearchUserTable(QList<UserProfile *> &list, int count);
    void readTrendTopicTable(QList<MyTrendTopicItem *> &list, int count, int listKey);

    int getFstPageCount();
    int getAtMeCount();
    int getCommentToMeCount();
    int getMyBlogCount(const QString &userId);
    int getMessagePageCount();
    int getFriendPageCount(int listKey);
    int getFanPageCount(int listKey);
    int getFavoritesCount();
    int getBlogCount();
    int getUserCount();
    int getTrendTopicCount(int listKey);
    int getTopicCount();
    int getContactCount();

    // Whether a table holds parked rows: the question the models ask after each page. Unlike
    // the counts, these cost the same however many rows are parked.
    bool hasFstPageRows();
    bool hasAtMeRows();
    bool hasCommentToMeRows();
    bool hasMyBlogRows(const QString &userId);
    bool hasMessagePageRows();
    bool hasFriendPageRows(int listKey);
    bool hasFanPageRows(int listKey);
    bool hasFavoritesRows();

    // The current user's histories. A write beyond the limit (100 topics, 20 contacts) first
    // drops the oldest row; a name stored already changes nothing. Reads append every row by
    // index letter; searches append the rows whose name contains the text (LIKE: A to Z
    // without regard to case, % and _ as wildcards) and return whether the query ran.
    void writeTopicToDB(const _topicItem &topic);
    void writeContactToDB(const _contactItem &contact);
    void readTopicFromDB(QList<_topicItem *> &list);
    void readContactFromDB(QList<_contactItem *> &list);
    bool searchTopicFromDB(QList<_topicItem *> &list, const QString &text);
    bool searchContactFromDB(QList<_contactItem *> &list, const QString &text);
    bool deleteFirstTopicRecord();
    bool deleteFirstContactRecord();

    // The current user's drafts, one per thing answered (DraftItem::key()). Writing one
    // replaces the draft kept for the same thing; reading fills the draft named by kind,
    // statusId and commentId and says whether one was kept.
    bool writeDraft(const DraftItem &draft);
    bool readDraft(DraftItem &draft);
    bool deleteDraft(const DraftItem &draft);

public slots:
    // Makes userId's history tables current, creating them when missing.
    void setUserID(const QString &userId);

private:
    explicit ListStore(QObject *parent = nullptr);

    CacheTable table(const TableSchema &schema, const QString &suffix = QString()) const;
    CacheTable table(const TableSchema &schema, int listKey) const;
    bool openDatabase();
    void upgradeTables();
    bool emptyPerRunTables();

    QSqlDatabase m_db;
    QHash<int, int> m_indexForFriendList;   // next free indexId of each friends table, by list key
    QHash<int, int> m_indexForFanList;      // the same for the followers tables
    QString m_userId;               // suffix of the history tables
    mutable StatementCache m_statements;
};

#endif
