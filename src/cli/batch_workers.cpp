#include "cli/batch_workers.h"

#include <utility>

namespace varguna::cli {

TBatchWorkers::TBatchWorkers(int count, const TBatchForm& form, const TBatchLayout& layout,
                             std::ostream& out, std::ostream& err)
    : form_(form),
      layout_(layout),
      out_(out),
      err_(err),
      capacity_(2 * static_cast<std::size_t>(count)),
      filling_(std::make_unique<TBatchChunk>()) {
    // Starting at 1 leaves the reading thread as the count-th worker.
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
    TBatchRows rows(form_, layout_);
    std::unique_lock lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (todo_.empty()) return;
        const std::shared_ptr<TSlot> slot = std::move(todo_.front());
        todo_.pop_front();
        lock.unlock();
        slot->chunk->Compute(rows);
        lock.lock();
        slot->done = true;
        chunk_done_.notify_all();
    }
}

bool TBatchWorkers::WriteFinished(std::unique_lock<std::mutex>& lock, std::size_t keep_at_most) {
    for (;;) {
        // Stops at the first unfinished chunk even when later ones are done, which keeps the input
        // order.
        while (!failed_ && !order_.empty() && order_.front()->done) {
            std::unique_ptr<TBatchChunk> chunk = std::move(order_.front()->chunk);
            order_.pop_front();
            lock.unlock();
            reported_ = reported_ || !chunk->output().reports.empty();
            // Written outside the lock so the workers keep computing meanwhile.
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
    // Made only when the reading thread first computes a chunk itself.
    if (!own_rows_) own_rows_ = std::make_unique<TBatchRows>(form_, layout_);
    slot->chunk->Compute(*own_rows_);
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
    // An empty filling chunk is not handed over; keep_at_most 0 waits for every chunk.
    if (!filling_->Empty() && !Submit()) return false;
    std::unique_lock lock(mutex_);
    return WriteFinished(lock, 0);
}

}  // namespace varguna::cli
