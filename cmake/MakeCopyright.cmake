# Writes the Debian copyright file: the machine-readable header from packaging/copyright.in, then
# the program's own end-user agreement as the text of its licence, wrapped to 78 columns.
#   cmake -DHEADER=copyright.in -DAGREEMENT=agreement.txt -DOUTPUT=copyright -P MakeCopyright.cmake

file(READ ${HEADER} header)
file(READ ${AGREEMENT} text)

# CMake lists split on ";" and pair "[" with "]": those characters travel as control characters
# until the text is written.
string(ASCII 1 semicolon_mark)
string(ASCII 2 open_mark)
string(ASCII 3 close_mark)
string(REPLACE ";" "${semicolon_mark}" text "${text}")
string(REPLACE "[" "${open_mark}" text "${text}")
string(REPLACE "]" "${close_mark}" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

# Column widths count characters, not bytes: UTF-8 continuation bytes are left out of the count.
string(ASCII 128 first_continuation)
string(ASCII 191 last_continuation)
function(text_width text out)
    string(REGEX REPLACE "[${first_continuation}-${last_continuation}]" "" chars "${text}")
    string(LENGTH "${chars}" width)
    set(${out} ${width} PARENT_SCOPE)
endfunction()

set(body "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "")
        # An empty line of a field's text is written as a lone full stop.
        string(APPEND body " .\n")
        continue()
    endif()
    string(REPLACE " " ";" words "${line}")
    set(current "")
    set(current_width 0)
    foreach(word IN LISTS words)
        if(word STREQUAL "")
            continue()
        endif()
        text_width("${word}" word_width)
        math(EXPR next_width "${current_width} + 1 + ${word_width}")
        if(current_width GREATER 0 AND next_width GREATER 77)
            string(APPEND body " ${current}\n")
            set(current "")
            set(current_width 0)
        endif()
        if(current_width GREATER 0)
            string(APPEND current " ")
            math(EXPR current_width "${current_width} + 1")
        endif()
        string(APPEND current "${word}")
        math(EXPR current_width "${current_width} + ${word_width}")
    endforeach()
    string(APPEND body " ${current}\n")
endforeach()

string(REPLACE "${semicolon_mark}" ";" body "${body}")
string(REPLACE "${open_mark}" "[" body "${body}")
string(REPLACE "${close_mark}" "]" body "${body}")
file(WRITE ${OUTPUT} "${header}${body}")
