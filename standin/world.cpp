#include "world.h"

#include "worldstore.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {

constexpr int maxPage = 100000;

// Collects one page of a list: passes over the items of the pages before, then keeps up to
// `count` of them.
template<typename T>
class Pager
{
public:
    explicit Pager(const PageQuery &query)
        : m_skip(qint64(std::clamp(query.page, 1, maxPage) - 1) * std::max(0, query.count))
        , m_count(query.count)
    {}

    bool full() const { return int(m_page.size()) >= m_count; }
    void offer(const T *item)
    {
        if (m_skip > 0)
            --m_skip;
        else
            m_page.push_back(item);
    }
    std::vector<const T *> take() { return std::move(m_page); }

private:
    qint64 m_skip;
    int m_count;
    std::vector<const T *> m_page;
};

// One page of a map of items by id, newest first, within the id bounds of the query.
template<typename T, typename Keep>
std::vector<const T *> pageOf(const std::map<qint64, T> &items, const PageQuery &query, Keep keep)
{
    Pager<T> pager(query);
    auto it = query.maxId > 0 ? items.upper_bound(query.maxId) : items.end();
    while (!pager.full() && it != items.begin()) {
        --it;
        if (it->first <= query.sinceId)
            break;
        if (keep(it->second))
            pager.offer(&it->second);
    }
    return pager.take();
}

bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

} // namespace

World::World(WorldData data, WorldStore *store)
    : d(std::move(data))
    , m_store(store)
{
    for (int i = 0; i < int(d.users.size()); ++i)
        m_userIndex.insert(d.users[i].id, i);
}

const User *World::user(const QString &id) const
{
    const auto it = m_userIndex.constFind(id);
    return it == m_userIndex.constEnd() ? nullptr : &d.users[*it];
}

const User *World::userByLogin(const QString &login) const
{
    for (const User &u : d.users) {
        if (u.login.compare(login, Qt::CaseInsensitive) == 0)
            return &u;
    }
    return nullptr;
}

const User *World::userByScreenName(const QString &screenName) const
{
    for (const User &u : d.users) {
        if (u.screenName.compare(screenName, Qt::CaseInsensitive) == 0)
            return &u;
    }
    return nullptr;
}

const Status *World::status(qint64 id) const
{
    const auto it = d.statuses.find(id);
    return it == d.statuses.end() ? nullptr : &it->second;
}

const Comment *World::comment(qint64 id) const
{
    const auto it = d.comments.find(id);
    return it == d.comments.end() ? nullptr : &it->second;
}

const Message *World::message(qint64 id) const
{
    const auto it = d.messages.find(id);
    return it == d.messages.end() ? nullptr : &it->second;
}

const Picture *World::picture(const QString &id) const
{
    const auto it = d.pictures.constFind(id);
    return it == d.pictures.constEnd() ? nullptr : &*it;
}

bool World::isFollowing(const QString &followerId, const QString &followedId) const
{
    return std::any_of(d.follows.begin(), d.follows.end(), [&](const Follow &f) {
        return f.followerId == followerId && f.followedId == followedId;
    });
}

bool World::isFavourite(const QString &userId, qint64 statusId) const
{
    return std::any_of(d.favourites.begin(), d.favourites.end(), [&](const Favourite &f) {
        return f.statusId == statusId && f.userId == userId;
    });
}

const Status *World::latestStatusOf(const QString &userId) const
{
    refreshDerived();
    const auto it = m_latestStatus.constFind(userId);
    return it == m_latestStatus.constEnd() ? nullptr : status(*it);
}

UserStats World::stats(const QString &userId) const
{
    refreshDerived();
    return m_userStats.value(userId);
}

PostCounts World::counts(qint64 statusId) const
{
    refreshDerived();
    return m_postCounts.value(statusId);
}

std::vector<const Status *> World::homeTimeline(const QString &userId,
                                                const PageQuery &query) const
{
    QSet<QString> authors{userId};
    for (const Follow &f : d.follows) {
        if (f.followerId == userId)
            authors.insert(f.followedId);
    }
    return pageOf(d.statuses, query,
                  [&](const Status &s) { return authors.contains(s.userId); });
}

std::vector<const Status *> World::userTimeline(const QString &userId, int feature,
                                                const PageQuery &query) const
{
    return pageOf(d.statuses, query, [&](const Status &s) {
        if (s.userId != userId)
            return false;
        switch (feature) {
        case 1:
            return s.retweetedId == 0;
        case 2:
            return !s.pictureId.isEmpty();
        case 3:
        case 4:
            return false;
        default:
            return true;
        }
    });
}

std::vector<const Status *> World::mentions(const QString &userId, const PageQuery &query) const
{
    const User *me = user(userId);
    if (!me)
        return {};
    return pageOf(d.statuses, query, [&](const Status &s) { return isMentionOf(s, *me); });
}

std::vector<const Status *> World::publicTimeline(int count) const
{
    PageQuery query;
    query.count = count;
    return pageOf(d.statuses, query, [](const Status &) { return true; });
}

std::vector<const Status *> World::favourites(const QString &userId, const PageQuery &query) const
{
    Pager<Status> pager(query);
    for (auto it = d.favourites.rbegin(); it != d.favourites.rend() && !pager.full(); ++it) {
        if (const Status *s = it->userId == userId ? status(it->statusId) : nullptr)
            pager.offer(s);
    }
    return pager.take();
}

std::vector<const Status *> World::searchStatuses(const QString &text,
                                                  const PageQuery &query) const
{
    if (text.trimmed().isEmpty())
        return {};
    return pageOf(d.statuses, query, [&](const Status &s) {
        return s.text.contains(text.trimmed(), Qt::CaseInsensitive);
    });
}

std::vector<const Status *> World::topicStatuses(const QString &topic,
                                                 const PageQuery &query) const
{
    const QString mark = QLatin1Char('#') + topic.trimmed() + QLatin1Char('#');
    if (topic.trimmed().isEmpty())
        return {};
    return pageOf(d.statuses, query,
                  [&](const Status &s) { return s.text.contains(mark, Qt::CaseInsensitive); });
}

std::vector<const Comment *> World::commentsToMe(const QString &userId,
                                                 const PageQuery &query) const
{
    return pageOf(d.comments, query, [&](const Comment &c) { return isCommentTo(c, userId); });
}

std::vector<const Comment *> World::commentsOf(qint64 statusId, const PageQuery &query) const
{
    return pageOf(d.comments, query, [&](const Comment &c) { return c.statusId == statusId; });
}

std::vector<const Message *> World::messagesTo(const QString &userId,
                                               const PageQuery &query) const
{
    return pageOf(d.messages, query, [&](const Message &m) { return m.recipientId == userId; });
}

std::vector<const User *> World::relationPage(bool friends, const QString &userId, int offset,
                                              int count, int *total) const
{
    std::vector<const User *> all;
    for (auto it = d.follows.rbegin(); it != d.follows.rend(); ++it) {
        const QString &self = friends ? it->followerId : it->followedId;
        const QString &other = friends ? it->followedId : it->followerId;
        if (self != userId)
            continue;
        if (const User *u = user(other))
            all.push_back(u);
    }
    *total = int(all.size());
    if (offset < 0 || offset >= *total || count <= 0)
        return {};
    const auto first = all.begin() + offset;
    return std::vector<const User *>(first, first + std::min(count, *total - offset));
}

std::vector<const User *> World::friendsOf(const QString &userId, int offset, int count,
                                           int *total) const
{
    return relationPage(true, userId, offset, count, total);
}

std::vector<const User *> World::followersOf(const QString &userId, int offset, int count,
                                             int *total) const
{
    return relationPage(false, userId, offset, count, total);
}

std::vector<const User *> World::searchUsers(const QString &text, const PageQuery &query) const
{
    Pager<User> pager(query);
    const QString needle = text.trimmed();
    for (auto it = d.users.begin(); !needle.isEmpty() && it != d.users.end() && !pager.full();
         ++it) {
        if (it->screenName.contains(needle, Qt::CaseInsensitive))
            pager.offer(&*it);
    }
    return pager.take();
}

std::vector<const Topic *> World::topicsOf(const QString &userId, const PageQuery &query) const
{
    Pager<Topic> pager(query);
    for (auto it = d.topics.begin(); it != d.topics.end() && !pager.full(); ++it) {
        if (it->userId == userId)
            pager.offer(&*it);
    }
    return pager.take();
}

int World::postsAbout(const QString &topic) const
{
    refreshDerived();
    for (const auto &entry : qAsConst(m_topicSizes)) {
        if (entry.first.compare(topic, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return 0;
}

QStringList World::hotTopics(int count) const
{
    refreshDerived();
    QStringList names;
    for (int i = 0; i < m_topicSizes.size() && i < count; ++i)
        names.append(m_topicSizes.at(i).first);
    return names;
}

UnreadCounts World::unread(const QString &userId, qint64 sinceId, bool withNewStatus) const
{
    UnreadCounts unread;
    const User *me = user(userId);
    if (!me)
        return unread;
    const UnreadMarks marks = d.marks.value(userId);
    QSet<QString> followed;
    for (const Follow &f : d.follows) {
        if (f.followerId == userId)
            followed.insert(f.followedId);
        if (f.followedId == userId && f.id > marks.followers)
            ++unread.followers;
    }
    for (auto it = d.statuses.rbegin(); it != d.statuses.rend(); ++it) {
        const Status &s = it->second;
        if (withNewStatus && s.id > sinceId && followed.contains(s.userId))
            unread.newStatus = true;
        if (s.id > marks.mentions && isMentionOf(s, *me))
            ++unread.mentions;
    }
    for (auto it = d.comments.upper_bound(marks.comments); it != d.comments.end(); ++it) {
        if (isCommentTo(it->second, userId))
            ++unread.comments;
    }
    for (auto it = d.messages.upper_bound(marks.messages); it != d.messages.end(); ++it) {
        if (it->second.recipientId == userId)
            ++unread.messages;
    }
    return unread;
}

const Status &World::addStatus(Status status)
{
    status.id = nextId();
    status.createdAt = QDateTime::currentSecsSinceEpoch();
    const Status &stored = d.statuses.emplace(status.id, status).first->second;
    if (m_store)
        m_store->saveStatus(stored);
    changed();
    return stored;
}

void World::removeStatus(qint64 id)
{
    for (auto it = d.comments.begin(); it != d.comments.end();) {
        if (it->second.statusId == id)
            it = d.comments.erase(it);
        else
            ++it;
    }
    d.favourites.erase(std::remove_if(d.favourites.begin(), d.favourites.end(),
                                      [id](const Favourite &f) { return f.statusId == id; }),
                       d.favourites.end());
    d.statuses.erase(id);
    if (m_store)
        m_store->removeStatus(id);
    changed();
}

const Comment &World::addComment(Comment comment)
{
    comment.id = nextId();
    comment.createdAt = QDateTime::currentSecsSinceEpoch();
    const Comment &stored = d.comments.emplace(comment.id, comment).first->second;
    if (m_store)
        m_store->saveComment(stored);
    changed();
    return stored;
}

const Message &World::addMessage(Message message)
{
    message.id = nextId();
    message.createdAt = QDateTime::currentSecsSinceEpoch();
    const Message &stored = d.messages.emplace(message.id, message).first->second;
    if (m_store)
        m_store->saveMessage(stored);
    changed();
    return stored;
}

void World::removeMessage(qint64 id)
{
    d.messages.erase(id);
    if (m_store)
        m_store->removeMessage(id);
    changed();
}

void World::follow(const QString &followerId, const QString &followedId)
{
    d.follows.push_back({nextId(), followerId, followedId});
    if (m_store)
        m_store->saveFollow(d.follows.back());
    changed();
}

void World::unfollow(const QString &followerId, const QString &followedId)
{
    d.follows.erase(std::remove_if(d.follows.begin(), d.follows.end(),
                                   [&](const Follow &f) {
                                       return f.followerId == followerId
                                           && f.followedId == followedId;
                                   }),
                    d.follows.end());
    if (m_store)
        m_store->removeFollow(followerId, followedId);
    changed();
}

void World::updateProfile(const QString &userId, const QString &screenName, const QString &gender)
{
    const auto it = m_userIndex.constFind(userId);
    if (it == m_userIndex.constEnd())
        return;
    User &u = d.users[*it];
    if (!screenName.isEmpty())
        u.screenName = screenName;
    if (!gender.isEmpty())
        u.gender = gender;
    if (m_store)
        m_store->saveUser(u, *it);
    changed();
}

void World::resetUnread(const QString &userId, UnreadKind kind)
{
    UnreadMarks &marks = d.marks[userId];
    switch (kind) {
    case UnreadKind::Comments:
        marks.comments = d.lastId;
        break;
    case UnreadKind::Mentions:
        marks.mentions = d.lastId;
        break;
    case UnreadKind::Messages:
        marks.messages = d.lastId;
        break;
    case UnreadKind::Followers:
        marks.followers = d.lastId;
        break;
    }
    if (m_store)
        m_store->saveMarks(userId, marks);
}

void World::addPicture(const QString &id, const Picture &picture)
{
    d.pictures.insert(id, picture);
    if (m_store)
        m_store->savePicture(id, picture);
}

bool World::mentionsName(const QString &text, const QString &screenName)
{
    const QString mark = QLatin1Char('@') + screenName;
    for (int at = text.indexOf(mark, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(mark, at + 1, Qt::CaseInsensitive)) {
        const int end = at + mark.size();
        if (end >= text.size() || !continuesName(text.at(end)))
            return true;
    }
    return false;
}

QStringList World::topicsIn(const QString &text)
{
    QStringList topics;
    int open = text.indexOf(QLatin1Char('#'));
    while (open >= 0) {
        const int close = text.indexOf(QLatin1Char('#'), open + 1);
        if (close < 0)
            break;
        const QString topic = text.mid(open + 1, close - open - 1).trimmed();
        if (!topic.isEmpty() && !topics.contains(topic, Qt::CaseInsensitive))
            topics.append(topic);
        open = text.indexOf(QLatin1Char('#'), close + 1);
    }
    return topics;
}

qint64 World::nextId()
{
    ++d.lastId;
    if (m_store)
        m_store->saveLastId(d.lastId);
    return d.lastId;
}

void World::changed()
{
    m_derivedStale = true;
}

void World::refreshDerived() const
{
    if (!m_derivedStale)
        return;
    m_userStats.clear();
    m_postCounts.clear();
    m_latestStatus.clear();
    QHash<QString, int> topicSizes;
    for (const auto &entry : d.statuses) {
        const Status &s = entry.second;
        ++m_userStats[s.userId].statuses;
        m_latestStatus.insert(s.userId, s.id);
        if (s.retweetedId)
            ++m_postCounts[s.retweetedId].reposts;
        for (const QString &topic : World::topicsIn(s.text))
            ++topicSizes[topic];
    }
    for (const auto &entry : d.comments)
        ++m_postCounts[entry.second.statusId].comments;
    for (const Follow &f : d.follows) {
        ++m_userStats[f.followerId].friends;
        ++m_userStats[f.followedId].followers;
    }
    for (const Favourite &f : d.favourites)
        ++m_userStats[f.userId].favourites;
    m_topicSizes.clear();
    for (auto it = topicSizes.constBegin(); it != topicSizes.constEnd(); ++it)
        m_topicSizes.append({it.key(), it.value()});
    std::sort(m_topicSizes.begin(), m_topicSizes.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    m_derivedStale = false;
}

bool World::isMentionOf(const Status &status, const User &user) const
{
    return status.userId != user.id && mentionsName(status.text, user.screenName);
}

bool World::isCommentTo(const Comment &comment, const QString &userId) const
{
    if (comment.userId == userId)
        return false;
    const Status *s = status(comment.statusId);
    if (s && s->userId == userId)
        return true;
    const Comment *answered = comment.replyToId ? this->comment(comment.replyToId) : nullptr;
    return answered && answered->userId == userId;
}
