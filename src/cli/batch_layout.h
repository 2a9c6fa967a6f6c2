// The columns of varguna-cli batch: the five a house is read from and the three the answer adds,
// named once here, and where each stands in a table, from its header line.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varguna::cli {

// The named columns: first the inputs, then what the answer adds. kKeptColumn marks a column of
// the user's own.
enum TBatchColumn {
    kRegion,
    kInsulation,
    kArea,
    kExtra,
    kConsumers,
    kPower,
    kVolume,
    kModels,
    kKeptColumn
};
inline constexpr std::size_t kBatchInputCount = kConsumers + 1;
inline constexpr std::size_t kBatchColumnCount = kModels + 1;
inline constexpr std::array<std::string_view, kBatchColumnCount> kBatchColumnNames = {
    "region", "insulation", "area", "extra", "consumers", "power", "volume", "models"};

// The first `count` names of the table above joined by `separator`: "region,insulation,area,
// extra,consumers" for the inputs.
std::string BatchColumnList(std::size_t count = kBatchInputCount, char separator = ',');

// How the records of a table are read and answered, from its header line.
struct TBatchLayout {
    struct TColumn {
        TBatchColumn column;  // the header's name for it
        std::size_t field;    // the record's field behind it (for an added column: none)
    };
    // The fields every record has.
    std::size_t field_count = kBatchInputCount;
    // Where each input stands in a record.
    std::array<std::size_t, kBatchInputCount> inputs{};
    // The answer's columns in order, and their header names: every column of the table in its
    // place, its name as the header holds it, then the added columns the table lacks. The table's
    // fields are written back as they are; power, volume and models are the answer's.
    std::vector<TColumn> answer;
    std::vector<std::string> names;
};

// Reads a header line (UTF-8 fields): the five inputs in any order, each once, beside any columns
// of the user's own; names match with surrounding blanks and letter case ignored. Columns named
// power, volume or models are answered in their places, so an answer read again answers itself. False, with `error` set, when the header
// is not usable.
bool ReadBatchLayout(std::span<const std::string_view> header, TBatchLayout& layout,
                     std::string& error);

}  // namespace varguna::cli
