// The workers of varguna-cli batch --jobs N: the reading thread hands the records over in
// chunks, each worker computes a chunk with its own TBatchRows, and the reading thread writes the
// chunks in input order, so the output is the same as one worker's. The reading thread is one of
// the N: while as many chunks are under way as may be, it computes one itself instead of
// waiting, so N workers keep N cores busy. Only a few chunks are under way at a time, so memory
// stays flat however long the input is.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "cli/batch_chunk.h"
#include "cli/batch_rows.h"

namespace varguna::cli {

class TBatchWorkers {
  public:
    // Starts `count` - 1 worker threads beside the reading thread (`count` is at least 2: one
    // worker is better served without threads).
    // `layout` stays in place while the workers run.
    TBatchWorkers(int count, const TBatchForm& form, const TBatchLayout& layout, std::ostream& out,
                  std::ostream& err);
    ~TBatchWorkers();
    TBatchWorkers(const TBatchWorkers&) = delete;
    TBatchWorkers& operator=(const TBatchWorkers&) = delete;

    // The chunk the reading thread fills.
    TBatchChunk& filling() { return *filling_; }
    // Hands the filled chunk to the workers, meanwhile writing the chunks they have finished, in
    // order. False once the output has failed: nothing more can reach it.
    bool Submit();
    // Hands over what is filled, waits for every chunk and writes it. False when the output
    // failed.
    bool Finish();
    // Whether a written chunk held a report of a failed row.
    bool reported() const { return reported_; }

  private:
    void Work();
    // Takes the next chunk no worker has taken and computes it on the reading thread.
    void ComputeOne(std::unique_lock<std::mutex>& lock);
    // Writes the finished chunks at the head of the order, waiting until at most `keep_at_most`
    // chunks are under way.
    bool WriteFinished(std::unique_lock<std::mutex>& lock, std::size_t keep_at_most);

    struct TSlot {
        std::unique_ptr<TBatchChunk> chunk;
        bool done = false;
    };

    TBatchForm form_;
    const TBatchLayout& layout_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t capacity_;
    std::unique_ptr<TBatchChunk> filling_;
    std::unique_ptr<TBatchRows> own_rows_;  // the reading thread's, made when first needed

    std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable chunk_done_;
    std::deque<std::shared_ptr<TSlot>> order_;  // handed over, in input order
    std::deque<std::shared_ptr<TSlot>> todo_;   // handed over, not yet taken by a worker
    std::vector<std::unique_ptr<TBatchChunk>> spare_;
    bool stopping_ = false;
    bool failed_ = false;
    bool reported_ = false;  // read and written by the reading thread only
    std::vector<std::thread> threads_;
};

}  // namespace varguna::cli
