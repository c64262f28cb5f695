#pragma once
// A source of time in seconds. Implementations are safe to read from any thread.
namespace Platform {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds on this clock's scale (see the implementation).
    virtual double Now() const = 0;
};

} // namespace Platform
