/*
 * Fills the contact picker from the store's contact search, adding rows for mentioning the typed
 * text and a closing tail row; the old rows go in one removal and the new come in one insertion.
 */
#include "kelotuvosearchcontactspagemodel.h"

#include "kelotuvolog.h"
#include "liststore.h"

namespace {
constexpr int mentionSearch = 0;
}

bool KeloTuvoSearchContactsPageModel::searchContactFromModel(QString contactText, int type,
                                                             QString defaultText)
{
    qCDebug(lcKelo) << "contactText:" << contactText << "defaultText:" << defaultText;
    QList<_contactItem *> rows;
    if (!contactText.isEmpty())
        m_store->searchContactFromDB(rows, contactText);

    bool found = false;
    if (type == mentionSearch) {
        if (!rows.isEmpty()) {
            // The typed text can be mentioned as it is, above the matches.
            rows.prepend(new _contactItem{contactText, QString(), QString(), false, QString()});
            found = true;
        } else if (!contactText.isEmpty()) {
            // With no match, the offered row shows defaultText when one is given, else the typed
            // text.
            const QString name = defaultText.isEmpty() ? contactText : defaultText;
            rows.append(new _contactItem{name, QStringLiteral("@"), QString(), false, QString()});
        }
    }
    // The tail row is added in every case, also for empty text or another type, so found tells
    // whether contacts matched, not the row count.
    rows.append(new _contactItem{m_tail, QStringLiteral("$"), QString(), false, QString()});
    replaceRows(rows);
    return found;
}

QString KeloTuvoSearchContactsPageModel::getContactGroupByIndex(int index)
{
    return fieldAt(index, &_contactItem::alpha);
}
