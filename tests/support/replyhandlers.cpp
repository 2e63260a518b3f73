/*
 * Gives each reply handler of the client a name and a runner that parses a body into throwaway
 * records and returns the parse result. The entries table fixes the index of each handler, which
 * count, name and run expose, and runInput lets one byte string pick the handler by its first byte
 * and use the rest as the body.
 */
#include "replyhandlers.h"

#include "statushandlers.h"
#include "userhandlers.h"
#include "xmlhandlererror.h"
#include "xmlparse.h"

#include <QList>
#include <QStringList>

namespace {

// A result list that deletes its records, as the receiving model would.
template <typename Item>
struct Records : QList<Item *>
{
    // The handlers append records they allocate to the list; deleting them here on scope exit
    // frees what a model would otherwise own.
    ~Records() { qDeleteAll(*this); }
};

template <typename Handler, typename Item>
int runList(const QByteArray &body)
{
    // The list lives only for this run, so the parsed records are never looked at, only the result
    // code.
    Records<Item> list;
    Handler handler(&list);
    return runXmlHandler(handler, body);
}

template <typename Handler, typename Record>
int runRecord(const QByteArray &body)
{
    // The record is default constructed on the stack and filled in place by the handler.
    Record record;
    Handler handler(&record);
    return runXmlHandler(handler, body);
}

int runError(const QByteArray &body)
{
    XmlHandlerError handler;
    return runXmlHandler(handler, body);
}

int runFriendships(const QByteArray &body)
{
    // This handler is built without a target, unlike the list and record runners.
    XmlHandlerUserFriendships handler;
    return runXmlHandler(handler, body);
}

struct Entry
{
    const char *name;
    int (*run)(const QByteArray &body);
};

// The order is the index used by name, run and runInput; inserting or reordering entries changes
// which first byte selects which handler. Several entries share an item type, for example three
// that fill StatusShowItem lists.
const Entry entries[] = {
    {"Error", runError},
    {"FriendMessage", runList<XmlHandlerFriendMessage, FriendsTimelineItem>},
    {"Mention", runList<XmlHandlerMention, MentionItem>},
    {"UserTimeline", runList<XmlHandlerUserTimeline, UserTimelineItem>},
    {"PublicTimeline", runList<XmlHandlerPublicTimeline, PublicTimelineItem>},
    {"StatusShow", runRecord<XmlHandlerStatusShow, StatusShowItem>},
    {"SearchBlog", runList<XmlHandlerSearchBlog, StatusShowItem>},
    {"TrendsStatuses", runList<XmlHandlerTrendsStatuses, StatusShowItem>},
    {"CommentsToMe", runList<XmlHandlerCommentsToMe, CommentsItem>},
    {"UserProfile", runRecord<XmlHandlerUserProfile, UserProfile>},
    {"SearchUser", runList<XmlHandlerSearchUser, UserProfile>},
    {"MessageList", runList<XmlHandlerMessageList, MessageItem>},
    {"FriendList", runList<XmlHandlerFriendList, MessageItem>},
    {"UnreadCount", runRecord<XmlHandlerUnreadCount, UnreadCountItem>},
    {"StatusCounts", runList<XmlHandlerStatusCounts, StatusCountsItem>},
    {"Trends", runList<XmlHandlerTrends, MyTrendTopicItem>},
    {"HotTrends", runRecord<XmlHandlerHotTrends, QStringList>},
    {"UserFriendships", runFriendships},
    {"Map", runRecord<XmlHandlerMap, StatusShowItem>},
    {"GeoToAddress", runRecord<XmlHandlerGeoToAddress, GeoResultItem>},
};

// The count follows the table, so adding an entry needs no other change.
constexpr int entryCount = int(sizeof(entries) / sizeof(entries[0]));

} // namespace

int ReplyHandlers::count() { return entryCount; }

// The index is not checked; callers keep it from 0 to count() minus 1.
QString ReplyHandlers::name(int index) { return QLatin1String(entries[index].name); }

int ReplyHandlers::run(int index, const QByteArray &body) { return entries[index].run(body); }

int ReplyHandlers::runInput(const QByteArray &input)
{
    // An empty input runs no handler and reports ParseXMLError.
    if (input.isEmpty())
        return ParseXMLError;
    // The cast to an unsigned byte keeps bytes above 127 from going negative before the modulo.
    // With the 20 entries, a first byte of 65 gives 5, StatusShow, and 200 gives 0, Error.
    return run(quint8(input.at(0)) % entryCount, input.mid(1));
}
