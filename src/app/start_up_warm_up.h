// Start-up work that waits on something outside the program, done on a second thread while the
// main thread goes on: the session bus connected while the main window is built. The
// accessibility bridge, which asks for the bus at the first text a widget is given, then finds
// the connection made (or being made) instead of making it itself.
#pragma once

#include <thread>

namespace varguna {

class TStartUpWarmUp {
  public:
    TStartUpWarmUp() = default;
    // Waits for the thread started, if any.
    ~TStartUpWarmUp();
    TStartUpWarmUp(const TStartUpWarmUp&) = delete;
    TStartUpWarmUp& operator=(const TStartUpWarmUp&) = delete;

    // Starts connecting to the session bus; call once the application object exists. Does
    // nothing where the program is built without Qt's bus module, or when already started.
    void ConnectSessionBus();

  private:
    std::thread bus_;
};

}  // namespace varguna
