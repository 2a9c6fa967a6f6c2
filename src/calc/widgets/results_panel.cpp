/*
 * Shows the boiler power and tank volume taken from the named values, and drives the search band
 * behind the pick button. Every power text goes through SetPowerText, which restarts the band and
 * starts the 10 ms timer if it is idle. Each timeout applies the band's tick to the pick button
 * and stops the timer when the band says so. A click copies the values collected so far, creates
 * the selection window on first use and searches each value before showing it. The constructor's
 * first power text starts no run.
 */
#include "calc/widgets/results_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/widgets/bold_label.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "calc/named_values.h"
#include "calc/program_texts.h"
#include "expr/conversions.h"

namespace varguna {

namespace {

// A run takes one tick per kilowatt of its rounded upper bound: a power of 10 gives Ur = 13, so
// the run ends after 13 ticks, about 130 ms.
constexpr int kBandPeriodMs = 10;

QLineEdit* MakeBox(const QRect& geometry, QWidget* parent) {
    auto* box = new TBoldLineEdit(parent);
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 10, true));
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetPaletteColor(box, QPalette::Base, ColorFromStored(stored::kResultBox));
    SetPaletteColor(box, QPalette::Text, ColorFromStored(stored::kBlack));
    return box;
}

}  // namespace

TResultsPanel::TResultsPanel(QWidget* parent,
                                                         TSelectionSinkFactory make_selection)
    : TThemedGroupBox(FromUtf8(text::kResultsTitle), parent),
      make_selection_(std::move(make_selection)) {
    setGeometry(5, 200, 372, 99);
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    FillBackground(this, ColorFromStored(stored::kWhite));
    SetPaletteColor(this, QPalette::WindowText, ColorFromStored(stored::kBlack));

    power_label_ = MakeProgramLabel(FromUtf8(text::kPowerCaption), QRect(10, 18, 138, 17),
                                    this, true, Qt::AlignVCenter);
    power_box_ = MakeBox(QRect(10, 40, 165, 20), this);
    volume_label_ = MakeProgramLabel(FromUtf8(text::kVolumeCaption),
                                     QRect(195, 18, 157, 17), this, true, Qt::AlignVCenter);
    volume_box_ = MakeBox(QRect(195, 40, 165, 20), this);
    LinkLabel(power_label_, power_box_);
    LinkLabel(volume_label_, volume_box_);

    pick_button_ = new TFlatButton(FromUtf8(text::kPickCaption), this);
    pick_button_->setGeometry(10, 65, 350, 20);
    pick_button_->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8, true));
    pick_button_->setFaceColor(ColorFromStored(stored::desktop::kButtonFace));
    pick_button_->setFrameColor(ColorFromStored(stored::kPickFrame));
    pick_button_->setTextColor(ColorFromStored(stored::kPickText));
    pick_button_->setCursor(Qt::PointingHandCursor);
    // Only a band tick enables the button, so no pick is possible before a run has started.
    pick_button_->setEnabled(false);

    band_timer_ = new QTimer(this);
    band_timer_->setInterval(kBandPeriodMs);
    // A precise timer keeps the ticks close to the 10 ms period.
    band_timer_->setTimerType(Qt::PreciseTimer);
    connect(band_timer_, &QTimer::timeout, this, &TResultsPanel::OnBandTick);
    connect(pick_button_, &TFlatButton::clicked, this, &TResultsPanel::OnPick);

    // The initial "0" is the box's first change notice, which is swallowed.
    volume_box_->setText(QStringLiteral("0"));
    SetPowerText(QStringLiteral("0"));
}

TResultsPanel::~TResultsPanel() = default;

void TResultsPanel::Update() {
    const auto shown = [this](const std::string& name) {
        // Without named values both boxes get an empty text, which still starts a band run for the
        // power.
        return values_ ? FromCp1251(ValueAsText(values_->Read(name))) : QString();
    };
    SetPowerText(shown(BoilerPowerName()));
    volume_box_->setText(shown(TankVolumeName()));
}

QWidget* TResultsPanel::selectionWindow() const {
    // Null until the first pick has created a window, or when the factory gave none.
    return selection_ ? selection_->window() : nullptr;
}

void TResultsPanel::SetPowerText(const QString& text) {
    // QLineEdit stays silent when the text does not change, yet every showing of a power must
    // start a band run; so the notice is raised here rather than taken from textChanged.
    power_box_->setText(text);
    PowerTextChanged();
}

void TResultsPanel::PowerTextChanged() {
    // Only the constructor's call reaches this branch, because it is the first call.
    if (!first_change_swallowed_) {
        first_change_swallowed_ = true;
        return;
    }
    // Restarting during a run resets the bounds, counter and collected list at once.
    band_.Start(ToCp1251(power_box_->text()));
    // A running timer keeps its rhythm; only the band is reset.
    if (!band_timer_->isActive()) band_timer_->start();
}

void TResultsPanel::OnBandTick() {
    // A timeout that arrives while a tick is still being applied is dropped, so the band never
    // ticks twice at once.
    if (in_tick_) return;
    in_tick_ = true;
    const TBandTick tick = band_.Tick();
    switch (tick.pick) {
        case TPickChange::Enable:
            pick_button_->setEnabled(true);
            break;
        case TPickChange::Disable:
            pick_button_->setEnabled(false);
            break;
        case TPickChange::Unchanged:
            break;
    }
    // The band asks for the stop when its run ends and on any tick with no run going.
    if (tick.stop_timer) band_timer_->stop();
    in_tick_ = false;
}

void TResultsPanel::OnPick() {
    // The values as they stand now; a run going on keeps collecting into the band, not here.
    const std::vector<std::string> values = band_.values();
    // The window is made once, with this panel's window as its parent; the opener and shower are
    // handed over only then, so later changes to them do not reach it.
    if (!selection_ && make_selection_) {
        selection_ = make_selection_(window());
        if (selection_) {
            selection_->SetAddressOpener(opener_);
            selection_->SetMessageBoxShower(show_box_);
        }
    }
    if (!selection_) return;
    // Earlier results are cleared, so the window lists only the boilers found for the values
    // searched now.
    selection_->ClearSuitable();
    for (const std::string& value : values) selection_->Search(TData::String(value));
    selection_->ShowWindow(TData());
}

}  // namespace varguna
