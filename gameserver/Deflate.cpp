#include "gameserver/Deflate.h"

#include <zlib.h>

#include <stdexcept>

namespace gameserver::Deflate {
namespace {

// Negative window bits: a raw stream, without zlib's header and checksum
// (the sealed store already authenticates what it keeps).
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

Bytef* In(std::string_view bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

// One compressor per thread, reset between answers: starting a stream
// allocates about 256 KB of state, which would cost more than the deflating.
class ThreadDeflater {
public:
    ThreadDeflater() {
        ready_ = deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~ThreadDeflater() {
        if (ready_)
            deflateEnd(&stream_);
    }
    ThreadDeflater(const ThreadDeflater&) = delete;
    ThreadDeflater& operator=(const ThreadDeflater&) = delete;

    std::string Compress(std::string_view bytes) {
        if (!ready_ || deflateReset(&stream_) != Z_OK)
            throw std::runtime_error("cannot start a deflate stream");
        std::string out(deflateBound(&stream_, static_cast<uLong>(bytes.size())), '\0');
        stream_.next_in = In(bytes);
        stream_.avail_in = static_cast<uInt>(bytes.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = static_cast<uInt>(out.size());
        int result = deflate(&stream_, Z_FINISH);
        out.resize(stream_.total_out);
        if (result != Z_STREAM_END)
            throw std::runtime_error("cannot deflate");
        return out;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

// The fastest level: stored answers are short-lived and written on the
// request's path, where time counts more than the last bytes.
std::string Compress(std::string_view bytes) {
    thread_local ThreadDeflater deflater;
    return deflater.Compress(bytes);
}

std::optional<std::string> Expand(std::string_view compressed, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK)
        return std::nullopt;
    stream.next_in = In(compressed);
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - stream.avail_out);
        if (out.size() > maxBytes)
            result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.avail_in != 0)
        return std::nullopt;
    return out;
}

}  // namespace gameserver::Deflate
