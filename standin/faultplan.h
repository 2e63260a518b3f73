#ifndef FAULTPLAN_H
#define FAULTPLAN_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>

// Faults the stand-in injects on purpose, so that tests can see how the client copes.
//
// A plan is a list of rules separated by ";". A rule is an action, then options after ",":
//   delay:MS       answer normally, but only after MS milliseconds (at most 60000)
//   drop           close the connection after the status line and headers, before any body
//                  (closed before any answer at all, Qt's network layer would quietly send the
//                  request again)
//   500            HTTP 500 with an XML error document
//   500-empty      HTTP 500 with no body
//   cut            the normal answer, cut off in the middle of its body
//   not-xml        HTTP 200 with a body that is not XML
//   error:CODE     refuse with a service error: a five-digit detail code comes with HTTP 400,
//                  a code from 200 to 599 is the HTTP status itself (not 204, 205 or 304,
//                  which carry no body)
//   count=N        only for the next N matching requests (without it: until the plan changes)
//   path=PATH      only for requests to that path, for instance /statuses/friends_timeline.xml
// Example: "error:40018,path=/statuses/mentions.xml;drop,count=1".
struct Fault
{
    enum Kind { Delay, Drop, ServerError, EmptyServerError, CutBody, NotXml, ErrorCode };
    Kind kind = Delay;
    int value = 0; // milliseconds for Delay, the code for ErrorCode

    QByteArray name() const;
};

struct FaultRule
{
    Fault fault;
    int remaining = -1; // -1: every matching request
    QByteArray path; // empty: every path
};

class FaultPlan
{
public:
    static bool parse(const QString &plan, QList<FaultRule> *rules, QString *error);

    void add(const QList<FaultRule> &rules);
    void replace(const QList<FaultRule> &rules);
    // The fault for one request to `path`, counted against its rule; none when no rule matches.
    std::optional<Fault> take(const QByteArray &path);
    // The rules still in force, in the syntax above, one per line.
    QByteArray describe() const;

private:
    mutable std::mutex m_mutex;
    QList<FaultRule> m_rules;
};

#endif
