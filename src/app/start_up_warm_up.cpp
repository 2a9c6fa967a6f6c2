#include "app/start_up_warm_up.h"

#ifdef VARGUNA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef VARGUNA_HAVE_DBUS
#include <QDBusConnection>
#endif

namespace varguna {

// Reading the configuration is the same whichever thread does it first: the library keeps the
// one that was read completely and drops a second one read at the same time.
TStartUpWarmUp::TStartUpWarmUp() {
#ifdef VARGUNA_HAVE_FONTCONFIG
    fonts_ = std::thread([] { FcInit(); });
#endif
}

TStartUpWarmUp::~TStartUpWarmUp() {
    WaitForFonts();
    if (bus_.joinable()) bus_.join();
}

void TStartUpWarmUp::WaitForFonts() {
    if (fonts_.joinable()) fonts_.join();
}

// The application keeps one session bus connection, made under a lock by whichever thread asks
// first; a later request waits for it or finds it made. Without a bus (or where the bus could not
// be started) the request fails here as it would on the main thread.
void TStartUpWarmUp::ConnectSessionBus() {
#ifdef VARGUNA_HAVE_DBUS
    if (!bus_.joinable()) bus_ = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

}  // namespace varguna
