#include "app/font_warm_up.h"

#ifdef VARGUNA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace varguna {

// Reading the configuration is the same whichever thread does it first: the library keeps the
// one that was read completely and drops a second one read at the same time.
TFontConfigWarmUp::TFontConfigWarmUp() {
#ifdef VARGUNA_HAVE_FONTCONFIG
    thread_ = std::thread([] { FcInit(); });
#endif
}

TFontConfigWarmUp::~TFontConfigWarmUp() {
    Wait();
}

void TFontConfigWarmUp::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace varguna
