// The help window showing the help text (block "Str3").
#pragma once

#include "app/look/window_frame.h"
#include "info/text_window.h"

namespace varguna {

class THelpWindow : public TTextWindow {
    Q_OBJECT
  public:
    // The client area the sizing frame leaves inside the 436 x 343 outer size.
    static constexpr QSize kClientSize{kHelpWindowClient.width, kHelpWindowClient.height};

    explicit THelpWindow(QWidget* owner);
};

}  // namespace varguna
