// Input for the class-name check's own test: only Twice and shop::Shelf clash with ../one.
#pragma once

class Twice : public Base {
    struct Nested {};  // inside a class: not at namespace scope
};

namespace shop {
struct Shelf final {
    int rows = 1;
};
}  // namespace shop

namespace {
class PrivateToThisFile {};
}  // namespace

template <class T>
struct Colour2;
class Forward;
void F() {
    struct Local {};
}
const char* kText = "class InAString {";
