/*
 * Runs a JSON database with change events on one worker thread. References and queries hold a
 * path, filters and the shared core; their reads, writes and new listeners become jobs that the
 * worker takes in order, so the tree, the listener list and the validator need no lock. A write is
 * checked, flattened and applied in one transaction, then the listeners it overlaps are evaluated,
 * and its completion is answered last. Answers go through the delivery's Post with a stamp, or run
 * directly where they arise when there is no Post. Once Close has begun, waiting and new jobs are
 * cancelled instead of run.
 */
#include "platform/realtimedb/RealtimeDatabase.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/LogSink.hpp"
#include "platform/realtimedb/DatabaseTree.hpp"

namespace Platform {
namespace RealtimeDetail {
namespace {

// Push keys: 8 characters of the time in milliseconds, then 12 random ones, from an alphabet in
// ASCII order, so that later keys sort after earlier ones.
constexpr char PUSH_CHARS[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr int PUSH_RADIX = 64;

// Counts segments: "" has 0, "a" has 1 and "a/b" has 2.
std::size_t Depth(std::string_view path)
{
    return path.empty() ? 0 : static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + 1;
}

// One path at or below the other (segment-wise).
bool Overlaps(const std::string& a, const std::string& b)
{
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    if (shorter.empty())
        return true;
    // The character after the common part must be a slash: "a/b" overlaps "a/b/c" but not "a/bc".
    return longer.compare(0, shorter.size(), shorter) == 0
        && (longer.size() == shorter.size() || longer[shorter.size()] == '/');
}

// "a/b" gives "b". A path without a slash is its own last segment, so the root's key is empty.
std::string LastSegment(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int64_t SystemMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Warn(const std::string& text)
{
    LogSink::Write(LogLevel::Warning, "Realtime database: " + text);
}

} // namespace

// Shared by the registry, the worker's Listener and the answers on their way. Clearing Active
// silences them all, from whichever thread the removal comes. The handlers are set before the
// object is shared and stay unchanged after that.
struct ListenerShared {
    std::atomic<bool> Active{true};
    ChildAddedHandler Child;
    ValueChangedHandler Value;
};

struct QuerySpec {
    std::string Path;
    std::string OrderByChild;
    std::optional<double> StartAt;
    std::optional<int> LimitToLast;

    // Names a listener together with its owner, so a removal has to repeat the path, order and
    // filters of the add. A child query on "chat" ordered by "time" with a limit of 50 gives
    // "child|chat|time||50".
    std::string Key(bool child) const
    {
        std::string key = (child ? "child|" : "value|") + Path + "|" + OrderByChild + "|";
        if (StartAt)
            key += std::to_string(*StartAt);
        key += "|";
        if (LimitToLast)
            key += std::to_string(*LimitToLast);
        return key;
    }
};

// Owns the tree and the worker. Jobs hold a shared_ptr to the core, so it lives at least as long
// as the jobs that use it, and it has to be created through make_shared for that. The three
// mutexes guard the queue, the registry and the push keys; no method here holds two of them at
// once.
class DatabaseCore : public std::enable_shared_from_this<DatabaseCore> {
public:
    // One piece of work for the worker. Cancel takes the place of Run when the database closes
    // first, so that a waiting caller still gets an answer; at most one of the two is called.
    struct Job {
        std::function<void()> Run;
        std::function<void()> Cancel;
    };

    DatabaseCore(std::unique_ptr<DatabaseTree> tree, DatabaseDelivery delivery, DatabaseClock clock)
        : _tree(std::move(tree))
        , _delivery(std::move(delivery))
        , _clock(clock ? std::move(clock) : DatabaseClock(SystemMilliseconds))
        , _random(std::random_device{}())
    {
        // Started in the body, when all members exist. From the initializer list the thread could
        // run before the members declared after _worker are constructed.
        _worker = std::thread([this] { WorkerLoop(); });
    }

    ~DatabaseCore() { Close(); }

    std::uint64_t Stamp() const { return _delivery.Stamp ? _delivery.Stamp() : 0; }

    // Without Post the answer runs at once on the current thread: the worker, or the calling
    // thread when a closed database turns its job away.
    void Answer(std::uint64_t stamp, std::function<void()> answer) const
    {
        if (_delivery.Post)
            _delivery.Post(stamp, std::move(answer));
        else
            answer();
    }

    // The handler and the result are copied into the answer, which may outlive the job that made
    // it.
    void AnswerTask(std::uint64_t stamp, const DatabaseCompletion& onDone, DatabaseTaskResult result) const
    {
        if (onDone)
            Answer(stamp, [onDone, result = std::move(result)] { onDone(result); });
    }

    void Enqueue(Job job)
    {
        {
            std::lock_guard lock(_mutex);
            if (!_closing) {
                _jobs.push_back(std::move(job));
                _wake.notify_one();
                return;
            }
        }
        // Called after the mutex is released: a cancel can run a caller's handler, and that may
        // enqueue again.
        if (job.Cancel)
            job.Cancel();
    }

    // Not from an answer that runs on the worker itself (a delivery without Post): the worker
    // cannot wait for its own end, so it only stops taking jobs then.
    void Close()
    {
        if (std::this_thread::get_id() == _worker.get_id()) {
            std::lock_guard lock(_mutex);
            _closing = true;
            return;
        }
        {
            std::lock_guard lock(_mutex);
            // The worker was joined by an earlier call, so nothing is left to do.
            if (_closing && !_worker.joinable())
                return;
            _closing = true;
            _wake.notify_one();
        }
        {
            // Answers still waiting in the delivery look at Active before they call a handler, so
            // listeners fall silent even for events posted earlier.
            std::lock_guard lock(_registryMutex);
            for (auto& [key, shared] : _registry)
                shared->Active = false;
            _registry.clear();
        }
        if (_worker.joinable())
            _worker.join();
        // Only after the join, since the worker uses both without a lock.
        _listeners.clear();
        _tree.reset();
    }

    // Queues a job that does nothing but report: when it runs, every job queued before it has
    // finished. Cancel reports too, so closing does not leave the caller waiting. Called on the
    // worker of an open database it would wait for itself. Answers handed to Post may still be
    // pending afterwards.
    void Flush()
    {
        // std::function needs copyable captures and a promise cannot be copied, hence the shared
        // pointer.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        Enqueue({[done] { done->set_value(); }, [done] { done->set_value(); }});
        finished.wait();
    }

    std::string NextPushKey()
    {
        // Keys are made on the calling thread, not in a job, so they need a lock of their own.
        std::lock_guard lock(_pushMutex);
        std::int64_t now = _clock();
        const bool sameTime = now == _lastPushTime;
        _lastPushTime = now;
        std::string key(20, '-');
        // Writes the time in base 64 from the right and leaves '-', the digit zero, in front. A
        // time of 65 is 1 * 64 + 1 and gives "------00". The fixed width is what makes text order
        // follow time order.
        for (int i = 7; i >= 0; --i) {
            key[static_cast<std::size_t>(i)] = PUSH_CHARS[now % PUSH_RADIX];
            now /= PUSH_RADIX;
        }
        if (!sameTime) {
            for (int& digit : _lastRandom)
                digit = static_cast<int>(_random() % PUSH_RADIX);
        } else {
            // Within one millisecond the random part counts up, so the keys keep their order.
            int i = static_cast<int>(_lastRandom.size()) - 1;
            // Carries as in any addition: final digits 5, 63 become 6, 0.
            for (; i >= 0 && _lastRandom[static_cast<std::size_t>(i)] == PUSH_RADIX - 1; --i)
                _lastRandom[static_cast<std::size_t>(i)] = 0;
            if (i >= 0)
                ++_lastRandom[static_cast<std::size_t>(i)];
        }
        for (std::size_t i = 0; i < _lastRandom.size(); ++i)
            key[8 + i] = PUSH_CHARS[_lastRandom[i]];
        return key;
    }

    // Writes: each (path, JSON or none to remove); the paths are checked here, on the worker.
    void Write(std::vector<std::pair<std::string, std::optional<std::string>>> writes, bool asServer,
        DatabaseCompletion onDone)
    {
        // Taken on the calling thread at the time of the call, not when the worker gets to the
        // job.
        const std::uint64_t stamp = Stamp();
        auto self = shared_from_this();
        Enqueue({[self, writes = std::move(writes), asServer, onDone, stamp]() mutable {
                     self->DoWrite(writes, asServer, onDone, stamp);
                 },
            [self, onDone, stamp] {
                self->AnswerTask(stamp, onDone, {DatabaseTaskStatus::Canceled, "the database is closed"});
            }});
    }

    // Reads go through the same queue as writes, so a read sees every write the same thread made
    // before it. Without a handler there is nobody to answer, and nothing is queued.
    void GetValue(std::string path, std::function<void(const DatabaseTaskResult&, const DataSnapshot&)> onDone)
    {
        if (!onDone)
            return;
        const std::uint64_t stamp = Stamp();
        auto self = shared_from_this();
        Enqueue({[self, path, onDone, stamp] {
                     DataSnapshot snapshot{LastSegment(path), std::nullopt};
                     std::string error;
                     DatabaseTaskResult result;
                     // A missing node is no failure: the read succeeds and RawJson stays none.
                     if (!self->_tree->Read(path, snapshot.RawJson, error))
                         result = {DatabaseTaskStatus::Faulted, error};
                     self->Answer(stamp, [onDone, result, snapshot] { onDone(result, snapshot); });
                 },
            [self, path, onDone, stamp] {
                DatabaseTaskResult result{DatabaseTaskStatus::Canceled, "the database is closed"};
                DataSnapshot snapshot{LastSegment(path), std::nullopt};
                self->Answer(stamp, [onDone, result, snapshot] { onDone(result, snapshot); });
            }});
    }

    // Set by a job, so writes queued earlier are still judged by the previous validator and later
    // ones by the new one.
    void SetValidator(DatabaseWriteValidator validator)
    {
        auto self = shared_from_this();
        Enqueue({[self, validator = std::move(validator)]() mutable { self->_validator = std::move(validator); }, {}});
    }

    // Registers on the calling thread, so that a removal works at once, and leaves the first
    // evaluation to the worker. An owner has one listener per query key: adding the same again
    // silences the earlier one and takes its slot.
    void AddListener(
        const void* owner, const QuerySpec& spec, bool child, ChildAddedHandler onChild, ValueChangedHandler onValue)
    {
        auto shared = std::make_shared<ListenerShared>();
        shared->Child = std::move(onChild);
        shared->Value = std::move(onValue);
        {
            std::lock_guard lock(_registryMutex);
            auto& slot = _registry[{owner, spec.Key(child)}];
            if (slot)
                slot->Active = false;
            slot = shared;
        }
        const std::uint64_t stamp = Stamp();
        auto self = shared_from_this();
        Enqueue({[self, shared, spec, child, stamp] {
                     // The listener may have been removed or replaced while the job was waiting.
                     if (!shared->Active)
                         return;
                     Listener listener{shared, child, spec, {}, std::nullopt, false};
                     // The first evaluation and the entry into the list happen in one job, so no
                     // write can slip in between and go unnoticed.
                     self->Evaluate(listener, stamp);
                     self->_listeners.push_back(std::move(listener));
                 },
            {}});
    }

    // Ends only the registration. The worker's own Listener is left alone, as it belongs to that
    // thread; Notify drops it at the next write.
    void RemoveListener(const void* owner, const QuerySpec& spec, bool child)
    {
        std::lock_guard lock(_registryMutex);
        auto found = _registry.find({owner, spec.Key(child)});
        if (found == _registry.end())
            return;
        // Deliveries already queued check this flag on their way in.
        found->second->Active = false;
        _registry.erase(found);
    }

private:
    // What the worker remembers of a listener: its query and what was delivered so far, against
    // which Evaluate compares the new state.
    struct Listener {
        std::shared_ptr<ListenerShared> Shared;
        bool IsChild = false;
        QuerySpec Spec;
        // Child listeners: the keys of the window delivered so far.
        std::set<std::string> Known;
        // Value listeners: the value delivered last.
        std::optional<std::string> LastValue;
        // LastValue is none both before the first delivery and after delivering a missing node.
        // This flag tells the two apart, so that a listener on a missing node still gets its first
        // event.
        bool Delivered = false;
    };

    // Takes one job at a time and runs it outside the lock, so callers can queue more in the
    // meantime.
    void WorkerLoop()
    {
        while (true) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _closing || !_jobs.empty(); });
                // Closing goes before waiting jobs. They are swapped out and cancelled without the
                // lock, since a cancel may run handlers that call Enqueue.
                if (_closing) {
                    std::deque<Job> cancelled;
                    cancelled.swap(_jobs);
                    lock.unlock();
                    for (Job& left : cancelled)
                        if (left.Cancel)
                            left.Cancel();
                    return;
                }
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            if (job.Run)
                job.Run();
        }
    }

    // Checks and flattens every entry before the store is touched, so one refused entry means that
    // none is written. The clock is read once, which gives all server timestamps of an update the
    // same value.
    void DoWrite(const std::vector<std::pair<std::string, std::optional<std::string>>>& writes, bool asServer,
        const DatabaseCompletion& onDone, std::uint64_t stamp)
    {
        auto fail = [&](const std::string& why) { AnswerTask(stamp, onDone, {DatabaseTaskStatus::Faulted, why}); };
        const std::int64_t now = _clock();
        std::vector<TreeWrite> tree;
        tree.reserve(writes.size());
        for (const auto& [path, json] : writes) {
            if (!IsValidTreePath(path))
                return fail("the path is not valid");
            // Server writes skip the validator, but not the checks of path, size, keys and depth.
            if (!asServer && _validator) {
                if (auto refused = _validator(path, json))
                    return fail(*refused);
            }
            TreeWrite write{path, std::nullopt};
            if (json) {
                Leaves leaves;
                if (auto refused = FlattenValue(*json, Depth(path), now, RealtimeDatabase::MAX_VALUE_BYTES, leaves))
                    return fail(*refused);
                // A value of null (or only nulls) removes the node.
                if (!leaves.empty())
                    write.Value = std::move(leaves);
            }
            tree.push_back(std::move(write));
        }
        std::string error;
        if (!_tree->Apply(tree, error))
            return fail("the store refused the write: " + error);
        // Comes after the commit, so that listeners read the new state, and before the completion,
        // so that a write's events are answered ahead of its result.
        Notify(tree, stamp);
        AnswerTask(stamp, onDone, {});
    }

    void Notify(const std::vector<TreeWrite>& writes, std::uint64_t stamp)
    {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.Shared->Active; });
        for (Listener& listener : _listeners) {
            // Overlap counts both ways: a write to "a/b" changes what a listener on "a" sees, and
            // a write to "a" what one on "a/b" sees. A listener is evaluated once however many
            // entries touch it, so an update of three children gives one value event.
            const bool affected = std::any_of(writes.begin(), writes.end(),
                [&](const TreeWrite& write) { return Overlaps(write.Path, listener.Spec.Path); });
            if (affected)
                Evaluate(listener, stamp);
        }
    }

    // Reads the listener's current state, compares it with what was delivered before and answers
    // only the difference. The answers check Active when they run, as a removal may come between.
    void Evaluate(Listener& listener, std::uint64_t stamp)
    {
        std::shared_ptr<ListenerShared> shared = listener.Shared;
        std::string error;
        if (!listener.IsChild) {
            DataSnapshot snapshot{LastSegment(listener.Spec.Path), std::nullopt};
            if (!_tree->Read(listener.Spec.Path, snapshot.RawJson, error)) {
                // An error leaves LastValue as it was, so the next good read is compared with the
                // last value delivered.
                Answer(stamp, [shared, error] {
                    if (shared->Active && shared->Value)
                        shared->Value(ValueEventArgs{{}, error});
                });
                return;
            }
            // Compares the JSON text: a write that stores the same value again gives no event.
            if (listener.Delivered && snapshot.RawJson == listener.LastValue)
                return;
            listener.Delivered = true;
            listener.LastValue = snapshot.RawJson;
            Answer(stamp, [shared, snapshot = std::move(snapshot)] {
                if (shared->Active && shared->Value)
                    shared->Value(ValueEventArgs{snapshot, std::nullopt});
            });
            return;
        }

        std::vector<StoredChild> children;
        if (!_tree->ReadChildren(listener.Spec.Path, listener.Spec.OrderByChild, children, error)) {
            Answer(stamp, [shared, error] {
                if (shared->Active && shared->Child)
                    shared->Child(ChildEventArgs{{}, error});
            });
            return;
        }
        const QuerySpec& spec = listener.Spec;
        // StartAt counts only together with OrderByChild. Missing values and flags rank below
        // numbers and drop out, texts and objects rank above and stay: from 10 on, 5 and true go,
        // while 10 and "a" remain.
        if (!spec.OrderByChild.empty() && spec.StartAt) {
            OrderValue start;
            start.Kind = OrderValue::Rank::Number;
            start.Number = *spec.StartAt;
            std::erase_if(
                children, [&](const StoredChild& child) { return OrderValue::Compare(child.Order, start) < 0; });
        }
        // Children come in key order, so a stable sort by value leaves ties by key.
        std::stable_sort(children.begin(), children.end(),
            [](const StoredChild& a, const StoredChild& b) { return OrderValue::Compare(a.Order, b.Order) < 0; });
        // Keeps the end of the order, the highest values: of 5 children with a limit of 2, the
        // first 3 go. A limit of zero or less keeps none.
        if (spec.LimitToLast) {
            const std::size_t keep = *spec.LimitToLast > 0 ? static_cast<std::size_t>(*spec.LimitToLast) : 0;
            if (children.size() > keep)
                children.erase(children.begin(), children.end() - static_cast<std::ptrdiff_t>(keep));
        }
        // With a limit of 2 and a, b delivered, a new c makes the window b, c: only c is sent and
        // a is forgotten. If c is then removed, a comes back and is sent again.
        std::set<std::string> window;
        for (StoredChild& child : children) {
            window.insert(child.Key);
            // A child already delivered gives no event when only its value changes.
            if (listener.Known.count(child.Key))
                continue;
            DataSnapshot snapshot{child.Key, std::move(child.Json)};
            Answer(stamp, [shared, snapshot = std::move(snapshot)] {
                if (shared->Active && shared->Child)
                    shared->Child(ChildEventArgs{snapshot, std::nullopt});
            });
        }
        // A child that left the window counts as new when it comes back.
        listener.Known = std::move(window);
    }

    // Worker only.
    std::unique_ptr<DatabaseTree> _tree;
    std::vector<Listener> _listeners;
    DatabaseWriteValidator _validator;

    const DatabaseDelivery _delivery;
    // Called by the worker for writes and by any thread that makes push keys.
    const DatabaseClock _clock;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _closing = false;
    std::thread _worker;

    std::mutex _registryMutex;
    // Keyed by owner and query key. The owner pointer serves as an identity only and is never
    // dereferenced.
    std::map<std::pair<const void*, std::string>, std::shared_ptr<ListenerShared>> _registry;

    std::mutex _pushMutex;
    // No clock reading from zero up equals -1, so the first key draws fresh random digits.
    std::int64_t _lastPushTime = -1;
    // The random part of the last key as digits from 0 to 63, each an index into PUSH_CHARS.
    std::array<int, 12> _lastRandom{};
    std::mt19937_64 _random;
};

} // namespace RealtimeDetail

using RealtimeDetail::DatabaseCore;
using RealtimeDetail::QuerySpec;

DatabaseQuery::DatabaseQuery(std::shared_ptr<DatabaseCore> core, std::string path)
    : _core(std::move(core))
    , _path(std::move(path))
{ }

// Changes a copy, as StartAt and LimitToLast do, so one query can be the base of several others
// and the calls can come in any order.
DatabaseQuery DatabaseQuery::OrderByChild(std::string child) const
{
    DatabaseQuery query = *this;
    query._orderByChild = std::move(child);
    return query;
}

DatabaseQuery DatabaseQuery::StartAt(double value) const
{
    DatabaseQuery query = *this;
    query._startAt = value;
    return query;
}

DatabaseQuery DatabaseQuery::LimitToLast(int count) const
{
    DatabaseQuery query = *this;
    query._limitToLast = count;
    return query;
}

void DatabaseQuery::AddChildAdded(const void* owner, ChildAddedHandler handler) const
{
    _core->AddListener(owner, {_path, _orderByChild, _startAt, _limitToLast}, true, std::move(handler), {});
}

// Finds the listener only from a query with the same path, order and filters as the one it was
// added with.
void DatabaseQuery::RemoveChildAdded(const void* owner) const
{
    _core->RemoveListener(owner, {_path, _orderByChild, _startAt, _limitToLast}, true);
}

std::string DatabaseReference::Key() const
{
    return RealtimeDetail::LastSegment(_path);
}

// Checks the relative path alone and then the joined one, since two valid paths can be too deep
// together: 20 and 15 segments make 35, above the limit of 32.
std::optional<DatabaseReference> DatabaseReference::Child(std::string_view relativePath) const
{
    if (relativePath.empty() || !RealtimeDetail::IsValidTreePath(relativePath)) {
        RealtimeDetail::Warn("refused a child path that is not valid");
        return std::nullopt;
    }
    std::string path = RealtimeDetail::JoinPath(_path, relativePath);
    if (!RealtimeDetail::IsValidTreePath(path)) {
        RealtimeDetail::Warn("refused a path deeper than " + std::to_string(RealtimeDatabase::MAX_DEPTH));
        return std::nullopt;
    }
    return DatabaseReference(_core, std::move(path));
}

// Only makes up a key; nothing is stored until a value is written through the new reference. The
// longer path is checked at that write.
DatabaseReference DatabaseReference::Push() const
{
    return DatabaseReference(_core, RealtimeDetail::JoinPath(_path, _core->NextPushKey()));
}

void DatabaseReference::SetRawJsonValue(std::string json, DatabaseCompletion onDone) const
{
    _core->Write({{_path, std::move(json)}}, false, std::move(onDone));
}

// Sends all entries as one write, so they succeed or fail together. A key may be a path of several
// segments, such as "a/b".
void DatabaseReference::UpdateChildren(std::map<std::string, std::string> jsonByPath, DatabaseCompletion onDone) const
{
    std::vector<std::pair<std::string, std::optional<std::string>>> writes;
    writes.reserve(jsonByPath.size());
    for (auto& [relative, json] : jsonByPath) {
        // An empty or malformed relative path is refused on the worker.
        std::string path = relative.empty() ? std::string("/") : RealtimeDetail::JoinPath(_path, relative);
        // Joined as it is, an empty relative path would name this node itself and replace all of
        // it; "/" has empty segments and makes the whole update fail instead.
        writes.emplace_back(std::move(path), std::move(json));
    }
    _core->Write(std::move(writes), false, std::move(onDone));
}

void DatabaseReference::RemoveValue(DatabaseCompletion onDone) const
{
    _core->Write({{_path, std::nullopt}}, false, std::move(onDone));
}

void DatabaseReference::GetValue(std::function<void(const DatabaseTaskResult&, const DataSnapshot&)> onDone) const
{
    _core->GetValue(_path, std::move(onDone));
}

// A value listener has no order or filters. RemoveValueChanged builds the same bare query, so
// owner and path are enough to find it.
void DatabaseReference::AddValueChanged(const void* owner, ValueChangedHandler handler) const
{
    _core->AddListener(owner, {_path, {}, std::nullopt, std::nullopt}, false, {}, std::move(handler));
}

void DatabaseReference::RemoveValueChanged(const void* owner) const
{
    _core->RemoveListener(owner, {_path, {}, std::nullopt, std::nullopt}, false);
}

// The store is opened on the calling thread and then handed to the worker. The connection has no
// mutex of its own, so it must not be used from here after that.
std::unique_ptr<RealtimeDatabase> RealtimeDatabase::Open(
    const std::string& path, DatabaseDelivery delivery, DatabaseClock clock)
{
    std::string error;
    std::unique_ptr<RealtimeDetail::DatabaseTree> tree = RealtimeDetail::DatabaseTree::Open(path, error);
    if (!tree) {
        LogSink::Write(LogLevel::Error, "Realtime database: cannot open " + path + ": " + error);
        return nullptr;
    }
    auto core = std::make_shared<DatabaseCore>(std::move(tree), std::move(delivery), std::move(clock));
    return std::unique_ptr<RealtimeDatabase>(new RealtimeDatabase(std::move(core)));
}

RealtimeDatabase::RealtimeDatabase(std::shared_ptr<DatabaseCore> core)
    : _core(std::move(core))
{ }

// References may outlive this object, as they share the core. Reads and writes made through them
// are then answered as Canceled.
RealtimeDatabase::~RealtimeDatabase()
{
    Close();
}

bool RealtimeDatabase::IsValidPath(std::string_view path)
{
    return RealtimeDetail::IsValidTreePath(path);
}

DatabaseReference RealtimeDatabase::RootReference() const
{
    return DatabaseReference(_core, "");
}

std::optional<DatabaseReference> RealtimeDatabase::GetReference(std::string_view path) const
{
    if (!IsValidPath(path)) {
        RealtimeDetail::Warn("refused a path that is not valid");
        return std::nullopt;
    }
    return DatabaseReference(_core, std::string(path));
}

void RealtimeDatabase::SetWriteValidator(DatabaseWriteValidator validator)
{
    _core->SetValidator(std::move(validator));
}

// Writes past the validator. The path is not checked here: a bad one comes back through `onDone`
// as Faulted.
void RealtimeDatabase::ServerSetRawJsonValue(std::string_view path, std::string json, DatabaseCompletion onDone)
{
    _core->Write({{std::string(path), std::move(json)}}, true, std::move(onDone));
}

void RealtimeDatabase::ServerRemoveValue(std::string_view path, DatabaseCompletion onDone)
{
    _core->Write({{std::string(path), std::nullopt}}, true, std::move(onDone));
}

void RealtimeDatabase::Flush()
{
    _core->Flush();
}

void RealtimeDatabase::Close()
{
    _core->Close();
}

} // namespace Platform
