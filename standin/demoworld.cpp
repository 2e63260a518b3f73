/*
 * Builds a reproducible demo microblog world from fixed tables of users and texts, driven by one
 * seeded SplitMix64 stream. DemoWorld::create hands the seed to a Generator whose run() adds
 * users, follows and topics, then plays 900 timed events (posts, comments, messages, favourites,
 * late follows) and ends by greeting each user. Every random choice draws from the same stream in
 * a fixed order, so adding, removing or reordering a draw anywhere changes every later value for
 * the same seed. Ids come from nextId, so they rise in creation order. logins() reads the same
 * user table without building a world.
 */
#include "demoworld.h"

#include "places.h"

#include <QSet>

#include <algorithm>

namespace {

// One row of the fixed user table; its index here is also the user's index in the generated users,
// which pickAuthor, originalText and post rely on.
struct DemoUser
{
    const char *id;
    const char *login;
    const char *password;
    const char *screenName;
    const char *gender;
    // Index passed to Places::at; supplies the province and city codes, the location text and the
    // centre of post coordinates.
    int place;
    const char *district;
    const char *description;
    bool verified;
    // Chooses the post table originalText favours; about one post in five switches to the other
    // language.
    bool writesChinese;
    // Summed by pickAuthor; the table's weights add up to 15.
    int weight; // how often the user posts, relative to the others
};

// Order matters: addFollows makes every other user follow the last row, and ids under an id base
// are handed out in this order.
const DemoUser demoUsers[] = {
    {"1749237610", "anna", "anna2010", "Anna_Berg", "f", 1, "徐汇区",
     "Photographer in Shanghai. Coffee first.", false, false, 2},
    {"1652345872", "wei", "wei2010", "王伟", "m", 0, "东城区", "程序员，喜欢跑步和拍照。", false,
     true, 2},
    {"1903358431", "lili", "lili2010", "李丽丽", "f", 2, "天河区", "吃货一枚，爱旅行。", false,
     true, 2},
    {"1688920147", "marco", "marco2010", "Marco_Rossi", "m", 4, "西湖区",
     "Italian in Hangzhou, learning Chinese.", false, false, 1},
    {"1771234509", "chen", "chen2010", "陈小明", "m", 5, "武侯区", "熊猫的邻居。", false, true, 1},
    {"1620098877", "sofia", "sofia2010", "Sofia_K", "f", 3, "南山区",
     "Hardware startups and dim sum.", false, false, 1},
    {"1500012345", "zhang", "zhang2010", "张晓东", "m", 0, "海淀区", "科技记者，关注移动互联网。",
     true, true, 3},
    {"1400000888", "kelonews", "news2010", "KeloNews", "m", 0, "朝阳区",
     "News and tips from the KeloBlog team.", true, false, 3},
};

const char *const englishPosts[] = {
    "Morning run done, 5 km along the river. #跑步#",
    "Coffee first, questions later.",
    "Does anyone know a good dim sum place near the station? #美食#",
    "Trying the new client on my phone. Smooth! #KeloBlog#",
    "The light this evening was perfect. #摄影#",
    "Reading on the metro again. Three stops to go.",
    "Weekend plan: hiking, noodles, sleep. #周末#",
    "Just pushed a fix that took me all day. One character. #编程#",
    "Rain again. Umbrella count: zero.",
    "Who else is going to the hardware meetup on Saturday? #Hardware#",
    "Learning 20 new characters a day. Today: 熊猫, 咖啡, 地铁.",
    "Street food tour tonight, wish me luck. #美食#",
    "Sunset from the 30th floor. Worth the stairs. #摄影#",
    "New soldering iron arrived & it's glorious. #Hardware#",
    "Train tickets booked for the holiday. #旅行#",
    "Tip: long-press a post to repost it with a comment. #KeloBlog#",
    "Is it tea or coffee o'clock? Both.",
    "Found a tiny bookshop with a cat in charge.",
};

const char *const chinesePosts[] = {
    "今天天气真好，出去走走。",
    "晚饭吃了火锅，太辣了！#美食#",
    "刚到杭州，西湖真美。#旅行#",
    "周末有人一起去爬山吗？#周末#",
    "新买的相机到了，试拍几张。#摄影#",
    "加班到十点，回家路上看到了月亮。",
    "成都的熊猫基地，必须去一次。#熊猫#",
    "早上跑了十公里，感觉不错。#跑步#",
    "这个bug找了一整天，终于找到了。#编程#",
    "推荐一本好书：《活着》。",
    "地铁上人好多，挤不上去。",
    "用手机发的第一条微博！#KeloBlog#",
    "【快讯】新版客户端支持发图和定位了。#KeloBlog#",
    "小笼包和豆浆，完美的早餐。#美食#",
    "下雨天，适合在家写代码。#编程#",
    "今天的晚霞像一幅画。#摄影#",
    "熊猫宝宝第一次爬树，太可爱了！#熊猫#",
    "出差三天，想念家里的猫。",
};

const char *const repostTexts[] = {
    "转发微博", "说得太对了", "Agreed!", "哈哈哈", "Worth reading.", "mark一下", "+1",
    "大家看看", "So true.",
};

const char *const commentTexts[] = {
    "赞！", "Nice shot!", "哈哈", "同意", "在哪里？", "Looks great", "我也想去",
    "Where is this?", "太棒了", "Thanks for sharing", "下次带上我", "羡慕", "Count me in!",
    "好可爱", "Same here.",
};

const char *const replyTexts[] = {
    "谢谢！", "就在市中心", "Next time!", "哈哈，一起", "Thanks!", "下周见",
};

const char *const messageTexts[] = {
    "周末有空吗？", "Are you coming tonight?", "照片发我一下", "Thanks for the tip!", "明天见",
    "Can you send me the address?", "生日快乐！", "Let's grab lunch.", "收到，谢谢",
    "How was the trip?",
};

const char *const greetings[] = {
    "晚上一起吃饭？", "Did you see this?", "你看到新闻了吗？", "Happy Friday!", "好久不见！",
    "Thanks for yesterday.",
};

const char *const sources[] = {
    "KeloBlog", "KeloBlog", "KeloBlog for Harmattan", "Web", "KeloBlog for Android",
};

const char *const topicsToFollow[] = {
    "美食", "旅行", "摄影", "跑步", "Hardware", "KeloBlog", "周末", "熊猫", "编程",
};

// Element count of a built-in array as a compile-time int, for loops and id arithmetic.
template<typename T, int N>
constexpr int lengthOf(T (&)[N])
{
    return N;
}

// A small deterministic generator (SplitMix64), the same on every machine.
class Random
{
public:
    explicit Random(quint64 seed)
        : m_state(seed)
    {}
    // Each call advances the state by a fixed odd step and mixes it, so the sequence depends only
    // on the seed.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Result in [0, n); n must be positive, as 0 would divide by zero.
    int below(int n) { return int(next() % quint64(n)); }
    // True for `percent` of the 100 equally likely rolls; chance(25) is true when the roll is 0 to
    // 24.
    bool chance(int percent) { return below(100) < percent; }
    double between(double low, double high)
    {
        // The top 53 bits over 2^53 give a fraction in [0, 1) that a double holds exactly, so the
        // result lies in [low, high).
        return low + (high - low) * double(next() >> 11) / double(1ull << 53);
    }
    template<typename T, int N>
    T pick(T (&items)[N])
    {
        // N comes from the array type, so every element can be picked.
        return items[below(N)];
    }

private:
    quint64 m_state;
};

class Generator
{
public:
    Generator(quint64 seed, qint64 now, qint64 idBase)
        : m_random(seed)
        , m_now(now)
        , m_idBase(idBase)
    {
        m_data.seed = seed;
        m_data.createdAt = now;
        // With a base, the eight users take idBase to idBase+7, so lastId starts at the last of
        // them and the first nextId lands above every user id; idBase 1000 gives lastId 1007.
        m_data.lastId = idBase > 0 ? idBase + lengthOf(demoUsers) - 1 : 3512345600000000;
    }

    WorldData run();

private:
    // Each id is 1 to 4000 above the one before, so ids are unique and increase with creation
    // order; it also draws from the stream.
    qint64 nextId() { return m_data.lastId += 1 + m_random.below(4000); }
    int pickAuthor();
    int pickOther(int user);
    // index must lie within the users added so far.
    const User &userAt(int index) const { return m_data.users[size_t(index)]; }
    QString screenNameOf(const QString &userId) const;
    void addUsers();
    void addFollows();
    void addTopics();
    void post(int author, qint64 time);
    void comment(qint64 time);
    void message(qint64 time);
    void favourite();
    void lateFollow();
    void greet(int user, qint64 time);
    QString originalText(int author);

    Random m_random;
    qint64 m_now;
    qint64 m_idBase; // 0: the users' usual ids
    WorldData m_data;
    // Ids of every status in creation order, reposts and greeting mentions included; used to pick
    // recent or random posts.
    std::vector<qint64> m_postIds;
    // "userId/statusId" keys already favourited, so each pair is stored once.
    QSet<QString> m_favourited;
};

WorldData Generator::run()
{
    addUsers();
    addFollows();
    addTopics();

    // Events over the last two weeks, oldest first; the last few percent stay unread.
    const int events = 900;
    const qint64 span = 14 * 24 * 3600;
    // 900 * 93 / 100 = 837: the last id issued before event 837 becomes every user's mark, so
    // items made from then on have larger ids.
    const int unreadFrom = events * 93 / 100;
    qint64 unreadMark = 0;
    for (int i = 0; i < events; ++i) {
        if (i == unreadFrom)
            unreadMark = m_data.lastId;
        // Events are spread evenly with up to 599 s of jitter; span / 901 is about 1342 s, so
        // event 0 falls near 1342 s after the window opens and event 899 near 1342 s before now,
        // earlier than the greetings at now - 1200.
        const qint64 time = m_now - span + span * (i + 1) / (events + 1) - m_random.below(600);
        const int roll = m_random.below(100);
        // Posts are forced until 12 exist, so comment and favourite have posts to pick from and
        // post can reach its repost branch, which needs 10.
        if (roll < 45 || m_postIds.size() < 12)
            post(pickAuthor(), time);
        else if (roll < 82)
            comment(time);
        else if (roll < 90)
            message(time);
        else if (roll < 98)
            favourite();
        else
            lateFollow();
    }
    // In the last twenty minutes everybody gets a mention, a direct message and a comment, so
    // that every demo login starts with something unread.
    for (int user = 0; user < int(m_data.users.size()); ++user)
        greet(user, m_now - 1200 + user * 120);
    // All four marks get the same id; the greetings and the last events are newer than it.
    for (const User &u : m_data.users)
        m_data.marks.insert(u.id, {unreadMark, unreadMark, unreadMark, unreadMark});
    // Moves the data out, so a Generator is used for one run, as create does.
    return std::move(m_data);
}

void Generator::addUsers()
{
    for (const DemoUser &demo : demoUsers) {
        const Place &place = Places::at(demo.place);
        User u;
        // With a base, ids are the base plus the table index; otherwise the table's own id.
        u.id = m_idBase > 0 ? QString::number(m_idBase + qint64(m_data.users.size()))
                            : QString::fromLatin1(demo.id);
        u.login = QString::fromUtf8(demo.login);
        u.password = QString::fromUtf8(demo.password);
        u.screenName = QString::fromUtf8(demo.screenName);
        u.gender = QString::fromLatin1(demo.gender);
        u.province = QString::fromLatin1(place.provinceCode);
        u.city = QString::fromLatin1(place.cityCode);
        u.location = QString::fromUtf8(place.province) + QLatin1Char(' ')
            + QString::fromUtf8(demo.district);
        u.description = QString::fromUtf8(demo.description);
        u.domain = u.login;
        u.verified = demo.verified;
        // below(200) gives 0 to 199 days, so accounts were created between 400 and 201 days before
        // now.
        u.createdAt = m_now - 400 * 24 * 3600 + m_random.below(200) * 24 * 3600;
        m_data.users.push_back(u);
    }
}

void Generator::addFollows()
{
    const int n = int(m_data.users.size());
    // The last table row, followed by everyone else.
    const int news = n - 1;
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            // Every ordered pair of distinct users is tried; the followed-by-all user skips the
            // 65% roll, so no draw is spent on it.
            if (a != b && (b == news || m_random.chance(65)))
                m_data.follows.push_back({nextId(), userAt(a).id, userAt(b).id});
        }
    }
}

void Generator::addTopics()
{
    for (const User &u : m_data.users) {
        QStringList chosen;
        // Two to four topics; with nine to choose from the loop ends, and each duplicate costs
        // another draw.
        const int wanted = 2 + m_random.below(3);
        while (chosen.size() < wanted) {
            const QString topic = QString::fromUtf8(m_random.pick(topicsToFollow));
            if (!chosen.contains(topic)) {
                chosen.append(topic);
                m_data.topics.push_back({nextId(), u.id, topic});
            }
        }
    }
}

// Linear search; an unknown id gives an empty name.
QString Generator::screenNameOf(const QString &userId) const
{
    for (const User &u : m_data.users) {
        if (u.id == userId)
            return u.screenName;
    }
    return QString();
}

// Weighted choice: with total 15, a roll of 5 drops to 3, 1, then -1 after the third user, so
// index 2; a roll of 14 reaches the last user.
int Generator::pickAuthor()
{
    int total = 0;
    for (const DemoUser &demo : demoUsers)
        total += demo.weight;
    int roll = m_random.below(total);
    for (int i = 0; i < lengthOf(demoUsers); ++i) {
        roll -= demoUsers[i].weight;
        if (roll < 0)
            return i;
    }
    return 0;
}

// Adds 1 to n-1 and wraps, so the result differs from user and each other user is equally likely;
// with 8 users, user 6 and a draw of 3 give (6 + 1 + 3) % 8 = 2. Needs at least two users.
int Generator::pickOther(int user)
{
    const int n = int(m_data.users.size());
    return (user + 1 + m_random.below(n - 1)) % n;
}

QString Generator::originalText(int author)
{
    // Comparing with != switches the language when chance(20) is true, so a Chinese writer then
    // gets an English text.
    const bool chinese = demoUsers[author].writesChinese != m_random.chance(20);
    QString text = QString::fromUtf8(chinese ? m_random.pick(chinesePosts)
                                             : m_random.pick(englishPosts));
    // 15% of original posts mention someone else, at the start or end with equal odds.
    if (m_random.chance(15)) {
        const QString other = userAt(pickOther(author)).screenName;
        text = m_random.chance(50) ? QLatin1Char('@') + other + QLatin1Char(' ') + text
                                   : text + QStringLiteral(" @") + other;
    }
    return text;
}

void Generator::post(int author, qint64 time)
{
    Status s;
    s.id = nextId();
    s.userId = userAt(author).id;
    s.createdAt = time;
    s.source = QString::fromLatin1(m_random.pick(sources));
    // Once 10 posts exist, a quarter of new posts repost one of them.
    if (m_postIds.size() >= 10 && m_random.chance(25)) {
        // Picks among the latest 60 at most: with 100 posts, k from 0 to 59 gives indexes 99 down
        // to 40.
        const qint64 pickedId = m_postIds[m_postIds.size() - 1 - size_t(m_random.below(
                                              int(std::min<size_t>(60, m_postIds.size()))))];
        const Status &picked = m_data.statuses.at(pickedId);
        // A repost of a repost points at the original, so retweetedId is at most one level deep.
        s.retweetedId = picked.retweetedId ? picked.retweetedId : picked.id;
        s.text = QString::fromUtf8(m_random.pick(repostTexts));
        if (picked.retweetedId) {
            // Reposting a repost quotes the one before, as people do.
            s.text += QStringLiteral("//@") + screenNameOf(picked.userId) + QLatin1Char(':')
                + picked.text;
            // Quoting can lengthen the chain, so the text is cut to 140 characters.
            s.text = s.text.left(140);
        }
    } else {
        s.text = originalText(author);
        if (m_random.chance(25))
            s.pictureId = QLatin1Char('d') + QString::number(s.id);
        if (m_random.chance(15)) {
            const Place &place = Places::at(demoUsers[author].place);
            s.hasPoint = true;
            // Up to 0.05 degrees of jitter around the author's place in each direction.
            s.latitude = place.latitude + m_random.between(-0.05, 0.05);
            s.longitude = place.longitude + m_random.between(-0.05, 0.05);
        }
    }
    // Statuses are keyed by id; since ids rise, the map's last entry is the newest.
    m_data.statuses.emplace(s.id, s);
    m_postIds.push_back(s.id);
}

void Generator::comment(qint64 time)
{
    // Chooses among the latest 40 posts at most.
    const qint64 statusId = m_postIds[m_postIds.size() - 1 - size_t(m_random.below(
                                          int(std::min<size_t>(40, m_postIds.size()))))];
    const Status &status = m_data.statuses.at(statusId);
    int commenter = pickAuthor();
    // Authors do not comment on their own post; another user is chosen instead.
    if (userAt(commenter).id == status.userId)
        commenter = pickOther(commenter);

    Comment c;
    c.statusId = statusId;
    c.userId = userAt(commenter).id;
    c.createdAt = time;
    c.source = QString::fromLatin1(m_random.pick(sources));
    c.text = QString::fromUtf8(m_random.pick(commentTexts));
    // 30% try to answer an earlier comment by someone else on the same status; with none found it
    // stays a plain comment. The scan covers all comments.
    if (m_random.chance(30)) {
        std::vector<const Comment *> earlier;
        for (const auto &entry : m_data.comments) {
            if (entry.second.statusId == statusId && entry.second.userId != c.userId)
                earlier.push_back(&entry.second);
        }
        if (!earlier.empty()) {
            const Comment *answered = earlier[size_t(m_random.below(int(earlier.size())))];
            c.text = QStringLiteral("回复@") + screenNameOf(answered->userId) + QLatin1Char(':')
                + QString::fromUtf8(m_random.pick(replyTexts));
            c.replyToId = answered->id;
        }
    }
    // The id is taken after the reply search, so it is newer than any comment it answers.
    c.id = nextId();
    m_data.comments.emplace(c.id, c);
}

void Generator::message(qint64 time)
{
    // The sender is weighted like an author; the recipient is any other user, equally likely.
    const int sender = pickAuthor();
    Message m;
    m.id = nextId();
    m.senderId = userAt(sender).id;
    m.recipientId = userAt(pickOther(sender)).id;
    m.text = QString::fromUtf8(m_random.pick(messageTexts));
    m.createdAt = time;
    m_data.messages.emplace(m.id, m);
}

void Generator::favourite()
{
    const QString userId = userAt(m_random.below(int(m_data.users.size()))).id;
    const qint64 statusId = m_postIds[size_t(m_random.below(int(m_postIds.size())))];
    const QString key = userId + QLatin1Char('/') + QString::number(statusId);
    // A repeated pair ends the event without adding anything or using an id, though its draws were
    // still made.
    if (m_favourited.contains(key))
        return;
    m_favourited.insert(key);
    m_data.favourites.push_back({nextId(), userId, statusId});
}

void Generator::lateFollow()
{
    const int n = int(m_data.users.size());
    // Up to four random pairs are tried; if all are already following, nothing is added.
    for (int tries = 0; tries < 4; ++tries) {
        const int a = m_random.below(n);
        const int b = pickOther(a);
        const bool known = std::any_of(m_data.follows.begin(), m_data.follows.end(),
                                       [&](const Follow &f) {
                                           return f.followerId == userAt(a).id
                                               && f.followedId == userAt(b).id;
                                       });
        if (!known) {
            m_data.follows.push_back({nextId(), userAt(a).id, userAt(b).id});
            return;
        }
    }
}

void Generator::greet(int user, qint64 time)
{
    // The mention's author and the message sender are drawn separately, so they may differ.
    const int author = pickOther(user);
    Status mention;
    mention.id = nextId();
    mention.userId = userAt(author).id;
    mention.createdAt = time;
    mention.source = QString::fromLatin1(m_random.pick(sources));
    mention.text = QLatin1Char('@') + userAt(user).screenName + QLatin1Char(' ')
        + QString::fromUtf8(m_random.pick(greetings));
    m_data.statuses.emplace(mention.id, mention);
    m_postIds.push_back(mention.id);

    Message message;
    message.id = nextId();
    message.senderId = userAt(pickOther(user)).id;
    message.recipientId = userAt(user).id;
    message.text = QString::fromUtf8(m_random.pick(messageTexts));
    // Message and comment follow the mention by 60 and 120 seconds.
    message.createdAt = time + 60;
    m_data.messages.emplace(message.id, message);

    // Walks from the newest status to the user's latest own post and comments on it; a user with
    // no post gets no comment.
    for (auto it = m_data.statuses.rbegin(); it != m_data.statuses.rend(); ++it) {
        if (it->second.userId != userAt(user).id)
            continue;
        Comment comment;
        comment.id = nextId();
        comment.statusId = it->first;
        comment.userId = userAt(pickOther(user)).id;
        comment.text = QString::fromUtf8(m_random.pick(commentTexts));
        comment.createdAt = time + 120;
        comment.source = QString::fromLatin1(m_random.pick(sources));
        m_data.comments.emplace(comment.id, comment);
        break;
    }
}

} // namespace

namespace DemoWorld {

// Same order as the user table; needs no generated world.
QList<Login> logins()
{
    QList<Login> list;
    for (const DemoUser &demo : demoUsers) {
        list.append({QString::fromUtf8(demo.login), QString::fromUtf8(demo.password),
                     QString::fromUtf8(demo.screenName)});
    }
    return list;
}

// The generator is temporary; the same seed, now and idBase give the same data.
WorldData create(quint64 seed, qint64 now, qint64 idBase)
{
    return Generator(seed, now, idBase).run();
}

} // namespace DemoWorld
