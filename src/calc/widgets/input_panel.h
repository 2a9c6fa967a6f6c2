// The input panel: the five inputs of the heat-load calculation and the keystroke checks of the
// number edits, feeding the house's road it owns (its load step, with the two hidden coefficient
// lookups).
#pragma once

#include "app/widgets/desktop_services.h"
#include "app/widgets/themed_group_box.h"
#include "calc/coefficient_list.h"
#include "calc/edit_check.h"
#include "calc/house_road.h"
#include "calc/load_calculation.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace varguna {

class TInputPanel : public TThemedGroupBox {
    Q_OBJECT
  public:
    // Builds every control with its fixed settings. The combo boxes are not wired yet, and the
    // default texts of the edits are put in place without being checked.
    explicit TInputPanel(QWidget* parent = nullptr);

    // How the calculation's error box is shown (the owner's, set before the run step); none at
    // first: no box shows.
    void setMessageBoxShower(TMessageBoxShower shower) { show_box_ = std::move(shower); }

    // Wires the combo boxes' choices to the coefficient lookups (the run step of the program).
    void EnableEvents();

    // Sets the insulation tooltip to the chosen text (the run step).
    void StartUp();
    // Copies the choices into the lookups, sets the insulation tooltip and runs the load
    // calculation to its end (the calculate button).
    void Calculate();

    QComboBox* regionBox() const { return region_box_; }
    QComboBox* insulationBox() const { return insulation_box_; }
    QLineEdit* consumersEdit() const { return consumers_edit_; }
    QLineEdit* areaEdit() const { return area_edit_; }
    QLineEdit* extraPowerEdit() const { return extra_power_edit_; }
    const TCoefficientList& regionCoefficients() const { return road_.regionCoefficients(); }
    const TCoefficientList& insulationCoefficients() const {
        return road_.insulationCoefficients();
    }
    THouseRoad& houseRoad() { return road_; }
    TLoadCalculation& loadCalculation() { return road_.loadCalculation(); }

  private:
    QLabel* AddLabel(const QString& text, const QRect& geometry);
    QComboBox* AddComboBox(const QStringList& items, const QRect& geometry);
    QLineEdit* AddEdit(TEditCheck& check, const QRect& geometry);
    void ConnectRoad();

    void OnEditChanged(QLineEdit* edit, TEditCheck& check);
    // Runs the check of an edit for the calculation and yields its number or no value.
    TData ReadEdit(QLineEdit* edit, TEditCheck& check);
    static void Apply(QLineEdit* edit, const TCheckOutcome& outcome);

    void OnRegionChosen(int index);
    void OnInsulationChosen(int index);
    void UpdateInsulationTooltip();

    TEditCheck consumers_check_;
    TEditCheck area_check_;
    TEditCheck extra_power_check_;
    THouseRoad road_;
    TMessageBoxShower show_box_;

    QComboBox* region_box_ = nullptr;
    QComboBox* insulation_box_ = nullptr;
    QLineEdit* consumers_edit_ = nullptr;
    QLineEdit* area_edit_ = nullptr;
    QLineEdit* extra_power_edit_ = nullptr;
    bool events_enabled_ = false;
};

}  // namespace varguna
