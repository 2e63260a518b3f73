#ifndef REPLYWRITER_H
#define REPLYWRITER_H

#include "world.h"

#include <QByteArray>
#include <QString>

#include <vector>

class XmlOut;
struct Place;

// Writes the service's XML documents in the forms the client's handlers read: the post's own
// elements before its author, the reposted post after them, a comment's reply last.
// Picture and avatar addresses point back at this server (the host the request named).
class ReplyWriter
{
public:
    ReplyWriter(const World &world, const QString &viewerId, const QByteArray &host);

    QByteArray statuses(const std::vector<const Status *> &list) const;
    QByteArray status(const Status &status) const;
    QByteArray comments(const std::vector<const Comment *> &list) const;
    QByteArray comment(const Comment &comment) const;
    QByteArray user(const User &user) const;
    QByteArray users(const std::vector<const User *> &list) const;
    // A friends or followers page; the cursors of the next and the previous page (0: none).
    QByteArray userPage(const std::vector<const User *> &list, int nextCursor,
                        int previousCursor) const;
    QByteArray directMessages(const std::vector<const Message *> &list) const;
    QByteArray directMessage(const Message &message) const;
    QByteArray counts(const QList<qint64> &statusIds) const;
    QByteArray unread(const UnreadCounts &unread) const;
    QByteArray relationship(const User &source, const User &target) const;
    QByteArray followedTopics(const std::vector<const Topic *> &topics) const;
    QByteArray hotTopics(const QStringList &names) const;
    QByteArray mapImage(double longitude, double latitude, int zoom, const QByteArray &size) const;

    static QByteArray places(const QString &resultCode, const Place *place, double latitude,
                             double longitude);
    static QByteArray result(bool value);
    static QByteArray error(const QByteArray &path, int errorCode, const QString &text);
    // "Tue Nov 30 15:49:25 +0800 2010": the service's time, in its own zone.
    static QString serviceTime(qint64 secondsSinceEpoch);

private:
    void writeStatus(XmlOut &out, const Status &status, bool nested) const;
    void writeUser(XmlOut &out, const char *element, const User &user, bool withLatest) const;
    void writeComment(XmlOut &out, const Comment &comment) const;
    void writeMessage(XmlOut &out, const Message &message) const;
    void writeSource(XmlOut &out, const QString &source) const;
    QString pictureUrl(const QString &pictureId, const char *size) const;
    QString avatarUrl(const QString &userId) const;

    const World &m_world;
    QString m_viewerId;
    QString m_base;
};

#endif
