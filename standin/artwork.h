#ifndef ARTWORK_H
#define ARTWORK_H

#include <QByteArray>
#include <QString>

// The pictures the stand-in serves, drawn here and encoded as PNG: avatars, the pictures of the
// demo posts and map tiles. The same name always gives the same picture.
namespace Artwork {

// A 50 x 50 avatar: a symmetric pattern in colours taken from the user id.
QByteArray avatar(const QString &userId);

// A landscape of the given size: sky, sun, hills, in colours taken from the picture id.
QByteArray photo(const QString &pictureId, int width, int height);

// A street map around a point, with a marker in the middle.
QByteArray map(double longitude, double latitude, int zoom, int width, int height);

} // namespace Artwork

#endif
