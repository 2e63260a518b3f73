#include "sentpost.h"

#include "statusrecords.h"
#include "timetext.h"

namespace {

// The service writes its times to the whole second, so a post made in the second the send
// began reads as a little earlier; a clock that differs slightly from the service's must not
// hide it either. An older post with the same text lies well before.
constexpr int allowanceSeconds = 2;

bool sameText(const QString &shown, const QString &sent)
{
    return shown.trimmed() == sent.trimmed();
}

}

bool SentPost::madeSince(const QString &serviceTime) const
{
    const QDateTime made = TimeText::parse(serviceTime);
    return made.isValid() && since.isValid() && made >= since.addSecs(-allowanceSeconds);
}

bool SentPost::madePost(const TimelineItem &post) const
{
    if (!madeSince(post.created_at))
        return false;
    switch (kind) {
    case NewPost:
        return post.retweeted_id.isEmpty() && sameText(post.text, text);
    case Repost:
        return !post.retweeted_id.isEmpty()
            && (text.trimmed().isEmpty() || sameText(post.text, text));
    default:
        return false;
    }
}

bool SentPost::madeComment(const CommentsItem &comment, const QString &ownUserId) const
{
    if ((kind != Comment && kind != Reply) || comment.commentUserId != ownUserId
        || comment.statusId != statusId || !madeSince(comment.created_at))
        return false;
    if (sameText(comment.commentsText, text))
        return true;
    if (kind != Reply)
        return false;
    const QString shown = comment.commentsText.trimmed();
    const QString sent = text.trimmed();
    if (!shown.endsWith(sent))
        return false;
    const QString prefix = shown.left(shown.size() - sent.size());
    return prefix.contains(QLatin1Char('@'))
        && (prefix.endsWith(QLatin1Char(':')) || prefix.endsWith(QChar(0xFF1A)));
}
