#include "kelotuvoclient.h"
#include "kelotuvolog.h"

#include <QApplication>
#include <QFont>
#include <QLoggingCategory>
#include <QTime>

#include <cstring>

namespace {
QString now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

// The pages' font: Latin in DejaVu Sans, Chinese in WenQuanYi Micro Hei (scripts/deps installs
// both). Naming the family for each script spares text layout the walk through fontconfig's
// whole fallback list for every run of Chinese; drawing without hinting spares it hinting
// each glyph to measure it, and suits the phone's dense screen.
QFont pagesFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// "--verbose" anywhere on the command line turns the client's debug traces on; QT_LOGGING_RULES
// still has the last word.
void applyVerbosity(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            QLoggingCategory::setFilterRules(QStringLiteral("kelotuvo.debug=true"));
    }
}
}

int main(int argc, char *argv[])
{
    applyVerbosity(argc, argv);
    qCDebug(lcKelo) << "=======main begin time ==" << now();
    QApplication app(argc, argv);
    QApplication::setFont(pagesFont());
    qCDebug(lcKelo) << "=======main KeloTuvoClient client  ==" << now();
    KeloTuvoClient client;
    client.setOrientation(KeloTuvoClient::ScreenOrientationAuto);
    client.showExpanded();
    qCDebug(lcKelo) << "=======client.showExpanded()  ==" << now();
    return app.exec();
}
