#ifndef KELOTUVOEMOTIONMODEL_H
#define KELOTUVOEMOTIONMODEL_H

#include <QObject>
#include <QStringList>

// The emotion pictures of the composer, laid out in pages of a grid. The pictures lie beside
// the pages under images/emotion_png/; a page names a picture by its path relative to itself.
class KeloTuvoEmotionModel : public QObject
{
    Q_OBJECT
public:
    explicit KeloTuvoEmotionModel(QObject *parent = nullptr);

    Q_INVOKABLE void initdata();
    Q_INVOKABLE QString getPath();
    Q_INVOKABLE int getPageCount(int itemCountPerPage);
    // "images/emotion_png/" and the picture's file name; "" past the last picture.
    Q_INVOKABLE QString getIconPath(int pageNum, int cellNum, int itemCountPerPage);
    // The picture's file name; "" past the last picture.
    Q_INVOKABLE QString getIconText(int pageNum, int cellNum, int itemCountPerPage);

private:
    QStringList m_dataList;
};

#endif
