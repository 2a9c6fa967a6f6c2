// A new instance of the style the application runs with, for a widget that draws part of itself
// through a style of its own (a QProxyStyle takes over the style it wraps, so the application's
// shared one must not be wrapped).
#pragma once

class QStyle;

namespace varguna {

// The application style's kind, fresh; null when it cannot be made (a QProxyStyle then wraps the
// platform's default).
QStyle* FreshApplicationStyle();

}  // namespace varguna
