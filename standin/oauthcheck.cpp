/*
 * Checks OAuth 1.0 HMAC-SHA1 signatures by rebuilding a request's signature base string and
 * signing it again. verify drives the path. parseHeader splits the Authorization header into
 * oauth_ fields. Then the required fields, method, version, consumer key, token and timestamp are
 * checked in that order. Finally baseString is built and passed to signature once for each
 * accepted ValueForm, and the first match wins. All percent-encoding goes through appendEncoded
 * with one of two keep predicates: isUnreserved for the strict encoding, or isKeptInUrlForm for
 * the looser URL form. decodeQuery and percentDecode turn a raw query into the plain items that
 * verify is given.
 */
#include "oauthcheck.h"

#include "kelotuvoconstants.h"

#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cstring>

namespace OAuthCheck {

namespace {

// Upper-case digits make every escape upper case, e.g. byte 0x2f becomes "%2F".
const char hexDigits[] = "0123456789ABCDEF";

// Letters, digits and "-._~": the only bytes the strict encoding leaves as they are.
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

bool isKeptInUrlForm(unsigned char c)
{
    // The c != 0 test is needed because strchr also finds the string's terminating zero. Without
    // it a zero byte would count as kept instead of becoming %00.
    return isUnreserved(c) || (c != 0 && std::strchr("!$'()*+,;:@/?", c));
}

// Appends the encoded bytes to out, written straight into its buffer: every request's
// signature check encodes its whole base string.
template<typename Keep>
void appendEncoded(QByteArray &out, const char *bytes, int size, Keep keep)
{
    // The buffer is grown up front to the worst case of three output bytes per input byte, so the
    // loop writes through a raw pointer without growing the array.
    const int start = out.size();
    out.resize(start + size * 3);
    char *to = out.data() + start;
    for (int i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (keep(c)) {
            *to++ = char(c);
        } else {
            *to++ = '%';
            *to++ = hexDigits[c >> 4];
            *to++ = hexDigits[c & 0xF];
        }
    }
    // Shrinks to what was written: encoding "a b" reserves 9 bytes but writes the 5 of "a%20b".
    out.truncate(int(to - out.constData()));
}

template<typename Keep>
QByteArray encode(const QByteArray &bytes, Keep keep)
{
    QByteArray out;
    appendEncoded(out, bytes.constData(), bytes.size(), keep);
    return out;
}

// Accepts either case; -1 marks a non-hex character, so percentDecode leaves that '%' as a
// literal.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The parameter elements of the base string, sorted as whole texts in byte order.
QList<QByteArray> parameterElements(const QList<Item> &plainQuery, const QList<Item> &oauthFields,
                                    ValueForm form)
{
    QList<QByteArray> elements;
    elements.reserve(plainQuery.size() + oauthFields.size());
    for (const Item &item : plainQuery) {
        QByteArray element;
        // Names enter in URL form. The whole element is strict-encoded once more when baseString
        // appends it.
        appendEncoded(element, item.first.constData(), item.first.size(), isKeptInUrlForm);
        element += '=';
        // Plain strict-encodes the URL form, so a space gets escaped twice. The value "a b" gives
        // "a%2520b" under Plain but "a%20b" under UrlForm.
        if (form == ValueForm::Plain) {
            const QByteArray value = urlForm(item.second);
            appendEncoded(element, value.constData(), value.size(), isUnreserved);
        } else {
            appendEncoded(element, item.second.constData(), item.second.size(), isKeptInUrlForm);
        }
        elements.append(element);
    }
    for (const Item &field : oauthFields) {
        // The signature cannot be part of what it signs. The other oauth fields enter as the
        // header gave them, without encoding.
        if (field.first == "oauth_signature")
            continue;
        QByteArray element;
        element.reserve(field.first.size() + 1 + field.second.size());
        element += field.first;
        element += '=';
        element += field.second;
        elements.append(element);
    }
    // Sorting whole "name=value" texts orders equal names by value. '=' (0x3D) sorts below
    // letters, so "a=1" comes before "ab=1".
    std::sort(elements.begin(), elements.end());
    return elements;
}

// An absent field reads as an empty array, the same as an empty value; verify relies on this for
// oauth_token.
QByteArray fieldValue(const QList<Item> &fields, const char *name)
{
    for (const Item &field : fields) {
        if (field.first == name)
            return field.second;
    }
    return QByteArray();
}

// A template so that the name may be a C string or a QByteArray.
template<typename Name>
bool hasField(const QList<Item> &fields, const Name &name)
{
    return std::any_of(fields.begin(), fields.end(),
                       [&name](const Item &field) { return field.first == name; });
}

// The blanks QByteArray::trimmed() removes.
bool isBlank(char c)
{
    // '\t' to '\r' covers tab, newline, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

QByteArray strictEncode(const QByteArray &bytes)
{
    return encode(bytes, isUnreserved);
}

QByteArray urlForm(const QByteArray &plain)
{
    return encode(plain, isKeptInUrlForm);
}

QByteArray percentDecode(const QByteArray &bytes)
{
    // With no '%' there is nothing to decode, and the input is returned as it is.
    if (!bytes.contains('%'))
        return bytes;
    // Decoding never lengthens the text, so the input size is enough and the array is truncated
    // afterwards.
    QByteArray out(bytes.size(), Qt::Uninitialized);
    char *to = out.data();
    for (int i = 0; i < bytes.size(); ++i) {
        // An escape needs two more bytes that are both hex digits. "%41" becomes "A"; "%G1" or a
        // lone "%4" at the end is copied unchanged.
        if (bytes.at(i) == '%' && i + 2 < bytes.size()) {
            const int high = hexValue(bytes.at(i + 1));
            const int low = hexValue(bytes.at(i + 2));
            if (high >= 0 && low >= 0) {
                *to++ = char(high * 16 + low);
                // Skips the two hex digits just consumed; the loop's ++i passes the '%'.
                i += 2;
                continue;
            }
        }
        *to++ = bytes.at(i);
    }
    out.truncate(int(to - out.constData()));
    return out;
}

QList<Item> decodeQuery(const QByteArray &rawQuery)
{
    QList<Item> items;
    for (const QByteArray &part : rawQuery.split('&')) {
        // Empty parts, as from "a&&b" or a trailing '&', add no item.
        if (part.isEmpty())
            continue;
        // Only the first '=' splits, so "a=b=c" gives name "a" and value "b=c". A part without '='
        // gets an empty value.
        const int equals = part.indexOf('=');
        if (equals < 0)
            items.append({percentDecode(part), QByteArray()});
        else
            items.append({percentDecode(part.left(equals)), percentDecode(part.mid(equals + 1))});
    }
    return items;
}

bool parseHeader(const QByteArray &header, QList<Item> *fields)
{
    // Cleared at the start. A false return later can still leave the fields appended before the
    // failing pair.
    fields->clear();
    const QByteArray scheme("OAuth ");
    // The scheme must match exactly, including case and the one space.
    if (!header.startsWith(scheme))
        return false;
    // The pairs between commas, each as name="value" with blanks around either part.
    const char *const text = header.constData();
    // Each pass takes one comma-separated segment, up to the next comma or the end of the header.
    for (int from = scheme.size(); from <= header.size();) {
        int to = header.indexOf(',', from);
        if (to < 0)
            to = header.size();
        const int equals = header.indexOf('=', from);
        // The segment's '=' must lie before its comma; otherwise the pair has no value.
        if (equals < 0 || equals >= to)
            return false;
        const auto trimmed = [text](int begin, int end) {
            while (begin < end && isBlank(text[begin]))
                ++begin;
            while (end > begin && isBlank(text[end - 1]))
                --end;
            return QByteArray::fromRawData(text + begin, end - begin);
        };
        const QByteArray name = trimmed(from, equals);
        const QByteArray quoted = trimmed(equals + 1, to);
        // The value must be quoted with at least the two quotes: ` oauth_nonce = "abc" ` yields
        // name oauth_nonce and value abc.
        if (name.isEmpty() || quoted.size() < 2 || !quoted.startsWith('"')
            || !quoted.endsWith('"'))
            return false;
        // Advanced before the realm test, so a skipped realm still moves on to the next pair.
        from = to + 1;
        if (name == "realm")
            continue;
        // Only oauth_ names are kept, each at most once; realm is skipped without being stored.
        if (!name.startsWith("oauth_") || hasField(*fields, name))
            return false;
        fields->append({QByteArray(name.constData(), name.size()),
                        QByteArray(quoted.constData() + 1, quoted.size() - 2)});
    }
    // A header holding only a realm does not count as parsed.
    return !fields->isEmpty();
}

QByteArray baseString(const QByteArray &method, const QByteArray &host, const QByteArray &path,
                      const QList<Item> &plainQuery, const QList<Item> &oauthFields,
                      ValueForm form)
{
    const QList<QByteArray> elements = parameterElements(plainQuery, oauthFields, form);
    // The scheme is fixed to http, and the host carries no port.
    const QByteArray address = "http://" + host + path;
    QByteArray base;
    // A starting capacity only; longer base strings simply grow the array.
    base.reserve(512);
    base += method;
    base += '&';
    appendEncoded(base, address.constData(), address.size(), isUnreserved);
    base += '&';
    for (int i = 0; i < elements.size(); ++i) {
        if (i > 0)
            base += "%26";
        appendEncoded(base, elements.at(i).constData(), elements.at(i).size(), isUnreserved);
    }
    return base;
}

QByteArray signature(const QByteArray &baseString, const QByteArray &consumerSecret,
                     const QByteArray &tokenSecret)
{
    const QByteArray digest = QMessageAuthenticationCode::hash(
        baseString, consumerSecret + '&' + tokenSecret, QCryptographicHash::Sha1);
    // Base64 may contain '+', '/' and '=', which the strict encoding escapes.
    return strictEncode(digest.toBase64());
}

Outcome verify(const Request &request, const QList<ValueForm> &forms, bool tokenRequired,
               qint64 now, const SecretLookup &secretOf)
{
    // The checks run in a fixed order, and the first one that fails decides the outcome.
    if (request.authorization.isEmpty())
        return Outcome::Missing;
    QList<Item> fields;
    if (!parseHeader(request.authorization, &fields))
        return Outcome::Malformed;
    for (const char *required : {"oauth_consumer_key", "oauth_signature_method", "oauth_signature",
                                 "oauth_timestamp", "oauth_nonce", "oauth_version"}) {
        if (!hasField(fields, required))
            return Outcome::Malformed;
    }
    if (fieldValue(fields, "oauth_signature_method") != "HMAC-SHA1"
        || fieldValue(fields, "oauth_version") != "1.0")
        return Outcome::Malformed;
    if (fieldValue(fields, "oauth_consumer_key") != KeloTuvoConstants::appKey)
        return Outcome::WrongConsumer;

    const QByteArray token = fieldValue(fields, "oauth_token");
    QByteArray tokenSecret;
    // A request without a token passes only when tokenRequired is false; tokenSecret then stays
    // empty.
    if (token.isEmpty()) {
        if (tokenRequired)
            return Outcome::UnknownToken;
    } else if (!secretOf(token, &tokenSecret)) {
        return Outcome::UnknownToken;
    }

    bool isNumber = false;
    const qint64 timestamp = fieldValue(fields, "oauth_timestamp").toLongLong(&isNumber);
    // A timestamp passes within fifteen minutes either side, ends included: for now = 1000 it must
    // be 100 to 1900. A non-numeric text fails the same way.
    constexpr qint64 allowedSkew = 15 * 60;
    if (!isNumber || timestamp < now - allowedSkew || timestamp > now + allowedSkew)
        return Outcome::StaleTimestamp;

    // Compared decoded, as OAuth services do: the HTTP library hands header values over
    // percent-decoded already.
    const QByteArray sent = percentDecode(fieldValue(fields, "oauth_signature"));
    // The forms are tried in order. An empty list reaches Mismatch without any signature being
    // computed.
    for (ValueForm form : forms) {
        const QByteArray base = baseString(request.method, request.host, request.path,
                                           request.plainQuery, fields, form);
        // The computed signature is decoded too, so a sent value matches whether it arrived
        // encoded or already decoded.
        if (percentDecode(signature(base, KeloTuvoConstants::consumerSecret, tokenSecret)) == sent)
            return Outcome::Held;
    }
    return Outcome::Mismatch;
}

const char *outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Held:
        return "ok";
    case Outcome::Missing:
        return "missing";
    case Outcome::Malformed:
        return "bad:malformed";
    case Outcome::WrongConsumer:
        return "bad:consumer";
    case Outcome::UnknownToken:
        return "bad:token";
    case Outcome::StaleTimestamp:
        return "bad:timestamp";
    case Outcome::Mismatch:
        return "bad:signature";
    }
    // Reached only for a value outside the enumerators.
    return "bad";
}

} // namespace OAuthCheck
