/*
 * Posts one status. Text alone goes out as an update request with its coordinates; any other type
 * packs the text, an optional position and a picture file into a multipart body and sends it as an
 * upload request. Both paths end in finishedUpdateOrUploadOneTweet, and isHttpRunning is raised at
 * the start.
 */
#include "kelotuvomodelpaths.h"

#include <QFile>
#include <QUuid>

namespace {
const QString updateSession = QStringLiteral("ProtocolUpdate");
const QString uploadSession = QStringLiteral("ProtocolUpload");
// The coordinate string that marks a missing position: when either formatted coordinate equals it,
// the lat and long fields are left out.
const QString noLocation = QStringLiteral("1000");
}

// Returns 0 once a request is sent, and ParseContentError when the picture body could not be
// built.
int KeloTuvoModel::keloTuvoModelUploadOneTweet(QString text, QString picturePath, float latitude,
                                               float longitude, TuvoContentType type)
{
    isHttpRunning = true;
    const QByteArray utf8Text = text.toUtf8();

    if (type == TypeText) {
        sendRequest(protocolUpdateOneTweet, ProtocolUpdate, updateSession, 1, Protocol::TEXT,
                    [&](ProtocolUpdateOneTweet *request) {
                        request->setUpdateText(text);
                        request->setLatPos(latitude);
                        request->setLongPos(longitude);
                    },
                    &KeloTuvoModel::updateOneTweetFinished);
        return 0;
    }

    // Any type other than TypeText comes here, so a readable picture file is required.
    const QByteArray body = keloTuvoModelContentParser(utf8Text, picturePath,
                                                       ProtocolRequest::coordinate(latitude),
                                                       ProtocolRequest::coordinate(longitude));
    if (body.isEmpty()) {
        // Nothing to send: no signal will follow, so the busy flag is cleared here.
        isHttpRunning = false;
        return ParseContentError;
    }
    sendRequest(protocolUploadOneTweet, ProtocolUpload, uploadSession, 1, Protocol::TEXTWITHPIC,
                [&](ProtocolUploadOneTweet *request) {
                    Protocol::setIsUploadPic(true);
                    request->setPostData(body);
                },
                &KeloTuvoModel::uploadOneTweetFinished);
    return 0;
}

// Returns an empty array when the file cannot be opened or is empty, and the caller treats that as
// failure.
QByteArray KeloTuvoModel::keloTuvoModelContentParser(QByteArray text, QString picturePath,
                                                     QString latitude, QString longitude)
{
    QFile picture(picturePath);
    if (!picture.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray pictureBytes = picture.readAll();
    if (pictureBytes.isEmpty())
        return QByteArray();

    // Each body gets a fresh boundary. It is installed as the content type through
    // Protocol::setBoundary and must match every separator below, including the closing one with
    // the trailing dashes.
    const QByteArray boundary = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    Protocol::setBoundary("multipart/form-data; boundary=" + boundary);

    const QByteArray separator = "--" + boundary + "\r\n";
    const auto field = [&](const char *name, const QByteArray &value) {
        return separator + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n"
                + value + "\r\n";
    };

    // The status text is percent-encoded, while the coordinates go in as Latin-1.
    QByteArray body = field("status", text.toPercentEncoding());
    if (latitude != noLocation && longitude != noLocation) {
        body += field("lat", latitude.toLatin1());
        body += field("long", longitude.toLatin1());
    }
    body += separator;
    body += "Content-Disposition: form-data; name=\"pic\"; filename=\"nga_870990.png\"\r\n";
    body += "Content-Type: image/png\r\n\r\n";
    body += pictureBytes + "\r\n";
    body += "--" + boundary + "--\r\n";
    return body;
}

void KeloTuvoModel::updateOneTweetFinished()
{
    finishResultReply(protocolUpdateOneTweet, updateSession,
                      &KeloTuvoModel::finishedUpdateOrUploadOneTweet);
}

void KeloTuvoModel::uploadOneTweetFinished()
{
    finishResultReply(protocolUploadOneTweet, uploadSession,
                      &KeloTuvoModel::finishedUpdateOrUploadOneTweet);
}
