/*
 * Holds one page's values and, between startUpdate and stopUpdate, tests them on each update.
 * insertStrForKey only stores a value; the done flag and the callback follow at the next update.
 */
#include "ui/widgets/bank/StepObject.h"

std::shared_ptr<StepObject> StepObject::create(const StepData& data) {
    return engine::createNode<StepObject>(data);
}

bool StepObject::init(const StepData& data) {
    if (!Node::init())
        return false;
    data_ = data;
    done_ = false;
    return true;
}

void StepObject::startUpdate() {
    scheduleUpdate();
}

void StepObject::stopUpdate() {
    unscheduleUpdate();
}

void StepObject::insertStrForKey(const std::string& key, const std::string& value) {
    auto it = data_.params.find(key);
    if (it != data_.params.end())
        it->second = value;
}

std::vector<std::string> StepObject::getParamKeys() const {
    std::vector<std::string> keys;
    keys.reserve(data_.params.size());
    for (const auto& [key, value] : data_.params) keys.push_back(key);
    return keys;
}

StepData StepObject::getStepData() const {
    return data_;
}

bool StepObject::isStepDone() const {
    return done_;
}

void StepObject::update(float /*dt*/) {
    // A page without keys counts as done, so its first update already calls the callback.
    bool done = true;
    for (const auto& [key, value] : data_.params) {
        if (value.empty()) {
            done = false;
            break;
        }
    }
    if (done == done_)
        return;
    // The flag is stored before the call, so isStepDone gives the new answer inside the callback.
    done_ = done;
    if (data_.callback)
        data_.callback(this);
}
