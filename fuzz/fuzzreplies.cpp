// libFuzzer target for the reply handlers: the first byte of an input picks the handler, the
// rest is the reply body.
#include "replyhandlers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ReplyHandlers::runInput(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}
