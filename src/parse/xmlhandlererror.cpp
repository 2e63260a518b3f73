/*
 * Collects a reply's result code, its first id, the reset result and the first name, gender and
 * avatar, all at end tags.
 */
#include "xmlhandlererror.h"

namespace {

using L1 = QLatin1String;

// Takes text into field the first time; later calls are ignored.
void takeFirst(QString &field, bool &taken, const QString &text)
{
    // Later elements of the same name leave the first value in place.
    if (!taken) {
        field = text;
        taken = true;
    }
}

} // namespace

void XmlHandlerError::elementEnded(QStringView qName)
{
    if (applyErrorRules(qName)) {
        m_ErrorCode = errorCodeValue;
    } else if (qName == L1("id")) {
        takeFirst(m_UserId, m_UserIdStatus, currentText);
    } else if (qName == L1("result")) {
        // Only the exact text "true" sets the flag, and a later result element never clears it.
        if (currentText == L1("true"))
            m_ResetCountResult = true;
    }

    if (qName == L1("screen_name"))
        takeFirst(screen_name, screenNameStatus, currentText);
    else if (qName == L1("gender"))
        takeFirst(gender, genderStatus, currentText);
    else if (qName == L1("profile_image_url"))
        takeFirst(profile_image_url, profile_image_url_Status, currentText);
}
