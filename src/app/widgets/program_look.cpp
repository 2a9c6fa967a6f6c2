#include "app/widgets/program_look.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

#include "app/look/font_strikes.h"

namespace varguna {

namespace {

// Marks a combo box that the program's style draws as an input list.
constexpr const char* kInputListProperty = "varguna_input_list";

bool IsInputList(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) && widget->property(kInputListProperty).toBool();
}

// Every tooltip of the program appears after 500 ms and stays for 5000 ms, whether its window is
// the active one or not (an owned child window may be active while the pointer rests on the main
// window).
class TProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (widget->isWindow()) widget->setAttribute(Qt::WA_AlwaysShowToolTips);
        if (widget->toolTipDuration() < 0) widget->setToolTipDuration(kTooltipDurationMs);
    }
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand && IsInputList(widget)) {
            DrawFlatComboFace(*option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* return_data) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) return 500;
        if (hint == QStyle::SH_ToolTip_FallAsleepDelay) return 0;
        if (IsInputList(widget)) {
            if (const std::optional<int> value = InputListStyleHint(hint)) return *value;
        }
        return QProxyStyle::styleHint(hint, option, widget, return_data);
    }
};

// "Tahoma" at the pixel height of an "MS Sans Serif" strike sets the program's texts 12 to 18 %
// wider than the strike (measured on the fonts-wine faces). Narrowed to 85 %, the Cyrillic texts
// are no wider than at scale 1 (so every label keeps its lines) and none is more than 3 % wider.
constexpr int kStandInStretch = 85;

// What the start-up found out about the bitmap face.
struct TBitmapFaceState {
    std::vector<TFontStrike> strikes;  // none: sizes are asked for in points, as named
    bool stand_in = false;             // drawn in the stand-in face (a scaled screen)
};

TBitmapFaceState& BitmapFace() {
    static TBitmapFaceState state;
    return state;
}

// The font database registers a file with several strikes at its first strike only, so each
// strike is registered as a copy of its own; if that fails, the file as it is.
void RegisterBitmapFace(const QString& path, bool scaled) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    TBitmapFaceState& state = BitmapFace();
    state.strikes = BitmapStrikes(data);
    if (scaled && !state.strikes.empty()) {
        QFont::insertSubstitution(QString::fromLatin1(kBitmapFace),
                                  QString::fromLatin1(kBitmapFaceStandIn));
        state.stand_in = true;
        return;
    }
    bool registered = !state.strikes.empty();
    for (std::size_t i = 0; registered && i < state.strikes.size(); ++i) {
        const auto copy = SingleStrikeFont(data, i);
        registered = copy && QFontDatabase::addApplicationFontFromData(QByteArray(
                                 copy->data(), static_cast<qsizetype>(copy->size()))) >= 0;
    }
    if (!registered) {
        state.strikes.clear();
        QFontDatabase::addApplicationFont(path);
    }
}

// Registers the scalable faces at `paths` that exist; once a program run.
void RegisterScalableFaces(const QStringList& paths) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const QString& path : paths) {
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}

// At scale 1 "Tahoma" draws the tooltips alone: its files are registered when the first tooltip
// is asked for, not before the first paint.
class TTooltipFaceLoader : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && !done_) {
            done_ = true;
            RegisterScalableFaces({QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                                   QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")});
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};

// Faces the program names that most systems lack, each with the metric-compatible face the font
// configuration draws in its place (its standard aliases, first choice). Asking for that face by
// its own name draws the very same face and spares the configuration's substitution search,
// which runs through every installed font on the first paint.
struct TStandIn {
    const char* family;
    const char* drawn_as;
};
constexpr TStandIn kStandIns[] = {{"Palatino Linotype", "P052"}};

QString DrawnFamily(const QString& family) {
    for (const TStandIn& s : kStandIns) {
        if (family != QLatin1String(s.family)) continue;
        const QString drawn = QString::fromLatin1(s.drawn_as);
        if (!QFontDatabase::hasFamily(family) && QFontDatabase::hasFamily(drawn)) return drawn;
    }
    return family;
}

}  // namespace

void ApplyProgramLook(QApplication& app) {
    const bool scaled = app.devicePixelRatio() > 1.0;
    if (scaled) {
        // "Tahoma" stands in for the bitmap face from the first paint on. Its bold is overstruck
        // as the bitmap face's is; a bold cut of its own would draw wider letters under it.
        RegisterScalableFaces({QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")});
    } else {
        app.installEventFilter(new TTooltipFaceLoader(&app));
    }
    RegisterBitmapFace(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"), scaled);
    app.setStyle(new TProgramStyle(app.style()->name()));
    app.setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    QToolTip::setFont(ProgramFont(QStringLiteral("Tahoma"), 8));
}

bool UseInputListLook(QWidget* box) {
    if (!dynamic_cast<TProgramStyle*>(QApplication::style())) return false;
    box->setProperty(kInputListProperty, true);
    return true;
}

std::optional<int> InputListStyleHint(QStyle::StyleHint hint) {
    // A list of its own below the box, not a menu placed over it.
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return std::nullopt;
}

void DrawFlatComboFace(const QStyleOption& option, QPainter& painter) {
    // The face's shape and outline as the themed button panel draws them.
    const QRectF face = QRectF(option.rect.adjusted(0, 1, -1, 0)).translated(0.5, -0.5);
    QColor outline = option.palette.color(QPalette::Window).darker(140);
    if (!(option.state & QStyle::State_Enabled)) outline = outline.lighter(115);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(option.palette.color(QPalette::Button));
    painter.drawRoundedRect(face, 2.0, 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(outline);
    painter.drawRoundedRect(face, 2.0, 2.0);
    painter.restore();
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void FillBackground(QWidget* widget, const QColor& color) {
    SetPaletteColor(widget, QPalette::Window, color);
    widget->setAutoFillBackground(true);
}

QFont ProgramFont(const QString& family, int point_size, bool bold) {
    QFont font(DrawnFamily(family), point_size);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    const TBitmapFaceState& state = BitmapFace();
    if (family == QLatin1String(kBitmapFace) && !state.strikes.empty()) {
        font.setPixelSize(StrikeForPointSize(state.strikes, point_size));
        // The stand-in at the strike's height is as tall in its lines and capitals, but wider.
        if (state.stand_in) font.setStretch(kStandInStretch);
    }
    return font;
}

bool IsBitmapFaceStandIn(const QFont& font) {
    return BitmapFace().stand_in && font.family() == QLatin1String(kBitmapFace);
}

}  // namespace varguna
