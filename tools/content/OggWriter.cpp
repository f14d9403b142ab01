/*
 * Encodes mono float samples as Ogg Vorbis and writes them to disk page by page. Samples enter the
 * encoder in chunks, come out as blocks, and become packets and then pages. Each chunk's finished
 * blocks are drained before the next chunk goes in.
 */
#include "engine/core/Log.h"
#include "tools/content/Sounds.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace content {

bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int rate, float quality) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"),
                                                        &std::fclose);
    if (!out) {
        engine::Log::Error("cannot write {}", file.string());
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "moodslope content tool");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the output the same from run to run.
    ogg_stream_init(&stream, 0x6d6f6f64);

    auto writePage = [&](const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out.get());
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out.get());
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // The three headers must come first and in this order; the flush below ends their page, so
    // audio starts on a fresh one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    constexpr std::size_t kChunk = 1024;
    bool ended = false;
    // For 2500 samples the counts are 1024, 1024, 452 and then 0, which ends the input.
    for (std::size_t at = 0; !ended;) {
        const std::size_t count = std::min(kChunk, samples.size() - at);
        if (count == 0) {
            // Zero samples marks the end of input, so the encoder releases what it still holds and
            // flags the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) buffer[0][i] = samples[at + i];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        // A chunk may complete no block or several, as block sizes are the encoder's choice.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Without an end page from the drain above, `at` can no longer advance, so this flushes
        // the remainder and stops the loop.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page)) writePage(page);
            ended = true;
        }
    }
    // The block and encoder state refer to `info`, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace content
