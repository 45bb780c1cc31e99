/*
 * Decodes pictures by key, either at once in Request or on one worker thread, and hands over the
 * finished ones through Collect. In the background a request passes from jobs_ through Run to
 * done_, while live_ holds the latest ticket for each key. The mutex guards these lists but is
 * released during a decode.
 */
#include "engine/render/picture_loader.h"

#include <algorithm>

#include "engine/render/picture_decoder.h"

namespace engine {

PictureLoader::~PictureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. A decode already running is finished before join returns.
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PictureLoader::SetBackground(bool on) {
    background_ = on;
    // The thread starts once; switching off later leaves it running to finish queued jobs.
    if (on && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

PictureLoader::Result PictureLoader::Decode(std::size_t key, const std::string& path) const {
    Result r;
    r.key = key;
    r.ok = DecodePicture(path, r.image, &r.error);
    if (!r.ok && r.error.empty()) r.error = "cannot read picture " + path;
    return r;
}

void PictureLoader::Request(std::size_t key, const std::string& path) {
    if (!background_) {
        Result r = Decode(key, path);
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(done_, [key](const Result& d) { return d.key == key; });
        done_.push_back(std::move(r));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A new ticket outdates an earlier decode of the same key: if ticket 1 is still running
        // when ticket 2 is issued, Run drops the first result.
        std::uint64_t ticket = ++nextTicket_;
        std::erase_if(live_, [key](const auto& l) { return l.first == key; });
        live_.emplace_back(key, ticket);
        std::erase_if(done_, [key](const Result& d) { return d.key == key; });
        jobs_.push_back({key, path, ticket});
    }
    wake_.notify_one();
}

void PictureLoader::Cancel(std::size_t key) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(jobs_, [key](const Job& j) { return j.key == key; });
    // A running decode cannot be stopped, but without its live entry its result is dropped.
    std::erase_if(live_, [key](const auto& l) { return l.first == key; });
    std::erase_if(done_, [key](const Result& d) { return d.key == key; });
}

void PictureLoader::Collect(std::vector<Result>& out) {
    out.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(done_);
}

bool PictureLoader::Idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // running_ covers the job that has left jobs_ but is not yet in done_. Uncollected results
    // also count as not idle.
    return jobs_.empty() && done_.empty() && running_ == 0;
}

void PictureLoader::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        Result r = Decode(job.key, job.path);
        lock.lock();
        --running_;
        // Kept only while this is still the key's latest request (not cancelled or asked again).
        auto live = std::find(live_.begin(), live_.end(), std::make_pair(job.key, job.ticket));
        if (live != live_.end()) {
            live_.erase(live);
            done_.push_back(std::move(r));
        }
    }
}

}  // namespace engine
