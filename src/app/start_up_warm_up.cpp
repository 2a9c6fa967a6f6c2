#include "app/start_up_warm_up.h"

#ifdef VARGUNA_HAVE_DBUS
#include <QDBusConnection>
#endif

namespace varguna {

TStartUpWarmUp::~TStartUpWarmUp() {
    if (bus_.joinable()) bus_.join();
}

// The application keeps one session bus connection, made under a lock by whichever thread asks
// first; a later request waits for it or finds it made. Without a bus (or where none can be
// started) the request fails here as it would on the main thread.
void TStartUpWarmUp::ConnectSessionBus() {
#ifdef VARGUNA_HAVE_DBUS
    if (!bus_.joinable()) bus_ = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

}  // namespace varguna
