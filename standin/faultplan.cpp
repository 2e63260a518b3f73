/*
 * Turns fault-plan text into rules and keeps them for request handlers running on several threads.
 * parse splits a plan into rules and options and reports the first bad one; add appends, replace
 * swaps the whole list. take gives the fault for one request from the first rule whose path
 * matches, counting down and dropping rules with a count. describe writes the rules back in the
 * syntax parse reads; each of these four holds m_mutex.
 */
#include "faultplan.h"

#include <QRegularExpression>

namespace {

constexpr int maxDelayMs = 60000;

// An HTTP status that may come with a body (the injected error is a document), or a five-digit
// detail code.
bool isErrorCode(int code)
{
    // 404 and 599 pass, 204 does not; 40018 passes as a detail code, 1000 does not.
    const bool bodiless = code == 204 || code == 205 || code == 304;
    return (code >= 200 && code <= 599 && !bodiless) || (code >= 10000 && code <= 99999);
}

bool parseAction(const QString &action, Fault *fault)
{
    const int colon = action.indexOf(QLatin1Char(':'));
    const QString word = colon < 0 ? action : action.left(colon);
    bool hasNumber = false;
    // hasNumber stays false without a colon or when the text after it is not an integer, as in
    // "delay:abc".
    const int number = colon < 0 ? 0 : action.mid(colon + 1).toInt(&hasNumber);
    if (word == QLatin1String("delay") && hasNumber && number >= 0 && number <= maxDelayMs) {
        *fault = {Fault::Delay, number};
    } else if (word == QLatin1String("error") && hasNumber && isErrorCode(number)) {
        *fault = {Fault::ErrorCode, number};
    } else if (colon >= 0) {
        // Any other word with a colon, or a delay or error code out of range, ends here;
        // "delay:70000" and "drop:1" both fail.
        return false;
    } else if (word == QLatin1String("drop")) {
        *fault = {Fault::Drop, 0};
    } else if (word == QLatin1String("500")) {
        *fault = {Fault::ServerError, 0};
    } else if (word == QLatin1String("500-empty")) {
        *fault = {Fault::EmptyServerError, 0};
    } else if (word == QLatin1String("cut")) {
        *fault = {Fault::CutBody, 0};
    } else if (word == QLatin1String("not-xml")) {
        *fault = {Fault::NotXml, 0};
    } else {
        return false;
    }
    return true;
}

} // namespace

QByteArray Fault::name() const
{
    switch (kind) {
    case Delay:
        return "delay:" + QByteArray::number(value);
    case Drop:
        return "drop";
    case ServerError:
        return "500";
    case EmptyServerError:
        return "500-empty";
    case CutBody:
        return "cut";
    case NotXml:
        return "not-xml";
    case ErrorCode:
        return "error:" + QByteArray::number(value);
    }
    return QByteArray();
}

bool FaultPlan::parse(const QString &plan, QList<FaultRule> *rules, QString *error)
{
    rules->clear();
    // Rules may be separated by ";" or by line breaks.
    for (const QString &ruleText : plan.split(QRegularExpression(QStringLiteral("[;\n]")))) {
        const QStringList fields = ruleText.trimmed().split(QLatin1Char(','));
        // Empty rules, such as after a trailing ";", are skipped.
        if (fields.first().isEmpty())
            continue;
        FaultRule rule;
        // On failure, rules keeps those read before the bad one.
        if (!parseAction(fields.first().trimmed(), &rule.fault)) {
            *error = QStringLiteral("unknown fault \"%1\"").arg(fields.first().trimmed());
            return false;
        }
        for (int i = 1; i < fields.size(); ++i) {
            const QString option = fields.at(i).trimmed();
            bool ok = false;
            if (option.startsWith(QLatin1String("count="))) {
                // count must be a positive integer; "count=0" is refused.
                rule.remaining = option.mid(6).toInt(&ok);
                ok = ok && rule.remaining > 0;
            } else if (option.startsWith(QLatin1String("path="))) {
                rule.path = option.mid(5).toUtf8();
                ok = rule.path.startsWith('/');
            }
            // An option with neither prefix leaves ok false and is refused.
            if (!ok) {
                *error = QStringLiteral("bad fault option \"%1\"").arg(option);
                return false;
            }
        }
        rules->append(rule);
    }
    return true;
}

void FaultPlan::add(const QList<FaultRule> &rules)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Appended rules come after the existing ones, so earlier rules win in take.
    m_rules += rules;
}

void FaultPlan::replace(const QList<FaultRule> &rules)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules = rules;
}

std::optional<Fault> FaultPlan::take(const QByteArray &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < m_rules.size(); ++i) {
        FaultRule &rule = m_rules[i];
        if (!rule.path.isEmpty() && rule.path != path)
            continue;
        const Fault fault = rule.fault;
        // Rules with -1 stay; with count=2 the first take leaves 1 and the second reaches 0 and
        // removes the rule, both returning its fault.
        if (rule.remaining > 0 && --rule.remaining == 0)
            m_rules.removeAt(i);
        return fault;
    }
    return std::nullopt;
}

QByteArray FaultPlan::describe() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray text;
    for (const FaultRule &rule : m_rules) {
        text += rule.fault.name();
        // -1 is left out, which parse reads back as the default.
        if (rule.remaining > 0)
            text += ",count=" + QByteArray::number(rule.remaining);
        if (!rule.path.isEmpty())
            text += ",path=" + rule.path;
        text += '\n';
    }
    return text;
}
