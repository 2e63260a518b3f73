/*
 * Each request turns its fields into a signed URL when setAppKey() is called, so the setters must
 * run first; these requests ignore the key argument.
 */
#include "discoveryprotocols.h"

void ProtocolGetHotTrends::setAppKey(QString)
{
    buildUrl("/trends/hourly.xml", GET, {
        {"base_app", "0"},
    });
}

void ProtocolSearchUser::setAppKey(QString)
{
    // "snick" and "base_app" are constant flags; page and count are sent even when they are 0.
    buildUrl("/users/search.xml", GET, {
        {"q", searchContent},
        {"snick", "1"},
        {"page", decimal(page)},
        {"count", decimal(count)},
        {"base_app", "0"},
    });
}

void ProtocolSearchBlog::setAppKey(QString)
{
    buildUrl("/statuses/search.xml", GET, {
        {"q", searchContent},
        {"page", decimal(page)},
        {"count", decimal(count)},
        {"base_app", "0"},
    });
}

void ProtocolTrendsStatuses::setAppKey(QString)
{
    buildUrl("/trends/statuses.xml", GET, {
        {"trend_name", trendName},
    });
}

void ProtocolGetMyTrendTopicList::setAppKey(QString)
{
    // "page" and "user_id" are left out of the URL while they are 0 or empty; "count" is always
    // sent, 10 unless changed.
    buildUrl("/trends.xml", GET, {
        {"count", decimal(countNum)},
        {"page", decimal(pageNum), pageNum != 0},
        {"user_id", userId, !userId.isEmpty()},
    });
}
