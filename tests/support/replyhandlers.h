#ifndef REPLYHANDLERS_H
#define REPLYHANDLERS_H

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Every reply handler of the client, by number, each run over a body the way the facade runs
// it, on a fresh result target whose records are deleted afterwards. The fuzz target and the
// replay test share it.
class ReplyHandlers
{
public:
    static int count();
    static QString name(int index);
    // The result code of handler index over body (-1 when the parse failed).
    static int run(int index, const QByteArray &body);
    // A fuzz input: the first byte picks the handler, the rest is the body.
    static int runInput(const QByteArray &input);
};

#endif
