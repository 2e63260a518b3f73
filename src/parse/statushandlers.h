#ifndef STATUSHANDLERS_H
#define STATUSHANDLERS_H

#include "statusrecords.h"
#include "xmlhandlerbase.h"

// Handlers of the replies that carry posts and comments. A post document is a status element
// with the post's own elements, a user element for its author and, for a repost, a
// retweeted_status element holding the reposted post with its own user.

// Where a post handler stands. The start of user clears isStatus and the end of
// retweeted_status does not set it again, so only the elements of a post that come before its
// user element are taken as the post's own.
struct PostContext
{
    // Follows the start tags of status, retweeted_status and user.
    void enter(QStringView qName);

    bool isStatus = false;      // in a post, before its user
    bool isRetweeted = false;   // in the reposted post, before its user
    bool isUser = false;        // in the post's author
    bool isReUser = false;      // in the reposted post's author
};

// Timeline lists (home, mentions, a user's posts, public): one record per status, with the
// post's text, time, source, pictures and point, the author's name, avatar and verified flag,
// and the reposted post's id, text, author name and pictures.
template <typename Item>
class XmlHandlerPostList : public XmlListHandler<Item>, protected PostContext
{
public:
    using XmlListHandler<Item>::XmlListHandler;

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;
};

extern template class XmlHandlerPostList<FriendsTimelineItem>;
extern template class XmlHandlerPostList<MentionItem>;
extern template class XmlHandlerPostList<UserTimelineItem>;
extern template class XmlHandlerPostList<PublicTimelineItem>;

// The home timeline.
class XmlHandlerFriendMessage : public XmlHandlerPostList<FriendsTimelineItem>
{
public:
    using XmlHandlerPostList::XmlHandlerPostList;
};

// The posts that mention the user.
class XmlHandlerMention : public XmlHandlerPostList<MentionItem>
{
public:
    using XmlHandlerPostList::XmlHandlerPostList;
};

// A user's posts, and the favourites.
class XmlHandlerUserTimeline : public XmlHandlerPostList<UserTimelineItem>
{
public:
    using XmlHandlerPostList::XmlHandlerPostList;
};

// The public timeline.
class XmlHandlerPublicTimeline : public XmlHandlerPostList<PublicTimelineItem>
{
public:
    using XmlHandlerPostList::XmlHandlerPostList;
};

// One post in full, for the detail page: also the reposted post's time and source, the
// author's id and the position of the post's point.
class XmlHandlerStatusShow : public XmlReplyHandler, protected PostContext
{
public:
    explicit XmlHandlerStatusShow(StatusShowItem *item);

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    StatusShowItem *item;
};

// Lists of posts in full, read by the detail rules; a point is taken wherever it stands.
class XmlHandlerStatusList : public XmlListHandler<StatusShowItem>, protected PostContext
{
protected:
    enum Variant {
        Search,     // the picture URLs set hasPic
        Topic       // the position of a point is traced
    };
    XmlHandlerStatusList(QList<StatusShowItem *> *list, Variant variant);

    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    Variant variant;
};

// The results of a post search.
class XmlHandlerSearchBlog : public XmlHandlerStatusList
{
public:
    explicit XmlHandlerSearchBlog(QList<StatusShowItem *> *list);
};

// The posts of one topic.
class XmlHandlerTrendsStatuses : public XmlHandlerStatusList
{
public:
    explicit XmlHandlerTrendsStatuses(QList<StatusShowItem *> *list);
};

// A list of comments: each comment's own text, time, source and id, the commenter, and the
// commented post's text and id with the id of the post it reposts. A comment's reply_comment
// and everything after it within the comment is ignored.
class XmlHandlerCommentsToMe : public XmlListHandler<CommentsItem>
{
public:
    using XmlListHandler::XmlListHandler;

protected:
    void elementStarted(QStringView qName, const QXmlAttributes &attributes) override;
    void elementEnded(QStringView qName) override;

private:
    bool isComment = false;
    bool isUser = false;
    bool isStatus = false;
    bool isRetweeted_status = false;
    bool isReply_comment = false;
};

#endif
