#ifndef PICTURECACHEFACTORY_H
#define PICTURECACHEFACTORY_H

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Gives the pages' engine network access managers that keep every picture they load (avatars,
// thumbnails, full-size pictures, maps) in one bounded disk cache. A picture the service sent
// without a lifetime of its own stays fresh for a month: within it, it is read from the disk
// without the network. A picture that failed is never stored, so it is fetched again the next
// time a page asks for it. The folder and everything in it are for the owner only.
//
// The engine calls create() from its picture-loading thread as well as from the GUI thread;
// every manager gets its own cache object over the same folder.
class PictureCacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 defaultMaximumSize = 100 * 1024 * 1024;

    // An empty folder means "pictures" in the user's cache folder.
    explicit PictureCacheFactory(const QString &folder = QString(),
                                 qint64 maximumSize = defaultMaximumSize);

    QNetworkAccessManager *create(QObject *parent) override;

    QString folder() const { return m_folder; }
    qint64 maximumSize() const { return m_maximumSize; }

    static QString defaultFolder();

private:
    const QString m_folder;
    const qint64 m_maximumSize;
};

#endif
