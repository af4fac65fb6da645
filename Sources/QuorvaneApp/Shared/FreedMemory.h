#pragma once

namespace quorvane {

// Gives the pages of memory the process has freed back to the system, away from the GUI thread.
// The C library keeps what a large piece of work freed (a document of many items read, a
// switch's listings on the worker's own heap) for the process's later use; after such work it
// is handed back instead of being held for the rest of the run.
void giveBackFreedMemory();

// Has every thread allocate from the one heap the process starts with; called before any thread
// starts. The C library otherwise gives a thread that allocates while another holds the heap a
// heap of its own, and keeps each one's high-water mark: the pool's threads, which come and go,
// leave heaps behind that grow by a listing of the Desktop each (megabytes at tens of thousands
// of items) and that nothing gives back in full. The threads here allocate little at a time, so
// none waits long for another.
void shareOneHeap();

} // namespace quorvane
