#ifndef SERVICEAPI_H
#define SERVICEAPI_H

#include "oauthcheck.h"
#include "world.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// What one signed call brings: the caller, the plain query items (decoded once from the wire)
// and, for the picture post, the parts of the multipart body.
struct ApiCall
{
    QString userId;
    QByteArray path;
    QByteArray host;
    QList<OAuthCheck::Item> query;
    QHash<QByteArray, QByteArray> parts;
};

struct ApiReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

class ServiceApi;

// One path of the service: its verb, how its query values enter the signature base string
// (Either: the user timeline, which the client signs both ways) and its handler.
struct Endpoint
{
    enum Base { None, Text, Either };
    const char *path;
    const char *verb;
    Base base;
    ApiReply (ServiceApi::*handler)(const ApiCall &);
};

// The service's answers to every kind of request, on a world that the caller locks.
class ServiceApi
{
public:
    // Detail codes of refusals with status 400; the error text starts with them.
    enum Detail {
        MissingParameter = 40001,
        EmptyText = 40012,
        TextTooLong = 40013,
        RepeatedText = 40025,
        UnknownComment = 40029,
        UnknownMessage = 40030,
        UnknownStatus = 40031,
        NameTaken = 40032,
        UnknownUser = 40033,
        AlreadyFollowing = 40034,
        NotFollowing = 40035,
        ForbiddenDeletion = 40036,
        FollowSelf = 40037,
        BadPicture = 40038,
    };

    explicit ServiceApi(World &world);

    static const Endpoint *endpoint(const QByteArray &path);
    static bool isTokenExchange(const QByteArray &path);

    // The xAuth exchange: checks the login named in the query and issues the user's token.
    ApiReply exchangeToken(const ApiCall &call);
    // The secret of a token this service issued.
    bool secretOf(const QByteArray &token, QByteArray *secret, QString *userId) const;

    static ApiReply refusal(const QByteArray &path, int status, const QString &text);

    ApiReply friendsTimeline(const ApiCall &call);
    ApiReply verifyCredentials(const ApiCall &call);
    ApiReply update(const ApiCall &call);
    ApiReply upload(const ApiCall &call);
    ApiReply commentsToMe(const ApiCall &call);
    ApiReply counts(const ApiCall &call);
    ApiReply show(const ApiCall &call);
    ApiReply userShow(const ApiCall &call);
    ApiReply friendship(const ApiCall &call);
    ApiReply mentions(const ApiCall &call);
    ApiReply commentsOf(const ApiCall &call);
    ApiReply repost(const ApiCall &call);
    ApiReply userTimeline(const ApiCall &call);
    ApiReply publicTimeline(const ApiCall &call);
    ApiReply commentOn(const ApiCall &call);
    ApiReply createFriendship(const ApiCall &call);
    ApiReply destroyFriendship(const ApiCall &call);
    ApiReply destroyStatus(const ApiCall &call);
    ApiReply updateProfile(const ApiCall &call);
    ApiReply resetCount(const ApiCall &call);
    ApiReply unread(const ApiCall &call);
    ApiReply mapImage(const ApiCall &call);
    ApiReply hotTopics(const ApiCall &call);
    ApiReply searchUsers(const ApiCall &call);
    ApiReply searchStatuses(const ApiCall &call);
    ApiReply directMessages(const ApiCall &call);
    ApiReply topicStatuses(const ApiCall &call);
    ApiReply sendMessage(const ApiCall &call);
    ApiReply deleteMessage(const ApiCall &call);
    ApiReply friends(const ApiCall &call);
    ApiReply favourites(const ApiCall &call);
    ApiReply followedTopics(const ApiCall &call);
    ApiReply followers(const ApiCall &call);
    ApiReply geocode(const ApiCall &call);
    ApiReply replyComment(const ApiCall &call);

private:
    struct Credentials
    {
        QString userId;
        QByteArray secret;
    };

    ApiReply relationList(const ApiCall &call, bool friends);
    // Posts a text (with the picture of an upload, kept only when the post is).
    ApiReply postStatus(const ApiCall &call, const QString &text, Status status,
                        const Picture *picture = nullptr);
    // The checks every text a user writes goes through: true, with the refusal in *reply, for
    // an empty text or one over `limit` characters.
    static bool textRefused(const ApiCall &call, const QString &text, int limit,
                            ApiReply *reply);
    const User *namedUser(const ApiCall &call, ApiReply *reply) const;
    // The user an item that must be there names; null with the refusal when it is missing
    // or names nobody.
    const User *requiredUser(const ApiCall &call, const char *name, ApiReply *reply) const;

    World &m_world;
    QHash<QByteArray, Credentials> m_tokens;
};

#endif
