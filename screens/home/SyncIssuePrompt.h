#pragma once
#include <memory>
#include <string>

#include "ui/overlays/panels/FmtConfOB.h"

class StyleNode;

// The red warning that the bank account linked through Account Sync has stopped answering. The
// parent's home and the child's hub show the same panel with their own question and answer.
class SyncIssuePrompt {
  public:
    static constexpr const char* kConfirmationId = "0";
    static constexpr const char* kHeader = "Account Sync Issue";
    static constexpr const char* kNotResponding = " not responding";
    static constexpr const char* kYes = "Yes, right away!";
    static constexpr const char* kNo = "Not right now";
    static constexpr engine::Color3B kColor{165, 30, 36};
    static constexpr int kZOrder = 15;

    // Makes the panel between the screen's bars, puts it in the screen's overlay layer and opens it;
    // null when it cannot be made.
    static std::shared_ptr<FmtConfOB> open(StyleNode& screen, const std::string& text,
                                           FmtConfOB::Callback callback);
    // Where the panel rests closed: between the screen's bars, centred on the bottom bar's edge.
    static engine::Size panelSize(StyleNode& screen);
    static engine::Vec2 panelPosition(StyleNode& screen);
    // The institution's name for the online-banking access, followed by " not responding".
    static std::string infoRow();
};
