// The font configuration read on a second thread while the main thread starts the application
// (loads the platform plugin, connects to the display). The first font the window asks for then
// finds the configuration and its font caches ready instead of reading them itself.
#pragma once

#include <thread>

namespace varguna {

class TFontConfigWarmUp {
  public:
    // Starts reading the configuration; does nothing where the program is built without it.
    TFontConfigWarmUp();
    // Waits for the reading to end.
    ~TFontConfigWarmUp();
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;

    // Waits until the configuration is read (at once when it already is, or was never started).
    void Wait();

  private:
    std::thread thread_;
};

}  // namespace varguna
