#ifndef STATUSPROTOCOLS_H
#define STATUSPROTOCOLS_H

#include "protocolrequest.h"

#include <QList>

// Requests about single posts: writing, reading, counting, commenting and deleting them.

// A text post, with a location unless a coordinate is the "no location" value 1000.
class ProtocolUpdateOneTweet : public ProtocolRequest
{
public:
    void setUpdateText(const QString &text) { updateText = text; }
    void setLatPos(float value) { latPos = value; }
    void setLongPos(float value) { longPos = value; }
    void setUpdatePic(const QByteArray &picture) { updatePic = picture; }
    void setAppKey(QString appkey) override;

private:
    QString updateText;
    float latPos = 0;
    float longPos = 0;
    QByteArray updatePic;
};

// A post with a picture: everything travels in the multipart body the facade builds.
class ProtocolUploadOneTweet : public ProtocolRequest
{
public:
    void setUpdatePic(const QByteArray &picture) { updatePic = picture; }
    void setAppKey(QString appkey) override;

private:
    QByteArray updatePic;
};

// Comment and repost counts of a list of posts; "ids" is the byte string of ids joined by ",".
class ProtocolGetStatusesCounts : public ProtocolRequest
{
public:
    void setIds(const QList<QString> &idList) { ids = idList; }
    void setIdsTest(const QByteArray &idText) { idsTest = idText; }
    void setAppKey(QString appkey) override;

private:
    QList<QString> ids;
    QByteArray idsTest;
};

class ProtocolGetStatusesShow : public ProtocolRequest
{
public:
    void setId(qint64 statusId) { id = statusId; }
    qint64 getId() const { return id; }
    void setAppKey(QString appkey) override;

private:
    qint64 id = 0;
};

// The comments of one post.
class ProtocolGetCommentsById : public ProtocolRequest
{
public:
    void setTuvoId(qint64 statusId) { tuvoId = statusId; }
    void setCount(int value) { count = value; }
    void setPage(int value) { page = value; }
    void setAppKey(QString appkey) override;

private:
    qint64 tuvoId = 0;
    int count = 0;
    int page = 0;
};

// The reply of a repost is kept as text, one character per byte (Latin-1).
class ProtocolRepostOneTweet : public ProtocolRequest
{
public:
    void setRepostText(const QString &text) { repostText = text; }
    void setRepostTuvoId(const QString &statusId) { repostTuvoId = statusId; }
    void isAddComment(int flag) { addComment = flag; }
    QString getRecvBuffer() const { return QString::fromLatin1(recvBuffer); }
    void setAppKey(QString appkey) override;

private:
    QString repostText;
    QString repostTuvoId;
    int addComment = 0;
};

// The reply of a comment is kept as text, one character per byte (Latin-1).
class ProtocolCommentOneTuvo : public ProtocolRequest
{
public:
    void setUpdateText(const QString &text) { updateText = text; }
    void setCommentTuvoId(const QString &statusId) { commentTuvoId = statusId; }
    void isAddComment(int flag) { addComment = flag; }
    QString getRecvBuffer() const { return QString::fromLatin1(recvBuffer); }
    void setAppKey(QString appkey) override;

private:
    QString updateText;
    QString commentTuvoId;
    int addComment = 0;
};

class ProtocolDestroyStatus : public ProtocolRequest
{
public:
    void setId(qint64 statusId) { id = statusId; }
    qint64 getId() const { return id; }
    void setAppKey(QString appkey) override;

private:
    qint64 id = 0;
};

// A reply to a comment. setMention(true) asks the service not to mention the comment's author.
class ProtocolReplyComment : public ProtocolRequest
{
public:
    void setContent(const QString &text) { content = text; }
    void setCommentId(qint64 id) { commentId = id; }
    void setMicroBlogId(qint64 id) { microBlogId = id; }
    void setMention(bool value) { mention = value; }
    void setAppKey(QString appkey) override;

private:
    QString content;
    qint64 commentId = 0;
    qint64 microBlogId = 0;
    bool mention = false;
};

#endif
