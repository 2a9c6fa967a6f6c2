#include "app/widgets/program_look.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace varguna {

namespace {

// Tooltips appear after 500 ms like every tooltip of the program.
class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) return 500;
        if (hint == QStyle::SH_ToolTip_FallAsleepDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void ApplyProgramLook(QApplication& app) {
    static const char* const kFonts[] = {
        "/usr/share/wine/fonts/ms_sans_serif.ttf",
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
    };
    for (const char* path : kFonts) {
        if (QFile::exists(QString::fromLatin1(path))) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        }
    }
    app.setStyle(new ProgramStyle(app.style()->name()));
    app.setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    QToolTip::setFont(ProgramFont(QStringLiteral("Tahoma"), 8));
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

QFont ProgramFont(const QString& family, int pointSize, bool bold) {
    QFont font(family, pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace varguna
