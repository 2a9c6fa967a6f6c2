#include "info/text_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "calc/program_texts.h"
#include "expr/embedded_text.h"

namespace varguna {

QString LoadTextBlock(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray bytes = file.readAll();
    QString text = FromCp1251(BlockText(std::string_view(bytes.constData(), bytes.size())));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

TTextWindow::TTextWindow(QWidget* owner, const QString& resource, QSize client_size)
    : TOwnedWindow(owner, TFrame::Sizing, client_size) {
    setWindowTitle(FromUtf8(text::kTextWindowTitle));
    // No icon of its own: the window shows its owner's.

    view_ = new QPlainTextEdit(this);
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette pal = view_->palette();
    const QColor background = ColorFromStored(stored::kSiteFace);
    const QColor text = ColorFromStored(stored::kSiteText);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, background);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::WindowText, ColorFromStored(stored::kBlack));  // the border
    }
    // The selection stays visible when the view loses the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    view_->setPalette(pal);
    view_->setFrameStyle(QFrame::Box | QFrame::Plain);
    view_->setLineWidth(1);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view_->setWordWrapMode(QTextOption::WordWrap);
    view_->setPlainText(LoadTextBlock(resource));
    // A read-only view that is selectable from the keyboard would still take text committed by
    // an input method; the view is never edited, so such text is dropped here.
    view_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    view_->resize(client_size);
}

bool TTextWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::InputMethod) return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace varguna
