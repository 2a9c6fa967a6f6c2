// The character encoding of a batch table: UTF-8, or Windows-1251 as a spreadsheet on a Russian
// Windows saves it. The records come out in UTF-8 either way.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varguna::cli {

// Whether `text` is well-formed UTF-8. With `cut_end`, a sequence cut short by the end of the
// text counts as well-formed (the rest of it may follow in the next read).
bool IsUtf8(std::string_view text, bool cut_end = false);

class TTableEncoding {
  public:
    // Tells the encoding from the first bytes of the table: Windows-1251 when they are not UTF-8.
    explicit TTableEncoding(std::string_view first_bytes);

    bool cp1251() const { return cp1251_; }
    // The fields of one record in UTF-8: `fields` itself when they are ASCII, or UTF-8 in a UTF-8
    // table; otherwise read as Windows-1251 (every record of a Windows-1251 table, and a record of
    // a UTF-8 table that is not UTF-8 after all) into storage kept until the next call.
    // `ascii` tells that the fields are ASCII, which the reader knows.
    std::span<const std::string_view> Decode(std::span<const std::string_view> fields, bool ascii);

  private:
    bool cp1251_;
    std::vector<std::string> owned_;
    std::vector<std::string_view> views_;
};

}  // namespace varguna::cli
