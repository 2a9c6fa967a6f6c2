/*
 * Builds the input panel's labels, two drop-down lists and three number edits, and ties them to
 * the house road it owns. Each edit has its own TEditCheck: a keystroke goes through
 * OnEditChanged, which may put the previous text back, and a calculation reads each edit through
 * ReadEdit, which checks it again and yields its value. The lists pass their choices to the road
 * only once EnableEvents has run. Calculate hands the road both current indexes, and the road
 * reports a failure through the message box shower, if one was set.
 */
#include "calc/widgets/input_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "app/widgets/bold_label.h"
#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "app/widgets/sunken_edit.h"
#include "calc/calculation_texts.h"
#include "calc/program_texts.h"
#include "calc/widgets/input_combo_box.h"

namespace varguna {

namespace {

// Keeps the order of the texts, so item i of a list is text i, the index the road later receives
// from currentIndex.
QStringList ListFromCp1251(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << FromCp1251(text);
    return list;
}

}  // namespace

// The three checks are members built before the body runs, so AddEdit can capture references to
// them; each starts from its default text.
TInputPanel::TInputPanel(QWidget* parent)
    : TThemedGroupBox(FromUtf8(text::kInputTitle), parent),
      consumers_check_(TNumberForm::Integer, kDefaultConsumersText),
      area_check_(TNumberForm::Real, kDefaultAreaText),
      extra_power_check_(TNumberForm::Real, kDefaultExtraText) {
    setGeometry(5, 10, 372, 160);
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    FillBackground(this, ColorFromStored(stored::kWhite));

    QLabel* region_label = AddLabel(FromUtf8(text::kRegionLabel), {10, 12, 141, 17});
    region_box_ = AddComboBox(ListFromCp1251(RegionChoiceNames()), {10, 29, 165, 21});
    QLabel* consumers_label = AddLabel(FromUtf8(text::kConsumersLabel), {10, 49, 138, 37});
    consumers_edit_ = AddEdit(consumers_check_, {10, 91, 165, 20});
    QLabel* area_label = AddLabel(FromUtf8(text::kAreaLabel), {193, 12, 177, 17});
    area_edit_ = AddEdit(area_check_, {193, 29, 165, 20});
    QLabel* extra_power_label =
        AddLabel(FromUtf8(text::kExtraLabel), {193, 50, 171, 37});
    extra_power_edit_ = AddEdit(extra_power_check_, {193, 91, 165, 20});
    QLabel* insulation_label =
        AddLabel(FromUtf8(text::kInsulationLabel), {60, 115, 226, 17});
    insulation_box_ = AddComboBox(ListFromCp1251(InsulationChoiceLines()), {10, 132, 350, 21});
    // A screen reader announces each control by its label, after the group's title.
    LinkLabel(region_label, region_box_);
    LinkLabel(consumers_label, consumers_edit_);
    LinkLabel(area_label, area_edit_);
    LinkLabel(extra_power_label, extra_power_edit_);
    LinkLabel(insulation_label, insulation_box_);
    // The insulation lines can be longer than the 350-pixel box shows, so the full chosen line is
    // kept in its tooltip.
    insulation_box_->setToolTipDuration(kTooltipDurationMs);

    // Only the edits and the error box are wired here; the lists wait for EnableEvents.
    ConnectRoad();
}

QLabel* TInputPanel::AddLabel(const QString& text, const QRect& geometry) {
    return MakeProgramLabel(text, geometry, this);
}

QComboBox* TInputPanel::AddComboBox(const QStringList& items,
                                                    const QRect& geometry) {
    auto* box = new TInputComboBox(ColorFromStored(stored::kInput), this);
    box->setGeometry(geometry);
    box->setEditable(false);
    box->addItems(items);
    // Adding items to an empty box makes item 0 current; this clears it back to no choice, and
    // since the change signal is not yet connected, the road hears nothing of it.
    box->setCurrentIndex(-1);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// The edit's own notification is wired at once: the default text that follows only clears the
// skip flag, which starts set. The caret stands where the check remembers it with that text, at
// the start, so that a calculation before the first keystroke remembers it there as well.
QLineEdit* TInputPanel::AddEdit(TEditCheck& check, const QRect& geometry) {
    auto* edit = new TSunkenLineEdit(this);
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetPaletteColor(edit, QPalette::Base, ColorFromStored(stored::kInput));
    // The lambda holds the check by reference, which is valid because the check is a member of
    // this panel and the connection ends with it.
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit, &check] { OnEditChanged(edit, check); });
    edit->setText(FromCp1251(check.acceptedText()));
    edit->setCursorPosition(check.acceptedCaret());
    return edit;
}

// The edits are read, and checked, when the calculation asks for them.
void TInputPanel::ConnectRoad() {
    // Each source checks its edit only when the calculation calls it, so the value is that of the
    // text at that moment.
    road_.SetInputSources([this] { return ReadEdit(area_edit_, area_check_); },
                          [this] { return ReadEdit(extra_power_edit_, extra_power_check_); },
                          [this] { return ReadEdit(consumers_edit_, consumers_check_); });
    road_.SetErrorReporter([this](int kind) {
        // With no shower set, a failed calculation shows nothing.
        if (!show_box_) return;
        // Kind 0 asks for an OK-only box; any other kind asks for OK and Cancel.
        show_box_(FromUtf8(text::kCalculationError), FromUtf8(text::kCalculationErrorCaption),
                  kind == 0 ? TBoxButtons::Ok : TBoxButtons::OkCancel);
    });
}

void TInputPanel::EnableEvents() {
    // The guard keeps a second call from connecting each list twice, which would pass every choice
    // to the road twice.
    if (events_enabled_) return;
    events_enabled_ = true;
    connect(region_box_, &QComboBox::currentIndexChanged, this,
            &TInputPanel::OnRegionChosen);
    connect(insulation_box_, &QComboBox::currentIndexChanged, this,
            &TInputPanel::OnInsulationChosen);
}

void TInputPanel::OnEditChanged(QLineEdit* edit, TEditCheck& check) {
    TCheckOutcome outcome;
    // The text goes to the check as Windows-1251 bytes; OnChange returns false when there is
    // nothing to apply.
    if (check.OnChange(ToCp1251(edit->text()), edit->cursorPosition(), outcome)) {
        Apply(edit, outcome);
    }
}

TData TInputPanel::ReadEdit(QLineEdit* edit, TEditCheck& check) {
    // Check always yields an outcome, so a refused text is restored before its value, or no value,
    // is returned.
    const TCheckOutcome outcome = check.Check(ToCp1251(edit->text()), edit->cursorPosition());
    Apply(edit, outcome);
    return outcome.value;
}

// A refused text goes back at once; the change this causes only clears the skip flag.
void TInputPanel::Apply(QLineEdit* edit, const TCheckOutcome& outcome) {
    // Any outcome other than Restore leaves the edit as typed.
    if (outcome.action != TCheckOutcome::TAction::Restore) return;
    edit->setText(FromCp1251(outcome.text));
    edit->setCursorPosition(outcome.caret);
}

void TInputPanel::OnRegionChosen(int index) {
    road_.SelectRegion(index);
}

void TInputPanel::OnInsulationChosen(int index) {
    road_.SelectInsulation(index);
    // The tooltip follows each new choice, after the road has been told of it.
    UpdateInsulationTooltip();
}

void TInputPanel::UpdateInsulationTooltip() {
    insulation_box_->setToolTip(insulation_box_->currentText());
}

void TInputPanel::Calculate() {
    UpdateInsulationTooltip();
    // An index of -1 is passed when nothing has been chosen in a list.
    road_.Calculate(region_box_->currentIndex(), insulation_box_->currentIndex());
}

void TInputPanel::StartUp() {
    UpdateInsulationTooltip();
}

}  // namespace varguna
