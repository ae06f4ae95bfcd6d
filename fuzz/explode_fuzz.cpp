// The decoder of imploded pack members: two bytes give the size that the stream claims to explode to, the rest is the
// stream.
#include <cstdlib>

#include "core/bytes.h"
#include "core/files/explode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in{{data, size}};
    const std::size_t claimed = in.UInt16();
    const ByteSpan stream = in.Bytes(in.Remaining());

    ByteBuffer output;
    const ExplodeResult result = Explode(stream, claimed, output);
    if (output.size() > claimed || (result == ExplodeResult::kOk && output.size() != claimed)) std::abort();
    return 0;
}
