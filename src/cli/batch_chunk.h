// A chunk of varguna-cli batch's records, copied out of the reader's buffer so that a worker can
// compute them while the reader goes on, and what the worker made of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_rows.h"

namespace varguna::cli {

class TBatchChunk {
  public:
    // `plain_line`, when not empty, is the line the fields are views into (see
    // TCsvReader::plainLine): it is copied as one span instead of field by field.
    void AddRecord(std::int64_t line, std::span<const std::string_view> fields,
                   std::string_view plain_line = {});
    // A record the reader refused, with its reason.
    void AddRefused(std::int64_t line, std::string_view reason);
    bool Full() const;
    bool Empty() const { return records_.empty(); }

    // Computes every record into `output`.
    void Compute(TBatchRows& rows);
    TBatchOutput& output() { return output_; }
    // Forgets the records (keeping the memory for the next use).
    void Clear();

  private:
    // Offsets within a chunk fit 32 bits: a chunk is handed over from 64 KiB of fields on, and a
    // record is within the reader's limit of 64 KiB. Kept small, as the reading thread writes
    // them and a worker reads them.
    struct TRecord {
        std::int64_t line;
        std::uint32_t first_field;  // in fields_
        std::uint32_t field_count;
        bool refused;  // the one field is the reader's reason
    };
    struct TField {
        std::uint32_t at;  // in bytes_
        std::uint32_t size;
    };
    std::string bytes_;
    std::vector<TRecord> records_;
    std::vector<TField> fields_;
    std::vector<std::string_view> views_;
    TBatchOutput output_;
};

}  // namespace varguna::cli
