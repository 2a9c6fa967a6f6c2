// Text blocks compiled into the core as well as into the program's resources, so that programs
// without Qt (the command-line companion) read the very same bytes: Windows-1251, CR LF between
// lines, the terminating NUL included.
#pragma once

#include <string_view>

namespace varguna {

std::string_view CatalogueBlock();  // the boiler catalogue, resource "Str2"
// The main window's boiler picture, resource "BITMAP0" (a BMP file); empty in a build without Qt,
// which cannot draw it.
std::string_view BoilerPictureBmp();

// The text of a block: everything before its first NUL.
inline std::string_view BlockText(std::string_view block) {
    return block.substr(0, block.find('\0'));
}

}  // namespace varguna
