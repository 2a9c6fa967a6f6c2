#include "cli/batch_layout.h"

#include <algorithm>

#include "cli/text_output.h"

namespace varguna::cli {

namespace {

constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Which of the named columns a header field names, with surrounding blanks and the letter case
// of its Latin letters ignored; kKeptColumn for any other name.
TBatchColumn NamedColumn(std::string_view name) {
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    for (std::size_t c = 0; c < kBatchColumnCount; ++c) {
        const std::string_view known = kBatchColumnNames[c];
        if (std::equal(name.begin(), name.end(), known.begin(), known.end(), [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            })) {
            return static_cast<TBatchColumn>(c);
        }
    }
    return kKeptColumn;
}

}  // namespace

std::string BatchColumnList(std::size_t count, char separator) {
    std::string list;
    for (std::size_t c = 0; c < count && c < kBatchColumnCount; ++c) {
        if (c > 0) list += separator;
        list += kBatchColumnNames[c];
    }
    return list;
}

bool ReadBatchLayout(std::span<const std::string_view> header, TBatchLayout& layout,
                     std::string& error) {
    layout = TBatchLayout{};
    layout.field_count = header.size();
    std::array<std::size_t, kBatchColumnCount> where;
    where.fill(kNowhere);
    std::vector<TBatchLayout::TColumn> columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const TBatchColumn column = NamedColumn(header[i]);
        // Two columns of one name could not be told apart, in a table read again or in a JSON
        // object.
        const bool twice = column == kKeptColumn
                               ? std::any_of(header.begin(), header.begin() + i,
                                             [&](std::string_view n) { return n == header[i]; })
                               : where[column] != kNowhere;
        if (twice) {
            error = "the header names the column " + Quoted(header[i]) + " twice";
            return false;
        }
        if (column != kKeptColumn) where[column] = i;
        columns.push_back({column, i});
    }
    std::string missing;
    for (std::size_t c = 0; c < kBatchInputCount; ++c) {
        if (where[c] != kNowhere) continue;
        if (!missing.empty()) missing += ", ";
        missing += kBatchColumnNames[c];
    }
    if (!missing.empty()) {
        error = "the header has no column " + missing + "; it must name " + BatchColumnList() +
                " (in any order, beside columns of your own); it has " +
                std::to_string(header.size()) + " field(s)";
        return false;
    }
    for (std::size_t c = 0; c < kBatchInputCount; ++c) layout.inputs[c] = where[c];

    // The header's own order, each name as it stands, with the added columns it lacks at the end.
    for (std::size_t c = kPower; c < kBatchColumnCount; ++c) {
        if (where[c] == kNowhere) columns.push_back({static_cast<TBatchColumn>(c), kNowhere});
    }
    layout.answer = std::move(columns);
    for (const TBatchLayout::TColumn& column : layout.answer) {
        layout.names.emplace_back(column.field == kNowhere ? kBatchColumnNames[column.column]
                                                           : header[column.field]);
    }
    return true;
}

}  // namespace varguna::cli
