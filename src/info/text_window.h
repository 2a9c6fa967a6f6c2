// A small window that shows one of the program's built-in texts in a read-only view: the base of
// the help window and the agreement window. Built hidden; closing hides it and keeps its size,
// place and scroll position.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include "expr/t_data.h"

class QPlainTextEdit;

namespace varguna {

class TTextWindow : public QWidget {
    Q_OBJECT
  public:
    // Where the window appears the first time it is shown (screen position of its frame).
    static constexpr QPoint kFirstPosition{35, 105};

    // Operation 0: the integer 0 hides the window; any other value, NULL included, shows it.
    void ShowWindow(const TData& value);

    QPlainTextEdit* textView() const { return view_; }
    // The window that was active when this one was last shown (null when none).
    QWidget* rememberedWindow() const { return remembered_.data(); }

  protected:
    // A top-level window owned by `owner` (it stays in front of it and has no taskbar button of
    // its own), with `clientSize` inside its frame, showing the text block `resource`
    // (":/Str3"...). A missing block gives an empty view.
    TTextWindow(QWidget* owner, const QString& resource, QSize clientSize);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show();
    void Hide();

    QPlainTextEdit* view_ = nullptr;
    QPointer<QWidget> remembered_;
    bool placed_ = false;
};

// The text of an embedded text block as the view shows it: the Windows-1251 bytes before the
// first NUL, CR LF as line breaks. Empty when the block is missing.
QString LoadTextBlock(const QString& resource);

}  // namespace varguna
