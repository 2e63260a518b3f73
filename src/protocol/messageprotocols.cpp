/*
 * Builds the signed URLs for unread counters and direct messages from the fields set beforehand,
 * each when setAppKey() is called.
 */
#include "messageprotocols.h"

void ProtocolResetCount::setAppKey(QString)
{
    buildUrl("/statuses/reset_count.xml", POST, {
        {"type", decimal(type)},
    });
}

void ProtocolGetUnreadCount::setAppKey(QString)
{
    buildUrl("/statuses/unread.xml", GET, {
        {"since_id", decimal(id)},
        {"with_new_status", decimal(newStatusId)},
    });
}

void ProtocolGetMessageList::setAppKey(QString appkey)
{
    // "source" carries the key passed to setAppKey(); page, max_id and since_id are dropped while
    // they are 0 or empty.
    buildUrl("/direct_messages.xml", GET, {
        {"source", appkey},
        {"count", decimal(countNum)},
        {"page", decimal(pageNum), pageNum != 0},
        {"max_id", maxId, !maxId.isEmpty()},
        {"since_id", decimal(sinceId), sinceId != 0},
    });
}

void ProtocolSendMessage::setAppKey(QString)
{
    // The text goes in already percent-encoded as UTF-8, the form the service expects for it.
    buildUrl("/direct_messages/new.xml", POST, {
        {"id", desName},
        {"text", preEncoded(content)},
    });
}

void ProtocolDeleteMessage::setAppKey(QString)
{
    // The path keeps ":id" literally, and the id travels as the query item "id".
    buildUrl("/direct_messages/destroy/:id.xml", DELETE, {
        {"id", messageId},
    });
}
