/*
 * Runs the base's child panel setup, keeps the resulting parts in members for the wizards, and
 * routes the end callback to the base's closing step.
 */
#include "ui/overlays/transactions/SbSChildAccountOB.h"

#include "engine/scene/Label.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

bool SbSChildAccountOB::initChildAccount(const engine::Size& size, Callback callback,
                                         const std::string& background, double max,
                                         const std::string& summary, ChildPanelParts& parts) {
    if (!initChildPanel(size, std::move(callback), background, max, summary, parts))
        return false;
    // Reached only after a successful setup, so a failed one leaves the members as they were.
    startDateText_ = parts.startDateText;
    moneyBox_ = parts.moneyBox;
    datePicker_ = parts.datePicker;
    summaryLabel_ = parts.summaryLabel;
    return true;
}

void SbSChildAccountOB::endCallback(engine::Node* sender) {
    finishAndClose(sender);
}
