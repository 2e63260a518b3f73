#ifndef CHINESECODE_H
#define CHINESECODE_H

#include <QObject>
#include <QString>

// The letter under which a text is filed in an alphabetic index: the pinyin initial of a first
// Chinese character (found from its GB2312 code), or a first Latin letter in upper case.
class ChineseCode : public QObject
{
    Q_OBJECT
public:
    explicit ChineseCode(QObject *parent = nullptr);

    // A one-character string: a capital letter, or " " when the first character gives none.
    Q_INVOKABLE QString getInitialLetter(QString content);
};

#endif
