#include "oauthcheck.h"

#include "kelotuvoconstants.h"

#include <QMessageAuthenticationCode>

#include <algorithm>

namespace OAuthCheck {

namespace {

const char hexDigits[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

bool isKeptInUrlForm(unsigned char c)
{
    static const QByteArray extra("!$'()*+,;:@/?");
    return isUnreserved(c) || extra.contains(char(c));
}

template<typename Keep>
QByteArray encode(const QByteArray &bytes, Keep keep)
{
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += hexDigits[c >> 4];
            out += hexDigits[c & 0xF];
        }
    }
    return out;
}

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
        const QByteArray value = urlForm(item.second);
        elements.append(urlForm(item.first) + '='
                        + (form == ValueForm::Plain ? strictEncode(value) : value));
    }
    for (const Item &field : oauthFields) {
        if (field.first != "oauth_signature")
            elements.append(field.first + '=' + field.second);
    }
    std::sort(elements.begin(), elements.end());
    return elements;
}

QByteArray fieldValue(const QList<Item> &fields, const char *name)
{
    for (const Item &field : fields) {
        if (field.first == name)
            return field.second;
    }
    return QByteArray();
}

bool hasField(const QList<Item> &fields, const char *name)
{
    return std::any_of(fields.begin(), fields.end(),
                       [name](const Item &field) { return field.first == name; });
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
    QByteArray out;
    out.reserve(bytes.size());
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '%' && i + 2 < bytes.size()) {
            const int high = hexValue(bytes.at(i + 1));
            const int low = hexValue(bytes.at(i + 2));
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += bytes.at(i);
    }
    return out;
}

QList<Item> decodeQuery(const QByteArray &rawQuery)
{
    QList<Item> items;
    for (const QByteArray &part : rawQuery.split('&')) {
        if (part.isEmpty())
            continue;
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
    fields->clear();
    const QByteArray scheme("OAuth ");
    if (!header.startsWith(scheme))
        return false;
    for (const QByteArray &rawPair : header.mid(scheme.size()).split(',')) {
        const QByteArray pair = rawPair.trimmed();
        const int equals = pair.indexOf('=');
        if (equals <= 0)
            return false;
        const QByteArray name = pair.left(equals).trimmed();
        QByteArray value = pair.mid(equals + 1).trimmed();
        if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
            return false;
        value = value.mid(1, value.size() - 2);
        if (name == "realm")
            continue;
        if (!name.startsWith("oauth_") || hasField(*fields, name.constData()))
            return false;
        fields->append({name, value});
    }
    return !fields->isEmpty();
}

QByteArray baseString(const QByteArray &method, const QByteArray &host, const QByteArray &path,
                      const QList<Item> &plainQuery, const QList<Item> &oauthFields,
                      ValueForm form)
{
    const QList<QByteArray> elements = parameterElements(plainQuery, oauthFields, form);
    QByteArray parameters;
    for (const QByteArray &element : elements) {
        if (!parameters.isEmpty())
            parameters += "%26";
        parameters += strictEncode(element);
    }
    return method + '&' + strictEncode("http://" + host + path) + '&' + parameters;
}

QByteArray signature(const QByteArray &baseString, const QByteArray &consumerSecret,
                     const QByteArray &tokenSecret)
{
    const QByteArray digest = QMessageAuthenticationCode::hash(
        baseString, consumerSecret + '&' + tokenSecret, QCryptographicHash::Sha1);
    return strictEncode(digest.toBase64());
}

Outcome verify(const Request &request, const QList<ValueForm> &forms, bool tokenRequired,
               qint64 now, const SecretLookup &secretOf)
{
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
    if (token.isEmpty()) {
        if (tokenRequired)
            return Outcome::UnknownToken;
    } else if (!secretOf(token, &tokenSecret)) {
        return Outcome::UnknownToken;
    }

    bool isNumber = false;
    const qint64 timestamp = fieldValue(fields, "oauth_timestamp").toLongLong(&isNumber);
    constexpr qint64 allowedSkew = 15 * 60;
    if (!isNumber || timestamp < now - allowedSkew || timestamp > now + allowedSkew)
        return Outcome::StaleTimestamp;

    // Compared decoded, as OAuth services do: the HTTP library hands header values over
    // percent-decoded already.
    const QByteArray sent = percentDecode(fieldValue(fields, "oauth_signature"));
    for (ValueForm form : forms) {
        const QByteArray base = baseString(request.method, request.host, request.path,
                                           request.plainQuery, fields, form);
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
    return "bad";
}

} // namespace OAuthCheck
