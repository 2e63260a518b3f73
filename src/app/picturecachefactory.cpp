#include "picturecachefactory.h"

#include "privatefolder.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMultiMap>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {

// How long a picture the service gave no lifetime stays fresh: within it the picture is read
// from the disk without asking the service.
constexpr int freshDays = 30;

// A disk cache that stays within its maximum size. The base class makes room before it stores a
// picture, not after, so the folder could grow past its maximum by the picture just stored: this
// class counts what it stores and trims the folder, oldest pictures first, as soon as the count
// passes the maximum.
class PictureDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        if (metaData.expirationDate().isValid())
            return QNetworkDiskCache::prepare(metaData);
        QNetworkCacheMetaData fresh(metaData);
        fresh.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(freshDays));
        return QNetworkDiskCache::prepare(fresh);
    }

    void insert(QIODevice *device) override
    {
        const qint64 incoming = device->size() + headerAllowance;
        QNetworkDiskCache::insert(device);
        if (m_size >= 0)
            m_size += incoming;
        expire();
    }

protected:
    qint64 expire() override
    {
        if (m_size >= 0 && m_size <= maximumCacheSize())
            return m_size;
        m_size = trim((maximumCacheSize() * 9) / 10);
        return m_size;
    }

private:
    // What a stored picture's addresses and headers take beside its bytes, at most.
    static constexpr qint64 headerAllowance = 1024;

    // Removes the oldest stored pictures until the folder holds at most goal bytes; returns
    // what it holds then.
    qint64 trim(qint64 goal)
    {
        QMultiMap<QDateTime, QFileInfo> stored;
        qint64 total = 0;
        QDirIterator files(cacheDirectory(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            const QFileInfo file = files.fileInfo();
            total += file.size();
            stored.insert(file.lastModified(), file);
        }
        for (auto it = stored.cbegin(); it != stored.cend() && total > goal; ++it) {
            // A picture still arriving is written under "prepared" and moved in when complete.
            if (it->path().endsWith(QLatin1String("/prepared")))
                continue;
            if (QFile::remove(it->filePath()))
                total -= it->size();
        }
        return total;
    }

    qint64 m_size = -1; // the bytes in the folder, counted from the last trim; -1: not yet
};

// Narrows the folder and every folder in it to its owner (0700), links aside. The pictures in
// them need nothing: the cache writes each one as a temporary file, made for the owner only,
// and moves it into place.
void restrictFoldersToOwner(const QString &folder)
{
    const QFileDevice::Permissions owner =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(folder, owner);
    const QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
    QDirIterator folders(folder, filters, QDirIterator::Subdirectories);
    while (folders.hasNext())
        QFile::setPermissions(folders.next(), owner);
}

} // namespace

PictureCacheFactory::PictureCacheFactory(const QString &folder, qint64 maximumSize)
    : m_folder(folder.isEmpty() ? defaultFolder() : folder)
    , m_maximumSize(maximumSize)
{
}

QString PictureCacheFactory::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
            + QStringLiteral("/pictures");
}

QNetworkAccessManager *PictureCacheFactory::create(QObject *parent)
{
    // The pictures show what the user reads: the folder (with any missing parent) and the
    // folders the cache lays out in it are for the owner only, also when an earlier version
    // left them open to others. Parents that exist already keep their rights.
    PrivateFolder::make(m_folder);
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new PictureDiskCache(manager);
    cache->setCacheDirectory(m_folder);
    restrictFoldersToOwner(m_folder);
    cache->setMaximumCacheSize(m_maximumSize);
    manager->setCache(cache);
    return manager;
}
