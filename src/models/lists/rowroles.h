#ifndef ROWROLES_H
#define ROWROLES_H

#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <QVector>

#include <initializer_list>

class CommentsItem;

// What a row of a post or comment list shows, by the role name the pages read it by.
enum class RowField {
    Image, UserNickName, UserId, HasPic, IsVip, StatusId, UntilTime, TuvoContent, ForwardContent,
    FromPlat, ForwardCount, CommentCount, StatusOrilPic, StatusThumbnailPic, ForwardOrilPic,
    ForwardThumbnailPic, HasMap, ServiceTime, Unused
};

// One list's role numbers: the pages of each list were written against numbers of its own, all
// from 33 on, for the same names. A table lists the fields in the order of their numbers;
// Unused leaves a number out.
class RoleTable
{
public:
    RoleTable(std::initializer_list<RowField> fields);

    QHash<int, QByteArray> names() const;
    // The field of a role number; Unused for a number the list does not have.
    RowField field(int role) const;

    // The posts' numbers ("set A"), and the same with "userId" after "userNickName" ("set B").
    static const RoleTable &posts();
    static const RoleTable &postsWithUserId();

private:
    QVector<RowField> m_fields;
};

// A comment as a row of the comment lists. A comment has no picture, map or counts; what it
// forwards is the text of the post it comments on, and its user id is the commenter's.
QVariant commentValue(const CommentsItem &comment, RowField field);

#endif
