#include "cli/batch_chunk.h"

#include <cstdint>

namespace varguna::cli {

namespace {

// A chunk is handed over at this many records or bytes of fields, whichever comes first: large
// enough that the hand-over costs little against the houses, small enough that the chunks under
// way hold little.
constexpr std::size_t kChunkRecords = 512;
constexpr std::size_t kChunkBytes = 1 << 16;

}  // namespace

void TBatchChunk::AddRecord(std::int64_t line, std::span<const std::string_view> fields) {
    const std::size_t first = fields_.size();
    records_.push_back({line, static_cast<std::uint32_t>(first),
                        static_cast<std::uint32_t>(fields.size()), false});
    // The fields of a plain line lie in order in the reader's buffer, at most a separator apart:
    // they are copied as one span, separators and all, instead of field by field. (Fields held
    // in strings of their own, as decoded ones are, never lie that close.)
    const auto address = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
    const std::uintptr_t from = fields.empty() ? 0 : address(fields.front().data());
    std::uintptr_t end = from;
    bool one_line = true;
    for (const std::string_view field : fields) {
        const std::uintptr_t at = address(field.data());
        one_line = one_line && at >= end && at - end <= 1;
        fields_.push_back({static_cast<std::uint32_t>(at - from),
                           static_cast<std::uint32_t>(field.size())});
        end = at + field.size();
    }
    if (one_line) {
        const auto base = static_cast<std::uint32_t>(bytes_.size());
        if (!fields.empty()) bytes_.append(fields.front().data(), end - from);
        for (std::size_t f = first; f < fields_.size(); ++f) fields_[f].at += base;
        return;
    }
    for (std::size_t f = 0; f < fields.size(); ++f) {
        fields_[first + f].at = static_cast<std::uint32_t>(bytes_.size());
        bytes_ += fields[f];
    }
}

void TBatchChunk::AddRefused(std::int64_t line, std::string_view reason) {
    const std::string_view one[] = {reason};
    AddRecord(line, one);
    records_.back().refused = true;
}

bool TBatchChunk::Full() const {
    return records_.size() >= kChunkRecords || bytes_.size() >= kChunkBytes;
}

void TBatchChunk::Compute(TBatchRows& rows) {
    for (const TRecord& record : records_) {
        views_.resize(record.field_count);
        const TField* const field = fields_.data() + record.first_field;
        for (std::size_t f = 0; f < record.field_count; ++f) {
            views_[f] = std::string_view(bytes_.data() + field[f].at, field[f].size);
        }
        if (record.refused) {
            TBatchRows::Report(record.line, views_.front(), output_);
        } else {
            rows.Row(record.line, views_, output_);
        }
    }
}

void TBatchChunk::Clear() {
    bytes_.clear();
    records_.clear();
    fields_.clear();
}

}  // namespace varguna::cli
