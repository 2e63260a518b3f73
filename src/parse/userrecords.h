#ifndef USERRECORDS_H
#define USERRECORDS_H

#include <QObject>
#include <QString>

// Records of users, direct messages, counters, topics and places, filled from XML replies.
// Plain records: public fields, texts empty, numbers 0 and flags false until a reply fills them.

// One user. The counts stay texts as the service writes them.
class UserProfile : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString id;
    QString screen_name;
    QString province;
    QString city;
    QString location;
    QString description;
    QString profile_image_url;
    QString domain;
    QString gender;
    QString followers_count;
    QString friends_count;
    QString statuses_count;
    QString favourites_count;
    bool verified = false;
};

// One direct message, or one entry of a friends or followers list (the listed user in
// m_senderInfo, the user's latest post in m_text).
class MessageItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    UserProfile m_senderInfo;
    QString m_messageId;
    QString m_text;
    QString m_createAt;                 // month, day, hours and minutes
    QString m_serviceTime;              // the creation time whole, as the service wrote it
    QString m_senderId;
    QString m_receId;
    QString m_senderScreenName;
    QString m_receScreenName;
};

// The service's unread counters.
class UnreadCountItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int commentCount = 0;
    int privateMsgCount = 0;
    int fansCount = 0;
    int mentionsCount = 0;
    bool isNewMsg = false;              // new posts in the home timeline
};

// The comment and repost counts of one post.
class StatusCountsItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString statusId;
    int commentCount = 0;
    int transmitCount = 0;
};

// One topic the user follows.
class MyTrendTopicItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString trendId;
    QString hotWord;
    QString num;
};

// A place found for a position by the reverse-geocoding service.
class GeoResultItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString prov_name;                  // not in the geocoder's answer; stays empty
    QString city_name;
    QString city;                       // not in the geocoder's answer; stays empty
    QString district_name;
    QString street;
    QString latitude;
    QString longitude;
    QString country;
};

#endif
