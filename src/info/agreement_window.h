// The end-user agreement window "Помощь" showing the agreement text (block "Str4").
#pragma once

#include "info/text_window.h"

namespace varguna {

class TClassChildForm_1C5F248 : public TTextWindow {
    Q_OBJECT
  public:
    // The client area a classic sizing frame leaves inside the 502 x 382 outer size.
    static constexpr QSize kClientSize{494, 348};

    explicit TClassChildForm_1C5F248(QWidget* owner);
};

}  // namespace varguna
