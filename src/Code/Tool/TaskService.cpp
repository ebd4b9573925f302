#include "Code/Tool/TaskService.h"

#include <stdexcept>

#include "Engine/Time.h"

namespace {

using Engine::detail::RoutineSlot;
using Engine::detail::WaitKind;

// The task's routine gets a slot of its own, outside the scheduler: its waits are recorded there
// and the wrapper passes them on, so the routine advances only when the wrapper lets it.
std::unique_ptr<RoutineSlot> BodyOf(Engine::Routine routine)
{
    auto slot = std::make_unique<RoutineSlot>(std::move(routine));
    slot->root.handle().promise().slot = slot.get();
    return slot;
}

// One step of the routine; false once it has run out. Its error is raised here.
bool Advance(RoutineSlot& body)
{
    body.wait = WaitKind::None;
    body.current.resume();
    if (auto error = body.root.handle().promise().error) std::rethrow_exception(error);
    return !body.finished;
}

} // namespace

TaskService::~TaskService()
{
    if (Instance == this) Instance = nullptr;
}

std::shared_ptr<TaskService::Task> TaskService::CreateTask(TaskHandle handle, bool auto_start)
{
    return CreateTask(std::move(handle), {}, auto_start);
}

std::shared_ptr<TaskService::Task> TaskService::CreateTask(TaskHandle handle, TaskFinished handler, bool auto_start)
{
    std::shared_ptr<Task> task(new Task(std::move(handle)));
    if (handler) task->Finished.Add(std::move(handler));
    if (auto_start) task->Start();
    return task;
}

void TaskService::Task::Start()
{
    if (_running) return;
    if (!Instance) throw std::logic_error("TaskService: no instance to run tasks on");
    _stopped = false;
    _running = true;
    _paused = false;
    if (!Instance->StartCoroutine(Run(shared_from_this(), ++_run))) {
        _running = false;
        throw std::logic_error("TaskService: the instance's object is inactive");
    }
}

Engine::Routine TaskService::Run(std::shared_ptr<Task> task, std::uint64_t run)
{
    co_await Engine::NextFrame();
    std::optional<Engine::Routine> routine = task->_handle ? task->_handle() : std::nullopt;
    std::unique_ptr<RoutineSlot> body;
    if (routine && routine->handle()) body = BodyOf(std::move(*routine));

    while (task->_running && task->_run == run) {
        if (task->_paused) {
            co_await Engine::NextFrame();
        } else if (body && Advance(*body)) {
            switch (body->wait) {
            case WaitKind::Seconds:
                co_await Engine::WaitSeconds{static_cast<float>(body->until - Engine::Time::time())};
                break;
            case WaitKind::Until: {
                // A named awaiter: GCC 12 destroys a temporary in a co_await expression twice.
                Engine::WaitUntil until{std::move(body->predicate)};
                co_await until;
                break;
            }
            case WaitKind::EndOfFrame: co_await Engine::WaitEndOfFrame{}; break;
            default: co_await Engine::NextFrame{}; break;
            }
        } else {
            task->_running = false;
        }
    }
    // A run that a restart replaced ended through Stop.
    task->Finished.Raise(task->_run != run || task->_stopped);
}
