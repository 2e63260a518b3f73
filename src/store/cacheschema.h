#ifndef CACHESCHEMA_H
#define CACHESCHEMA_H

// The tables of the cache database. A table whose name is followed by a suffix (a user id or a
// list key) exists once per suffix. Databases on devices hold these tables already, so names,
// column names and column order never change; most columns carry no declared type, so values
// keep the type they were written with.
struct TableSchema
{
    const char *name;
    const char *columns;    // the column declarations of the create statement
    // The id column that reads after a key compare as numbers, or none. The table gets an
    // index on that number, so such a read costs the same however many rows are parked.
    const char *numericKey = nullptr;
    // Columns that came after devices held the table, comma-separated: the create statement
    // ends with them, and a table made before them gains them, empty, when the store opens or
    // creates it.
    const char *addedColumns = nullptr;
};

namespace CacheSchema {

inline constexpr TableSchema FirstPage {"FirstPageTable",
    "statusId UNIQUE, profile_image_url, created_at, source,isVerified,hasPic,commentCount,"
    "transmitCount, retweeted_name NVARCHAR,retweeted_text NVARCHAR,text NVARCHAR,name NVARCHAR, "
    "statusOrilImg, statusThumbnailImg, forwardOrilImg, forwardThumbnailImg, hasMap", "statusId"};

inline constexpr TableSchema AtMe {"AtMeTable",
    "profile_image_url,created_at,statusId UNIQUE,source,isVerified,hasPic,commentCount,"
    "transmitCount,retweeted_name,retweeted_text,text,name, statusOrilImg, statusThumbnailImg, "
    "forwardOrilImg, forwardThumbnailImg, hasMap", "statusId"};

inline constexpr TableSchema CommentToMe {"CommentToMeTable",
    "commentsId UNIQUE,profile_image_url,created_at,sourceName,statusId,retweetedId,isVerified,"
    "commentUserId,commentsText,text,name", "commentsId"};

// Suffix: the user id (with an instance number) of the own-posts list.
inline constexpr TableSchema MyBlog {"MyBlogTable",
    "profile_image_url, created_at,statusId UNIQUE,source,isVerified,hasPic,commentCount,"
    "transmitCount,retweeted_name,retweeted_text, text, name, statusOrilImg, statusThumbnailImg, "
    "forwardOrilImg, forwardThumbnailImg, hasMap", "statusId"};

inline constexpr TableSchema MyFavorites {"MyFavoritesTable",
    "id INT UNIQUE, profile_image_url, created_at,statusId UNIQUE,source,isVerified,hasPic,"
    "commentCount,transmitCount,retweeted_name,retweeted_text, text, name, statusOrilImg, "
    "statusThumbnailImg, forwardOrilImg, forwardThumbnailImg, hasMap"};

inline constexpr TableSchema SearchBlog {"SearchBlogTable",
    "id UNIQUE, statusId, profile_image_url, created_at, source,isVerified,hasPic,commentCount,"
    "transmitCount, retweeted_name NVARCHAR,retweeted_text NVARCHAR,text NVARCHAR,name NVARCHAR, "
    "statusOrilImg, statusThumbnailImg, forwardOrilImg, forwardThumbnailImg, hasMap"};

inline constexpr TableSchema SearchUser {"SearchUserTable",
    "idx UNIQUE, id, screen_name, profile_image_url, followers_count, verified"};

// serviceTime: the message's time whole, as the service wrote it (created_at keeps the month,
// day, hours and minutes only).
inline constexpr TableSchema MessageList {"MessageListTable",
    "profile_image_url,messageId UNIQUE,senderId,senderScrId,textSource,created_at,isVerified",
    "messageId", "serviceTime"};

// Suffix: the list key.
inline constexpr TableSchema FriendList {"FriendListTable",
    "profile_image_url,indexId int UNIQUE,friendId,friendScrName,isVerified,blogText"};

// Suffix: the list key.
inline constexpr TableSchema FanList {"FanListTable",
    "profile_image_url,indexId int UNIQUE,fanId,fanScrName,isVerified,blogText"};

// Suffix: the list key.
inline constexpr TableSchema TrendTopic {"TrendTopicTable", "indexId UNIQUE,trendTopic UNIQUE"};

// Suffix: the user id.
inline constexpr TableSchema RecentTopic {"RecentTopicTable", "topic UNIQUE, section"};

// Suffix: the user id.
inline constexpr TableSchema FrequentContact {"FrequentContactTable",
    "contact UNIQUE, section, portrait, vip, id"};

// Suffix: the user id.
inline constexpr TableSchema Draft {"DraftTable",
    "draftKey UNIQUE, kind, statusId, commentId, text, picture, latitude, longitude, place"};

// The tables read after a key, in numeric order of their key.
inline constexpr const TableSchema *numericallyKeyed[] {&FirstPage, &AtMe, &CommentToMe, &MyBlog,
                                                        &MessageList};

// The tables with columns added after devices held them.
inline constexpr const TableSchema *withAddedColumns[] {&MessageList};

}

#endif
