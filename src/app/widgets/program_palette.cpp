/*
 * Builds one palette from fixed stored desktop colours, the same table in the active, inactive and
 * disabled groups, then gives some disabled roles colours of their own; a window takes the whole
 * palette so that its children inherit it.
 */
#include "app/widgets/program_palette.h"

#include <QWidget>

#include "app/widgets/program_look.h"

namespace varguna {

QPalette ProgramPalette() {
    namespace desk = stored::desktop;
    QPalette palette;
    // Each role paired with its stored colour; the table is written into all three groups alike.
    const struct {
        QPalette::ColorRole role;
        std::uint32_t color;
    } roles[] = {
        {QPalette::WindowText, desk::kText},
        {QPalette::Button, desk::kButtonFace},
        {QPalette::Light, desk::kLight},
        {QPalette::Midlight, desk::kMidlight},
        {QPalette::Dark, desk::kDark},
        {QPalette::Mid, desk::kMid},
        {QPalette::Text, desk::kText},
        {QPalette::BrightText, desk::kBrightText},
        {QPalette::ButtonText, desk::kText},
        {QPalette::Base, desk::kBase},
        {QPalette::Window, desk::kWindow},
        {QPalette::Shadow, desk::kShadow},
        {QPalette::Highlight, desk::kHighlight},
        {QPalette::HighlightedText, desk::kHighlightedText},
        {QPalette::Link, desk::kLink},
        {QPalette::LinkVisited, desk::kLinkVisited},
        {QPalette::AlternateBase, desk::kAlternateBase},
        {QPalette::NoRole, desk::kText},
        {QPalette::ToolTipBase, desk::kToolTipBase},
        {QPalette::ToolTipText, desk::kToolTipText},
    };
    // The placeholder colour carries an alpha of its own, so placeholder text draws translucent
    // over the base.
    QColor placeholder = ColorFromStored(desk::kPlaceholderText);
    placeholder.setAlpha(desk::kPlaceholderAlpha);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& entry : roles)
            palette.setColor(group, entry.role, ColorFromStored(entry.color));
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    // Set after the loop so that these disabled values replace what the table wrote there; Dark
    // takes the disabled text colour along with the text roles.
    const QColor disabled_text = ColorFromStored(desk::kDisabledText);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Dark}) {
        palette.setColor(QPalette::Disabled, role, disabled_text);
    }
    // Disabled Base, Shadow and Highlight likewise get stored colours of their own.
    palette.setColor(QPalette::Disabled, QPalette::Base, ColorFromStored(desk::kDisabledBase));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, ColorFromStored(desk::kDisabledShadow));
    palette.setColor(QPalette::Disabled, QPalette::Highlight,
                     ColorFromStored(desk::kDisabledHighlight));
    return palette;
}

void ApplyProgramPalette(QWidget* window) {
    window->setPalette(ProgramPalette());
}

}  // namespace varguna
