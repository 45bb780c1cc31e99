#pragma once

#include <cstddef>

// Counts heap allocations made on the thread that armed the counter: every operator new, and on
// glibc builds without a sanitizer also malloc, calloc, realloc and the aligned forms (so that C
// libraries are caught too). Other threads (the audio and loading workers) are not counted.
namespace alloc_counter {

// Starts or stops counting on the calling thread.
void Arm(bool on);
long long Count();
// Whether C allocations are counted as well as operator new.
bool CountsMalloc();
// While on, the backtraces of counted allocations are kept (up to a few dozen); PrintTrace writes
// them to standard error, DropTrace forgets them.
void SetTrace(bool on);
void PrintTrace();
void DropTrace();

}  // namespace alloc_counter
