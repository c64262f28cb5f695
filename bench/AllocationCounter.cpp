// The global operator new of the benchmark executable (the plain and the non-throwing forms): malloc,
// counted while the counter is on. The aligned forms stay the library's own, with their own delete.
//
// To find where a benchmark allocates, VELMORA_ALLOC_TRACE=N prints the call stack of the first N
// counted allocations to the standard error (module and offset per frame, for addr2line -f -C -e).
#include "AllocationCounter.hpp"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_allocations{0};
std::atomic<std::int64_t> g_tracesLeft{-1}; // -1: not yet read from the environment
thread_local bool t_tracing = false;

void TraceAllocation(std::size_t size)
{
    std::int64_t left = g_tracesLeft.load(std::memory_order_relaxed);
    if (left < 0) {
        const char* text = std::getenv("VELMORA_ALLOC_TRACE");
        left = text ? std::atoll(text) : 0;
        g_tracesLeft.store(left, std::memory_order_relaxed);
    }
    if (left <= 0 || t_tracing)
        return;
    g_tracesLeft.store(left - 1, std::memory_order_relaxed);
    // The first backtrace loads the unwinder, which allocates: the flag keeps that out of the trace.
    t_tracing = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    char header[64];
    const int length = std::snprintf(header, sizeof header, "allocation of %zu bytes:\n", size);
    if (length > 0)
        (void)!write(STDERR_FILENO, header, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_tracing = false;
}

void* CountedAllocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed) && !t_tracing) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        TraceAllocation(size);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return CountedAllocate(size);
}
// The non-throwing forms too, so that every plain allocation pairs with the free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace VelmoraBench {

void AllocationCounter::Start()
{
    g_allocations.store(0, std::memory_order_relaxed);
    g_counting.store(true, std::memory_order_relaxed);
}

std::int64_t AllocationCounter::Stop()
{
    g_counting.store(false, std::memory_order_relaxed);
    return g_allocations.load(std::memory_order_relaxed);
}

void AllocationCounter::Pause()
{
    g_counting.store(false, std::memory_order_relaxed);
}

void AllocationCounter::Resume()
{
    g_counting.store(true, std::memory_order_relaxed);
}

std::int64_t AllocationCounter::Count()
{
    return g_allocations.load(std::memory_order_relaxed);
}

void AllocationCounter::Report(benchmark::State& state, const char* name, std::int64_t per)
{
    const std::int64_t count = Stop();
    state.counters[name] = benchmark::Counter(per > 0 ? static_cast<double>(count) / static_cast<double>(per) : 0.0);
}

} // namespace VelmoraBench
