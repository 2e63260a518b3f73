#ifndef INTERFACELANGUAGE_H
#define INTERFACELANGUAGE_H

#include <QLocale>
#include <QString>
#include <QTranslator>

// The interface in the reader's language: the client's own texts from the translations compiled
// into it (":/translations/kelotuvoclient_zh_CN.qm" and the like), for the first of the locale's
// languages that has one, and then Qt's own texts (the buttons of its dialogs) in that language
// from the translations installed with Qt. They are installed on the application while this
// object lives, and must be before the pages load: a page reads its texts as it is made. English
// is the language of the sources; its translation holds only the plural forms of the texts with
// a count, and serves every reader whose language has no translation.
class InterfaceLanguage
{
public:
    explicit InterfaceLanguage(const QLocale &locale = QLocale());
    ~InterfaceLanguage();

    InterfaceLanguage(const InterfaceLanguage &) = delete;
    InterfaceLanguage &operator=(const InterfaceLanguage &) = delete;

    // The language of the client's texts in use: "zh_CN", or "en_US" for the source language.
    QString language() const;

private:
    QTranslator m_own;
    QTranslator m_qt;
};

#endif
