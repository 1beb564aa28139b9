/*
 * Turns a video source into a picture and queued sound that follow the node's clock. Playing
 * builds a decoder at the current position; each update then advances the position, takes the due
 * frame and sound from the decoder, and reports when the video finishes or fails. The decoder and
 * the audio stream go together: stopping, failing, finishing and destruction all drop both through
 * release(). Pausing keeps them, so resuming carries on from the same position. The state is
 * changed before the listener is told, so a listener sees the new one.
 */
#include "engine/widgets/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/render/VideoDecoder.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// "scheme:" at the start of an address (RFC 3986 letters), or empty.
std::string schemeOf(const std::string& address) {
    size_t i = 0;
    // The cast keeps bytes above 0x7f from reaching the character tests as negative values, which
    // is undefined behaviour.
    while (i < address.size() && (std::isalnum((unsigned char)address[i]) || address[i] == '+' ||
                                  address[i] == '-' || address[i] == '.'))
        ++i;
    if (i == 0 || i >= address.size() || address[i] != ':' || !std::isalpha((unsigned char)address[0]))
        return {};
    std::string s = address.substr(0, i);
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

// One switch shared by every player; atomic, so it may be set and read on different threads.
std::atomic<bool> frameExact{false};
// How long a frame-exact update waits for the decoder before showing what it has.
constexpr double kWaitSeconds = 10;

bool hasControlOrSpace(const std::string& s) {
    // Without the cast, UTF-8 bytes of 0x80 and up would be negative where char is signed and
    // would count as control characters.
    return std::any_of(s.begin(), s.end(), [](char c) { return (unsigned char)c <= 0x20 || c == 0x7f; });
}

}  // namespace

std::shared_ptr<VideoPlayer> VideoPlayer::create() {
    return createNode<VideoPlayer>();
}

// Defined here because the header only declares VideoDecoder, and unique_ptr needs the full type
// to destroy it.
VideoPlayer::~VideoPlayer() {
    release();
}

void VideoPlayer::setFrameExact(bool exact) {
    frameExact = exact;
}

bool VideoPlayer::isFrameExact() {
    return frameExact;
}

bool VideoPlayer::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void VideoPlayer::onEnter() {
    Widget::onEnter();
    // Entering a scene again must not schedule the update a second time.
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
    // Runs before the source changes, so a STOPPED listener still reads the old address.
    // Afterwards only one of url_ and file_ is set.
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
    // Past the check above, https is the one scheme left.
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
    // Keeps the player alive if the listener drops the last reference to it; the copy below lets
    // the listener replace callback_ while it runs.
    auto hold = self();
    auto cb = callback_;
    cb(this, type);
}

void VideoPlayer::startDecoder() {
    VideoDecoder::Options o;
    o.path = file_;
    o.url = url_;
    if (!url_.empty())
        o.cacheFolder = Files::shared()->writablePath() + "cache/videos/";
    // The size is read once per decoder, so a later resize reaches the decoding only at the next
    // start.
    const Size& s = getContentSize();
    o.boxWidth = int(std::lround(s.width));
    o.boxHeight = int(std::lround(s.height));
    o.keepAspect = keepAspect_;
    o.sound = Audio::shared()->streamFormat();
    o.start = position_;
    decoder_ = std::make_unique<VideoDecoder>(std::move(o));
}

void VideoPlayer::release() {
    decoder_.reset();
    if (stream_) {
        Audio::shared()->closeStream(stream_);
        stream_ = 0;
    }
}

void VideoPlayer::fail(const std::string& why) {
    log("VideoPlayer: cannot play the video: %s", why.c_str());
    // Everything is reset before the report, so an ERROR listener that calls play() finds an idle
    // player.
    release();
    picture_.reset();
    pictureTime_ = -1;
    state_ = State::IDLE;
    position_ = 0;
    report(EventType::ERROR);
}

double VideoPlayer::getFrameTime() const {
    return picture_ ? pictureTime_ : -1;
}

void VideoPlayer::play() {
    if (!hasSource()) {
        log("VideoPlayer: play with no video");
        return;
    }
    if (state_ == State::PLAYING)
        return;
    if (state_ == State::PAUSED) {
        resume();
        return;
    }
    // seekTo can leave the position at the very end: seeking to 5 with a duration of 3 stores 3,
    // and play then starts from 0.
    if (position_ >= duration_)
        position_ = 0;
    picture_.reset();
    pictureTime_ = -1;
    startDecoder();
    state_ = State::PLAYING;
    report(EventType::PLAYING);
}

void VideoPlayer::pause() {
    if (state_ != State::PLAYING)
        return;
    state_ = State::PAUSED;
    if (stream_)
        Audio::shared()->pauseStream(stream_, true);
    report(EventType::PAUSED);
}

void VideoPlayer::resume() {
    if (state_ != State::PAUSED)
        return;
    state_ = State::PLAYING;
    if (stream_)
        Audio::shared()->pauseStream(stream_, false);
    report(EventType::PLAYING);
}

void VideoPlayer::stop() {
    if (state_ == State::IDLE)
        return;
    release();
    state_ = State::IDLE;
    position_ = 0;
    picture_.reset();
    pictureTime_ = -1;
    report(EventType::STOPPED);
}

void VideoPlayer::seekTo(float seconds) {
    // With no decoder the position is just stored; startDecoder later passes it on as the start.
    position_ = std::clamp(double(seconds), 0.0, double(duration_));
    if (!decoder_)
        return;
    decoder_->seek(position_);
    // Sound already queued belongs to the old position.
    if (stream_)
        Audio::shared()->clearStream(stream_);
    catchUp();
}

bool VideoPlayer::takeDue() {
    bool took = false;
    if (auto frame = decoder_->takeFrame(position_)) {
        picture_ = frame->picture;
        pictureTime_ = frame->pts;
        took = true;
    }
    // A seek while paused still changes the picture, but queues no sound.
    if (state_ != State::PLAYING)
        return took;
    // The sound runs ahead of the picture by the lead, so the device never waits for it.
    for (auto& sound : decoder_->takeSound(position_ + kSoundLead)) {
        auto audio = Audio::shared();
        if (!stream_)
            stream_ = audio->openStream();
        // The stream is given a count per channel: 960 samples in 2 channels make 480. The floor
        // of 1 avoids dividing by zero.
        const int channels = std::max(1, audio->streamFormat().channels);
        audio->queueStream(stream_, sound.samples.data(), sound.samples.size() / size_t(channels));
        took = true;
    }
    return took;
}

void VideoPlayer::catchUp() {
    if (!frameExact) {
        takeDue();
        return;
    }
    // Bounded: each round either finds everything due or takes from full queues.
    for (int round = 0; round < 256; ++round) {
        const bool done = decoder_->waitFor(position_, position_ + kSoundLead, kWaitSeconds);
        const bool took = takeDue();
        if (done || !took)
            break;
    }
    takeDue();
}

void VideoPlayer::update(float dt) {
    if (!decoder_)
        return;
    // The wait comes before the status is read, so a video that opens in time starts its clock in
    // this same update.
    if (frameExact && decoder_->status() == VideoDecoder::Status::OPENING)
        decoder_->waitFor(0, 0, kWaitSeconds);
    switch (decoder_->status()) {
        case VideoDecoder::Status::FAILED:
            fail(decoder_->error());
            return;
        case VideoDecoder::Status::OPENING:
            return;  // the clock starts with the video
        case VideoDecoder::Status::READY:
            break;
    }
    if (decoder_->duration() > 0)
        duration_ = float(decoder_->duration());
    if (state_ == State::PLAYING)
        position_ += dt;
    catchUp();
    // Decoding can fail while catching up, so the status is read again; fail() destroys the
    // decoder, hence the return.
    if (decoder_->status() == VideoDecoder::Status::FAILED) {
        fail(decoder_->error());
        return;
    }
    const double end = decoder_->endTime();
    // The tolerance absorbs rounding from summing dt: with an end of 2.0, a position of 1.99995
    // already completes.
    if (state_ == State::PLAYING && end > 0 && position_ + 1e-4 >= end) {
        // The last frame stays on show.
        position_ = end;
        duration_ = float(end);
        release();
        state_ = State::IDLE;
        report(EventType::COMPLETED);
    }
}

void VideoPlayer::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, which clears the tracking flag and runs the touch listeners.
    bool inside = isTracking() && hitTest(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (!inside)
        return;
    if (state_ == State::PLAYING)
        pause();
    else if (state_ == State::PAUSED)
        resume();
}

Rect VideoPlayer::pictureRect() const {
    const Size& s = getContentSize();
    if (!keepAspect_)
        return Rect(0, 0, s.width, s.height);
    // The picture's own shape when one is on show, else 16:9.
    float aspect = 16.f / 9.f;
    if (picture_ && picture_->getPixelsHigh() > 0)
        aspect = float(picture_->getPixelsWide()) / float(picture_->getPixelsHigh());
    // The tighter side decides: a 400 by 300 area at 16:9 gives a width of min(400, 533) and a
    // height of 225, leaving 37.5 above and below.
    float w = std::min(s.width, s.height * aspect), h = w / aspect;
    return Rect((s.width - w) / 2, (s.height - h) / 2, w, h);
}

void VideoPlayer::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    const Size& s = getContentSize();
    if (!r || s.width <= 0.f || s.height <= 0.f)
        return;
    const uint8_t a = getDisplayedOpacity();
    const Rect frame = pictureRect();
    if (picture_) {
        // Covers the whole area and goes first, so the picture lands on top and the rest stays as
        // the dark bars.
        if (keepAspect_)
            r->drawRect(world, Rect(0, 0, s.width, s.height), Color4B(0, 0, 0, a));
        r->drawTexture(picture_, world, frame, Color4B(255, 255, 255, a));
        return;
    }
    r->drawRect(world, frame, Color4B(24, 24, 28, a));
    // While the video opens: a progress bar along the bottom of the empty picture.
    float barH = std::max(4.f, frame.size.height * 0.03f);
    Rect bar(frame.origin.x + frame.size.width * 0.05f, frame.origin.y + barH * 2, frame.size.width * 0.9f,
             barH);
    r->drawRect(world, bar, Color4B(90, 90, 96, a));
    // A position of 0.75 in 3 seconds fills a quarter of the bar.
    float done = duration_ > 0.f ? std::clamp(float(position_) / duration_, 0.f, 1.f) : 0.f;
    if (done > 0.f)
        r->drawRect(world, Rect(bar.origin, Size(bar.size.width * done, barH)), Color4B(235, 235, 235, a));
}

}  // namespace engine
