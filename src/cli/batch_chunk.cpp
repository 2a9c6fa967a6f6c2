/*
 * Packs a chunk's records into one byte string plus offset tables, so fields survive the reader's
 * buffer without one allocation each. The reading thread calls AddRecord or AddRefused until Full;
 * a worker then calls Compute, which rebuilds views from the offsets and passes each record to
 * TBatchRows, writing into output_. Clear readies the chunk for reuse.
 */
#include "cli/batch_chunk.h"

namespace varguna::cli {

namespace {

// A chunk is handed over at this many records or bytes of fields, whichever comes first: large
// enough that the hand-over costs little against the houses, small enough that the chunks under
// way hold little.
constexpr std::size_t kChunkRecords = 512;
constexpr std::size_t kChunkBytes = 1 << 16;

}  // namespace

void TBatchChunk::AddRecord(std::int64_t line, std::span<const std::string_view> fields,
                            std::string_view plain_line) {
    records_.push_back({line, static_cast<std::uint32_t>(fields_.size()),
                        static_cast<std::uint32_t>(fields.size()), false});
    const auto base = static_cast<std::uint32_t>(bytes_.size());
    if (!plain_line.empty()) {
        bytes_ += plain_line;
        for (const std::string_view field : fields) {
            // Each field must be a view into plain_line, so its offset within the line plus base
            // locates it in bytes_.
            const auto at = static_cast<std::uint32_t>(field.data() - plain_line.data());
            fields_.push_back({base + at, static_cast<std::uint32_t>(field.size())});
        }
        return;
    }
    for (const std::string_view field : fields) {
        fields_.push_back({static_cast<std::uint32_t>(bytes_.size()),
                           static_cast<std::uint32_t>(field.size())});
        bytes_ += field;
    }
}

void TBatchChunk::AddRefused(std::int64_t line, std::string_view reason) {
    // The reason becomes the record's one field, then the flag marks it.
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
            // Views are rebuilt only here, since appending to bytes_ may move its data.
            views_[f] = std::string_view(bytes_.data() + field[f].at, field[f].size);
        }
        if (record.refused) {
            TBatchRows::Report(record.line, views_.front(), output_);
        } else {
            rows.Row(record.line, views_, output_);
        }
    }
}

// output_ is left as it is, for the caller to deal with.
void TBatchChunk::Clear() {
    bytes_.clear();
    records_.clear();
    fields_.clear();
}

}  // namespace varguna::cli
