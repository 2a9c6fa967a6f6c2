#include "cli/batch_chunk.h"

namespace varguna::cli {

namespace {

// A chunk is handed over at this many records or bytes of fields, whichever comes first: large
// enough that the hand-over costs little against the houses, small enough that the chunks under
// way hold little.
constexpr std::size_t kChunkRecords = 512;
constexpr std::size_t kChunkBytes = 1 << 16;

}  // namespace

void TBatchChunk::AddRecord(std::int64_t line, std::span<const std::string_view> fields) {
    records_.push_back({line, fields_.size(), fields.size(), false});
    for (const std::string_view field : fields) {
        fields_.push_back({bytes_.size(), field.size()});
        bytes_ += field;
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
        views_.clear();
        for (std::size_t f = 0; f < record.field_count; ++f) {
            const TField& field = fields_[record.first_field + f];
            views_.emplace_back(bytes_.data() + field.at, field.size);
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
