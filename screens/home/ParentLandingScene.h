#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "shell/frame/StyleNode.h"

class DescriptiveQuickButton;
class NoPlayersOB;
class ZovozIdoveBox;
class ZovozIdoveButton;

namespace engine {
class Scene;
}

// The parent's hub: Accounts, Chores and Resources under a greeting. The parent's game data and the
// transactions its notifications refer to are loaded once per selection of the parent's player.
class ParentLandingScene : public StyleNode {
  public:
    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ParentLandingScene> create();
    using StyleNode::init;
    bool init() override;
    void successResponse() override;
    void errorResponse() override;
    virtual void loadData();
    static constexpr const char* kLoadKey = "loadData";

    void menuBankCallback(engine::Node* sender);
    void menuChoresCallback(engine::Node* sender);
    void menuResourcesCallback(engine::Node* sender);
    void menuGamesCallback(engine::Node* sender);
    void menuAccountSyncCallback(engine::Node* sender);
    void showZovozIdoveCallback(engine::Node* sender);
    // The news closes when the help opens.
    void closeOwnPopUps() override;
    // How many occurrences of the chores wait for the parent among the shown children.
    int hasActiveChores(const std::vector<std::shared_ptr<ChoreData>>& chores) const;

    const std::vector<std::string>& getShownPlayerIds() const { return shownPlayerIds_; }
    bool getHasNotifs() const { return hasNotifs_; }
    bool getHasTasks() const { return hasTasks_; }
    int getNotifCount() const { return notifCount_; }
    DescriptiveQuickButton* getBankButton() const { return bankButton_.get(); }
    DescriptiveQuickButton* getChoresButton() const { return choresButton_.get(); }
    DescriptiveQuickButton* getResourcesButton() const { return resourcesButton_.get(); }
    ZovozIdoveButton* getQCButton() const { return qcButton_.get(); }
    ZovozIdoveBox* getQCBox() const { return qcBox_.get(); }
    NoPlayersOB* getNoPlayersBox() const { return noPlayersBox_.get(); }

  private:
    struct ButtonText {
        std::string title;
        std::string description;
    };
    // Accounts (or Account Link), Chores and Resources, as the family's data has them.
    std::vector<ButtonText> buttonTexts() const;
    static engine::Size buttonSize();
    // The box that explains the sections need a child: the room between the bars.
    engine::Size noPlayersSize() const;
    void buildButtons();
    std::shared_ptr<DescriptiveQuickButton> addButton(const ButtonText& text, const std::string& icon,
                                                      const engine::Color3B& accent,
                                                      void (ParentLandingScene::*callback)(engine::Node*),
                                                      float y);

    std::vector<std::string> shownPlayerIds_;
    // The bank entry waits for the bank-link credential descriptions before it switches.
    bool awaitingCredentials_ = false;
    bool hasNotifs_ = false;
    bool hasTasks_ = false;
    int notifCount_ = 0;
    std::shared_ptr<DescriptiveQuickButton> bankButton_;
    std::shared_ptr<DescriptiveQuickButton> choresButton_;
    std::shared_ptr<DescriptiveQuickButton> resourcesButton_;
    std::shared_ptr<ZovozIdoveButton> qcButton_;
    std::shared_ptr<ZovozIdoveBox> qcBox_;
    std::shared_ptr<NoPlayersOB> noPlayersBox_;
};
