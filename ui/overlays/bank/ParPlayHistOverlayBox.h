#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/overlays/bank/HistoryOverlayBox.h"

class PageSelector;

// The history panel with a child picker across its top in place of the header; the callback runs
// with the panel whenever the picked child changes, so the caller can hand it that child's entries.
class ParPlayHistOverlayBox : public HistoryOverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static std::shared_ptr<ParPlayHistOverlayBox> create(const engine::Size& size,
                                                         const Transactions& transactions,
                                                         const Callback& callback,
                                                         const std::vector<std::string>& names);
    using HistoryOverlayBox::init;
    virtual bool init(const engine::Size& size, const Transactions& transactions, const Callback& callback,
                      const std::vector<std::string>& names);

    // Picks the name, moves the picker to it and runs the callback, even for the name already picked.
    void setSelectedKid(const std::string& name);
    const std::string& getSelectedKid() const { return selectedKid_; }
    void pageSelectorCallback(engine::Node* sender);

    PageSelector* getPageSelector() const { return pageSelector_.get(); }

  private:
    Callback callback_;
    std::string selectedKid_;
    std::vector<std::string> kids_;
    std::shared_ptr<PageSelector> pageSelector_;
};
