#ifndef TIMELINEPROTOCOLS_H
#define TIMELINEPROTOCOLS_H

#include "protocolrequest.h"

// Requests that read pages of posts.

// Home timeline. The service is always asked with count and since_id 0: setCount and
// setSinceId keep nothing, and the home model works with whatever page comes back.
class ProtocolGetFriendMessage : public ProtocolRequest
{
public:
    void setSinceId(qint64) {}
    void setMaxId(qint64 id) { max_id = id; }
    void setCount(int) {}
    void setPage(int value) { page = value; }
    void setBaseApp(int value) { base_app = value; }
    void setFeature(int value) { feature = value; }
    void setAppKey(QString appkey) override;

private:
    qint64 max_id = 0;
    int page = 0;
    int base_app = 0;
    int feature = 0;
    QByteArray headers;
};

// Paging values shared by the timelines that send them.
class ProtocolTimelinePage : public ProtocolRequest
{
public:
    void setSinceId(qint64 id) { since_id = id; }
    void setMaxId(qint64 id) { max_id = id; }
    void setCount(int value) { count = value; }
    void setPage(int value) { page = value; }

protected:
    qint64 since_id = 0;
    qint64 max_id = 0;
    int count = 0;
    int page = 0;
};

class ProtocolGetComments : public ProtocolTimelinePage
{
public:
    void setAppKey(QString appkey) override;
};

class ProtocolGetStatusesMentions : public ProtocolTimelinePage
{
public:
    void setAppKey(QString appkey) override;
};

// The posts of one user, named by id or screen name, and the same values for the favourites.
class ProtocolUserTimelinePage : public ProtocolTimelinePage
{
public:
    void setBaseApp(int value) { base_app = value; }
    void setFeature(int value) { feature = value; }
    void setUserId(const QString &id) { userId = id; }
    void setScreenName(const QString &name) { screenName = name; }

protected:
    int base_app = 0;
    int feature = 0;
    QString userId;
    QString screenName;
};

class ProtocolGetUserTimeline : public ProtocolUserTimelinePage
{
public:
    void setAppKey(QString appkey) override;
};

// Favourites: only the page is sent.
class ProtocolGetFavoritesList : public ProtocolUserTimelinePage
{
public:
    void setAppKey(QString appkey) override;
};

class ProtocolGetPublicMessage : public ProtocolRequest
{
public:
    void setMsgCount(int value) { count = value; }
    void setAppKey(QString appkey) override;

private:
    int count = 0;
};

#endif
