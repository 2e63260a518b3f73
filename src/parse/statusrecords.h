#ifndef STATUSRECORDS_H
#define STATUSRECORDS_H

#include <QObject>
#include <QString>

// Records of posts and comments, filled from the service's XML replies. They are plain records:
// public fields, texts empty, numbers 0 and flags false until a reply fills them. The comment and
// repost counts are not in the post documents; they are copied in from a counts reply.

// One post of a timeline: the base of the home, user and public timeline records, which share
// every field.
class TimelineItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString name;                       // author's display name
    QString profile_image_url;          // author's avatar
    QString text;
    QString created_at;                 // as the service writes it
    QString statusId;                   // decimal digits
    QString source;                     // name of the posting client
    QString retweeted_id;               // empty unless the post is a repost
    QString retweeted_name;
    QString retweeted_text;
    bool isVerified = false;
    bool hasPic = false;                // the post or the reposted post carries a picture
    int commentCount = 0;
    int transmitCount = 0;
    QString thumbnail_pic;
    QString original_pic;
    QString retweeted_thumbnail_pic;
    QString retweeted_original_pic;
    bool hasMap = false;
};

// One post of the home timeline.
class FriendsTimelineItem : public TimelineItem
{
    Q_OBJECT
public:
    using TimelineItem::TimelineItem;
};

// One post of a user's own timeline or of the favourites.
class UserTimelineItem : public TimelineItem
{
    Q_OBJECT
public:
    using TimelineItem::TimelineItem;
};

// One post of the public timeline.
class PublicTimelineItem : public TimelineItem
{
    Q_OBJECT
public:
    using TimelineItem::TimelineItem;
};

// One post that mentions the user.
class MentionItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString name;
    QString profile_image_url;
    QString text;
    QString created_at;
    bool hasPic = false;
    QString statusId;
    QString source;
    bool isVerified = false;
    QString retweeted_id;
    QString retweeted_name;
    QString retweeted_text;
    QString retweeted_source;           // not in the mentions reply; stays empty
    int commentCount = 0;
    int transmitCount = 0;
    QString thumbnail_pic;
    QString original_pic;
    QString retweeted_thumbnail_pic;
    QString retweeted_original_pic;
    bool hasMap = false;
};

// One post in full: the detail page, post search results and topic timelines.
class StatusShowItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString name;
    QString uid;                        // author's user id
    QString profile_image_url;
    QString thumbnail_pic;
    QString original_pic;
    QString text;
    QString created_at;
    QString statusId;
    QString source;
    bool isVerified = false;
    int commentCount = 0;
    int transmitCount = 0;
    QString retweeted_id;
    QString retweeted_name;
    QString retweeted_text;
    QString retweeted_thumbnail_pic;
    QString retweeted_original_pic;
    QString retweeted_created_at;
    QString retweeted_source;
    int reCommentCount = 0;             // counts of the reposted post
    int reTransmitCount = 0;
    bool hasPic = false;                // set by the post search only
    float longitude = -360.0f;          // -360 means no position
    float latitude = -360.0f;
    bool hasMap = false;
    QString mapUrl;                     // map picture for the position
};

// One comment, with the post it comments on.
class CommentsItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString name;                       // commenter's display name
    QString profile_image_url;          // commenter's avatar
    QString commentsText;
    QString created_at;
    QString sourceName;                 // client that posted the comment
    QString text;                       // text of the commented post
    QString statusId;                   // id of the commented post
    QString retweetedId;                // id of the post that the commented post reposts
    bool isVerified = false;
    QString commentUserId;
    QString commentsId;
};

#endif
