#include "cli/batch_workers.h"

#include <utility>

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

void TBatchChunk::Compute(TBatchRows& rows, const TColumnPlaces& where) {
    for (const TRecord& record : records_) {
        views_.clear();
        for (std::size_t f = 0; f < record.field_count; ++f) {
            const TField& field = fields_[record.first_field + f];
            views_.emplace_back(bytes_.data() + field.at, field.size);
        }
        if (record.refused) {
            TBatchRows::Report(record.line, views_.front(), output_);
        } else {
            rows.Row(record.line, views_, where, output_);
        }
    }
}

void TBatchChunk::Clear() {
    bytes_.clear();
    records_.clear();
    fields_.clear();
}

TBatchWorkers::TBatchWorkers(int count, bool json, char separator, const TColumnPlaces& where,
                             std::ostream& out, std::ostream& err)
    : json_(json),
      separator_(separator),
      where_(where),
      out_(out),
      err_(err),
      capacity_(2 * static_cast<std::size_t>(count)),
      filling_(std::make_unique<TBatchChunk>()) {
    for (int i = 1; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

TBatchWorkers::~TBatchWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        todo_.clear();
    }
    work_ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void TBatchWorkers::Work() {
    TBatchRows rows(json_, separator_);
    std::unique_lock lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (todo_.empty()) return;
        const std::shared_ptr<TSlot> slot = std::move(todo_.front());
        todo_.pop_front();
        lock.unlock();
        slot->chunk->Compute(rows, where_);
        lock.lock();
        slot->done = true;
        chunk_done_.notify_all();
    }
}

bool TBatchWorkers::WriteFinished(std::unique_lock<std::mutex>& lock, std::size_t keep_at_most) {
    for (;;) {
        while (!failed_ && !order_.empty() && order_.front()->done) {
            std::unique_ptr<TBatchChunk> chunk = std::move(order_.front()->chunk);
            order_.pop_front();
            lock.unlock();
            reported_ = reported_ || !chunk->output().reports.empty();
            const bool written = chunk->output().Emit(out_, err_);
            chunk->Clear();
            lock.lock();
            spare_.push_back(std::move(chunk));
            failed_ = !written;
        }
        if (failed_) return false;
        if (order_.size() <= keep_at_most) return true;
        if (todo_.empty()) {
            chunk_done_.wait(lock);
        } else {
            ComputeOne(lock);
        }
    }
}

void TBatchWorkers::ComputeOne(std::unique_lock<std::mutex>& lock) {
    const std::shared_ptr<TSlot> slot = std::move(todo_.front());
    todo_.pop_front();
    lock.unlock();
    if (!own_rows_) own_rows_ = std::make_unique<TBatchRows>(json_, separator_);
    slot->chunk->Compute(*own_rows_, where_);
    lock.lock();
    slot->done = true;
}

bool TBatchWorkers::Submit() {
    std::unique_lock lock(mutex_);
    if (!WriteFinished(lock, capacity_ - 1)) return false;
    auto slot = std::make_shared<TSlot>();
    slot->chunk = std::move(filling_);
    order_.push_back(slot);
    todo_.push_back(std::move(slot));
    if (spare_.empty()) {
        filling_ = std::make_unique<TBatchChunk>();
    } else {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    work_ready_.notify_one();
    return true;
}

bool TBatchWorkers::Finish() {
    if (!filling_->Empty() && !Submit()) return false;
    std::unique_lock lock(mutex_);
    return WriteFinished(lock, 0);
}

}  // namespace varguna::cli
