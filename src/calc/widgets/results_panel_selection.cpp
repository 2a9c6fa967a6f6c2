// The results panel's link to the real selection window. Apart from results_panel.cpp so that the
// panel builds and is tested on its own; the program links this through the panel's default
// factory.
#include <QPointer>

#include "calc/widgets/results_panel.h"
#include "catalogue/widgets/selection_window.h"

namespace varguna {

namespace {

class TSelectionWindowSink : public TSelectionSink {
  public:
    explicit TSelectionWindowSink(QWidget* owner) : window_(new TSelectionWindow(owner)) {}

    // The window belongs to its owner (Qt parent ownership); a window already gone takes no
    // operations.
    void ClearSuitable() override {
        if (window_) window_->ClearSuitable();
    }
    void Search(const TData& value) override {
        if (window_) window_->Search(value);
    }
    void ShowWindow(const TData& value) override {
        if (window_) window_->ShowWindow(value);
    }
    QWidget* window() const override { return window_.data(); }
    void SetAddressOpener(const TAddressOpener& opener) override {
        if (window_) window_->setAddressOpener(opener);
    }
    void SetMessageBoxShower(const TMessageBoxShower& shower) override {
        if (window_) window_->setMessageBoxShower(shower);
    }

  private:
    QPointer<TSelectionWindow> window_;
};

}  // namespace

std::unique_ptr<TSelectionSink> MakeSelectionWindowSink(QWidget* owner) {
    return std::make_unique<TSelectionWindowSink>(owner);
}

}  // namespace varguna
