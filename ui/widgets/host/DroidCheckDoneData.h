#pragma once
#include <atomic>
#include <memory>

#include "engine/scene/Node.h"

// Blocks its caller until a flag that another thread (or the host) sets turns true. The flag is
// owned by the caller and must outlive the wait. getDone sleeps on the calling thread, so it is
// never to be called on the engine thread: there it does not wait and only reports the flag.
class DroidCheckDoneData : public engine::Node {
  public:
    static std::shared_ptr<DroidCheckDoneData> create(const std::atomic<bool>* flag);
    virtual bool init(const std::atomic<bool>* flag);
    // True once the flag is true; without a flag, false at once.
    virtual bool getDone();
    // The float is ignored.
    virtual void checkDone(float);

    static constexpr int kPollMilliseconds = 200;

  private:
    const std::atomic<bool>* flag_ = nullptr;
    std::atomic<bool> done_{false};
};
