// Build step: turns a readable UTF-8 text file into an embedded text block as the program
// stores it: Windows-1251 bytes, CR LF between lines, no line break after the last line and one
// NUL at the end. A character that Windows-1251 lacks stops the build.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "expr/cp1251.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_text_block INPUT.txt OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_text_block: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!varguna::FitsCp1251(text)) {
        std::cerr << "make_text_block: " << argv[1] << " has a character outside Windows-1251\n";
        return 1;
    }
    if (!text.empty() && text.back() == '\n') text.pop_back();
    std::string crlf;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::string bytes = varguna::Utf8ToCp1251(crlf);
    bytes += '\0';
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
