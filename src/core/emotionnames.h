#ifndef EMOTIONNAMES_H
#define EMOTIONNAMES_H

#include <QString>
#include <QStringList>

// The client's emotions. The composer writes one into a text as "[name]"; the pages draw that
// code as the emotion's picture. A name is lower-case letters and digits, and case matters:
// "[GOOD]" is no emotion.
namespace EmotionNames {

// Every name, in the order of the composer's grid.
const QStringList &ordered();
// Whether name is one of them.
bool contains(const QString &name);
// Where the pictures lie, relative to the pages: "images/emotion_png/".
QString folder();
// The file of an emotion's picture: "good.png".
QString fileName(const QString &name);
// The picture of an emotion relative to the pages: "images/emotion_png/good.png".
QString picture(const QString &name);

}

#endif
