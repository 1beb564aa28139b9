#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

// A video area. Videos are not decoded: the player shows a still frame with a progress bar that
// runs for the video's length (when set, else a few seconds) and then reports COMPLETED, so the
// screens around it behave as with real playback. The source is an https address or a local file;
// any other address is refused. Events: PLAYING, PAUSED, STOPPED, COMPLETED. A tap while touch is
// enabled pauses and resumes.
class VideoPlayer : public Widget {
  public:
    enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED, ERROR };
    using EventCallback = std::function<void(Node* sender, EventType type)>;

    static constexpr float kDefaultSeconds = 3.f;

    static std::shared_ptr<VideoPlayer> create();
    bool init() override;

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
    float getCurrentTime() const { return position_; }

    // The video's length when known; 0 restores the default.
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

    std::string url_, file_;
    State state_ = State::IDLE;
    float position_ = 0.f;
    float duration_ = kDefaultSeconds;
    bool keepAspect_ = false;
    bool fullScreen_ = false;
    EventCallback callback_;
};

}  // namespace engine
