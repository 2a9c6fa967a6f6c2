// A small window that shows one of the program's built-in texts in a read-only view: the base of
// the help window and the agreement window. Built hidden; closing hides it and keeps its size,
// place and scroll position.
#pragma once

#include <QSize>

#include "app/widgets/owned_window.h"

class QPlainTextEdit;

namespace varguna {

// Showing and hiding is the owned window's ShowWindow: the integer 0 hides, any other value shows.
class TTextWindow : public TOwnedWindow {
    Q_OBJECT
  public:
    QPlainTextEdit* textView() const { return view_; }

  protected:
    // A top-level window owned by `owner` (it stays in front of it and has no taskbar button of
    // its own), with `client_size` inside its frame, showing the text block `resource`
    // (":/Str3"...). A missing block gives an empty view.
    TTextWindow(QWidget* owner, const QString& resource, QSize client_size);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPlainTextEdit* view_ = nullptr;
};

// The text of an embedded text block as the view shows it: the Windows-1251 bytes before the
// first NUL, CR LF as line breaks. Empty when the block is missing.
QString LoadTextBlock(const QString& resource);

}  // namespace varguna
