// Input for the class-name check's own test: only Twice and shop::Shelf clash with ../two.
#pragma once

class Twice {
  public:
    virtual ~Twice() = default;
};

namespace shop {
struct Shelf {
    int rows = 0;
};
}  // namespace shop

namespace {
class PrivateToThisFile {};
}  // namespace

enum class Colour { Red };
class Forward;
