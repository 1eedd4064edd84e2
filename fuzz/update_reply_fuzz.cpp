// Update server reply: the received bytes read whole and again in pieces of a size the first byte picks; both
// readings must agree, as a reply split across receives is the same reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/UpdateReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    ++data;
    --size;

    cUpdateReply whole;
    const bool accepted = ParseUpdateReply(data, size, u"1.0.0.0", whole);

    cUpdateReplyReader reader;
    for (size_t at = 0; at < size && reader.Feed(data + at, piece < size - at ? piece : size - at); at += piece) {
    }
    cUpdateReply pieces;
    reader.Finish(u"1.0.0.0", pieces);
    if (accepted == reader.IsRefused() || whole.newer != pieces.newer ||
        std::u16string(whole.versionText.GetText()) != pieces.versionText.GetText() ||
        std::u16string(whole.url.GetText()) != pieces.url.GetText())
        std::abort();
    return 0;
}
