/*
 * Maps row fields to model role numbers and names, and gives a comment record's value for each
 * field. A RoleTable lists fields in order, and a field's role number is 33 plus its position, so
 * the same number can stand for different fields in the two tables. names() and field() translate
 * in both directions, with Unused as the answer for any role outside the table.
 */
#include "rowroles.h"

#include "kelopagingmodel.h"
#include "statusrecords.h"

namespace {

constexpr int firstRole = 33;

// Returns null only for Unused, which names() skips.
const char *roleName(RowField field)
{
    switch (field) {
    case RowField::Image: return "image";
    case RowField::UserNickName: return "userNickName";
    case RowField::UserId: return "userId";
    case RowField::HasPic: return "hasPic";
    case RowField::IsVip: return "isVip";
    case RowField::StatusId: return "statusId";
    case RowField::UntilTime: return "untilTime";
    case RowField::TuvoContent: return "tuvocontent";
    case RowField::ForwardContent: return "forwardcontent";
    case RowField::FromPlat: return "fromPlat";
    case RowField::ForwardCount: return "forwardCount";
    case RowField::CommentCount: return "commentCount";
    case RowField::StatusOrilPic: return "statusOrilPic";
    case RowField::StatusThumbnailPic: return "statusThumbnailPic";
    case RowField::ForwardOrilPic: return "forwardOrilPic";
    case RowField::ForwardThumbnailPic: return "forwardThumbnailPic";
    case RowField::HasMap: return "hasMap";
    case RowField::ServiceTime: return "serviceTime";
    case RowField::Unused: break;
    }
    return nullptr;
}

} // namespace

RoleTable::RoleTable(std::initializer_list<RowField> fields)
    : m_fields(fields)
{
}

QHash<int, QByteArray> RoleTable::names() const
{
    QHash<int, QByteArray> names;
    // Positions holding Unused keep their number but get no name, so the roles after them do not
    // shift.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i) != RowField::Unused)
            names.insert(firstRole + i, roleName(m_fields.at(i)));
    }
    return names;
}

RowField RoleTable::field(int role) const
{
    const int i = role - firstRole;
    // In the posts table, role 32 gives i = -1 and role 50 gives i = 17, equal to its 17 fields,
    // so both come out as Unused; in postsWithUserId role 50 is ServiceTime.
    return i >= 0 && i < m_fields.size() ? m_fields.at(i) : RowField::Unused;
}

const RoleTable &RoleTable::posts()
{
    // Built once on the first call. Here role 35 is HasPic; postsWithUserId puts UserId third, so
    // there role 35 is UserId and every later field sits one number higher.
    static const RoleTable table{
        RowField::Image, RowField::UserNickName, RowField::HasPic, RowField::IsVip,
        RowField::StatusId, RowField::UntilTime, RowField::TuvoContent, RowField::ForwardContent,
        RowField::FromPlat, RowField::ForwardCount, RowField::CommentCount,
        RowField::StatusOrilPic, RowField::StatusThumbnailPic, RowField::ForwardOrilPic,
        RowField::ForwardThumbnailPic, RowField::HasMap, RowField::ServiceTime};
    return table;
}

const RoleTable &RoleTable::postsWithUserId()
{
    static const RoleTable table{
        RowField::Image, RowField::UserNickName, RowField::UserId, RowField::HasPic,
        RowField::IsVip, RowField::StatusId, RowField::UntilTime, RowField::TuvoContent,
        RowField::ForwardContent, RowField::FromPlat, RowField::ForwardCount,
        RowField::CommentCount, RowField::StatusOrilPic, RowField::StatusThumbnailPic,
        RowField::ForwardOrilPic, RowField::ForwardThumbnailPic, RowField::HasMap,
        RowField::ServiceTime};
    return table;
}

QVariant commentValue(const CommentsItem &comment, RowField field)
{
    switch (field) {
    case RowField::Image: return comment.profile_image_url;
    case RowField::UserNickName: return comment.name;
    case RowField::UserId: return comment.commentUserId;
    case RowField::IsVip: return comment.isVerified;
    case RowField::UntilTime: return KeloPagingModel::changeToKeloTime(comment.created_at);
    case RowField::ServiceTime: return comment.created_at;
    case RowField::TuvoContent: return comment.commentsText;
    case RowField::ForwardContent: return comment.text;
    // A comment has no pictures, map or counts, so these fields get false, 0 or an empty string
    // rather than no value.
    case RowField::HasPic:
    case RowField::HasMap:
        return false;
    case RowField::ForwardCount:
    case RowField::CommentCount:
        return 0;
    case RowField::FromPlat:
    case RowField::StatusOrilPic:
    case RowField::StatusThumbnailPic:
    case RowField::ForwardOrilPic:
    case RowField::ForwardThumbnailPic:
        return QString("");
    // StatusId has no comment value and, like Unused, gives an invalid QVariant.
    case RowField::StatusId:
    case RowField::Unused:
        break;
    }
    return QVariant();
}
