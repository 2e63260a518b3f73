/*
 * Builds the replies of a numbered feed: queryValue reads the request, pageIds picks which ids one
 * answer holds, and statuses, comments and error turn them into the service's XML.
 */
#include "feedxml.h"

namespace FeedXml {

QByteArray queryValue(const TestHttpServer::Request &request, const QByteArray &name)
{
    // The name is matched with its "=" appended, so "page" does not match "pagesize=3"; the first
    // match wins, and an item with an empty value reads the same as a missing one.
    for (const QByteArray &pair : request.query().split('&')) {
        if (pair.startsWith(name + '='))
            return QByteArray::fromPercentEncoding(pair.mid(name.size() + 1));
    }
    return QByteArray();
}

QList<qint64> pageIds(int total, int count, int page, qint64 maxId)
{
    // Page wins over maxId; with neither the newest ids are returned.
    qint64 first = total;
    if (page >= 1)
        first = total - qint64(page - 1) * count;
    else if (maxId > 0)
        first = qMin<qint64>(maxId, total);
    QList<qint64> ids;
    // The loop stops at id 1 or after count ids, so a last page can be short and a count of 0 or
    // less gives none.
    for (qint64 id = first; id > 0 && ids.size() < count; --id)
        ids.append(id);
    return ids;
}

QByteArray statuses(const QList<qint64> &ids, const QByteArray &root)
{
    // The root element is a parameter so the same posts can be wrapped under another list element.
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + ">";
    for (qint64 id : ids) {
        const QByteArray n = QByteArray::number(id);
        body += "<status><created_at>Tue Nov 30 15:49:25 +0800 2010</created_at><id>" + n
                + "</id><text>post " + n + "</text>"
                + "<source><a href=\"http://demo.example\">Demo</a></source>"
                + "<user><id>7</id><name>bob</name>"
                + "<profile_image_url>http://pics.example/7.png</profile_image_url>"
                + "<verified>false</verified></user></status>";
    }
    return body + "</" + root + ">";
}

QByteArray comments(const QList<qint64> &ids, qint64 postId)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><comments>";
    for (qint64 id : ids) {
        const QByteArray n = QByteArray::number(id);
        // Every comment names the same author and carries the post postId, so a model can match
        // comments to that post.
        body += "<comment><created_at>Wed Dec 01 08:00:00 +0800 2010</created_at><id>" + n
                + "</id><text>comment " + n + "</text>"
                + "<user><id>9</id><name>cat</name>"
                + "<profile_image_url>http://pics.example/9.png</profile_image_url>"
                + "<verified>true</verified></user>"
                + "<status><id>" + QByteArray::number(postId) + "</id><text>the post</text>"
                + "</status></comment>";
    }
    return body + "</comments>";
}

QByteArray error(int detailCode)
{
    // The detail code goes before a colon inside the error element, while error_code is always
    // 400.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><hash><request>/x.xml</request>"
           "<error_code>400</error_code><error>"
            + QByteArray::number(detailCode) + ":Error: refused.</error></hash>";
}

} // namespace FeedXml
