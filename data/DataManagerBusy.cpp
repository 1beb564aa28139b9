// The data manager's busy indicator and load bar. It drives the stand-in layer until the shell's own
// arrives; a worker's call is handed to the engine thread, and the text is guarded by the model lock.
#include "core/LoadingBar.h"
#include "data/BankWaitBox.h"
#include "data/BusyLayer.h"
#include "data/DataManager.h"

// The text is returned as a copy made under the lock, so a caller can go on using it after another
// thread has set a new one.
std::string DataManager::getThinkerText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return thinkerText_;
}

void DataManager::setThinkerText(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    thinkerText_ = text;
}

// The style is atomic and needs no lock. Nothing changes on screen here: the task of
// showThinkerWithText and updateThinkerWheel read it when they next run.
void DataManager::setThinkerStyle(int style) {
    thinkerStyle_.store(style);
}

void DataManager::placeLoadBar() {
    if (!thinker_ || !loadBar_)
        return;
    // Scaling comes first because getBoundingBox below measures the scaled bar. A panel 300 wide
    // and a bar 600 wide give a scale of 0.5; if either width is zero, the bar keeps its scale.
    const float panelWidth = thinker_->getThinkerSize().width;
    const float barWidth = loadBar_->getContentSize().width;
    if (panelWidth > 0 && barWidth > 0)
        loadBar_->setScale(panelWidth / barWidth);
    // The bar's middle 0.55 of its height under the panel's lower edge, its left edge under the panel's.
    const engine::Vec2 corner = thinker_->getBottomOfThinker();
    const engine::Size bar = loadBar_->getBoundingBox().size;
    const engine::Vec2 anchor = loadBar_->getAnchorPoint();
    // The last term makes up for the anchor: at anchor.y 0.5 it is zero, at 0 it lowers the
    // position by half a height more, and the bar's middle ends at the same place.
    loadBar_->setPosition(corner.x + anchor.x * bar.width,
                          corner.y - 0.55f * bar.height - (0.5f - anchor.y) * bar.height);
}

void DataManager::popBankWaitOut() {
    if (bankWait_ && bankWait_->isShowing())
        bankWait_->popOut();
}

void DataManager::popBankWaitIn() {
    if (bankWait_ && !bankWait_->isShowing())
        bankWait_->popIn();
}

void DataManager::showThinkerWithText(const std::string& text) {
    thinkerWanted_.store(true);
    setThinkerText(text);
    // The text is captured by value because the task may run after the caller's string is gone.
    // The style is read when the task runs, so one set in the meantime counts.
    onEngineThread([text](DataManager& self) {
        auto& layer = *self.thinker_;
        if (self.thinkerStyle_.load() == TS_BankPopUp) {
            layer.setVisible(false);
            layer.setAnimationActive(false);
            self.popBankWaitIn();
            return;
        }
        self.popBankWaitOut();
        layer.setThinkerStyle(static_cast<ThinkerStyle>(self.thinkerStyle_.load()));
        layer.setAnimationActive(true);
        layer.setVisible(true);
        layer.setWorkingText(text);
    });
}

void DataManager::hideThinkerLayer() {
    onEngineThread([](DataManager& self) {
        self.thinker_->setAnimationActive(false);
        self.thinker_->setVisible(false);
    });
}

void DataManager::hideThinker() {
    hideThinkerLayer();
}

void DataManager::setLoadBarTasks(int count) {
    loadBarTasksDone_.store(0, std::memory_order_release);
    // A total below 1 is stored as 1, while the bar's own task gets the count as passed.
    loadBarTaskCount_.store(count < 1 ? 1 : count, std::memory_order_release);
    onEngineThread([count](DataManager& self) { self.loadBar_->setNumTasks(count); });
}

void DataManager::showLoadBar() {
    keepLoadBar_.store(true);
    onEngineThread([](DataManager& self) { self.loadBar_->setVisible(true); });
}

void DataManager::completeLoadBarTask() {
    loadBarTasksDone_.fetch_add(1, std::memory_order_acq_rel);
    onEngineThread([](DataManager& self) { self.loadBar_->completeTask(); });
}

// The nodes are touched directly here, without onEngineThread, so this must run on the engine
// thread.
void DataManager::updateThinkerWheel() {
    if (!thinker_)
        return;
    // The bank wait box is made on first need. As long as the factory is empty or returns null,
    // each later call tries again.
    if (!bankWait_) {
        if (auto& factory = bankWaitFactory()) {
            bankWait_ = factory();
            if (bankWait_)
                addChild(bankWait_->getNode().shared_from_this());
        }
    }
    auto& layer = *thinker_;
    auto hide = [&] {
        layer.setVisible(false);
        layer.setAnimationActive(false);
        layer.setWorkingText(kWorking);
        setThinkerText(kWorking);
        popBankWaitOut();
    };
    int state = managerState_.load(std::memory_order_acquire);
    if (state == kError) {
        hide();
        thinkerStyle_.store(TS_Wheel);
        return;
    }
    bool wanted = thinkerWanted_.load();
    // While busy, the style picks the bank wait box or the layer. When not busy, a wanted
    // indicator is left as it stands, and one shown only for its priority is hidden.
    if (getHighestPriority() == 1 || wanted) {
        if (state == kBusy) {
            if (thinkerStyle_.load() == TS_BankPopUp) {
                if (loadBar_)
                    loadBar_->setVisible(false);
                layer.setVisible(false);
                layer.setAnimationActive(false);
                popBankWaitIn();
            } else {
                popBankWaitOut();
                layer.setVisible(true);
                layer.setAnimationActive(true);
                layer.setWorkingText(getThinkerText());
                layer.setThinkerStyle(static_cast<ThinkerStyle>(thinkerStyle_.load()));
                if (loadBar_ && loadBar_->isVisible())
                    placeLoadBar();
            }
        } else if (!wanted) {
            hide();
        }
        return;
    }
    hide();
}

void DataManager::resetIndicator() {
    keepLoadBar_.store(false);
    // Cleared before the nodes are hidden, or the next updateThinkerWheel would still count the
    // indicator as wanted.
    thinkerWanted_.store(false);
    if (loadBar_)
        loadBar_->setVisible(false);
    setThinkerText(kWorking);
    thinkerStyle_.store(TS_Wheel);
    if (thinker_) {
        thinker_->setThinkerStyle(TS_Wheel);
        thinker_->setAnimationActive(false);
        thinker_->setVisible(false);
    }
    popBankWaitOut();
}
