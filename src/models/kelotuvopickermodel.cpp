/*
 * Gives the two picker row types their role names and values. Topics answer name and alphabet, and
 * contacts also answer portrait and isVip; any other role gives an empty QVariant. pickerGroup
 * files a name under the initial letter ChineseCode gives, or under tail when that letter is a
 * single space.
 */
#include "kelotuvopickermodel.h"

#include "chinesecode.h"

// The pointer only selects the overload by row type; its value is never read.
QHash<int, QByteArray> pickerRoleNames(const _topicItem *)
{
    return {{PickerNameRole, "name"}, {PickerAlphabetRole, "alphabet"}};
}

QHash<int, QByteArray> pickerRoleNames(const _contactItem *)
{
    return {{PickerNameRole, "name"},
            {PickerAlphabetRole, "alphabet"},
            {PickerPortraitRole, "portrait"},
            {PickerIsVipRole, "isVip"}};
}

QVariant pickerValue(const _topicItem &item, int role)
{
    switch (role) {
    case PickerNameRole:
        return item.name;
    case PickerAlphabetRole:
        return item.alpha;
    default:
        return QVariant();
    }
}

QVariant pickerValue(const _contactItem &item, int role)
{
    switch (role) {
    case PickerNameRole:
        return item.name;
    case PickerAlphabetRole:
        return item.alpha;
    case PickerPortraitRole:
        return item.portrait;
    case PickerIsVipRole:
        return item.isVip;
    default:
        return QVariant();
    }
}

QString pickerGroup(ChineseCode *code, const QString &name, const QString &tail)
{
    const QString letter = code->getInitialLetter(name);
    return letter == QLatin1String(" ") ? tail : letter;
}
