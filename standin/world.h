#ifndef WORLD_H
#define WORLD_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class WorldStore;

struct User
{
    QString id;
    QString login;
    QString password;
    QString screenName;
    QString gender; // "m" or "f"
    QString province; // codes, as the service writes them
    QString city;
    QString location;
    QString description;
    QString domain;
    bool verified = false;
    qint64 createdAt = 0;
};

struct Status
{
    qint64 id = 0;
    QString userId;
    QString text;
    qint64 createdAt = 0;
    QString source;
    qint64 retweetedId = 0; // the reposted post, 0 for none
    QString pictureId; // empty for none
    bool hasPoint = false;
    double latitude = 0;
    double longitude = 0;
};

struct Comment
{
    qint64 id = 0;
    qint64 statusId = 0;
    QString userId;
    QString text;
    qint64 createdAt = 0;
    QString source;
    qint64 replyToId = 0; // the comment this one answers, 0 for none
};

struct Message
{
    qint64 id = 0;
    QString senderId;
    QString recipientId;
    QString text;
    qint64 createdAt = 0;
};

struct Follow
{
    qint64 id = 0;
    QString followerId;
    QString followedId;
};

struct Favourite
{
    qint64 id = 0;
    QString userId;
    qint64 statusId = 0;
};

// A topic a user follows.
struct Topic
{
    qint64 id = 0;
    QString userId;
    QString hotword;
};

struct Picture
{
    QByteArray mimeType;
    QByteArray data;
};

// Per user: the newest item of each kind the user has already seen (reset).
struct UnreadMarks
{
    qint64 comments = 0;
    qint64 mentions = 0;
    qint64 messages = 0;
    qint64 followers = 0;
};

// Everything the service knows. Ids of posts, comments, messages, follows, favourites and
// topics come from one sequence, so one id orders every event in time.
struct WorldData
{
    quint64 seed = 0;
    qint64 createdAt = 0;
    qint64 lastId = 0;
    std::vector<User> users;
    std::map<qint64, Status> statuses;
    std::map<qint64, Comment> comments;
    std::map<qint64, Message> messages;
    std::vector<Follow> follows;
    std::vector<Favourite> favourites;
    std::vector<Topic> topics;
    QHash<QString, Picture> pictures;
    QHash<QString, UnreadMarks> marks;
};

// One page of a list, newest first: ids above sinceId and up to maxId (0: no bound), then
// `count` items after skipping the pages before `page`.
struct PageQuery
{
    int count = 20;
    int page = 1;
    qint64 sinceId = 0;
    qint64 maxId = 0;
};

enum class UnreadKind { Comments = 1, Mentions = 2, Messages = 3, Followers = 4 };

struct UnreadCounts
{
    bool newStatus = false;
    int comments = 0;
    int mentions = 0;
    int messages = 0;
    int followers = 0;
};

struct UserStats
{
    int followers = 0;
    int friends = 0;
    int statuses = 0;
    int favourites = 0;
};

struct PostCounts
{
    int comments = 0;
    int reposts = 0;
};

// The service's state with its queries and writes. Not thread-safe: the server holds one lock
// around every call. Writes go to the store as well when there is one.
class World
{
public:
    explicit World(WorldData data, WorldStore *store = nullptr);

    const std::vector<User> &users() const { return d.users; }
    const User *user(const QString &id) const;
    const User *userByLogin(const QString &login) const;
    const User *userByScreenName(const QString &screenName) const;
    const Status *status(qint64 id) const;
    const Comment *comment(qint64 id) const;
    const Message *message(qint64 id) const;
    const Picture *picture(const QString &id) const;
    bool isFollowing(const QString &followerId, const QString &followedId) const;
    bool isFavourite(const QString &userId, qint64 statusId) const;
    const Status *latestStatusOf(const QString &userId) const;
    UserStats stats(const QString &userId) const;
    PostCounts counts(qint64 statusId) const;

    std::vector<const Status *> homeTimeline(const QString &userId, const PageQuery &query) const;
    // feature: 0 every post, 1 original posts, 2 posts with a picture, 3 and 4 (video, music)
    // none.
    std::vector<const Status *> userTimeline(const QString &userId, int feature,
                                             const PageQuery &query) const;
    std::vector<const Status *> mentions(const QString &userId, const PageQuery &query) const;
    std::vector<const Status *> publicTimeline(int count) const;
    std::vector<const Status *> favourites(const QString &userId, const PageQuery &query) const;
    std::vector<const Status *> searchStatuses(const QString &text, const PageQuery &query) const;
    std::vector<const Status *> topicStatuses(const QString &topic, const PageQuery &query) const;
    std::vector<const Comment *> commentsToMe(const QString &userId, const PageQuery &query) const;
    std::vector<const Comment *> commentsOf(qint64 statusId, const PageQuery &query) const;
    std::vector<const Message *> messagesTo(const QString &userId, const PageQuery &query) const;
    // Newest relation first; *total is the length of the whole list.
    std::vector<const User *> friendsOf(const QString &userId, int offset, int count,
                                        int *total) const;
    std::vector<const User *> followersOf(const QString &userId, int offset, int count,
                                          int *total) const;
    std::vector<const User *> searchUsers(const QString &text, const PageQuery &query) const;
    std::vector<const Topic *> topicsOf(const QString &userId, const PageQuery &query) const;
    int postsAbout(const QString &topic) const;
    QStringList hotTopics(int count) const;
    UnreadCounts unread(const QString &userId, qint64 sinceId, bool withNewStatus) const;

    // Writes. The new item gets the next id and the current time.
    const Status &addStatus(Status status);
    void removeStatus(qint64 id);
    const Comment &addComment(Comment comment);
    const Message &addMessage(Message message);
    void removeMessage(qint64 id);
    void follow(const QString &followerId, const QString &followedId);
    void unfollow(const QString &followerId, const QString &followedId);
    void updateProfile(const QString &userId, const QString &screenName, const QString &gender);
    void resetUnread(const QString &userId, UnreadKind kind);
    void addPicture(const QString &id, const Picture &picture);

    // "@name" followed by the end or by a character that cannot continue a name.
    static bool mentionsName(const QString &text, const QString &screenName);
    // The "#topic#" marks of a text.
    static QStringList topicsIn(const QString &text);

private:
    qint64 nextId();
    void changed();
    void refreshDerived() const;
    bool isMentionOf(const Status &status, const User &user) const;
    bool isCommentTo(const Comment &comment, const QString &userId) const;
    std::vector<const User *> relationPage(bool friends, const QString &userId, int offset,
                                           int count, int *total) const;

    WorldData d;
    WorldStore *m_store;
    QHash<QString, int> m_userIndex;

    // Derived counts, rebuilt on the first read after a write.
    mutable bool m_derivedStale = true;
    mutable QHash<QString, UserStats> m_userStats;
    mutable QHash<qint64, PostCounts> m_postCounts;
    mutable QHash<QString, qint64> m_latestStatus;
    mutable QList<QPair<QString, int>> m_topicSizes;
};

#endif
