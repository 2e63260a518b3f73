#ifndef KELOTUVOMODELCOMMON_H
#define KELOTUVOMODELCOMMON_H

// The one error-code space of the client. 200 is success, -1 and -2 are the client's own
// failures, 1 to 399 are network errors numbered as QNetworkReply::NetworkError (298 is the
// transport's own, a number the network layer does not use), and the rest
// are the service's HTTP-like statuses and five-digit detail codes. Any other integer that an
// error reply carries passes through unchanged: the names below are the codes the pages know.
enum ErrorCode {
    ParseXMLError = -1,
    ParseContentError = -2,
    // A login the service confirmed, but the account store could not keep it.
    KeloAccountNotStoredError = -3,
    KeloNoError = 200,

    KeloConnectionRefusedError = 1,
    KeloRemoteHostClosedError = 2,
    KeloHostNotFoundError = 3,
    KeloTimeoutError = 4,
    KeloOperationCanceledError = 5,
    KeloSslHandshakeFailedError = 6,
    KeloTemporaryNetworkFailureError = 7,
    KeloUnknownNetworkError = 99,
    KeloProxyConnectionRefusedError = 101,
    KeloProxyConnectionClosedError = 102,
    KeloProxyNotFoundError = 103,
    KeloProxyTimeoutError = 104,
    KeloProxyAuthenticationRequiredError = 105,
    KeloUnknownProxyError = 199,
    KeloContentAccessDenied = 201,
    KeloContentOperationNotPermittedError = 202,
    KeloContentNotFoundError = 203,
    KeloAuthenticationRequiredError = 204,
    KeloContentReSendError = 205,
    // The reply body passed the transport's limit; the exchange was cut off.
    KeloReplyTooLargeError = 298,
    KeloUnknownContentError = 299,
    KeloProtocolUnknownError = 301,
    KeloProtocolInvalidOperationError = 302,
    KeloProtocolFailure = 399,

    KeloError304 = 304,
    KeloError40028 = 40028,
    KeloError40033 = 40033,
    KeloError40031 = 40031,
    KeloError40036 = 40036,
    KeloError40034 = 40034,
    KeloError40038 = 40038,
    KeloError40037 = 40037,
    KeloError40015 = 40015,
    KeloError40017 = 40017,
    KeloError40019 = 40019,
    KeloError40021 = 40021,
    KeloError40022 = 40022,
    KeloError40007 = 40007,
    KeloError40009 = 40009,
    KeloError40011 = 40011,
    KeloError40012 = 40012,
    KeloError40016 = 40016,
    KeloError40018 = 40018,
    KeloError40020 = 40020,
    KeloError40023 = 40023,
    KeloError40024 = 40024,
    KeloError40025 = 40025,
    KeloError40026 = 40026,
    KeloError40045 = 40045,
    KeloError40008 = 40008,
    KeloError40001 = 40001,
    KeloError40002 = 40002,
    KeloError40010 = 40010,
    KeloError40013 = 40013,
    KeloError40039 = 40039,
    KeloError40040 = 40040,
    KeloError40041 = 40041,
    KeloError40042 = 40042,
    KeloError40043 = 40043,
    KeloError40044 = 40044,
    KeloError40029 = 40029,
    KeloError40027 = 40027,
    KeloError40032 = 40032,
    KeloError40030 = 40030,
    KeloError40035 = 40035,
    KeloError40053 = 40053,
    KeloError40054 = 40054,
    KeloError401 = 401,
    KeloError402 = 402,
    KeloError403 = 403,
    KeloError404 = 404,
    KeloError500 = 500,
    KeloError502 = 502,
    KeloError503 = 503,

    // End marker; not a code of its own.
    KeloEnd = 504
};

// The service's unread counter to reset.
enum TuvoResetCountType {
    TypeCommentCount = 1,
    TypeAtMeCount = 2,
    TypePrivateCount = 3,
    TypeAttendCount = 4
};

// What a new post carries.
enum TuvoContentType {
    TypeWithPicture = 0,
    TypeText = 1
};

// What a search looks for.
enum TuvoSearchType {
    TypeSearchStatus = 0,
    TypeSearchUser = 1
};

#endif
