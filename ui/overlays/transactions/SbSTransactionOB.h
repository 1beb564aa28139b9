#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "ui/overlays/panels/StepByStepOB.h"
#include "ui/overlays/transactions/TransType.h"

class AccountData;
class GenericPickerButton;
class LabeledButton;
class LabeledIconSelector;
class MoneyEditBox;
class OtherEntryBox;

namespace engine {
class Label;
}

// The base of the step-by-step transaction panels: a wizard in which one money movement is entered a
// page at a time. It holds the chosen TransType (and whether the last choice changed it), a hidden
// free-text "Other" box that a subclass opens when the user picks "Other" or "Something", and reads
// the values the pages hold through the widgets' names: the amount ("MONEYBOX"), the date
// ("DATESELECT") and the activity ("SCROLLER"). Those widgets sit on page nodes, which are the panel's
// direct children; a widget added straight to the panel is not one of them.
//
// Subclasses build their pages after init and use the protected helpers, so the amount page, the
// activity grid, the per-frame copying of the widgets into the page values and the colouring of the
// confirmation sentence are one code for every transaction wizard.
class SbSTransactionOB : public StepByStepOB {
  public:
    static std::shared_ptr<SbSTransactionOB> create(const engine::Size& size, Callback callback,
                                                    const engine::Color3B& color);
    bool init(const engine::Size& size, Callback callback, const engine::Color3B& color) override;
    using StepByStepOB::init;

    // Chooses a type without a button, through chooseType, so a subclass reacts as to a press.
    virtual void setType(TransType type);
    virtual TransType getType() const { return type_; }
    virtual bool getTypeChanged() const { return typeChanged_; }
    // The type buttons' callback: the sender's tag is the type. A null sender does nothing.
    virtual void chooseType(engine::Node* sender);
    // Nothing without a money box.
    virtual void setAmount(double amount);
    // Dollars; 0 without a money box.
    virtual double getAmount() const;
    // The picker's display date ("January 01, 2017"); today's DB date without a picker.
    virtual std::string getDate() const;
    // The grid's choice, empty while none; "Other" without a grid.
    virtual std::string getActivity() const;
    virtual OtherEntryBox* getOtherBox() const { return otherBox_.get(); }
    // The "Other" box's Done: a new, non-empty text becomes the grid's choice; then Next.
    virtual void otherBoxCallback(engine::Node* sender);

    // Also: type None, the "Other" box emptied, reset and hidden.
    void resetSteps() override;
    void nextStep(engine::Node* sender) override;
    void prevStep(engine::Node* sender) override;
    void endCallback(engine::Node* sender) override;
    void update(float dt) override;

    // The first child of a page node (a direct child of the panel) with that name, as a T; null when
    // the first such child is no T or there is none.
    template <class T>
    T* findPageWidget(const std::string& name) const {
        for (const auto& page : getChildren()) {
            for (const auto& child : page->getChildren()) {
                if (child->getName() == name)
                    return dynamic_cast<T*>(child.get());
            }
        }
        return nullptr;
    }

    static constexpr const char* kMoneyBoxName = "MONEYBOX";
    static constexpr const char* kDatePickerName = "DATESELECT";
    static constexpr const char* kActivityName = "SCROLLER";
    static constexpr const char* kOtherBoxName = "OTHERBOX";
    static constexpr int kOtherBoxZOrder = 100;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kChoicesFile = "CWSpendChoicesData.json";
    static constexpr const char* kChoicesSheet = "CW_SpendChoiceSS.plist";
    // The date picker's colour and the child panels' colour.
    static inline const engine::Color3B kTeal{27, 187, 194};
    static inline const engine::Color3B kPointsColor{250, 175, 64};

    // An account's "balance" read as a number; 0 for a missing account or a text that is no number.
    static double balanceOf(const std::shared_ptr<AccountData>& account);
    // Colours every letter in the label's own text colour, then the first occurrence of each phrase in
    // the accent colour (a phrase that does not occur, or is empty, colours nothing).
    static void colourFirstOccurrences(engine::Label& label, const std::vector<std::string>& phrases,
                                       const engine::Color3B& accent);
    // Shows the text and colours it so.
    static void showColoured(engine::Label& label, const std::string& text,
                             const std::vector<std::string>& phrases, const engine::Color3B& accent);

  protected:
    // What the child panels build alike.
    struct ChildPanelParts {
        std::shared_ptr<engine::Node> firstPage, amountPage, confirmationPage;
        std::shared_ptr<MoneyEditBox> moneyBox;
        std::shared_ptr<GenericPickerButton> datePicker;
        std::shared_ptr<engine::Label> summaryLabel;
        std::string startDateText;
    };
    // The base in the child panels' colour, the choices sheet, three hidden pages (the first left to
    // the panel), the amount page's entry (on `background`, limited to 0 .. max) with the date picker
    // showing today, and the confirmation texts opening with `summary`.
    bool initChildPanel(const engine::Size& size, Callback callback, const std::string& background,
                        double max, const std::string& summary, ChildPanelParts& parts);
    // The three pages as the panel's steps (the first asking for one value), the bottom border, and
    // everything hidden until the panel opens.
    void finishChildPanel(const ChildPanelParts& parts, const std::string& firstPrompt,
                          const std::string& firstValue, const std::string& amountPrompt);
    // A type or register button: a labelled picture 0.3 w by 0.25 h at (fx w, fy h), tagged with its
    // value, its icon dimmed until chosen; a press calls `action` with the panel and the button.
    std::shared_ptr<LabeledButton> addTagButton(engine::Node& page, const std::string& label,
                                                const std::string& frame, TransType tag, float fx, float fy,
                                                std::function<void(SbSTransactionOB&, engine::Node*)> action);
    // The completion callback with the panel, then the panel closes.
    void finishAndClose(engine::Node* sender);

    // A hidden, empty page node at the panel's centre.
    std::shared_ptr<engine::Node> addPage(int zOrder = 0);
    // The amount entry (0.35 w by 0.1 h at (0, 0.15 h)), in button mode with its quick amounts, limited
    // to 0 .. max.
    std::shared_ptr<MoneyEditBox> addMoneyBox(engine::Node& page, const std::string& background, double max);
    // The "pastdate" picker (0.75 w by 0.15 h) just under the money box, showing `date`.
    std::shared_ptr<GenericPickerButton> addDatePicker(engine::Node& page, const MoneyEditBox& box,
                                                       const std::string& date, int zOrder = 0);
    // Every choice of the choices file in file order, two a row, scaled to 0.66 h and placed under the
    // header.
    std::shared_ptr<LabeledIconSelector> addActivityGrid(engine::Node& page);
    // A centred text 0.92 w wide with its centre at (0, y).
    std::shared_ptr<engine::Label> addText(engine::Node& page, const std::string& text, float fontSize,
                                           float y);
    // The child panels' confirmation page: the summary (returned), "Is that correct?" under it and the
    // reminder to have the parent approve it for 5 Snoutly Points.
    std::shared_ptr<engine::Label> addConfirmationTexts(engine::Node& page, const std::string& summary);
    // The current child's own savings (the savings record, also when linked) or spending balance.
    static double currentChildBalance(TransType account);
    // Limits 0 .. max and the caption "<caption>: $<max>". An overdrawn balance allows nothing rather
    // than a negative amount.
    static void setLimits(MoneyEditBox& box, double max, const std::string& caption);

    // The page record at `index`, or null past the end of the list.
    Step* stepAt(int index);
    // Whether the page at `index` is the one showing `prompt` (pages are told apart by their prompts).
    bool isPageAt(int index, const std::string& prompt);
    // Shows the current page's prompt in the header again after a record's prompt changed.
    void refreshHeader();

    // Per frame: the amount page's "Amount" value follows a non-zero amount ("%.2f"; 0 never writes)
    // and its "Date" value the picker's date in DB form.
    void copyAmountAndDate(Step& amountPage, const MoneyEditBox& box, const GenericPickerButton& picker);
    // Per frame: a new choice of the grid becomes the page's value; "Other" or "Something" also opens
    // the "Other" box.
    void copyChoice(Step& choicePage, const LabeledIconSelector& grid);
    // The "Other" box over the whole screen: placed at the screen's origin in the panel's space.
    void showOtherBox();

    TransType type_ = TransType::None;
    bool typeChanged_ = false;
    std::shared_ptr<OtherEntryBox> otherBox_;
};
