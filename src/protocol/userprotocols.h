#ifndef USERPROTOCOLS_H
#define USERPROTOCOLS_H

#include "protocolrequest.h"

// Requests about users: the logged-in account, profiles, friendships, friends and followers.

// Checks the token pair and returns the logged-in user.
class ProtocolUserLogin : public ProtocolRequest
{
public:
    void setAppKey(QString appkey) override;

private:
    QByteArray headers;
};

// A profile, named by user id or, without one, by screen name.
class ProtocolGetUserProfile : public ProtocolRequest
{
public:
    void setUserId(const QString &id) { userId = id; }
    void setScreenName(const QString &name) { screenName = name; }
    void setAppKey(QString appkey) override;

private:
    QString userId;
    QString screenName;
};

// Whether the user follows the target and the target follows the user.
class ProtocolGetUserFriendships : public ProtocolRequest
{
public:
    void setTargetId(const QString &id) { targetId = id; }
    void setTargetScreenName(const QString &name) { targetScreenName = name; }
    void setAppKey(QString appkey) override;

private:
    QString targetId;
    QString targetScreenName;
};

// Following or unfollowing one user, named by id.
class ProtocolFriendshipChange : public ProtocolRequest
{
public:
    void setScreenNameAndId(const QString &name, const QString &id)
    {
        screenName = name;
        userId = id;
    }
    void setAppKey(QString appkey) override;

protected:
    explicit ProtocolFriendshipChange(const char *path) : m_path(path) {}

private:
    const char *m_path;
    QString screenName;
    QString userId;
};

class ProtocolCreateFriendship : public ProtocolFriendshipChange
{
public:
    ProtocolCreateFriendship() : ProtocolFriendshipChange("/friendships/create.xml") {}
};

class ProtocolDestroyFriendship : public ProtocolFriendshipChange
{
public:
    ProtocolDestroyFriendship() : ProtocolFriendshipChange("/friendships/destroy.xml") {}
};

// Edits the user's own name and gender; an empty value is left unchanged.
class ProtocolUpdateProfile : public ProtocolRequest
{
public:
    void setScreenNameAndId(const QString &name, const QString &userGender)
    {
        screenName = name;
        gender = userGender;
    }
    void setAppKey(QString appkey) override;

private:
    QString screenName;
    QString gender;
};

// A page of a user's friends or followers; the cursor comes from the previous page.
class ProtocolPeopleList : public ProtocolRequest
{
public:
    void setCountNum(int value) { countNum = value; }
    void setCursorNum(int value) { cursorNum = value; }
    void setUserId(const QString &id) { userId = id; }
    void setAppKey(QString appkey) override;

protected:
    explicit ProtocolPeopleList(const char *path) : m_path(path) {}

private:
    const char *m_path;
    int countNum = 20;
    int cursorNum = 0;
    QString userId;
};

class ProtocolGetFriendList : public ProtocolPeopleList
{
public:
    ProtocolGetFriendList() : ProtocolPeopleList("/statuses/friends.xml") {}
};

class ProtocolGetFanList : public ProtocolPeopleList
{
public:
    ProtocolGetFanList() : ProtocolPeopleList("/statuses/followers.xml") {}
};

#endif
