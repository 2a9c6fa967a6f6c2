// The end-user agreement window showing the agreement text (block "Str4").
#pragma once

#include "app/look/window_frame.h"
#include "info/text_window.h"

namespace varguna {

class TAgreementWindow : public TTextWindow {
    Q_OBJECT
  public:
    // The client area the sizing frame leaves inside the 502 x 382 outer size.
    static constexpr QSize kClientSize{kAgreementWindowClient.width, kAgreementWindowClient.height};

    explicit TAgreementWindow(QWidget* owner);
};

}  // namespace varguna
