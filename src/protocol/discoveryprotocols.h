/*
 * Declares the search and topic requests. Each keeps its parameters in fields that are set before
 * setAppKey(), which builds the URL and Authorization header from them. ProtocolSearch holds the
 * query text, page and count shared by its people and post variants; only the topic list leaves
 * its optional items out when they are unset.
 */
#ifndef DISCOVERYPROTOCOLS_H
#define DISCOVERYPROTOCOLS_H

#include "protocolrequest.h"

// Requests for search and topics.

class ProtocolGetHotTrends : public ProtocolRequest
{
public:
    void setAppKey(QString appkey) override;
};

// A search, for people or for posts.
class ProtocolSearch : public ProtocolRequest
{
public:
    void setSearchContent(const QString &text) { searchContent = text; }
    void setPage(int value) { page = value; }
    void setCount(int value) { count = value; }

protected:
    QString searchContent;
    // Page and count start at 0 and go into the URL as "0" when never set.
    int page = 0;
    int count = 0;
};

class ProtocolSearchUser : public ProtocolSearch
{
public:
    void setAppKey(QString appkey) override;
};

class ProtocolSearchBlog : public ProtocolSearch
{
public:
    void setAppKey(QString appkey) override;
};

// The posts of one topic.
class ProtocolTrendsStatuses : public ProtocolRequest
{
public:
    void setTrendName(const QString &name) { trendName = name; }
    void setAppKey(QString appkey) override;

private:
    QString trendName;
};

// The topics a user follows.
class ProtocolGetMyTrendTopicList : public ProtocolRequest
{
public:
    void setCountNum(int value) { countNum = value; }
    void setPageNum(int value) { pageNum = value; }
    void setUserId(const QString &id) { userId = id; }
    void setAppKey(QString appkey) override;

private:
    // The default of 10 applies when setCountNum() is never called.
    int countNum = 10;
    int pageNum = 0;
    QString userId;
};

#endif
