#pragma once
#include <functional>
#include <string>

// Opens the way to one screen by its title alone, as the hosts and the tests do: signs in, loads the
// family, then sets and loads what the screen's usual way in would have, so the screen shows the
// family's data: for the child's section its first shown child becomes current with the child's own
// data; for the parent's section the parent's own player (registered when it is missing); then the
// row's own entry (the screen table's `enter`).
class ScreenEntry {
  public:
    // Ticks the engine until the data manager is idle; false when it did not get there in time.
    using Settle = std::function<bool()>;

    // Signs in with the e-mail and password and loads the family. Empty on success, else why not.
    static std::string signIn(const std::string& email, const std::string& password, const Settle& settle);
    // After the sign-in: the title's section entry and its row's entry, each settled. False when the
    // data manager did not settle.
    static bool enter(const std::string& title, const Settle& settle);
};
