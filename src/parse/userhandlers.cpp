/*
 * Fills user, message, count, trend, friendship and place records from the service's XML replies.
 * Each handler keeps a few flags set by start tags. At each end tag it stores currentText, the
 * element's gathered text, into the field those flags allow; list handlers start a record with
 * beginItem and add it with appendItem. storeUserField maps a user element's fields for the
 * profile, message and friend handlers. Most unknown names go to applyErrorRules.
 */
#include "userhandlers.h"

#include "kelotuvolog.h"

namespace {

using L1 = QLatin1String;

// Stores a user element's field into user: the texts under their own names, and verified, which
// holds unless the text is exactly "false". Returns false when qName is none of them.
bool storeUserField(UserProfile &user, QStringView qName, const QString &text)
{
    // The table is built once, on the first call. The counts are kept as text, not numbers.
    static const struct {
        QLatin1String name;
        QString UserProfile::*field;
    } textFields[] = {
        {L1("id"), &UserProfile::id},
        {L1("screen_name"), &UserProfile::screen_name},
        {L1("province"), &UserProfile::province},
        {L1("city"), &UserProfile::city},
        {L1("location"), &UserProfile::location},
        {L1("description"), &UserProfile::description},
        {L1("profile_image_url"), &UserProfile::profile_image_url},
        {L1("domain"), &UserProfile::domain},
        {L1("gender"), &UserProfile::gender},
        {L1("followers_count"), &UserProfile::followers_count},
        {L1("friends_count"), &UserProfile::friends_count},
        {L1("statuses_count"), &UserProfile::statuses_count},
        {L1("favourites_count"), &UserProfile::favourites_count},
    };
    for (const auto &f : textFields) {
        if (qName == f.name) {
            user.*f.field = text;
            return true;
        }
    }
    if (qName == L1("verified")) {
        // So an empty text, or "False", gives true.
        user.verified = text != L1("false");
        return true;
    }
    return false;
}

} // namespace

XmlHandlerUserProfile::XmlHandlerUserProfile(UserProfile *item)
    : item(item)
{
}

void XmlHandlerUserProfile::elementStarted(QStringView qName, const QXmlAttributes &)
{
    if (qName == L1("status"))
        isStatus = true;
}

void XmlHandlerUserProfile::elementEnded(QStringView qName)
{
    // Elements inside status are kept away from the user fields, so the status's own id or text
    // cannot overwrite the profile's. They, and any name that is not a user field, go to the error
    // rules.
    if (qName == L1("status"))
        isStatus = false;
    else if (!isStatus && storeUserField(*item, qName, currentText))
        return;
    else
        applyErrorRules(qName);
}

void XmlHandlerSearchUser::elementStarted(QStringView qName, const QXmlAttributes &)
{
    // Only a user outside any status starts a record, so a user nested inside a status starts
    // none.
    if (qName == L1("user") && !isRetweeted) {
        isUser = true;
        beginItem();
    } else if (qName == L1("status")) {
        isRetweeted = true;
    }
}

void XmlHandlerSearchUser::elementEnded(QStringView qName)
{
    // Every end tag goes to the error rules first. When they return true, or no result user is
    // open, nothing else is read.
    if (applyErrorRules(qName) || !isUser)
        return;
    // While isRetweeted is set, every other name is skipped, so the elements of a status never
    // reach the record.
    if (qName == L1("status")) {
        isRetweeted = false;
    } else if (isRetweeted) {
    } else if (qName == L1("user")) {
        appendItem();
        isUser = false;
    } else if (qName == L1("id")) {
        store(&UserProfile::id);
    } else if (qName == L1("screen_name")) {
        store(&UserProfile::screen_name);
    } else if (qName == L1("profile_image_url")) {
        store(&UserProfile::profile_image_url);
    } else if (qName == L1("followers_count")) {
        store(&UserProfile::followers_count);
    } else if (qName == L1("verified") && item) {
        item->verified = currentText != L1("false");
    }
}

void XmlHandlerMessageList::elementStarted(QStringView qName, const QXmlAttributes &)
{
    if (qName == L1("direct_message")) {
        beginItem();
        // senderId marks that sender has started. It stays set until the next direct_message, so
        // every later id goes to the sender's info.
        senderId = false;
    } else if (qName == L1("sender")) {
        senderId = true;
    } else if (qName == L1("recipient")) {
        recipientMark = true;
    }
}

void XmlHandlerMessageList::elementEnded(QStringView qName)
{
    // Everything inside recipient is ignored, so the recipient's user fields never reach
    // m_senderInfo.
    if (qName == L1("recipient")) {
        recipientMark = false;
        return;
    }
    if (recipientMark)
        return;

    MessageItem *rec = item.get();
    if (qName == L1("direct_message")) {
        appendItem();
    } else if (qName == L1("created_at")) {
        // "Wed Mar 30 12:34:56 +0800 2011" keeps "Mar 30 12:34", and the whole text beside it.
        if (!senderId && rec) {
            // Only a created_at before sender is taken, so the sender's own created_at cannot
            // replace it.
            rec->m_createAt = currentText.mid(4, 12);
            rec->m_serviceTime = currentText;
        }
    } else if (qName == L1("id")) {
        if (senderId && rec)
            rec->m_senderInfo.id = currentText;
        else
            store(&MessageItem::m_messageId);
    } else if (qName == L1("text")) {
        store(&MessageItem::m_text);
    } else if (qName == L1("sender_id")) {
        store(&MessageItem::m_senderId);
    } else if (qName == L1("recipient_id")) {
        store(&MessageItem::m_receId);
    } else if (qName == L1("sender_screen_name")) {
        store(&MessageItem::m_senderScreenName);
    } else if (qName == L1("recipient_screen_name")) {
        store(&MessageItem::m_receScreenName);
    } else if (qName == L1("domain")) {
    } else if (rec && storeUserField(rec->m_senderInfo, qName, currentText)) {
    } else {
        // domain is skipped before storeUserField would store it. Other user field names outside
        // recipient fill m_senderInfo, and only names matching nothing reach the error rules.
        applyErrorRules(qName);
    }
}

void XmlHandlerFriendList::elementStarted(QStringView qName, const QXmlAttributes &)
{
    if (qName == L1("user")) {
        // statusOk is false inside a status, so a user nested there starts no record.
        if (statusOk)
            beginItem();
    } else if (qName == L1("status")) {
        statusOk = false;
    } else if (qName == L1("retweeted_status")) {
        // retweeted_status is cleared at its start and set at its end. A text inside it is
        // therefore skipped, while a text after it in the same status is kept as m_text.
        if (!statusOk)
            retweeted_status = false;
    }
}

void XmlHandlerFriendList::elementEnded(QStringView qName)
{
    MessageItem *rec = item.get();
    // Outside a status, the end of user adds the record and user field names fill m_senderInfo;
    // inside one, both are skipped.
    if (statusOk && qName == L1("user")) {
        appendItem();
    } else if (statusOk && rec && storeUserField(rec->m_senderInfo, qName, currentText)) {
    } else if (qName == L1("status")) {
        statusOk = true;
    } else if (qName == L1("text")) {
        if (!statusOk && retweeted_status)
            store(&MessageItem::m_text);
    } else if (qName == L1("retweeted_status")) {
        if (!statusOk)
            retweeted_status = true;
    } else if (qName == L1("next_cursor")) {
        cursorNum = number(currentText);
    } else {
        applyErrorRules(qName);
    }
}

XmlHandlerUnreadCount::XmlHandlerUnreadCount(UnreadCountItem *item)
    : m_UnreadItem(item)
{
}

void XmlHandlerUnreadCount::elementEnded(QStringView qName)
{
    if (qName == L1("new_status")) {
        // isNewMsg is set only by a count of exactly 1 and is never cleared here.
        if (number(currentText) == 1)
            m_UnreadItem->isNewMsg = true;
    } else if (qName == L1("followers")) {
        m_UnreadItem->fansCount = number(currentText);
    } else if (qName == L1("dm")) {
        m_UnreadItem->privateMsgCount = number(currentText);
    } else if (qName == L1("mentions")) {
        m_UnreadItem->mentionsCount = number(currentText);
    } else if (qName == L1("comments")) {
        m_UnreadItem->commentCount = number(currentText);
    } else if (applyErrorRules(qName)) {
        // When the error rules return true, the code they leave in errorCodeValue is copied into
        // m_ErrorCode.
        m_ErrorCode = errorCodeValue;
    }
}

void XmlHandlerStatusCounts::elementStarted(QStringView qName, const QXmlAttributes &)
{
    if (qName == L1("count"))
        beginItem();
}

void XmlHandlerStatusCounts::elementEnded(QStringView qName)
{
    if (qName == L1("counts")) {
    } else if (qName == L1("count")) {
        appendItem();
    } else if (qName == L1("id")) {
        store(&StatusCountsItem::statusId);
    } else if (qName == L1("comments")) {
        // Counts are stored only once a count element has started a record.
        if (item)
            item->commentCount = number(currentText);
    } else if (qName == L1("rt")) {
        if (item)
            item->transmitCount = number(currentText);
    } else {
        applyErrorRules(qName);
    }
}

void XmlHandlerTrends::elementStarted(QStringView qName, const QXmlAttributes &)
{
    if (qName == L1("trend"))
        beginItem();
}

void XmlHandlerTrends::elementEnded(QStringView qName)
{
    if (qName == L1("trend"))
        appendItem();
    else if (qName == L1("trend_id"))
        store(&MyTrendTopicItem::trendId);
    else if (qName == L1("hotword"))
        store(&MyTrendTopicItem::hotWord);
    else if (qName == L1("num"))
        store(&MyTrendTopicItem::num);
    else
        applyErrorRules(qName);
}

XmlHandlerHotTrends::XmlHandlerHotTrends(QStringList *list)
    : list(list)
{
}

void XmlHandlerHotTrends::elementEnded(QStringView qName)
{
    // Each name element, wherever it stands, adds one entry; duplicates are kept.
    if (qName == L1("name"))
        list->append(currentText);
    else
        applyErrorRules(qName);
}

void XmlHandlerUserFriendships::elementEnded(QStringView qName)
{
    if (qName == L1("following")) {
        // Only the first following and the first followed_by in the document are taken; the flags
        // make later ones ignored.
        if (!isTargetFollowing) {
            m_IsFollowing = currentText == L1("true");
            isTargetFollowing = true;
        }
    } else if (qName == L1("followed_by")) {
        if (!isTargetFollowedBy) {
            m_IsFollowedBy = currentText == L1("true");
            isTargetFollowedBy = true;
        }
    } else {
        applyErrorRules(qName);
    }
}

XmlHandlerMap::XmlHandlerMap(StatusShowItem *item)
    : item(item)
{
}

void XmlHandlerMap::elementEnded(QStringView qName)
{
    // Only url is read; every other name, error elements included, is ignored.
    if (qName == L1("url"))
        item->mapUrl = currentText;
}

XmlHandlerGeoToAddress::XmlHandlerGeoToAddress(GeoResultItem *item)
    : item(item)
{
}

void XmlHandlerGeoToAddress::elementStarted(QStringView qName,
                                            const QXmlAttributes &attributes)
{
    if (qName != L1("places"))
        return;
    const QString resultCode = attributes.value(QStringLiteral("resultCode"));
    // A places element without resultCode, or with an empty one, leaves errorCodeValue unchanged;
    // any value other than OK marks a parse error.
    if (resultCode.isEmpty())
        return;
    qCDebug(lcKelo) << "resultCode:" << resultCode;
    errorCodeValue = resultCode == L1("OK") ? KeloNoError : ParseXMLError;
}

void XmlHandlerGeoToAddress::elementEnded(QStringView qName)
{
    // The coordinates are kept as the reply's text, and a name element fills street.
    if (qName == L1("latitude"))
        item->latitude = currentText;
    else if (qName == L1("longitude"))
        item->longitude = currentText;
    else if (qName == L1("country"))
        item->country = currentText;
    else if (qName == L1("city"))
        item->city_name = currentText;
    else if (qName == L1("district"))
        item->district_name = currentText;
    else if (qName == L1("name"))
        item->street = currentText;
    else
        applyErrorRules(qName);
}
