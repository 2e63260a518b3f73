// The parked rows of the list models: records written as rows, and rows read back as records.

#include "liststore.h"

#include <limits>

#include "cachetable.h"
#include "statusrecords.h"
#include "userrecords.h"

using namespace CacheSchema;

namespace {

// The cached fields of a post, in the order bindPost and readPost take them. Every post table
// has these columns, each table in its own order; statements name them, so one mapping
// serves all five tables. Fields without a column (retweeted_id among them) are not cached.
const QString postColumns = QStringLiteral(
    "statusId, profile_image_url, created_at, source, isVerified, hasPic, commentCount, "
    "transmitCount, retweeted_name, retweeted_text, text, name, statusOrilImg, "
    "statusThumbnailImg, forwardOrilImg, forwardThumbnailImg, hasMap");

const QString commentColumns = QStringLiteral(
    "commentsId, profile_image_url, created_at, sourceName, statusId, retweetedId, isVerified, "
    "commentUserId, commentsText, text, name");

const QString messageColumns = QStringLiteral(
    "profile_image_url, messageId, senderId, senderScrId, textSource, created_at, isVerified, "
    "serviceTime");

// A friends or followers row, after its indexId.
const QString friendColumns = QStringLiteral(
    "profile_image_url, friendId, friendScrName, isVerified, blogText");
const QString fanColumns = QStringLiteral(
    "profile_image_url, fanId, fanScrName, isVerified, blogText");

const QString userColumns = QStringLiteral(
    "id, screen_name, profile_image_url, followers_count, verified");

template <class Post>
void bindPost(QSqlQuery &query, const Post &post)
{
    bindRow(query, post.statusId, post.profile_image_url, post.created_at, post.source,
            post.isVerified, post.hasPic, post.commentCount, post.transmitCount,
            post.retweeted_name, post.retweeted_text, post.text, post.name, post.original_pic,
            post.thumbnail_pic, post.retweeted_original_pic, post.retweeted_thumbnail_pic,
            post.hasMap);
}

template <class Post>
Post *readPost(CacheRow &row)
{
    auto *post = new Post;
    post->statusId = row.text();
    post->profile_image_url = row.text();
    post->created_at = row.text();
    post->source = row.text();
    post->isVerified = row.flag();
    post->hasPic = row.flag();
    post->commentCount = row.number();
    post->transmitCount = row.number();
    post->retweeted_name = row.text();
    post->retweeted_text = row.text();
    post->text = row.text();
    post->name = row.text();
    post->original_pic = row.text();
    post->thumbnail_pic = row.text();
    post->retweeted_original_pic = row.text();
    post->retweeted_thumbnail_pic = row.text();
    post->hasMap = row.flag();
    return post;
}

void bindComment(QSqlQuery &query, const CommentsItem &comment)
{
    bindRow(query, comment.commentsId, comment.profile_image_url, comment.created_at,
            comment.sourceName, comment.statusId, comment.retweetedId, comment.isVerified,
            comment.commentUserId, comment.commentsText, comment.text, comment.name);
}

CommentsItem *readComment(CacheRow &row)
{
    auto *comment = new CommentsItem;
    comment->commentsId = row.text();
    comment->profile_image_url = row.text();
    comment->created_at = row.text();
    comment->sourceName = row.text();
    comment->statusId = row.text();
    comment->retweetedId = row.text();
    comment->isVerified = row.flag();
    comment->commentUserId = row.text();
    comment->commentsText = row.text();
    comment->text = row.text();
    comment->name = row.text();
    return comment;
}

void bindMessage(QSqlQuery &query, const MessageItem &message)
{
    bindRow(query, message.m_senderInfo.profile_image_url, message.m_messageId,
            message.m_senderId, message.m_senderScreenName, message.m_text, message.m_createAt,
            message.m_senderInfo.verified, message.m_serviceTime);
}

MessageItem *readMessage(CacheRow &row)
{
    auto *message = new MessageItem;
    message->m_senderInfo.profile_image_url = row.text();
    message->m_messageId = row.text();
    message->m_senderId = row.text();
    message->m_senderScreenName = row.text();
    message->m_text = row.text();
    message->m_createAt = row.text();
    message->m_senderInfo.verified = row.flag();
    message->m_serviceTime = row.text();
    return message;
}

// A friend or follower: the listed user and the user's latest post.
void bindPerson(QSqlQuery &query, const MessageItem &person)
{
    const UserProfile &user = person.m_senderInfo;
    bindRow(query, user.profile_image_url, user.id, user.screen_name, user.verified,
            person.m_text);
}

MessageItem *readPerson(CacheRow &row)
{
    auto *person = new MessageItem;
    UserProfile &user = person->m_senderInfo;
    user.profile_image_url = row.text();
    user.id = row.text();
    user.screen_name = row.text();
    user.verified = row.flag();
    person->m_text = row.text();
    return person;
}

void bindUser(QSqlQuery &query, const UserProfile &user)
{
    bindRow(query, user.id, user.screen_name, user.profile_image_url, user.followers_count,
            user.verified);
}

UserProfile *readUser(CacheRow &row)
{
    auto *user = new UserProfile;
    user->id = row.text();
    user->screen_name = row.text();
    user->profile_image_url = row.text();
    user->followers_count = row.text();
    user->verified = row.flag();
    return user;
}

MyTrendTopicItem *readTrendTopic(CacheRow &row)
{
    auto *topic = new MyTrendTopicItem;
    topic->hotWord = row.text();
    return topic;
}

// Writes records from to to (clamped to the list) in one transaction.
template <class Record, class Bind>
void writeBlock(const CacheTable &table, const QString &columns, const QList<Record *> &list,
                int from, int to, Bind bind)
{
    table.insertRows(columns, qMax(from, 0), qMin(to, list.size() - 1),
                     [&](QSqlQuery &query, int i) { bind(query, *list.at(i)); });
}

// Adds one row keyed by a running number in numberColumn: the row count plus 1, so an emptied
// table numbers its rows 1, 2, 3 in the order they come. Reads take the highest numbers, so
// the rows left keep the numbers 1 to their count.
void addNumbered(const CacheTable &table, const char *numberColumn, const QString &columns,
                 const RowBinder &bind)
{
    const int number = table.count() + 1;
    table.insert(QLatin1String(numberColumn) + QStringLiteral(", ") + columns,
                 [&](QSqlQuery &query) {
                     bindRow(query, number);
                     bind(query);
                 });
}

// Takes up to count rows and puts their records at the front of list, each in front of the
// one read before it. Returns how many it took; on a failure it takes none.
template <class Record>
int takeInto(QList<Record *> &list, const CacheTable &table, const QString &columns,
             const QString &clauses, const QVariantList &values, int count,
             Record *(*read)(CacheRow &))
{
    QList<Record *> taken;
    if (!table.takeRows(columns, clauses, values, count,
                        [&](CacheRow &row) { taken.prepend(read(row)); })) {
        qDeleteAll(taken);
        return 0;
    }
    list = taken + list;
    return taken.size();
}

// Takes the rows whose key comes after sinceId, smallest first. Keys are kept as the texts
// they came as and compared as numbers, so "99" comes before "100"; an empty sinceId takes
// from the smallest key on. The table's index on the number serves both the filter and the
// order, so the read walks only the rows it takes.
template <class Record>
void takeAfterKey(QList<Record *> &list, const CacheTable &table, const QString &columns,
                  const QString &sinceId, int count, Record *(*read)(CacheRow &))
{
    const qint64 after = sinceId.isEmpty() ? std::numeric_limits<qint64>::min()
                                           : sinceId.toLongLong();
    takeInto(list, table, columns,
             QStringLiteral("WHERE %1 > ? ORDER BY %1").arg(table.keyOrder()), {after}, count,
             read);
}

// Friends and followers rows hold their position in indexId, taken from nextIndex row by row
// as they are written; reads walk back from nextIndex, the last written first.
void writePeople(const CacheTable &table, const QString &columns, int &nextIndex,
                 const QList<MessageItem *> &list, int from, int to)
{
    writeBlock(table, QStringLiteral("indexId, ") + columns, list, from, to,
               [&](QSqlQuery &query, const MessageItem &person) {
                   bindRow(query, nextIndex++);
                   bindPerson(query, person);
               });
}

void readPeople(const CacheTable &table, const QString &columns, int &nextIndex,
                QList<MessageItem *> &list, int count)
{
    nextIndex -= takeInto(list, table, columns,
                          QStringLiteral("WHERE indexId < ? ORDER BY indexId DESC"), {nextIndex},
                          count, readPerson);
}

}

void ListStore::writeFirstPageList(const QList<FriendsTimelineItem *> &list, int from, int to)
{
    writeBlock(table(FirstPage), postColumns, list, from, to, bindPost<FriendsTimelineItem>);
}

void ListStore::writeAtMeList(const QList<MentionItem *> &list, int from, int to)
{
    writeBlock(table(AtMe), postColumns, list, from, to, bindPost<MentionItem>);
}

void ListStore::writeMyBlogList(const QString &userId, const QList<UserTimelineItem *> &list,
                                int from, int to)
{
    writeBlock(table(MyBlog, userId), postColumns, list, from, to, bindPost<UserTimelineItem>);
}

void ListStore::writeCommentToMeList(const QList<CommentsItem *> &list, int from, int to)
{
    writeBlock(table(CommentToMe), commentColumns, list, from, to, bindComment);
}

void ListStore::writeMessageList(const QList<MessageItem *> &list, int from, int to)
{
    writeBlock(table(MessageList), messageColumns, list, from, to, bindMessage);
}

void ListStore::writeFriendList(const QList<MessageItem *> &list, int from, int to, int listKey)
{
    writePeople(table(FriendList, listKey), friendColumns, m_indexForFriendList[listKey], list,
                from, to);
}

void ListStore::writeFanList(const QList<MessageItem *> &list, int from, int to, int listKey)
{
    writePeople(table(FanList, listKey), fanColumns, m_indexForFanList[listKey], list, from,
                to);
}

void ListStore::writeMyFavoritesList(const UserTimelineItem &item)
{
    addNumbered(table(MyFavorites), "id", postColumns,
                [&](QSqlQuery &query) { bindPost(query, item); });
}

void ListStore::addSearchBlogTable(const StatusShowItem &item)
{
    addNumbered(table(SearchBlog), "id", postColumns,
                [&](QSqlQuery &query) { bindPost(query, item); });
}

void ListStore::addSearchUserTable(const UserProfile &item)
{
    addNumbered(table(SearchUser), "idx", userColumns,
                [&](QSqlQuery &query) { bindUser(query, item); });
}

void ListStore::addTrendTopicTable(const MyTrendTopicItem &item, int listKey)
{
    addNumbered(table(TrendTopic, listKey), "indexId", QStringLiteral("trendTopic"),
                [&](QSqlQuery &query) { bindRow(query, item.hotWord); });
}

void ListStore::readFirstPageList(QList<FriendsTimelineItem *> &list, const QString &sinceId,
                                  int count)
{
    takeAfterKey(list, table(FirstPage), postColumns, sinceId, count,
                 readPost<FriendsTimelineItem>);
}

void ListStore::readAtMeList(QList<MentionItem *> &list, const QString &sinceId, int count)
{
    takeAfterKey(list, table(AtMe), postColumns, sinceId, count,
                 readPost<MentionItem>);
}

void ListStore::readMyBlogList(const QString &userId, QList<UserTimelineItem *> &list,
                               const QString &sinceId, int count)
{
    takeAfterKey(list, table(MyBlog, userId), postColumns, sinceId, count,
                 readPost<UserTimelineItem>);
}

void ListStore::readCommentToMeList(QList<CommentsItem *> &list, const QString &sinceId,
                                    int count)
{
    takeAfterKey(list, table(CommentToMe), commentColumns, sinceId, count,
                 readComment);
}

void ListStore::readMessageList(QList<MessageItem *> &list, const QString &sinceId, int count)
{
    takeAfterKey(list, table(MessageList), messageColumns, sinceId, count,
                 readMessage);
}

void ListStore::readFriendList(QList<MessageItem *> &list, int count, int listKey)
{
    readPeople(table(FriendList, listKey), friendColumns, m_indexForFriendList[listKey], list,
               count);
}

void ListStore::readFanList(QList<MessageItem *> &list, int count, int listKey)
{
    readPeople(table(FanList, listKey), fanColumns, m_indexForFanList[listKey], list, count);
}

void ListStore::readMyFavoritesList(QList<UserTimelineItem *> &list, int count)
{
    takeInto(list, table(MyFavorites), postColumns, QStringLiteral("ORDER BY id DESC"), {}, count,
             readPost<UserTimelineItem>);
}

void ListStore::readSearchBlogTable(QList<StatusShowItem *> &list, int count)
{
    takeInto(list, table(SearchBlog), postColumns, QStringLiteral("ORDER BY id DESC"), {}, count,
             readPost<StatusShowItem>);
}

void ListStore::readSearchUserTable(QList<UserProfile *> &list, int count)
{
    takeInto(list, table(SearchUser), userColumns, QStringLiteral("ORDER BY idx DESC"), {}, count,
             readUser);
}

void ListStore::readTrendTopicTable(QList<MyTrendTopicItem *> &list, int count, int listKey)
{
    takeInto(list, table(TrendTopic, listKey), QStringLiteral("trendTopic"),
             QStringLiteral("ORDER BY indexId DESC"), {}, count, readTrendTopic);
}
