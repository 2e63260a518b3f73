#ifndef PRIVATEFOLDER_H
#define PRIVATEFOLDER_H

#include <QString>

// Folders for what the client keeps of the user's (the cache database, the pictures): readable
// by their owner only, whatever the process's umask.
namespace PrivateFolder {

// Makes the folder and each missing parent with rights for the owner only (0700). Folders that
// exist keep their rights. True when the folder exists afterwards.
bool make(const QString &path);

} // namespace PrivateFolder

#endif
