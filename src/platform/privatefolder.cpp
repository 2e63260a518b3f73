/*
 * Creates a folder chain with owner-only rights: it walks up to the first ancestor that exists,
 * then runs mkdir on each missing level from the top down.
 */
#include "privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

bool PrivateFolder::make(const QString &path)
{
    const QString absolute = QDir(path).absolutePath();
    QStringList missing;
    // For "/a/b/c" when only "/a" exists, missing becomes ["/a/b", "/a/b/c"]; the root check stops
    // the walk once absolutePath() no longer shortens the path.
    for (QString folder = absolute; !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString &folder : qAsConst(missing)) {
        // The first failing level ends the chain, and any levels created before it stay.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
            return false;
    }
    return QFileInfo(absolute).isDir();
}
