/*
 * Maps each post request to its path, HTTP method and query items, all through buildUrl; the
 * appkey argument is never read. Items whose condition is false, such as page 0 or a missing
 * location, stay out of the URL.
 */
#include "statusprotocols.h"

void ProtocolUpdateOneTweet::setAppKey(QString)
{
    // Under %g, 999.9999 also rounds to "1000", so such a coordinate counts as no location.
    const QString lat = coordinate(latPos);
    const QString lon = coordinate(longPos);
    // One coordinate at 1000 drops both items, so the service never gets half a location.
    const bool located = lat != QLatin1String("1000") && lon != QLatin1String("1000");
    buildUrl("/statuses/update.xml", POST, {
        {"status", preEncoded(updateText)},
        {"lat", lat, located},
        {"long", lon, located},
    });
}

void ProtocolUploadOneTweet::setAppKey(QString)
{
    buildUrl("/statuses/upload.xml", POST);
}

void ProtocolGetStatusesCounts::setAppKey(QString)
{
    buildUrl("/statuses/counts.xml", GET, {
        {"ids", QString::fromLatin1(idsTest)},
    });
}

void ProtocolGetStatusesShow::setAppKey(QString)
{
    buildUrl("/statuses/show/:id.xml", GET, {
        {"id", decimal(id)},
    });
}

void ProtocolGetCommentsById::setAppKey(QString)
{
    // Page 0 sends no page item at all.
    buildUrl("/statuses/comments.xml", GET, {
        {"id", decimal(tuvoId)},
        {"count", decimal(count)},
        {"page", decimal(page), page != 0},
    });
}

void ProtocolRepostOneTweet::setAppKey(QString)
{
    // addComment goes as its decimal value, so any int, not only 0 or 1, reaches the service.
    buildUrl("/statuses/repost.xml", POST, {
        {"status", preEncoded(repostText)},
        {"id", repostTuvoId},
        {"is_comment", decimal(addComment)},
    });
}

void ProtocolCommentOneTuvo::setAppKey(QString)
{
    buildUrl("/statuses/comment.xml", POST, {
        {"comment", preEncoded(updateText)},
        {"id", commentTuvoId},
        {"comment_ori", decimal(addComment)},
    });
}

void ProtocolDestroyStatus::setAppKey(QString)
{
    buildUrl("/statuses/destroy/:id.xml", POST, {
        {"id", decimal(id)},
    });
}

void ProtocolReplyComment::setAppKey(QString)
{
    // The service's item name ends in a blank.
    buildUrl("/statuses/reply.xml", POST, {
        {"comment", preEncoded(content)},
        {"cid", decimal(commentId)},
        {"id", decimal(microBlogId)},
        {"without_mention ", mention ? "0" : "1"},
    });
}
