/*
 * Turns World data into XML reply bodies. Each public method fills a fresh XmlOut and returns the
 * finished document. The private writers give statuses, users, comments, messages and sources the
 * same shape in lists and in single replies. m_viewerId decides the per-viewer flags favorited and
 * following, and m_base prefixes every link. Times go through serviceTime at a fixed +0800 offset.
 */
#include "replywriter.h"

#include "places.h"
#include "xmlout.h"

#include <ctime>

ReplyWriter::ReplyWriter(const World &world, const QString &viewerId, const QByteArray &host)
    : m_world(world)
    , m_viewerId(viewerId)
    , m_base(QStringLiteral("http://") + QString::fromLatin1(host))
{}

QByteArray ReplyWriter::statuses(const std::vector<const Status *> &list) const
{
    XmlOut out;
    out.open("statuses");
    for (const Status *s : list)
        writeStatus(out, *s, false);
    out.close("statuses");
    return out.document();
}

QByteArray ReplyWriter::status(const Status &status) const
{
    XmlOut out;
    writeStatus(out, status, false);
    return out.document();
}

QByteArray ReplyWriter::comments(const std::vector<const Comment *> &list) const
{
    XmlOut out;
    out.open("comments");
    for (const Comment *c : list)
        writeComment(out, *c);
    out.close("comments");
    return out.document();
}

QByteArray ReplyWriter::comment(const Comment &comment) const
{
    XmlOut out;
    writeComment(out, comment);
    return out.document();
}

QByteArray ReplyWriter::user(const User &user) const
{
    XmlOut out;
    writeUser(out, "user", user, true);
    return out.document();
}

QByteArray ReplyWriter::users(const std::vector<const User *> &list) const
{
    XmlOut out;
    out.open("users");
    for (const User *u : list)
        writeUser(out, "user", *u, true);
    out.close("users");
    return out.document();
}

QByteArray ReplyWriter::userPage(const std::vector<const User *> &list, int nextCursor,
                                 int previousCursor) const
{
    XmlOut out;
    out.open("users");
    for (const User *u : list)
        writeUser(out, "user", *u, true);
    out.number("next_cursor", nextCursor);
    out.number("previous_cursor", previousCursor);
    out.close("users");
    return out.document();
}

QByteArray ReplyWriter::directMessages(const std::vector<const Message *> &list) const
{
    XmlOut out;
    out.open("direct_messages");
    for (const Message *m : list)
        writeMessage(out, *m);
    out.close("direct_messages");
    return out.document();
}

QByteArray ReplyWriter::directMessage(const Message &message) const
{
    XmlOut out;
    writeMessage(out, message);
    return out.document();
}

QByteArray ReplyWriter::counts(const QList<qint64> &statusIds) const
{
    XmlOut out;
    out.open("counts");
    for (const qint64 id : statusIds) {
        // Ids the world does not know are skipped, so the reply can hold fewer counts than were
        // asked for.
        if (!m_world.status(id))
            continue;
        const PostCounts counts = m_world.counts(id);
        out.open("count");
        out.number("id", id);
        out.number("comments", counts.comments);
        out.number("rt", counts.reposts);
        out.close("count");
    }
    out.close("counts");
    return out.document();
}

QByteArray ReplyWriter::unread(const UnreadCounts &unread) const
{
    XmlOut out;
    out.open("count");
    // The bool is sent as 1 or 0.
    out.number("new_status", unread.newStatus ? 1 : 0);
    out.number("followers", unread.followers);
    out.number("dm", unread.messages);
    out.number("mentions", unread.mentions);
    out.number("comments", unread.comments);
    out.close("count");
    return out.document();
}

QByteArray ReplyWriter::relationship(const User &source, const User &target) const
{
    XmlOut out;
    out.open("relationship");
    // One loop writes both sides with self and other swapped. "following" on the target side means
    // the target follows the source.
    const struct
    {
        const char *element;
        const User &self;
        const User &other;
    } sides[] = {{"source", source, target}, {"target", target, source}};
    for (const auto &side : sides) {
        out.open(side.element);
        out.text("id", side.self.id);
        out.text("screen_name", side.self.screenName);
        out.flag("following", m_world.isFollowing(side.self.id, side.other.id));
        out.flag("followed_by", m_world.isFollowing(side.other.id, side.self.id));
        out.flag("notifications_enabled", false);
        out.close(side.element);
    }
    out.close("relationship");
    return out.document();
}

QByteArray ReplyWriter::followedTopics(const std::vector<const Topic *> &topics) const
{
    XmlOut out;
    out.open("trends");
    for (const Topic *t : topics) {
        out.open("trend");
        out.number("trend_id", t->id);
        out.text("hotword", t->hotword);
        out.number("num", m_world.postsAbout(t->hotword));
        out.close("trend");
    }
    out.close("trends");
    return out.document();
}

QByteArray ReplyWriter::hotTopics(const QStringList &names) const
{
    XmlOut out;
    out.open("trends");
    for (const QString &name : names) {
        out.open("trend");
        out.text("name", name);
        // The name serves as both the shown name and the query text.
        out.text("query", name);
        out.close("trend");
    }
    out.close("trends");
    return out.document();
}

QByteArray ReplyWriter::mapImage(double longitude, double latitude, int zoom,
                                 const QByteArray &size) const
{
    XmlOut out;
    out.open("map");
    // Coordinates use up to 9 significant digits; the size text is passed on unchanged.
    out.text("url", m_base + QStringLiteral("/images/map.png?center=")
                        + QString::number(longitude, 'g', 9) + QLatin1Char(',')
                        + QString::number(latitude, 'g', 9) + QStringLiteral("&zoom=")
                        + QString::number(zoom) + QStringLiteral("&size=")
                        + QString::fromLatin1(size));
    out.close("map");
    return out.document();
}

QByteArray ReplyWriter::places(const QString &resultCode, const Place *place, double latitude,
                               double longitude)
{
    XmlOut out;
    // Without a place the reply is an empty places element carrying only the result code.
    if (!place) {
        out.openWithAttribute("places", "resultCode", resultCode);
        out.close("places");
        return out.document();
    }
    // The district and the street follow from the position, so that nearby points agree.
    const int spot = int(qAbs(latitude * 40) + qAbs(longitude * 40)) % 3;
    out.openWithAttribute("places", "resultCode", resultCode);
    out.open("place");
    out.text("latitude", QString::number(latitude, 'g', 9));
    out.text("longitude", QString::number(longitude, 'g', 9));
    out.text("country", QStringLiteral("中国"));
    out.text("province", QString::fromUtf8(place->province));
    out.text("city", QString::fromUtf8(place->city));
    out.text("district", QString::fromUtf8(place->districts[spot]));
    out.text("name", QString::fromUtf8(place->streets[spot]));
    out.close("place");
    out.close("places");
    return out.document();
}

QByteArray ReplyWriter::result(bool value)
{
    XmlOut out;
    out.flag("result", value);
    return out.document();
}

QByteArray ReplyWriter::error(const QByteArray &path, int errorCode, const QString &text)
{
    XmlOut out;
    out.open("hash");
    out.text("request", QString::fromUtf8(path));
    out.number("error_code", errorCode);
    out.text("error", text);
    out.close("hash");
    return out.document();
}

QString ReplyWriter::serviceTime(qint64 secondsSinceEpoch)
{
    static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Eight hours are added before gmtime_r, so the fields read as UTC+8 whatever the machine's
    // zone is. Second 0 prints "Thu Jan 01 08:00:00 +0800 1970".
    const std::time_t local = std::time_t(secondsSinceEpoch + 8 * 3600);
    std::tm t{};
    gmtime_r(&local, &t);
    char text[40];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d +0800 %04d", days[t.tm_wday],
                  months[t.tm_mon], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return QString::fromLatin1(text);
}

void ReplyWriter::writeStatus(XmlOut &out, const Status &status, bool nested) const
{
    out.open(nested ? "retweeted_status" : "status");
    out.text("created_at", serviceTime(status.createdAt));
    out.number("id", status.id);
    out.text("text", status.text);
    writeSource(out, status.source);
    out.flag("favorited", m_world.isFavourite(m_viewerId, status.id));
    out.flag("truncated", false);
    // The reply fields are written empty.
    out.empty("in_reply_to_status_id");
    out.empty("in_reply_to_user_id");
    out.empty("in_reply_to_screen_name");
    // Picture links appear only with a picture; "large" is the size served as original_pic.
    if (!status.pictureId.isEmpty()) {
        out.text("thumbnail_pic", pictureUrl(status.pictureId, "thumbnail"));
        out.text("bmiddle_pic", pictureUrl(status.pictureId, "bmiddle"));
        out.text("original_pic", pictureUrl(status.pictureId, "large"));
    }
    if (status.hasPoint) {
        out.openWithAttribute("geo", "xmlns:georss",
                              QStringLiteral("http://www.georss.org/georss"));
        // The point is "latitude longitude", separated by a space.
        out.text("georss:point", QString::number(status.latitude, 'g', 9) + QLatin1Char(' ')
                                     + QString::number(status.longitude, 'g', 9));
        out.close("geo");
    } else {
        out.empty("geo");
    }
    // If the author is unknown, the user element is left out.
    if (const User *author = m_world.user(status.userId))
        writeUser(out, "user", *author, false);
    if (!nested && status.retweetedId) {
        if (const Status *reposted = m_world.status(status.retweetedId))
            writeStatus(out, *reposted, true);
    }
    out.close(nested ? "retweeted_status" : "status");
}

void ReplyWriter::writeUser(XmlOut &out, const char *element, const User &user,
                            bool withLatest) const
{
    const UserStats stats = m_world.stats(user.id);
    out.open(element);
    out.text("id", user.id);
    out.text("screen_name", user.screenName);
    out.text("name", user.screenName);
    out.text("province", user.province);
    out.text("city", user.city);
    out.text("location", user.location);
    out.text("description", user.description);
    out.empty("url");
    out.text("profile_image_url", avatarUrl(user.id));
    out.text("domain", user.domain);
    out.text("gender", user.gender);
    out.number("followers_count", stats.followers);
    out.number("friends_count", stats.friends);
    out.number("statuses_count", stats.statuses);
    out.number("favourites_count", stats.favourites);
    out.text("created_at", serviceTime(user.createdAt));
    // Without a viewer, following is false.
    out.flag("following", !m_viewerId.isEmpty() && m_world.isFollowing(m_viewerId, user.id));
    out.flag("verified", user.verified);
    out.flag("allow_all_act_msg", true);
    out.flag("geo_enabled", true);
    // Only the top-level user replies ask for this. Users nested in statuses, comments and
    // messages pass false, so a status's author carries no further status.
    if (withLatest) {
        // The user's latest post, without its author (the user it stands in).
        if (const Status *latest = m_world.latestStatusOf(user.id)) {
            out.open("status");
            out.text("created_at", serviceTime(latest->createdAt));
            out.number("id", latest->id);
            out.text("text", latest->text);
            // A repost in the latest post still brings along its original.
            if (latest->retweetedId) {
                if (const Status *reposted = m_world.status(latest->retweetedId))
                    writeStatus(out, *reposted, true);
            }
            out.close("status");
        }
    }
    out.close(element);
}

void ReplyWriter::writeComment(XmlOut &out, const Comment &comment) const
{
    out.open("comment");
    out.text("created_at", serviceTime(comment.createdAt));
    out.number("id", comment.id);
    out.text("text", comment.text);
    writeSource(out, comment.source);
    if (const User *author = m_world.user(comment.userId))
        writeUser(out, "user", *author, false);
    if (const Status *commented = m_world.status(comment.statusId))
        writeStatus(out, *commented, false);
    // Last: the client reads nothing of a comment after its reply_comment starts.
    if (const Comment *answered = comment.replyToId ? m_world.comment(comment.replyToId)
                                                    : nullptr) {
        out.open("reply_comment");
        out.number("id", answered->id);
        out.text("created_at", serviceTime(answered->createdAt));
        out.text("text", answered->text);
        if (const User *author = m_world.user(answered->userId))
            writeUser(out, "user", *author, false);
        out.close("reply_comment");
    }
    out.close("comment");
}

void ReplyWriter::writeMessage(XmlOut &out, const Message &message) const
{
    // An unknown sender or recipient leaves that screen name empty and omits its user element.
    const User *sender = m_world.user(message.senderId);
    const User *recipient = m_world.user(message.recipientId);
    out.open("direct_message");
    out.number("id", message.id);
    out.text("text", message.text);
    out.text("sender_id", message.senderId);
    out.text("recipient_id", message.recipientId);
    out.text("created_at", serviceTime(message.createdAt));
    out.text("sender_screen_name", sender ? sender->screenName : QString());
    out.text("recipient_screen_name", recipient ? recipient->screenName : QString());
    if (sender)
        writeUser(out, "sender", *sender, false);
    if (recipient)
        writeUser(out, "recipient", *recipient, false);
    out.close("direct_message");
}

void ReplyWriter::writeSource(XmlOut &out, const QString &source) const
{
    out.open("source");
    // The source text is wrapped in a link to the service's root.
    out.openWithAttribute("a", "href", m_base + QLatin1Char('/'));
    out.characters(source);
    out.close("a");
    out.close("source");
}

QString ReplyWriter::pictureUrl(const QString &pictureId, const char *size) const
{
    const Picture *uploaded = m_world.picture(pictureId);
    // The extension follows the stored mime type. An unknown picture, or any type other than JPEG
    // or GIF, gives ".png".
    const char *extension = !uploaded                                  ? ".png"
        : uploaded->mimeType == "image/jpeg"                           ? ".jpg"
        : uploaded->mimeType == "image/gif"                            ? ".gif"
                                                                       : ".png";
    return m_base + QStringLiteral("/images/pic/") + pictureId + QLatin1Char('/')
        + QLatin1String(size) + QLatin1String(extension);
}

QString ReplyWriter::avatarUrl(const QString &userId) const
{
    return m_base + QStringLiteral("/images/avatar/") + userId + QStringLiteral(".png");
}
