#ifndef MESSAGEPROTOCOLS_H
#define MESSAGEPROTOCOLS_H

#include "protocolrequest.h"

// Requests about direct messages and the unread counters.

// Resets one unread counter: 1 comments, 2 mentions, 3 direct messages, 4 followers.
class ProtocolResetCount : public ProtocolRequest
{
public:
    void setType(int counter) { type = counter; }
    void setAppKey(QString appkey) override;

private:
    int type = 0;
};

// The unread counters since a post id.
class ProtocolGetUnreadCount : public ProtocolRequest
{
public:
    void setId(qint64 statusId) { id = statusId; }
    qint64 getId() const { return id; }
    void setNewStatusId(int value) { newStatusId = value; }
    void setAppKey(QString appkey) override;

private:
    qint64 id = 0;
    int newStatusId = 0;
};

// A page of the user's direct messages. The one request that sends the application key,
// as its first item "source".
class ProtocolGetMessageList : public ProtocolRequest
{
public:
    void setCountNum(int value) { countNum = value; }
    void setPageNum(int value) { pageNum = value; }
    void setMaxId(const QString &id) { maxId = id; }
    void setSinceId(qint64 id) { sinceId = id; }
    void setAppKey(QString appkey) override;

private:
    int countNum = 10;
    int pageNum = 0;
    QString maxId;
    qint64 sinceId = 0;
};

class ProtocolSendMessage : public ProtocolRequest
{
public:
    void setDesName(const QString &recipient) { desName = recipient; }
    void setContent(const QString &text) { content = text; }
    void setAppKey(QString appkey) override;

private:
    QString desName;
    QString content;
};

class ProtocolDeleteMessage : public ProtocolRequest
{
public:
    void setMessageId(const QString &id) { messageId = id; }
    void setAppKey(QString appkey) override;

private:
    QString messageId;
};

#endif
