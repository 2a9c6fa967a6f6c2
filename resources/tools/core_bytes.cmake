# Build step: turns a binary file into `std::string_view varguna::FUNCTION()` of the core (declared
# in src/expr/embedded_text.h), for programs without Qt resources. An empty INPUT gives an empty
# view (a build that cannot draw the picture).
#   INPUT     the file (may be empty)
#   OUTPUT    the .cpp to write
#   FUNCTION  the function's name
set(body "")
if(INPUT)
    file(READ "${INPUT}" hex HEX)
    # 32 bytes a line, each as \xHH inside string literals that the compiler joins.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
    string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){32})" "\\1\"\n    \"" body "${escaped}")
endif()
file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${INPUT}; do not edit.\n"
     "#include \"expr/embedded_text.h\"\n\nnamespace varguna {\n\n"
     "std::string_view ${FUNCTION}() {\n"
     "    static const char kBytes[] =\n    \"${body}\";\n"
     "    return std::string_view(kBytes, sizeof kBytes - 1);\n}\n\n"
     "}  // namespace varguna\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
