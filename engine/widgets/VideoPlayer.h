#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/widgets/Widget.h"

namespace engine {

class VideoDecoder;

// A video area that plays a video file (FFmpeg, see VideoDecoder). The source is an https address
// (fetched into the writable folder's cache first) or a local file; any other address is refused.
// Each frame is shown at its time on the engine clock (the node's update), so a test clock drives
// playback exactly; a frame that is late is skipped, never shown late. The sound goes to the audio
// service's stream, queued a little ahead of the picture. With "keep aspect ratio" the picture is
// fitted inside the area with dark bars. Events: PLAYING, PAUSED, STOPPED, COMPLETED (once, at the
// end) and ERROR (a file that cannot be read or decoded, a failed address, no picture), after which
// the player is idle and shows its empty area. A tap while touch is enabled pauses and resumes.
class VideoPlayer : public Widget {
  public:
    enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED, ERROR };
    using EventCallback = std::function<void(VideoPlayer* sender, EventType type)>;

    static constexpr float kDefaultSeconds = 3.f;

    // Seconds of sound queued ahead of the picture.
    static constexpr double kSoundLead = 0.25;

    static std::shared_ptr<VideoPlayer> create();
    ~VideoPlayer() override;
    bool init() override;

    // Runs on a clock that is not the wall's (tests, the headless host): each update waits for the
    // decoder to have the frame and sound of the new time, so what is shown depends on engine time
    // alone. Off by default: on the desktop a frame that is not ready is simply not shown yet.
    static void setFrameExact(bool exact);
    static bool isFrameExact();

    // False (source unchanged) for a refused address.
    bool setURL(const std::string& url);
    bool setFileName(const std::string& path);
    const std::string& getURL() const { return url_; }
    const std::string& getFileName() const { return file_; }
    static bool isPlayableAddress(const std::string& address);

    void play();
    void pause();
    void resume();
    void stop();
    void seekTo(float seconds);
    bool isPlaying() const { return state_ == State::PLAYING; }
    bool isPaused() const { return state_ == State::PAUSED; }
    float getCurrentTime() const { return float(position_); }
    // The time of the frame on show, or a negative number when none is.
    double getFrameTime() const;
    const std::shared_ptr<const Texture>& getFrameTexture() const { return picture_; }
    // The audio service stream the sound goes to (0 before any sound).
    unsigned getSoundStream() const { return stream_; }

    // The video's length: the file's own once it is open, else the one set; 0 restores the default.
    void setDuration(float seconds) { duration_ = seconds > 0.f ? seconds : kDefaultSeconds; }
    float getDuration() const { return duration_; }
    void setKeepAspectRatioEnabled(bool enabled) { keepAspect_ = enabled; }
    bool isKeepAspectRatioEnabled() const { return keepAspect_; }
    void setFullScreenEnabled(bool enabled) { fullScreen_ = enabled; }
    bool isFullScreenEnabled() const { return fullScreen_; }

    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    void update(float dt) override;
    void onEnter() override;
    void draw(DrawContext& ctx, const AffineTransform& world) override;

  protected:
    void onTouchEnded(Touch* touch, Event* event) override;

  private:
    enum class State { IDLE, PLAYING, PAUSED };
    void report(EventType type);
    bool hasSource() const { return !url_.empty() || !file_.empty(); }
    void startDecoder();
    void release();
    void fail(const std::string& why);
    // Takes what is due at the current time from the decoder; true when anything was taken.
    bool takeDue();
    void catchUp();
    Rect pictureRect() const;

    std::string url_, file_;
    State state_ = State::IDLE;
    double position_ = 0;
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<const Texture> picture_;
    double pictureTime_ = -1;
    unsigned stream_ = 0;
    float duration_ = kDefaultSeconds;
    bool keepAspect_ = false;
    bool fullScreen_ = false;
    EventCallback callback_;
};

}  // namespace engine
