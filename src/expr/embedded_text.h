// Text blocks compiled into the core as well as into the program's resources, so that programs
// without Qt (the command-line companion) read the very same bytes: Windows-1251, CR LF between
// lines, the terminating NUL included.
#pragma once

#include <string_view>
#include <vector>

namespace varguna {

std::string_view CatalogueBlock();   // the boiler catalogue, resource "Str2"
std::string_view InsulationBlock();  // the insulation lines, resource "Str1"
// The main window's boiler picture, resource "BITMAP0" (a BMP file); empty in a build without Qt,
// which cannot draw it.
std::string_view BoilerPictureBmp();

// The text of a block as stored (or as read from the program's resources): everything before
// its first NUL. An empty or missing block gives an empty text.
inline std::string_view BlockText(std::string_view block) {
    return block.substr(0, block.find('\0'));
}

// The lines of a block's text, split at CR LF; an empty text is one empty line.
inline std::vector<std::string_view> BlockLines(std::string_view block) {
    std::string_view text = BlockText(block);
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 2);
    }
}

}  // namespace varguna
