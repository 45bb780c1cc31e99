#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/callback.h"

namespace engine {

// A multicast event: listeners are added and removed by the token that Add returns.
// Removing or adding listeners while the event is being raised is safe; a listener added during
// a raise is first called on the next raise. Listeners are Callbacks and the list has room for a
// couple from the start, so subscribing and raising during play allocate nothing.
template <typename... Args>
class Event {
  public:
    using Listener = Callback<void(Args...)>;
    using Token = std::uint64_t;

    Event() { listeners_.reserve(2); }
    Event(const Event& o) : listeners_(o.listeners_), lastToken_(o.lastToken_) {}
    Event& operator=(const Event& o) {
        listeners_ = o.listeners_;
        lastToken_ = o.lastToken_;
        return *this;
    }

    Token Add(Listener listener) {
        Token t = ++lastToken_;
        listeners_.push_back({t, std::move(listener)});
        return t;
    }
    void Remove(Token token) {
        for (auto& l : listeners_)
            if (l.token == token) l.token = 0;
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& l : listeners_) l.token = 0;
        if (raising_ == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& l : listeners_) n += l.token != 0;
        return n;
    }
    void operator()(Args... args) { Raise(args...); }
    void Raise(Args... args) {
        ++raising_;
        std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (listeners_[i].token == 0) continue;
            Listener copy = listeners_[i].fn;  // the listener may remove itself
            copy(args...);
        }
        if (--raising_ == 0) Compact();
    }

  private:
    struct Entry {
        Token token;
        Listener fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace engine
