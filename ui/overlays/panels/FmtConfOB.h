#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;

// The answer of the last closing.
enum FCOBConfOption : int32_t { FirstOption = 0, SecondOption = 1, NoOption = 2 };
// Which question the screen asked; its values belong to the screen.
using FCOBConfMode = int32_t;

// The general question panel: a header, information rows over faint separators, a prompt and two
// option buttons (tags 0 and 1). A screen reuses one panel for several questions, storing a mode and
// an identifier with it. Every closing, by a button or by the owner's slideIn, calls the one callback
// with the panel once; for 0.4 s afterwards further answers are ignored. It has no top-strip tap.
class FmtConfOB : public OverlayBox {
  public:
    // Receives the panel answered.
    using Callback = std::function<void(FmtConfOB*)>;

    static std::shared_ptr<FmtConfOB> create(const engine::Size& size, const std::string& id,
                                             const std::string& header,
                                             const std::vector<std::string>& infoStrs,
                                             const std::string& prompt,
                                             const std::vector<std::string>& optionStrs,
                                             const engine::Color3B& color, Callback callback);
    virtual bool init(const engine::Size& size, const std::string& id, const std::string& header,
                      const std::vector<std::string>& infoStrs, const std::string& prompt,
                      const std::vector<std::string>& optionStrs, const engine::Color3B& color,
                      Callback callback);
    using OverlayBox::init;
    virtual void menuOptionCallback(engine::Node* sender);
    // Closing by the owner: answered as closed without a choice.
    // While the panel is still opening, it closes (and answers) once open.
    void slideIn() override;
    void finishSliding(float dt) override;

    void clearSubmitted(float dt);
    void setConfID(const std::string& id) { confID_ = id; }
    const std::string& getConfID() const { return confID_; }
    void setSelectedOption(FCOBConfOption option) { selectedOption_ = option; }
    FCOBConfOption getSelectedOption() const { return selectedOption_; }
    void setConfMode(FCOBConfMode mode) { confMode_ = mode; }
    FCOBConfMode getSelectedMode() const { return confMode_; }
    bool getSubmitted() const { return submitted_; }

    // Existing rows show the new texts, shortened to 85 bytes; rows are neither added nor removed.
    void setInfoStrs(const std::vector<std::string>& texts);
    const std::vector<std::string>& getInfoStrs() const { return infoStrs_; }
    // A text longer than max bytes keeps what fits in max - 3 bytes without splitting a character,
    // then "...".
    // What a panel of this size, header, rows and prompt lays out as built (its header, rows, prompt and
    // the two option buttons' captions), for laying it out ahead on a worker.
    static std::vector<engine::Label::TextSpec> texts(const engine::Size& size, const std::string& header,
                                                      const std::vector<std::string>& infoStrs,
                                                      const std::string& prompt,
                                                      const std::vector<std::string>& optionStrs);
    static std::string truncateToLength(const std::string& text, size_t max);
    void updatePositioning();
    void setPromptStr(const std::string& text);
    // Option labels; an empty one brings back the button's label from creation.
    void setButtonStrs(const std::vector<std::string>& texts);
    void setConfButtonColor(int option, const engine::Color3B& color);

    GenericButton* getOptionButton(int tag) const;

    static constexpr const char* kAnswerSound = "menuclickv3.mp3";
    static constexpr size_t kRowBytes = 85;

  private:
    void deliver();

    bool submitted_ = false;
    bool closeWhenOpen_ = false;
    FCOBConfOption selectedOption_ = NoOption;
    FCOBConfMode confMode_ = 0;
    std::string confID_;
    std::vector<std::string> infoStrs_;
    std::vector<std::string> buttonStrs_;
    engine::Color3B panelColor_{0, 0, 0};
    Callback callback_;
};
