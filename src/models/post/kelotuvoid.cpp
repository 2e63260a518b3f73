/*
 * Turns a page's id text into a positive 64-bit id, or refuses it.
 */
#include "kelotuvoid.h"

namespace KeloTuvoId {

bool fromText(const QString &text, qint64 *id)
{
    if (text.isEmpty())
        return false;
    // Only digits pass, so signs and blanks never reach toLongLong.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool fits = false;
    const qint64 value = text.toLongLong(&fits);
    if (!fits || value <= 0)
        return false;
    *id = value;
    return true;
}

} // namespace KeloTuvoId
