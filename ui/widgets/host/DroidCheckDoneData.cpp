#include "ui/widgets/host/DroidCheckDoneData.h"

#include <chrono>
#include <thread>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

std::shared_ptr<DroidCheckDoneData> DroidCheckDoneData::create(const std::atomic<bool>* flag) {
    return engine::createNode<DroidCheckDoneData>(flag);
}

bool DroidCheckDoneData::init(const std::atomic<bool>* flag) {
    if (!Node::init())
        return false;
    flag_ = flag;
    return true;
}

bool DroidCheckDoneData::getDone() {
    done_ = false;
    if (!flag_)
        return false;
    if (engine::isEngineThread()) {
        // Sleeping here would freeze drawing and input for as long as the wait lasts.
        engine::log("DroidCheckDoneData: getDone on the engine thread does not wait");
        done_ = flag_->load(std::memory_order_acquire);
        return done_;
    }
    checkDone(0);
    return done_;
}

void DroidCheckDoneData::checkDone(float) {
    if (!flag_)
        return;
    while (!flag_->load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    done_ = true;
}
