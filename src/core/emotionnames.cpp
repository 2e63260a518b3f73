/*
 * Holds the fixed list of emotion names and maps a name to the path of its picture. ordered() owns
 * the single list, and contains() builds a set from it once for fast lookup. picture() joins
 * folder() and fileName() without checking the name; TextLinks calls contains() first.
 */
#include "emotionnames.h"

#include <QSet>

const QStringList &EmotionNames::ordered()
{
    // Built once on first use. This order is the composer's grid order.
    static const QStringList names{
        "good", "ok", "buyao", "ganbei", "hufen", "qinqin", "shangxin", "zhuoguilian", "touxiao",
        "tuzhi", "kelian", "keai", "youhehe", "chijing", "tu", "hehe", "kafei", "haha", "he", "xu",
        "xixi", "tuvo", "weiguan", "taikaixin", "taiyang", "shiwang", "aoteman", "weiqu", "weiwu",
        "shixi", "haixiu", "zhuohehe", "shuai", "ganbei2", "ruo", "weifeng", "xin", "nu", "numa",
        "shikao", "landelini", "shoutao", "dahaqi", "zhuakuang", "wabishi", "woshou", "yun",
        "yueliang", "lai", "han", "qiche", "shachenbao", "lei", "fuyun", "wennuanmaozhi",
        "zhaoxiangji", "xiongmao", "aini", "aixinchuandi", "zhutou", "shengbing", "yiwen",
        "shuijiao", "liwu", "shenma", "zhi", "geili", "lvshidai", "ye", "zhixingche", "huaxin",
        "meng", "luoye", "dangao", "lazhu", "shuai2", "huatong", "zhan", "bishi", "ku", "zhong",
        "qian", "bizhui", "xue", "xueren", "ding", "feiji", "chanzhui", "guzhang",
    };
    return names;
}

bool EmotionNames::contains(const QString &name)
{
    // Built on the first call from the same list, so the two never disagree. Lookups are exact
    // string matches, which is why case matters.
    static const QSet<QString> names(ordered().cbegin(), ordered().cend());
    return names.contains(name);
}

QString EmotionNames::folder()
{
    return QStringLiteral("images/emotion_png/");
}

QString EmotionNames::fileName(const QString &name)
{
    return name + QStringLiteral(".png");
}

QString EmotionNames::picture(const QString &name)
{
    return folder() + fileName(name);
}
