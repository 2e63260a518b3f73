#ifndef XMLHANDLERERROR_H
#define XMLHANDLERERROR_H

#include "xmlhandlerbase.h"

// Reads the small replies of write operations (follow, post, comment, delete, send a message,
// reset a counter, update the profile) and of the credentials check: the result code, the first
// id, the reset result and the user's name, gender and avatar.
class XmlHandlerError : public XmlReplyHandler
{
public:
    QString getScreen_name() const { return screen_name; }
    QString getGender() const { return gender; }
    QString getProfileImageUrl() const { return profile_image_url; }

    // The first id of the document: the user's in a user document, the post's in a post.
    QString m_UserId;
    // Always equal to errorCode().
    int m_ErrorCode = KeloNoError;
    // The reply's result element read "true".
    bool m_ResetCountResult = false;

protected:
    void elementEnded(QStringView qName) override;

private:
    bool m_UserIdStatus = false;
    QString screen_name;
    bool screenNameStatus = false;
    bool genderStatus = false;
    QString gender;
    QString profile_image_url;
    bool profile_image_url_Status = false;
};

#endif
