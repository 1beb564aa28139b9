/*
 * Puts a PageSelector above the history table and keeps the picked name in selectedKid_. A pick on
 * the selector and a call to setSelectedKid() both store the name first and then run the callback
 * with the panel, so getSelectedKid() is already current inside it.
 */
#include "ui/overlays/bank/ParPlayHistOverlayBox.h"

#include "ui/widgets/selectors/PageSelector.h"

using namespace engine;

std::shared_ptr<ParPlayHistOverlayBox> ParPlayHistOverlayBox::create(const Size& size,
                                                                     const Transactions& transactions,
                                                                     const Callback& callback,
                                                                     const std::vector<std::string>& names) {
    auto box = createNode<ParPlayHistOverlayBox>(size, transactions, callback, names);
    if (box)
        box->addEvents();
    return box;
}

bool ParPlayHistOverlayBox::init(const Size& size, const Transactions& transactions, const Callback& callback,
                                 const std::vector<std::string>& names) {
    if (!HistoryOverlayBox::init(size, transactions))
        return false;
    setContentSize(size);
    callback_ = callback;
    kids_ = names;
    // With no names nobody is picked.
    selectedKid_ = kids_.empty() ? std::string() : kids_.front();
    pageSelector_ = PageSelector::create(
        kids_, [this](Node* sender) { pageSelectorCallback(sender); },
        Size(0.96f * size.width, 0.05f * size.height));
    if (!pageSelector_)
        return false;
    // An empty name, from an empty list or an empty first entry, is not passed to the selector.
    if (!selectedKid_.empty())
        pageSelector_->selectOption(selectedKid_);
    pageSelector_->setPosition(-0.48f * size.width, 0.4f * size.height);
    addChild(pageSelector_, 1);
    setHeaderString("");
    // The base init() called this before the selector was added, so it runs again to cover that
    // child too.
    hideChildren();
    return true;
}

void ParPlayHistOverlayBox::pageSelectorCallback(Node* /*sender*/) {
    // The name is read from the selector, not from the sender.
    selectedKid_ = pageSelector_->getSelected();
    if (callback_)
        callback_(this);
}

void ParPlayHistOverlayBox::setSelectedKid(const std::string& name) {
    selectedKid_ = name;
    pageSelector_->selectOption(name);
    if (callback_)
        callback_(this);
}
