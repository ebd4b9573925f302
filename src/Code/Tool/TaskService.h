#pragma once
// Runs routines as tasks that can be paused, resumed and stopped, and tells when each ends. Every
// task runs on the shared instance, so it outlives whatever created it. A routine's waits are
// passed on unchanged: the task waits exactly as its routine asks, and a pause or stop takes
// effect when the wait in progress has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "Scripts/Base/Delegate.h"

class TaskService : public Engine::Component {
public:
    // The body of a task; a fresh routine for every start, or none for a task that ends at once.
    using TaskHandle = std::function<std::optional<Engine::Routine>()>;
    // Receives true when the task ended through Stop, false when its routine ran out.
    using TaskFinished = std::function<void(bool manual)>;

    class Task;

    // The component that woke last; none while no instance is alive.
    static inline TaskService* Instance = nullptr;

    static std::shared_ptr<Task> CreateTask(TaskHandle handle, bool auto_start);
    static std::shared_ptr<Task> CreateTask(TaskHandle handle, TaskFinished handler, bool auto_start);

    ~TaskService() override;

protected:
    void Awake() override { Instance = this; }

private:
    static Engine::Routine Run(std::shared_ptr<Task> task, std::uint64_t run);
};

class TaskService::Task : public std::enable_shared_from_this<Task> {
public:
    // Starts unless running. Raises std::logic_error when there is no live instance to run on.
    void Start();
    void Pause() { _paused = true; }
    void Conti() { _paused = false; }
    void Stop()
    {
        _stopped = true;
        _running = false;
    }
    bool Running() const { return _running; }
    bool Paused() const { return _paused; }

    Velmora::Base::Delegate<bool> Finished;

private:
    friend class TaskService;
    explicit Task(TaskHandle handle) : _handle(std::move(handle)) {}

    bool _running = false;
    bool _paused = false;
    bool _stopped = false;
    TaskHandle _handle;
    // Numbers each start, so that a wrapper left over from a stopped run never drives a restart.
    std::uint64_t _run = 0;
};
