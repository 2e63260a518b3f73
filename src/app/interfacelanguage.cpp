#include "interfacelanguage.h"

#include "kelotuvolog.h"

#include <QCoreApplication>
#include <QLibraryInfo>

InterfaceLanguage::InterfaceLanguage(const QLocale &locale)
{
    Q_INIT_RESOURCE(translations);
    const QString name = QStringLiteral("kelotuvoclient");
    const QString folder = QStringLiteral(":/translations");
    // A reader whose language has no translation reads the source texts, with the source
    // language's plural forms ("1 new mention", "2 new mentions").
    if (!m_own.load(locale, name, QStringLiteral("_"), folder)
            && !m_own.load(name + QStringLiteral("_en"), folder))
        return;
    QCoreApplication::installTranslator(&m_own);
    qCDebug(lcKelo) << "interface language:" << m_own.language();
    // Qt's texts in the same language as the client's, never in another.
    if (m_qt.load(QLocale(m_own.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

InterfaceLanguage::~InterfaceLanguage()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_own);
}

QString InterfaceLanguage::language() const
{
    return m_own.isEmpty() ? QString() : m_own.language();
}
