#include "engine/widgets/VideoPlayer.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// "scheme:" at the start of an address (RFC 3986 letters), or empty.
std::string schemeOf(const std::string& address) {
    size_t i = 0;
    while (i < address.size() && (std::isalnum((unsigned char)address[i]) || address[i] == '+' ||
                                  address[i] == '-' || address[i] == '.'))
        ++i;
    if (i == 0 || i >= address.size() || address[i] != ':' || !std::isalpha((unsigned char)address[0]))
        return {};
    std::string s = address.substr(0, i);
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

bool hasControlOrSpace(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (unsigned char)c <= 0x20 || c == 0x7f; });
}

}  // namespace

std::shared_ptr<VideoPlayer> VideoPlayer::create() {
    return createNode<VideoPlayer>();
}

bool VideoPlayer::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void VideoPlayer::onEnter() {
    Widget::onEnter();
    if (!isUpdateScheduled())
        scheduleUpdate();
}

bool VideoPlayer::isPlayableAddress(const std::string& address) {
    if (address.empty() || address.find('\0') != std::string::npos)
        return false;
    std::string scheme = schemeOf(address);
    if (scheme.empty())
        return true;  // a local file
    return scheme == "https" && address.size() > 8 && address.compare(5, 3, "://") == 0 &&
           !hasControlOrSpace(address);
}

bool VideoPlayer::setURL(const std::string& url) {
    if (schemeOf(url) != "https" || !isPlayableAddress(url)) {
        log("VideoPlayer: refused a video address that is not https");
        return false;
    }
    stop();
    url_ = url;
    file_.clear();
    return true;
}

bool VideoPlayer::setFileName(const std::string& path) {
    if (!isPlayableAddress(path)) {
        log("VideoPlayer: refused a video address that is neither https nor a local file");
        return false;
    }
    if (!schemeOf(path).empty())
        return setURL(path);
    stop();
    file_ = path;
    url_.clear();
    return true;
}

void VideoPlayer::report(EventType type) {
    if (!callback_)
        return;
    auto hold = self();
    auto cb = callback_;
    cb(this, type);
}

void VideoPlayer::play() {
    if (!hasSource()) {
        log("VideoPlayer: play with no video");
        return;
    }
    if (state_ == State::PLAYING)
        return;
    if (state_ == State::IDLE && position_ >= duration_)
        position_ = 0.f;
    state_ = State::PLAYING;
    report(EventType::PLAYING);
}

void VideoPlayer::pause() {
    if (state_ != State::PLAYING)
        return;
    state_ = State::PAUSED;
    report(EventType::PAUSED);
}

void VideoPlayer::resume() {
    if (state_ != State::PAUSED)
        return;
    state_ = State::PLAYING;
    report(EventType::PLAYING);
}

void VideoPlayer::stop() {
    if (state_ == State::IDLE)
        return;
    state_ = State::IDLE;
    position_ = 0.f;
    report(EventType::STOPPED);
}

void VideoPlayer::seekTo(float seconds) {
    position_ = std::clamp(seconds, 0.f, duration_);
}

void VideoPlayer::update(float dt) {
    if (state_ != State::PLAYING)
        return;
    position_ += dt;
    if (position_ + 1e-4f >= duration_) {
        position_ = duration_;
        state_ = State::IDLE;
        report(EventType::COMPLETED);
    }
}

void VideoPlayer::onTouchEnded(Touch* touch, Event* event) {
    bool inside = isTracking() && hitTest(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (!inside)
        return;
    if (state_ == State::PLAYING)
        pause();
    else if (state_ == State::PAUSED)
        resume();
}

void VideoPlayer::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    const Size& s = getContentSize();
    if (!r || s.width <= 0.f || s.height <= 0.f)
        return;
    Rect frame(0, 0, s.width, s.height);
    if (keepAspect_) {
        // A 16:9 picture fitted into the area.
        float w = std::min(s.width, s.height * 16.f / 9.f), h = w * 9.f / 16.f;
        frame = Rect((s.width - w) / 2, (s.height - h) / 2, w, h);
    }
    const uint8_t a = getDisplayedOpacity();
    r->drawRect(world, frame, Color4B(24, 24, 28, a));
    // The progress bar along the bottom of the picture.
    float barH = std::max(4.f, frame.size.height * 0.03f);
    Rect bar(frame.origin.x + frame.size.width * 0.05f, frame.origin.y + barH * 2, frame.size.width * 0.9f,
             barH);
    r->drawRect(world, bar, Color4B(90, 90, 96, a));
    float done = duration_ > 0.f ? std::clamp(position_ / duration_, 0.f, 1.f) : 0.f;
    if (done > 0.f)
        r->drawRect(world, Rect(bar.origin, Size(bar.size.width * done, barH)), Color4B(235, 235, 235, a));
}

}  // namespace engine
