/*
 * Supplies an emoji picker grid with picture names and paths. A fixed, ordered list of file names
 * is split into pages of a size the caller gives, and a page number plus a cell number pick one
 * entry by its flat index. A path is the shared folder prefix followed by that name.
 */
#include "kelotuvoemotionmodel.h"

namespace {
const QString picturePath = QStringLiteral("images/emotion_png/");
}

KeloTuvoEmotionModel::KeloTuvoEmotionModel(QObject *parent)
    : QObject(parent)
{
    // The list is filled once, here; nothing else changes it.
    initdata();
}

void KeloTuvoEmotionModel::initdata()
{
    // The order of the grid.
    m_dataList = QStringList{
        "good.png", "ok.png", "buyao.png", "ganbei.png", "hufen.png", "qinqin.png",
        "shangxin.png", "zhuoguilian.png", "touxiao.png", "tuzhi.png", "kelian.png", "keai.png",
        "youhehe.png", "chijing.png", "tu.png", "hehe.png", "kafei.png", "haha.png", "he.png",
        "xu.png", "xixi.png", "tuvo.png", "weiguan.png", "taikaixin.png", "taiyang.png",
        "shiwang.png", "aoteman.png", "weiqu.png", "weiwu.png", "shixi.png", "haixiu.png",
        "zhuohehe.png", "shuai.png", "ganbei2.png", "ruo.png", "weifeng.png", "xin.png",
        "nu.png", "numa.png", "shikao.png", "landelini.png", "shoutao.png", "dahaqi.png",
        "zhuakuang.png", "wabishi.png", "woshou.png", "yun.png", "yueliang.png", "lai.png",
        "han.png", "qiche.png", "shachenbao.png", "lei.png", "fuyun.png", "wennuanmaozhi.png",
        "zhaoxiangji.png", "xiongmao.png", "aini.png", "aixinchuandi.png", "zhutou.png",
        "shengbing.png", "yiwen.png", "shuijiao.png", "liwu.png", "shenma.png", "zhi.png",
        "geili.png", "lvshidai.png", "ye.png", "zhixingche.png", "huaxin.png", "meng.png",
        "luoye.png", "dangao.png", "lazhu.png", "shuai2.png", "huatong.png", "zhan.png",
        "bishi.png", "ku.png", "zhong.png", "qian.png", "bizhui.png", "xue.png", "xueren.png",
        "ding.png", "feiji.png", "chanzhui.png", "guzhang.png",
    };
}

QString KeloTuvoEmotionModel::getPath()
{
    return picturePath;
}

int KeloTuvoEmotionModel::getPageCount(int itemCountPerPage)
{
    // A page that holds no picture would make the count endless.
    if (m_dataList.isEmpty() || itemCountPerPage <= 0)
        return 0;
    // Rounds up so that a partly filled last page still counts, e.g. 10 names at 4 per page gives
    // (10 + 3) / 4 = 3 pages.
    return (m_dataList.size() + itemCountPerPage - 1) / itemCountPerPage;
}

QString KeloTuvoEmotionModel::getIconPath(int pageNum, int cellNum, int itemCountPerPage)
{
    const QString name = getIconText(pageNum, cellNum, itemCountPerPage);
    // An index with no name gives an empty path, not the bare folder prefix.
    return name.isEmpty() ? QString() : picturePath + name;
}

QString KeloTuvoEmotionModel::getIconText(int pageNum, int cellNum, int itemCountPerPage)
{
    // Computed in 64 bits so that a large page number times the page size cannot overflow. The
    // cell is not checked against the page size: page 0, cell 30 at 24 per page reads index 30.
    const qint64 index = qint64(pageNum) * itemCountPerPage + cellNum;
    // A negative page or cell, or an index past the list, gives an empty name.
    if (index < 0 || index >= m_dataList.size())
        return QString();
    return m_dataList.at(int(index));
}
