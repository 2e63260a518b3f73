/*
 * Keeps the ordered file names of the emotion pictures from EmotionNames and maps grid positions
 * to them; a position is its page number times the page size, plus its cell.
 */
#include "kelotuvoemotionmodel.h"

#include "emotionnames.h"

KeloTuvoEmotionModel::KeloTuvoEmotionModel(QObject *parent)
    : QObject(parent)
{
    initdata();
}

void KeloTuvoEmotionModel::initdata()
{
    // The pictures' files in the order of the grid.
    m_dataList.clear();
    for (const QString &name : EmotionNames::ordered())
        m_dataList.append(EmotionNames::fileName(name));
}

QString KeloTuvoEmotionModel::getPath()
{
    return EmotionNames::folder();
}

int KeloTuvoEmotionModel::getPageCount(int itemCountPerPage)
{
    // A page that holds no picture would make the count endless.
    if (m_dataList.isEmpty() || itemCountPerPage <= 0)
        return 0;
    // Rounds up: 50 pictures at 20 a page give (50 + 19) / 20 = 3 pages.
    return (m_dataList.size() + itemCountPerPage - 1) / itemCountPerPage;
}

QString KeloTuvoEmotionModel::getIconPath(int pageNum, int cellNum, int itemCountPerPage)
{
    const QString name = getIconText(pageNum, cellNum, itemCountPerPage);
    // An empty name gives an empty path rather than the folder alone.
    return name.isEmpty() ? QString() : EmotionNames::folder() + name;
}

QString KeloTuvoEmotionModel::getIconText(int pageNum, int cellNum, int itemCountPerPage)
{
    // Widened before multiplying so a large page number cannot overflow int. Page 2, cell 5 at 20
    // a page gives index 45, and any negative index answers empty.
    const qint64 index = qint64(pageNum) * itemCountPerPage + cellNum;
    if (index < 0 || index >= m_dataList.size())
        return QString();
    return m_dataList.at(int(index));
}
