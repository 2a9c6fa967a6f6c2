// The results panel: shows the boiler power and the tank volume, runs the
// search band around every power it shows (paced by a 10 ms timer) and, on "Подобрать марку
// котла", hands the collected values to the selection window and shows it.
#pragma once

#include <functional>
#include <memory>

#include "app/widgets/desktop_services.h"
#include "app/widgets/themed_group_box.h"
#include "calc/named_values.h"
#include "calc/search_band.h"
#include "expr/t_data.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace varguna {

class TFlatButton;

// Where the pick button sends its three requests (empty the suitable list, search for a value,
// show the window): the selection window in the program, a stand-in in tests.
class TSelectionSink {
  public:
    virtual ~TSelectionSink() = default;
    virtual void ClearSuitable() = 0;
    virtual void Search(const TData& value) = 0;
    virtual void ShowWindow(const TData& value) = 0;
    // The window behind the operations, if there is one.
    virtual QWidget* window() const { return nullptr; }
    // How the window opens addresses and shows its message boxes.
    virtual void SetAddressOpener(const TAddressOpener&) {}
    virtual void SetMessageBoxShower(const TMessageBoxShower&) {}
};

// Makes the sink the first time the pick button is pressed; `owner` is the panel's top-level
// window.
using TSelectionSinkFactory = std::function<std::unique_ptr<TSelectionSink>(QWidget* owner)>;

// Builds the selection window, hidden and owned by `owner`, and sends the operations to it. Kept
// in its own source file, so that only code that relies on the default below links the window.
std::unique_ptr<TSelectionSink> MakeSelectionWindowSink(QWidget* owner);

class TResultsPanel : public TThemedGroupBox {
    Q_OBJECT
  public:
    explicit TResultsPanel(
        QWidget* parent, TSelectionSinkFactory make_selection = MakeSelectionWindowSink);
    ~TResultsPanel() override;

    // The store of the calculation context whose results the panel shows (the main window's),
    // handed over in the run step; it outlives the panel.
    void setNamedValues(TNamedValues& store) { values_ = &store; }

    // Both handed on to the selection window when the first pick builds it.
    void setAddressOpener(TAddressOpener opener) { opener_ = std::move(opener); }
    void setMessageBoxShower(TMessageBoxShower shower) { show_box_ = std::move(shower); }

    // The update operation: shows "мощность котла" (which starts a band run) and then
    // "объем бойлера" of the store handed over (none shows empty values).
    void Update();

    // For tests and the main window.
    QLabel* powerLabel() const { return power_label_; }
    QLabel* volumeLabel() const { return volume_label_; }
    QLineEdit* powerBox() const { return power_box_; }
    QLineEdit* volumeBox() const { return volume_box_; }
    TFlatButton* pickButton() const { return pick_button_; }
    QTimer* bandTimer() const { return band_timer_; }
    const TSearchBand& band() const { return band_; }
    // The selection window once the first pick has built it; null before.
    QWidget* selectionWindow() const;

  private:
    // Sets the power box's text and raises its change notice, also for an unchanged text.
    void SetPowerText(const QString& text);
    void PowerTextChanged();
    void OnBandTick();
    void OnPick();

    QLabel* power_label_ = nullptr;
    QLabel* volume_label_ = nullptr;
    QLineEdit* power_box_ = nullptr;
    QLineEdit* volume_box_ = nullptr;
    TFlatButton* pick_button_ = nullptr;
    QTimer* band_timer_ = nullptr;

    TNamedValues* values_ = nullptr;
    TSearchBand band_;
    // The box's first change notice, its initial "0", starts no band run.
    bool first_change_swallowed_ = false;
    bool in_tick_ = false;

    TAddressOpener opener_;
    TMessageBoxShower show_box_;
    TSelectionSinkFactory make_selection_;
    std::unique_ptr<TSelectionSink> selection_;
};

}  // namespace varguna
