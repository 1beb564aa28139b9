#pragma once
#include <string>
#include <vector>

// What the memory game's setup hands to its game screens: the number of players, the number of
// cards and the players' names in player order. A plain record, so the shell can hold one.
class SMGameSettings {
  public:
    // One player, 18 cards, the single name "Default".
    SMGameSettings();
    SMGameSettings(int numPlayers, int numCards, std::vector<std::string> playerNames);

    void setNumPlayers(int numPlayers) { numPlayers_ = numPlayers; }
    void setNumCards(int numCards) { numCards_ = numCards; }
    void setPlayerNames(std::vector<std::string> names) { playerNames_ = std::move(names); }
    int getNumPlayers() const { return numPlayers_; }
    int getNumCards() const { return numCards_; }
    std::vector<std::string> getPlayerNames() const { return playerNames_; }

  private:
    int numPlayers_;
    int numCards_;
    std::vector<std::string> playerNames_;
};
