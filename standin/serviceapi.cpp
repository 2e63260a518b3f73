/*
 * Answers the service's API calls by finding a handler for the path in a static table and running
 * it. Each handler reads the query through Params, checks the input, reads or changes the shared
 * World, and renders the result with a ReplyWriter built for that call's viewer and host. Each
 * user in the world at construction gets a token and secret derived from its id, so exchangeToken
 * and secretOf agree across restarts. Errors go through fail or refusal, which wrap an error
 * document and a status code. Handlers that dereference the caller's user expect call.userId to
 * name a known user.
 */
#include "serviceapi.h"

#include "kelotuvoconstants.h"
#include "places.h"
#include "queryvalues.h"
#include "replywriter.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cstring>

namespace {

// Not text/xml: the HTTP library would gzip that, which only costs time on loopback.
const QByteArray xmlType("application/xml; charset=utf-8");
// Every post, repost and comment created here gets this as its source.
const QString ownSource = QStringLiteral("KeloBlog");
// A requested count above this is cut down to it.
constexpr int maxCount = 200;
// Limits are counted in code points by characters(): posts and comments 140, direct messages 300,
// screen names 30.
constexpr int postLimit = 140;
constexpr int messageLimit = 300;
constexpr int nameLimit = 30;

// Each entry gives the path, the verb, the Endpoint text mode and the handler. endpoint() matches
// the exact string, so a ":id" entry is found only when the path is passed in that form.
const Endpoint endpoints[] = {
    {"/statuses/friends_timeline.xml", "GET", Endpoint::None, &ServiceApi::friendsTimeline},
    {"/account/verify_credentials.xml", "GET", Endpoint::None, &ServiceApi::verifyCredentials},
    {"/statuses/update.xml", "POST", Endpoint::Text, &ServiceApi::update},
    {"/statuses/upload.xml", "POST", Endpoint::Text, &ServiceApi::upload},
    {"/statuses/comments_to_me.xml", "GET", Endpoint::None, &ServiceApi::commentsToMe},
    {"/statuses/counts.xml", "GET", Endpoint::None, &ServiceApi::counts},
    {"/statuses/show/:id.xml", "GET", Endpoint::None, &ServiceApi::show},
    {"/users/show.xml", "GET", Endpoint::Text, &ServiceApi::userShow},
    {"/friendships/show.xml", "GET", Endpoint::None, &ServiceApi::friendship},
    {"/statuses/mentions.xml", "GET", Endpoint::None, &ServiceApi::mentions},
    {"/statuses/comments.xml", "GET", Endpoint::None, &ServiceApi::commentsOf},
    {"/statuses/repost.xml", "POST", Endpoint::Text, &ServiceApi::repost},
    {"/statuses/user_timeline.xml", "GET", Endpoint::Either, &ServiceApi::userTimeline},
    {"/statuses/public_timeline.xml", "GET", Endpoint::None, &ServiceApi::publicTimeline},
    {"/statuses/comment.xml", "POST", Endpoint::Text, &ServiceApi::commentOn},
    {"/friendships/create.xml", "POST", Endpoint::None, &ServiceApi::createFriendship},
    {"/friendships/destroy.xml", "POST", Endpoint::None, &ServiceApi::destroyFriendship},
    {"/statuses/destroy/:id.xml", "POST", Endpoint::None, &ServiceApi::destroyStatus},
    {"/account/update_profile.xml", "POST", Endpoint::Text, &ServiceApi::updateProfile},
    {"/statuses/reset_count.xml", "POST", Endpoint::None, &ServiceApi::resetCount},
    {"/statuses/unread.xml", "GET", Endpoint::None, &ServiceApi::unread},
    {"/location/base/get_map_image.xml", "GET", Endpoint::None, &ServiceApi::mapImage},
    {"/trends/hourly.xml", "GET", Endpoint::None, &ServiceApi::hotTopics},
    {"/users/search.xml", "GET", Endpoint::Text, &ServiceApi::searchUsers},
    {"/statuses/search.xml", "GET", Endpoint::Text, &ServiceApi::searchStatuses},
    {"/direct_messages.xml", "GET", Endpoint::None, &ServiceApi::directMessages},
    {"/trends/statuses.xml", "GET", Endpoint::Text, &ServiceApi::topicStatuses},
    {"/direct_messages/new.xml", "POST", Endpoint::Text, &ServiceApi::sendMessage},
    {"/direct_messages/destroy/:id.xml", "DELETE", Endpoint::None, &ServiceApi::deleteMessage},
    {"/statuses/friends.xml", "GET", Endpoint::None, &ServiceApi::friends},
    {"/favorites.xml", "GET", Endpoint::None, &ServiceApi::favourites},
    {"/trends.xml", "GET", Endpoint::None, &ServiceApi::followedTopics},
    {"/statuses/followers.xml", "GET", Endpoint::None, &ServiceApi::followers},
    {"/geocoder/rgc/2.0", "GET", Endpoint::None, &ServiceApi::geocode},
    {"/statuses/reply.xml", "POST", Endpoint::Text, &ServiceApi::replyComment},
};

// The plain query items of a call.
class Params
{
public:
    // m_items is a reference to call.query, so a Params must not outlive the call it was built
    // from.
    explicit Params(const ApiCall &call)
        : m_items(call.query)
    {}

    // An item that is present with an empty value still counts as present.
    bool has(const char *name) const
    {
        return std::any_of(m_items.begin(), m_items.end(),
                           [name](const OAuthCheck::Item &item) { return item.first == name; });
    }
    // The first item with the name wins; a missing item and an empty value both give an empty
    // array.
    QByteArray raw(const char *name) const
    {
        for (const OAuthCheck::Item &item : m_items) {
            if (item.first == name)
                return item.second;
        }
        return QByteArray();
    }
    QString text(const char *name) const { return QString::fromUtf8(raw(name)); }
    // A text the client percent-encoded before adding it as a value.
    QString encodedText(const char *name) const
    {
        return QString::fromUtf8(OAuthCheck::percentDecode(raw(name)));
    }
    // Blanks around the value are trimmed, so " 12 " gives 12; "abc" or a missing item gives the
    // fallback.
    qint64 number(const char *name, qint64 fallback = 0) const
    {
        bool ok = false;
        const qint64 value = raw(name).trimmed().toLongLong(&ok);
        return ok ? value : fallback;
    }
    // Examples: count absent, 0 or -3 gives the fallback; 500 gives 200; 50 gives 50.
    int count(int fallback) const
    {
        const qint64 value = number("count", 0);
        return value <= 0 ? fallback : int(std::min<qint64>(value, maxCount));
    }
    PageQuery page(int defaultCount = 20) const
    {
        PageQuery query;
        query.count = count(defaultCount);
        // page=0 or a missing page becomes 1; a negative since_id or max_id becomes 0, which the
        // World receives as is.
        query.page = int(std::clamp<qint64>(number("page", 1), 1, 100000));
        query.sinceId = std::max<qint64>(0, number("since_id"));
        query.maxId = std::max<qint64>(0, number("max_id"));
        return query;
    }

private:
    const QList<OAuthCheck::Item> &m_items;
};

// Every successful XML reply is status 200 with the same content type.
ApiReply ok(const QByteArray &body)
{
    return {200, xmlType, body};
}

// The text becomes "<detail>:<text>", where detail is the Detail's integer value, always with
// status 400.
ApiReply fail(const ApiCall &call, ServiceApi::Detail detail, const char *text)
{
    return ServiceApi::refusal(call.path, 400,
                               QString::number(int(detail)) + QLatin1Char(':')
                                   + QLatin1String(text));
}

// Counting code points means a character outside the Basic Multilingual Plane counts once, where
// QString::size would count two.
int characters(const QString &text)
{
    return text.toUcs4().size();
}

// HMAC-SHA1 of the label and the user id under a fixed key, as hex, cut to 32 characters. The same
// user always gives the same value, and the different labels keep a user's token and secret apart.
QByteArray derived(const char *label, const QString &userId)
{
    return QMessageAuthenticationCode::hash(QByteArray(label) + userId.toUtf8(),
                                            "kelotuvo-standin", QCryptographicHash::Sha1)
        .toHex()
        .left(32);
}

// Only the leading bytes are checked against each format's signature; empty or unrecognised data
// gives an empty type, which upload refuses.
QByteArray pictureType(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "image/png";
    if (data.startsWith("\xff\xd8\xff"))
        return "image/jpeg";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "image/gif";
    return QByteArray();
}

// Gives a post its point when both coordinates are there and in range.
void locate(const QByteArray &latitude, const QByteArray &longitude, Status *status)
{
    // If the latitude does not parse, the longitude is not parsed at all and hasPoint is false.
    status->hasPoint = QueryValues::coordinate(latitude, -90, 90, &status->latitude)
        && QueryValues::coordinate(longitude, -180, 180, &status->longitude);
}

} // namespace

// There is one entry per user present now, keyed by the derived token.
ServiceApi::ServiceApi(World &world)
    : m_world(world)
{
    // Tokens follow from the user, so that a client keeps its login across restarts.
    for (const User &u : m_world.users())
        m_tokens.insert(derived("token:", u.id), {u.id, derived("secret:", u.id)});
}

const Endpoint *ServiceApi::endpoint(const QByteArray &path)
{
    // Every request looks its path up: by hash rather than through the whole table.
    static const QHash<QByteArray, const Endpoint *> byPath = [] {
        QHash<QByteArray, const Endpoint *> table;
        for (const Endpoint &e : endpoints)
            table.insert(QByteArray(e.path), &e);
        return table;
    }();
    return byPath.value(path);
}

bool ServiceApi::isTokenExchange(const QByteArray &path)
{
    // This path is not in the endpoint table and is answered by exchangeToken instead.
    return path == "/oauth/access_token";
}

bool ServiceApi::secretOf(const QByteArray &token, QByteArray *secret, QString *userId) const
{
    // The outputs are written only on a match; on a miss they are left as they were.
    const auto it = m_tokens.constFind(token);
    if (it == m_tokens.constEnd())
        return false;
    *secret = it->secret;
    *userId = it->userId;
    return true;
}

ApiReply ServiceApi::refusal(const QByteArray &path, int status, const QString &text)
{
    // The HTTP status is also passed on as the error code inside the document.
    return {status, xmlType, ReplyWriter::error(path, status, text)};
}

// The login is tried first as a login and then as a screen name. An unknown user and a wrong
// password both give the same 401. The reply is form-encoded rather than XML, and its token is
// derived the same way the constructor derived it.
ApiReply ServiceApi::exchangeToken(const ApiCall &call)
{
    const Params params(call);
    if (params.raw("x_auth_mode") != "client_auth")
        return fail(call, MissingParameter, "x_auth_mode must be client_auth");
    const QString login = params.text("x_auth_username");
    const User *u = m_world.userByLogin(login);
    if (!u)
        u = m_world.userByScreenName(login);
    if (!u || u->password != params.text("x_auth_password"))
        return refusal(call.path, 401, QStringLiteral("40302:username or password error"));
    const QByteArray token = derived("token:", u->id);
    return {200, "application/x-www-form-urlencoded",
            "oauth_token=" + token + "&oauth_token_secret=" + m_tokens.value(token).secret
                + "&user_id=" + u->id.toUtf8()};
}

ApiReply ServiceApi::friendsTimeline(const ApiCall &call)
{
    // Each handler builds its own writer, so picture and avatar addresses use the host this
    // request named.
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.statuses(m_world.homeTimeline(call.userId, Params(call).page())));
}

ApiReply ServiceApi::verifyCredentials(const ApiCall &call)
{
    const ReplyWriter writer(m_world, call.userId, call.host);
    // Dereferenced without a check, so the caller must be a known user.
    return ok(writer.user(*m_world.user(call.userId)));
}

ApiReply ServiceApi::update(const ApiCall &call)
{
    const Params params(call);
    Status status;
    // Missing or out-of-range coordinates only leave the post without a point; they are not an
    // error.
    locate(params.raw("lat"), params.raw("long"), &status);
    return postStatus(call, params.encodedText("status"), status);
}

ApiReply ServiceApi::upload(const ApiCall &call)
{
    // Everything in an upload comes from the multipart parts: the picture, the coordinates and the
    // text.
    const QByteArray picture = call.parts.value("pic");
    const QByteArray type = pictureType(picture);
    if (type.isEmpty())
        return fail(call, BadPicture, "the picture is missing or not a PNG, JPEG or GIF image");
    Status status;
    locate(call.parts.value("lat"), call.parts.value("long"), &status);
    // Pictures are named after their content, so one sent twice is kept once.
    const QByteArray digest = QCryptographicHash::hash(picture, QCryptographicHash::Sha1);
    // The id is 'u' plus the first 16 hex digits of the SHA-1, so identical bytes always get the
    // same id.
    status.pictureId = QLatin1Char('u') + QString::fromLatin1(digest.toHex().left(16));
    const Picture kept{type, picture};
    const QString text = QString::fromUtf8(OAuthCheck::percentDecode(call.parts.value("status")));
    // The picture is only handed over here; postStatus stores it after the text passes its checks.
    return postStatus(call, text, status, &kept);
}

ApiReply ServiceApi::postStatus(const ApiCall &call, const QString &text, Status status,
                                const Picture *picture)
{
    // The order is text checks, then the repeat check, then storing the picture, then the post, so
    // a refused post stores nothing.
    ApiReply refused;
    if (textRefused(call, text, postLimit, &refused))
        return refused;
    const Status *latest = m_world.latestStatusOf(call.userId);
    // Only the caller's latest post is compared, and the text must match exactly.
    if (latest && latest->text == text)
        return fail(call, RepeatedText, "repeated text: the same as your latest post");
    if (picture)
        m_world.addPicture(status.pictureId, *picture);
    status.userId = call.userId;
    status.text = text;
    status.source = ownSource;
    const Status &added = m_world.addStatus(status);
    return ok(ReplyWriter(m_world, call.userId, call.host).status(added));
}

bool ServiceApi::textRefused(const ApiCall &call, const QString &text, int limit, ApiReply *reply)
{
    // Text made only of whitespace counts as empty. With limit 140, 141 code points are refused;
    // other limits get the generic wording.
    if (text.trimmed().isEmpty()) {
        *reply = fail(call, EmptyText, "the text is empty");
        return true;
    }
    if (characters(text) > limit) {
        *reply = fail(call, TextTooLong,
                      limit == postLimit ? "text too long, please write at most 140 characters"
                                         : "text too long");
        return true;
    }
    return false;
}

ApiReply ServiceApi::commentsToMe(const ApiCall &call)
{
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.comments(m_world.commentsToMe(call.userId, Params(call).page())));
}

ApiReply ServiceApi::counts(const ApiCall &call)
{
    QList<qint64> ids;
    // Example: ids="1,x, 2" gives [1, 2]. Non-numbers are skipped, only the first 100 numeric ids
    // are kept, and a missing ids item gives an empty list.
    for (const QByteArray &text : Params(call).raw("ids").split(',')) {
        bool isNumber = false;
        const qint64 id = text.trimmed().toLongLong(&isNumber);
        if (isNumber && ids.size() < 100)
            ids.append(id);
    }
    return ok(ReplyWriter(m_world, call.userId, call.host).counts(ids));
}

ApiReply ServiceApi::show(const ApiCall &call)
{
    // A missing id reads as 0.
    const Status *status = m_world.status(Params(call).number("id"));
    if (!status)
        return fail(call, UnknownStatus, "no post with this id");
    return ok(ReplyWriter(m_world, call.userId, call.host).status(*status));
}

const User *ServiceApi::namedUser(const ApiCall &call, ApiReply *reply) const
{
    const Params params(call);
    const User *u = nullptr;
    // user_id comes before screen_name even when its value is empty, and only the screen name is
    // trimmed; with neither item, the caller is used.
    if (params.has("user_id"))
        u = m_world.user(params.text("user_id"));
    else if (params.has("screen_name"))
        u = m_world.userByScreenName(params.text("screen_name").trimmed());
    else
        u = m_world.user(call.userId);
    if (!u)
        *reply = fail(call, UnknownUser, "no such user");
    return u;
}

const User *ServiceApi::requiredUser(const ApiCall &call, const char *name, ApiReply *reply) const
{
    const Params params(call);
    // An absent item and an empty one are both MissingParameter; unlike namedUser, there is no
    // fallback to the caller.
    if (params.raw(name).isEmpty()) {
        *reply = fail(call, MissingParameter, (QByteArray(name) + " is missing").constData());
        return nullptr;
    }
    const User *u = m_world.user(params.text(name));
    if (!u)
        *reply = fail(call, UnknownUser, "no such user");
    return u;
}

ApiReply ServiceApi::userShow(const ApiCall &call)
{
    ApiReply refused;
    const User *u = namedUser(call, &refused);
    if (!u)
        return refused;
    return ok(ReplyWriter(m_world, call.userId, call.host).user(*u));
}

ApiReply ServiceApi::friendship(const ApiCall &call)
{
    ApiReply refused;
    const User *target = requiredUser(call, "target_id", &refused);
    if (!target)
        return refused;
    // The caller's own user is dereferenced without a check.
    return ok(ReplyWriter(m_world, call.userId, call.host)
                  .relationship(*m_world.user(call.userId), *target));
}

ApiReply ServiceApi::mentions(const ApiCall &call)
{
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.statuses(m_world.mentions(call.userId, Params(call).page())));
}

ApiReply ServiceApi::commentsOf(const ApiCall &call)
{
    const Params params(call);
    const Status *status = m_world.status(params.number("id"));
    if (!status)
        return fail(call, UnknownStatus, "no post with this id");
    const ReplyWriter writer(m_world, call.userId, call.host);
    // The page applies to the comments of the post found.
    return ok(writer.comments(m_world.commentsOf(status->id, params.page())));
}

ApiReply ServiceApi::repost(const ApiCall &call)
{
    const Params params(call);
    const Status *reposted = m_world.status(params.number("id"));
    if (!reposted)
        return fail(call, UnknownStatus, "no post with this id");
    QString text = params.encodedText("status");
    // An empty or blank repost text gets a fixed default text before the length check.
    if (text.trimmed().isEmpty())
        text = QStringLiteral("转发微博");
    ApiReply refused;
    if (textRefused(call, text, postLimit, &refused))
        return refused;
    // The id is kept before addStatus, so the comment below does not read through reposted after
    // the world has changed.
    const qint64 repostedId = reposted->id;
    Status status;
    status.userId = call.userId;
    status.text = text;
    status.source = ownSource;
    // A repost of a repost points at the root. Reposting R, which reposts A, gives retweetedId A,
    // while the optional comment below goes on R.
    status.retweetedId = reposted->retweetedId ? reposted->retweetedId : reposted->id;
    const Status &added = m_world.addStatus(status);
    // is_comment > 0 also posts the same text as a comment on the reposted post.
    if (params.number("is_comment") > 0) {
        Comment comment;
        comment.statusId = repostedId;
        comment.userId = call.userId;
        comment.text = text;
        comment.source = ownSource;
        m_world.addComment(comment);
    }
    return ok(ReplyWriter(m_world, call.userId, call.host).status(added));
}

ApiReply ServiceApi::userTimeline(const ApiCall &call)
{
    ApiReply refused;
    const User *u = namedUser(call, &refused);
    if (!u)
        return refused;
    const Params params(call);
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.statuses(
        m_world.userTimeline(u->id, int(std::clamp<qint64>(params.number("feature"), 0, 4)),
                             params.page())));
}

ApiReply ServiceApi::publicTimeline(const ApiCall &call)
{
    const ReplyWriter writer(m_world, call.userId, call.host);
    // Only count is read here; page, since_id and max_id are ignored.
    return ok(writer.statuses(m_world.publicTimeline(Params(call).count(20))));
}

ApiReply ServiceApi::commentOn(const ApiCall &call)
{
    const Params params(call);
    const Status *status = m_world.status(params.number("id"));
    if (!status)
        return fail(call, UnknownStatus, "no post with this id");
    const QString text = params.encodedText("comment");
    ApiReply refused;
    if (textRefused(call, text, postLimit, &refused))
        return refused;
    // Read before addComment for the same reason as in repost.
    const qint64 originalId = status->retweetedId;
    Comment comment;
    comment.statusId = status->id;
    comment.userId = call.userId;
    comment.text = text;
    comment.source = ownSource;
    const Comment &added = m_world.addComment(comment);
    const qint64 addedId = added.id;
    // With comment_ori > 0 on a repost whose original still exists, a copy of the comment goes on
    // the original too.
    if (params.number("comment_ori") > 0 && originalId && m_world.status(originalId)) {
        comment.statusId = originalId;
        m_world.addComment(comment);
    }
    // The reply looks the first comment up again by its saved id instead of using added, which was
    // taken before the second addComment.
    return ok(ReplyWriter(m_world, call.userId, call.host).comment(*m_world.comment(addedId)));
}

ApiReply ServiceApi::createFriendship(const ApiCall &call)
{
    ApiReply refused;
    const User *target = requiredUser(call, "user_id", &refused);
    if (!target)
        return refused;
    // Following oneself is refused before the existing-follow check.
    if (target->id == call.userId)
        return fail(call, FollowSelf, "you cannot follow yourself");
    if (m_world.isFollowing(call.userId, target->id))
        return fail(call, AlreadyFollowing, "you already follow this user");
    m_world.follow(call.userId, target->id);
    return ok(ReplyWriter(m_world, call.userId, call.host).user(*target));
}

ApiReply ServiceApi::destroyFriendship(const ApiCall &call)
{
    ApiReply refused;
    const User *target = requiredUser(call, "user_id", &refused);
    if (!target)
        return refused;
    // Unfollowing needs an existing follow, so a repeated unfollow is refused.
    if (!m_world.isFollowing(call.userId, target->id))
        return fail(call, NotFollowing, "you do not follow this user");
    m_world.unfollow(call.userId, target->id);
    return ok(ReplyWriter(m_world, call.userId, call.host).user(*target));
}

ApiReply ServiceApi::destroyStatus(const ApiCall &call)
{
    const Status *status = m_world.status(Params(call).number("id"));
    if (!status)
        return fail(call, UnknownStatus, "no post with this id");
    if (status->userId != call.userId)
        return fail(call, ForbiddenDeletion, "you can only delete your own posts");
    // The reply is rendered before removal, so it shows the post as it was.
    const QByteArray removed = ReplyWriter(m_world, call.userId, call.host).status(*status);
    m_world.removeStatus(status->id);
    return ok(removed);
}

ApiReply ServiceApi::updateProfile(const ApiCall &call)
{
    const Params params(call);
    // Only the name is percent-decoded, and it is trimmed.
    const QString name = params.encodedText("name").trimmed();
    const QString gender = params.text("gender");
    // An empty gender is allowed; any other value must be m or f.
    if (!gender.isEmpty() && gender != QLatin1String("m") && gender != QLatin1String("f"))
        return fail(call, MissingParameter, "gender must be m or f");
    // An empty name skips the length and uniqueness checks and is passed on as is.
    if (!name.isEmpty()) {
        ApiReply refused;
        if (textRefused(call, name, nameLimit, &refused))
            return refused;
        const User *holder = m_world.userByScreenName(name);
        // A name held by the caller already passes.
        if (holder && holder->id != call.userId)
            return fail(call, NameTaken, "this screen name is taken");
    }
    m_world.updateProfile(call.userId, name, gender);
    return ok(ReplyWriter(m_world, call.userId, call.host).user(*m_world.user(call.userId)));
}

ApiReply ServiceApi::resetCount(const ApiCall &call)
{
    const qint64 type = Params(call).number("type");
    // 1 to 4 are converted directly to UnreadKind; anything else, including a missing type, is
    // refused.
    if (type < 1 || type > 4)
        return fail(call, MissingParameter, "type must be 1, 2, 3 or 4");
    m_world.resetUnread(call.userId, UnreadKind(type));
    return ok(ReplyWriter::result(true));
}

ApiReply ServiceApi::unread(const ApiCall &call)
{
    const Params params(call);
    // Only with_new_status=1 turns the flag on.
    const UnreadCounts counts = m_world.unread(call.userId, params.number("since_id"),
                                               params.number("with_new_status") == 1);
    return ok(ReplyWriter(m_world, call.userId, call.host).unread(counts));
}

ApiReply ServiceApi::mapImage(const ApiCall &call)
{
    const Params params(call);
    double longitude = 0;
    double latitude = 0;
    if (!QueryValues::center(params.raw("center_coordinates"), &longitude, &latitude))
        return fail(call, MissingParameter, "center_coordinates must be longitude,latitude");
    // A missing zoom gives 13, and any value is clamped to 1..18.
    const int zoom = int(std::clamp<qint64>(params.number("zoom", 13), 1, 18));
    int width = 460;
    int height = 240;
    // Both values are reset so a failed parse never leaves a partial size; a missing size gives
    // "460x240".
    if (!QueryValues::mapSize(params.raw("size"), &width, &height)) {
        width = 460;
        height = 240;
    }
    const QByteArray size = QByteArray::number(width) + 'x' + QByteArray::number(height);
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.mapImage(longitude, latitude, zoom, size));
}

ApiReply ServiceApi::hotTopics(const ApiCall &call)
{
    // At most 10 topics are asked for.
    return ok(ReplyWriter(m_world, call.userId, call.host).hotTopics(m_world.hotTopics(10)));
}

ApiReply ServiceApi::searchUsers(const ApiCall &call)
{
    const Params params(call);
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.users(m_world.searchUsers(params.text("q"), params.page())));
}

ApiReply ServiceApi::searchStatuses(const ApiCall &call)
{
    const Params params(call);
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.statuses(m_world.searchStatuses(params.text("q"), params.page())));
}

ApiReply ServiceApi::directMessages(const ApiCall &call)
{
    const ReplyWriter writer(m_world, call.userId, call.host);
    // Only messages sent to the caller are listed.
    return ok(writer.directMessages(m_world.messagesTo(call.userId, Params(call).page())));
}

ApiReply ServiceApi::topicStatuses(const ApiCall &call)
{
    const Params params(call);
    const ReplyWriter writer(m_world, call.userId, call.host);
    // trend_name is read without percent-decoding, like q in the two searches.
    return ok(writer.statuses(m_world.topicStatuses(params.text("trend_name"), params.page())));
}

ApiReply ServiceApi::sendMessage(const ApiCall &call)
{
    const Params params(call);
    // id is tried first as a user id and then as a screen name.
    const QString name = params.text("id");
    const User *recipient = m_world.user(name);
    if (!recipient)
        recipient = m_world.userByScreenName(name);
    if (!recipient)
        return fail(call, UnknownUser, "no such user");
    const QString text = params.encodedText("text");
    ApiReply refused;
    if (textRefused(call, text, messageLimit, &refused))
        return refused;
    Message message;
    message.senderId = call.userId;
    message.recipientId = recipient->id;
    message.text = text;
    const Message &added = m_world.addMessage(message);
    return ok(ReplyWriter(m_world, call.userId, call.host).directMessage(added));
}

ApiReply ServiceApi::deleteMessage(const ApiCall &call)
{
    const Message *message = m_world.message(Params(call).number("id"));
    if (!message)
        return fail(call, UnknownMessage, "no direct message with this id");
    // Either the sender or the recipient may delete a message.
    if (message->senderId != call.userId && message->recipientId != call.userId)
        return fail(call, ForbiddenDeletion, "you can only delete your own direct messages");
    // Rendered before removal, so the reply shows the message as it was.
    const QByteArray removed = ReplyWriter(m_world, call.userId, call.host).directMessage(*message);
    m_world.removeMessage(message->id);
    return ok(removed);
}

ApiReply ServiceApi::relationList(const ApiCall &call, bool friends)
{
    const Params params(call);
    // An absent or empty user_id means the caller.
    const QString userId = params.raw("user_id").isEmpty() ? call.userId : params.text("user_id");
    if (!m_world.user(userId))
        return fail(call, UnknownUser, "no such user");
    const int count = params.count(20);
    // The cursor is a plain offset, clamped to 0..2^30.
    const int offset = int(std::clamp<qint64>(params.number("cursor", 0), 0, 1 << 30));
    int total = 0;
    const std::vector<const User *> page = friends
        ? m_world.friendsOf(userId, offset, count, &total)
        : m_world.followersOf(userId, offset, count, &total);
    // Example: total 45, count 20. Cursor 20 gives users 20 to 39, next 40 and previous 0; cursor
    // 40 gives next 0, because 60 is not below 45, and previous 20.
    const int next = offset + count < total ? offset + count : 0;
    const int previous = std::max(0, offset - count);
    return ok(ReplyWriter(m_world, call.userId, call.host).userPage(page, next, previous));
}

ApiReply ServiceApi::friends(const ApiCall &call)
{
    return relationList(call, true);
}

ApiReply ServiceApi::followers(const ApiCall &call)
{
    return relationList(call, false);
}

ApiReply ServiceApi::favourites(const ApiCall &call)
{
    PageQuery query;
    // Only page is read; count and the ids keep PageQuery's own defaults.
    query.page = int(std::clamp<qint64>(Params(call).number("page", 1), 1, 100000));
    const ReplyWriter writer(m_world, call.userId, call.host);
    return ok(writer.statuses(m_world.favourites(call.userId, query)));
}

ApiReply ServiceApi::followedTopics(const ApiCall &call)
{
    const Params params(call);
    const QString userId = params.raw("user_id").isEmpty() ? call.userId : params.text("user_id");
    if (!m_world.user(userId))
        return fail(call, UnknownUser, "no such user");
    const ReplyWriter writer(m_world, call.userId, call.host);
    // Ten topics per page unless count says otherwise.
    return ok(writer.followedTopics(m_world.topicsOf(userId, params.page(10))));
}

ApiReply ServiceApi::geocode(const ApiCall &call)
{
    const Params params(call);
    // A wrong token or bad coordinates still get a 200 reply; the result code inside the document
    // carries the failure.
    if (params.raw("token") != KeloTuvoConstants::geocodingToken)
        return ok(ReplyWriter::places(QStringLiteral("INVALID_TOKEN"), nullptr, 0, 0));
    double latitude = 0;
    double longitude = 0;
    if (!QueryValues::coordinate(params.raw("lat"), -90, 90, &latitude)
        || !QueryValues::coordinate(params.raw("long"), -180, 180, &longitude))
        return ok(ReplyWriter::places(QStringLiteral("INVALID_PARAMETERS"), nullptr, 0, 0));
    // Valid coordinates always get the nearest known place, however far away it is.
    return ok(ReplyWriter::places(QStringLiteral("OK"), &Places::nearest(latitude, longitude),
                                  latitude, longitude));
}

ApiReply ServiceApi::replyComment(const ApiCall &call)
{
    const Params params(call);
    // Both are looked up first, but an unknown post is reported before a missing comment or one
    // that belongs to another post.
    const Comment *answered = m_world.comment(params.number("cid"));
    const Status *status = m_world.status(params.number("id"));
    if (!status)
        return fail(call, UnknownStatus, "no post with this id");
    if (!answered || answered->statusId != status->id)
        return fail(call, UnknownComment, "no comment with this id on this post");
    QString text = params.encodedText("comment");
    ApiReply refused;
    if (textRefused(call, text, postLimit, &refused))
        return refused;
    // The client names the item "without_mention " (with a blank); "0" asks for the mention.
    const QByteArray withoutMention = params.has("without_mention ")
        ? params.raw("without_mention ")
        : params.raw("without_mention");
    // Any other value, including a missing item, leaves the text as written.
    if (withoutMention == "0") {
        // The prefix is added after the length check, so it does not count toward the limit; an
        // unknown author gets no prefix.
        if (const User *author = m_world.user(answered->userId))
            text = QStringLiteral("回复@") + author->screenName + QLatin1Char(':') + text;
    }
    Comment comment;
    comment.statusId = status->id;
    comment.userId = call.userId;
    comment.text = text;
    comment.source = ownSource;
    // The new comment sits on the post and records which comment it answers.
    comment.replyToId = answered->id;
    const Comment &added = m_world.addComment(comment);
    return ok(ReplyWriter(m_world, call.userId, call.host).comment(added));
}
