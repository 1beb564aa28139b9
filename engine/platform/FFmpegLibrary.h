#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

// The FFmpeg libraries, loaded when the first video plays rather than with the program: they are a
// fifth of its libraries to map and relocate at start-up and most of a session never plays a video.
// The entry points the video decoder calls, by their own names and types.
class FFmpegLibrary {
  public:
    // Loads the libraries once (any thread); null, with the reason logged once, when one is missing.
    static const FFmpegLibrary* get();

#define COINWICK_FFMPEG_ENTRIES(X)   \
    X(av_channel_layout_default)     \
    X(av_channel_layout_uninit)      \
    X(av_find_best_stream)           \
    X(av_find_input_format)          \
    X(av_frame_alloc)                \
    X(av_frame_free)                 \
    X(av_frame_ref)                  \
    X(av_frame_unref)                \
    X(av_freep)                      \
    X(av_guess_frame_rate)           \
    X(av_guess_sample_aspect_ratio)  \
    X(av_image_alloc)                \
    X(av_log_set_level)              \
    X(av_packet_alloc)               \
    X(av_packet_free)                \
    X(av_packet_unref)               \
    X(av_read_frame)                 \
    X(av_seek_frame)                 \
    X(avcodec_alloc_context3)        \
    X(avcodec_find_decoder)          \
    X(avcodec_flush_buffers)         \
    X(avcodec_free_context)          \
    X(avcodec_open2)                 \
    X(avcodec_parameters_to_context) \
    X(avcodec_receive_frame)         \
    X(avcodec_send_packet)           \
    X(avformat_close_input)          \
    X(avformat_find_stream_info)     \
    X(avformat_open_input)           \
    X(swr_alloc_set_opts2)           \
    X(swr_convert)                   \
    X(swr_free)                      \
    X(swr_get_out_samples)           \
    X(swr_init)                      \
    X(sws_freeContext)               \
    X(sws_getCachedContext)          \
    X(sws_scale)

#define COINWICK_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    COINWICK_FFMPEG_ENTRIES(COINWICK_FFMPEG_MEMBER)
#undef COINWICK_FFMPEG_MEMBER

  private:
    FFmpegLibrary() = default;
    bool load();
};

}  // namespace engine
