#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/widgets/meters/TopMeterInfo.h"

class TopMeterBox;

namespace engine {
class Sprite;
}

// A row of labelled value boxes across the top of a screen, centred on its origin and addressed by
// box id: a display row, or an editable row whose boxes take typed money amounts and call one
// callback with the box when the keyboard closes on it.
class TopMeterContainer : public engine::Node {
  public:
    // Receives the box edited.
    using Callback = std::function<void(TopMeterBox*)>;

    static std::shared_ptr<TopMeterContainer> create(const std::vector<TopMeterInfo>& infos,
                                                     const engine::Size& size);
    static std::shared_ptr<TopMeterContainer> createWithTextfields(const std::vector<TopMeterInfo>& infos,
                                                                   const engine::Size& size,
                                                                   const Callback& callback);
    virtual bool init(const std::vector<TopMeterInfo>& infos, const engine::Size& size);
    virtual bool initWithTextfields(const std::vector<TopMeterInfo>& infos, const engine::Size& size,
                                    const Callback& callback);

    // The first box with the id (exact); nothing when none.
    void setValueByBoxID(const std::string& id, const std::string& value);
    // Every box with the id.
    void updateBoxByBoxID(const std::string& id, const TopMeterInfo& info);
    // "Not Found" when no box has the id.
    std::string getValueByBoxID(const std::string& id) const;
    // Four "Error"s when no box has the id.
    TopMeterInfo getInfoByBoxID(const std::string& id) const;
    // Sum of every box's money value, in single precision as the boxes read them.
    float getTotalOfAllValues() const;
    void setHeadersHidden(bool hidden);
    void setMeterSize(const engine::Size& size);
    // Replaces every box by new ones laid out from the current size.
    void updateBoxes(const std::vector<TopMeterInfo>& infos);

    int getBoxCount() const { return boxCount_; }
    const std::vector<std::shared_ptr<TopMeterBox>>& getBoxes() const { return boxes_; }
    TopMeterBox* getBoxByID(const std::string& id) const;

  private:
    bool build(const std::vector<TopMeterInfo>& infos, const engine::Size& size);
    void layOut(const std::vector<TopMeterInfo>& infos);

    int boxCount_ = 0;
    std::vector<std::shared_ptr<TopMeterBox>> boxes_;
    std::shared_ptr<engine::Sprite> frame_;
    Callback callback_;
};
