#ifndef SENTPOST_H
#define SENTPOST_H

#include <QDateTime>
#include <QString>

class CommentsItem;
class TimelineItem;

// What the composer sent last, kept so that a send whose answer was lost can be looked for
// among what the service shows: the user's own newest posts for a post or a repost, the post's
// newest comments for a comment or a reply.
struct SentPost
{
    enum Kind { Nothing, NewPost, Repost, Comment, Reply };

    Kind kind = Nothing;
    QString text;
    QString statusId;   // the post reposted or commented on
    QString commentId;  // the comment replied to
    QDateTime since;    // when the send began

    // Whether the service shows what was sent in the user's own posts or in the post's
    // comments.
    bool inOwnPosts() const { return kind == NewPost || kind == Repost; }

    // A post of the user's own that this send made: made since the send began, with the text
    // sent. A repost's text is the one sent, or whatever the service gives an empty repost;
    // a post that reposts nothing is no repost, and a repost is no new post.
    bool madePost(const TimelineItem &post) const;
    // A comment this send made, among the comments of the post: the user's own, made since the
    // send began, with the text sent; a reply's text may come back after a prefix the service
    // adds ("回复@name:").
    bool madeComment(const CommentsItem &comment, const QString &ownUserId) const;

private:
    bool madeSince(const QString &serviceTime) const;
};

#endif
