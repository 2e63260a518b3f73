#ifndef USERHANDLERS_H
#define USERHANDLERS_H

#include <QStringList>

#include "statusrecords.h"
#include "userrecords.h"
#include "xmlhandlerbase.h"

// Handlers of the replies that carry users, direct messages, counters, topics, follow relations,
// map pictures and places.

// A user's profile. The user's latest post, embedded in a status element, is skipped.
class XmlHandlerUserProfile : public XmlReplyHandler
{
public:
    explicit XmlHandlerUserProfile(UserProfile *item);

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    UserProfile *item;
    bool isStatus = false;
};

// The users found by a search: id, name, avatar, followers and verified flag of each.
class XmlHandlerSearchUser : public XmlListHandler<UserProfile>
{
public:
    using XmlListHandler::XmlListHandler;

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    bool isRetweeted = false;   // inside a user's status
    bool isUser = false;
};

// Direct messages, each with its sender. The recipient's elements are skipped.
class XmlHandlerMessageList : public XmlListHandler<MessageItem>
{
public:
    using XmlListHandler::XmlListHandler;

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    bool senderId = false;      // inside the sender, until the next message
    bool recipientMark = false; // inside the recipient
};

// A friends or followers list: one record per listed user, with the user in m_senderInfo and the
// text of the user's latest post (not of the post it reposts) in m_text; and the cursor of the
// next page.
class XmlHandlerFriendList : public XmlListHandler<MessageItem>
{
public:
    using XmlListHandler::XmlListHandler;

    // The next page's cursor; -1 when the reply has none.
    int getCursorNum() const { return cursorNum; }

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    int cursorNum = -1;
    bool statusOk = true;           // not inside a user's status
    bool retweeted_status = true;   // not inside that status's reposted post
};

// The unread counters.
class XmlHandlerUnreadCount : public XmlReplyHandler
{
public:
    explicit XmlHandlerUnreadCount(UnreadCountItem *item);

    // Always equal to errorCode().
    int m_ErrorCode = KeloNoError;

protected:
    void elementEnded(QStringView qName) override;

private:
    UnreadCountItem *m_UnreadItem;
};

// The comment and repost counts of given posts.
class XmlHandlerStatusCounts : public XmlListHandler<StatusCountsItem>
{
public:
    using XmlListHandler::XmlListHandler;

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;
};

// The topics the user follows.
class XmlHandlerTrends : public XmlListHandler<MyTrendTopicItem>
{
public:
    using XmlListHandler::XmlListHandler;

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;
};

// The hot topics: the text of every name element; a service error document gives its code.
class XmlHandlerHotTrends : public XmlReplyHandler
{
public:
    explicit XmlHandlerHotTrends(QStringList *list);

protected:
    void elementEnded(QStringView qName) override;

private:
    QStringList *list;
};

// The relation between the user and another user: the first following and followed_by
// elements decide. A service error document gives its code, and a failed parse leaves both
// flags false.
class XmlHandlerUserFriendships : public XmlReplyHandler
{
public:
    bool getFollowingFlag() const { return m_IsFollowing; }

    bool m_IsFollowing = false;
    bool m_IsFollowedBy = false;

protected:
    void elementEnded(QStringView qName) override;

private:
    bool isTargetFollowing = false;
    bool isTargetFollowedBy = false;
};

// The URL of a map picture for a post's position, into the post's mapUrl.
class XmlHandlerMap : public XmlReplyHandler
{
public:
    explicit XmlHandlerMap(StatusShowItem *item);

protected:
    void elementEnded(QStringView qName) override;

private:
    StatusShowItem *item;
};

// The reverse-geocoding service's place for a position. Its places element's resultCode
// attribute gives the code: 200 for "OK", -1 for any other value, 200 when absent; an error
// document of the service gives its own code.
class XmlHandlerGeoToAddress : public XmlReplyHandler
{
public:
    explicit XmlHandlerGeoToAddress(GeoResultItem *item);

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    GeoResultItem *item;
};

#endif
