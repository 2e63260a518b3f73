/*
 * Turns the end tags of post and comment replies into record fields. Each handler's elementStarted
 * follows where it stands, through PostContext::enter or its own flags, and starts a record at
 * each status or comment. elementEnded then stores currentText, the text gathered for the element
 * just closed, into the field that position selects, and appends the record when its status or
 * comment closes. The full-post handlers share endFullPostElement and differ only by their
 * FullPostRules. Names a handler does not know go to applyErrorRules.
 */
#include "statushandlers.h"

#include "kelotuvolog.h"

namespace {

using L1 = QLatin1String;

// A georss:point holds the latitude and the longitude separated by a space. Without a space
// the post still has a point, but no position.
void takePoint(StatusShowItem *rec, const QString &text, bool trace)
{
    // hasMap is set even when the text cannot be split. With "39.9 116.4" the space is at index 4,
    // giving latitude 39.9 and longitude 116.4. Without a space both keep their earlier values
    // (-360 in a new record), and a part that is not a number gives 0.
    rec->hasMap = true;
    const QString point = text.trimmed();
    const int space = point.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        rec->latitude = point.left(space).toFloat();
        rec->longitude = point.mid(space + 1).toFloat();
    }
    if (trace) {
        qCDebug(lcKelo) << "longitude:" << rec->longitude;
        qCDebug(lcKelo) << "latitude:" << rec->latitude;
    }
}

// How the handlers of full posts differ.
struct FullPostRules
{
    // When true, storing a picture URL also sets hasPic.
    bool picturesSetHasPic;
    // When true, a georss:point is read wherever it stands; otherwise only inside the post, before
    // its user.
    bool pointInAnyContext;
    // When true, takePoint logs the parsed position.
    bool tracePoint;
};

// The end-of-element rules of a full post, in order; rec may be null when no record is under
// construction. Returns false when qName is none of their names, so that the caller applies the
// error rules (whose names are distinct from these).
bool endFullPostElement(QStringView qName, const QString &text, PostContext &at,
                        StatusShowItem *rec, FullPostRules rules)
{
    // Writes text into the post's field while in the post, and into the reposted post's field
    // while in the reposted post. It returns false and stores nothing when there is no record or
    // the position is neither, which lets the id branch fall back to the author's id.
    auto store = [&](QString StatusShowItem::*own, QString StatusShowItem::*reposted) {
        if (!rec)
            return false;
        if (at.isStatus)
            rec->*own = text;
        else if (at.isRetweeted)
            rec->*reposted = text;
        else
            return false;
        return true;
    };

    if (qName == L1("created_at")) {
        store(&StatusShowItem::created_at, &StatusShowItem::retweeted_created_at);
    } else if (qName == L1("text")) {
        store(&StatusShowItem::text, &StatusShowItem::retweeted_text);
    } else if (qName == L1("source")) {
    } else if (qName == L1("a")) {
        // The client name is the text of the link inside source; source itself is matched above
        // only so that it does not reach the error rules.
        store(&StatusShowItem::source, &StatusShowItem::retweeted_source);
    } else if (qName == L1("name")) {
        if (rec && at.isUser)
            rec->name = text;
        else if (rec && at.isReUser)
            rec->retweeted_name = text;
    } else if (qName == L1("id")) {
        // An id in the post or the reposted post is a post id. Only when neither takes it does an
        // id inside the post's author give uid, so the reposted author's id is dropped.
        if (!store(&StatusShowItem::statusId, &StatusShowItem::retweeted_id) && rec && at.isUser)
            rec->uid = text;
    } else if (qName == L1("profile_image_url")) {
        if (rec && at.isUser)
            rec->profile_image_url = text;
    } else if (qName == L1("thumbnail_pic")) {
        if (store(&StatusShowItem::thumbnail_pic, &StatusShowItem::retweeted_thumbnail_pic)
                && rules.picturesSetHasPic)
            rec->hasPic = true;
    } else if (qName == L1("original_pic")) {
        if (store(&StatusShowItem::original_pic, &StatusShowItem::retweeted_original_pic)
                && rules.picturesSetHasPic)
            rec->hasPic = true;
    } else if (qName == L1("retweeted_status")) {
        at.isRetweeted = false;
    } else if (qName == L1("verified")) {
        if (rec && at.isUser)
            rec->isVerified = text == L1("true");
    } else if (qName == L1("user")) {
        // Only isUser is cleared here; isReUser stays set until the next start of status,
        // retweeted_status or user.
        at.isUser = false;
    } else if (qName == L1("georss:point")) {
        // The detail page keeps a point only inside the post itself. The lists read it anywhere,
        // so a point in the reposted post also fills the record.
        if (rec && (at.isStatus || rules.pointInAnyContext))
            takePoint(rec, text, rules.tracePoint);
    } else {
        // Unknown names return false so the caller can try its error rules; every matched name
        // returns true even when nothing was stored.
        return false;
    }
    return true;
}

} // namespace

void PostContext::enter(QStringView qName)
{
    if (qName == L1("status")) {
        isStatus = true;
        isRetweeted = isUser = isReUser = false;
    } else if (qName == L1("retweeted_status")) {
        isRetweeted = true;
        isStatus = isUser = isReUser = false;
    } else if (qName == L1("user")) {
        // isReUser must be read from isRetweeted before the next line clears it. A user inside
        // retweeted_status is the reposted author, and any other user is the post's author.
        isReUser = isRetweeted;
        isUser = !isRetweeted;
        isStatus = isRetweeted = false;
    }
}

template <typename Item>
void XmlHandlerPostList<Item>::elementStarted(QStringView qName, const QXmlAttributes &)
{
    if (qName == L1("status"))
        this->beginItem();
    enter(qName);
}

template <typename Item>
void XmlHandlerPostList<Item>::elementEnded(QStringView qName)
{
    // Members of the dependent base XmlListHandler need this->, while the PostContext flags are
    // found without it.
    Item *rec = this->item.get();
    const QString &text = this->currentText;
    // A picture of the post or of the reposted post.
    auto storePicture = [&](QString Item::*own, QString Item::*reposted) {
        // Pictures of both the post and the reposted post set hasPic; outside both, or with no
        // record, nothing changes.
        if (!rec || !(isStatus || isRetweeted))
            return;
        rec->hasPic = true;
        rec->*(isStatus ? own : reposted) = text;
    };

    // statuses, the list's wrapper, and source, whose link text is read at a, are matched only to
    // keep them from the error rules.
    if (qName == L1("statuses")) {
    } else if (qName == L1("status")) {
        this->appendItem();
    } else if (qName == L1("created_at")) {
        if (isStatus)
            this->store(&Item::created_at);
    } else if (qName == L1("text")) {
        if (isStatus)
            this->store(&Item::text);
        else if (isRetweeted)
            this->store(&Item::retweeted_text);
    } else if (qName == L1("source")) {
    } else if (qName == L1("a")) {
        if (isStatus)
            this->store(&Item::source);
    } else if (qName == L1("name")) {
        if (isUser)
            this->store(&Item::name);
        else if (isReUser)
            this->store(&Item::retweeted_name);
    } else if (qName == L1("id")) {
        if (isStatus)
            this->store(&Item::statusId);
        else if (isRetweeted)
            this->store(&Item::retweeted_id);
    } else if (qName == L1("profile_image_url")) {
        if (isUser)
            this->store(&Item::profile_image_url);
    } else if (qName == L1("retweeted_status")) {
        isRetweeted = false;
    } else if (qName == L1("thumbnail_pic")) {
        storePicture(&Item::thumbnail_pic, &Item::retweeted_thumbnail_pic);
    } else if (qName == L1("bmiddle_pic")) {
        // bmiddle_pic only marks hasPic; its URL is not kept.
        if (rec && (isStatus || isRetweeted))
            rec->hasPic = true;
    } else if (qName == L1("original_pic")) {
        storePicture(&Item::original_pic, &Item::retweeted_original_pic);
    } else if (qName == L1("verified")) {
        if (rec && isUser)
            rec->isVerified = text == L1("true");
    } else if (qName == L1("georss:point")) {
        // The timeline records carry no position, so a point only sets hasMap.
        if (rec && isStatus)
            rec->hasMap = true;
    } else {
        this->applyErrorRules(qName);
    }
}

// The member templates are defined only in this file. These instantiations supply the four types
// that the extern template declarations promise to other files.
template class XmlHandlerPostList<FriendsTimelineItem>;
template class XmlHandlerPostList<MentionItem>;
template class XmlHandlerPostList<UserTimelineItem>;
template class XmlHandlerPostList<PublicTimelineItem>;

XmlHandlerStatusShow::XmlHandlerStatusShow(StatusShowItem *item)
    : item(item)
{
}

void XmlHandlerStatusShow::elementStarted(QStringView qName, const QXmlAttributes &)
{
    enter(qName);
}

void XmlHandlerStatusShow::elementEnded(QStringView qName)
{
    // {false, false, true} means pictures leave hasPic alone, a point counts only inside the post,
    // and its position is logged.
    if (!endFullPostElement(qName, currentText, *this, item, {false, false, true}))
        applyErrorRules(qName);
}

XmlHandlerStatusList::XmlHandlerStatusList(QList<StatusShowItem *> *list, Variant variant)
    : XmlListHandler(list), variant(variant)
{
}

void XmlHandlerStatusList::elementStarted(QStringView qName, const QXmlAttributes &)
{
    if (qName == L1("status"))
        beginItem();
    enter(qName);
}

void XmlHandlerStatusList::elementEnded(QStringView qName)
{
    if (qName == L1("statuses"))
        return;
    if (qName == L1("status")) {
        appendItem();
        return;
    }
    // A search sets hasPic from pictures, and a topic logs each point's position; both read points
    // wherever they stand.
    const FullPostRules rules{variant == Search, true, variant == Topic};
    if (!endFullPostElement(qName, currentText, *this, item.get(), rules))
        applyErrorRules(qName);
}

XmlHandlerSearchBlog::XmlHandlerSearchBlog(QList<StatusShowItem *> *list)
    : XmlHandlerStatusList(list, Search)
{
}

XmlHandlerTrendsStatuses::XmlHandlerTrendsStatuses(QList<StatusShowItem *> *list)
    : XmlHandlerStatusList(list, Topic)
{
}

void XmlHandlerCommentsToMe::elementStarted(QStringView qName, const QXmlAttributes &)
{
    // Each comment resets every flag, so a reply_comment in the previous comment no longer hides
    // anything.
    if (qName == L1("comment")) {
        beginItem();
        isComment = true;
        isUser = isStatus = isRetweeted_status = isReply_comment = false;
    } else if (qName == L1("user")) {
        isUser = true;
    } else if (qName == L1("status")) {
        isStatus = true;
    } else if (qName == L1("retweeted_status")) {
        isRetweeted_status = true;
    } else if (qName == L1("reply_comment")) {
        isReply_comment = true;
    }
}

void XmlHandlerCommentsToMe::elementEnded(QStringView qName)
{
    // Nothing inside a reply_comment counts, and nothing after it until the next comment.
    const bool inComment = isComment && !isReply_comment;
    // The flags are read before the branches below clear them. Each position excludes the nested
    // ones; for example, an id under comment/status/user matches none of them, so the commented
    // post's author id is dropped.
    const bool atCommentLevel = inComment && !isUser && !isStatus && !isRetweeted_status;
    const bool inCommenter = inComment && isUser && !isStatus && !isRetweeted_status;
    const bool inPost = inComment && isStatus && !isUser && !isRetweeted_status;
    const bool inPostText = inComment && isStatus && !isRetweeted_status;
    const bool inRepostedPost = inComment && isStatus && isRetweeted_status && !isUser;

    if (qName == L1("comments")) {
    } else if (qName == L1("user")) {
        isUser = false;
    } else if (qName == L1("status")) {
        isStatus = false;
    } else if (qName == L1("retweeted_status")) {
        isRetweeted_status = false;
    } else if (qName == L1("comment")) {
        // isComment then stays false, so elements between comments store nothing.
        appendItem();
        isComment = false;
    } else if (qName == L1("created_at")) {
        if (atCommentLevel)
            store(&CommentsItem::created_at);
    } else if (qName == L1("text")) {
        if (atCommentLevel)
            store(&CommentsItem::commentsText);
        else if (inPostText)
            store(&CommentsItem::text);
    } else if (qName == L1("a")) {
        if (atCommentLevel)
            store(&CommentsItem::sourceName);
    } else if (qName == L1("name")) {
        if (inCommenter)
            store(&CommentsItem::name);
    } else if (qName == L1("id")) {
        if (atCommentLevel)
            store(&CommentsItem::commentsId);
        else if (inPost)
            store(&CommentsItem::statusId);
        else if (inRepostedPost)
            store(&CommentsItem::retweetedId);
        else if (inCommenter)
            store(&CommentsItem::commentUserId);
    } else if (qName == L1("profile_image_url")) {
        if (inCommenter)
            store(&CommentsItem::profile_image_url);
    } else if (qName == L1("verified")) {
        // verified is true only for the exact text "true".
        if (inCommenter && item)
            item->isVerified = currentText == L1("true");
    } else {
        applyErrorRules(qName);
    }
}
