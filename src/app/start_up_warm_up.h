// Start-up work that waits on something outside the program, done on second threads while the
// main thread goes on: the font configuration read while the application loads its platform
// plugin and connects to the display, and the session bus connected while the main window is
// built. What the main thread asks for later then finds them ready, the same as if it had made
// them itself.
#pragma once

#include <thread>

namespace varguna {

class TStartUpWarmUp {
  public:
    // Starts reading the font configuration; call before the application object is made.
    TStartUpWarmUp();
    // Waits for every thread started.
    ~TStartUpWarmUp();
    TStartUpWarmUp(const TStartUpWarmUp&) = delete;
    TStartUpWarmUp& operator=(const TStartUpWarmUp&) = delete;

    // Waits until the font configuration is read (at once when it already is or was not started).
    void WaitForFonts();

    // Starts connecting to the session bus, which the accessibility bridge asks for at the first
    // text a widget is given; call once the application object exists.
    void ConnectSessionBus();

  private:
    std::thread fonts_;
    std::thread bus_;
};

}  // namespace varguna
