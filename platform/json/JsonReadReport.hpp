#pragma once
// What the reads of the JSON mapping could not take as written, noted while a report is alive on
// the thread: the path of every member left unchanged because it did not fit its field (for example
// "IncomeObjects.7.Amount"), and of every number that was saturated to its field's range. A loader
// that must not lose data silently (the save) reads inside a report and keeps the text aside when
// the report is not clean. Reports nest; the innermost one notes. Without a report nothing is
// tracked, so ordinary reads pay nothing for it.
//
// A report may also ask that an element of a list, set or map that does not fit (or whose key does
// not fit) be skipped, and noted, instead of failing the whole container: one bad record then
// costs only itself.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Json {

class ReadReport {
public:
    // At most this many paths of each kind are kept; the counts go on.
    static constexpr std::size_t MAX_PATHS = 32;

    enum class UnfitElements {
        // The container does not fit as a whole (the mapping's rule without a report).
        FailTheContainer,
        // The element is left out of the container and noted.
        SkipThem,
    };

    explicit ReadReport(UnfitElements elements = UnfitElements::FailTheContainer);
    ~ReadReport();
    ReadReport(const ReadReport&) = delete;
    ReadReport& operator=(const ReadReport&) = delete;

    bool IsClean() const { return _unfitCount == 0 && _saturatedCount == 0; }
    // Members that did not fit and kept their value, in the order met.
    const std::vector<std::string>& Unfit() const { return _unfit; }
    std::size_t UnfitCount() const { return _unfitCount; }
    // Numbers beyond their field's range, read as the nearest value the field holds.
    const std::vector<std::string>& Saturated() const { return _saturated; }
    std::size_t SaturatedCount() const { return _saturatedCount; }

    bool SkipsUnfitElements() const { return _elements == UnfitElements::SkipThem; }

    // The report the reads of this thread note into, or none. Inline: the mapping asks for every
    // member it reads.
    static ReadReport* Active() { return _active; }

    // Used by the mapping while it reads: the member (or key, or index) being read. The name is
    // kept as a view, so its text must live until the matching Leave (the mapping's names are
    // literals, member names of the document being read, or an index written beside the scope).
    void Enter(std::string_view name);
    void Leave();
    void NoteUnfit();
    void NoteSaturated();
    // The path of the member being read, names joined by '.'.
    std::string CurrentPath() const;

private:
    static inline thread_local ReadReport* _active = nullptr;

    ReadReport* _outer;
    UnfitElements _elements;
    std::vector<std::string_view> _path;
    std::vector<std::string> _unfit;
    std::vector<std::string> _saturated;
    std::size_t _unfitCount = 0;
    std::size_t _saturatedCount = 0;
};

namespace Detail {

// Logs that a number beyond its field's range was read as `limit`, and notes it in the report.
void ReportSaturated(double number, std::string_view limit);

// Notes the member, key or index `name` in the active report (if any) for the life of the scope.
class ReportScope {
public:
    ReportScope(ReadReport* report, std::string_view name)
        : _report(report)
    {
        if (_report)
            _report->Enter(name);
    }
    ~ReportScope()
    {
        if (_report)
            _report->Leave();
    }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

private:
    ReadReport* _report;
};

} // namespace Detail

} // namespace Platform::Json
