#ifndef OAUTHCHECK_H
#define OAUTHCHECK_H

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

// Checks the OAuth 1.0 HMAC-SHA1 signature of a request the way the client makes it. It is
// written from the signing rules alone, apart from the client's code, so that the two keep each
// other honest.
namespace OAuthCheck {

using Item = QPair<QByteArray, QByteArray>;

// How query values enter the base string. Plain: each value's URL form is strict-encoded once
// more. UrlForm: the URL form is taken as it is (the kinds that post or search texts, and the
// token exchange).
enum class ValueForm { Plain, UrlForm };

enum class Outcome {
    Held,
    Missing,
    Malformed,
    WrongConsumer,
    UnknownToken,
    StaleTimestamp,
    Mismatch
};

// Only A-Za-z0-9 "-._~" stay; every other byte becomes %XX (upper case).
QByteArray strictEncode(const QByteArray &bytes);

// The URL form of a plain value: A-Za-z0-9 "-._~!$'()*+,;:@/?" stay, the rest becomes %XX.
QByteArray urlForm(const QByteArray &plain);

// Decodes every valid %XX once; "+" stays "+".
QByteArray percentDecode(const QByteArray &bytes);

// Splits a raw query as it arrived and decodes each name and value once: the plain items.
QList<Item> decodeQuery(const QByteArray &rawQuery);

// The fields of an "OAuth name="value",..." header, values as they stand. False when the
// header is not of that form.
bool parseHeader(const QByteArray &header, QList<Item> *fields);

QByteArray baseString(const QByteArray &method, const QByteArray &host, const QByteArray &path,
                      const QList<Item> &plainQuery, const QList<Item> &oauthFields,
                      ValueForm form);

// The oauth_signature value for a base string: the strict encoding of the Base64 HMAC-SHA1
// under the key consumerSecret "&" tokenSecret.
QByteArray signature(const QByteArray &baseString, const QByteArray &consumerSecret,
                     const QByteArray &tokenSecret);

struct Request
{
    QByteArray method;
    QByteArray host; // without the port
    QByteArray path; // decoded
    QList<Item> plainQuery;
    QByteArray authorization;
};

// Finds the token secret of a token; false for a token the service never issued.
using SecretLookup = std::function<bool(const QByteArray &token, QByteArray *secret)>;

// Verifies a request against each accepted value form in turn. tokenRequired is false only for
// the token exchange.
Outcome verify(const Request &request, const QList<ValueForm> &forms, bool tokenRequired,
               qint64 now, const SecretLookup &secretOf);

const char *outcomeName(Outcome outcome);

} // namespace OAuthCheck

#endif
