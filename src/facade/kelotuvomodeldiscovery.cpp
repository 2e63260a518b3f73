/*
 * Sends the search, trend and topic requests and turns their replies into signals. Each kind has
 * its own request field and session name, and sendRequest sends them all. Most replies go through
 * finishParsedReply. Topic posts and post searches are counted pages instead: once the page
 * parses, a second request asks for comment and repost counts, and the page is announced only
 * after those counts are merged. topicPostsPage and searchPostsPage bundle the fields and
 * callbacks for this. Starting either counted request first drops any page that is still waiting
 * for its counts.
 */
#include "kelotuvomodelpaths.h"

#include "discoveryprotocols.h"
#include "statushandlers.h"
#include "statusrecords.h"

namespace {
const QString trendsStatusSession = QStringLiteral("ProtocolTrendsStatuses");
const QString searchBlogSession = QStringLiteral("ProtocolSearchBlog");
const QString searchUserSession = QStringLiteral("ProtocolSearchUser");
const QString hotTrendsSession = QStringLiteral("ProtocolGetHotTrends");
const QString trendTopicsSession = QStringLiteral("ProtocolTrendTopics");
}

// The bundle binds the list and counts-request members themselves, because finishing and dropping
// reset them through it; it is rebuilt on each call.
KeloTuvoModel::CountedPage<StatusShowItem> KeloTuvoModel::topicPostsPage()
{
    return {trendsStatuslist, countsTrendStatus, QStringLiteral("ProtocolCounts_TrendStatus"),
            &KeloTuvoModel::getTrendsStatusCountsFinished, &KeloTuvoModel::finishedGetTrendsStatus};
}

KeloTuvoModel::CountedPage<StatusShowItem> KeloTuvoModel::searchPostsPage()
{
    return {searchBlogRsltlist, countsSearch, QStringLiteral("ProtocolCounts_search"),
            &KeloTuvoModel::searchBlogCountsFinished, &KeloTuvoModel::finshedSearchBlog};
}

void KeloTuvoModel::keloTuvoGetTrendsStatuses(QString trendName)
{
    // Without this, a counts reply still pending for the previous topic would be merged into, and
    // announce, a page the new request replaces.
    dropPendingPage(topicPostsPage());
    // Capturing by reference is enough because sendRequest calls the setup right away, while
    // trendName is still alive.
    sendRequest(protocolTrendsStatus, ProtocolGetTrendStatus, trendsStatusSession, 0,
                Protocol::TEXT,
                [&](ProtocolTrendsStatuses *request) { request->setTrendName(trendName); },
                &KeloTuvoModel::getTrendsStatusFinished);
}

void KeloTuvoModel::getTrendsStatusFinished()
{
    finishCountedPage<XmlHandlerTrendsStatuses>(protocolTrendsStatus, trendsStatusSession,
                                                topicPostsPage());
}

void KeloTuvoModel::getTrendsStatusCountsFinished()
{
    finishPageCounts(topicPostsPage());
}

void KeloTuvoModel::keloTuvoSearchBlog(QString text, int count, int page)
{
    // Shares the drop step with topic posts so that an older search page waiting for counts is
    // freed.
    dropPendingPage(searchPostsPage());
    sendRequest(protocolSearchBlog, PortocolSearchBlogType, searchBlogSession, 0, Protocol::TEXT,
                [&](ProtocolSearchBlog *request) {
                    request->setSearchContent(text);
                    request->setPage(page);
                    request->setCount(count);
                },
                &KeloTuvoModel::searchBlogFinshed);
}

void KeloTuvoModel::searchBlogFinshed()
{
    finishCountedPage<XmlHandlerSearchBlog>(protocolSearchBlog, searchBlogSession,
                                            searchPostsPage());
}

void KeloTuvoModel::searchBlogCountsFinished()
{
    finishPageCounts(searchPostsPage());
}

// User results carry no counts step, so there is nothing pending to drop.
void KeloTuvoModel::keloTuvoSearchUser(QString text, int count, int page)
{
    sendRequest(protocolSearchUser, PortocolSearchUserType, searchUserSession, 0, Protocol::TEXT,
                [&](ProtocolSearchUser *request) {
                    request->setSearchContent(text);
                    request->setPage(page);
                    request->setCount(count);
                },
                &KeloTuvoModel::searchUserFinshed);
}

void KeloTuvoModel::searchUserFinshed()
{
    finishParsedReply<XmlHandlerSearchUser>(protocolSearchUser, searchUserSession,
                                            searchUserRsltlist, &KeloTuvoModel::finshedSearchUser);
}

void KeloTuvoModel::keloTuvoModelGetHotTrends()
{
    // Hot trends take no parameters and no base string method, so the setup does nothing.
    sendRequest(protocolGetHotTrends, ProtocolGetHotTrendsType, hotTrendsSession, 0,
                Protocol::NONE, [](ProtocolGetHotTrends *) {},
                &KeloTuvoModel::getHotTrendsFinshed);
}

void KeloTuvoModel::getHotTrendsFinshed()
{
    finishParsedReply<XmlHandlerHotTrends>(protocolGetHotTrends, hotTrendsSession, hotTrendsList,
                                           &KeloTuvoModel::finshedGetHotTrends);
}

void KeloTuvoModel::keloTuvoModelGetTrendTopicsList(QString userId, int count, int page)
{
    sendRequest(protocolGetTrendTopics, ProtocolGetTrendTopicsType, trendTopicsSession, 0,
                Protocol::NONE,
                [&](ProtocolGetMyTrendTopicList *request) {
                    request->setPageNum(page);
                    request->setCountNum(count);
                    request->setUserId(userId);
                },
                &KeloTuvoModel::getTrendTopicsFinished);
}

void KeloTuvoModel::getTrendTopicsFinished()
{
    finishParsedReply<XmlHandlerTrends>(protocolGetTrendTopics, trendTopicsSession,
                                        myTrendTopicItemlist, &KeloTuvoModel::finishedMyTrendTopics);
}

// Returns 0 without doing any work, like keloTuvoModelSearch below.
int KeloTuvoModel::keloTuvoModelClearCache()
{
    return 0;
}

int KeloTuvoModel::keloTuvoModelSearch(TuvoSearchType)
{
    return 0;
}
