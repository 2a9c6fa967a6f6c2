/*
 * Makes a fresh style of the application style's kind, asked for by name through the style
 * factory.
 */
#include "app/widgets/fresh_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace varguna {

QStyle* FreshApplicationStyle() {
    QStyle* app = QApplication::style();
    QStyle* fresh = QStyleFactory::create(app->name());
    if (!fresh) {
        // When the name makes nothing, a proxy's base style is tried by its name instead.
        if (auto* proxy = qobject_cast<QProxyStyle*>(app); proxy && proxy->baseStyle()) {
            fresh = QStyleFactory::create(proxy->baseStyle()->name());
        }
    }
    return fresh;
}

}  // namespace varguna
